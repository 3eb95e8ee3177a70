// Connects the report document's window outputs to this library: the printer check, printing
// with the system print dialog, and the clipboard.
#pragma once

#include "MKReportDumpFile.h"

class QWidget;

// Sets PrinterInstalled, Print (print dialog with pages 1 to 9999 and one copy; cancelling
// prints nothing) and CopyToClipboard of `outputs`; `parent` owns the print dialog.
void ConnectReportOutputs(TReportOutputs& outputs, QWidget* parent = nullptr);
