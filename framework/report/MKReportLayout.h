// One pass of the report layout, and the results-window form for a scope: the data module's
// own, shared by its passes (MKReportDataModule.cpp) and its pages on demand
// (MKReportPagesOnDemand.cpp).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "MKFontMetrics.h"
#include "MKReportDataModule.h"
#include "MKReportTableFit.h"

inline constexpr double kLayoutEps = 1e-6;

// One pass of the layout.
class TKReportDataModule::TLayout {
public:
    TLayout(TKReportDataModule& dm, TReportPageSink* sink) : dm_(dm), sink_(sink) {}
    // Lays the report out from its start, or from a point recorded by an earlier pass of the
    // same report (its pages before that point go nowhere: the sink sees none of them).
    struct TResumePoint;
    TReportPages Run(const TResumePoint* from = nullptr);

private:
    struct TTab {
        double X = 0.0;
        double Width = 0.0;
        double Margin = 0.0;
        unsigned char Justify = kJustifyLeft;
        int Shade = 0;
        int BoxLines = 0;
    };
    struct TRun {
        std::string Text;
        TReportFont Font;
    };

    // Geometry and the writer's state.
    void ComputeGeometry();
    void FillDecoration();
    TReportPage& Page() { return pages_.Pages.back(); }
    int WriterPage() const { return pageCount_; }
    int PrintedPageNumber() const { return PrintedPageNumberOf(WriterPage(), dm_.StartPageNumber); }
    void StartPage(bool front);
    // Hands the page being laid out to the sink (nothing without one).
    void FlushPage();
    void NewPage();
    double LineHeight() const { return LineHeightOf(font_); }
    double Descent() const { return font_.Size * kFontDescent; }
    // The next line; text of the line just printed that did not fit beside its cells follows on
    // lines of its own.
    void NewLine()
    {
        y_ += LineHeight();
        if (!overflow_.empty()) PrintOverflow();
    }
    void PrintOverflow();
    bool Fits() const { return y_ + Descent() <= bodyB_ + kLayoutEps; }
    bool AtPageTop() const { return y_ <= firstLineY_ + kLayoutEps; }
    int LinesLeft() const;
    void EnsureLine();
    void SetFont(int slot) { font_ = dm_.fonts_[static_cast<std::size_t>(slot)]; }
    void Emit(double x, const std::string& text, const TReportFont& font);
    void PrintLeft(double x, const std::string& text) { Emit(x, text, font_); }
    void PrintCenter(double centre, const std::string& text);

    // Content.
    void PrintFrontPage();
    void PrintLabelValue(const std::string& label, const std::string& value);
    void StartSection(TKReportSection& section);
    double StartHeight(TKReportSection& section, int lines, int depth);
    void PrintSectionTitle(TKReportSection& section);
    void PrintTableHeader(TKReportSection& section);
    void SetBodyTabs(const TKReportSection& section);
    // The section's format; for a table, with its columns widened where its rows hold figures or
    // words wider than a column, as far as the body has room beside the table (the section's
    // lines must be the prepared ones).
    const TKReportFormat* SectionFormat(const TKReportSection& section);
    TTableFit FitFormatToRows(const TKReportSection& section, const TKReportFormat& format);
    // The body font, for a table at the size its fitted format was laid out for.
    void SetBodyFont();
    // The lines the section's first row takes (0 without rows).
    int FirstRowLines(const TKReportSection& section, const TKReportFormat* format);
    void SetTabs(const TKReportFormat& format, int row, bool isHeader, int boxLines);
    TKReportFormat BuildHeaderRowFormat(const TKReportFormat& format, int row, int count) const;
    void PrintRow(TKReportSection& section, int index);
    // Whether row `index` of a text section would leave the section's last line alone at the
    // top of the next page (its one other line fits on this one): the two then go together.
    bool WouldLeaveLastLineAlone(const TKReportSection& section, int index) const;
    void PrintTextLine(const std::string& line);
    void PrintWrapped(const std::string& text, double left);
    void PrintPicture(const TKReportSection& section);
    // The picture's box as it is drawn: the section's box, fitted to the picture when it scales
    // pictures (a null picture: the box as it stands), no larger than the body.
    void PictureBox(const TKReportSection& section, const TReportPicture* picture, double& w, double& h) const;
    // The prepared section's picture for its size, null when it has none: where the document
    // holds it, or else its copy in `copy`.
    const TReportPicture* LookAtPicture(const TKReportSection& section, TReportPicture& copy) const;
    void PrintStyledText(const std::string& line);
    void PrintTocLine(const std::string& line);
    void CloseTabBoxes();
    int LinesNeeded(const std::string& line) const;
    void TabbedStart(const std::string& line, std::size_t& tabs, double& left, double& margin) const;
    int PrepareLineCount(TKReportSection& section);
    void PrintEndOfReport();

    TKReportDataModule& dm_;
    // Finished pages go here as the next one begins; without a sink pages_ keeps them all.
    TReportPageSink* sink_ = nullptr;
    TReportPages pages_;
    int pageCount_ = 0;
    bool headerOn_ = true;
    bool footerOn_ = true;
    double marginL_ = 0, marginR_ = 0, marginT_ = 0, marginB_ = 0; // points, as laid out
    double bodyL_ = 0, bodyT_ = 0, bodyR_ = 0, bodyB_ = 0;
    double y_ = 0;
    double firstLineY_ = 0;
    TReportFont font_;
    std::vector<TTab> tabs_;
    TKReportSection* current_ = nullptr;
    bool tableHeaderPrinted_ = false;
    // The current table's scale and right edge (at least the body's), from its fitted format.
    double tableScale_ = 1.0;
    double tableRight_ = 0.0;
    bool printingHeader_ = false; // a header longer than a page is not repeated inside itself
    int lineCount_ = 0;
    // The last printed table row, for closing its boxes.
    std::vector<TTab> lastRowTabs_;
    double lastRowBottom_ = 0;
    bool lastRowValid_ = false;
    // Text of cells beyond the tab stops that did not fit on their line: where it starts and the
    // lines it wraps to, printed below that line.
    struct TOverflow {
        double X = 0.0;
        std::vector<std::string> Lines;
    };
    std::vector<TOverflow> overflow_;
    // The section started at the top of its page: a picture below its title is shrunk to the room
    // left rather than leave the title alone.
    bool sectionAtPageTop_ = false;
    int sectionPage_ = 0;
    // Only headings without lines of their own stand above the current line on this page.
    bool headingsOnlyPage_ = false;

public:
    // Where a pass can start again: before a section starts (Row -1) or before one of its rows
    // is laid out, with the writer's state at that moment. Everything drawn after it lies on its
    // page or later, so the page begun next is laid out whole from here.
    struct TResumePoint {
        TKReportSection* Section = nullptr; // nullptr: the start of the report
        int Row = -1;
        int LineCount = 0;
        int PageCount = 0;
        std::size_t PictureCount = 0;
        TKReportSectionNumbering RunningNumber;
        double Y = 0.0;
        double FirstLineY = 0.0;
        TReportFont Font;
        std::vector<TTab> Tabs;
        TKReportSection* Current = nullptr;
        bool TableHeaderPrinted = false;
        bool PrintingHeader = false;
        std::vector<TTab> LastRowTabs;
        double LastRowBottom = 0.0;
        bool LastRowValid = false;
        std::vector<TOverflow> Overflow;
        bool SectionAtPageTop = false;
        int SectionPage = 0;
        bool HeadingsOnlyPage = false;
    };
    // Records, for every page begun, the point the layout can start again from to lay that page
    // out (a section's or a row's start on an earlier page).
    void RecordResumePoints(std::vector<TResumePoint>* points) { points_ = points; }

private:
    TResumePoint Capture(TKReportSection* section, int row) const;
    void Restore(const TResumePoint& point);
    void TakeResumePoint(TKReportSection* section, int row)
    {
        if (points_) latest_ = Capture(section, row);
    }
    // The list of one point per page begun, and the last point taken.
    std::vector<TResumePoint>* points_ = nullptr;
    TResumePoint latest_;
};

// The results-window form for the scope: narrow left margin, no header and footer.
class TSnapshotScope {
public:
    TSnapshotScope(TReportPageSetup& setup, bool& snapshotMode, bool on)
        : setup_(setup), mode_(snapshotMode), saved_(setup), savedMode_(snapshotMode), on_(on)
    {
        if (!on_) return;
        mode_ = true;
        setup_.MarginRightMM = saved_.MarginLeftMM + saved_.MarginRightMM - 4.0;
        setup_.MarginLeftMM = 4.0;
    }
    ~TSnapshotScope()
    {
        if (!on_) return;
        setup_ = saved_;
        mode_ = savedMode_;
    }
    TSnapshotScope(const TSnapshotScope&) = delete;
    TSnapshotScope& operator=(const TSnapshotScope&) = delete;

private:
    TReportPageSetup& setup_;
    bool& mode_;
    const TReportPageSetup saved_;
    const bool savedMode_;
    const bool on_;
};

