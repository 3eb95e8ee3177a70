// The preview's report: laid out once to learn its pages, every page laid out again on its own
// when it is asked for, equal to the page of the whole layout.
#include "PyloraReportRoads.h"
#include "PyloraTest.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

#include "MKReportSnapshot.h"
#include "ReportTestBuilder.h"

namespace {

using namespace reporttest;

std::vector<std::string> Rows(const std::string& prefix, int n, const std::string& extra = "")
{
    std::vector<std::string> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back("\t" + prefix + " " + std::to_string(i) + extra);
    return rows;
}

class TKeptPages : public TReportPageSink {
public:
    void AddPage(const TReportPages& report, const TReportPage& page) override
    {
        Pages.push_back(page);
        for (const TReportItem& item : page.Items)
            if (const auto* p = std::get_if<TReportPictureItem>(&item))
                Shown.emplace_back(p->Picture, report.Pictures.at(static_cast<std::size_t>(p->Picture)));
    }
    std::vector<TReportPage> Pages;
    // Each picture a page shows as that page came with it.
    std::vector<std::pair<int, TReportPicture>> Shown;
};

// The outline of a report on demand holds of each picture its format and size alone; each
// picture asked for is the whole layout's, pixel for pixel.
void ExpectPicturesOnDemand(TReportPageProvider& pages, const TReportPages& whole)
{
    const TReportPages& outline = pages.Outline();
    ASSERT_EQ(outline.Pictures.size(), whole.Pictures.size());
    for (std::size_t k = 0; k < whole.Pictures.size(); ++k) {
        SCOPED_TRACE("picture " + std::to_string(k));
        EXPECT_TRUE(outline.Pictures[k].Data.empty());
        EXPECT_EQ(outline.Pictures[k].Format, whole.Pictures[k].Format);
        EXPECT_EQ(outline.Pictures[k].Width, whole.Pictures[k].Width);
        EXPECT_EQ(outline.Pictures[k].Height, whole.Pictures[k].Height);
        EXPECT_EQ(pages.Picture(k), whole.Pictures[k]);
    }
    EXPECT_ANY_THROW(pages.Picture(whole.Pictures.size()));
}

// Every picture a page shows came with it as the whole layout has it.
void ExpectShownAsWhole(const TKeptPages& kept, const TReportPages& whole, std::size_t count)
{
    EXPECT_EQ(kept.Shown.size(), count);
    for (const auto& [index, picture] : kept.Shown)
        EXPECT_EQ(picture, whole.Pictures.at(static_cast<std::size_t>(index))) << "picture " << index;
}

class PagesOnDemand : public ::testing::Test {
protected:
    TEnglish english;
    TTestReport report;
    TKReportSettings settings;
    void SetUp() override
    {
        report.AnswersSizes = true;
        report.SetReportSettings(&settings);
        report.Outputs.PrinterAvailable = [] { return true; };
        report.AddFormats = [](TKReportFormatList& f) {
            AddTableFormat(f, "Grid", 3, 30.0);
            TKReportFormat* n = f.AddNewFormat(-1);
            n->Id = "Narrow";
            n->AddColumn(kJustifyCenter, kJustifyLeft, 4.0, 20.0, 1.0, 10, 0);
            n->AddColumn(kJustifyCenter, kJustifyRight, kPositionAfterPrevious, 20.0, 1.0, 10, 0);
        };
        // Chapters, tables over several pages with their headers, cells wrapped onto the next
        // lines (also across a page end), pictures, headings alone, a memo.
        report.SampleSections.push_back({1, "A", "Alpha", kSectionTextLines, "TextFormatId", {}, Rows("a", 70)});
        report.SampleSections.push_back({2, "T", "Loads", kSectionTable, "Grid", {"\tName\tValue\tUnit"},
                                         Rows("load", 230, "\t12.5\tkN")});
        std::vector<std::string> wide;
        for (int i = 0; i < 120; ++i)
            wide.push_back("\t<b>Extraordinarily long pile type name " + std::to_string(i) + "</b>\t" +
                           std::to_string(1000 + i));
        report.SampleSections.push_back({2, "W", "Types", kSectionTable, "Narrow", {"\tType\tN"}, wide});
        TSampleSection picture{2, "P", "Top view", kSectionPicture};
        picture.Picture = RgbPicture(600, 300);
        report.SampleSections.push_back(picture);
        report.SampleSections.push_back({1, "H", "Heading", kSectionHeading});
        TSampleSection tall{2, "Q", "Profile", kSectionPicture};
        tall.Picture = RgbPicture(100, 400);
        report.SampleSections.push_back(tall);
        report.SampleSections.push_back(
            {2, "M", "Notes", kSectionMemo, "TextFormatId", {}, {}, std::vector<std::string>(90, std::string(300, 'm'))});
        report.SampleSections.push_back({1, "Z", "Omega", kSectionTextLines, "TextFormatId", {}, Rows("z", 50)});
    }
};

} // namespace

TEST_F(PagesOnDemand, EveryPageLaidOutAgainEqualsThePageOfTheWholeLayout)
{
    for (int start : {1, 7}) {
        settings.StartPageNumber = start;
        const TReportPages whole = TestDoc::RenderPages(report);
        ASSERT_GE(whole.Pages.size(), 15u);
        int previewed = 0;
        report.Outputs.Preview = [&](TReportPageProvider& pages) {
            ++previewed;
            const TReportPages& outline = pages.Outline();
            ASSERT_EQ(outline.Pages.size(), whole.Pages.size());
            ExpectPicturesOnDemand(pages, whole);
            EXPECT_EQ(outline.Decoration, whole.Decoration);
            EXPECT_EQ(outline.Body, whole.Body);
            // Pages asked for in any order.
            std::vector<std::size_t> order(whole.Pages.size());
            std::iota(order.begin(), order.end(), 0);
            std::shuffle(order.begin(), order.end(), std::mt19937(42));
            order.push_back(order.front());
            for (std::size_t i : order) {
                EXPECT_TRUE(outline.Pages[i].Items.empty());
                EXPECT_EQ(outline.Pages[i].PageNumber, whole.Pages[i].PageNumber);
                EXPECT_EQ(outline.Pages[i].IsFrontPage, whole.Pages[i].IsFrontPage);
                EXPECT_TRUE(pages.Page(i) == whole.Pages[i]) << "page " << i + 1;
            }
            EXPECT_THROW(pages.Page(whole.Pages.size()), EReportError);
            // The whole report again, page after page, each page with its pictures as the outline
            // keeps them (the pass draws none again); what it returns holds none.
            TKeptPages kept;
            const TReportPages again = pages.LayOut(kept);
            ExpectShownAsWhole(kept, whole, 2);
            EXPECT_TRUE(again.Pictures.empty());
            EXPECT_TRUE(kept.Pages == whole.Pages);
            // Its snapshot file, written page by page, reads back as the whole report.
            pylora::testing::TempDir dir;
            WriteReportSnapshot(pages, dir / "shown.ndr");
            EXPECT_TRUE(ReadReportSnapshot(dir / "shown.ndr") == whole);
        };
        ForOutput(report, TReportRoad::DesktopPreview).Preview();
        EXPECT_EQ(previewed, 1);
    }
}

// The results window's pages on demand are those of the results-window form, and the form is
// the report's own again afterwards.
TEST_F(PagesOnDemand, TheResultsWindowFormOnDemandEqualsItsWholeLayout)
{
    const TReportPages whole = TestDoc::RenderSnapshotPages(report);
    ASSERT_GE(whole.Pages.size(), 15u);
    int shown = 0;
    report.Outputs.ShowInResultsWindow = [&](TReportPageProvider& pages, const std::string&, int position) {
        ++shown;
        EXPECT_GE(position, 1);
        ASSERT_EQ(pages.Outline().Pages.size(), whole.Pages.size());
        EXPECT_EQ(pages.Outline().Body, whole.Body);
        for (std::size_t i = whole.Pages.size(); i-- > 0;)
            EXPECT_TRUE(pages.Page(i) == whole.Pages[i]) << "page " << i + 1;
        ExpectPicturesOnDemand(pages, whole);
        TKeptPages kept;
        pages.LayOut(kept);
        EXPECT_TRUE(kept.Pages == whole.Pages);
        ExpectShownAsWhole(kept, whole, 2);
    };
    ForOutput(report, TReportRoad::ResultsWindow).ShowInResultsWindow("W", "Results");
    EXPECT_EQ(shown, 1);
    const TReportPages normal = TestDoc::RenderPages(report);
    EXPECT_NE(normal.Body.X, whole.Body.X);
    EXPECT_TRUE(normal.Decoration.HeaderOn);
}

// An output that is done with a page's pictures once it has the page (the PDF file, the printer)
// gets each picture with its pixels, and the layout lets them go after it: the pictures of a long
// report are never held at once. An output that keeps its pages keeps them whole.
TEST_F(PagesOnDemand, AnOutputDoneWithAPagesPicturesHasThemLetGoAfterIt)
{
    class TDrawing : public TReportPageSink {
    public:
        void AddPage(const TReportPages& report, const TReportPage& page) override
        {
            for (const TReportItem& item : page.Items)
                if (const auto* p = std::get_if<TReportPictureItem>(&item)) {
                    ASSERT_LT(p->Picture, static_cast<int>(report.Pictures.size()));
                    Seen.push_back(report.Pictures[static_cast<std::size_t>(p->Picture)]);
                    Indexes.push_back(p->Picture);
                }
        }
        bool ReleasesPictures() const override { return Releases; }
        bool Releases = true;
        std::vector<TReportPicture> Seen;
        std::vector<int> Indexes;
    };
    const TReportPages whole = TestDoc::RenderPages(report);
    int previewed = 0;
    report.Outputs.Preview = [&](TReportPageProvider& pages) {
        ++previewed;
        for (const bool releases : {true, false}) {
            SCOPED_TRACE(releases ? "an output done with the pictures" : "an output that keeps them");
            TDrawing drawing;
            drawing.Releases = releases;
            const TReportPages laid = report.DataModule->RenderPages(&drawing);
            ASSERT_EQ(drawing.Seen.size(), 2u);
            for (std::size_t k = 0; k < drawing.Seen.size(); ++k) {
                const TReportPicture& seen = drawing.Seen[k];
                EXPECT_EQ(seen, whole.Pictures[static_cast<std::size_t>(drawing.Indexes[k])]);
                EXPECT_EQ(seen.Data.size(), static_cast<std::size_t>(seen.Width) * seen.Height * 3);
                const TReportPicture& after = laid.Pictures.at(static_cast<std::size_t>(drawing.Indexes[k]));
                EXPECT_EQ(after.Data.empty(), releases);
                EXPECT_EQ(after.Width, seen.Width);
                EXPECT_EQ(after.Height, seen.Height);
            }
        }
        // The preview's own pictures are untouched.
        ExpectPicturesOnDemand(pages, whole);
        // The preview's pass for an output gives it each page's pictures, and the preview keeps
        // its own as they were.
        TDrawing printing;
        pages.LayOut(printing);
        ASSERT_EQ(printing.Seen.size(), 2u);
        for (std::size_t k = 0; k < printing.Seen.size(); ++k)
            EXPECT_EQ(printing.Seen[k], whole.Pictures[static_cast<std::size_t>(printing.Indexes[k])]);
        ExpectPicturesOnDemand(pages, whole);
    };
    ForOutput(report, TReportRoad::DesktopPreview).Preview();
    EXPECT_EQ(previewed, 1);
}

// A picture asked for is drawn again with its page, from where the layout starts again for it,
// and is the whole layout's: also where the picture's section begins at the foot of a page and the
// picture goes on to the next one, whatever the lines before. The report window's file draws
// each picture once.
TEST(PagesOnDemandPictures, APictureAskedForIsDrawnWithItsPageAsTheWholeLayoutHasIt)
{
    TEnglish english;
    for (int lines = 40; lines <= 75; ++lines) {
        SCOPED_TRACE(std::to_string(lines) + " lines before the pictures");
        TTestReport report;
        TKReportSettings settings;
        report.SetReportSettings(&settings);
        report.Outputs.PrinterAvailable = [] { return true; };
        report.AnswersSizes = true;
        report.SampleSections.push_back({1, "A", "Alpha", kSectionTextLines, "TextFormatId", {}, Rows("a", lines)});
        for (int k = 0; k < 4; ++k) {
            TSampleSection picture{2, "P" + std::to_string(k), "Profile " + std::to_string(k), kSectionPicture};
            picture.Picture = RgbPicture(200 + k, 150 + 40 * k);
            report.SampleSections.push_back(picture);
            report.SampleSections.push_back({2, "R" + std::to_string(k), "Rows", kSectionTextLines, "TextFormatId", {},
                                             Rows("r", 3 * k)});
        }
        const TReportPages whole = TestDoc::RenderPages(report);
        const int exported = report.PicturesDrawn;
        report.PicturesDrawn = 0;
        report.Outputs.Preview = [&](TReportPageProvider& pages) {
            EXPECT_EQ(report.PicturesDrawn, 0) << "the preview's passes draw no picture";
            for (std::size_t k = whole.Pictures.size(); k-- > 0;)
                EXPECT_EQ(pages.Picture(k), whole.Pictures[k]) << "picture " << k;
            // Asked for after the page before it was laid out (its pictures' sizes alone).
            for (std::size_t i = 1; i < whole.Pages.size(); ++i)
                for (const TReportItem& item : whole.Pages[i].Items)
                    if (const auto* p = std::get_if<TReportPictureItem>(&item)) {
                        pages.Page(i - 1);
                        EXPECT_EQ(pages.Picture(static_cast<std::size_t>(p->Picture)), whole.Pictures.at(p->Picture))
                            << "picture " << p->Picture << " after page " << i;
                    }
            // Its file draws the pictures as an export does.
            report.PicturesDrawn = 0;
            pylora::testing::TempDir dir;
            WriteReportSnapshot(pages, dir / "shown.ndr");
            EXPECT_EQ(report.PicturesDrawn, exported);
            EXPECT_TRUE(ReadReportSnapshot(dir / "shown.ndr") == whole);
        };
        ForOutput(report, TReportRoad::DesktopPreview).Preview();
    }
}
