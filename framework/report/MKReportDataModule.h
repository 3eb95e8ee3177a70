// The report layout engine: lays a built report document out into pages (MKReportPages.h).
//
// The data module never reads the model. It walks the selected sections and asks the document
// for every line through the content events, one section at a time, just before the section is
// laid out: a front page, then per section its title, its text lines, table (header lines
// repeated on every page), memo or picture, and the closing line "End of Report". With page
// numbers in the table of contents a first pass lays the whole report out to learn the pages.
//
// Lengths of the settings are millimetres (margins, formats) and inches (picture boxes); the
// pages are in points.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MKReportExport.h"
#include "MKReportFormat.h"
#include "MKReportPages.h"
#include "MKReportSection.h"

class TKReportSettings;

// The page the report is laid out on: paper size and page 2 ("Reports") of the project
// settings. A4 portrait with the default margins unless the project says otherwise.
struct TReportPageSetup {
    double PaperWidthMM = 210.0;  // portrait width
    double PaperHeightMM = 297.0; // portrait height
    int Orientation = 0;          // 0 portrait, 1 landscape
    double MarginLeftMM = 20.0;
    double MarginRightMM = 10.0;
    double MarginTopMM = 15.0;
    double MarginBottomMM = 15.0;
    // The paper width as laid out (the height in landscape).
    double PhysicalWidthMM() const { return Orientation == 1 ? PaperHeightMM : PaperWidthMM; }
    double PhysicalHeightMM() const { return Orientation == 1 ? PaperWidthMM : PaperHeightMM; }
};

// What the front page and the codes of the header and footer show of the company and the
// project (company data and project settings).
struct TReportIdentification {
    std::string CompanyName1;
    std::string CompanyName2;
    TReportPicture Logo; // empty when no logo is loaded
    std::array<std::string, 3> ProjectTitles;
    std::string ReportDateText; // the project settings' date text (%REPORTDATE%)
    bool HasProjectSettings = false;
};

// The content events the document answers (each is skipped when not assigned).
struct TReportContentEvents {
    std::function<void(const TKReportSection&, std::vector<std::string>& lines)> GetTableHeaderLines;
    // Returns whether a picture was given. The layout asks for it once, to put it on its page.
    std::function<bool(const TKReportSection&, TReportPicture& picture)> GetPicture;
    // The picture GetPicture would give, looked at in place (null: none), for its size; when
    // not assigned the layout asks GetPicture.
    std::function<const TReportPicture*(const TKReportSection&)> PeekPicture;
    // Appends line `index` to `lines`; returns false past the end.
    std::function<bool(const TKReportSection&, int index, std::vector<std::string>& lines)> GetRowLine;
    std::function<bool(const TKReportSection&, int index, std::string& text)> GetMemoLine;
    // Fills the table of contents and returns its line count.
    std::function<int()> GetTocLines;
    // Fills the buffers of a section and returns its line count.
    std::function<int(const TKReportSection&)> PrepareSection;
    std::function<void(std::vector<std::string>& lines)> GetFrontPageExtraLines;
};

class TKReportDataModule {
public:
    TKReportDataModule();
    ~TKReportDataModule();
    TKReportDataModule(const TKReportDataModule&) = delete;
    TKReportDataModule& operator=(const TKReportDataModule&) = delete;

    // Lays the report out, both passes when the settings ask for table-of-contents page
    // numbers, and returns the pages of the last pass. Raises EReportError "No contents have
    // been selected ..." when the selection walk finds no section; errors of the content events
    // and of formats pass through. Nothing half-made is returned.
    // With a sink, every page goes to it as it is finished and the pages returned hold none
    // (only the geometry, decoration and pictures); the first pass keeps no page in any case.
    TReportPages RenderPages(TReportPageSink* sink = nullptr);
    // One pass: lays the report out once (section page numbers are written as it goes); with a
    // sink as RenderPages.
    TReportPages LayOut(TReportPageSink* sink = nullptr);
    // The results-window form of the report: narrow left margin, no header and footer.
    TReportPages RenderSnapshotPages();
    // The report laid out as RenderPages lays it out, keeping of its pages only their numbers and
    // per page where the layout can start again to lay it out: Page(i) is RenderPages' page i,
    // laid out anew from the nearest row or section start before it. No picture is kept: the
    // passes ask for the pictures' sizes, and Picture(i) draws picture i again with the others of
    // its page (kept until a picture of another page is asked for). The data module, its
    // sections and the document's content must stay as they are while the result is in use.
    // With `snapshot` the pages are those of RenderSnapshotPages.
    std::unique_ptr<TReportPageProvider> RenderPagesOnDemand(bool snapshot = false);

    // The eight fonts (slot 1..8; index 0 unused).
    const TReportFont& Font(int slot) const { return fonts_.at(static_cast<std::size_t>(slot)); }
    // Line height in points of a font.
    static double LineHeightOf(const TReportFont& font);

    // Data handed over by the document.
    TKReportSectionList* Sections = nullptr;
    TKReportFormatList* Formats = nullptr;
    const TKReportSettings* ReportSettings = nullptr;
    TReportContentEvents Events;
    // Called as each page is begun while laying out (1 for the first page of a pass).
    std::function<void(int page)> OnPageStarted;
    TReportPageSetup PageSetup;
    TReportIdentification Identification;

    bool SnapshotMode = false;
    int PDFPictureQuality = 0;
    int PDFImageQuality = 100;
    int PDFImageResolution = 300;
    bool PDFCompression = false;
    // The four PDF options above came from the report settings (set when rendering is prepared).
    bool PdfOptionsFromSettings = false;
    std::string FrontPageTitle1;
    std::string FrontPageTitle2;
    std::string CalculationDate;
    std::string CalculationTime;
    std::string CalculatedWithVersion; // from the results dump's "CREATED BY" line
    std::string DeveloperName;
    std::string ProductName;       // "Report for %s", %PROGRAM%
    std::string ProgramMajorMinor; // "19.1"
    std::string ProgramVersion;    // four-part version
    std::string ReportDateNow;     // today's date (short form) for the front page and %DATE%
    std::string ReportTimeNow;     // the time (long form)
    double ExtraRight = 5.0;       // mm
    double HeaderGap = 5.0;        // mm
    double HeaderHeight = 10.0;
    double FooterHeight = 10.0;
    bool NumberTitles = true;
    int HeaderRule = 0;
    int FooterRule = 0;
    std::vector<std::string> HeaderLines;
    std::vector<std::string> FooterLines;
    bool HeaderOn = true;
    bool FooterOn = true;
    bool PageFrame = false;
    bool LinesOn = true;
    bool ShadesOn = true;
    int StartPageNumber = 1;
    bool FrontPageOn = true;
    bool ChapterNewPage = true;
    int WatermarkKind = 0;
    // The notice every page carries (TReportDecoration::Notice).
    std::string Notice;
    bool BlankLineAfterTitles = false;
    bool ShortenCells = true;
    std::string FileNameText; // input file name without folder and extension, at most 40 characters
    int ExportMode = 0;
    bool PicturesOn = true;
    // Set while a pass runs that keeps none of the pictures it lays out (the first pass for the
    // table of contents, a page laid out again whose pictures an earlier pass holds): a picture
    // asked for then may be answered by its size alone (SizedPicture), which lays out the same.
    bool PictureSizesOnly = false;
    class TPictureSizesOnlyScope {
    public:
        explicit TPictureSizesOnlyScope(TKReportDataModule& Dm) : dm_(Dm), was_(Dm.PictureSizesOnly)
        {
            dm_.PictureSizesOnly = true;
        }
        ~TPictureSizesOnlyScope() { dm_.PictureSizesOnly = was_; }
        TPictureSizesOnlyScope(const TPictureSizesOnlyScope&) = delete;
        TPictureSizesOnlyScope& operator=(const TPictureSizesOnlyScope&) = delete;

    private:
        TKReportDataModule& dm_;
        bool was_;
    };
    // RenderPages lays the report out on the character grid of the plain-text output (12
    // characters and 8 lines per inch): every cell then fits its column on the grid.
    bool CharacterGrid = false;
    // The formats the export save dialog offers and the export accepts.
    TKExportFormats ExportFormats;
    // The preview window may save the report again (its Save As command).
    bool PreviewOption = true;
    // The paragraph number of the printed sections (reset at the start of every pass).
    TKReportSectionNumbering RunningNumber;

private:
    class TLayout;
    class TPagesOnDemand;
    std::array<TReportFont, 9> fonts_;
    // The section whose lines the document's buffers hold (the last one prepared).
    const TKReportSection* preparedSection_ = nullptr;
    // The formats of the table sections laid out so far, their columns widened to what their
    // rows hold (TLayout::SectionFormat), with what they were fitted to: they serve every pass
    // of this data module (its sections stay the same) while the body and the grid do.
    struct TFittedFormat {
        TKReportFormat Format;
        double BodyWidth = 0.0;
        double GridLineHeight = 0.0;
        int Lines = 0;
        double Scale = 1.0; // of the table's font and lengths (MKReportTableFit.h)
        double Width = 0.0; // mm from the left margin to its right edge
    };
    std::map<const TKReportSection*, TFittedFormat> fittedFormats_;
};

// The number printed on writer page `writerPage` (1 for the first page) of a report whose first
// page is numbered `startPageNumber`: writer page + start - 1, held at the largest number an int
// holds instead of running over into negative numbers.
int PrintedPageNumberOf(int writerPage, int startPageNumber);

// Fits a picture of pixelWidth x pixelHeight into a box (any unit) keeping its aspect ratio:
// the box's height or width shrinks.
void FitPictureBox(double& boxWidth, double& boxHeight, int pixelWidth, int pixelHeight);
