// Fixtures of the report-writer tests: the example projects of the three models made in code,
// a results object to fill by hand, and the lines of a section in a readable form.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../../model/tests/RoundTripProjects.h"
#include "MKLanguage.h"
#include "MKSoilSingletons.h"
#include "MPLDumpFile.h"
#include "MPLReportInputWriters.h"
#include "PyloraTest.h"

namespace writertest {

// The soil modules and the table soils, made once for the whole test run (filling the table
// soils is the slow part of a project): one collection for bearing piles, one for the others.
struct SharedSoils {
    TKSoilStartup Modules;
    TKSoilList Piles;
    TKSoilList Others;
};
inline SharedSoils& Shared()
{
    static SharedSoils soils;
    return soils;
}

// The report of a project of one model, in English unless told otherwise; the model name is
// printed in the interface language, which the program keeps English.
struct Report {
    explicit Report(int Model)
        : Soils(Model == 0 ? Shared().Piles : Shared().Others), G(roundtrip::MakeProject(Model, Soils))
    {
        SetInterfaceLanguageCell(lnEnglish);
    }
    ~Report() { SetInterfaceLanguageCell(lnDutch); }
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    TPLReportSource Source() const { return {*G, Dump.get(), Language, nullptr}; }

    template <class Writer> TPLReportLines Lines(Writer&& Write) const
    {
        TPLReportLines lines;
        Write(Source(), lines);
        return lines;
    }

    TKSoilList& Soils;
    std::unique_ptr<TPLGlobals> G;
    std::unique_ptr<TPLDumpFile> Dump = std::make_unique<TPLDumpFile>();
    int Language = lnEnglish;
};

// The cells of a line (split at the tab characters).
inline std::vector<std::string> Cells(const std::string& Line)
{
    std::vector<std::string> cells(1);
    for (char c : Line)
        if (c == '\t')
            cells.emplace_back();
        else
            cells.back() += c;
    return cells;
}

} // namespace writertest
