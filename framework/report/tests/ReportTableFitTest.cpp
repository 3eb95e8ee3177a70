// The columns of a table fitted to its cells: every column holds its widest figure, word and
// header cell whole; text columns give up room before figure columns; a table too wide even so is
// laid out smaller, or, where it may not be, runs past the room.
#include "PyloraTest.h"

#include "MKFontMetrics.h"
#include "MKReportStyledText.h"
#include "MKReportTableFit.h"

namespace {

// Columns after one another from 4 mm, margin 1 mm: "T" a text (left) column, "F" a figure one.
TKReportFormat Format(const std::string& kinds, double width)
{
    TKReportFormat f;
    for (std::size_t k = 0; k < kinds.size(); ++k)
        f.AddColumn(kJustifyCenter, kinds[k] == 'T' ? kJustifyLeft : kJustifyRight, k == 0 ? 4.0 : kPositionAfterPrevious,
                    width, 1.0, 0, 0);
    return f;
}

double Minimum(const TTableColumnNeed& n, double margin = 1.0)
{
    return std::max(n.Unbreakable, n.Header) + 2.0 * margin;
}

TEST(ReportTableFit, ColumnsHoldTheirCellsWholeAndTheTableStaysInItsRoom)
{
    struct Case {
        const char* what;
        std::string kinds;
        double width; // of every column in the format
        std::vector<TTableColumnNeed> needs;
        double room;
        bool scalable;
        double scale; // expected (0: below 1)
    };
    const std::vector<Case> cases = {
        {"fits as it is", "TFF", 30.0, {{10, 20, 5}, {8, 8, 6}, {9, 9, 9}}, 170.0, true, 1.0},
        {"a wide figure takes the room beside the table", "TFF", 30.0, {{10, 20, 5}, {50, 50, 6}, {9, 9, 9}}, 170.0, true, 1.0},
        {"the text column gives up room first", "TFF", 55.0, {{10, 60, 5}, {70, 70, 6}, {9, 9, 9}}, 170.0, true, 1.0},
        {"a header cell wider than its figures", "TF", 20.0, {{10, 10, 5}, {8, 8, 40}}, 170.0, true, 1.0},
        {"too wide even so: smaller", "FFFFFFFFFF", 16.0, {10, TTableColumnNeed{25, 25, 10}}, 170.0, true, 0.0},
        {"the grid: never smaller, runs past the room", "FFFFFFFFFF", 16.0, {10, TTableColumnNeed{25, 25, 10}}, 170.0, false, 1.0},
        {"over by less than the tolerance", "FF", 85.0, {{10, 10, 5}, {10, 10, 5}}, 173.97, true, 1.0},
        {"over by 0.1 mm, every column with room to spare: the figure columns give it up", "FF", 85.0,
         {{10, 10, 5}, {10, 10, 5}}, 173.9, true, 1.0},
        {"over by 0.1 mm, no column with room to spare: smaller", "FF", 85.0, {{82.8, 82.8, 5}, {82.8, 82.8, 5}}, 173.9,
         true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TKReportFormat format = Format(c.kinds, c.width);
        const TTableFit fit = FitTableColumns(format, c.needs, c.room, c.scalable);
        if (c.scale == 0.0) {
            EXPECT_LT(fit.Scale, 1.0);
            EXPECT_GE(fit.Scale, kMinimumTableScale);
        } else {
            EXPECT_EQ(fit.Scale, c.scale);
        }
        ASSERT_EQ(fit.Format.Columns.size(), c.needs.size());
        double right = 0.0;
        for (std::size_t k = 0; k < c.needs.size(); ++k) {
            const TReportColumnInfo& col = fit.Format.Columns[k];
            // Every column, scaled back, holds its widest figure, word and header cell.
            EXPECT_GE(col.Width / fit.Scale + 1e-9, Minimum(c.needs[k])) << k;
            // No column overlaps the one before.
            EXPECT_GE(col.Position + 1e-9, right) << k;
            right = col.Position + col.Width;
            // A column whose cells fit keeps the format's width when the table fits as it is.
            if (c.kinds == "TFF" && c.width == 30.0 && k == 2) {
                EXPECT_EQ(col.Width, 30.0);
            }
        }
        EXPECT_NEAR(fit.Width, right, 1e-9);
        if (c.scalable) {
            EXPECT_LE(fit.Width, c.room + kTableWidthTolerance + 1e-9);
        } else {
            EXPECT_GT(fit.Width, c.room);
        }
        if (std::string(c.what) == "the text column gives up room first") {
            // The text column narrows to its longest word; the figure column loses nothing.
            EXPECT_GE(fit.Format.Columns[1].Width, Minimum(c.needs[1]));
            EXPECT_LT(fit.Format.Columns[0].Width, 55.0);
            EXPECT_EQ(fit.Format.Columns[2].Width, 55.0);
        }
    }
}

// A column under a merged header cell keeps its width; the others fit their cells.
TEST(ReportTableFit, ColumnsUnderAMergedHeaderCellKeepTheirWidth)
{
    TKReportFormat format = Format("TFFF", 40.0);
    format.AddMergedCells(1, 2, 0, 0, kJustifyCenter);
    const std::vector<TTableColumnNeed> needs = {{10, 10, 5}, {5, 5, 5}, {5, 5, 5}, {60, 60, 5}};
    const TTableFit fit = FitTableColumns(format, needs, 170.0, true);
    EXPECT_EQ(fit.Format.Columns[1].Width, 40.0 * fit.Scale);
    EXPECT_EQ(fit.Format.Columns[2].Width, 40.0 * fit.Scale);
    EXPECT_GE(fit.Format.Columns[3].Width / fit.Scale + 1e-9, Minimum(needs[3]));
    EXPECT_LE(fit.Width, 170.0 + kTableWidthTolerance);
}

} // namespace

namespace {

// A line breaks at blanks, never inside a figure or between a figure and its unit; a name column
// asks for its longest such word.
TEST(ReportTableFit, AFigureAndItsUnitStayTogether)
{
    const std::string text = "the requirement is : Sreq = 0.05 m. For other types";
    for (const std::string& before : {std::string("the requirement is : Sreq ="), std::string("the requirement is : Sreq = 0.05")}) {
        SCOPED_TRACE(before);
        // Room for what stands before the break, not for the unit after it.
        const double width = TextWidth(before, TFontFace::Regular, 9.0) + 1.0;
        const std::vector<std::string> lines = WrapText(text, width, TFontFace::Regular, 9.0);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "the requirement is : Sreq =");
        EXPECT_TRUE(lines[1].starts_with("0.05 m.")) << lines[1];
    }
    // Words that are no figure and unit still break.
    EXPECT_EQ(WrapText("pile m", TextWidth("pile", TFontFace::Regular, 9.0) + 1.0, TFontFace::Regular, 9.0).size(), 2u);
    EXPECT_EQ(WrapText("-12.50 [m]", TextWidth("-12.50", TFontFace::Regular, 9.0) + 1.0, TFontFace::Regular, 9.0).size(), 2u)
        << "a figure and unit wider than the line are broken only because nothing else fits";
    TKReportFormat format;
    format.AddColumn(kJustifyCenter, kJustifyLeft, 4.0, 10.0, 1.0, 0, 0);
    std::vector<double> need;
    MeasureCellsForColumns(format, "\tlevel -12.50 [m] below", TFontFace::Regular, 9.0, need);
    ASSERT_EQ(need.size(), 1u);
    EXPECT_DOUBLE_EQ(need[0], TextWidth("-12.50 [m]", TFontFace::Regular, 9.0));
}

} // namespace
