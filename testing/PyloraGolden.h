// Golden files of the tests: a text compared with a file of the test's data folder.
// PYLORA_WRITE_GOLDEN=1 rewrites the file after an intended change (review the difference).
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "PyloraReaders.h"
#include "PyloraTest.h"

namespace pylora::testing {

// Text against the golden file Name; What names the file in the failure ("golden file").
inline void ExpectGolden(const std::string& Text, const std::string& Name, const char* What = "golden file")
{
    const std::filesystem::path golden = DataDir() / Name;
    if (std::getenv("PYLORA_WRITE_GOLDEN")) {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << Text;
    }
    EXPECT_EQ(Text, ReadAll(golden)) << Name << " differs from the " << What;
}

} // namespace pylora::testing
