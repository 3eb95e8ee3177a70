// The report document: owns a report's sections and formats, has them built by a product
// subclass (the report builder), prepares them for output and lays them out through the data
// module into pages, which the outputs draw.
//
// A report is built anew for every output: build, prepare, lay out, finish. The builder
// overrides BuildReport (inherited first; then titles, results dump file name, formats and
// numbered sections), FinishReport (inherited first) and PrepareSection (inherited first, the
// abort check; then the buffers of the section and its line count).
#pragma once

#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MKObject.h"
#include "MKReportDataModule.h"
#include "MKReportFormat.h"
#include "MKReportPages.h"
#include "MKReportPreparation.h"
#include "MKReportSection.h"

class TKProjectSettings;

class TKReportSettings;
class TPLReportDumpFile;
struct TPLReportSource;

// What the report status window says: a page being laid out, a page being printed, or that the
// step is over (the window goes).
enum class TReportStatusStep { Generating, Printing, Done };

// What the windows of the program add to the document: the printer, the preview, the results
// window, the clipboard and the export save dialog. The core runs without them (exports and
// batch runs); an output whose hook is missing fails with a clear message.
struct TReportOutputs {
    // Whether there is a printer to print on: an installed one, or a PDF file where none is
    // installed (asked before printing, previewing and the report selection only).
    std::function<bool()> PrinterAvailable;
    // The preview gets the pages on demand: each is laid out again when it is shown.
    std::function<void(TReportPageProvider& pages)> Preview;
    // The printer lays the report out (once per call of `layOut`) as it prints it; a printer that
    // writes a PDF file writes it with the export's PDF options `pdf`.
    std::function<void(const TReportPageSource& layOut, const TKPdfExportSettings& pdf)> Print;
    // True when the results window is already open (it is then only brought to the front).
    std::function<bool()> ResultsWindowOpen;
    // `position` is the page to open at, 1 for the first page of the list (not a printed number).
    // The pages come on demand (in the results-window form), each laid out again when asked for.
    std::function<void(TReportPageProvider& pages, const std::string& caption, int position)> ShowInResultsWindow;
    std::function<void(const TReportPageSource& layOut)> CopyToClipboard;
    // The export save dialog: gets the proposed name, returns false when cancelled. It runs
    // before the export's build (the results dump is read after it, and not for a cancelled
    // export): the document's PdfExportOptions and its data module's ExportFormats are those of
    // this export, and SetPdfExportOptions changes them.
    std::function<bool(std::string& fileName)> ChooseExportFile;
    // Fills the selection tree with the built sections under the caption "Report Content".
    std::function<void(const TKReportSectionList& sections, const std::string& caption)> FillSelectionTree;
    // The report status while an interactive output (export mode 0) lays the report out: each
    // page begun (1 for the first page of a pass), then Done, also after a failure. The printer
    // output reports its pages in the same way.
    std::function<void(TReportStatusStep step, int page)> ReportStatus;
};

// The project's name as the report's footer, cover and print title show it: the input file's
// name without folder and extension, trimmed, shortened to 40 characters (37 and "...") so that
// it never runs over the date and the page number beside it.
std::string ReportFileNameText(const std::string& InputFileName);

class TKReportDumpFile : public TKObject {
public:
    using TNotifyEvent = std::function<void(TKReportDumpFile& sender)>;

    TKReportDumpFile();
    virtual ~TKReportDumpFile();
    TKReportDumpFile(const TKReportDumpFile&) = delete;
    TKReportDumpFile& operator=(const TKReportDumpFile&) = delete;

    // ---- The builder's operations
    virtual void BuildReport();
    virtual void FinishReport();
    // The abort check; subclasses then fill the buffers and return the section's line count.
    virtual int PrepareSection(const TKReportSection& section);
    virtual void GetTableHeaderLines(const TKReportSection& section, std::vector<std::string>& lines);
    // The prepared section's picture, handed over: a picture drawn on request (PreparePicture)
    // is moved out, and drawn again should it be asked for once more before the next request.
    virtual bool GetPicture(const TKReportSection& section, TReportPicture& picture);
    // The prepared section's picture where it is (null when there is none): for its size.
    const TReportPicture* PeekPicture(const TKReportSection& section);
    // The picture request preparing `section` makes (what PreparePicture is given), "" when it
    // makes none: the requests drawn ahead.
    virtual std::string PictureRequestOf(const TKReportSection& section);
    virtual bool GetRowLine(const TKReportSection& section, int index, std::vector<std::string>& lines);
    virtual bool GetMemoLine(const TKReportSection& section, int index, std::string& text);
    virtual void GetFrontPageExtraLines(std::vector<std::string>& lines);
    // The data module's margins := page 2 ("Reports") of the project settings (PageSetup).
    virtual void SetPageMargins();
    // PageSetup := the orientation and margins of page 2 ("Reports") of Settings, the layout of
    // File > Page Setup; every output of the project's report uses it, batch runs too.
    void UseProjectPageSetup(const TKProjectSettings& Settings);
    virtual std::string GetDeveloperName();
    virtual void BeforeRender() {}
    virtual void SetHeaderFooterLines();
    virtual void PrepareRendering();
    // Raises EReportDumpFileError "No printer attached. ..." when there is no printer to print on.
    virtual void CheckPrinter();

    // ---- Outputs
    // The laid-out report of a print preview held whole (a preview the caller shows itself):
    // takes the preparation for the print preview as Preview does.
    TReportPages PreviewPages();
    // Export by the file name's extension (".pdf", ".rtf", ".txt", any letter case); batch modes
    // 1 (text) and 2 (PDF) write the input file's base name with that extension on A4 paper;
    // mode 0 asks the export dialog. Returns the file written ("" when cancelled).
    //
    // Each output takes the preparation of its road (PrepareReportForOutput, for export
    // DesktopExport, BatchPdf or BatchText, for the others their own road) and raises
    // EReportError when the document was not prepared for it: one preparation per output, so
    // what an output draws is always what the preparation set just before it.
    std::string ExportToFile();
    std::string ExportToFile(const std::string& fileName);
    void Print();
    void Preview();
    void ShowInResultsWindow(const std::string& sectionId, const std::string& caption);
    void CopyToClipboard();
    // The road the document is prepared for and no output has taken yet.
    std::optional<TReportRoad> PreparedRoad() const { return preparedRoad_; }
    void FillSelectionTree();
    void EndSelection() { FinishReport(); }

    // ---- Non-virtual operations
    // The PDF export options: those of the build in progress, else those of the settings.
    TKPdfExportSettings PdfExportOptions() const;
    // Sets the options of the build in progress and of the attached settings.
    void SetPdfExportOptions(const TKPdfExportSettings& pdf);
    void SetReportSettings(TKReportSettings* settings);
    void PreparePicture(TReportPicture& picture, const std::string& id);
    // Whether the pass that asks for a picture keeps none: OnPictureRequest may then answer with
    // the picture's size alone (SizedPicture) instead of drawing it.
    bool PictureSizesOnly() const { return DataModule && DataModule->PictureSizesOnly; }
    // The JPEG quality the PDF file being exported encodes its pictures at; 0 while no PDF file
    // is written (a picture drawn ahead for it may come encoded, TReportPicture::Jpeg).
    int PdfPictureQuality() const { return pdfPictureQuality_; }
    int GetTocLines();
    int GetPageOfSection(const std::string& id) const;
    // Paper width in whole mm less the data module's left and right margins.
    double GetAvailableWidth() const;
    void CheckPaperWidth(double availableWidth);
    void Build();
    // Raises EKCalculationAbort "Generation of report aborted by user" when the abort query
    // answers so.
    void CheckAbort();

    // ---- Data
    bool Finished = false;
    std::function<void(TKReportDumpFile& sender, TReportPicture& picture, const std::string& id)>
        OnPictureRequest;
    // Starts drawing the picture of request `id` beside this thread, ahead of its section: what
    // the drawing needs of the document is taken at the call, and the future gives the picture
    // OnPictureRequest would give (or its error). An invalid future: it is drawn on request.
    // Asked for a few picture sections ahead of the one being prepared in a pass that keeps its
    // pictures, and for the report's first ones during a pass by sizes before it; a picture asked
    // ahead and not requested is dropped.
    std::function<std::future<TReportPicture>(TKReportDumpFile& sender, const std::string& id)> OnPictureAhead;

    std::function<void(TKReportDumpFile& sender, bool& abort)> OnAbortQuery;
    std::function<void(TKReportDumpFile& sender, const std::string& message, bool& abort)> OnWidthWarning;
    std::unique_ptr<TKReportDataModule> DataModule;
    std::string FrontPageTitle1;
    std::string FrontPageTitle2;
    std::string CalculationDate;
    std::string CalculationTime;
    TKReportSectionList Sections;
    TKReportFormatList Formats;
    std::vector<std::string> HeaderBuffer;
    std::vector<std::string> RowBuffer;
    std::vector<std::string> FrontPageExtraLines;
    std::vector<std::string> MemoBuffer;
    TReportPicture Picture;
    bool BlankLineAfterTitles = true;
    // The results dump file whose header gives the calculation date, time and version.
    std::string ResultsDumpFileName;
    // Its first lines, when the builder read the dump already (the file is then not opened again
    // for them); empty: read from the file.
    std::vector<std::string> ResultsDumpHeaderLines;
    TNotifyEvent OnBuildStart;
    TNotifyEvent OnBuildEnd;
    TNotifyEvent OnFinished;
    TNotifyEvent OnAfterRender;
    bool PicturesEnabled = true;

    // What the program supplies in place of printer, project settings and company data.
    TReportOutputs Outputs;
    TReportIdentification Identification;

    // ---- What the preparation sets (PrepareReportForOutput, and the product's preparation of its
    // report), read by the outputs; no other code sets it.
    int GetWatermarkKind() const { return WatermarkKind; }
    // 0 interactive, 1 plain-text file, 2 PDF file.
    int GetExportMode() const { return ExportMode; }
    TKReportSettings* GetReportSettings() const { return ReportSettings; }
    const TReportPageSetup& GetPageSetup() const { return PageSetup; }
    const std::string& GetInputFileName() const { return InputFileName; }
    const std::string& GetReportDate() const { return ReportDate; }
    const std::string& GetReportTime() const { return ReportTime; }

protected:
    void DoBuildStart();
    void DoBuildEnd();
    void DoFinished();
    void DoAfterRender();
    void DoWidthWarning(const std::string& message, bool& abort);

private:
    friend int PrepareReportForOutput(TKReportDumpFile& Doc, TReportRoad Road);
    // The product's preparation of its report (the project and results it reads).
    friend TPLReportDumpFile& PrepareCalculationReport(TPLReportDumpFile& Doc, const TPLReportSource& Source,
                                                       TReportRoad Road);
    // The tests' door (testing/PyloraReportRoads.h): a report set up by hand, as a test needs.
    friend struct TKReportDocumentForTests;
    int WatermarkKind = 0;
    int ExportMode = 0;
    TKReportSettings* ReportSettings = nullptr;
    TReportPageSetup PageSetup;
    // The input file (project) the report is of; empty: the process globals' input file.
    std::string InputFileName;
    // Today's date and time as printed; empty: the current local date and time.
    std::string ReportDate;
    std::string ReportTime;
    std::optional<TReportRoad> preparedRoad_;
    // Picture as the last PreparePicture into it made it: its request, and whether GetPicture
    // has moved its pixels out since.
    std::string pictureRequest_;
    bool pictureRequested_ = false;
    bool pictureTaken_ = false;
    void RemakeTakenPicture();
    // The pictures asked ahead (OnPictureAhead) and not yet requested, by their section's index.
    struct TPictureAhead {
        int Section = -1;
        std::string Request;
        std::future<TReportPicture> Picture;
    };
    std::vector<TPictureAhead> picturesAhead_;
    int pdfPictureQuality_ = 0;
    int aheadFrom_ = -1;         // the furthest section prepared in this build's drawing pass
    bool aheadStarted_ = false;  // the first pictures asked for in a pass by sizes
    void DrawPicturesAhead(const TKReportSection& section);
    bool TakePictureAhead(const std::string& id, TReportPicture& picture);
    void DropPicturesAhead();
    // The laid-out report (build, prepare, lay out, finish): what every output draws. Private:
    // reached through an output, which takes its preparation first (the tests' door lays out a
    // report they set up by hand).
    TReportPages RenderPages();
    // The results-window form (no header and footer, narrow left margin).
    TReportPages RenderSnapshotPages();
    // Takes the preparation, which must be for one of Roads; `output` names the output.
    void TakePreparation(std::initializer_list<TReportRoad> Roads, const char* output);
    // Build, margins, preparation and the data module's setup common to every output.
    void StartOutput();
    void BeginRendering();
    TReportPages LayOutForOutput(bool snapshot);
    std::string EffectiveInputFileName() const;
    template <class F> auto RunOutput(F&& body) -> decltype(body());
};
