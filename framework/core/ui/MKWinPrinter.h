// The printers of the desktop: their names, the default one, and whether the program can
// print at all. One instance serves the process (Instance()).
//
// The list comes from the desktop's print system (through Qt). The program never changes the
// desktop's default printer: SetDefaultPrinter is not provided and returns false, so a printer
// the user chose for all programs stays chosen. A test gives the printer list a source of its
// own.
#pragma once

#include <functional>
#include <string>
#include <vector>

class TKWinPrinter {
public:
    // Where the names come from: the print system's printer names and the name of its default
    // printer (empty when there is none).
    struct TSource {
        std::function<std::vector<std::string>()> Names;
        std::function<std::string()> DefaultName;
    };
    // The desktop's print system.
    static TSource SystemSource();

    TKWinPrinter();
    explicit TKWinPrinter(TSource Source);

    // The process's instance, with the desktop's print system; its list is empty until
    // ReadPrinters.
    static TKWinPrinter& Instance();

    // The names of the installed printers, as the last ReadPrinters found them.
    const std::vector<std::string>& Printers() const { return printers_; }
    // Printers becomes the names of the installed printers, in the print system's order.
    void ReadPrinters();
    // The name of the default printer; empty when there is none.
    std::string DefaultPrinterName() const;

    // Not provided: the desktop's default printer belongs to the user. Always false; nothing
    // changes.
    bool SetDefaultPrinter(const std::string& Name);
    // Reads the printers; false when there is none; otherwise asks SetDefaultPrinter to make
    // the first one the default and returns true, whatever that gave.
    bool SelectFirstPrinterAsDefault();
    // True when there is a default printer to print on.
    bool IsPrinterAvailable() const;
    // IsPrinterAvailable; when there is no printer to print on and SelectFirstPrinterAsDefault
    // succeeds, IsPrinterAvailable once more.
    bool EnsurePrinterAvailable();

private:
    TSource source_;
    std::vector<std::string> printers_;
};
