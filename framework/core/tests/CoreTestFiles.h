// Whole files as bytes, for the tests of the core's readers and writers.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "PyloraTest.h"

namespace coretest {

using pylora::testing::ReadAll;

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

} // namespace coretest
