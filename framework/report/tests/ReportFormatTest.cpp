// Report formats: printed widths, header row layouts with merged cells, copies.
#include "PyloraTest.h"

#include "MKReportFormat.h"
#include "MKReportSection.h"
#include "ReportTestBuilder.h"

namespace {

constexpr double kMmTol = 1e-9;

// GetWidth gives the right edge of the column that reaches furthest, measured from zero, so the
// first column's left offset is part of the result.
TEST(ReportFormat, PrintedWidth)
{
    TKReportFormat toc;
    toc.AddColumn(kJustifyLeft, kJustifyLeft, 2.0, 140.0, 2.0, 0, 0);
    toc.AddColumn(kJustifyRight, kJustifyRight, kPositionAfterPrevious, 20.0, 2.0, 0, 0);
    // The second column starts where the first ends, 2 + 140 = 142, and its 20 ends at 162; the
    // margins add nothing.
    EXPECT_NEAR(TKReportFormatEvaluator::GetWidth(toc), 162.0, kMmTol);

    TKReportFormat text;
    text.AddColumn(kJustifyLeft, kJustifyLeft, 4.0, 166.0, 0.0, 0, 0);
    EXPECT_NEAR(TKReportFormatEvaluator::GetWidth(text), 170.0, kMmTol);

    TKReportFormat backwards; // an explicit column left of an earlier one: the widest edge counts
    backwards.AddColumn(kJustifyLeft, kJustifyLeft, 100.0, 50.0, 0.0, 0, 0);
    backwards.AddColumn(kJustifyLeft, kJustifyLeft, 0.0, 10.0, 0.0, 0, 0);
    EXPECT_NEAR(TKReportFormatEvaluator::GetWidth(backwards), 150.0, kMmTol);
    EXPECT_NEAR(TKReportFormatEvaluator::GetWidth(TKReportFormat{}), 0.0, kMmTol);
}

TEST(ReportFormat, WidestSelectedFormat)
{
    TKReportFormatList formats;
    reporttest::AddTableFormat(formats, "Narrow", 2, 20.0); // 4 + 40
    reporttest::AddTableFormat(formats, "Wide", 5, 40.0);   // 4 + 200
    TKReportSectionList sections;
    sections.AddSection(1, "A", "A", kSectionTable, "Narrow");
    sections.AddSection(1, "B", "B", kSectionTable, "Wide");
    sections.AddSection(1, "C", "C", kSectionTable, "Unknown");
    TReportIdList selection{"A", "C"};
    // The list holds a pointer, so the id pushed further down takes effect without setting it
    // again.
    sections.SelectionList = &selection;
    int count = 0;
    std::string id = "none";
    EXPECT_NEAR(TKReportSectionListEvaluator::GetWidestFormat(sections, formats, count, id), 44.0, kMmTol);
    // C is selected and counted although no format is called Unknown; it adds no width, so A's 44
    // stays the widest.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(id, "A");
    selection.push_back("B");
    EXPECT_NEAR(TKReportSectionListEvaluator::GetWidestFormat(sections, formats, count, id), 204.0, kMmTol);
    EXPECT_EQ(id, "B");
}

TEST(ReportFormat, HeaderRowLayout)
{
    TKReportFormat f;
    for (int c = 0; c < 7; ++c)
        f.AddColumn(kJustifyLeft, kJustifyLeft, kPositionAfterPrevious, 10.0, 1.0, 0, 0);
    // The right-hand range is added first, yet the layout comes out from left to right. The two
    // zeros limit the merge to row 0, which is why row 1 still has seven cells.
    f.AddMergedCells(4, 6, 0, 0, kJustifyRight);
    f.AddMergedCells(1, 3, 0, 0, kJustifyCenter);
    auto layout = [&](int row) {
        f.BuildRowLayout(row);
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < f.GetRowCellCount(); ++i)
            cells.emplace_back(f.GetRowCell(i).FirstColumn, f.GetRowCell(i).LastColumn);
        return cells;
    };
    EXPECT_EQ(layout(0), (std::vector<std::pair<int, int>>{{0, 0}, {1, 3}, {4, 6}}));
    // GetRowCell reads the layout built last, so these two checks must run before layout(1)
    // replaces it. A merged cell takes the justification of its merge, not the left one of its
    // columns.
    EXPECT_EQ(f.GetRowCell(1).Column.HeaderJustify, kJustifyCenter);
    EXPECT_EQ(f.GetRowCell(2).Column.HeaderJustify, kJustifyRight);
    EXPECT_EQ(layout(1).size(), 7u);

    struct Case {
        int first2, last2;
    };
    for (const Case c : {Case{3, 5}, Case{2, 5}, Case{0, 6}}) {
        TKReportFormat g;
        for (int k = 0; k < 7; ++k)
            g.AddColumn(kJustifyLeft, kJustifyLeft, kPositionAfterPrevious, 10.0, 1.0, 0, 0);
        g.AddMergedCells(1, 3, 0, 0, kJustifyLeft);
        // Adding an overlapping range is accepted; the overlap is refused only when the row is
        // laid out.
        g.AddMergedCells(c.first2, c.last2, 0, 0, kJustifyLeft);
        reporttest::TEnglish english;
        try {
            g.BuildRowLayout(0);
            ADD_FAILURE() << c.first2 << ".." << c.last2;
        } catch (const EReportFormatError& e) {
            EXPECT_EQ(e.Message(), "Overlapping merged columns in ReportFormat");
        }
    }
}

TEST(ReportFormat, CopiesAndLookup)
{
    TKReportFormatList list;
    TKReportFormat* f = list.AddNewFormat(-1);
    f->Id = "TextFormatId";
    f->AddColumn(kJustifyLeft, kJustifyRight, 4.0, 166.0, 0.0, 5, 6);
    f->AddMergedCells(0, 0, 0, 1, kJustifyCenter);
    f->SetCellOverrideCount(1);
    f->GridStyle = 3;
    // Gives the source a built row layout, so the empty one in the copy shows that layouts are not
    // copied.
    f->BuildRowLayout(0);
    TKReportFormat* copy = list.AddNewFormat(0);
    EXPECT_EQ(copy->Id, "TextFormatId");
    EXPECT_EQ(copy->ColumnCount(), 1);
    EXPECT_EQ(copy->GetColumn(0).BodyShade, 6);
    EXPECT_EQ(copy->MergedCellCount(), 1);
    EXPECT_EQ(copy->GetCellOverride(0).BoxLines, 15);
    EXPECT_EQ(copy->GridStyle, 3);
    EXPECT_TRUE(copy->RowLayout.empty());
    EXPECT_EQ(copy->GetIndex(), 1);
    // Ids match without regard to case. Both formats carry this id by now, and the one at the
    // lower index is found. The call overwrites f, with null when nothing matches.
    EXPECT_TRUE(list.FindFormat("textformatid", f));
    EXPECT_EQ(f, list.GetFormat(0));
    EXPECT_FALSE(list.FindFormat("nothing", f));
    EXPECT_EQ(f, nullptr);
    EXPECT_THROW(copy->GetColumn(1), EReportRangeError);
    // The two columns this adds get the default width 10 and margin 1.
    copy->SetColumnCount(3);
    EXPECT_NEAR(copy->GetColumn(2).Width, 10.0, kMmTol);
    EXPECT_NEAR(copy->GetColumn(2).Margin, 1.0, kMmTol);
}

} // namespace
