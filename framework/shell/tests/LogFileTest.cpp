// The project log file: its layout over the four inputs, and the helpers around results.
#include <filesystem>

#include <gtest/gtest.h>

#include "MKLogFile.h"
#include "ShellTestSupport.h"

namespace fs = std::filesystem;
using shelltest::ReadFile;

namespace {

// One set of inputs for WriteLogFile and the lines it must give. The two flags only add a sentence
// that points to the report, while errors and warnings are texts copied into blocks of their own.
struct LayoutCase {
    const char* name;
    const char* errors;
    const char* warnings;
    bool reportWarnings;
    bool reportErrors;
    std::vector<std::string> body; // the lines after the header; empty: no file
};

// Blocks come in a fixed order: report, errors, input warnings. Each ends with an empty line, and
// one without content is left out with its title. A lone "\r" breaks a line just as "\r\n" does,
// and the break that ends "w1\r\nw2\r\n" adds no extra empty line.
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
    shelltest::Singletons singletons;
    pylora::testing::TempDir dir;
    const fs::path log = dir / "Case.log";
    {
        // The braces close the stream, so this text is on disk before WriteLogFile runs and shows
        // afterwards whether the file was replaced or left alone.
        std::ofstream old(log, std::ios::binary);
        old << "an earlier log";
    }
    TKLogFile::WriteLogFile(log.string(), c.errors, c.warnings, c.reportWarnings, c.reportErrors);
    const std::vector<std::string> lines = ReadTextLines(log.string());
    if (c.body.empty()) {
        // Nothing to log: no file is written and the one there stays.
        EXPECT_EQ(ReadFile(log), "an earlier log");
        return;
    }
    // ASSERT stops the test here, since lines[8] and begin() + 9 below would lie outside a shorter
    // vector.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "LOG FILE FOR PYLORA");
    EXPECT_EQ(lines[6], "FILENAME   : " + log.string());
    EXPECT_NE(lines[8].find("BEGINNING OF DATA"), std::string::npos);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.end()), c.body);
    // The split lines no longer show their line ends, so the raw bytes are searched for "\r\n".
    EXPECT_NE(ReadFile(log).find("\r\n[END OF LOG FILE]\r\n"), std::string::npos);
}

// GoogleTest builds the test name from this, so each case name must be unique and hold only
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Inputs, LogLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LogFile, AFolderThatCannotBeWrittenRaisesAndLeavesNoFile)
{
    // The error text "a" matters: with nothing to log, no write would be tried and nothing thrown.
    EXPECT_THROW(TKLogFile::WriteLogFile("/nonexistent-folder/x.log", "a", "", false, false), ELogFileWriteError);
}

TEST(MainFormUtils, ResultVersionComparesMajorMinorAndReleaseOnly)
{
    pylora::testing::TempDir dir;
    const fs::path dump = dir / "Case.pld";
    {
        TKTextWriter F = TKTextWriter::CreateFile(dump);
        WriteFileHeader(F, dump.string(), "PYLORA DUMP FILE", "", "Pylora", "22.1.2.100");
        F.WriteLine("[DUMPFILE]");
        F.Commit();
    }
    // Only the fourth number differs here, 100 against 300, and it does not count; in the next
    // line the third one does.
    EXPECT_TRUE(TKMainFormUtils::IsResultFileVersionCurrent(dump.string(), "22.1.2.300"));
    EXPECT_FALSE(TKMainFormUtils::IsResultFileVersionCurrent(dump.string(), "22.1.3.0"));
    // A dump that does not exist is simply not current; no exception is expected.
    EXPECT_FALSE(TKMainFormUtils::IsResultFileVersionCurrent((dir / "none.pld").string(), "22.1.2.100"));
}

TEST(MainFormUtils, WatermarkKindOfABuild)
{
    if (IsDebuggerAttached()) GTEST_SKIP() << "a debugger gives no watermark";
    // The kind does not rise with the release: under 22.1, releases 205, 305, 405 and 505 give 0,
    // 5, 3 and 4. Release 405 under 22.0 gives 2, as does release 0 under 22.1.
    struct {
        int major, minor, release, kind;
    } cases[] = {{22, 0, 405, 2}, {22, 1, 405, 3}, {22, 1, 505, 4}, {22, 1, 305, 5}, {22, 1, 205, 0}, {22, 1, 0, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(TKMainFormUtils::GetWatermarkKind(c.major, c.minor, c.release), c.kind)
            << c.major << "." << c.minor << "." << c.release;
}

TEST(MainFormUtils, PrintAreaAdviceLeavesTheWidthTheReportNeeds)
{
    // The advice is worked out from the message text alone, so the required width has to be picked
    // out, not the 180 before it.
    auto message = [](int Required) {
        return "Available paper width (180 mm) is not enough for required print width (" + std::to_string(Required) +
               " mm).";
    };
    const std::string part =
        "Printing on A4 with left margin = 30 mm and right margin = 10 mm can resolve this (see File-Page Setup-Report).";
    // The left margin is the paper width less 10 mm on the right and the required width, held
    // between 10 and 30. Portrait A4 is 210 mm wide: 184 leaves 16, and 191 would leave 9, so
    // landscape with 297 mm takes over. There 258 leaves 29, and 278 would leave 9, so no advice
    // on margins can help.
    struct Case {
        int Required;
        std::string Advice;
    } const cases[] = {
        {150, part},
        {170, part},
        {184, "Printing on A4 with left margin = 16 mm and right margin = 10 mm can resolve this (see File-Page "
              "Setup-Report)."},
        {190, "Printing on A4 with left margin = 10 mm and right margin = 10 mm can resolve this (see File-Page "
              "Setup-Report)."},
        {191, "Printing on A4 landscape with left margin = 30 mm and right margin = 10 mm can resolve this (see "
              "File-Page Setup-Report)."},
        {258, "Printing on A4 landscape with left margin = 29 mm and right margin = 10 mm can resolve this (see "
              "File-Page Setup-Report)."},
        {277, "Printing on A4 landscape with left margin = 10 mm and right margin = 10 mm can resolve this (see "
              "File-Page Setup-Report)."},
        {278, "Not even A4 landscape with left and right margins of 10 mm leaves the 278 mm needed: select fewer "
              "sections or columns (see the report selection)."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TKMainFormUtils::GetPrintAreaAdvice(message(c.Required)), c.Advice) << c.Required;
    // A message without a width falls back to the portrait advice with the widest left margin.
    EXPECT_EQ(TKMainFormUtils::GetPrintAreaAdvice("The report is too wide."), part);
}
