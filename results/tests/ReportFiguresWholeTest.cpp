// Every figure of a report whole and in its row, as a checking engineer reads the outputs: the
// shipped examples and variants made from them (a load as large as the load page accepts, a CPT
// name of full length), calculated by the stand-in kernel and exported as PDF, RTF and text, in
// English and in Dutch. The rows the report document gives its tables are the reference: every
// cell of one word (a figure with its sign and decimals, a name) must stand whole, as a token of
// its own, on one line of the output, in the row's order, so that no figure is split, cut, run
// into its neighbour or left alone on a line of its own; and no word of the PDF lies beyond the
// body's right edge.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ExportReaders.h"
#include "PyloraReportRoads.h"
#include "PyloraReportRows.h"
#include "MKReportSection.h"
#include "MKReportStyledText.h"
#include "MPLReportExport.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLFoundationModel.h"
#include "PLTypeTPList.h"
#include "ReportDocumentTestSupport.h"
#include "StandinKernelScope.h"

using namespace reportdoc;
namespace fs = std::filesystem;

namespace {

struct Variant {
    const char* name;
    const char* file;
    int language;
    // Edits the project file's text (a copy of the example).
    std::function<void(std::string&)> edit;
    // A cell a row of the report holds (the edit reached the report), or nullptr.
    const char* cell = nullptr;
};

void PrintTo(const Variant& v, std::ostream* os)
{
    *os << v.name;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The words of a PDF with their boxes (pdftotext -bbox): on every page after the front page none
// ends beyond the body's right edge, where the page header's right part ends.
void ExpectWordsInsideTheBody(const fs::path& pdf, const fs::path& html)
{
    ASSERT_EQ(pylora::testing::RunCommand("pdftotext -bbox -enc UTF-8 " + pylora::testing::Quoted(pdf.string()) + " " +
                                          pylora::testing::Quoted(html.string()))
                  .ExitCode,
              0);
    const std::string text = pylora::testing::ReadAll(html);
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    std::vector<std::string> pages;
    for (std::size_t at = text.find("<page "); at != std::string::npos;) {
        const std::size_t next = text.find("<page ", at + 1);
        pages.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    ASSERT_GT(pages.size(), 2u);
    for (std::size_t p = 1; p < pages.size(); ++p) {
        struct Word {
            double yMin, xMax;
            std::string text;
        };
        std::vector<Word> words;
        for (std::sregex_iterator it(pages[p].begin(), pages[p].end(), word), end; it != end; ++it)
            words.push_back({std::stod((*it)[2]), std::stod((*it)[3]), (*it)[5]});
        if (words.empty()) continue;
        // The header's line: the topmost words; its right part ends at the body's right edge.
        double top = words.front().yMin;
        for (const Word& w : words)
            top = std::min(top, w.yMin);
        double right = 0.0;
        for (const Word& w : words)
            if (w.yMin < top + 2.0) right = std::max(right, w.xMax);
        for (const Word& w : words)
            EXPECT_LE(w.xMax, right + 0.5) << "page " << p + 1 << ": \"" << w.text << "\" beyond the body";
    }
}

class ReportFiguresWhole : public ReportTest, public ::testing::WithParamInterface<Variant> {
protected:
    // The variant written and calculated in the test folder; its input file name.
    std::string Calculate(const Variant& v)
    {
        std::string text = pylora::testing::ReadAll(pylora::testing::SourceDir() / "examples" / v.file);
        if (v.edit) v.edit(text);
        const fs::path input = dir / (std::string(v.name) + ".pli");
        {
            std::ofstream out(input, std::ios::binary);
            out << text;
        }
        std::string error;
        auto project = TPLGlobals::ReadProjectFile(input.string(), soils_, error);
        EXPECT_TRUE(project) << error;
        if (!project) return {};
        const std::string base = (dir / v.name).string();
        TPLDumpFile frame;
        frame.FileName = base + ".pld";
        frame.CompanyName = "Test company";
        TPLKernelRunReport run;
        pylora::testing::dump::WriteDump(frame, *project,
                                         [&] { run = RunKernelCalculation(*project, base, nullptr, nullptr); });
        EXPECT_TRUE(run.Succeeded) << run.ErrorText;
        return input.string();
    }

    kdoc::StandinKernelScope standin_{PYLORA_STANDIN_KERNEL};
};

TEST_P(ReportFiguresWhole, EveryFigureWholeInItsRowInPdfRtfAndText)
{
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    PYLORA_REQUIRE_PROGRAM("unrtf");
    const Variant& v = GetParam();
    SetOutputLanguageCell(v.language);
    const std::string input = Calculate(v);
    ASSERT_FALSE(input.empty());

    TPLReportDumpFile built;
    TestDoc::InputFileName(built) = input;
    built.BuildReport();
    const std::vector<pylora::testing::TTableRow> rows = pylora::testing::ReportTableRows(built);
    built.FinishReport();
    ASSERT_GT(rows.size(), 10u);
    if (v.cell) {
        EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [&](const pylora::testing::TTableRow& r) {
            return std::find(r.Cells.begin(), r.Cells.end(), v.cell) != r.Cells.end();
        })) << "no row holds " << v.cell << [&] {
            std::string plan;
            for (const pylora::testing::TTableRow& r : rows)
                for (const std::string& c : r.Cells)
                    if (c.size() >= 9 && c.find_first_not_of("0123456789.-,") == std::string::npos) plan += c + " | ";
            return plan;
        }();
    }

    const fs::path pdf = ExportCalculationReport(input, kReportExportPdf);
    ExpectWordsInsideTheBody(pdf, dir / "bbox.html");
    EXPECT_EQ(pylora::testing::RowsNotWhole(pylora::testing::BboxLines(pylora::testing::ReadAll(dir / "bbox.html")), rows, "PDF"), "");

    const std::string text = pylora::testing::ReadAll(ExportCalculationReport(input, kReportExportText));
    EXPECT_EQ(pylora::testing::RowsNotWhole(text, rows, "text"), "");

    const fs::path rtf = ExportCalculationReport(input, kReportExportText, nullptr, (dir / "report.rtf").string());
    const auto unrtf = pylora::testing::RunCommand("unrtf --text " + pylora::testing::Quoted(rtf.string()));
    ASSERT_EQ(unrtf.ExitCode, 0) << unrtf.Output;
    EXPECT_EQ(pylora::testing::RowsNotWhole(unrtf.Output, rows, "RTF"), "");
}

const auto kBigLoad = [](std::string& t) {
    // The column load's design load perpendicular to the foundation, EQU/STR/GEO: 10000000.00 kN.
    ReplaceAll(t, "     350.00 : Design load perpendicular", "10000000.00 : Design load perpendicular");
};
// A pile at the largest position the plan accepts (10^8 m less a centimetre) with the largest
// load on a pile (100000 kN), and one in the middle of the ranges: every figure of the plan's
// table whole.
const auto kLargestPositions = [](std::string& t) {
    ReplaceAll(t, "     1      4.00      3.00     -1.00      5.00 0      0.00      0.00    850.00    640.00 '1'",
               "     1 99999999.99      3.00     -1.00      5.00 0      0.00      0.00 100000.00  54321.09 '1'");
    ReplaceAll(t, "     2      4.00      5.50     -1.00      5.00 0      0.00      0.00    850.00    640.00 '2'",
               "     2 12345678.91      5.50     -1.00      5.00 0      0.00      0.00    850.00    640.00 '2'");
};
const auto kLongName = [](std::string& t) { ReplaceAll(t, "CPT-01", "CPT000000217393"); };
const auto kLongerName = [](std::string& t) { ReplaceAll(t, "CPT-01", "CPT000000217393-VERY-LONG-NAME-0001"); };

INSTANTIATE_TEST_SUITE_P(
    Examples, ReportFiguresWhole,
    ::testing::Values(Variant{"BearingPiles", "BearingPiles.pli", lnEnglish, {}},
                      Variant{"BearingPilesLargestPositions", "BearingPiles.pli", lnEnglish, kLargestPositions,
                              "99999999.99"},
                      Variant{"BearingPilesLargestPositionsDutch", "BearingPiles.pli", lnDutch, kLargestPositions,
                              "99999999.99"},
                      Variant{"BearingPilesLongCptName", "BearingPiles.pli", lnEnglish, kLongName, "1:CPT000000217393"},
                      Variant{"BearingPilesLongCptNameDutch", "BearingPiles.pli", lnDutch, kLongName, "1:CPT000000217393"},
                      Variant{"BearingPilesLongerCptName", "BearingPiles.pli", lnEnglish, kLongerName,
                              "CPT000000217393-VERY-LONG-NAME-0001"},
                      Variant{"TensionPiles", "TensionPiles.pli", lnEnglish, {}},
                      Variant{"TensionPilesDutch", "TensionPiles.pli", lnDutch, {}},
                      Variant{"ShallowFoundations", "ShallowFoundations.pli", lnEnglish, {}},
                      Variant{"ShallowFoundationsLargestLoad", "ShallowFoundations.pli", lnEnglish, kBigLoad, "10000000.00"},
                      Variant{"ShallowFoundationsLargestLoadDutch", "ShallowFoundations.pli", lnDutch, kBigLoad, "10000000.00"}),
    [](const ::testing::TestParamInfo<Variant>& info) { return std::string(info.param.name); });

} // namespace
