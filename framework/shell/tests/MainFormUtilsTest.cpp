// The helpers around results and reports.
#include <filesystem>

#include <gtest/gtest.h>

#include "MKMainFormUtils.h"
#include "ShellTestSupport.h"

namespace fs = std::filesystem;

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
    EXPECT_TRUE(TKMainFormUtils::IsResultFileVersionCurrent(dump.string(), "22.1.2.300"));
    EXPECT_FALSE(TKMainFormUtils::IsResultFileVersionCurrent(dump.string(), "22.1.3.0"));
    EXPECT_FALSE(TKMainFormUtils::IsResultFileVersionCurrent((dir / "none.pld").string(), "22.1.2.100"));
}

TEST(MainFormUtils, WatermarkKindOfABuild)
{
    if (IsDebuggerAttached()) GTEST_SKIP() << "a debugger gives no watermark";
    struct {
        int major, minor, release, kind;
    } cases[] = {{22, 0, 405, 2}, {22, 1, 405, 3}, {22, 1, 505, 4}, {22, 1, 305, 5}, {22, 1, 205, 0}, {22, 1, 0, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(TKMainFormUtils::GetWatermarkKind(c.major, c.minor, c.release), c.kind)
            << c.major << "." << c.minor << "." << c.release;
}
