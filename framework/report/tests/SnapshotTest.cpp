// The report snapshot file: written and read back equal; damaged files are refused.
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include "ExportReaders.h"
#include "ExportSampleReport.h"
#include "MKFileLimits.h"
#include "MKReportSnapshot.h"
#include "PyloraBadFiles.h"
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
    EXPECT_EQ(SerializeReportSnapshot(back), ReadAll(file));
    // An empty report too.
    EXPECT_TRUE(ParseReportSnapshot(SerializeReportSnapshot(TReportPages{})) == TReportPages{});
}

// A page of a dense table takes some ten bytes an item beside its texts (what the snapshot's
// limit counts on), and every value comes back bit for bit: -0.0, a NaN, the largest and the
// smallest numbers, fonts that differ in one attribute, negative shades and pictures.
TEST(Snapshot, ATablePageIsSmallAndExact)
{
    TReportPages report;
    TReportPage page;
    page.PageNumber = 7;
    std::size_t textBytes = 0;
    for (int row = 0; row < 60; ++row)
        for (int col = 0; col < 12; ++col) {
            TReportTextItem t;
            t.X = 40.0 + 45.5 * col;
            t.Y = 80.0 + 11.25 * row;
            t.Width = 20.0 + (row + col) % 4;
            t.Font.Bold = col == 0;
            t.Text = std::to_string(1000 + row * col);
            textBytes += t.Text.size();
            page.Items.push_back(t);
            page.Items.push_back(TReportLineItem{t.X, t.Y + 2, t.X + 45.5, t.Y + 2, 0.5, kReportBlack});
        }
    TReportBoxItem box;
    box.Box = {-0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::max(),
               std::numeric_limits<double>::denorm_min()};
    box.Filled = true;
    box.Shade = -3;
    box.FillColor = 0xFFFFFF;
    page.Items.push_back(box);
    page.Items.push_back(TReportPictureItem{{1, 2, 3, 4}, -1});
    TReportTextItem italic;
    italic.Font.Italic = true;
    italic.Font.Size = 9.000000000000002;
    page.Items.push_back(italic);
    report.Pages.push_back(page);
    const std::string bytes = SerializeReportSnapshot(report);
    const std::size_t empty = SerializeReportSnapshot(TReportPages{}).size();
    EXPECT_LT(bytes.size() - empty, textBytes + page.Items.size() * 10);
    const TReportPages back = ParseReportSnapshot(bytes);
    ASSERT_EQ(back.Pages.size(), 1u);
    // Compared as written (a NaN is equal to nothing).
    EXPECT_EQ(SerializeReportSnapshot(back), bytes);
    const auto& b = std::get<TReportBoxItem>(back.Pages[0].Items[page.Items.size() - 3]);
    EXPECT_TRUE(std::signbit(b.Box.X));
    EXPECT_TRUE(std::isnan(b.Box.Y));
    EXPECT_EQ(b.Shade, -3);
    EXPECT_EQ(std::get<TReportTextItem>(back.Pages[0].Items.back()).Font, italic.Font);
    EXPECT_EQ(back.Pages[0].PageNumber, 7);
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

// The results window reads its file page by page: what it gives is what the whole reading gives;
// a damaged file is refused when it is opened, and a page whose bytes went afterwards on reading.
TEST(Snapshot, OpenedFileGivesEveryPageAsTheWholeReadingDoes)
{
    const TReportPages report = BuildSampleReport();
    ASSERT_GE(report.Pages.size(), 3u);
    TempDir dir;
    const auto file = dir / "report.ndr";
    WriteReportSnapshot(report, file);
    const std::unique_ptr<TReportPageProvider> opened = OpenReportSnapshot(file);
    const TReportPages& outline = opened->Outline();
    // The pictures' pixels stay in the file until one is asked for.
    ASSERT_EQ(outline.Pictures.size(), report.Pictures.size());
    ASSERT_GE(report.Pictures.size(), 2u);
    for (std::size_t k = 0; k < report.Pictures.size(); ++k) {
        EXPECT_TRUE(outline.Pictures[k].Data.empty()) << k;
        EXPECT_EQ(outline.Pictures[k].Width, report.Pictures[k].Width) << k;
        EXPECT_EQ(opened->Picture(k), report.Pictures[k]) << k;
    }
    EXPECT_THROW(opened->Picture(report.Pictures.size()), EReportSnapshotError);
    EXPECT_EQ(outline.Decoration, report.Decoration);
    ASSERT_EQ(outline.Pages.size(), report.Pages.size());
    for (std::size_t i = report.Pages.size(); i-- > 0;) {
        EXPECT_TRUE(outline.Pages[i].Items.empty());
        EXPECT_EQ(outline.Pages[i].PageNumber, report.Pages[i].PageNumber);
        EXPECT_TRUE(opened->Page(i) == report.Pages[i]) << i;
    }
    EXPECT_THROW(opened->Page(report.Pages.size()), EReportSnapshotError);
    // Written again from the opened file: the same bytes.
    WriteReportSnapshot(*opened, dir / "again.ndr");
    EXPECT_EQ(ReadAll(dir / "again.ndr"), ReadAll(file));
    // With a turn: the same bytes, the turn called; a turn that throws (the user's Abort) reaches
    // the caller and leaves no file, nor any under another name.
    int turns = 0;
    WriteReportSnapshot(*opened, dir / "turned.ndr", [&] { ++turns; });
    EXPECT_EQ(ReadAll(dir / "turned.ndr"), ReadAll(file));
    EXPECT_GE(turns, 1);
    struct TStop {};
    const auto filesIn = [&] {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            names.insert(e.path().filename().string());
        return names;
    };
    const std::set<std::string> before = filesIn();
    EXPECT_THROW(WriteReportSnapshot(*opened, dir / "stopped.ndr", [] { throw TStop(); }), TStop);
    EXPECT_EQ(filesIn(), before);
    // An empty report.
    WriteReportSnapshot(TReportPages{}, dir / "empty.ndr");
    EXPECT_TRUE(OpenReportSnapshot(dir / "empty.ndr")->Outline() == TReportPages{});

    const std::string good = ReadAll(file);
    for (const std::string& bad : {good.substr(0, good.size() - 1), good + "x", std::string(), std::string("%PDF-1.4")}) {
        const auto damaged = dir / "damaged.ndr";
        std::ofstream(damaged, std::ios::binary | std::ios::trunc) << bad;
        try {
            OpenReportSnapshot(damaged);
            ADD_FAILURE() << "no error for " << bad.size() << " bytes";
        } catch (const EReportSnapshotError& e) {
            EXPECT_NE(e.Message().find("damaged.ndr"), std::string::npos) << e.Message();
        }
    }
    EXPECT_THROW(OpenReportSnapshot("/nonexistent/report.ndr"), EReportSnapshotError);
    EXPECT_THROW(OpenReportSnapshot(dir / "."), EReportSnapshotError);
    // The file cut while it is open: the pages beyond the cut cannot be read any more.
    const auto cutLater = dir / "cut.ndr";
    WriteReportSnapshot(report, cutLater);
    const std::unique_ptr<TReportPageProvider> cut = OpenReportSnapshot(cutLater);
    std::filesystem::resize_file(cutLater, good.size() - 1);
    EXPECT_TRUE(cut->Page(0) == report.Pages[0]);
    EXPECT_THROW(cut->Page(report.Pages.size() - 1), EReportSnapshotError);
    EXPECT_TRUE(cut->Picture(1) == report.Pictures[1]);
    // Cut into the pictures: they cannot be read any more, and nothing pretends they can.
    std::filesystem::resize_file(cutLater, 200);
    try {
        cut->Picture(1);
        ADD_FAILURE() << "no error";
    } catch (const EReportSnapshotError& e) {
        EXPECT_NE(e.Message().find("cut.ndr"), std::string::npos) << e.Message();
    }
}

// A snapshot is opened through the opener: what it refuses (too large, a pipe, a folder, a link
// to a file over the limit) is refused before anything is read, with the limit or what the name
// is named; a snapshot replaced under its name after it was opened is still read as it was.
TEST(Snapshot, ABadFileIsRefusedUnreadAndASwappedOneIsReadAsOpened)
{
    TempDir dir;
    const auto file = dir / "report.ndr";
    for (const TBadFileCase& c : kBadFiles) {
        SCOPED_TRACE(c.What);
        const std::string why = MakeBadFile(file, c.Made, ReportSnapshotFileKind());
        const std::uint64_t before = BytesRead();
        try {
            OpenReportSnapshot(file);
            ADD_FAILURE() << "opened";
        } catch (const EReportSnapshotError& e) {
            EXPECT_NE(e.Message().find(why), std::string::npos) << e.Message();
        }
        EXPECT_LT(BytesRead() - before, kReadWhileRefused);
    }
    std::filesystem::remove_all(file);

    const TReportPages report = BuildSampleReport();
    WriteReportSnapshot(report, file);
    const std::unique_ptr<TReportPageProvider> opened = OpenReportSnapshot(file);
    WriteReportSnapshot(TReportPages{}, dir / "other.ndr");
    std::filesystem::rename(dir / "other.ndr", file);
    for (std::size_t i = 0; i < report.Pages.size(); ++i)
        EXPECT_TRUE(opened->Page(i) == report.Pages[i]) << i;
}
