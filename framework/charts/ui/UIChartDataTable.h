// The chart data table: descriptions of chart lines (which line of which chart, captions,
// formats, or points of their own) and the read-only table dialog that shows them, one tab per
// line, with the row numbers and the X and Y values.
#pragma once

#include <string>
#include <vector>

#include "MKLanguage.h"
#include "MKList.h"
#include "MKObject.h"
#include "MKTableDlg.h"
#include "UIChart.h"

class QMenu;
class QAction;

struct TChartDataXY {
    double X = 0, Y = 0;
};
using TChartDataXYArray = std::vector<TChartDataXY>;

// One chart line for the table; the object's name is its tab caption.
class TKChartLineDataDescription : public TKObject {
public:
    TKChartLineDataDescription() { Clear(); }
    std::unique_ptr<TKObject> NewInstance() const override;
    // The defaults, name empty.
    void Clear();
    // Only from another line description: name, line, chart, flags, texts and a copy of the points.
    void Assign(const TKObject& source) override;

    int LineIndex = 0;                    // the line's move-to, counted from 0 in the display list
    const TCustomUIChart* Chart = nullptr;  // not owned
    bool SwapAxes = false;
    bool UseChartCaptions = true;
    bool UseChartDecimals = true;
    TSL CaptionX, CaptionY;
    std::string FormatX, FormatY;
    TChartDataXYArray Points;  // when not empty, shown instead of the chart's line
};

class TKChartLineDataDescriptionList : public TKList {
public:
    TKChartLineDataDescriptionList();
    void AddNew(int SourceIndex) override;
    void InsertCopy(int Index) override;
    // Appends a description of line `lineIndex` of `chart` with the default flags.
    TKChartLineDataDescription& AddLine(const TCustomUIChart* chart, const std::string& name, int lineIndex);
    TKChartLineDataDescription& Line(int index) const { return ItemAs<TKChartLineDataDescription>(index); }
};

// The table of the chart's line data: read-only, row numbers in column 1, the values in 2 and 3.
class TKChartTableDlg : public TKTableDlg {
public:
    // `lines` is shown, not owned.
    explicit TKChartTableDlg(const TKChartLineDataDescriptionList* lines, QWidget* parent = nullptr);

    void SetLanguageTexts() override;
    void FormShow() override;
    void FillTable() override;
    void SetCellText(int row, int column, const std::string& text) override;

    // The line of the selected tab (the first line without tabs); null without lines.
    const TKChartLineDataDescription* CurrentLine() const;
    // Formats and headings of the two value columns for the current line.
    std::string ColumnFormat(int column) const;
    std::string ColumnHeading(int column) const;
    void SetHeadings();
    void FillFromChartLine();
    void FillFromPoints();
    void SetMultiLine(bool value);
    bool MultiLine() const { return multiLine_; }
    QMenu* TabPopupMenu() const { return tabMenu_; }

private:
    void SetupColumns();

    const TKChartLineDataDescriptionList* lines_;
    QMenu* tabMenu_ = nullptr;
    QAction* multiLineItem_ = nullptr;
    bool multiLine_ = false;
};
