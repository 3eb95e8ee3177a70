// The chart window's outputs: framed print, print preview and the clipboard.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "MKFrameForm.h"
#include "MKPageFrame.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKProjectSettings.h"
#include "MKVersionInfo.h"
#include "MKGlobals.h"
#include "MKWindowUtils.h"
#include "UIChartForm.h"
#include "UIFramedPrinting.h"
#include "UIPrintDialog.h"

#include <filesystem>

namespace {

// The hook is a local static handed out by reference, so it exists from its first use and
// SetPreviewHook can replace it in place. All chart windows share it, for the preview as well as
// for the dialog after an export.
std::function<int(QDialog&)>& PreviewHook()
{
    static std::function<int(QDialog&)> hook;
    return hook;
}

// The window's own settings come first, then those of the process, then built-in defaults. Every
// branch refers to an object that outlives the call, which matters because the preview keeps the
// address of the result.
const TKProjectSettings& SettingsOf(const TKProjectSettings* given)
{
    static const TKProjectSettings kDefaults;
    if (given) return *given;
    return HasProjectSettings() ? ProjectSettings() : kDefaults;
}

// Print, preview, clipboard and metafile all build their sheet here, so a change to the frame's
// contents reaches the four outputs alike.
void PrepareChartFrame(TKChartForm& form, TKPageFrame& frame)
{
    PrepareFrameForPrinting(frame, SettingsOf(form.PageSettings));
    frame.Legend1Text = form.windowTitle().toStdString();
    TKChartSheets::InstallInto(std::make_shared<TKChartSheets>(TKChartSheets::Of(form)), frame);
}

} // namespace

std::function<int(QDialog&)> TKChartForm::SetPreviewHook(std::function<int(QDialog&)> hook)
{
    // The old hook is moved out before the new one is stored. Passing an empty function brings
    // back exec().
    std::function<int(QDialog&)> previous = std::move(PreviewHook());
    PreviewHook() = std::move(hook);
    return previous;
}

void TKChartForm::PrintActionExecute()
{
    try {
        TKPrinterHelper::CheckPrinter();
        const TKProjectSettings& settings = SettingsOf(PageSettings);
        TKPageFrame frame;
        PrepareChartFrame(*this, frame);
        TKPrinterHelper::SetOrientation(settings.GetPageOrientation(1));
        TUIPrintDialog dialog;
        dialog.OnShow = [this](QDialog& d) { TKWindowUtils::CenterWindowOnWindow(window(), &d); };
        if (PreviewInPrintDialog)
            dialog.OnPreview = [this](TUIPrintDialog&) {
                // The flag is off while this preview runs, so it gets no print handler and cannot
                // open a second print dialog on top of this one. PreviewActionExecute catches
                // standard exceptions itself, so the flag is restored after a failure too.
                const bool allowed = AllowPrintFromPreview;
                AllowPrintFromPreview = false;
                PreviewActionExecute();
                AllowPrintFromPreview = allowed;
            };
        // The title ends with the bare file name: an input file "work/river.txt" adds " -
        // river.txt".
        std::string title = HasVersionInfo() ? VersionInfo().GetProductName() : std::string("Pylora");
        if (HasGlobals() && !Globals().GetInputFileName().empty())
            title += " - " + std::filesystem::path(Globals().GetInputFileName()).filename().string();
        TKPrinterHelper::PrintFrame(this, frame, title, &dialog, settings);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

void TKChartForm::PreviewActionExecute()
{
    try {
        TKPrinterHelper::CheckPrinter();
        TKPageFrame frame;
        PrepareChartFrame(*this, frame);
        // The dialog keeps a plain pointer to the frame, so the frame is declared first and
        // destroyed last.
        TKPrintPreviewFrameDlg dlg(this);
        dlg.Settings = &SettingsOf(PageSettings);
        dlg.FrameControl = &frame;
        if (AllowPrintFromPreview) dlg.OnPrint = [this](TKPrintPreviewDlg&) { PrintActionExecute(); };
        dlg.OnPageSetup = OnPreviewPageSetup;
        if (PreviewHook())
            PreviewHook()(dlg);
        else
            dlg.exec();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

namespace {

// The paper of the current printer [mm] in the orientation of page 1.
void ChartPaperMM(const TKProjectSettings& settings, double& width, double& height)
{
    const TKPrinterMetrics m = TKPrinterHelper::GetMetrics();
    // Dots become millimetres at 25.4 mm per inch: 4960 dots at 600 dpi give about 210 mm. The
    // lower bound of 1 keeps a zero resolution from dividing by zero.
    const double w = m.PhysicalWidth * 25.4 / std::max(1.0, m.DpiX), h = m.PhysicalHeight * 25.4 / std::max(1.0, m.DpiY);
    // The sides are sorted, so the orientation the printer reports doesn't matter: 210 x 297
    // becomes 297 x 210 for landscape and stays as it is otherwise.
    const bool landscape = settings.GetPageOrientation(1) == 1;
    width = landscape ? std::max(w, h) : std::min(w, h);
    height = landscape ? std::min(w, h) : std::max(w, h);
}

} // namespace

void TKChartForm::ExportClipboardActionExecute()
{
    try {
        TKPageFrame frame;
        PrepareChartFrame(*this, frame);
        double pw = 0, ph = 0;
        ChartPaperMM(SettingsOf(PageSettings), pw, ph);
        // The pixel width corresponds to 150 dots per inch: paper 210 mm wide gives 1240 pixels.
        const QImage picture = FramePicture(frame, pw, ph, int(pw / 25.4 * 150));
        // The clipboard takes ownership of the data object, so it must not be deleted here.
        auto* data = new QMimeData;
        data->setImageData(picture);
        QApplication::clipboard()->setMimeData(data);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

void TKChartForm::ExportActionExecute()
{
    try {
        const std::string fileName = AskMetafileName(this, std::string());
        // An empty name ends the export before a frame is built or a file written.
        if (fileName.empty()) return;
        TKPageFrame frame;
        PrepareChartFrame(*this, frame);
        double pw = 0, ph = 0;
        ChartPaperMM(SettingsOf(PageSettings), pw, ph);
        WriteSheetMetafile(frame, pw, ph, fileName);
        ShowExportComplete(this, fileName, PreviewHook());
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}
