// A project calculated end to end with the stand-in kernel of the build: the ".pli" read, the
// results dump's frame written, the kernel document built and loaded, validated and run with
// progress, the stand-in's sections appended, the end marker written, and every section read back
// by the results reader.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "KernelDocProjects.h"
#include "MKLanguage.h"
#include "MKSoilSingletons.h"
#include "MPLDumpFile.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLBearingPileType.h"
#include "PLGlobalsXMLSerializer.h"
#include "PLPositionList.h"
#include "PLTypeSFList.h"
#include "PyloraDumpLines.h"
#include "StandinKernelScope.h"
#include "XmlTestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& Path)
{
    std::ifstream in(Path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct Scenario {
    const char* name;
    const char* example; // the shipped example project
    int model;
    int mainType; // -1: as the project has it
    int subType;
    const char* section; // a result section the stand-in must have written
};

const Scenario kScenarios[] = {
    {"BearingPilesDesign", "BearingPiles.pli", 0, 0, 2, "[PRELIMINARY DESIGN RESULTS]"},
    {"BearingPilesFixed", "BearingPiles.pli", 0, 0, 3, "[PRELIMINARY DESIGN RESULTS]"},
    {"BearingPilesNet", "BearingPiles.pli", 0, 0, 4, "[PRELIMINARY DESIGN RESULTS]"},
    {"BearingPilesDesignLevels", "BearingPiles.pli", 0, 0, 8, "[PRELIMINARY DESIGN RESULTS]"},
    {"BearingPilesVerification", "BearingPiles.pli", 0, 1, 1, "[VERIFICATION RESULTS]"},
    {"BearingPilesVerificationDesign", "BearingPiles.pli", 0, 1, 0, "[VERIFICATION DESIGN RESULTS]"},
    {"TensionPiles", "TensionPiles.pli", 1, -1, 0, "[PRELIMINARY DESIGN RESULTS]"},
    {"TensionPilesVerification", "TensionPiles.pli", 1, 1, 1, "[VERIFICATION RESULTS TP]"},
    {"ShallowFoundations", "ShallowFoundations.pli", 2, -1, 0, "[VERIFICATION RESULTS SF]"},
};

class EndToEnd : public ::testing::TestWithParam<Scenario> {
protected:
    // The example project copied into the test folder; a project of our own when the examples
    // are not there.
    fs::path ProjectFile(const Scenario& S)
    {
        const fs::path target = dir_ / S.example;
        const fs::path example = pylora::testing::SourceDir() / "examples" / S.example;
        if (fs::exists(example)) {
            fs::copy_file(example, target, fs::copy_options::overwrite_existing);
        } else {
            TKSoilList soils;
            auto p = kdoc::MakeProject(S.model, soils);
            EXPECT_TRUE(p->WriteInputFileNamed(target.string())) << p->WriteErrorText;
        }
        return target;
    }

    kdoc::VersionScope version_;
    TKSoilStartup soilModules_;
    pylora::testing::TempDir dir_;
    kdoc::StandinKernelScope standin_{PYLORA_STANDIN_KERNEL};
};

} // namespace

TEST_P(EndToEnd, ProjectCalculatedAndResultsReadBack)
{
    const Scenario& s = GetParam();
    const fs::path pli = ProjectFile(s);
    TKSoilList soils;
    std::string error;
    std::unique_ptr<TPLGlobals> project = TPLGlobals::ReadProjectFile(pli.string(), soils, error);
    ASSERT_TRUE(project) << error;
    ASSERT_EQ(ModelDigit(project->FoundationModel->GetModel()), s.model);
    if (s.mainType >= 0) {
        project->MainCalculationType = static_cast<std::uint8_t>(s.mainType);
        project->SubCalculationType = static_cast<std::uint8_t>(s.subType);
    }
    TPLCalcControlBPandTP& control = *project->CalcControl;
    if (s.model == 0 && !control.GetBearingPileType() && project->BearingPileTypes->Count() > 0)
        control.SetBearingPileType(&project->BearingPileTypes->GetType(0));
    if (s.model == 1 && !control.GetTensionPileType() && project->TensionPileTypes->Count() > 0)
        control.SetTensionPileType(&project->TensionPileTypes->GetType(0));
    project->CalculationOptions->WriteIntermediateResults = true;
    const std::string base = (dir_ / fs::path(s.example).stem()).string();

    // The kernel document of the project is well-formed XML.
    {
        TPLGlobalsXMLSerializer builder;
        builder.SetGlobals(project.get());
        builder.SetBaseFileName(base);
        std::string xml;
        builder.BuildXml(xml);
        EXPECT_TRUE(xmltest::XmllintAccepts(xml));
    }

    // The frame of the results dump, the calculation, the end marker.
    TPLDumpFile frame;
    frame.FileName = base + ".pld";
    frame.CompanyName = "Test company";
    std::vector<int> progress;
    TPLKernelRunReport report;
    pylora::testing::dump::WriteDump(frame, *project, [&] {
        report = RunKernelCalculation(
            *project, base, [] { return false; }, [&](int p) { progress.push_back(p); });
    });
    ASSERT_TRUE(report.Succeeded) << report.ErrorText;
    EXPECT_FALSE(report.Aborted);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

    const std::string dump = ReadAll(base + ".pld");
    const std::size_t echo = dump.find("[DUMPFILE]");
    const std::size_t echoEnd = dump.find("[END OF INPUT DATA]");
    const std::size_t section = dump.find(s.section);
    const std::size_t end = dump.rfind("[END OF DUMPFILE]");
    ASSERT_NE(echo, std::string::npos);
    ASSERT_NE(section, std::string::npos) << s.section;
    ASSERT_NE(end, std::string::npos);
    EXPECT_LT(echo, echoEnd);
    EXPECT_LT(echoEnd, section);
    EXPECT_LT(section, end);
    EXPECT_NE(dump.find("[CALCULATION WARNINGS]"), std::string::npos);
    EXPECT_TRUE(fs::exists(base + ".plr"));

    auto results = std::make_unique<TPLDumpFile>();
    results->FileName = base + ".pld";
    ASSERT_TRUE(results->ReadResults()) << results->GetErrorMessage();
    EXPECT_EQ(results->GetErrorMessage(), "");
    const int profiles = control.SelectedProfiles->Count();
    if (s.model == 0 && s.mainType == 0) {
        const int kind = s.subType == 3 ? 2 : s.subType == 4 ? 3 : s.subType == 8 ? 0 : 1;
        EXPECT_EQ(results->ResultKind, kind);
        if (kind == 0) {
            EXPECT_GT(results->LevelCount, 1);
            ResultRecBP level;
            results->GetLevelResult(1, level);
            EXPECT_EQ(level.CPTCount, profiles);
            EXPECT_GT(level.MaxBearingCapacity, 0);
        } else {
            EXPECT_EQ(results->PileTypeCount, control.SelectedBearingPileTypes->Count());
            PrelResultRec r;
            if (kind == 1)
                results->GetPrelIndiResult(1, 1, 1, r);
            else
                results->GetPrelResult(1, 1, r);
            EXPECT_GT(r.Rb, 0);
            EXPECT_GT(r.Rs, 0);
        }
    }
    if (s.model == 0 && s.mainType == 1) {
        EXPECT_EQ(results->VerificationResults.VerifInt2, profiles);
        EXPECT_GT(results->VerificationResults.SondResults[1].SondValues[3], 0.0);
        if (s.subType == 0) {
            EXPECT_EQ(results->ResultKind, 0);
        }
    }
    if (s.model == 1 && s.mainType < 0) {
        EXPECT_EQ(results->TensionCPTCount, profiles);
        EXPECT_GT(results->PileGroupCount, 0);
    }
    if (s.model == 2) {
        EXPECT_EQ(results->VerificationSFResults.FoundationCount,
                  project->ShallowFoundationPositions->Count());
        // The example's footing carries its load:
        // drained Rd against Vd, and its results are valid (the invalid-ratio flag is off).
        const auto& footing = results->VerificationSFResults.Foundations[1];
        EXPECT_GE(footing.Values[10], footing.Values[11]);
        EXPECT_GT(footing.Values[11], 0.0);
        EXPECT_FALSE(results->VerificationSFResults.FoundationFlags[1]);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, EndToEnd, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& info) {
                             return std::string(info.param.name);
                         });

// The stand-in's numbers move with the input: a deeper pile tip gives a larger capacity.
TEST_F(EndToEnd, NumbersFollowTheInput)
{
    auto capacity = [&](double tip) {
        TKSoilList soils;
        auto project = kdoc::MakeProject(0, soils, true);
        for (int i = 0; i < project->CalcControl->SelectedProfiles->Count(); ++i)
            project->CalcControl->SelectedProfiles->GetProfile(i)->PileTipLevel = tip;
        const std::string base = (dir_ / ("tip" + std::to_string(static_cast<int>(-tip)))).string();
        TPLDumpFile frame;
        frame.FileName = base + ".pld";
        frame.CompanyName = "";
        TPLKernelRunReport report;
        pylora::testing::dump::WriteDump(frame, *project,
                                         [&] { report = RunKernelCalculation(*project, base, nullptr, nullptr); });
        EXPECT_TRUE(report.Succeeded) << report.ErrorText;
        auto results = std::make_unique<TPLDumpFile>();
        results->FileName = base + ".pld";
        EXPECT_TRUE(results->ReadResults()) << results->GetErrorMessage();
        return results->VerificationResults.SondResults[1].SondValues[3];
    };
    const double shallow = capacity(-12.0), deep = capacity(-15.0);
    EXPECT_GT(shallow, 0.0);
    EXPECT_GT(deep, shallow);
}

// A validation error of the kernel is reported as the program's error text and nothing is run.
TEST_F(EndToEnd, ValidationErrorsStopTheCalculation)
{
    TKSoilList soils;
    auto project = kdoc::MakeProject(0, soils, true);
    project->CalcControl->SelectedBearingPileTypes->FreeAllItems();
    project->CalcControl->SetBearingPileType(nullptr);
    std::vector<int> progress;
    const TPLKernelRunReport report = RunKernelCalculation(
        *project, (dir_ / "none").string(), [] { return false; }, [&](int p) { progress.push_back(p); });
    EXPECT_FALSE(report.Succeeded);
    EXPECT_EQ(report.ErrorText,
              "The next errors were encountered: \rStand-in kernel: at least one pile type is needed.");
    EXPECT_TRUE(progress.empty());
    EXPECT_FALSE(fs::exists(dir_ / "none.pld"));
}

namespace {

// The project calculated with the stand-in into Base.pld and read back.
std::unique_ptr<TPLDumpFile> CalculatedResults(TPLGlobals& Project, const std::string& Base)
{
    TPLDumpFile frame;
    frame.FileName = Base + ".pld";
    TPLKernelRunReport report;
    pylora::testing::dump::WriteDump(frame, Project, [&] { report = RunKernelCalculation(Project, Base, nullptr, nullptr); });
    EXPECT_TRUE(report.Succeeded) << report.ErrorText;
    auto results = std::make_unique<TPLDumpFile>();
    results->FileName = Base + ".pld";
    EXPECT_TRUE(results->ReadResults()) << results->GetErrorMessage();
    return results;
}

} // namespace

// A verification gives the load-settlement window what it draws from: per limit state the design
// load, the largest tip and shaft resistances, the tip's share and the settlement. STR/GEO draws
// from the design resistances (Rb;d, Rs;d), the serviceability state from the calculated ones; a
// design load above Rc;d has no curve (the 99 m marker), so that EQU, the curve and the settlement
// agree: the example's load is not carried, half of it is.
TEST_F(EndToEnd, VerificationGivesTheLoadSettlementCurveItsFigures)
{
    for (const double factor : {1.0, 0.5}) {
        SCOPED_TRACE(factor);
        const fs::path pli = ProjectFile(kScenarios[4]);
        TKSoilList soils;
        std::string error;
        std::unique_ptr<TPLGlobals> project = TPLGlobals::ReadProjectFile(pli.string(), soils, error);
        ASSERT_TRUE(project) << error;
        project->MainCalculationType = 1;
        project->SubCalculationType = 1;
        TPLCalcControlBPandTP& control = *project->CalcControl;
        if (!control.GetBearingPileType()) control.SetBearingPileType(&project->BearingPileTypes->GetType(0));
        TPLPositionPilesList& piles = *project->BearingPilePositions;
        for (int i = 0; i < piles.Count(); ++i) {
            piles.GetPosition(i).DesignLoadULS *= factor;
            piles.GetPosition(i).DesignLoadSLS *= factor;
        }
        auto results = CalculatedResults(*project, (dir_ / ("curve" + std::to_string(static_cast<int>(factor * 10)))).string());
        const TVerificationResults& v = results->VerificationResults;
        for (std::size_t first : {std::size_t(1), std::size_t(9)}) {
            SCOPED_TRACE(first);
            const double fc = v.GoverningValues[first], rb = v.GoverningValues[first + 1], rs = v.GoverningValues[first + 2],
                         rbd = v.GoverningValues[first + 3], sb = v.GoverningValues[first + 4];
            EXPECT_GT(fc, 0.0);
            EXPECT_GT(rb, 0.0);
            EXPECT_GT(rs, 0.0);
            EXPECT_GT(rbd, 0.0);
            EXPECT_LE(rbd, fc);
            EXPECT_EQ(sb < 99.0, fc <= rb + rs);
        }
        // The design resistances lie below the calculated ones by the factors.
        EXPECT_LT(v.GoverningValues[2], v.GoverningValues[10]);
        EXPECT_LT(v.GoverningValues[3], v.GoverningValues[11]);
        EXPECT_LT(v.GoverningValues[9], v.GoverningValues[1]);
        // EQU fails exactly when STR/GEO has no curve, and then its settlement fails too.
        const bool equFails = v.VerifReal2 > v.VerifReal3;
        EXPECT_EQ(equFails, factor == 1.0);
        EXPECT_EQ(v.GoverningValues[5] >= 99.0, equFails);
        EXPECT_EQ(v.Summary.SdSTRGEO > v.Summary.SreqSTRGEO, equFails);
        if (!equFails) {
            EXPECT_LT(v.GoverningValues[13], v.GoverningValues[5]);
        }
    }
}

// A tension-pile verification gives the load-rise curve its figures: the tension on the shaft
// alone (no tip part), the resistance the limit state counts on (STR/GEO the design tension
// capacity Rt;d of a pile, the serviceability state the calculated shaft resistance) and a rise
// at that load; a tension above that resistance is marked as not drawable, so that STR/GEO has no
// curve exactly when EQU fails, and its rise then fails too.
TEST_F(EndToEnd, TensionVerificationGivesTheLoadRiseCurveItsFigures)
{
    auto calculated = [&](double Factor) {
        const fs::path pli = ProjectFile(kScenarios[7]);
        TKSoilList soils;
        std::string error;
        std::unique_ptr<TPLGlobals> project = TPLGlobals::ReadProjectFile(pli.string(), soils, error);
        EXPECT_TRUE(project) << error;
        project->MainCalculationType = 1;
        project->SubCalculationType = 1;
        project->CalculationOptions->SuperstructureRigidity = 0;
        TPLCalcControlBPandTP& control = *project->CalcControl;
        if (!control.GetTensionPileType()) control.SetTensionPileType(&project->TensionPileTypes->GetType(0));
        TPLPositionPilesList& piles = *project->TensionPilePositions;
        for (int i = 0; i < piles.Count(); ++i)
            piles.GetPosition(i).MaxForce *= Factor;
        return CalculatedResults(*project, (dir_ / ("rise" + std::to_string(static_cast<int>(Factor * 10)))).string());
    };
    bool sawPass = false, sawFail = false;
    for (const double factor : {0.3, 1.0, 10.0}) {
        SCOPED_TRACE(factor);
        const auto results = calculated(factor);
        const TVerificationResults& v = results->VerificationResults;
        const bool equFails = v.VerifReal2 > v.VerifReal3;
        (equFails ? sawFail : sawPass) = true;
        double rise[2] = {0.0, 0.0};
        for (std::size_t first : {std::size_t(1), std::size_t(9)}) {
            SCOPED_TRACE(first);
            const double fc = v.GoverningValues[first], rb = v.GoverningValues[first + 1],
                         rs = v.GoverningValues[first + 2], rbd = v.GoverningValues[first + 3],
                         sb = v.GoverningValues[first + 4], elongation = v.GoverningValues[first + 5];
            EXPECT_EQ(fc, std::round(v.VerifReal2)); // the largest tension
            EXPECT_GT(fc, 0.0);
            EXPECT_EQ(rb, 0.0);
            EXPECT_EQ(rbd, 0.0);
            EXPECT_GT(elongation, 0.0); // the pile's elongation
            if (first == 1) {
                EXPECT_NEAR(rs, std::round(v.VerifReal3), 0.5); // Rt;d of one pile
            }
            const double sd = first == 1 ? v.Summary.SdSTRGEO : v.Summary.SdSLS;
            const bool drawable = rs >= fc;
            EXPECT_EQ(sb < 99.0, drawable);
            if (first == 1) {
                EXPECT_EQ(drawable, !equFails);
            }
            if (drawable) {
                EXPECT_GT(sb, 0.0);
                EXPECT_NEAR(sd, sb + elongation, 1e-9);
                rise[first == 1 ? 0 : 1] = sd;
            } else {
                EXPECT_EQ(sd, 99.0); // the marker: the rise fails with the capacity
            }
        }
        if (rise[0] > 0.0 && rise[1] > 0.0) {
            EXPECT_GT(rise[0], rise[1]); // the design capacity is the smaller
        }
    }
    EXPECT_TRUE(sawPass && sawFail);
}

// A strip is calculated per metre of its length: its width over one metre, the load per metre;
// a wider strip carries more, and a long strip is never too wide for its length.
TEST_F(EndToEnd, StripFoundationsAreCalculatedPerMetre)
{
    auto resistance = [&](double width, double& area, double& length) {
        const fs::path pli = ProjectFile(kScenarios[8]);
        TKSoilList soils;
        std::string error;
        std::unique_ptr<TPLGlobals> project = TPLGlobals::ReadProjectFile(pli.string(), soils, error);
        EXPECT_TRUE(project) << error;
        if (!project) return 0.0;
        project->MainCalculationType = 1; // verified as given (a design would optimise the width)
        project->SubCalculationType = 1;
        for (int i = 0; i < project->ShallowFoundationTypes->Count(); ++i) {
            TPLBearingPileType& t = project->ShallowFoundationTypes->GetType(i);
            t.FoundationShape = fsStrip;
            t.StripWidth = width;
        }
        const std::string base = (dir_ / ("strip" + std::to_string(static_cast<int>(width * 10)))).string();
        auto results = CalculatedResults(*project, base);
        const auto& r = results->VerificationSFResults;
        EXPECT_EQ(r.FoundationCount, project->ShallowFoundationPositions->Count());
        const auto& strip = r.Foundations[1];
        length = strip.Values[1];
        area = strip.Values[3];
        EXPECT_FALSE(r.FoundationFlags[1]);
        return strip.Values[10];
    };
    double area = 0, length = 0;
    const double narrow = resistance(0.8, area, length);
    EXPECT_NEAR(length, 1.0, 1e-9);
    EXPECT_NEAR(area, 0.8, 1e-9);
    EXPECT_GT(narrow, 0.0);
    const double wide = resistance(3.0, area, length);
    EXPECT_NEAR(length, 1.0, 1e-9);
    EXPECT_NEAR(area, 3.0, 1e-9);
    EXPECT_GT(wide, narrow);
}

// Optimising the dimensions verifies each element at the dimensions the report gives as optimal:
// every check the report prints for the element passes in the last iteration there, the
// settlements of both limit states too; a rectangle keeps its length unless both sides may vary.
// Where no size within the limits meets a settlement requirement, no optimum is named.
TEST_F(EndToEnd, OptimisedDimensionsAreTheVerifiedOnes)
{
    struct Case {
        bool Vary;
        double SreqULS; // [m]
    };
    for (const Case c : {Case{false, 0.15}, Case{true, 0.15}, Case{false, 0.0005}}) {
        const bool vary = c.Vary;
        SCOPED_TRACE(testing::Message() << vary << " " << c.SreqULS);
        const fs::path pli = ProjectFile(kScenarios[8]);
        TKSoilList soils;
        std::string error;
        std::unique_ptr<TPLGlobals> project = TPLGlobals::ReadProjectFile(pli.string(), soils, error);
        ASSERT_TRUE(project) << error;
        project->MainCalculationType = 0;
        project->SubCalculationType = 5;
        project->CalculationOptions->RectangularBothSides = vary;
        project->CalculationOptions->MaxSettlementULS = c.SreqULS;
        // The footing a rectangle of 2 x 3 m, so that keeping its length shows.
        TPLBearingPileType* footing = nullptr;
        for (int i = 0; i < project->ShallowFoundationTypes->Count(); ++i)
            if (project->ShallowFoundationTypes->GetType(i).FoundationShape == fsRect)
                footing = &project->ShallowFoundationTypes->GetType(i);
        ASSERT_TRUE(footing);
        footing->FoundationWidth = 2.0;
        footing->FoundationLength = 3.0;
        auto results = CalculatedResults(
            *project, (dir_ / (std::string(vary ? "optimise-all" : "optimise-width") + std::to_string(c.SreqULS)))
                          .string());
        const TVerificationSFResults& sf = results->VerificationSFResults;
        ASSERT_EQ(sf.FoundationCount, project->ShallowFoundationPositions->Count());
        int optimised = 0;
        for (int e = 1; e <= sf.FoundationCount; ++e) {
            SCOPED_TRACE(e);
            const SFFoundationResultRec& f = sf.Foundations[static_cast<std::size_t>(e)];
            const FundRec& fund = sf.FundResults[static_cast<std::size_t>(e)];
            if (c.SreqULS < 0.001) {
                // Half a millimetre: no size settles that little, and the report is told so.
                EXPECT_FALSE(fund.FundFlag);
                continue;
            }
            if (!fund.FundFlag) {
                // Then some check fails at every size: the report names no optimum.
                continue;
            }
            // The settlement tables: s1 + s2 and s1;gd + s2 within Sreq for both limit states.
            EXPECT_LE(f.Values[17] + f.Values[19], sf.Summary.SreqSTRGEO + 1e-9);
            EXPECT_LE(f.Values[18] + f.Values[19], sf.Summary.SreqSTRGEO + 1e-9);
            EXPECT_LE(f.Values[20] + f.Values[22], sf.Summary.SreqSLS + 1e-9);
            EXPECT_LE(f.Values[21] + f.Values[22], sf.Summary.SreqSLS + 1e-9);
            ++optimised;
            EXPECT_NEAR(f.Values[2], fund.FundKindValues[1], 1e-9); // the verified width is the optimal one
            EXPECT_GE(f.Values[10], f.Values[11] - 0.001);          // drained Rd >= Vd
            EXPECT_GE(f.Values[12], f.Values[13] - 0.001);          // punch through
            if (f.Code1 != 0) {
                EXPECT_GE(f.Values[8], f.Values[9] - 0.001);
            }
            EXPECT_TRUE(f.Flag1);
            EXPECT_TRUE(f.Flag2);
            if (fund.FundKind == 1) {
                EXPECT_NEAR(f.Values[1], fund.FundKindValues[2], 1e-9);
                const double length = vary ? std::round(fund.FundKindValues[1] * 1.5 * 100.0) / 100.0 : 3.0;
                EXPECT_NEAR(fund.FundKindValues[2], length, 1e-9);
            }
        }
        if (c.SreqULS >= 0.001) {
            EXPECT_GT(optimised, 0);
        }
    }
}

// The spread of the capacities per CPT that the report judges (Delta Rc;cal;max and
// Rc;cal;max;gem) follows from the capacity table it prints: the first pile type's Rc;cal;max
// per CPT at the deepest level of the trajectory, or at the fixed level of a fixed-level design.
TEST_F(EndToEnd, TheCPTSpreadFollowsFromTheCapacityTable)
{
    for (const Scenario& s : {kScenarios[0], kScenarios[1]}) {
        SCOPED_TRACE(s.name);
        const fs::path pli = ProjectFile(s);
        TKSoilList soils;
        std::string error;
        std::unique_ptr<TPLGlobals> project = TPLGlobals::ReadProjectFile(pli.string(), soils, error);
        ASSERT_TRUE(project) << error;
        project->MainCalculationType = static_cast<std::uint8_t>(s.mainType);
        project->SubCalculationType = static_cast<std::uint8_t>(s.subType);
        auto results = CalculatedResults(*project, (dir_ / (std::string("spread-") + s.name)).string());
        const bool levels = s.subType == 2;
        const int cpts = levels ? results->PrelIndiResult(1, results->LevelCount, 1).RowCount
                                : results->PrelResult(1, 1).RowCount;
        ASSERT_GE(cpts, 2);
        std::vector<double> printed;
        for (int c = 1; c <= cpts; ++c)
            printed.push_back(levels ? results->PrelIndiResult(1, results->LevelCount, c).RcCalMax
                                     : results->PrelResult(1, c).RcCalMax);
        const auto [low, high] = std::minmax_element(printed.begin(), printed.end());
        double mean = 0.0;
        for (double v : printed)
            mean += v / static_cast<double>(printed.size());
        EXPECT_GT(*low, 100.0); // a pile's capacity in kN, not a figure of its own
        EXPECT_DOUBLE_EQ(results->CPTTestLevelValue1, *high - *low);
        EXPECT_NEAR(results->CPTTestLevelValue2, mean, 0.005);
    }
}

// A tension design names the Ksi that gives Rt;d: the smaller of [(Rs;cal)min / Ksi4] / Gamma_s;t
// and [(Rs;cal)avg / Ksi3] / Gamma_s;t; each CPT's share of tension from cohesive layers is its
// own (the example's shaft stands in clay and peat).
TEST_F(EndToEnd, TensionDesignNamesTheKsiOfItsRtd)
{
    const fs::path pli = ProjectFile(kScenarios[6]);
    TKSoilList soils;
    std::string error;
    std::unique_ptr<TPLGlobals> project = TPLGlobals::ReadProjectFile(pli.string(), soils, error);
    ASSERT_TRUE(project) << error;
    TPLCalcControlBPandTP& control = *project->CalcControl;
    if (!control.GetTensionPileType()) control.SetTensionPileType(&project->TensionPileTypes->GetType(0));
    auto results = CalculatedResults(*project, (dir_ / "ksi").string());
    ASSERT_GT(results->LevelCount, 0);
    bool cohesive = false;
    for (int l = 1; l <= results->LevelCount; ++l) {
        TensionCURResultsOverallRec o;
        results->GetTensionCUROverallResult(1, 1, l, o);
        if (o.LevelCount < l) continue;
        SCOPED_TRACE(o.Level);
        EXPECT_EQ(o.RtD, std::min(o.RtDMin, o.RtDAvg));
        EXPECT_EQ(o.KsiUsedText, o.RtDMin < o.RtDAvg ? "ksi4" : "ksi3");
        for (int c = 1; c <= results->TensionCPTCount; ++c) {
            TensionCURResultsRec r;
            results->GetTensionCURResult(c, 1, 1, l, r);
            EXPECT_GE(r.ResultValue5, 0.0);
            EXPECT_LE(r.ResultValue5, 100.0);
            cohesive = cohesive || r.ResultValue5 > 0.0;
        }
    }
    EXPECT_TRUE(cohesive);
}
