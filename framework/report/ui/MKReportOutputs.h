// Connects the report document's window outputs to this library: the printer check, printing
// with the program's print dialog, the clipboard, the preview dialog, the results window and the
// export save dialog with its export options.
#pragma once

#include <functional>

#include "MKReportDumpFile.h"

class QWidget;
class TKReportPreviewDlg;
class TKReportViewForm;

// Sets PrinterAvailable (an installed printer or a PDF file: always), Print (the program's print
// dialog with all pages and one copy, to a printer or a PDF file; cancelling prints nothing) and
// CopyToClipboard of `outputs`; `parent` owns the print dialog.
void ConnectReportOutputs(TReportOutputs& outputs, QWidget* parent = nullptr);

// Sets Preview, ResultsWindowOpen, ShowInResultsWindow and ChooseExportFile of the document:
//   - the preview dialog shows the pages modally, each laid out again as it is shown (Save As
//     as the data module's PreviewOption says, offering its export formats);
//   - the results window (owned by `owner`) shows a snapshot file written to the temporary
//     folder, which the window deletes when it closes; while it is open a new request only
//     brings it forward;
//   - the export save dialog offers the data module's formats; its "Options..." button opens
//     the export options, which read and set the document's PDF export options.
//   A window host (AddChild) takes the results window in among its child windows (a main
//   window's MDI area: its Window menu, Tile and Cascade, and its commands on the active window
//   reach it); without one the window stands on its own, owned by `owner`.
void ConnectReportWindows(TKReportDumpFile& document, QWidget* owner,
                          std::function<void(TKReportViewForm& Form)> AddChild = {});

// The results window `owner` holds, itself or among its child windows (nullptr when none is open).
TKReportViewForm* FindReportViewForm(QWidget* owner);

// For tests: runs in place of the preview dialog's modal loop.
extern std::function<void(TKReportPreviewDlg& dialog)> ReportPreviewShowHook;
