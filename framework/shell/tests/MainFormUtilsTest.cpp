// The helpers around results and reports.
#include <filesystem>

#include <gtest/gtest.h>

#include "MKMainFormUtils.h"
#include "ShellTestSupport.h"

namespace fs = std::filesystem;

// The dump carries 22.1.2.100. Build 300 of the same release still counts as current, while
// release 3 does not. A missing file is never current, even when the version asked for is the
// same.
TEST(MainFormUtils, ResultVersionComparesMajorMinorAndReleaseOnly)
{
    pylora::testing::TempDir dir;
    const fs::path dump = dir / "Case.pld";
    {
        // The inner block ends the writer's life after Commit, before the file is read back.
        TKTextWriter F = TKTextWriter::CreateFile(dump);
        WriteFileHeader(F, dump.string(), "PYLORA DUMP FILE", "", "Pylora", "22.1.2.100");
        F.WriteLine("[DUMPFILE]");
        F.Commit();
    }
    EXPECT_TRUE(TKMainFormUtils::IsResultFileVersionCurrent(dump.string(), "22.1.2.300"));
    EXPECT_FALSE(TKMainFormUtils::IsResultFileVersionCurrent(dump.string(), "22.1.3.0"));
    EXPECT_FALSE(TKMainFormUtils::IsResultFileVersionCurrent((dir / "none.pld").string(), "22.1.2.100"));
}

TEST(MainFormUtils, WatermarkKindOfABuild)
{
    if (IsDebuggerAttached()) GTEST_SKIP() << "a debugger gives no watermark";
    // With minor 0 the kind is 2, even for release 405, which gives 3 when minor is 1. Otherwise
    // the hundreds of the release decide.
    struct {
        int major, minor, release, kind;
    } cases[] = {{22, 0, 405, 2}, {22, 1, 405, 3}, {22, 1, 505, 4}, {22, 1, 305, 5}, {22, 1, 205, 0}, {22, 1, 0, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(TKMainFormUtils::GetWatermarkKind(c.major, c.minor, c.release), c.kind)
            << c.major << "." << c.minor << "." << c.release;
}

// The left margin is what A4 leaves after the right margin of 10 mm, kept between 10 and 30 mm.
// Portrait is 210 mm wide, so 184 gives 210 - 10 - 184 = 16. From 191 on only landscape, 297 mm,
// will do: 258 gives 29. At 278 even that fails.
TEST(MainFormUtils, PrintAreaAdviceLeavesTheWidthTheReportNeeds)
{
    // The available width of 180 stands first in the text, so the advice must be worked out from
    // the second number.
    auto message = [](int Required) {
        return "Available paper width (180 mm) is not enough for required print width (" + std::to_string(Required) +
               " mm).";
    };
    const std::string part =
        "Printing on A4 with left margin = 30 mm and right margin = 10 mm can resolve this (see File-Page Setup-Report).";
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
    // A message without a width gets the portrait advice with the full 30 mm margin.
    EXPECT_EQ(TKMainFormUtils::GetPrintAreaAdvice("The report is too wide."), part);
}
