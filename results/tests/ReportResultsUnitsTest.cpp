// The results chapters of the shipped examples, calculated by the stand-in kernel of the build in
// every kind of calculation it answers, read as a reader of the report would: each unit a table
// column or a line gives must fit the numbers under it or before it (a level in m below the
// reference, a capacity in kN of the order of a pile's capacity, a settlement in mm or m, a factor
// without dimension, a share in %), in English and in Dutch.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <regex>

#include "MPLReportDumpFile.h"
#include "PLCalculationControl.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLFoundationModel.h"
#include "PLTypeTPList.h"
#include "PyloraGolden.h"
#include "ReportDocumentTestSupport.h"
#include "StandinKernelScope.h"

using namespace reportdoc;
namespace fs = std::filesystem;

namespace {

// The values a unit may stand for in a results chapter; a column of the unit whose values are
// not all zero holds at least one of Typical or more (a capacity under "[kN]" of 0.56 would be
// in MN, a settlement under "[mm]" of 0.028 in m).
struct TUnitRange {
    const char* Unit;
    double Min, Max, Typical;
};
constexpr TUnitRange kUnitRanges[] = {
    {"[m R.L.]", -60, 20, 0}, {"[m R.N.]", -60, 20, 0},  {"[m]", -200, 200, 0}, {"[mm]", 0, 1000, 0.5},
    {"[kN]", -1e5, 1e5, 1},   {"[kN/m]", 0, 1e4, 0.1},   {"[-]", 0, 10, 0},     {"[%]", 0, 100, 0},
    {"[deg]", 0, 90, 1},      {"[N/mm2]", 0, 1000, 0.1}, {"[--]", 1, 1e7, 0},
};

const TUnitRange* RangeOf(const std::string& Unit)
{
    for (const auto& r : kUnitRanges)
        if (Unit == r.Unit) return &r;
    return nullptr;
}

// Columns whose quantity fixes the unit, by their name in either language ("" for the level
// unit of the report's language).
struct TColumnUnit {
    const char* Name; // a regular expression on the column's header text above and before the unit
    const char* Unit;
};
const TColumnUnit kColumnUnits[] = {
    {"^(Level|PPN|Groundlevel|Maaiveld)$", ""},
    {"^(Fpull|Ftrek)$", "[kN/m]"},
    {"^(s1|s2) ", "[m]"},
    {"^s1;gd", "[m]"},
    {"^sd (STR/GEO|SLS|BGT)$", "[mm]"},
    {"^Phi", "[deg]"},
    {"cohesi", "[%]"},
    {"^(Vd|Rd|Hd|Rs;d|Rb;d|Rc;d|Rt;d|Rb;cal;max|Rs;cal;max|Rc;cal;max|F;nsf;k|Fnsf;d|F;nk;k|Fnk;d|Rc;net;d|"
     "Max|Pile weight|Paal gewicht|Bearing Cap)",
     "[kN]"},
};

// A cell as a number, when it is one ("12.50", "-3"; not "******", "n.a." or a name).
bool AsNumber(std::string Cell, double& Value)
{
    while (!Cell.empty() && Cell.back() == ' ')
        Cell.pop_back();
    const std::size_t from = Cell.find_first_not_of(' ');
    if (from == std::string::npos) return false;
    const char* begin = Cell.data() + from;
    const char* end = Cell.data() + Cell.size();
    const auto [at, failed] = std::from_chars(begin, end, Value);
    return failed == std::errc() && at == end;
}

// A number the report wrote (always with a full stop, whatever the user's locale).
double Number(const std::string& Text)
{
    double v = 0;
    std::from_chars(Text.data(), Text.data() + Text.size(), v);
    return v;
}

// The cells of a line, the left margin first.
std::vector<std::string> Cells(const std::string& Line)
{
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = Line.find('\t', from);
        cells.push_back(Line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) return cells;
        from = tab + 1;
    }
}

std::string Trimmed(std::string S)
{
    while (!S.empty() && S.back() == ' ')
        S.pop_back();
    while (!S.empty() && S.front() == ' ')
        S.erase(0, 1);
    return S;
}

// The unit of a header cell: its bracketed ending ("[kN]", "Rc;net;d [kN]").
std::string UnitOf(const std::string& Cell)
{
    const std::size_t open = Cell.rfind('[');
    if (open == std::string::npos || Cell.back() != ']') return {};
    return Cell.substr(open);
}

struct TCalculation {
    const char* File;
    int Main, Sub;
};

constexpr TCalculation kCalculations[] = {
    {"BearingPiles.pli", 0, 2},       {"BearingPiles.pli", 0, 3},       {"BearingPiles.pli", 0, 4},
    {"BearingPiles.pli", 0, 7},       {"BearingPiles.pli", 1, 0},       {"BearingPiles.pli", 1, 1},
    {"TensionPiles.pli", 0, 2},       {"TensionPiles.pli", 0, 3},       {"TensionPiles.pli", 0, 4},
    {"TensionPiles.pli", 1, 1},       {"ShallowFoundations.pli", 0, 5}, {"ShallowFoundations.pli", 0, 6},
    {"ShallowFoundations.pli", 1, 1},
};

class ResultsUnits : public ReportTest, public ::testing::WithParamInterface<TCalculation> {
protected:
    // The example as the given calculation, calculated by the stand-in; the ".pli" beside its dump.
    std::string Calculate(const TCalculation& C)
    {
        const fs::path input = dir / C.File;
        fs::copy_file(pylora::testing::SourceDir() / "examples" / C.File, input,
                      fs::copy_options::overwrite_existing);
        std::string error;
        auto project = TPLGlobals::ReadProjectFile(input.string(), soils_, error);
        EXPECT_TRUE(project) << error;
        if (!project) return {};
        project->MainCalculationType = static_cast<std::uint8_t>(C.Main);
        project->SubCalculationType = static_cast<std::uint8_t>(C.Sub);
        TPLCalcControlBPandTP& control = *project->CalcControl;
        const int model = ModelDigit(project->FoundationModel->GetModel());
        if (model == 0 && !control.GetBearingPileType())
            control.SetBearingPileType(&project->BearingPileTypes->GetType(0));
        if (model == 1 && !control.GetTensionPileType())
            control.SetTensionPileType(&project->TensionPileTypes->GetType(0));
        const std::string base = (dir / input.stem()).string();
        TPLDumpFile frame;
        frame.FileName = base + ".pld";
        frame.CompanyName = "Test company";
        TPLKernelRunReport run;
        pylora::testing::dump::WriteDump(
            frame, *project, [&] { run = RunKernelCalculation(*project, base, nullptr, nullptr); });
        EXPECT_TRUE(run.Succeeded) << run.ErrorText;
        return input.string();
    }

    kdoc::StandinKernelScope standin_{PYLORA_STANDIN_KERNEL};
};

std::string LevelUnit(int Language)
{
    return Language == lnEnglish ? "[m R.L.]" : "[m R.N.]";
}

// One value against its unit; false for a unit without a range.
bool ExpectInRange(const std::string& Unit, double Value, const std::string& At)
{
    const TUnitRange* range = RangeOf(Unit);
    EXPECT_NE(range, nullptr) << At << ": a unit without a range";
    if (!range) return false;
    EXPECT_GE(Value, range->Min) << At;
    EXPECT_LE(Value, range->Max) << At;
    return true;
}

// A table of the results chapter: the unit of each column (from its header lines) against its
// name and the numbers under it. Returns the number of numbers checked.
int CheckTable(const std::string& Where, const std::vector<std::string>& Header,
               const std::vector<std::string>& Rows, int Language)
{
    std::vector<std::string> units, names;
    for (const std::string& line : Header) {
        const std::vector<std::string> cells = Cells(line);
        if (units.size() < cells.size()) {
            units.resize(cells.size());
            names.resize(cells.size());
        }
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const std::string cell = Trimmed(cells[c]);
            const std::string unit = UnitOf(cell);
            if (!unit.empty()) units[c] = unit;
            const std::string name = Trimmed(cell.substr(0, cell.size() - unit.size()));
            if (!name.empty()) names[c] += (names[c].empty() ? "" : " ") + name;
        }
    }
    int checked = 0;
    // A table with a unit column gives the unit of its forces per row ("[kN]", or "[kN/m]" for a
    // strip): the force columns' headings then carry none.
    const bool unitColumn = std::any_of(names.begin(), names.end(),
                                        [](const std::string& n) { return n == "Unit" || n == "Eenheid"; });
    for (std::size_t c = 1; c < units.size(); ++c) {
        const std::string at = Where + " column " + std::to_string(c) + " \"" + names[c] + "\" " + units[c];
        if (unitColumn && units[c].empty()) continue;
        for (const TColumnUnit& rule : kColumnUnits)
            if (std::regex_search(names[c], std::regex(rule.Name))) {
                EXPECT_EQ(units[c], *rule.Unit ? std::string(rule.Unit) : LevelUnit(Language)) << at;
                break;
            }
        if (units[c].empty()) continue;
        if (units[c].rfind("[m R.", 0) == 0) {
            EXPECT_EQ(units[c], LevelUnit(Language)) << at;
        }
        double largest = 0.0;
        for (const std::string& row : Rows) {
            const std::vector<std::string> cells = Cells(row);
            double v = 0;
            if (c >= cells.size() || !AsNumber(cells[c], v)) continue;
            if (!ExpectInRange(units[c], v, at + ": " + row)) break;
            largest = std::max(largest, std::fabs(v));
            ++checked;
        }
        if (const TUnitRange* range = RangeOf(units[c]); range && largest > 0.0) {
            EXPECT_GE(largest, range->Typical) << at << ": a column of such small values has another unit";
        }
    }
    return checked;
}

// The numbers of a text line with their units: "850.000 [kN]", "[kN] :<TABs>0", "2.66 m.",
// "0.158 meter", "85 % of". Returns the number of numbers checked.
int CheckText(const std::string& Where, const std::string& Line)
{
    static const std::regex before(R"((?:^|[\s=(])(-?\d+(?:\.\d+)?) *(\[[^\]\s][^\]]*\]))");
    static const std::regex after(R"((\[[^\]\s][^\]]*\]) *:?[ \t]*\t *(-?\d+(?:\.\d+)?) *$)");
    static const std::regex word(R"((?:^|[\s=(])(-?\d+(?:\.\d+)?) ?(kN|meter|m|%)(?=[\s.,)]|$))");
    int checked = 0;
    const std::string at = Where + ": " + Line;
    for (auto it = std::sregex_iterator(Line.begin(), Line.end(), before); it != std::sregex_iterator(); ++it)
        checked += ExpectInRange((*it)[2].str(), Number((*it)[1].str()), at) ? 1 : 0;
    std::smatch m;
    if (std::regex_search(Line, m, after))
        checked += ExpectInRange(m[1].str(), Number(m[2].str()), at) ? 1 : 0;
    for (auto it = std::sregex_iterator(Line.begin(), Line.end(), word); it != std::sregex_iterator(); ++it) {
        const std::string unit = (*it)[2].str();
        const std::string bracketed = unit == "meter" || unit == "m" ? "[m]" : "[" + unit + "]";
        checked += ExpectInRange(bracketed, Number((*it)[1].str()), at) ? 1 : 0;
    }
    return checked;
}

TEST_P(ResultsUnits, EveryUnitOfTheResultsChapterFitsItsValues)
{
    const TCalculation& c = GetParam();
    const std::string input = Calculate(c);
    ASSERT_FALSE(input.empty());
    for (int language : {lnEnglish, lnDutch}) {
        SetOutputLanguageCell(language);
        TPLReportDumpFile report;
        report.InputFileName = input;
        report.BuildReport();
        int numbers = 0;
        bool past = false;
        for (int i = 0; i < report.Sections.Count(); ++i) {
            const TKReportSection* s = report.Sections.GetSection(i);
            if (s->IsTOC) continue;
            if (s->LevelCount() == 1 && s->Id != "InputData") past = true;
            if (!past || s->Kind == kSectionHeading || s->Kind == kSectionPicture) continue;
            report.PrepareSection(*s);
            const std::string where = std::string(c.File) + " " + std::to_string(c.Main) + "/" +
                                      std::to_string(c.Sub) + (language == lnEnglish ? " en " : " nl ") +
                                      s->Id;
            if (s->Kind == kSectionTable) {
                numbers += CheckTable(where, report.HeaderBuffer, report.RowBuffer, language);
            } else {
                for (const std::string& line : report.RowBuffer)
                    numbers += CheckText(where, line);
            }
        }
        report.FinishReport();
        EXPECT_GT(numbers, 0) << c.File;
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ResultsUnits, ::testing::ValuesIn(kCalculations),
                         [](const ::testing::TestParamInfo<TCalculation>& info) {
                             std::string name = info.param.File;
                             name = name.substr(0, name.find('.'));
                             return name + "_" + std::to_string(info.param.Main) + "_" +
                                    std::to_string(info.param.Sub);
                         });

} // namespace
