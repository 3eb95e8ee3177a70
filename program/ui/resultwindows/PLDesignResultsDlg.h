// The window "Design Results": the results of the last design calculation of the open project,
// read from its results dump, as a filtered, ordered text report (page "Text") and as a chart of a
// force against the pile tip level (page "Chart"). Which pages, filters and lists it offers
// depends on the dump's result kind (see ShowPartsForKind); tension piles choose between the
// Eurocode 7 results and the indicative results with xi3.
//
//   auto* w = new TPLDesignResultsDlg;   // the main window adds it as an MDI child
//   w->show();                           // reads the dump of the current project
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "MKChildWindowOutput.h"
#include "MKForm.h"
#include "PLDesignResultsChart.h"

class QCheckBox;
class QDialog;
class QComboBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class QTextEdit;
class QWidget;
class TNumEdit;
class TPLDumpFile;
class TUIChartControl;
class TUIPrintDialog;
class QKeyEvent;

// What the window shows for a result kind.
struct TPLDesignResultsParts {
    bool TextPage = false;
    bool ChartPage = false;
    bool PageControl = false;
    bool TextOptions = false;   // filter and order
    bool ChartOptions = false;
    bool RtdChoice = false;     // "Show results Rt;d"
    bool LimitStateButtons = false;
    bool PileTypeList = false;
    bool PileGroupList = false;
    bool GEOLabels = false;     // "(GEO)" and "(SLS) = 1.2 * (GEO)"
    bool SortAndCPTList = true; // hidden for kind 6 with "Eurocode 7"
    bool ChartFirst = false;
};
TPLDesignResultsParts PartsForKind(int Kind, bool Indicative);

class TPLDesignResultsDlg : public TKForm, public TKChildWindowOutput {
public:
    explicit TPLDesignResultsDlg(QWidget* parent = nullptr);
    ~TPLDesignResultsDlg() override;

    // The results dump read when the window is shown; '' the current project's.
    std::string DumpFileName;

    bool OrderByCPT = false;
    bool ShowChart = false;
    bool LimitStateSLS = false;
    bool FilterOn = false;
    int LowerLimit = 0, UpperLimit = 0;
    int InitialCPTIndex = 0, InitialPileTypeIndex = 0, InitialPileGroupIndex = 0, InitialForceIndex = -1;
    bool ResultsRead = false;
    int BuildCount = 0; // text reports built (tests)

    const TPLDumpFile& Dump() const { return *dump_; }
    int Kind() const;
    bool IsIndicative() const;

    bool ReadDesignResults();
    std::string LowerLabelText() const;
    void ShowCurrentPage();
    void BuildTextReport();
    void DrawResultChart();
    void ApplyFilter();
    void ApplyRtdChoice();
    void ShowPileGroupInfo(int Group);
    void ShowPartsForKind();
    void FillForceList();
    // Prints the page on view through the window's print dialog: the report text within the
    // page's margins, or the chart in the page frame.
    void PrintResults();
    // F1 and the help button: the manual, when the program has one.
    void HelpButtonClick();
    // The print dialog of both print paths (its choices persist).
    std::unique_ptr<TUIPrintDialog> MemoPrintDialog;

    // The chart in the page frame in the frame preview (printing offered), and written as a
    // Windows metafile of the framed sheet followed by the "Export complete" dialog.
    void PreviewChart();
    void ExportChart();

    bool CanPrint() override { return true; }
    bool CanCopyToClipboard() override { return true; }
    // Preview and export are the chart's: offered while the chart page is on view.
    bool CanPrintPreview() override { return ShowChart; }
    bool CanExport() override { return ShowChart; }
    // The main window's "Print Active Window", "Copy Active Window to Clipboard", "Print
    // Preview" and "Export".
    void PrintActionExecute() override { PrintResults(); }
    void ExportClipboardActionExecute() override;
    void PreviewActionExecute() override { PreviewChart(); }
    void ExportActionExecute() override { ExportChart(); }
    void SetPreviewPageSetup(std::function<void()> pageSetup) override { previewPageSetup_ = std::move(pageSetup); }
    // Runs the preview and the "Export complete" dialog instead of exec() (tests); null: exec().
    static inline std::function<int(QDialog&)> DialogHook;

    // ---- Components ----
    // Shown for results of a stand-in kernel.
    QLabel* StandinNoticeLabel = nullptr;
    QWidget* ShowResultsRtdPanel = nullptr;
    QRadioButton* Eurocode7RadioButton = nullptr;
    QRadioButton* IndicativeRadioButton = nullptr;
    QTabWidget* DesignResultsPageControl = nullptr;
    QWidget* TextTabSheet = nullptr;
    QWidget* ChartTabSheet = nullptr;
    QWidget* TextOptionsPanel = nullptr;
    QGroupBox* FilterGroupBox = nullptr;
    QLabel* LowerLabel = nullptr;
    QLabel* UpperLabel = nullptr;
    TNumEdit* LowerNumEdit = nullptr;
    TNumEdit* UpperNumEdit = nullptr;
    QLabel* Gt1bLabel1 = nullptr;
    QLabel* Gt1bLabel2 = nullptr;
    QLabel* GTHintLabel = nullptr;
    QCheckBox* FilterCheckBox = nullptr;
    QGroupBox* SortRadioGroup = nullptr;
    QRadioButton* SortDepthButton = nullptr;
    QRadioButton* SortCPTButton = nullptr;
    QTextEdit* ResultMemo = nullptr;
    QWidget* ChartOptionsPanel = nullptr;
    QGroupBox* ChartOptionsGroupBox = nullptr;
    QGroupBox* PileGroupInfoGroupBox = nullptr;
    QTextEdit* PileGroupInfoRichEdit = nullptr;
    QLabel* CPTLabel = nullptr;
    QComboBox* CPTComboBox = nullptr;
    QComboBox* ForceComboBox = nullptr;
    QLabel* PileTypeLabel = nullptr;
    QComboBox* PileTypeComboBox = nullptr;
    QLabel* PileGroupLabel = nullptr;
    QComboBox* PileGroupComboBox = nullptr;
    QRadioButton* Limit1bRadioButton = nullptr;
    QRadioButton* Limit2RadioButton = nullptr;
    TUIChartControl* itsChart = nullptr;
    QLabel* CoverPanel = nullptr;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;

private:
    void BuildWindow();
    std::function<void()> previewPageSetup_;
    void Connect();
    void FillList(QComboBox* Box, const std::vector<std::string>& Items, int Selected);
    TPLChartChoice Choice() const;
    int TextWidth(const std::string& Text, int PointSize) const;

    std::unique_ptr<TPLDumpFile> dump_;
    TPLChartLists lists_;
    bool shown_ = false;
    bool filling_ = false;
};
