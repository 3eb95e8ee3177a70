// The printer list: the print system's names in its order, the default printer left as the
// user chose it, and whether the program can print.
#include <string>
#include <vector>

#include <QPrinterInfo>

#include "MKWinPrinter.h"
#include "PyloraTest.h"

namespace {

// A print system of a test: its printers and its default, and every question it was asked.
struct FakePrintSystem {
    std::vector<std::string> Names;
    std::string Default;
    int NameQueries = 0;

    TKWinPrinter::TSource Source()
    {
        return {[this] {
                    ++NameQueries;
                    return Names;
                },
                [this] { return Default; }};
    }
};

TEST(TKWinPrinter, ThePrinterListIsEmptyUntilReadAndThenThePrintSystemsOrder)
{
    FakePrintSystem system{{"Plotter A0", "Office laser", "PDF"}, "Office laser"};
    TKWinPrinter printers(system.Source());
    EXPECT_TRUE(printers.Printers().empty());
    EXPECT_EQ(system.NameQueries, 0);
    printers.ReadPrinters();
    EXPECT_EQ(printers.Printers(), (std::vector<std::string>{"Plotter A0", "Office laser", "PDF"}));
    EXPECT_EQ(printers.DefaultPrinterName(), "Office laser");
    // A printer removed since: the next read drops it.
    system.Names.pop_back();
    printers.ReadPrinters();
    EXPECT_EQ(printers.Printers().size(), 2u);
}

TEST(TKWinPrinter, TheDefaultPrinterIsNeverChanged)
{
    FakePrintSystem system{{"Plotter A0", "Office laser"}, "Office laser"};
    TKWinPrinter printers(system.Source());
    EXPECT_FALSE(printers.SetDefaultPrinter("Plotter A0"));
    EXPECT_EQ(printers.DefaultPrinterName(), "Office laser");
    // Selecting the first printer reads the list and answers true, whatever the setter gave.
    EXPECT_TRUE(printers.SelectFirstPrinterAsDefault());
    EXPECT_EQ(printers.Printers().size(), 2u);
    EXPECT_EQ(printers.DefaultPrinterName(), "Office laser");
}

TEST(TKWinPrinter, PrintingNeedsADefaultPrinter)
{
    struct Case {
        std::vector<std::string> names;
        std::string defaultName;
        bool available;
        bool selectFirst;
    };
    const Case cases[] = {
        {{}, "", false, false},                 // no printer at all
        {{"Office laser"}, "Office laser", true, true},
        {{"Office laser"}, "", false, true},   // printers, but none chosen as the default
    };
    for (const Case& c : cases) {
        FakePrintSystem system{c.names, c.defaultName};
        TKWinPrinter printers(system.Source());
        EXPECT_EQ(printers.IsPrinterAvailable(), c.available) << c.names.size();
        EXPECT_EQ(printers.EnsurePrinterAvailable(), c.available) << c.names.size();
        EXPECT_EQ(printers.SelectFirstPrinterAsDefault(), c.selectFirst) << c.names.size();
    }
}

TEST(TKWinPrinter, TheProcessInstanceAsksTheDesktopsPrintSystem)
{
    TKWinPrinter& printers = TKWinPrinter::Instance();
    EXPECT_EQ(&printers, &TKWinPrinter::Instance());
    printers.ReadPrinters();
    std::vector<std::string> expected;
    for (const QString& name : QPrinterInfo::availablePrinterNames())
        expected.push_back(name.toStdString());
    EXPECT_EQ(printers.Printers(), expected);
    EXPECT_EQ(printers.DefaultPrinterName(), QPrinterInfo::defaultPrinterName().toStdString());
    EXPECT_EQ(printers.IsPrinterAvailable(), !QPrinterInfo::defaultPrinterName().isEmpty());
}

} // namespace
