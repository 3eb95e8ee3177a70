/*
 * Tells which printers exist and whether there is one to print on, by asking two replaceable
 * functions. The name list is a snapshot that changes only when it is read again, while the
 * default name is fetched anew at each question.
 */
#include "MKWinPrinter.h"

#include <utility>

#include <QPrinterInfo>
#include <QString>
#include <QStringList>

TKWinPrinter::TSource TKWinPrinter::SystemSource()
{
    TSource source;
    source.Names = [] {
        std::vector<std::string> names;
        for (const QString& name : QPrinterInfo::availablePrinterNames())
            names.push_back(name.toStdString());
        return names;
    };
    source.DefaultName = [] { return QPrinterInfo::defaultPrinterName().toStdString(); };
    return source;
}

TKWinPrinter::TKWinPrinter() : TKWinPrinter(SystemSource()) {}

TKWinPrinter::TKWinPrinter(TSource Source) : source_(std::move(Source)) {}

TKWinPrinter& TKWinPrinter::Instance()
{
    static TKWinPrinter instance;
    return instance;
}

void TKWinPrinter::ReadPrinters()
{
    // Calling an empty std::function throws, so a source without Names gives an empty list
    // instead.
    printers_ = source_.Names ? source_.Names() : std::vector<std::string>{};
}

std::string TKWinPrinter::DefaultPrinterName() const
{
    return source_.DefaultName ? source_.DefaultName() : std::string();
}

bool TKWinPrinter::SetDefaultPrinter(const std::string& /*Name*/)
{
    // The default printer is a choice of the user for every program; this program leaves it.
    return false;
}

bool TKWinPrinter::SelectFirstPrinterAsDefault()
{
    ReadPrinters();
    if (printers_.empty()) return false;
    SetDefaultPrinter(printers_.front());
    return true;
}

bool TKWinPrinter::IsPrinterAvailable() const
{
    return !DefaultPrinterName().empty();
}

bool TKWinPrinter::EnsurePrinterAvailable()
{
    if (IsPrinterAvailable()) return true;
    // Reached only without a default printer. SetDefaultPrinter changes nothing, so the second
    // check succeeds only if the source has come to name a default meanwhile.
    return SelectFirstPrinterAsDefault() && IsPrinterAvailable();
}
