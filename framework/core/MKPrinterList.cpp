/*
 * Owns the one process-wide printer list; a reference from WinPrinter lasts only until the list is
 * freed or created again.
 */
#include "MKPrinterList.h"

#include <memory>

#include "MKException.h"

namespace {

std::unique_ptr<TKPrinterList> gPrinter;

} // namespace

void CreateWinPrinter()
{
    gPrinter = std::make_unique<TKPrinterList>();
}

void FreeWinPrinter()
{
    gPrinter.reset();
}

bool HasWinPrinter()
{
    return gPrinter != nullptr;
}

TKPrinterList& WinPrinter()
{
    if (!gPrinter) throw Exception("The printer list has not been created");
    return *gPrinter;
}
