// Helpers shared by the tests: where the real input files and the test fixtures are.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

namespace pylora::testing {

// ../shared next to the checkout: real GEF files and published reference tables.
inline std::filesystem::path SharedDir() { return PYLORA_SHARED_DIR; }

// The bytes of File as they stand ("" when it cannot be read): what a test compares a file with.
inline std::string ReadAll(const std::filesystem::path& File)
{
    std::ifstream in(File, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
inline std::filesystem::path SourceDir() { return PYLORA_SOURCE_DIR; }
// A shipped example project (examples/Name).
inline std::filesystem::path ExampleFile(const char* Name) { return SourceDir() / "examples" / Name; }
// Writes Text as File's bytes: the fixture a test starts from.
inline void WriteAll(const std::filesystem::path& File, const std::string& Text)
{
    std::ofstream(File, std::ios::binary) << Text;
}
// The tests/data folder of the library under test.
inline std::filesystem::path DataDir() { return PYLORA_TEST_DATA_DIR; }

// A fresh, empty temporary folder removed when the object goes.
class TempDir {
public:
    TempDir()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "pylora-test-XXXXXX").string();
        if (char* made = ::mkdtemp(templ.data()))
            path_ = made;
        else
            throw std::runtime_error("cannot create a temporary folder");
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

}  // namespace pylora::testing

// Skips the current test when the shared test data folder is not there.
#define PYLORA_REQUIRE_SHARED(sub)                                                        \
    do {                                                                                  \
        if (!std::filesystem::exists(::pylora::testing::SharedDir() / (sub)))             \
            GTEST_SKIP() << "shared data not present: "                                   \
                         << (::pylora::testing::SharedDir() / (sub)).string();            \
    } while (0)
