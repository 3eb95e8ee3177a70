// The page setup dialog: paper size and source, orientation and four margins, for up to ten
// "pages" (tabs) each with its own orientation, margins and an optional choice of print axes,
// an Autofit button that raises margins to the printer's minimum, "Save as default", and a
// Printer... button.
//
//   TKPageSetupDialog dlg;
//   dlg.Pages.SetPageCaption(1, "Plots"); dlg.Pages.SetPageCaption(2, "Reports");
//   dlg.Pages.SetPrintAxesItem(1, "No axes"); ...
//   dlg.Pages.SetPrintAxesVisible(1, true);
//   dlg.Pages.SetMarginLeft(1, 10); ...
//   if (dlg.Execute(parent)) read dlg.Pages back;
//
// ExecuteProjectPageSetup does exactly that for the project settings: pages 1 "Plots" (with the
// print axes) and 2 "Reports".
#pragma once

#include <functional>
#include <string>

#include <QDialog>

#include "MKPageSetupPages.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class TKProjectSettings;

enum TPSMeasurements : int { pmDefault = 0, pmMillimeters = 1, pmInches = 2 };

// A rectangle and a point in the unit of the measurements (hundredths of a millimetre, or
// thousandths of an inch).
struct TPSRect {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
    bool operator==(const TPSRect&) const = default;
};
struct TPSPoint {
    int X = 0, Y = 0;
    bool operator==(const TPSPoint&) const = default;
};

class TKPageSetupDialog {
public:
    TKPageSetupDialog();

    std::string Version() const { return "TKPageSetupDialog v1.00"; }
    TPSMeasurements Measurements() const { return measurements_; }
    // Converts PaperSize, MinimumMargins and Margins when the unit in effect changes.
    void SetMeasurements(TPSMeasurements value);
    // True when the unit in effect is inches (pmDefault: the locale's measurement system).
    bool UsesInches() const;
    TPSPoint PaperSize;
    TPSRect MinimumMargins;
    TPSRect Margins;
    bool Centered = true;
    bool SaveAsDefault = false;
    // Replaces the printer choice of the "Printer..." button; without one the button is disabled.
    std::function<void(TKPageSetupDialog&, QWidget* window)> OnPrinter;

    TKPageSetupPages Pages;

    // Shows the window; true on OK (the pages, the paper and the margins then hold the choices,
    // and the printer takes the paper size). Cancel leaves them (but page values a tab change
    // saved keep their new values).
    bool Execute(QWidget* parent = nullptr);
    QDialog* CreateWindow(QWidget* parent = nullptr);
    // The printer's paper and minimum margins in the unit in effect.
    void GetDefaults();
    // Fires OnPrinter; true when it is assigned.
    bool DoPrinter(QWidget* window);

    using TExecHook = std::function<int(QDialog&)>;
    static TExecHook SetExecHook(TExecHook hook);

private:
    TPSMeasurements measurements_ = pmDefault;
};

// The window of the page setup dialog.
class TKPageSetupWindow : public QDialog {
public:
    TKPageSetupWindow(TKPageSetupDialog& owner, QWidget* parent);

    QTabBar* PageTabs = nullptr;                 // 1002
    QLabel* PrintAxesLabel = nullptr;            // 1004
    QComboBox* PrintAxesCombo = nullptr;         // 1003
    QComboBox* PaperSizeCombo = nullptr;
    QComboBox* PaperSourceCombo = nullptr;
    QRadioButton* PortraitRadio = nullptr;       // 1056
    QRadioButton* LandscapeRadio = nullptr;      // 1057
    QLineEdit* LeftEdit = nullptr;               // 1155
    QLineEdit* RightEdit = nullptr;              // 1157
    QLineEdit* TopEdit = nullptr;                // 1156
    QLineEdit* BottomEdit = nullptr;             // 1158
    QPushButton* AutofitButton = nullptr;        // 1001
    QCheckBox* SaveAsDefaultCheck = nullptr;     // 1005
    QPushButton* PrinterButton = nullptr;        // 1026
    QPushButton* OKButton = nullptr;
    QWidget* SamplePage = nullptr;

    // Page `page` into the controls.
    void LoadPage(int page);
    // The controls into the current page; false (with a message naming the field) when a margin
    // is not a number.
    bool SavePage();
    // Saves the page, then raises each margin below the printer's minimum to it.
    void Autofit();
    void accept() override;

private:
    void TabChanged(int index);
    TKPageSetupDialog& owner_;
    bool loading_ = false;
    std::function<void()> refresh_;
};

// The main window's page setup of the project: tabs "Plots" (with the print-axes choices) and
// "Reports", loaded from and, on OK, stored back into the settings; with "Save as default" the
// page layouts are also written as the user's defaults. True on OK.
bool ExecuteProjectPageSetup(TKProjectSettings& settings, QWidget* parent);
