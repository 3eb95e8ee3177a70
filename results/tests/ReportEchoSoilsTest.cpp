// The report prints the soils that were calculated: the profiles read from the input echo find
// their layers' materials in the echo's own soils, whatever the program's shared soil collection
// holds since the calculation (a material edited, renamed or deleted). The echo's CPTs hold the
// measured rows that were calculated, sharing the open project's arrays where they are the same.
#include <functional>
#include <memory>
#include <vector>

#include "MKCPTData.h"
#include "PyloraReportRoads.h"
#include "MKSoil.h"
#include "MKSoilDefinition.h"
#include "PLCalculationControl.h"
#include "PLCPTData.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "ReportDocumentTestSupport.h"

using namespace reportdoc;

namespace {

constexpr const char* kClay = "Clay, clean, weak";

Lines DesignResults()
{
    Lines l = {"[PRELIMINARY DESIGN RESULTS]", "4", "1", "2"};
    l = l + Pile("Type 1") + Lines{"[NET RESULTS]"} +
        Table(8, {"1 -14.50 1001 800 150 1650 0.40 'CPT-01'", "2 -15.00 900 700 100 1500 0.35 'CPT-02'"});
    return l + Lines{"[END OF PRELIMINARY DESIGN RESULTS]"};
}

// The program's shared soil collection for the test: the project's soils, as after an open; put
// back as it was afterwards.
class SharedSoilsScope {
public:
    explicit SharedSoilsScope(const TKSoilList& ProjectSoils)
    {
        TKSoilList& shared = SoilCollection();
        while (!shared.Empty())
            saved_.push_back(shared.DeleteItem(0));
        for (int i = 0; i < ProjectSoils.Count(); ++i)
            shared.Add(TKSoil::CreateCopy(&ProjectSoils.GetSoil(i)));
    }
    ~SharedSoilsScope()
    {
        TKSoilList& shared = SoilCollection();
        shared.FreeAllItems();
        for (auto& item : saved_)
            shared.AddItem(std::move(item));
    }
    SharedSoilsScope(const SharedSoilsScope&) = delete;
    SharedSoilsScope& operator=(const SharedSoilsScope&) = delete;

private:
    std::vector<std::unique_ptr<TKObject>> saved_;
};

TEST_F(ReportTest, TheSoilTablesShowTheCalculatedSoilsWhateverBecameOfTheSharedOnes)
{
    // The soils written whole, with the parameters of the foundation module as the program
    // writes them.
    TKSoilDefinition foundation;
    foundation.AddFoundationModule();
    soils_.SetSoilDefinition(&foundation);
    auto project = Project(0, 0, 4);
    const std::string input = WriteDump(*project, DesignResults());
    ASSERT_NE(soils_.FindSoil(kClay), nullptr);
    ASSERT_NEAR(soils_.FindSoil(kClay)->GetValueByName("SoilPhi", false), 17.5, 1e-9);

    // What the report prints while the shared soils are still those that were calculated.
    std::vector<std::string> calculated;
    {
        SharedSoilsScope shared(soils_);
        TPLReportDumpFile report;
        TestDoc::InputFileName(report) = input;
        report.BuildReport();
        for (const char* id : {"SoilDataTableSection0", "SoilDataTableSection1"})
            calculated.push_back(SectionText(report, id));
        report.FinishReport();
    }
    ASSERT_NE(calculated[0].find("17.50"), std::string::npos) << calculated[0];

    struct Case {
        const char* What;
        std::function<void(TKSoilList&)> Change;
    } const cases[] = {
        {"phi edited", [](TKSoilList& s) { s.FindSoil(kClay)->SetValueByName("SoilPhi", TKSoilList::GetSoilVersion(), 12.34); }},
        {"renamed", [](TKSoilList& s) { s.FindSoil(kClay)->SetName("Clay, renamed"); }},
        {"deleted", [](TKSoilList& s) { s.DeleteItem(s.IndexOfName(kClay)); }},
        {"collection emptied", [](TKSoilList& s) { s.FreeAllItems(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        SharedSoilsScope shared(soils_);
        c.Change(SoilCollection());
        TPLReportDumpFile report;
        TestDoc::InputFileName(report) = input;
        report.BuildReport();
        EXPECT_EQ(SectionText(report, "SoilDataTableSection0"), calculated[0]);
        EXPECT_EQ(SectionText(report, "SoilDataTableSection1"), calculated[1]);

        // Every profile the echo read (the project's and both calculation-control lists) takes
        // its materials from the echo's soils.
        const TPLGlobals& echo = report.GetGlobals();
        ASSERT_NE(echo.SoilList, nullptr);
        EXPECT_NE(echo.SoilList, &SoilCollection());
        for (const TPLGeometry1DWithCPTList* list :
             {echo.Profiles.get(), echo.CalcControl->SelectedProfiles.get(), echo.CalcControl->UnselectedProfiles.get()})
            for (int i = 0; i < list->Count(); ++i) {
                const TPLGeometry1D& profile = *list->GetProfile(i);
                EXPECT_EQ(profile.Soils(), echo.SoilList) << profile.GetName();
                for (int k = 0; k < profile.GetLayerCount(); ++k)
                    EXPECT_EQ(profile.GetLayerMaterial(k), echo.SoilList->FindSoil(profile.GetMaterialName(k)))
                        << profile.GetName() << " layer " << k;
            }
        const TKSoil* clay = echo.SoilList->FindSoil(kClay);
        ASSERT_NE(clay, nullptr);
        EXPECT_NEAR(clay->GetValueByName("SoilPhi", false), 17.5, 1e-9);
        report.FinishReport();
    }
}

// The open project of the report: set while it lives.
class OpenProjectScope {
public:
    explicit OpenProjectScope(TPLGlobals& Project) : saved_(GlobalProjectRoot) { GlobalProjectRoot = &Project; }
    ~OpenProjectScope() { GlobalProjectRoot = saved_; }
    OpenProjectScope(const OpenProjectScope&) = delete;
    OpenProjectScope& operator=(const OpenProjectScope&) = delete;

private:
    TPLGlobals* saved_;
};

TEST_F(ReportTest, TheEchoTakesTheOpenProjectsRowsWhereTheyAreTheCalculatedOnes)
{
    auto project = Project(0, 0, 4);
    // As after an open: the rows as the file holds them.
    project->RoundProfilesToStoredDecimals();
    const std::string input = WriteDump(*project, DesignResults());
    TPLCPTData& edited = *project->Profiles->GetCPT(1);
    const double calculatedQc = edited.GetQc(5);
    // Since the calculation one value of the second CPT changed in the open project.
    edited.SetQc(5, calculatedQc + 1.0);

    OpenProjectScope open(*project);
    TPLReportDumpFile report;
    TestDoc::InputFileName(report) = input;
    report.BuildReport();
    const TPLGlobals& echo = report.GetGlobals();
    int shared = 0;
    for (const TPLGeometry1DWithCPTList* list :
         {echo.Profiles.get(), echo.CalcControl->SelectedProfiles.get(), echo.CalcControl->UnselectedProfiles.get()})
        for (int i = 0; i < list->Count(); ++i) {
            const TPLCPTData& cpt = *list->GetCPT(i);
            const TPLCPTData& own = *project->Profiles->FindProfileItem(cpt.GetName())->CPT;
            ASSERT_EQ(cpt.GetRowCount(), own.GetRowCount()) << cpt.GetName();
            if (&own == &edited) {
                EXPECT_FALSE(cpt.SharesRowsWith(own));
                EXPECT_EQ(cpt.GetQc(5), calculatedQc);
            } else {
                EXPECT_TRUE(cpt.SharesRowsWith(own)) << cpt.GetName();
                ++shared;
            }
        }
    EXPECT_GE(shared, 2);

    // A row changed in the open project afterwards leaves the report's as it was.
    TPLCPTData& first = *project->Profiles->GetCPT(0);
    const double before = first.GetQc(3);
    first.SetQc(3, before + 2.0);
    const TPLCPTData& echoFirst = *echo.Profiles->FindProfileItem(first.GetName())->CPT;
    EXPECT_FALSE(echoFirst.SharesRowsWith(first));
    EXPECT_EQ(echoFirst.GetQc(3), before);
    report.FinishReport();
}

}  // namespace
