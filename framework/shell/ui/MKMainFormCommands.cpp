// The print, export, page-setup and report commands of the main window.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "MKChildWindowOutput.h"
#include "MKDialogTypes.h"
#include "MKForm.h"
#include "MKFrameForm.h"
#include "MKGlobals.h"
#include "MKLogFile.h"
#include "MKMainFormUtils.h"
#include "MKMainForm.h"
#include "MKMessageDialog.h"
#include "MKPageSetupDlg.h"
#include "MKPrinterHelper.h"
#include "MKProgramWork.h"
#include "MKProgramSettings.h"
#include "MKProjectSettings.h"
#include "MKReportDumpFile.h"
#include "MKReportOptionsDlg.h"
#include "MKReportOutputs.h"
#include "MKReportSelectionDlg.h"
#include "MKReportViewForm.h"
#include "MKReportSettings.h"
#include "MKStatusDlg.h"
#include "MKTextView.h"
#include "MKVersionInfo.h"
#include "MKWindowUtils.h"

namespace {

// A report output owns the program from the results' read to its last page: its status window
// shows the whole time (the document's own build inside it keeps it), and no command but its
// Abort runs meanwhile.
class TReportWork {
public:
    explicit TReportWork(TKMainForm& Form)
        : form_(Form), work_(TKWorkKind::ReportOutput, HasGlobals() ? Globals().InputFileName : std::string())
    {
        if (work_.Refused()) return;
        form_.ShowReportStatus();
        form_.SetReportStatusText("Reading the results");
    }
    ~TReportWork()
    {
        if (work_.Refused()) return;
        form_.HideReportStatus();
        // Also when the output stopped before its document finished (its preparation failed, no
        // file was chosen): the main window takes input again.
        form_.EnableMainWindow();
    }
    bool Refused() const { return work_.Refused(); }
    TReportWork(const TReportWork&) = delete;
    TReportWork& operator=(const TReportWork&) = delete;

private:
    TKMainForm& form_;
    TKProgramWork work_;
};

TKChildWindowOutput* OutputOf(TKForm* Form)
{
    return dynamic_cast<TKChildWindowOutput*>(Form);
}

TKFrameForm* FrameOf(TKForm* Form)
{
    return dynamic_cast<TKFrameForm*>(Form);
}

TKTextView* TextViewOf(TKForm* Form)
{
    return dynamic_cast<TKTextView*>(Form);
}

// The results window of the report: the report document copies, prints and previews it.
bool IsReportView(TKForm* Form)
{
    return dynamic_cast<TKReportViewForm*>(Form) != nullptr;
}

} // namespace

// The active child window does the command itself: a frame window (its framed page), a text
// view (its lines) or another window that offers the command (TKChildWindowOutput); the report
// view window through the report document.
void TKMainForm::HandleFileCopyActiveWindowToClipboard()
{
    if (!CommitChildEdits()) return;
    TKForm* active = ActiveChildForm();
    if (IsReportView(active)) {
        if (reportDocument_) {
            PrepareReportDocument(TReportRoad::DesktopClipboard);
            reportDocument_->CopyToClipboard();
        }
        return;
    }
    if (TKFrameForm* frame = FrameOf(active))
        frame->ExportClipboardActionExecute();
    else if (TKTextView* text = TextViewOf(active))
        text->ExportClipboardActionExecute();
    else if (TKChildWindowOutput* out = OutputOf(active))
        out->ExportClipboardActionExecute();
}

void TKMainForm::HandleFileExport()
{
    if (!CommitChildEdits()) return;
    TKForm* active = ActiveChildForm();
    if (TKFrameForm* frame = FrameOf(active))
        frame->ExportWMFActionExecute();
    else if (TKTextView* text = TextViewOf(active))
        text->ExportActionExecute();
    else if (TKChildWindowOutput* out = OutputOf(active))
        out->ExportActionExecute();
}

void TKMainForm::HandleFilePreviewActiveWindow()
{
    if (!CommitChildEdits()) return;
    if (IsReportView(ActiveChildForm())) {
        PrintPreviewReport();
        return;
    }
    // A frame or graph window's preview offers printing.
    if (TKFrameForm* frame = FrameOf(ActiveChildForm())) frame->AllowPrintFromPreview = true;
    else if (TKChildWindowOutput* out = OutputOf(ActiveChildForm())) out->SetPrintFromPreview(true);
    PreviewActiveWindow();
}

void TKMainForm::HandleFilePrintActiveWindow()
{
    if (!CommitChildEdits()) return;
    if (IsReportView(ActiveChildForm())) {
        PrintReport();
        return;
    }
    // A preview opened from the print dialog offers no printing.
    if (TKFrameForm* frame = FrameOf(ActiveChildForm())) frame->AllowPrintFromPreview = false;
    else if (TKChildWindowOutput* out = OutputOf(ActiveChildForm())) out->SetPrintFromPreview(false);
    PrintActiveWindow();
}

void TKMainForm::PreviewActiveWindow()
{
    TKForm* active = ActiveChildForm();
    if (TKFrameForm* frame = FrameOf(active)) {
        frame->OnPreviewPageSetup = [this](TKPrintPreviewDlg&) { ShowPageSetup(); };
        frame->PreviewActionExecute();
    } else if (!TextViewOf(active)) {
        if (TKChildWindowOutput* out = OutputOf(active)) {
            out->SetPreviewPageSetup([this] { ShowPageSetup(); });
            out->PreviewActionExecute();
        }
    }
}

void TKMainForm::PrintActiveWindow()
{
    TKForm* active = ActiveChildForm();
    if (TKFrameForm* frame = FrameOf(active)) {
        frame->OnPrintDialogPreview = [this](TUIPrintDialog&) { PreviewActiveWindow(); };
        frame->PrintActionExecute();
    } else if (TKTextView* text = TextViewOf(active)) {
        text->PrintActionExecute();
    } else if (TKChildWindowOutput* out = OutputOf(active)) {
        out->PrintActionExecute();
    }
}

bool TKMainForm::IsPrinterAvailable()
{
    return TKPrinterHelper::IsPrinterAvailable();
}

void TKMainForm::HandleFilePageSetup()
{
    if (!CommitChildEdits()) return;
    ShowPageSetup();
}

void TKMainForm::FilePrintSetupItemClick()
{
    RunCommand([this] {
        HandleFilePrintSetup();
        ExecutePrinterSetupDialog();
    });
}

bool TKMainForm::ExecutePrinterSetupDialog()
{
    if (!IsPrinterAvailable()) {
        ShowMessageDialog(UIText(SKNoPrinter), TMsgDlgType::mtError, mbOK);
        return false;
    }
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    TKWindowUtils::CenterWindowOnWindow(this, &dialog);
    return dialog.exec() == QDialog::Accepted;
}

void TKMainForm::ShowPageSetup()
{
    if (!IsPrinterAvailable()) {
        ShowMessageDialog(UIText(SKNoPrinter), TMsgDlgType::mtError, mbOK);
        return;
    }
    // The two page layouts of the project ("Plots", "Reports"); OK modifies the project (its
    // results stay as they were).
    if (!HasProjectSettings() || !ExecuteProjectPageSetup(ProjectSettings(), this)) return;
    const bool outdated = core_->ResultsOutdated;
    if (HasGlobals()) Globals().SetModified(true);
    core_->ResultsOutdated = outdated;
    UpdateCaption();
}

// ---- Report ------------------------------------------------------------------------------------

void TKMainForm::SetReportDocument(TKReportDumpFile* Doc)
{
    reportDocument_ = Doc;
    core_->HasReportDocument = Doc != nullptr;
    if (!Doc || IsBatchProcessing()) return;
    ConnectReportOutputs(Doc->Outputs, this);
    // The results window is one of the child windows: the Window menu lists it, Tile and
    // Cascade arrange it, and Print, Preview and Copy Active Window reach it. The child window's
    // own Ctrl+F4 closes it.
    ConnectReportWindows(*Doc, this, [this](TKReportViewForm& Form) {
        Form.CloseAction()->setShortcut(QKeySequence());
        QMdiSubWindow* sub = AddChildWindow(&Form);
        sub->setWindowTitle(Form.windowTitle());
        if (!sub->isMaximized()) sub->resize(Form.size().expandedTo(QSize(640, 480)));
    });
    Doc->OnBuildStart = [this](TKReportDumpFile&) { ShowReportStatus(); };
    Doc->OnBuildEnd = [this](TKReportDumpFile&) { HideReportStatus(); };
    Doc->OnFinished = [this](TKReportDumpFile&) { EnableMainWindow(); };
    Doc->OnWidthWarning = [this](TKReportDumpFile&, const std::string& Msg, bool& Abort) {
        ConfirmReportPrintArea(Msg, Abort);
    };
}

int TKMainForm::PrepareReportDocument(TReportRoad Road)
{
    if (!reportDocument_) return 0;
    return PrepareReportForOutput(*reportDocument_, Road);
}

void TKMainForm::ConfirmReportPrintArea(const std::string& Msg, bool& Abort)
{
    Abort = false;
    if (!HasProgramSettings() || !ProgramSettings().ShowWarningWhenPrintAreaTooSmall) return;
    bool dontShow = false;
    // The advice names margins (or landscape) that really leave the width the report needs.
    const std::string text =
        Msg + "\r\n" + TKMainFormUtils::GetPrintAreaAdvice(Msg) + "\r\n" + UIText(SKPrintAreaQuestion);
    const int answer = ShowMessageDialogWithCheckBox(text, TMsgDlgType::mtWarning, mbYes | mbNo, dontShow);
    ProgramSettings().ShowWarningWhenPrintAreaTooSmall = !dontShow;
    if (answer == mrNo) Abort = true;
}

void TKMainForm::PrintPreviewReport()
{
    if (!reportDocument_) return;
    {
        const TReportWork work(*this);
        if (work.Refused()) return;
        PrepareReportDocument(TReportRoad::DesktopPreview);
    }
    // The preview is a window of its own that the user reads: the work is over when it shows.
    reportDocument_->Preview();
}

void TKMainForm::PrintReport()
{
    if (!reportDocument_) return;
    {
        const TReportWork work(*this);
        if (work.Refused()) return;
        PrepareReportDocument(TReportRoad::DesktopPrint);
    }
    // The print dialog (and the preview it may open) is the user's: the work is over.
    reportDocument_->Print();
}

void TKMainForm::HandleFilePrintPreviewReport()
{
    if (!CommitChildEdits()) return;
    PrintPreviewReport();
}

void TKMainForm::HandleFilePrintReport()
{
    if (!CommitChildEdits()) return;
    PrintReport();
}

void TKMainForm::HandleFileExportReport()
{
    if (!CommitChildEdits()) return;
    if (!reportDocument_) return;
    std::string file;
    {
        const TReportWork work(*this);
        if (work.Refused()) return;
        PrepareReportDocument(TReportRoad::DesktopExport);
        SetReportStatusText("Laying out the report pages");
        file = reportDocument_->ExportToFile();
    }
    if (!file.empty()) ShowExportComplete(this, file);
}

void TKMainForm::ShowReport(const std::string& Section, const std::string& Caption)
{
    if (!reportDocument_) return;
    {
        const TReportWork work(*this);
        if (work.Refused()) return;
        PrepareReportDocument(TReportRoad::ResultsWindow);
        SetReportStatusText("Laying out the report pages");
        const bool total = HasGlobalReportSettings() && GlobalReportSettings().IsTotalContentSelected;
        reportDocument_->ShowInResultsWindow(Section, Caption);
        if (total && HasGlobalReportSettings()) GlobalReportSettings().GetSelectionList().clear();
    }
    UpdateMenuState();
    ActivateReportWindow();
}

void TKMainForm::ActivateReportWindow()
{
    // Shown while the main window was disabled, the report window did not become the active child:
    // the commands on the active window (Print Preview, Print, Copy) must reach it at once.
    TKReportViewForm* view = FindReportViewForm(this);
    if (!view || !isEnabled()) return;
    for (QWidget* w = view->parentWidget(); w; w = w->parentWidget())
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) {
            if (mdiArea_->activeSubWindow() != sub) mdiArea_->setActiveSubWindow(sub);
            break;
        }
    if (isVisible()) activateWindow();
}

void TKMainForm::ReportSettingsChanged()
{
    // The project holds the report settings: it is modified, its results stay as they were.
    const bool outdated = core_->ResultsOutdated;
    if (HasGlobals()) Globals().SetModified(true);
    core_->ResultsOutdated = outdated;
    // The results window is built again when it is shown next.
    if (TKReportViewForm* view = FindReportViewForm(this)) view->close();
    UpdateCaption();
}

void TKMainForm::HandleReportSelection()
{
    if (!reportDocument_ || !HasGlobalReportSettings()) return;
    reportDocument_->CheckPrinter();
    TKReportSelectionDlg dlg(this);
    dlg.Document = reportDocument_;
    dlg.ReportSettings = &GlobalReportSettings();
    if (dlg.exec() == QDialog::Accepted) ReportSettingsChanged();
}

void TKMainForm::HandleReportOptions()
{
    if (!HasGlobalReportSettings()) return;
    TKReportOptionsDlg dlg(this);
    dlg.ReportSettings = &GlobalReportSettings();
    if (dlg.exec() == QDialog::Accepted) ReportSettingsChanged();
}

void TKMainForm::DisableMainWindow()
{
    setEnabled(false);
}

void TKMainForm::EnableMainWindow()
{
    setEnabled(true);
    if (isVisible()) activateWindow();
}

void TKMainForm::ShowReportStatus()
{
    // Within a report output's own status window (the document's build inside a report output)
    // the window stays.
    if (statusDepth_++ > 0) {
        if (statusDlg_ && reportDocument_)
            reportDocument_->OnAbortQuery = [this](TKReportDumpFile&, bool& Abort) {
                if (statusDlg_) statusDlg_->CheckAbort(Abort);
            };
        return;
    }
    DisableMainWindow();
    delete statusDlg_;
    statusDlg_ = new TKStatusDlg(nullptr);
    if (reportDocument_)
        reportDocument_->OnAbortQuery = [this](TKReportDumpFile&, bool& Abort) {
            if (statusDlg_) statusDlg_->CheckAbort(Abort);
        };
    statusDlg_->show();
    // Painted before the work begins: the work asks the window's abort query as it goes on.
    QCoreApplication::processEvents();
}

void TKMainForm::RefreshReportStatus()
{
    if (statusDlg_) statusDlg_->repaint();
}

void TKMainForm::SetReportStatusText(const std::string& Text)
{
    if (!statusDlg_) return;
    statusDlg_->StatusText->setText(QString::fromStdString(Text));
    // Painted now: the step that follows may be long.
    statusDlg_->repaint();
    QCoreApplication::processEvents();
}

void TKMainForm::HideReportStatus()
{
    if (statusDepth_ > 0 && --statusDepth_ > 0) return;
    if (reportDocument_) reportDocument_->OnAbortQuery = nullptr;
    delete statusDlg_;
    statusDlg_ = nullptr;
    QCoreApplication::processEvents();
}
