// The print dialog of drawings: the printer choice, print range, copies and print-to-file of a
// print dialog, and a group of drawing options: how the drawing is scaled onto the paper (page
// fit, nice scales fit, or a manual scale per axis chosen from lists of round scales such as
// "1 : 500"), which rulers are printed ("Printable items"), whether the raster grid is printed,
// and a Preview button.
//
//   TUIPrintDialog dlg;
//   dlg.GraphControl = &graphPrinting;        // the drawing to print (may be absent)
//   dlg.FrameControl = &frame;                // the page frame around it (may be absent)
//   dlg.SetPrintableItem(1, "No axes"); ...
//   if (dlg.Execute(parent)) print on TKPrinterHelper::Printer();
//
// The component keeps its settings between calls of Execute. After OK it hands the choices to the
// drawing and makes the chosen printer the current one; with a page frame the frame's orientation
// stays on the printer whatever was chosen. Tests answer the window through SetExecHook.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "MKException.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class TKPageFrame;

// An index of a printable item outside 1..20.
PYLORA_EXCEPTION(EUIPrintDialogRangeError, Exception);

// What the print dialog needs of a drawing: the round base values of a decade, the page-fit
// scales of a drawing rectangle, and where the choices go.
class TUIPrintGraphControl {
public:
    virtual ~TUIPrintGraphControl() = default;
    // The base values of one decade for round scales (ascending, at most 49).
    virtual std::vector<double> ScaleBaseValues() const { return {1, 2, 5}; }
    // The scale (1 : value) at which the drawing just fills the rectangle (device pixels at dpi).
    virtual double PageFitScaleX(double widthPixels, double heightPixels, double dpi) const = 0;
    virtual double PageFitScaleY(double widthPixels, double heightPixels, double dpi) const = 0;
    virtual void SetPrintableItemIndex(int index) = 0;
    virtual void SetPrintRasterGrid(bool on) = 0;
    // 0 page fit, 1 nice scales, 3 manual.
    virtual void SetScaleMode(int mode) = 0;
    virtual void SetManualScaleX(double scale) = 0;
    virtual void SetManualScaleY(double scale) = 0;
    // True when both axes of the drawing have the same unit (a plan in metres): the scale lists
    // then start from one page-fit scale (the larger, so that the drawing fits both ways) and
    // "Manual" selects the same scale for both, so that the printed drawing is not distorted.
    virtual bool AxesShareUnit() const { return false; }
};

enum TUIPrintDialogScaleOptions : int { soScaleNone = 0, soScaleNice = 1, soScaleManual = 2 };

class TUIPrintDialog {
public:
    TUIPrintDialog();

    // ---- Published properties ------------------------------------------------------------------
    bool PrintRasterGrid = true;
    int NumScaleSelectionsX() const { return numX_; }
    int NumScaleSelectionsY() const { return numY_; }
    // Taken only within 1..50.
    void SetNumScaleSelectionsX(int n);
    void SetNumScaleSelectionsY(int n);
    TUIPrintDialogScaleOptions ScaleOptions = soScaleNice;
    // First values of the scale lists; 0 or negative: start at the page-fit scale. A new value
    // in [0, 0.001) is ignored.
    double FirstScaleSelectionX() const { return firstX_; }
    double FirstScaleSelectionY() const { return firstY_; }
    void SetFirstScaleSelectionX(double v);
    void SetFirstScaleSelectionY(double v);

    // ---- Fields the owner sets -----------------------------------------------------------------
    TUIPrintGraphControl* GraphControl = nullptr;
    TKPageFrame* FrameControl = nullptr;
    bool ScalingEnabled = true;
    // The Preview button's event (the dialog as argument); none: the button is disabled.
    std::function<void(TUIPrintDialog&)> OnPreview;
    // The owner's show event (centres the window).
    std::function<void(QDialog&)> OnShow;
    // The PDF file a print to file proposes (the document's own name); empty: the project's
    // name with ".pdf". A name typed in an earlier Execute is proposed again instead.
    std::string ProposedFileName;
    // Off: the drawing options (scaling, printable items) are not shown (a report).
    bool DrawingOptionsVisible = true;

    // Entry Index (1..20) of the printable items; an empty text ends the list.
    void SetPrintableItem(int index, const std::string& text);
    const std::string& PrintableItem(int index) const;
    // The selected entry (0-based).
    void SetPrintableItemIndex(int index) { printableItemIndex_ = index; }
    int PrintableItemIndex() const { return printableItemIndex_; }
    // The entries shown: 1, 2, ... up to the first whose trimmed text is empty.
    int PrintableItemCount() const;

    // ---- Results --------------------------------------------------------------------------------
    std::vector<double> ScaleX, ScaleY;
    std::vector<std::string> ScaleTextsX, ScaleTextsY;
    double PageFitScaleX = 0, PageFitScaleY = 0;
    int PageFitIndexX = 0, PageFitIndexY = 0;  // 1-based
    double ManualScaleX = 0, ManualScaleY = 0;
    int Copies = 1;
    bool Collate = false;
    bool PrintToFile = false;
    std::string OutputFileName;
    int FromPage = 0, ToPage = 0;  // 0: all pages

    // Shows the window; true when closed with OK. OK on a file that exists asks first whether
    // to replace it; No goes back to the window.
    bool Execute(QWidget* parent = nullptr);
    // The file a print to file writes when nothing was typed.
    std::string DefaultOutputFileName() const;
    // The window itself, filled as Execute shows it (the gallery and the tests).
    QDialog* CreateWindow(QWidget* parent = nullptr);
    // Computes the scale lists for the current printer (with the frame's drawing rectangle when a
    // frame is set, else the printer's sheet).
    void FillScaleLists();

    // Runs the window instead of exec() (tests); null: exec(). Returns the previous hook.
    using TExecHook = std::function<int(QDialog&)>;
    static TExecHook SetExecHook(TExecHook hook);

private:
    friend class TUIPrintDialogWindow;
    void ApplyToGraph();
    std::string items_[20];
    int printableItemIndex_ = 0;
    int numX_ = 10, numY_ = 10;
    double firstX_ = -1.0, firstY_ = -1.0;
};

// The PDF file a drawing prints into by default: the project's folder and name, " - " and the
// drawing's name ("<project> - Top View.pdf"); characters a file name cannot hold become "_".
std::string DrawingPdfFileName(const std::string& drawingName);

// The window of the print dialog.
class TUIPrintDialogWindow : public QDialog {
public:
    TUIPrintDialogWindow(TUIPrintDialog& owner, QWidget* parent);

    QComboBox* PrinterCombo = nullptr;
    QPushButton* PropertiesButton = nullptr;
    QLabel* StatusLabel = nullptr;
    QLabel* TypeLabel = nullptr;
    QLabel* WhereLabel = nullptr;
    QLabel* CommentLabel = nullptr;
    QCheckBox* PrintToFileCheck = nullptr;
    QLineEdit* OutputFileEdit = nullptr;
    QRadioButton* AllRadio = nullptr;
    QRadioButton* PagesRadio = nullptr;
    QRadioButton* SelectionRadio = nullptr;
    QSpinBox* FromEdit = nullptr;
    QSpinBox* ToEdit = nullptr;
    QSpinBox* CopiesEdit = nullptr;
    QCheckBox* CollateCheck = nullptr;
    QRadioButton* PageFitRadio = nullptr;      // 1002
    QRadioButton* NiceScalesRadio = nullptr;   // 1003
    QRadioButton* ManualRadio = nullptr;       // 1004
    QComboBox* ScaleXCombo = nullptr;          // 1005
    QComboBox* ScaleYCombo = nullptr;          // 1006
    QComboBox* PrintableItemsCombo = nullptr;  // 1007
    QLabel* RulersLabel = nullptr;             // 1008
    QCheckBox* DisableRasterCheck = nullptr;   // 1001
    QPushButton* PreviewButton = nullptr;      // 1009
    QPushButton* OKButton = nullptr;
    QWidget* ScalingBox = nullptr;
    QWidget* PrintableItemsBox = nullptr;

    // Scale mode 0 page fit, 1 nice scales, 2 manual: the manual combos select their page-fit
    // entry and are enabled only in manual mode.
    void SetScaleMode(int mode);
    // The controls back into the component (on OK, Preview and close).
    void ReadControls();
    // The printer choice, range, copies and file into the current printer.
    void ApplyPrinter();
    // Whether OK prints into a file (the file output chosen, or "Print to file" ticked).
    bool PrintsToFile() const;
    // The file a print to file writes.
    std::string OutputFile() const;

private:
    void FillPrinterInfo();
    TUIPrintDialog& owner_;
};
