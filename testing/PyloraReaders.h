// Running the outside readers that tests check outputs with (wmf2svg, ezdxf through
// /usr/bin/python3, qpdf ...), and reading back what they wrote.
#pragma once

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace pylora::testing {

// Runs a shell command and returns its standard output; its exit status goes to `status`.
inline std::string RunCommand(const std::string& command, int& status)
{
    std::string out;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        status = -1;
        return out;
    }
    std::array<char, 4096> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe))
        out.append(buf.data(), n);
    status = ::pclose(pipe);
    return out;
}

// The words of each page of a text that pdftotext wrote (pages end at form feeds), each page's
// words sorted (two writers may place the same runs in their own order); Skip, when given, drops
// the words it returns true for.
inline std::vector<std::vector<std::string>> PageWords(const std::string& Text,
                                                       bool (*Skip)(const std::string&) = nullptr)
{
    std::vector<std::vector<std::string>> pages(1);
    std::string word;
    auto flush = [&] {
        if (!word.empty() && !(Skip && Skip(word))) pages.back().push_back(word);
        word.clear();
    };
    for (char c : Text) {
        if (c == '\f') {
            flush();
            std::sort(pages.back().begin(), pages.back().end());
            pages.emplace_back();
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            flush();
        } else {
            word.push_back(c);
        }
    }
    flush();
    if (pages.back().empty()) pages.pop_back();
    return pages;
}

// The leading numbers of a text of numbers separated by spaces (a reader's "x0 y0 x1 y1") into
// the values in turn, read with a point as the decimal separator whatever the test process's
// locale; false when fewer are there.
//   double x0, y0, x1, y1;
//   ASSERT_TRUE(ReadNumbers(facts.at("extents"), x0, y0, x1, y1));
template <class... TValues> bool ReadNumbers(const std::string& text, TValues&... values)
{
    const char* at = text.data();
    const char* const end = text.data() + text.size();
    auto next = [&at, end](double& value) {
        while (at < end && *at == ' ')
            ++at;
        const auto r = std::from_chars(at, end, value);
        at = r.ptr;
        return r.ec == std::errc();
    };
    return (next(values) && ...);
}

// The DXF file read by ezdxf's recovering reader: "<auditor errors> <entities> [<types>]", or ''
// with `skipped` set when the reader is not installed.
inline std::string ReadDxfWithEzdxf(const std::filesystem::path& file, int& status, bool& skipped)
{
    skipped = !std::filesystem::exists("/usr/bin/python3");
    if (skipped)
        return {};
    std::string out = RunCommand("/usr/bin/python3 -c \"import sys, ezdxf.recover; doc, auditor = "
                                 "ezdxf.recover.readfile(sys.argv[1]); msp = doc.modelspace(); "
                                 "print(len(auditor.errors), len(msp), sorted(set(e.dxftype() for e in msp)))\" '" +
                                     file.string() + "' 2>&1",
                                 status);
    skipped = out.find("No module named") != std::string::npos;
    return out;
}

// The DXF file as ezdxf reads it, summarised by testing/dxf-summary.py: each line's leading words
// (all but the last) as the key, its last word as the value ("entity SOLID" -> "12",
// "extents" -> "... 4.5" keeps the whole rest). Empty with `skipped` set when the reader is not
// installed; the reader's output in `raw`.
inline std::map<std::string, std::string> ReadDxfSummary(const std::filesystem::path& file, bool& skipped,
                                                        std::string* raw = nullptr)
{
    std::map<std::string, std::string> facts;
    skipped = !std::filesystem::exists("/usr/bin/python3");
    if (skipped)
        return facts;
    int status = 0;
    const std::string script = std::string(PYLORA_SOURCE_DIR) + "/testing/dxf-summary.py";
    const std::string out = RunCommand("/usr/bin/python3 '" + script + "' '" + file.string() + "' 2>&1", status);
    if (raw)
        *raw = out;
    skipped = out.find("No module named") != std::string::npos;
    if (skipped || status != 0)
        return facts;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("extents ", 0) == 0 || line.rfind("header ", 0) == 0) {
            const std::size_t at = line.find(' ');
            facts[line.substr(0, at)] = line.substr(at + 1);
            continue;
        }
        const std::size_t at = line.rfind(' ');
        if (at != std::string::npos)
            facts[line.substr(0, at)] = line.substr(at + 1);
    }
    return facts;
}

}  // namespace pylora::testing
