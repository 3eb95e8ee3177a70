// The project log file: its layout over the four inputs.
#include <filesystem>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "MKFileVersion.h"
#include "MKGlobals.h"
#include "MKLogFile.h"
#include "MKProgramSettings.h"
#include "MKTextFile.h"
#include "MKVersionInfo.h"
#include "PyloraCoreSingletons.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;

namespace fs = std::filesystem;

namespace {

// The file's lines, without their CR LF ends.
std::vector<std::string> ReadTextLines(const fs::path& File)
{
    std::vector<std::string> lines;
    std::string text = ReadAll(File), line;
    for (char c : text) {
        if (c == '\n') {
            // Only a CR directly before the LF is dropped. A lone CR would stay inside its line,
            // so the expected bodies also show that the writer turned every CR of its input into a
            // full line end.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // A text that ends in LF adds no empty line here; an unfinished last line is still returned.
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The singletons the log file's header reads.
using Singletons = pylora::testing::TCoreSingletons;

// One set of inputs for WriteLogFile, in the order of its parameters, with the lines expected
// after the header. The name becomes part of the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct LayoutCase {
    const char* name;
    const char* errors;
    const char* warnings;
    // The two flags share one block ahead of the texts, whose sentence names warnings, errors or
    // both.
    bool reportWarnings;
    bool reportErrors;
    std::vector<std::string> body; // the lines after the header; empty: no file
};

// Each block closes with one blank line. A line end at the end of a text adds no second one:
// "w1\r\nw2\r\n" gives w1, w2 and a single blank line.
const LayoutCase kLayouts[] = {
    {"ErrorsAndWarnings", "a", "b", false, false,
     {"[LOG FILE]", "", "ERRORS:", "a", "", "INPUT WARNINGS:", "b", "", "[END OF LOG FILE]"}},
    {"ReportFlagsOnly", "", "", true, true,
     {"[LOG FILE]", "", "WARNINGS/ERRORS IN REPORT:", "There are warnings and errors, see Report.", "",
      "[END OF LOG FILE]"}},
    {"ReportWarningsAndMultiLineErrors", "first\r\nsecond\rthird", "", true, false,
     {"[LOG FILE]", "", "WARNINGS/ERRORS IN REPORT:", "There are warnings, see Report.", "", "ERRORS:", "first",
      "second", "third", "", "[END OF LOG FILE]"}},
    {"ReportErrorsAndWarnings", "", "w1\r\nw2\r\n", false, true,
     {"[LOG FILE]", "", "WARNINGS/ERRORS IN REPORT:", "There are errors, see Report.", "", "INPUT WARNINGS:", "w1",
      "w2", "", "[END OF LOG FILE]"}},
    {"Nothing", "", "", false, false, {}},
};

class LogLayout : public ::testing::TestWithParam<LayoutCase> {};

} // namespace

TEST_P(LogLayout, BlocksInTheirOrderAfterTheHeader)
{
    const LayoutCase& c = GetParam();
    Singletons singletons;
    pylora::testing::TempDir dir;
    const fs::path log = dir / "Case.log";
    {
        // The inner scope closes the stream, so the old text is on disk before the log is written
        // over it.
        std::ofstream old(log, std::ios::binary);
        old << "an earlier log";
    }
    TKLogFile::WriteLogFile(log.string(), c.errors, c.warnings, c.reportWarnings, c.reportErrors);
    const std::vector<std::string> lines = ReadTextLines(log);
    if (c.body.empty()) {
        // Nothing to log: no file is written and the one there stays.
        EXPECT_EQ(ReadAll(log), "an earlier log");
        return;
    }
    // Stops the test here when the header is incomplete, since the indexes and the begin() + 9
    // below need nine lines.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "LOG FILE FOR PYLORA");
    EXPECT_EQ(lines[6], "FILENAME   : " + log.string());
    EXPECT_NE(lines[8].find("BEGINNING OF DATA"), std::string::npos);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()), c.body);
    // Checked on the raw text, because ReadTextLines accepts a bare LF as well.
    EXPECT_NE(ReadAll(log).find("\r\n[END OF LOG FILE]\r\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Inputs, LogLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogFile, AFolderThatCannotBeWrittenRaisesAndLeavesNoFile)
{
    // The error text gives the call something to write; with all four inputs empty no file is
    // written.
    EXPECT_THROW(TKLogFile::WriteLogFile("/nonexistent-folder/x.log", "a", "", false, false), ELogFileWriteError);
}

namespace {

// As LayoutCase, but without the flag for report errors, which the test passes as false. The body
// is always compared, so it can't be left empty to mean no file.
struct AddedErrorCase {
    const char* name;
    const char* errors;
    const char* warnings;
    bool reportWarnings;
    std::vector<std::string> body; // after the header, with "added" added
    const char* firstError;
};

// The added line goes after the last error that has text, before any blank lines. In the first
// case the errors end in "\r\r", which leaves one blank line of their own besides the block's, so
// "added" is followed by two. The first error joins the headings above it with ": " and drops the
// " - " and the spaces around "1 : ". Without an ERRORS block a new one is made between the report
// block and the input warnings.
const AddedErrorCase kAddedErrors[] = {
    {"ToTheErrors", "POSITIONS\r1 : \r - Pile head level (5000 m) is outside its limits (-1000 - 1000)\r\r", "",
     false,
     {"[LOG FILE]", "", "ERRORS:", "POSITIONS", "1 : ", " - Pile head level (5000 m) is outside its limits (-1000 - 1000)",
      "added", "", "", "[END OF LOG FILE]"},
     "POSITIONS: 1: Pile head level (5000 m) is outside its limits (-1000 - 1000)"},
    {"BeforeTheInputWarnings", "The next errors were encountered: \rfirst\rsecond", "w", false,
     {"[LOG FILE]", "", "ERRORS:", "The next errors were encountered: ", "first", "second", "added", "",
      "INPUT WARNINGS:", "w", "", "[END OF LOG FILE]"},
     "The next errors were encountered: first"},
    {"ANewBlockAfterTheReportFlags", "", "w", true,
     {"[LOG FILE]", "", "WARNINGS/ERRORS IN REPORT:", "There are warnings, see Report.", "", "ERRORS:", "added", "",
      "INPUT WARNINGS:", "w", "", "[END OF LOG FILE]"},
     "added"},
};

class LogAddedError : public ::testing::TestWithParam<AddedErrorCase> {};

} // namespace

// A line added after a failure stands inside the log's frame, so that a reader that stops at
// the end marker sees it; the first error names the message, not its heading.
TEST_P(LogAddedError, StandsInsideTheFrame)
{
    const AddedErrorCase& c = GetParam();
    Singletons singletons;
    pylora::testing::TempDir dir;
    const fs::path log = dir / "Case.log";
    TKLogFile::WriteLogFile(log.string(), c.errors, c.warnings, c.reportWarnings, false);
    TKLogFile::AppendLine(log.string(), "added");
    const std::vector<std::string> lines = ReadTextLines(log);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()), c.body);
    // Read from the file after the append, so in the third case the added line is itself the first
    // error; the report sentence and the input warnings don't count.
    EXPECT_EQ(TKLogFile::FirstError(log.string()), c.firstError);
}

INSTANTIATE_TEST_SUITE_P(Logs, LogAddedError, ::testing::ValuesIn(kAddedErrors),
                         [](const auto& info) { return std::string(info.param.name); });
