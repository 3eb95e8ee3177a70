#include "MKReportOutputs.h"

#include <QPrinter>
#include <QPrinterInfo>

#include "MKReportPrinting.h"

void ConnectReportOutputs(TReportOutputs& outputs, QWidget* parent)
{
    outputs.PrinterInstalled = [] { return !QPrinterInfo::availablePrinters().isEmpty(); };
    outputs.Print = [parent](const TReportPages& pages) {
        QPrinter printer(QPrinter::HighResolution);
        PrintReportWithDialog(pages, printer, parent);
    };
    outputs.CopyToClipboard = [](const TReportPages& pages) { CopyReportToClipboard(pages); };
}
