// Whole files as bytes, for the tests of the core's readers and writers.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace coretest {

inline std::string ReadBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

} // namespace coretest
