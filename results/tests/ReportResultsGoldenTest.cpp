// The results chapter of the report, from results dumps written by hand from the dump grammar,
// against checked-in golden files: the limit-state texts of bearing piles and shallow foundations
// (rigid and non-rigid superstructure, Sd capped at 99.000, the two Sreq notes) and the tension
// tables. Each golden file lists every section after the input chapter with its lines (TABs shown
// as '|'). Regenerate after an intended change with PYLORA_WRITE_GOLDEN=1 and review the difference.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "MKFileLimits.h"
#include "PyloraReportRoads.h"
#include "PLCalculationOptions.h"
#include "PLPositionList.h"
#include "PyloraGolden.h"
#include "ReportDocumentTestSupport.h"

using namespace reportdoc;
namespace fs = std::filesystem;

namespace {

// Bearing-pile verification: the settlement summary (Sd and rotations, then Sreq and the required
// rotations), the pile block with one CPT and its limit-state shares, and negative skin friction.
// The CPT test level results before it (the variation check of the remarks).
Lines PileVerification(const std::string& Rigidity, const std::string& SdStrGeo, const std::string& SreqStrGeo,
                       const std::string& SreqSls)
{
    return Lines{"[RESULTS AT CPT TEST LEVEL]", "-14.0", "2.5", "0.08", "1", "2", "[VERIFICATION RESULTS]",
                 "label", SdStrGeo, "0.020", "250.4", "1250", "label",
                 "label", SreqStrGeo, SreqSls, "0", "100", "0", "300", "label",
                 "label", Rigidity, "1", "1"} +
           Table(7, {"1 0.40 1.20 2.30 0.85 1.00 'CPT-01'"}) +
           Lines{"1.00", "1.00", "812.5", "800.0"} + Lines(8, "1") + Lines(16, "1.5") +
           Table(4, {"1 GT1B 600.5 700.25", "1 GT2 500 650"}) +
           Lines{"12.4", "0.00011", "30.5", "2.25", "[END OF VERIFICATION RESULTS]"};
}

// One shallow foundation element's result block: codes, flags and its 22 values.
Lines SFElement(const std::string& Vd)
{
    Lines l = {"label", "1", "0", "1", "0"};
    const char* values[22] = {"3.0", "2.0", "1.5", "0.5", "0.0", "0.0", "0.0", "1200.0", Vd.c_str(), "1100.0", Vd.c_str(),
                              "300.0", "250.0", "900.0", "800.0", Vd.c_str(), "0.030", "0.010", "0.012", "0.0", "0.0",
                              "0.0"};
    for (const char* v : values)
        l.push_back(v);
    return l + Lines{"1", "label"};
}

// Shallow-foundation verification of two elements (the second with a design load above its
// capacity), the summary and the closing blocks of the section.
Lines SFVerification(const std::string& SdStrGeo, const std::string& SreqStrGeo, const std::string& SreqSls)
{
    Lines l = Lines{"[VERIFICATION RESULTS SF]",
                    "label", SdStrGeo, "0.015", "400", "900", "label",
                    "label", SreqStrGeo, SreqSls, "0", "100", "0", "300", "label",
                    "label", "2"} +
              SFElement("950.0") + SFElement("1250.0");
    l = l + Lines{"0.0025", "0.0011"} + Lines(8, "1") + Lines{"text one", "text two", "0", "0", "0", "0", "0", "0.0", "0"};
    for (const char* check : {"1.5", "2.5", "3.5", "4.5", "5.5", "6.5", "7.5"})
        l = l + Lines{"1", check};
    for (int e = 1; e <= 2; ++e)
        l = l + Lines{"1", "1", "1", "1", "0.5", "0.6", "1", "1", "0.1", "0.2", "0.3"};
    l = l + Lines{"1", "1"} + Lines(11, "2.5");
    return l + Lines{"[END OF VERIFICATION RESULTS SF]"};
}

// Tension-pile design results of one CPT, one pile type and one pile group at two levels: the
// group, the info table, the results per xi3 (the second level missing) and overall.
Lines TensionDesign(const std::string& CohesiveShare)
{
    return Lines{"[PRELIMINARY DESIGN RESULTS]", "7", "1", "1", "1", "[PILE GROUPS]"} + Table(2, {"1 'Group 1'"}) +
           Lines{"[RESULT INFO KSI]"} + Table(10, {"1 1 1 1 2 1.25 1.40 0.90 'CPT-01' 'Prefab 400'"}) +
           Lines{"[RESULTS BASED ON KSI3]"} +
           Table(10, {"1 1 -12.50 380.5 412.25 24.0 12.0 " + CohesiveShare + " 0.5 0.6",
                      "1 2 999999 0 0 0 0 0 0 0"}) +
           Lines{"[RESULT INFO OVERALL]"} + Table(5, {"1 1 1 2 'Prefab 400'"}) + Lines{"[OVERALL RESULTS]"} +
           Table(10, {"1 1 -12.50 380.5 400.0 24.0 12.0 20.0 0.5 ksi3", "1 2 -13.00 420.0 440.0 25.0 13.0 20.0 0.5 ksi4"}) +
           Lines{"[CALCULATION PARAMETERS TENSION PILES]", "1.39", "1.39", "1.35", "[END OF PRELIMINARY DESIGN RESULTS]"};
}

class ReportResultsGolden : public ReportTest {
public:
    // The report of Project over a dump of Results; every section after the input chapter (or
    // every section, with Whole).
    std::string ResultsChapter(TPLGlobals& Project, const Lines& Results, const std::string& Name, bool Whole = false)
    {
        TPLReportDumpFile report;
        TestDoc::InputFileName(report) = WriteDump(Project, Results, Name);
        report.BuildReport();
        std::string out;
        bool past = Whole;
        for (int i = 0; i < report.Sections.Count(); ++i) {
            const TKReportSection* s = report.Sections.GetSection(i);
            if (s->IsTOC) continue;
            if (s->LevelCount() == 1 && s->Id != "InputData") past = true;
            if (!past) continue;
            out += "== " + s->Numbering.Text() + " " + s->Id + " " + s->Title + "\n";
            if (s->Kind != kSectionHeading && s->Kind != kSectionPicture) out += SectionText(report, s->Id);
        }
        report.FinishReport();
        return out;
    }

    void Case(std::ostringstream& Out, const std::string& Title, TPLGlobals& Project, const Lines& Results)
    {
        Out << "######## " << Title << "\n" << ResultsChapter(Project, Results, "case" + std::to_string(++cases_));
    }

    int cases_ = 0;
};

// Both output languages of one kind of result; the golden file "<Name>-en.txt" and "-nl.txt".
template <class Cases>
void InBothLanguages(const std::string& Name, Cases&& Write)
{
    for (int language : {lnEnglish, lnDutch}) {
        SetOutputLanguageCell(language);
        std::ostringstream out;
        Write(out);
        pylora::testing::ExpectGolden(out.str(), Name + (language == lnEnglish ? "-en.txt" : "-nl.txt"));
    }
}

TEST_F(ReportResultsGolden, BearingPileLimitStates)
{
    InBothLanguages("ReportResults-LimitStates-0", [&](std::ostringstream& out) {
        auto project = Project(0, 1, 1);
        project->CalculationOptions->SuperstructureRigidity = 0;
        Case(out, "non-rigid, Sd 150 (capped), Sreq 0.15 / 0.10", *project, PileVerification("1", "150.0", "0.15", "0.10"));
        Case(out, "non-rigid, Sd 0.04, Sreq 0.05 / 0.10", *project, PileVerification("1", "0.04", "0.05", "0.10"));
        project->CalculationOptions->SuperstructureRigidity = 1;
        Case(out, "rigid, Sd 0.04, Sreq 0.15 / 0.10", *project, PileVerification("2", "0.04", "0.15", "0.10"));
        project->CalculationOptions->SuperstructureRigidity = 0;
        project->BearingPilePositions->DeleteItem(1);
        Case(out, "non-rigid, one pile", *project, PileVerification("1", "0.04", "0.15", "0.10"));
    });
}

TEST_F(ReportResultsGolden, ShallowFoundationLimitStates)
{
    InBothLanguages("ReportResults-LimitStates-2", [&](std::ostringstream& out) {
        auto project = Project(2, 1, 1);
        project->CalculationOptions->SuperstructureRigidity = 0;
        Case(out, "non-rigid, Sd 150 (capped), Sreq 0.15 / 0.10", *project, SFVerification("150.0", "0.15", "0.10"));
        Case(out, "non-rigid, Sd 0.04, Sreq 0.05 / 0.10", *project, SFVerification("0.04", "0.05", "0.10"));
        project->CalculationOptions->SuperstructureRigidity = 1;
        Case(out, "rigid, Sd 0.04, Sreq 0.15 / 0.10", *project, SFVerification("0.04", "0.15", "0.10"));
    });
}

TEST_F(ReportResultsGolden, TensionPileTables)
{
    InBothLanguages("ReportResults-Tension-1", [&](std::ostringstream& out) {
        auto project = Project(1, 0, 2);
        Case(out, "cohesive share 50.001 %", *project, TensionDesign("50.001"));
        Case(out, "cohesive share 62.5 %", *project, TensionDesign("62.5"));
    });
}

// The dump is read a piece at a time: read in pieces of any size, down to a byte, the report
// (its input chapter from the echo, CPT tables included, and its results read after going back
// to the start) is the one the dump read in one piece makes.
TEST_F(ReportResultsGolden, TheDumpReadInPiecesOfAnySizeMakesTheSameReport)
{
    auto piles = Project(0, 1, 1);
    auto tension = Project(1, 0, 2);
    struct TRestore {
        ~TRestore() { SetTextPieceBytes(0); }
    } restore;
    for (auto& [project, results] : {std::pair<TPLGlobals*, Lines>{piles.get(), PileVerification("1", "0.04", "0.15", "0.10")},
                                     std::pair<TPLGlobals*, Lines>{tension.get(), TensionDesign("62.5")}}) {
        SetTextPieceBytes(0);
        const std::string whole = ResultsChapter(*project, results, "whole", true);
        EXPECT_NE(whole.find("CPT"), std::string::npos);
        for (std::size_t size : {std::size_t(1), std::size_t(7), std::size_t(100), std::size_t(4096)}) {
            SCOPED_TRACE(size);
            SetTextPieceBytes(size);
            EXPECT_EQ(ResultsChapter(*project, results, "pieces", true), whole);
        }
    }
}

} // namespace
