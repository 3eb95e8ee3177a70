// The input chapter and the message lists of the shipped example projects, in English and in
// Dutch, against checked-in golden files (tabs shown as " | "). Regenerate after an intended
// change with PYLORA_WRITE_GOLDEN=1 and review the difference.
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

void Section(std::ostringstream& Out, const std::string& Id, const TPLReportLines& L)
{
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
    const int model = S.Globals.FoundationModel->Model;
    const bool verification = S.Globals.MainCalculationType == 1;
    auto run = [&](const std::string& Id, auto&& Write) {
        TPLReportLines lines;
        Write(S, lines);
        Section(out, Id, lines);
    };
    run("GeneralInputDataSection", WriteGeneralInputData);
    run("GeneralReportDataSection", WriteGeneralReportData);
    run("ApplicationArea", [&](const TPLReportSource& s, TPLReportLines& l) { WriteApplicationArea(s, model, l); });
    if (model != 1) run("TypeOfSuperstructureSection", WriteSuperstructure);
    run("GeneralCptDataTextSection", WriteGeneralCptDataText);
    run("GeneralCptDataTableSection", WriteGeneralCptDataTable);
    run("SoilDataSection", WriteSoilDataCount);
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
    CollectReportMessages(S, messages);
    Section(out, "ErrorsAndWarnings", {{}, messages.ErrorsAndWarnings});
    Section(out, "Remarks", {{}, messages.Remarks});
    return out.str();
}

const char* const kExamples[] = {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"};

TEST(ReportInputGolden, ExampleProjectsInBothLanguages)
{
    writertest::Shared();
    SetInterfaceLanguageCell(lnEnglish);
    for (int model = 0; model < 3; ++model) {
        const std::filesystem::path file = pylora::testing::SourceDir() / "examples" / kExamples[model];
        TKSoilList& shared = SoilCollection();
        shared.SetSoilDefinition(roundtrip::FoundationDefinition());
        std::string error;
        auto project = TPLGlobals::ReadProjectFile(file.string(), shared, error);
        ASSERT_TRUE(project) << file << ": " << error;
        TPLDumpFile dump;
        for (int language : {lnEnglish, lnDutch}) {
            const std::string text = InputChapter({*project, &dump, language, nullptr});
            const std::string name = std::string("ReportInput-") + std::to_string(model) +
                                     (language == lnEnglish ? "-en" : "-nl") + ".txt";
            pylora::testing::ExpectGolden(text, name);
        }
    }
    SetInterfaceLanguageCell(lnDutch);
}

} // namespace
