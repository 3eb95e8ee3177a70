// The input chapter and the message lists of the shipped example projects, in English and in
// Dutch, against checked-in golden files (tabs shown as " | "). Regenerate after an intended
// change with PYLORA_WRITE_GOLDEN=1 and review the difference.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MKSoilSingletons.h"
#include "MPLReportMessageLists.h"
#include "PLCalculationControl.h"
#include "PLGeometry1DWithCPTList.h"
#include "PyloraGolden.h"
#include "PyloraTest.h"
#include "ReportWriterTestSupport.h"

namespace {

using writertest::Report;

// Turns the input chapter of each example project into plain text, which one test compares with
// golden files and the other reads back as tables to hold units against numbers. InputChapter runs
// the section writers in report order and passes their lines to Section, which marks them with "==
// ", "H " and "R ". TablesOf and CellsOf undo exactly that marking, so a change to the format here
// must be made there too. Both tests read the projects into the one shared soil list, whose
// definition is set again before each read.
void Section(std::ostringstream& Out, const std::string& Id, const TPLReportLines& L)
{
    // Empty cells survive: "a", two tabs and "b" become two bars with nothing between, and CellsOf
    // still returns three cells, so later columns keep their place.
    auto shown = [](std::string s) {
        std::string out;
        for (char c : s)
            out += c == '\t' ? std::string(" | ") : std::string(1, c);
        return out;
    };
    Out << "== " << Id << "\n";
    for (const auto& h : L.Header)
        Out << "H " << shown(h) << "\n";
    for (const auto& r : L.Rows)
        Out << "R " << shown(r) << "\n";
}

// The input chapter of a project in the order of the report, then the two lists.
std::string InputChapter(const TPLReportSource& S)
{
    std::ostringstream out;
    // The digit picks the sections: 0 for bearing piles, 1 for tension piles, 2 for shallow
    // foundations.
    const int model = ModelDigit(S.Globals.FoundationModel->Model);
    const bool verification = S.Globals.MainCalculationType == 1;
    // Each section starts with empty lines, so nothing carries over from the one before. Write may
    // be a plain writer or a lambda that binds an index, as long as it takes the source and the
    // lines.
    auto run = [&](const std::string& Id, auto&& Write) {
        TPLReportLines lines;
        Write(S, lines);
        Section(out, Id, lines);
    };
    run("GeneralInputDataSection", WriteGeneralInputData);
    run("GeneralReportDataSection", WriteGeneralReportData);
    run("ApplicationArea", [&](const TPLReportSource& s, TPLReportLines& l) { WriteApplicationArea(s, ModelFromDigit(model), l); });
    if (model != 1) run("TypeOfSuperstructureSection", WriteSuperstructure);
    run("GeneralCptDataTextSection", WriteGeneralCptDataText);
    run("GeneralCptDataTableSection", WriteGeneralCptDataTable);
    run("SoilDataSection", WriteSoilDataCount);
    // The profile's index is added to the section names, so the first profile gives
    // SoilDataTextSection0 and two profiles never share a heading.
    for (int n = 0; n < ReportProfileList(S.Globals).Count(); ++n) {
        const std::string i = std::to_string(n);
        run("SoilDataTextSection" + i, [&](const TPLReportSource& s, TPLReportLines& l) { WriteSoilDataText(s, n, l); });
        run("SoilDataTableSection" + i,
            [&](const TPLReportSource& s, TPLReportLines& l) { WriteSoilDataTable(s, n, l); });
        if (model != 0)
            run("SoilDataTable2Section" + i,
                [&](const TPLReportSource& s, TPLReportLines& l) { WriteSoilDataTable2(s, n, l); });
    }
    if (model == 2) {
        run("sSFSlopeTableSection", WriteSFSlopeTable);
        run("sSFSlopeTableComment", WriteSFSlopeComment);
    }
    run("FoundationTypeDataTextSection", WriteFoundationTypeDataText);
    // The pile models get one text per pile type, counted in the list of their own model; shallow
    // foundations get a single table instead.
    if (model < 2) {
        const int types = model == 0 ? S.Globals.BearingPileTypes->Count() : S.Globals.TensionPileTypes->Count();
        for (int i = 0; i < types; ++i)
            run("FoundationTypeDataPerTypeTextSectionId" + std::to_string(i),
                [&](const TPLReportSource& s, TPLReportLines& l) { WritePerTypeTextOfIndex(s, i, l); });
    } else {
        run("FoundationTypeDataTableSection", WriteFoundationTypeDataTable);
    }
    run("FoundationPlanTextSection", WriteFoundationPlanText);
    run("FoundationPlanTableSection", WriteFoundationPlanTable);
    if (model == 1) {
        run("FoundationPlanTableComment", WriteFoundationPlanComment);
        run("FoundationPlanTable2Section", WriteFoundationPlanTable2);
    }
    if (model < 2) run("ExcavationDataSectionId", WriteExcavationData);
    // Needs both the bearing pile model and a verification; the requirements further down also
    // appear for shallow foundations.
    if (model == 0 && verification) run("TotalisedLoadsSection", WriteTotalisedLoads);
    if (model == 2) {
        run("SFVerticalLoadsTableSection", WriteSFVerticalLoadsTable);
        run("SFHorizontalLoadsTableSection", WriteSFHorizontalLoadsTable);
    }
    if (model != 1 && verification) run("RequirementsSection", WriteRequirements);
    if (model == 1) run("OptionalParametersSectionId", WriteOptionalParameters);
    run("OverrulingParametersSection", WriteOverruledParameters);
    run("CalculationOptionsSection", WriteCalculationOptions);
    if (model < 2) run("ModelOptionsSectionId", WriteModelOptions);
    TPLReportMessages messages;
    // One call fills both lists. They are written without header lines, so TablesOf keeps their
    // names but none of their rows.
    CollectReportMessages(S, messages);
    Section(out, "ErrorsAndWarnings", {{}, messages.ErrorsAndWarnings});
    Section(out, "Remarks", {{}, messages.Remarks});
    return out.str();
}

// The position is the model's number and goes into the golden file's name, so a new order would
// compare projects with the wrong files.
const char* const kExamples[] = {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"};

TEST(ReportInputGolden, ExampleProjectsInBothLanguages)
{
    writertest::Shared();
    // Stays English for both outputs; the language of the chapter itself is handed over in the
    // source.
    SetInterfaceLanguageCell(lnEnglish);
    for (int model = 0; model < 3; ++model) {
        const std::filesystem::path file = pylora::testing::SourceDir() / "examples" / kExamples[model];
        TKSoilList& shared = SoilCollection();
        shared.SetSoilDefinition(roundtrip::FoundationDefinition());
        std::string error;
        auto project = TPLGlobals::ReadProjectFile(file.string(), shared, error);
        // The project is dereferenced below, so a failed read has to end the test here.
        ASSERT_TRUE(project) << file << ": " << error;
        // No calculation runs; the writers get a newly made dump that holds no results.
        TPLDumpFile dump;
        for (int language : {lnEnglish, lnDutch}) {
            const std::string text = InputChapter({*project, &dump, language, nullptr});
            // Model 0 in Dutch gives ReportInput-0-nl.txt.
            const std::string name = std::string("ReportInput-") + std::to_string(model) +
                                     (language == lnEnglish ? "-en" : "-nl") + ".txt";
            pylora::testing::ExpectGolden(text, name);
        }
    }
    SetInterfaceLanguageCell(lnDutch);
}

// A table of the input chapter as text: the cells of its header lines and rows.
struct TTable {
    std::string Id;
    // One inner list for each line. Lines may differ in their number of cells, so a column index
    // must be checked against each of them.
    std::vector<std::vector<std::string>> Header, Rows;
};

// Splits at each bar and trims spaces at both ends, so padding does not hide a unit or a number.
// An empty line gives one empty cell, never an empty list.
std::vector<std::string> CellsOf(const std::string& Line)
{
    std::vector<std::string> cells;
    std::size_t from = 0;
    for (;;) {
        const std::size_t bar = Line.find(" | ", from);
        std::string cell = Line.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
        while (!cell.empty() && cell.back() == ' ')
            cell.pop_back();
        while (!cell.empty() && cell.front() == ' ')
            cell.erase(0, 1);
        cells.push_back(cell);
        if (bar == std::string::npos) return cells;
        from = bar + 3;
    }
}

// Lines before the first "== " are skipped, as they belong to no table.
std::vector<TTable> TablesOf(const std::string& Chapter)
{
    std::vector<TTable> tables;
    std::istringstream in(Chapter);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("== ", 0) == 0) {
            tables.push_back({line.substr(3), {}, {}});
        } else if (!tables.empty() && line.rfind("H ", 0) == 0) {
            tables.back().Header.push_back(CellsOf(line.substr(2)));
        } else if (!tables.empty() && line.rfind("R ", 0) == 0 && !tables.back().Header.empty()) {
            // Rows count only after a header line, which Section writes first; a section of plain
            // text therefore ends up with no rows to check.
            tables.back().Rows.push_back(CellsOf(line.substr(2)));
        }
    }
    return tables;
}

// The values a unit may head: a column whose numbers fall outside its unit's range has the
// wrong unit (a void ratio under "[%]", a cone resistance in MPa under "[kPa]").
struct TUnitRange {
    const char* Unit;
    // Both bounds are themselves allowed.
    double Min, Max;
};
constexpr TUnitRange kUnitRanges[] = {
    {"[m R.L.]", -60, 20}, {"[m R.N.]", -60, 20}, {"[m]", -1000, 1000}, {"[kN/m3]", 8, 25},
    {"[deg]", 0, 360},     {"[-]", 0, 10},        {"[mm]", 0.05, 2},    {"[MPa]", 1, 60},
    {"[kPa]", 0, 1000},    {"[kN/m2]", 0, 1000},  {"[kN]", -1e5, 1e5},  {"[%]", 0, 100},
};

// Columns whose quantity fixes the unit, named in either language.
struct TColumnUnit {
    // Looked for as a part of the joined header text, with upper and lower case distinguished.
    const char* Name;
    const char* Unit;
};
constexpr TColumnUnit kColumnUnits[] = {
    {"Void", "[-]"}, {"Cone", "[MPa]"}, {"Sond.", "[MPa]"}, {"Phi", "[deg]"}, {"Gamma", "[kN/m3]"},
};

void ExpectUnitsMatchValues(const TTable& T, const std::string& Where)
{
    std::size_t columns = 0;
    // The widest header line sets the number of columns to look at.
    for (const auto& h : T.Header)
        columns = std::max(columns, h.size());
    for (std::size_t c = 0; c < columns; ++c) {
        std::string name, unit;
        for (const auto& h : T.Header) {
            if (c >= h.size()) continue;
            const std::size_t open = h[c].find('[');
            // A cell ending in a bracketed part gives the unit, and other cells add to the name:
            // "Cone" above "[MPa]" gives the name " Cone" and the unit "[MPa]". The size check
            // above and the search for the bracket ensure that back() is not called on an empty
            // cell.
            if (open != std::string::npos && h[c].back() == ']')
                unit = h[c].substr(open);
            else
                name += " " + h[c];
        }
        // Without a unit there is nothing to hold the values against.
        if (unit.empty()) continue;
        const std::string at = Where + " " + T.Id + " column" + name + " " + unit;
        for (const auto& rule : kColumnUnits)
            if (name.find(rule.Name) != std::string::npos) {
                EXPECT_EQ(unit, rule.Unit) << at;
            }
        const TUnitRange* range = nullptr;
        for (const auto& r : kUnitRanges)
            if (unit == r.Unit) range = &r;
        // A unit missing from the list ends the check of this table only, since the assertion
        // returns from this function; a new unit in the report needs a range of its own.
        ASSERT_NE(range, nullptr) << at << ": a unit without a range";
        for (const auto& row : T.Rows) {
            if (c >= row.size()) continue;
            // "12/15": the values of a table that holds two, each of the column's unit.
            std::istringstream values(row[c]);
            std::string value;
            while (std::getline(values, value, '/')) {
                double v = 0;
                // The number must fill the whole piece, so text such as "12a" is passed over
                // instead of being read as 12. from_chars expects a decimal point whatever the
                // locale.
                const auto [end, failed] = std::from_chars(value.data(), value.data() + value.size(), v);
                if (failed != std::errc() || end != value.data() + value.size()) continue; // "--", "n.a.", a name
                EXPECT_GE(v, range->Min) << at << ": " << row[c];
                EXPECT_LE(v, range->Max) << at << ": " << row[c];
            }
        }
    }
}

TEST(ReportInputGolden, EveryColumnsUnitMatchesTheValuesUnderIt)
{
    writertest::Shared();
    for (int model = 0; model < 3; ++model) {
        const std::filesystem::path file = pylora::testing::SourceDir() / "examples" / kExamples[model];
        TKSoilList& shared = SoilCollection();
        shared.SetSoilDefinition(roundtrip::FoundationDefinition());
        std::string error;
        auto project = TPLGlobals::ReadProjectFile(file.string(), shared, error);
        ASSERT_TRUE(project) << file << ": " << error;
        TPLDumpFile dump;
        for (int language : {lnEnglish, lnDutch}) {
            // Counts the tables that have rows. At least four are required for each language, so
            // the test cannot pass because the chapter came out empty or its marks were no longer
            // recognised.
            int checked = 0;
            for (const TTable& t : TablesOf(InputChapter({*project, &dump, language, nullptr}))) {
                ExpectUnitsMatchValues(t, kExamples[model] + std::string(language == lnEnglish ? " en" : " nl"));
                checked += t.Rows.empty() ? 0 : 1;
            }
            EXPECT_GT(checked, 3) << kExamples[model];
        }
    }
}

} // namespace
