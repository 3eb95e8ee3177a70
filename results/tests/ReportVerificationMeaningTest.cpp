// The verification chapters of reports calculated end to end by the stand-in kernel of the build,
// read against the meaning of the input: the design load the report prints is the load of the
// input's foundation plan, the rigidity and the required rotations are the input's, the factors are
// the ones the user gave, and every verdict follows from the numbers printed beside it.
#include <charconv>
#include <cmath>
#include <filesystem>
#include <regex>

#include "MPLReportDumpFile.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLFoundationModel.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLTypeTPList.h"
#include "PyloraGolden.h"
#include "ReportDocumentTestSupport.h"
#include "StandinKernelScope.h"

using namespace reportdoc;
namespace fs = std::filesystem;

namespace {

constexpr double kKiloNewton = 0.0005; // printed with three decimals
constexpr double kFactor = 0.00005;    // printed with four decimals

// The number after the first match of Pattern's group 1 in Text; NaN when none.
// A number as the report prints it, whatever the test process's locale.
double Num(const std::string& Text)
{
    double value = std::nan("");
    std::from_chars(Text.data(), Text.data() + Text.size(), value);
    return value;
}

double NumberAfter(const std::string& Text, const std::string& Pattern)
{
    std::smatch m;
    if (!std::regex_search(Text, m, std::regex(Pattern))) return std::nan("");
    return Num(m[1].str());
}

bool Has(const std::string& Text, const std::string& Part)
{
    return Text.find(Part) != std::string::npos;
}

// Whether one line of Text matches Pattern.
bool HasLine(const std::string& Text, const std::string& Pattern)
{
    return std::regex_search(Text, std::regex("(^|\n)[^\n]*" + Pattern + "[^\n]*"));
}

class VerificationMeaning : public ReportTest {
protected:
    // The shipped example File as a complete verification (or as Main/Sub), after Change.
    std::unique_ptr<TPLGlobals> Example(const char* File, int Main = 1, int Sub = 1)
    {
        const fs::path input = dir / File;
        input_ = input.string();
        fs::copy_file(pylora::testing::SourceDir() / "examples" / File, input, fs::copy_options::overwrite_existing);
        std::string error;
        auto project = TPLGlobals::ReadProjectFile(input.string(), soils_, error);
        EXPECT_TRUE(project) << error;
        if (!project) return project;
        project->MainCalculationType = static_cast<std::uint8_t>(Main);
        project->SubCalculationType = static_cast<std::uint8_t>(Sub);
        TPLCalcControlBPandTP& control = *project->CalcControl;
        const int model = ModelDigit(project->FoundationModel->GetModel());
        if (model == 0 && !control.GetBearingPileType()) control.SetBearingPileType(&project->BearingPileTypes->GetType(0));
        if (model == 1 && !control.GetTensionPileType()) control.SetTensionPileType(&project->TensionPileTypes->GetType(0));
        return project;
    }

    // Calculates Project with the stand-in and builds its report (English).
    TPLReportDumpFile& Calculate(TPLGlobals& Project)
    {
        const std::string base = (dir / fs::path(input_).stem()).string();
        TPLDumpFile frame;
        frame.FileName = base + ".pld";
        frame.CompanyName = "Test company";
        TPLKernelRunReport run;
        pylora::testing::dump::WriteDump(frame, Project, [&] { run = RunKernelCalculation(Project, base, nullptr, nullptr); });
        EXPECT_TRUE(run.Succeeded) << run.ErrorText;
        report_ = std::make_unique<TPLReportDumpFile>();
        report_->InputFileName = input_;
        report_->BuildReport();
        return *report_;
    }

    std::string Text(const std::string& Id) { return SectionText(*report_, Id); }

    std::string input_;
    std::unique_ptr<TPLReportDumpFile> report_;
    kdoc::StandinKernelScope standin_{PYLORA_STANDIN_KERNEL};
};

struct PileCase {
    const char* name;
    bool rigid;
    int rotationULS, rotationSLS; // required reciprocal rotations
    double heavyLoad;             // the design load of the first pile (the others keep theirs)
};

class BearingPileVerification : public VerificationMeaning, public ::testing::WithParamInterface<PileCase> {};

TEST_P(BearingPileVerification, PrintsTheInputsLoadsRigidityRotationsAndVerdictsThatFollow)
{
    const PileCase& c = GetParam();
    auto project = Example("BearingPiles.pli");
    ASSERT_TRUE(project);
    TPLCalculationOptions& o = *project->CalculationOptions;
    o.SuperstructureRigidity = c.rigid ? 1 : 0;
    o.ReciprocalRotationULS = c.rotationULS;
    o.ReciprocalRotationSLS = c.rotationSLS;
    TPLPositionPilesList& piles = *project->BearingPilePositions;
    ASSERT_GT(piles.Count(), 1);
    piles.GetPosition(0).DesignLoadULS = c.heavyLoad;
    piles.GetPosition(0).DesignLoadSLS = c.heavyLoad * 0.75;
    double largest = 0.0, total = 0.0;
    for (int i = 0; i < piles.Count(); ++i) {
        largest = std::max(largest, piles.GetPosition(i).DesignLoadULS);
        total += piles.GetPosition(i).DesignLoadULS;
    }
    Calculate(*project);

    // EQU: the load of the input against the capacity of the weakest CPT (of all piles when rigid).
    const std::string equ = Text("VerificationOfLimitState1ASection");
    EXPECT_EQ(Has(equ, "Rigid superstructure, verify total load"), c.rigid) << equ;
    EXPECT_EQ(Has(equ, "Non rigid superstructure"), !c.rigid) << equ;
    const double fcd = NumberAfter(equ, R"(Fc;d =\|\|(-?[0-9.]+) \[kN\])");
    const double rcd = NumberAfter(equ, R"(Rc;d =\|\|(-?[0-9.]+) \[kN\])");
    EXPECT_NEAR(fcd, c.rigid ? total : largest, kKiloNewton) << equ;
    const std::string table = Text("BPBearingCapShaftTipTable1BSection");
    std::regex row(R"(\|[0-9.]+\|[0-9.]+\|([0-9.]+)\n)");
    double weakest = 1e300;
    for (auto it = std::sregex_iterator(table.begin(), table.end(), row); it != std::sregex_iterator(); ++it)
        weakest = std::min(weakest, Num((*it)[1].str()));
    ASSERT_LT(weakest, 1e300) << table;
    EXPECT_NEAR(rcd, c.rigid ? weakest * piles.Count() : weakest, kKiloNewton) << equ << table;
    EXPECT_EQ(Has(equ, "limit state EQU are met"), fcd <= rcd) << equ;
    EXPECT_EQ(Has(equ, "limit state EQU are NOT met"), fcd > rcd) << equ;

    // STR/GEO and serviceability: the rotation the input requires, a verdict from the two printed.
    for (const auto& [id, required] : {std::pair{"VerificationOfLimitState1BSection", c.rotationULS},
                                       std::pair{"VerificationOfLimitState2Section", c.rotationSLS}}) {
        const std::string t = Text(id);
        if (c.rigid) {
            EXPECT_TRUE(Has(t, "indicated to be rigid")) << t;
            EXPECT_FALSE(Has(t, "rotation requirements")) << t;
            continue;
        }
        const double calculated = NumberAfter(t, R"(calculated value = \|+1 / +([0-9]+) \[--\])");
        const double printedRequired = NumberAfter(t, R"(required value = \|+1 / +([0-9]+) \[--\])");
        EXPECT_EQ(printedRequired, required) << t;
        EXPECT_GT(calculated, 0) << t;
        EXPECT_EQ(HasLine(t, "rotation requirements of [^\n]* are met"), calculated >= required) << t;
        EXPECT_EQ(HasLine(t, "rotation requirements of [^\n]* are NOT met"), calculated < required) << t;
        // The two piles named are piles of the plan.
        std::smatch m;
        ASSERT_TRUE(std::regex_search(t, m, std::regex(R"(between piles  (.+)  and (.+)\n)"))) << t;
        bool first = false, second = false;
        for (int i = 0; i < piles.Count(); ++i) {
            first = first || piles.GetPosition(i).GetName() == m[1].str();
            second = second || piles.GetPosition(i).GetName() == m[2].str();
        }
        EXPECT_TRUE(first && second) << t;
        const double sd = NumberAfter(t, R"(Sd +=\|\|([0-9.]+) \[m\])");
        const double sreq = NumberAfter(t, R"(Sreq =\|\|([0-9.]+) \[m\])");
        EXPECT_EQ(HasLine(t, "settlement requirements of [^\n]* are NOT met"), sd > sreq) << t;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BearingPileVerification,
    ::testing::Values(PileCase{"NonRigidStandardCriteria", false, 100, 300, 850.0},
                      PileCase{"NonRigidOwnCriteriaHeavyPile", false, 300, 250, 1400.0},
                      PileCase{"NonRigidStrictCriteria", false, 100000, 100000, 1400.0},
                      PileCase{"RigidOverloaded", true, 300, 250, 5000.0}),
    [](const ::testing::TestParamInfo<PileCase>& info) { return std::string(info.param.name); });

// The user's pile factors of a type of its own reach the pile-factor table of the report.
TEST_F(VerificationMeaning, UserDefinedPileFactorsArePrinted)
{
    auto project = Example("BearingPiles.pli");
    ASSERT_TRUE(project);
    TPLBearingPileType& type = *project->CalcControl->GetBearingPileType();
    type.PileType = kPileTypeUserVibrating;
    type.SandExecutionPileType = kPileTypeUserValue;
    type.SandExecutionFactor = 0.0115;
    type.ClayExecutionKind = 1;
    type.ClayExecutionFactor = 0.0062;
    type.PileClassPileType = kPileTypeUserValue;
    type.PileClassFactor = 0.55;
    Calculate(*project);
    const std::string t = Text("PileFactorsByPileTableSection0");
    std::regex row(R"(\|([0-9.]+)\|([0-9.]+)\|([0-9.]+)\n)");
    int rows = 0;
    for (auto it = std::sregex_iterator(t.begin(), t.end(), row); it != std::sregex_iterator(); ++it, ++rows) {
        EXPECT_NEAR(Num((*it)[1].str()), 0.0115, kFactor) << t;
        EXPECT_NEAR(Num((*it)[2].str()), 0.0062, kFactor) << t;
        EXPECT_NEAR(Num((*it)[3].str()), 0.55, kFactor) << t;
    }
    EXPECT_EQ(rows, project->CalcControl->SelectedProfiles->Count()) << t;
}

TEST_F(VerificationMeaning, TensionPileVerificationPrintsTheInputsTensionAndItsParameters)
{
    for (const bool rigid : {false, true}) {
        SCOPED_TRACE(rigid ? "rigid" : "non-rigid");
        auto project = Example("TensionPiles.pli");
        ASSERT_TRUE(project);
        TPLCalculationOptions& o = *project->CalculationOptions;
        o.SuperstructureRigidity = rigid ? 1 : 0;
        o.ReciprocalRotationULS = 250;
        TPLPositionPilesList& piles = *project->TensionPilePositions;
        ASSERT_GT(piles.Count(), 1);
        piles.GetPosition(1).MaxForce = 450.0;
        double largest = 0.0, total = 0.0;
        for (int i = 0; i < piles.Count(); ++i) {
            largest = std::max(largest, piles.GetPosition(i).MaxForce);
            total += std::max(piles.GetPosition(i).MaxForce, 0.0);
        }
        Calculate(*project);

        const std::string equ = Text("VerificationOfLimitState1ASection");
        EXPECT_EQ(Has(equ, "Rigid superstructure"), rigid) << equ;
        const double ftd = NumberAfter(equ, R"(Ft;d =\|\|(-?[0-9.]+) \[kN\])");
        const double rtd = NumberAfter(equ, R"(Rt;d =\|\|(-?[0-9.]+) \[kN\])");
        EXPECT_NEAR(ftd, rigid ? total : largest, kKiloNewton) << equ;
        // A tension capacity is of the order of the tension, not a ratio.
        EXPECT_GT(rtd, 10.0) << equ;
        EXPECT_EQ(Has(equ, "are met"), ftd <= rtd) << equ;

        const std::string strgeo = Text("VerificationOfLimitState1BSection");
        if (!rigid) {
            EXPECT_EQ(NumberAfter(strgeo, R"(required value = \|+1 / +([0-9]+) \[--\])"), 250) << strgeo;
            EXPECT_GT(NumberAfter(strgeo, R"(calculated value = \|+1 / +([0-9]+) \[--\])"), 0) << strgeo;
        }

        // The calculation parameters of the run, not zeros.
        const std::string factors = Text("PileFactorsSection");
        EXPECT_GT(NumberAfter(factors, R"(xi3 \(NEN[^\n]*\|([0-9.]+)\n)"), 1.0) << factors;
        EXPECT_GT(NumberAfter(factors, R"(xi4 \(NEN[^\n]*\|([0-9.]+)\n)"), 1.0) << factors;
        EXPECT_GT(NumberAfter(factors, R"(gamma;st according[^\n]*\|([0-9.]+)\n)"), 1.0) << factors;

        // A share is a share, and a variation's verdict follows from the variation printed.
        const std::string remarks = Text("RemarksSection");
        const double share = NumberAfter(remarks, R"(cohesive layers \(([0-9.]+)%\))");
        if (!std::isnan(share)) {
            EXPECT_TRUE(share > 50.0 && share <= 100.0) << remarks;
        }
        const double variation = NumberAfter(remarks, R"(The variation \(([0-9.]+)%\))");
        ASSERT_FALSE(std::isnan(variation)) << remarks;
        EXPECT_EQ(Has(remarks, "is ok (<= 12%)"), variation <= 12.0) << remarks;
    }
}

// The user's alpha_t of a tension-pile type of its own reaches the design results' factor table.
TEST_F(VerificationMeaning, UserDefinedAlphaTIsPrinted)
{
    auto project = Example("TensionPiles.pli", 0, 0);
    ASSERT_TRUE(project);
    auto own = [](TPLBearingPileType& Type) {
        Type.TensionPileType = kPileTypeUserVibrating;
        Type.TensionSandExecutionFactor = 0.0134;
        Type.TensionClayExecutionKind = 1;
        Type.TensionClayExecutionFactor = 0.0051;
    };
    for (int i = 0; i < project->TensionPileTypes->Count(); ++i)
        own(project->TensionPileTypes->GetType(i));
    if (const auto& selected = project->CalcControl->SelectedTensionPileTypes)
        for (int i = 0; i < selected->Count(); ++i)
            own(selected->GetType(i));
    TPLReportDumpFile& r = Calculate(*project);
    std::string all;
    for (int i = 0; i < r.Sections.Count(); ++i)
        if (r.Sections.GetSection(i)->Id.find("AlphasTableSection") != std::string::npos) all += Text(r.Sections.GetSection(i)->Id);
    ASSERT_FALSE(all.empty()) << "no alpha_t table";
    EXPECT_TRUE(Has(all, "0.0134")) << all;
    EXPECT_TRUE(Has(all, "0.0051")) << all;
}

// For the bearing-pile test level: the two quantities printed are capacities, and the verdict on
// the variation follows from the variation printed.
TEST_F(VerificationMeaning, CPTTestLevelLinesHoldCapacities)
{
    auto project = Example("BearingPiles.pli");
    ASSERT_TRUE(project);
    Calculate(*project);
    const TPLDumpFile& d = report_->GetResults();
    EXPECT_GE(d.CPTTestLevelValue1, 0.0);
    EXPECT_GT(d.CPTTestLevelValue2, 0.0) << "a mean capacity in kN";
    EXPECT_LE(d.CPTTestLevelValue1, d.CPTTestLevelValue2 * 2.0);
    const std::string remarks = Text("RemarksSection");
    const double variation = NumberAfter(remarks, R"(The variation \(([0-9.]+)%\))");
    ASSERT_FALSE(std::isnan(variation)) << remarks;
    EXPECT_EQ(Has(remarks, "is ok (<= 12%)"), variation <= 12.0) << remarks;
    const std::string warnings = Text("ErrorsAndWarningsSection");
    EXPECT_EQ(Has(warnings, "differs too much"), d.CPTTestLevelValue1 > 0.5 * d.CPTTestLevelValue2) << warnings;
}

TEST_F(VerificationMeaning, ShallowFoundationRotationsAreTheInputs)
{
    auto project = Example("ShallowFoundations.pli");
    ASSERT_TRUE(project);
    TPLCalculationOptions& o = *project->CalculationOptions;
    o.UseInteractionModel = true;
    o.SuperstructureRigidity = 0;
    o.ReciprocalRotationULS = 150;
    o.ReciprocalRotationSLS = 450;
    Calculate(*project);
    for (const auto& [id, required] : {std::pair{"SF1BCheckSettlementTextSection", 150},
                                       std::pair{"SF2CheckSettlementTextSection", 450}}) {
        const std::string t = Text(id);
        const double printed = NumberAfter(t, R"(rotation, required value = 1 / +([0-9]+) \[--\])");
        const double governing = NumberAfter(t, R"(rotation, calculated value = 1 / +([0-9]+) \[--\])");
        EXPECT_EQ(printed, required) << t;
        ASSERT_FALSE(std::isnan(governing)) << t;
        EXPECT_EQ(Has(t, "are NOT met"), required > governing) << t;
    }
}

} // namespace

namespace {

// The rows of a section's text (as SectionText gives it) that begin with the cell Name.
std::vector<std::string> RowsOf(const std::string& Text, const std::string& Name)
{
    std::vector<std::string> rows;
    std::size_t from = 0;
    while (from < Text.size()) {
        const std::size_t end = Text.find('\n', from);
        const std::string line = Text.substr(from, end == std::string::npos ? std::string::npos : end - from);
        if (line.rfind("R|" + Name + "|", 0) == 0 || line.rfind("R|" + Name + " ", 0) == 0) rows.push_back(line);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return rows;
}

} // namespace

// A strip's forces are per metre of its length: with a strip in the plan, the load and force
// tables carry a unit column, "[kN/m]" in the strip's row and "[kN]" in the footing's, in both
// languages.
TEST_F(VerificationMeaning, StripRowsCarryTheirUnit)
{
    for (const int language : {lnEnglish, lnDutch}) {
        SCOPED_TRACE(language);
        SetOutputLanguageCell(language);
        auto project = Example("ShallowFoundations.pli");
        ASSERT_TRUE(project);
        ASSERT_GE(project->ShallowFoundationPositions->Count(), 2);
        Calculate(*project);
        for (const char* id : {"SFVerticalBearingCapUndrainedTableSection", "SFVerticalBearingCapDrainedTableSection",
                               "SFHorizontalBearingCapTableSection"}) {
            SCOPED_TRACE(id);
            const std::string t = Text(id);
            EXPECT_EQ(RowsOf(t, "S1").size(), 1u) << t;
            for (const std::string& row : RowsOf(t, "S1"))
                EXPECT_TRUE(Has(row, "|[kN/m]|")) << row;
            for (const std::string& row : RowsOf(t, "F1")) {
                EXPECT_TRUE(Has(row, "|[kN]|")) << row;
                EXPECT_FALSE(Has(row, "kN/m")) << row;
            }
            EXPECT_TRUE(Has(t, language == lnDutch ? "|Eenheid|" : "|Unit|")) << t;
        }
        for (const char* id : {"SFVerticalLoadsTableSection", "SFHorizontalLoadsTableSection"}) {
            SCOPED_TRACE(id);
            const std::string t = Text(id);
            EXPECT_TRUE(HasLine(t, "\\|\\[kN/m\\]\\|")) << t; // the wall load, carried by the strip
            EXPECT_TRUE(HasLine(t, "\\|\\[kN\\]\\|")) << t;   // the column load, by the footing
        }
    }
    SetOutputLanguageCell(lnEnglish);
}

// The optimisation's design results and the verification at its last iteration agree: the
// optimal width printed is the width w' the stability table verifies, and every bearing check
// of the last iteration passes; a rectangle's length stays when it is to be kept.
TEST_F(VerificationMeaning, OptimalDimensionsAreTheVerifiedOnes)
{
    auto project = Example("ShallowFoundations.pli", 0, 5);
    ASSERT_TRUE(project);
    project->CalculationOptions->RectangularBothSides = false;
    Calculate(*project);
    const std::string design = Text("SFDimensionDesignResultsSection");
    const std::string stability = Text("SFStabilityTableSection");
    const std::vector<std::string> rows = RowsOf(stability, "F1");
    ASSERT_EQ(rows.size(), 1u) << stability;
    const double length = NumberAfter(rows[0], R"(^R\|F1\|\s*([-0-9.]+)\|)");
    const double width = NumberAfter(rows[0], R"(^R\|F1\|\s*[-0-9.]+\|\s*([-0-9.]+)\|)");
    EXPECT_NEAR(length, 3.0, 0.005) << rows[0]; // the example's footing is 3.0 x 3.0 m, its length kept
    EXPECT_NEAR(NumberAfter(design, R"(optimal length found is : *([0-9.]+))"), length, 0.005) << design;
    EXPECT_NEAR(NumberAfter(design, R"(optimal width found is : *([0-9.]+))"), width, 0.005) << design;
    for (const char* id : {"SFVerticalBearingCapUndrainedTableSection", "SFVerticalBearingCapDrainedTableSection",
                           "SFStabilityTableSection"}) {
        const std::string t = Text(id);
        EXPECT_FALSE(Has(t, "FAILED")) << t;
    }
    EXPECT_FALSE(Has(design, "could not")) << design;
}

// Register CPTs are named alike up to their last digits ("CPT000000063044"): every table of the
// report prints each name whole, so that its rows can be told apart.
TEST_F(VerificationMeaning, RegisterCPTNamesStandWholeInEveryTable)
{
    auto project = Example("BearingPiles.pli");
    ASSERT_TRUE(project);
    std::vector<std::string> names;
    for (int i = 0; i < project->Profiles->Count(); ++i) {
        names.push_back("CPT00000006304" + std::to_string(4 + i));
        project->Profiles->GetItem(i)->SetName(names.back());
    }
    ASSERT_GE(names.size(), 2u);
    TPLReportDumpFile& report = Calculate(*project);
    std::string all;
    for (int i = 0; i < report.Sections.Count(); ++i)
        all += SectionText(report, report.Sections.GetSection(i)->Id);
    EXPECT_FALSE(Has(all, "CPT00000..")) << all;
    for (const std::string& name : names)
        EXPECT_TRUE(Has(all, "|" + name) || Has(all, ":" + name)) << name;
}

namespace {

// Moves the profile named Name (in the project's list and in the run's selection) to X, Y.
void MoveProfile(TPLGlobals& Project, const std::string& Name, double X, double Y)
{
    for (TPLGeometry1DWithCPTList* list : {Project.Profiles.get(), Project.CalcControl->SelectedProfiles.get(),
                                           Project.CalcControl->UnselectedProfiles.get()})
        for (int i = 0; list && i < list->Count(); ++i)
            if (TPLGeometry1DWithCPT* item = list->GetItem(i); item->GetName() == Name && item->Profile) {
                item->Profile->X = X;
                item->Profile->Y = Y;
                if (item->CPT) {
                    item->CPT->XLocal = X;
                    item->CPT->YLocal = Y;
                }
            }
}

struct PlanCase {
    const char* name;
    const char* file;
    enum { AsIs, FarApart, Coincide } change;
};

class CPTPlan : public VerificationMeaning, public ::testing::WithParamInterface<PlanCase> {};

} // namespace

// The distance the check allows is printed with the distance the CPTs of the run have (each to
// its nearest other CPT, averaged, from the input's coordinates), and the requirements are said
// to be met only when the plan keeps within it; a plan that does not is named in the warnings.
TEST_P(CPTPlan, DistanceLinesFollowTheCPTsCoordinates)
{
    const PlanCase& c = GetParam();
    auto project = Example(c.file);
    ASSERT_TRUE(project);
    TPLGeometry1DWithCPTList& selected = *project->CalcControl->SelectedProfiles;
    ASSERT_GE(selected.Count(), 2);
    const TPLGeometry1D& first = *selected.GetItem(0)->Profile;
    if (c.change == PlanCase::FarApart)
        for (int i = 0; i < selected.Count(); ++i)
            MoveProfile(*project, selected.GetItem(i)->GetName(), 300.0 * i, 0.0);
    if (c.change == PlanCase::Coincide)
        MoveProfile(*project, selected.GetItem(1)->GetName(), first.X, first.Y);
    std::vector<std::pair<double, double>> at;
    for (int i = 0; i < selected.Count(); ++i)
        at.emplace_back(selected.GetItem(i)->Profile->X, selected.GetItem(i)->Profile->Y);
    double sum = 0.0;
    for (std::size_t a = 0; a < at.size(); ++a) {
        double nearest = 1e300;
        for (std::size_t b = 0; b < at.size(); ++b)
            if (a != b) nearest = std::min(nearest, std::hypot(at[a].first - at[b].first, at[a].second - at[b].second));
        sum += nearest;
    }
    const double expected = sum / static_cast<double>(at.size());
    Calculate(*project);

    const std::string remarks = Text("RemarksSection");
    const std::string warnings = Text("ErrorsAndWarningsSection");
    const double allowed = NumberAfter(remarks, R"(used for this check is ([0-9]+) m\.)");
    ASSERT_FALSE(std::isnan(allowed)) << remarks;
    const double measured = NumberAfter(remarks, R"(to its nearest other CPT is +([0-9.]+) m\.)");
    EXPECT_NEAR(measured, expected, 0.005) << remarks;
    const bool exceeded = Has(warnings, "maximum allowed center to center distance for CPT's is exceeded");
    const bool coincide = Has(warnings, "two or more CPT's coincide");
    EXPECT_EQ(exceeded, measured > allowed) << warnings;
    EXPECT_EQ(coincide, c.change == PlanCase::Coincide) << warnings;
    if (exceeded || coincide) {
        EXPECT_TRUE(Has(warnings, "The CPT's do not meet the requirements set by NEN 9997-1+C2:2017 art. 3.2.3")) << warnings;
        EXPECT_FALSE(Has(remarks, "art. 3.2.3 are met")) << remarks;
    }
    if (c.change == PlanCase::FarApart) {
        EXPECT_TRUE(exceeded) << remarks << warnings;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CPTPlan,
                         ::testing::Values(PlanCase{"BearingAsIs", "BearingPiles.pli", PlanCase::AsIs},
                                           PlanCase{"BearingFarApart", "BearingPiles.pli", PlanCase::FarApart},
                                           PlanCase{"BearingCoincide", "BearingPiles.pli", PlanCase::Coincide},
                                           PlanCase{"TensionAsIs", "TensionPiles.pli", PlanCase::AsIs},
                                           PlanCase{"TensionFarApart", "TensionPiles.pli", PlanCase::FarApart}),
                         [](const ::testing::TestParamInfo<PlanCase>& info) { return std::string(info.param.name); });

// The rise of a tension pile in limit state STR/GEO counts on the design tension capacity: below
// it the rise exceeds the serviceability state's (which counts on the calculated shaft
// resistance), above it there is no rise to show and the rise fails exactly as EQU does.
TEST_F(VerificationMeaning, TensionRiseCountsOnTheDesignCapacity)
{
    for (const double tension : {150.0, 5000.0}) {
        SCOPED_TRACE(tension);
        auto project = Example("TensionPiles.pli");
        ASSERT_TRUE(project);
        project->CalculationOptions->SuperstructureRigidity = 0;
        TPLPositionPilesList& piles = *project->TensionPilePositions;
        for (int i = 0; i < piles.Count(); ++i)
            piles.GetPosition(i).MaxForce = std::min(piles.GetPosition(i).MaxForce, 100.0);
        piles.GetPosition(0).MaxForce = tension;
        Calculate(*project);
        const std::string equ = Text("VerificationOfLimitState1ASection");
        const double ftd = NumberAfter(equ, R"(Ft;d =\|\|(-?[0-9.]+) \[kN\])");
        const double rtd = NumberAfter(equ, R"(Rt;d =\|\|(-?[0-9.]+) \[kN\])");
        const std::string strgeo = Text("VerificationOfLimitState1BSection");
        const std::string sls = Text("VerificationOfLimitState2Section");
        const double sdULS = NumberAfter(strgeo, R"(Sd +=\|\|([0-9.]+) \[m\])");
        const double sdSLS = NumberAfter(sls, R"(Sd +=\|\|([0-9.]+) \[m\])");
        ASSERT_FALSE(std::isnan(sdULS)) << strgeo;
        ASSERT_FALSE(std::isnan(sdSLS)) << sls;
        EXPECT_EQ(ftd > rtd, tension > 1000.0) << equ;
        if (ftd <= rtd) {
            EXPECT_GT(sdULS, sdSLS) << strgeo << sls;
            EXPECT_LT(sdULS, 1.0) << strgeo;
        } else {
            EXPECT_TRUE(HasLine(strgeo, "rise requirements of [^\n]* are NOT met")) << strgeo;
        }
    }
}
