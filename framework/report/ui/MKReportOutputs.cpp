/*
 * Fills the callback slots of a report document with window-based implementations, so that the
 * document can print, preview, show and export without knowing the dialogs. ConnectReportOutputs
 * supplies the printer, status and clipboard callbacks, and ConnectReportWindows those for the
 * preview, the results window and the export dialog. The callbacks keep raw pointers to the
 * document and the owner widget, so both must still exist whenever one is called. Cancelling in
 * the status window travels as an EKCalculationAbort exception, which unwinds the running output.
 */
#include "MKReportOutputs.h"
#include "MKReportStatusForm.h"

#include <atomic>
#include <filesystem>

#include <QCoreApplication>
#include <QDir>
#include <QPrinter>

#include <QFileDialog>

#include "MKCalculation.h"
#include "MKExtDlgs.h"
#include "MKFrameForm.h"
#include "MKLanguage.h"
#include "MKReportStrings.h"
#include "MKPrinterHelper.h"
#include "MKReportExportOptionsDlg.h"
#include "MKReportPreviewDlg.h"
#include "MKReportPrinting.h"
#include "MKReportSnapshot.h"
#include "MKReportViewForm.h"
#include "MKWindowUtils.h"

std::function<void(TKReportPreviewDlg&)> ReportPreviewShowHook;

namespace {

// A snapshot file name of this process that no other window uses.
std::string NewSnapshotFileName()
{
    // Atomic, so that calls from different threads cannot draw the same number.
    static std::atomic<int> counter{0};
    const std::filesystem::path dir = QDir::tempPath().toStdString();
    for (;;) {
        // The process id separates running programs and the counter separates windows: process
        // 4711 gets pylora-report-4711-1, then pylora-report-4711-2, each followed by the snapshot
        // extension.
        const std::filesystem::path p =
            dir / ("pylora-report-" + std::to_string(QCoreApplication::applicationPid()) + "-" +
                   std::to_string(++counter) + kSnapshotExtension);
        // A file of that name can remain from an earlier process with the same id, and the loop
        // then tries the next number. The file itself is not created here.
        if (!std::filesystem::exists(p)) return p.string();
    }
}

// An output cancelled in its status window ends as an aborted report: nothing is written.
[[noreturn]] void ThrowReportCancelled()
{
    throw EKCalculationAbort(ReportText(kReportMsgAborted, GetInterfaceLanguage()));
}

} // namespace

void ConnectReportOutputs(TReportOutputs& outputs, QWidget* parent)
{
    // A PDF file is a printer where none is installed, as for drawings.
    outputs.PrinterAvailable = [] { return TKPrinterHelper::IsPrinterAvailable(); };
    outputs.Print = [parent](const TReportPageSource& pages, const TKPdfExportSettings& pdf) {
        QPrinter printer(QPrinter::HighResolution);
        // Reports the Done step from its destructor, so the status window gets it after a normal
        // print and also when a cancel or print error leaves by exception.
        struct TDone {
            QWidget* Owner;
            ~TDone() { ShowReportStatusStep(Owner, TReportStatusStep::Done, 0); }
        };
        // Declared outside the inner block because it is needed after it. The block ends the
        // status display first, so the completion message appears only once Done has been
        // reported.
        std::string written;
        {
            TDone done{parent};
            PrintReportWithDialog(
                pages, printer, parent,
                [parent](int page) {
                    if (!ShowReportStatusStep(parent, TReportStatusStep::Printing, page)) ThrowReportCancelled();
                },
                {}, pdf, &written);
        }
        // A print to a file says where the file went, as an export does.
        if (!written.empty()) ShowExportComplete(parent, written);
    };
    // Cancel in the status window stops the layout at its next page.
    outputs.ReportStatus = [parent](TReportStatusStep step, int page) {
        // A false result means the user cancelled. The exception is the only way out, as this
        // callback returns nothing.
        if (!ShowReportStatusStep(parent, step, page)) ThrowReportCancelled();
    };
    outputs.CopyToClipboard = [](const TReportPageSource& pages) { CopyReportToClipboard(pages); };
}

TKReportViewForm* FindReportViewForm(QWidget* owner)
{
    if (!owner) return nullptr;
    // A closing window can still be among the owner's children. Skipping it prevents a new report
    // from being sent to a window that is about to vanish.
    for (auto* form : owner->findChildren<TKReportViewForm*>(TKReportViewForm::kComponentName))
        if (!form->IsClosing()) return form;
    return nullptr;
}

void ConnectReportWindows(TKReportDumpFile& document, QWidget* owner, std::function<void(TKReportViewForm& Form)> AddChild)
{
    // The lambdas keep this address, so the document must not be moved or destroyed while they can
    // still be called.
    TKReportDumpFile* doc = &document;
    document.Outputs.Preview = [doc, owner](TReportPageProvider& pages) {
        TKReportPreviewDlg dialog(owner);
        dialog.PageProvider = &pages;
        // Without a data module the dialog keeps its own defaults for formats and saving.
        if (doc->DataModule) {
            dialog.ExportFormats = doc->DataModule->ExportFormats;
            dialog.SetSaveEnabled(doc->DataModule->PreviewOption);
        }
        dialog.PdfSettings = doc->PdfExportOptions();
        dialog.StartPreview();
        if (ReportPreviewShowHook)
            ReportPreviewShowHook(dialog);
        else
            dialog.exec();
    };
    document.Outputs.ResultsWindowOpen = [owner] {
        TKReportViewForm* form = FindReportViewForm(owner);
        // False tells the caller that there is no window to bring forward.
        if (!form) return false;
        TKWindowUtils::BringToFront(form);
        return true;
    };
    document.Outputs.ShowInResultsWindow = [doc, owner, AddChild](TReportPageProvider& pages,
                                                                  const std::string& caption, int position) {
        const std::string file = NewSnapshotFileName();
        // The window's file of a large report takes a while: the status window keeps its turns
        // and its Abort, which ends the output as an aborted report.
        WriteReportSnapshot(pages, file, [doc] { doc->CheckAbort(); });
        auto* form = new TKReportViewForm(owner);
        // Set before loading, since the form removes the file it knows by this name. That is what
        // lets the delete below clean up after a failed load.
        form->SnapshotFileName = file;
        form->ReportCaption = caption;
        try {
            form->LoadReport();
        } catch (...) {
            delete form; // removes the snapshot
            throw;
        }
        // The host decides how to show the form. It must be on display before it is brought
        // forward and moved to the page.
        if (AddChild)
            AddChild(*form);
        else
            form->show();
        TKWindowUtils::BringToFront(form);
        form->GoToPage(position);
        form->FocusPageNumber();
    };
    document.Outputs.ChooseExportFile = [doc, owner](std::string& fileName) {
        TKSaveDialog dialog(owner);
        const TKExportFormats formats = doc->DataModule ? doc->DataModule->ExportFormats : TKExportFormats{};
        dialog.Title = ExportDialogTitle();
        dialog.Filter = ExportDialogFilter(formats);
        dialog.FileName = fileName;
        dialog.OptionsOn = true;
        dialog.OnChangeOptions = [doc, owner](TKOpenDialog& sender) {
            // The save dialog is the preferred parent, so the options open above it. The owner
            // stands in when there is no such dialog.
            TKReportExportOptionsDlg options(sender.Dialog() ? static_cast<QWidget*>(sender.Dialog()) : owner);
            options.SetOptions(doc->PdfExportOptions());
            // Takes effect in the document at once, so accepted options remain even if the save
            // dialog is cancelled afterwards.
            if (options.exec() == QDialog::Accepted) doc->SetPdfExportOptions(options.Options());
        };
        // On cancel fileName keeps the value the caller passed in.
        if (!dialog.Execute()) return false;
        fileName = dialog.FileName;
        return true;
    };
}
