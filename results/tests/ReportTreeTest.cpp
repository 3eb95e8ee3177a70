// The report's section tree: which sections a project and its results get, their numbers, titles
// and formats, and what happens when the results dump cannot be read.
#include "MKReportErrors.h"
#include "PyloraReportRoads.h"
#include "ReportDocumentTestSupport.h"

using namespace reportdoc;

namespace {

// Net bearing capacity (sub type 4) of two pile types and two CPTs, the second without a correct
// pile tip level.
Lines NetResults(int PileTypes = 2)
{
    // The "4" is the kind of results and matches the sub type of the projects below; then come the
    // numbers of pile types and of CPTs. The tree gets a results table and a comment section for
    // each type counted here.
    Lines l = {"[PRELIMINARY DESIGN RESULTS]", "4", std::to_string(PileTypes), "2"};
    for (int p = 1; p <= PileTypes; ++p)
        l = l + Pile("Type " + std::to_string(p)) + Lines{"[NET RESULTS]"} +
            Table(8, {"1 -14.50 " + std::to_string(1000 + p) + " 800 150 1650 0.40 'CPT-01'",
                      "2 " + std::string(p == 1 ? "*******" : "-15.00") + " 900 700 100 1500 0.35 'CPT-02'"});
    return l + Lines{"[END OF PRELIMINARY DESIGN RESULTS]"};
}

// Compares the start and the end of the section list line by line. The part between them holds the
// remaining pile types of the project, whose number the test takes from the project itself.
TEST_F(ReportTest, NetBearingCapacityDesignTree)
{
    auto project = Project(0, 0, 4);
    TPLReportDumpFile report;
    TestDoc::InputFileName(report) = WriteDump(*project, NetResults());
    report.BuildReport();
    // Each line is the section's number, its identifier, its format in brackets and its title. A
    // section without a format has empty brackets, and one without a title ends in a space, which
    // must stay in the expected text.
    const Lines expected = {
        "1 TableOfContentsId [TableOfContentsFormatId] Table of Contents",
        "2 InputData [] Input Data",
        "2.1 GeneralInputDataSection [ParameterTextFormat] General Input Data",
        "2.2 GeneralReportDataSection [ParameterTextFormat] General Report Data",
        "2.3 ApplicationAreaModelBearingPilesSection [Text01] Application Area Model Bearing Piles",
        "2.4 TypeOfSuperstructureSection [ParameterTextFormat] Superstructure",
        "2.5 GeneralCptDataTextSection [ParameterTextFormat] General CPT Data",
        "2.5.1 sTopViewCPTsSectionId [] View of CPT's in Foundation Plan",
        "2.5.2 GeneralCptDataTableSection [GeneralCptDataTableFormat] ",
        "2.6 SoilDataSection [ParameterTextFormat] Soil Data",
        "2.6.1 SoilDataTextSection0 [Text01] Soil Profile CPT-01",
        "2.6.1.1 SoilDataPictureSection0 [] ",
        "2.6.1.2 SoilDataTableSection0 [SoilDataTableFormat] ",
        "2.6.2 SoilDataTextSection1 [Text01] Soil Profile CPT-02",
        "2.6.2.1 SoilDataPictureSection1 [] ",
        "2.6.2.2 SoilDataTableSection1 [SoilDataTableFormat] ",
        "2.7 FoundationTypeDataTextSection [Text01] Pile Types",
        "2.7.1 FoundationTypeDataPerTypeTextSectionId0 [ParameterTextFormat] Pile type : " +
            project->BearingPileTypes->GetType(0).GetName(),
    };
    const Lines got = SectionList(report);
    // Has to stop the test when the list is too short, as the comparison below would otherwise
    // read past its end.
    ASSERT_GT(got.size(), expected.size());
    EXPECT_EQ(Lines(got.begin(), got.begin() + static_cast<long>(expected.size())), expected);

    // The tail: the plan, options, the calculation parameters and the results chapter.
    const int types = project->BearingPileTypes->Count();
    const std::string t = std::to_string(8);
    // Two sources of names meet here: the sections under 3.3 are titled after the selected types
    // of the project, which must be at least two, while the results tables are titled after the
    // types in the dump, "Type 1" and "Type 2".
    Lines tail = {
        "2.8 FoundationPlanTextSection [Text01] Foundation Plan",
        "2.8.1 TopViewFoundationPlanSectionId [] View of Foundation Plan",
        "2.8.2 FoundationPlanTableSection [FoundationPlanTableFormat] ",
        "2.9 ExcavationDataSectionId [Text01] Excavation Data",
        "2.9.1 ExcavationDataPictureSectionId [] ",
        "2.10 OverrulingParametersSection [ParameterTextFormat] Overruled Parameters",
        "2.11 CalculationOptionsSection [ParameterTextFormat] Calculation Options",
        "2.12 ModelOptionsSectionId [ParameterTextFormat] Model Options",
        "3 Results [] Bearing Piles (EC7-NL): Results Preliminary Design, Pile tip levels and net bearing capacity",
        // Both lists hold lines for this project; the numbers after them move on.
        "3.1 ErrorsAndWarningsSection [Text01] Errors and Warnings",
        "3.2 RemarksSection [Text01] Remarks",
        "3.3 UsedParametersSection [ParameterTextFormat] Calculation Parameters",
        "3.3.1 PileFactorsSection [ParameterTextFormat] Pile Factors",
        "3.3.2 FoundationTypeDataCalcTextSectionId0 [ParameterTextFormat] Pile type : " +
            project->CalcControl->SelectedBearingPileTypes->GetType(0).GetName(),
        "3.3.2.1 PileFactorsByPileTableSection0 [PileFactorsByPileTableFormat] ",
        "3.3.3 FoundationTypeDataCalcTextSectionId1 [ParameterTextFormat] Pile type : " +
            project->CalcControl->SelectedBearingPileTypes->GetType(1).GetName(),
        "3.3.3.1 PileFactorsByPileTableSection1 [PileFactorsByPileTableFormat] ",
        "3.4 PrelNetBearResultTableSection0 [PrelNetBearResultTableFormat] Results for pile type : Type 1",
        "3.4.1 PrelNetBearResultTableCommentSection0 [ParameterTextFormat] ",
        "3.5 PrelNetBearResultTableSection1 [PrelNetBearResultTableFormat] Results for pile type : Type 2",
        "3.5.1 PrelNetBearResultTableCommentSection1 [ParameterTextFormat] ",
        "3.6 DesignSummaryResultSection [ParameterTextFormat] Summary Net Bearing Capacity in kN",
        "3.6.1 DesignSummaryResultTableSection0 [DesignSummaryResultTableFormat0] ",
        "3.6.1.1 DesignSummaryResultTableCommentSection0 [ParameterTextFormat] ",
    };
    // The first pile type is already in the expected start, so the part between adds one section
    // for each further type. With three types that is 18 + 2 + 24 = 44. Any extra or lost section
    // in the middle shows up here, as its lines are not compared.
    ASSERT_EQ(got.size(), expected.size() + static_cast<std::size_t>(types) - 1 + tail.size());
    // Counted back from the end, so the number of pile types does not shift the comparison.
    EXPECT_EQ(Lines(got.end() - static_cast<long>(tail.size()), got.end()), tail);
    report.FinishReport();
    EXPECT_FALSE(report.IsBuilt());
}

// Results that cannot be read must end in an exception with a message for the user, and not in a
// report that lacks its results chapter.
TEST_F(ReportTest, UnreadableResultsStopTheBuild)
{
    auto project = Project(0, 0, 4);
    // The first case breaks off inside a pile, before any table and without the end line. The
    // second has nothing after its kind.
    struct Case {
        const char* name;
        Lines results;
        const char* detail; // part of the message's second line
    } cases[] = {
        {"damaged section", {"[PRELIMINARY DESIGN RESULTS]", "4", "1", "2", "[PILE]", "Pile type = A"}, "Error reading"},
        {"failing kind", {"[PRELIMINARY DESIGN RESULTS]", "6"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new report for each case, so that a failed build cannot influence the next one.
        TPLReportDumpFile report;
        TestDoc::InputFileName(report) = WriteDump(*project, c.results);
        // The message is checked as well as the type, hence a try block and not EXPECT_THROW. An
        // exception of another type is not caught here and fails the test.
        try {
            report.BuildReport();
            ADD_FAILURE() << "built";
        } catch (const EReportDumpFileError& e) {
            const std::string m = e.what();
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with the line.
            EXPECT_EQ(m.rfind("Result could not be read.\n", 0), 0u) << m;
            // An empty detail is found in any text, so the second case checks the first line of
            // the message alone.
            EXPECT_NE(m.find(c.detail), std::string::npos) << m;
        }
        // A build that throws must leave the report in the same state as one that was never built.
        EXPECT_FALSE(report.IsBuilt());
    }
    // Here the input itself does not exist, so the build fails before there are any results to
    // read. Only the type of the exception is checked.
    TPLReportDumpFile missing;
    TestDoc::InputFileName(missing) = (dir / "none.pli").string();
    EXPECT_THROW(missing.BuildReport(), EReportDumpFileError);
}

} // namespace
