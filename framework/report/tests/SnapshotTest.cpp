// The report snapshot file: written and read back equal; damaged files are refused.
#include "ExportReaders.h"
#include "ExportSampleReport.h"
#include "MKReportSnapshot.h"
#include "PyloraTest.h"

using namespace pylora::testing;

TEST(Snapshot, WritesAndReadsBackTheSamePages)
{
    TReportPages report = BuildSampleReport();
    report.Decoration.WatermarkKind = 3;
    report.Decoration.PageFrame = true;
    report.Decoration.Title2 = "Ünïcödé φ €";
    report.Landscape = true;
    TReportPicture jpeg;
    jpeg.Format = TReportPictureFormat::Jpeg;
    jpeg.Width = 2;
    jpeg.Height = 3;
    jpeg.Data = {0xFF, 0xD8, 0x00, 0xFF};
    report.Pictures.push_back(jpeg);
    TempDir dir;
    const auto file = dir / "report.ndr";
    WriteReportSnapshot(report, file);
    const TReportPages back = ReadReportSnapshot(file);
    EXPECT_TRUE(back == report);
    EXPECT_EQ(SerializeReportSnapshot(back), ReadBytes(file));
    // An empty report too.
    EXPECT_TRUE(ParseReportSnapshot(SerializeReportSnapshot(TReportPages{})) == TReportPages{});
}

TEST(Snapshot, DamagedFilesRaiseAnErrorNamingTheFile)
{
    const std::string good = SerializeReportSnapshot(BuildSampleReport());
    // Cut at many places: every cut is refused, none crashes or reads past the end.
    for (size_t cut = 0; cut < good.size(); cut += good.size() / 251 + 1)
        EXPECT_THROW(ParseReportSnapshot(std::string_view(good).substr(0, cut), "cut.ndr"),
                     EReportSnapshotError)
            << cut;
    EXPECT_THROW(ParseReportSnapshot(good + "x", "long.ndr"), EReportSnapshotError);
    std::string wrongVersion = good;
    wrongVersion[10] = 9;
    EXPECT_THROW(ParseReportSnapshot(wrongVersion), EReportSnapshotError);
    // A picture count far beyond the file's size.
    std::string huge = SerializeReportSnapshot(TReportPages{});
    const size_t at = huge.size() - 8; // picture count, then page count
    huge[at + 3] = '\x7F';
    try {
        ParseReportSnapshot(huge, "huge.ndr");
        ADD_FAILURE() << "no error";
    } catch (const EReportSnapshotError& e) {
        EXPECT_NE(e.Message().find("huge.ndr"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(ParseReportSnapshot("%PDF-1.4", "x.ndr"), EReportSnapshotError);
    EXPECT_THROW(ReadReportSnapshot("/nonexistent/report.ndr"), EReportSnapshotError);
}
