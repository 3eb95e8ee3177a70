// Runs the real readers the outputs are checked with (qpdf, pdftotext, pdftoppm, unrtf) on
// files the tests wrote into their temporary folder. Commands are fixed texts with a path
// from TempDir in single quotes; no other input reaches a command line.
#pragma once

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "PyloraTest.h"

namespace pylora::testing {

using pylora::testing::ReadAll;

struct CommandResult {
    int ExitCode = -1;
    std::string Output;
};

inline std::string Quoted(const std::filesystem::path& p)
{
    const std::string s = p.string();
    if (s.find('\'') != std::string::npos) throw std::runtime_error("unexpected quote in a test path");
    return "'" + s + "'";
}

inline CommandResult RunCommand(const std::string& command)
{
    CommandResult r;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    size_t n = 0;
    while ((n = std::fread(buf.data(), 1, buf.size(), pipe)) > 0)
        r.Output.append(buf.data(), n);
    const int status = ::pclose(pipe);
    r.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline bool HaveProgram(const std::string& name)
{
    return RunCommand("command -v " + name + " >/dev/null").ExitCode == 0;
}

#define PYLORA_REQUIRE_PROGRAM(name)                                                                         \
    do {                                                                                                     \
        if (!::pylora::testing::HaveProgram(name)) GTEST_SKIP() << name " is not installed";                 \
    } while (0)

// Text with Unicode compatibility normalisation (NFKC) and every run of white space made one
// blank, so that reader output compares with the report's text.
inline std::string NormalisedText(const std::filesystem::path& utf8File)
{
    const CommandResult r =
        RunCommand("/usr/bin/python3 -c 'import sys,unicodedata,re;"
                   "t=unicodedata.normalize(\"NFKC\",open(sys.argv[1],encoding=\"utf-8\").read());"
                   "sys.stdout.write(re.sub(r\"\\s+\",\" \",t))' " +
                   Quoted(utf8File));
    return r.Output;
}

inline std::string Collapse(const std::string& s)
{
    std::string out;
    bool space = false;
    for (char c : s) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f') {
            space = true;
        } else {
            if (space && !out.empty()) out += ' ';
            space = false;
            out += c;
        }
    }
    return out;
}

} // namespace pylora::testing
