// The main road of each model through the program's main window, offscreen: the example (or a new
// project through the wizard) opened, the real GEF files imported into layered profiles, their
// undetermined layers completed on the layers page, a type added and edited on its page, loads,
// positions (the pile grid dialog for piles), the calculation control, the calculation from the
// calculation page behind the wait window, the design results and the load-settlement curve
// windows checked against the run's results, the report previewed and saved as PDF and RTF, the
// project saved, closed, reopened and compared; then the batch program on the saved project
// writes the same report text as the windows did.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include <QLabel>
#include <QComboBox>
#include <QTextEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "MKTextView.h"
#include "MKReportPreviewDlg.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLDesignResultsDlg.h"
#include "PLLoadSettlementCurve.h"
#include "PLLoadSettlementCurveGraph.h"
#include "PLLoadSettlementCurveResults.h"
#include "MKGlobals.h"
#include "MKNumbers.h"
#include "MKUtils.h"
#include "PLPosition.h"
#include "PLEndToEndRoad.h"
#include "PyloraReaders.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLoads.h"
#include "PLPositionList.h"
#include "PLProductPages.h"
#include "PLProjectTree.h"
#include "PLProjectTreeViewForm.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"
#include "PyloraQtTest.h"
#include "PyloraTest.h"

PYLORA_QT_TEST_APPLICATION("pylora_endtoend_tests");

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& File)
{
    std::ifstream in(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The report's lines without the run's clock: the date and time of the report and of the
// calculation differ between two runs of the same project.
std::vector<std::string> ReportLines(const std::string& Text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= Text.size()) {
        std::size_t end = Text.find('\n', start);
        if (end == std::string::npos) end = Text.size();
        std::string line = Text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bool clock = false;
        for (const char* prefix : {"Date of report:", "Time of report:", "Date of calculation:", "Time of calculation:"})
            clock = clock || line.rfind(prefix, 0) == 0;
        if (!clock) lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// A number of a report text, with either separator; NaN when it is none.
double Number(const std::string& Text)
{
    double value = 0.0;
    return TryStrToFloatAnySeparator(Text, value) ? value : std::nan("");
}

std::string Quoted(const fs::path& Path)
{
    return "'" + Path.string() + "'";
}

std::vector<std::string> SharedGEFFiles()
{
    std::vector<std::string> files;
    for (const char* name : {"cpt.gef", "cpt2.gef"})
        files.push_back((pylora::testing::SharedDir() / "testdata/gef/pygef" / name).string());
    return files;
}

int PositionCount(const TPLGlobals& P, TPLEndToEndModel Model)
{
    switch (Model) {
    case TPLEndToEndModel::BearingPiles: return P.BearingPilePositions->Count();
    case TPLEndToEndModel::TensionPiles: return P.TensionPilePositions->Count();
    case TPLEndToEndModel::ShallowFoundations: return P.ShallowFoundationPositions->Count();
    }
    return -1;
}

const TKList& TypeList(const TPLGlobals& P, TPLEndToEndModel Model)
{
    switch (Model) {
    case TPLEndToEndModel::BearingPiles: return *P.BearingPileTypes;
    case TPLEndToEndModel::TensionPiles: return *P.TensionPileTypes;
    case TPLEndToEndModel::ShallowFoundations: return *P.ShallowFoundationTypes;
    }
    return *P.BearingPileTypes;
}

// The rows of the design results' table of TypeName, each split at its tabs (empty fields left out).
std::vector<std::vector<std::string>> TypeResultRows(const std::string& Text, const std::string& TypeName)
{
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= Text.size();) {
        std::size_t end = Text.find('\n', start);
        if (end == std::string::npos) end = Text.size();
        lines.push_back(Text.substr(start, end - start));
        start = end + 1;
    }
    // "HolOpen 457" on a line of its own (bearing piles) or after "Results for pile type : ".
    auto heading = std::find_if(lines.begin(), lines.end(), [&](const std::string& Line) {
        return Line == TypeName || Line == "Results for pile type : " + TypeName;
    });
    if (heading == lines.end()) return rows;
    int dashes = 0;
    for (auto it = heading + 1; it != lines.end() && !it->empty(); ++it) {
        if (it->rfind("----", 0) == 0) {
            if (++dashes == 3) break;
            continue;
        }
        if (dashes < 2) continue;
        std::vector<std::string> fields;
        for (std::size_t start = 0; start <= it->size();) {
            std::size_t tab = it->find('\t', start);
            if (tab == std::string::npos) tab = it->size();
            if (tab > start) fields.push_back(it->substr(start, tab - start));
            start = tab + 1;
        }
        rows.push_back(fields);
    }
    return rows;
}

class EndToEnd : public ::testing::TestWithParam<TPLEndToEndModel> {
protected:
    static void SetUpTestSuite() { RegisterProductPages(); }
};

// The road of one model from the example or from a new project through the wizard.
void WalkTheMainRoad(TPLEndToEndModel model, bool fromNewProject)
{
    const bool shallow = model == TPLEndToEndModel::ShallowFoundations;
    TPLEndToEndMainForm form(model, PYLORA_STANDIN_KERNEL);
    form.show();
    TPLEndToEndMainForm::Settle();
    EXPECT_EQ(form.size(), QSize(1100, 720)) << "the window keeps the road's size when it shows";

    int profilesBefore = 0;
    if (fromNewProject) {
        // File New and the wizard: the model, then the real GEF files imported into profiles.
        ASSERT_NO_THROW(form.NewProjectThroughWizard(SharedGEFFiles()));
        ASSERT_EQ(form.Project().Profiles->Count(), 2) << ::testing::PrintToString(form.Boxes().Messages());
    } else {
        // The example opens on its top view; the real GEF files are imported into profiles.
        ASSERT_NO_THROW(form.OpenExample());
        EXPECT_EQ(TPLProjectTreeViewForm::Caption(form.ProjectTree()->SelectedNode()), "Top View Foundation");
        profilesBefore = form.Project().Profiles->Count();
        ASSERT_EQ(form.ImportCPTFiles(SharedGEFFiles()), 2) << ::testing::PrintToString(form.Boxes().Messages());
        ASSERT_TRUE(form.InputForm());
        EXPECT_EQ(form.InputForm()->CurrentProfileItem(), form.Project().Profiles->GetItem(profilesBefore));
    }
    TPLProjectTreeViewForm& tree = *form.ProjectTree();
    TPLGlobals* p = &form.Project();

    // The profiles have layers interpreted from their CPTs.
    ASSERT_EQ(p->Profiles->Count(), profilesBefore + 2);
    std::vector<std::string> imported;
    for (int i = profilesBefore; i < p->Profiles->Count(); ++i) {
        const TPLGeometry1D& profile = *p->Profiles->GetProfile(i);
        imported.push_back(p->Profiles->GetItem(i)->GetName());
        SCOPED_TRACE(imported.back());
        EXPECT_GE(profile.GetLayerCount(), 2);
        EXPECT_TRUE(profile.AreLayersDescending());
        EXPECT_LT(profile.PileTipLevel, profile.GetTopLevel(0));
        EXPECT_TRUE(tree.FindChild(tree.FindNode("Profiles"), imported.back()));
    }
    // What the GEF reader noticed reaches the user in one summary of the import, with a line
    // for each file.
    ASSERT_TRUE(form.LogMessagesForm());
    const std::vector<std::string> summary = form.LogMessagesForm()->Lines();
    int files = 0;
    for (const std::string& line : summary)
        if (line.find(".gef: imported as ") != std::string::npos) ++files;
    EXPECT_EQ(files, 2) << ::testing::PrintToString(summary);
    EXPECT_EQ(summary.front(), "2 of the 2 selected files imported, 2 profiles added.");
    form.Boxes().Requests.clear();
    // The layers the classification could not name get a real material on the layers page.
    int completed = 0;
    ASSERT_NO_THROW(completed = form.CompleteUndeterminedLayers(profilesBefore));
    EXPECT_GT(completed, 0) << "cpt2.gef leaves layers undetermined";
    for (int i = profilesBefore; i < p->Profiles->Count(); ++i) {
        std::string messages;
        p->Profiles->GetProfile(i)->Validate(static_cast<int>(model), messages);
        EXPECT_EQ(messages, "");
    }

    // A type added through the tree and edited on its page: the tree follows its name.
    const int typesBefore = TypeList(*p, model).Count();
    TPLBearingPileType* type = nullptr;
    EXPECT_NO_THROW(type = &form.AddAndEditType()) << ::testing::PrintToString(form.Boxes().Messages());
    ASSERT_TRUE(type);
    const std::string typeName = type->GetName();
    EXPECT_EQ(TypeList(*p, model).Count(), typesBefore + 1);
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree.SelectedNode()), typeName);
    if (shallow) {
        EXPECT_EQ(type->FoundationShape, fsRound);
        EXPECT_EQ(typeName, "Round 2500");
    } else {
        EXPECT_EQ(type->Shape, psHolOpen);
        EXPECT_NEAR(type->HolOpenExternalDiameter, 0.457, 1e-9);
        EXPECT_EQ(typeName, "HolOpen 457");
    }

    // Loads (a footing takes the last one) and positions.
    if (shallow) {
        const int loads = p->Loads->Count();
        ASSERT_NO_THROW(form.AddLoad());
        ASSERT_EQ(p->Loads->Count(), loads + 1);
        EXPECT_DOUBLE_EQ(p->Loads->GetLoad(loads).VerticalLoadULS, 900.0);
        EXPECT_DOUBLE_EQ(p->Loads->GetLoad(loads).VerticalLoadSLS, 700.0);
    }
    const int positionsBefore = PositionCount(*p, model);
    int positions = 0;
    ASSERT_NO_THROW(positions = form.PlacePositions()) << ::testing::PrintToString(form.Boxes().Messages());
    EXPECT_EQ(positions, PositionCount(*p, model));
    if (shallow) {
        ASSERT_EQ(positions, positionsBefore + 1);
        const TPLPosition& footing = p->ShallowFoundationPositions->GetPosition(positions - 1);
        EXPECT_EQ(footing.Owner, p);
        ASSERT_TRUE(footing.GetFoundationType());
        EXPECT_EQ(footing.GetFoundationType()->GetName(), typeName);
        ASSERT_TRUE(footing.GetLoad());
        EXPECT_EQ(footing.GetLoad(), &p->Loads->GetLoad(p->Loads->Count() - 1));
        if (positions > 1) {
            EXPECT_DOUBLE_EQ(footing.FoundationX,
                             p->ShallowFoundationPositions->GetPosition(positions - 2).FoundationX + 4.0);
        }
    } else {
        const TPLPositionPilesList& piles =
            model == TPLEndToEndModel::TensionPiles ? *p->TensionPilePositions : *p->BearingPilePositions;
        ASSERT_EQ(positions, 6);
        std::set<double> xs, ys;
        for (int i = 0; i < positions; ++i) {
            xs.insert(piles.GetPosition(i).X);
            ys.insert(piles.GetPosition(i).Y);
        }
        ASSERT_EQ(xs.size(), 3u);
        ASSERT_EQ(ys.size(), 2u);
        EXPECT_DOUBLE_EQ(*xs.rbegin() - *xs.begin(), 5.0);
        EXPECT_DOUBLE_EQ(*ys.rbegin() - *ys.begin(), 2.5);
        for (int i = 0; i < positions; ++i)
            EXPECT_EQ(piles.GetPosition(i).GetName(), std::to_string(i + 1));
        if (model == TPLEndToEndModel::BearingPiles) {
            EXPECT_DOUBLE_EQ(piles.GetPosition(5).DesignLoadULS, 400.0);
            EXPECT_DOUBLE_EQ(piles.GetPosition(5).DesignLoadSLS, 300.0);
        }
    }

    // The calculation control: the new profiles and type selected, the trajectory interval.
    ASSERT_NO_THROW(form.SetCalculationOptions(imported, typeName));
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(tree.SelectedNode()), "Calculation");
    if (!shallow) {
        const TPLCalcControlBPandTP& control = *p->CalcControl;
        for (const std::string& name : imported)
            EXPECT_TRUE(control.SelectedProfiles->FindByName(name)) << name;
        const TKList& selectedTypes = model == TPLEndToEndModel::TensionPiles
                                          ? static_cast<const TKList&>(*control.SelectedTensionPileTypes)
                                          : static_cast<const TKList&>(*control.SelectedBearingPileTypes);
        EXPECT_TRUE(selectedTypes.FindByName(typeName));
        EXPECT_DOUBLE_EQ(control.TrajectoryInterval, 0.5);
    }

    // The calculation with the stand-in behind the wait window.
    TPLRunOutcome run = form.CalculateProject();
    ASSERT_FALSE(run.Failed) << run.ErrorText;
    EXPECT_EQ(form.WaitCaption, "Calculating, please wait");
    EXPECT_GT(form.WaitProgress, 0);
    EXPECT_FALSE(form.Core().AreResultsOutdated());

    // The design results of the run: the new type over the new CPTs.
    if (!shallow) {
        TPLDesignResultsDlg* design = nullptr;
        ASSERT_NO_THROW(design = form.OpenDesignResults());
        ASSERT_TRUE(design->ResultsRead);
        const std::string text = design->ResultMemo->toPlainText().toStdString();
        // The new type's table: a row per level of the trajectory typed on the calculation page
        // and per CPT, the new CPTs among them with a bearing capacity.
        const std::vector<std::vector<std::string>> rows = TypeResultRows(text, typeName);
        ASSERT_FALSE(rows.empty()) << text.substr(0, 3000);
        EXPECT_DOUBLE_EQ(Number(rows.front().front()), p->CalcControl->TrajectoryBegin);
        if (model == TPLEndToEndModel::BearingPiles) {
            for (const std::string& name : imported) {
                SCOPED_TRACE(name);
                const std::string cell = name.size() > 12 ? name.substr(0, 10) + ".." : name;
                const auto row = std::find_if(rows.begin(), rows.end(), [&](const std::vector<std::string>& r) {
                    return r.size() > 1 && r[1] == cell;
                });
                ASSERT_NE(row, rows.end());
                EXPECT_GT(Number(row->back()), 0.0) << ::testing::PrintToString(*row);
            }
        } else {
            // Tension piles: Rt;d over all CPTs per level, rising with the depth.
            ASSERT_GE(rows.back().size(), 4u);
            EXPECT_GT(Number(rows.back()[3]), Number(rows.front()[3]));
        }
        std::vector<std::string> cpts;
        for (int i = 0; i < design->CPTComboBox->count(); ++i)
            cpts.push_back(design->CPTComboBox->itemText(i).toStdString());
        for (const std::string& name : imported)
            EXPECT_NE(std::find(cpts.begin(), cpts.end(), name), cpts.end()) << ::testing::PrintToString(cpts);
        std::vector<std::string> types;
        for (int i = 0; i < design->PileTypeComboBox->count(); ++i)
            types.push_back(design->PileTypeComboBox->itemText(i).toStdString());
        EXPECT_NE(std::find(types.begin(), types.end(), typeName), types.end()) << ::testing::PrintToString(types);
    }
    // The load-settlement curve comes of a verification of the new type.
    if (model == TPLEndToEndModel::BearingPiles) {
        ASSERT_NO_THROW(form.ChooseVerification(typeName));
        run = form.CalculateProject();
        ASSERT_FALSE(run.Failed) << run.ErrorText;
        TPLLoadSettlementCurveGraph* curve = nullptr;
        ASSERT_NO_THROW(curve = form.OpenLoadSettlementCurve());
        TPLCurveResults results;
        EXPECT_TRUE(form.Boxes().Requests.empty()) << ::testing::PrintToString(form.Boxes().Messages());
        ASSERT_TRUE(LoadCurveResults(Globals().GetDumpFileName(), results));
        ASSERT_TRUE(results.PileType);
        EXPECT_EQ(results.PileType->GetName(), typeName);
        EXPECT_GT(results.GEO.Fc, 0.0);
        std::string label1, label2;
        GetCurveLabels(results.GEO, label1, label2);
        EXPECT_EQ(curve->ProjectLabel1->text().toStdString(), label1);
        EXPECT_EQ(curve->ProjectLabel2->text().toStdString(), label2);
    }

    // The report previewed and saved as PDF and RTF from the preview.
    std::unique_ptr<TKReportPreviewDlg> preview(form.PreviewReport());
    ASSERT_FALSE(preview->Pages.Pages.empty());
    const fs::path pdf = form.SaveReportAs(*preview, "Report.pdf");
    EXPECT_EQ(std::system(("qpdf --check " + Quoted(pdf) + " >/dev/null").c_str()), 0);
    const fs::path rtf = form.SaveReportAs(*preview, "Report.rtf");
    EXPECT_EQ(ReadFile(rtf).rfind("{\\rtf", 0), 0u);
    preview.reset();

    // Saved, closed and reopened: the same tree, type, positions and selection.
    const TPLTreeContent before = TreeContentOf(p, true);
    const int selectedProfiles = p->CalcControl->SelectedProfiles->Count();
    fs::path saved;
    ASSERT_NO_THROW(saved = form.SaveCloseReopen("Walked"));
    p = &form.Project();
    const TPLTreeContent after = TreeContentOf(p, true);
    EXPECT_EQ(after.Profiles, before.Profiles);
    EXPECT_EQ(after.Types, before.Types);
    EXPECT_EQ(after.Loads, before.Loads);
    EXPECT_EQ(FlattenTree(BuildProjectTree(after)), FlattenTree(BuildProjectTree(before)));
    EXPECT_EQ(PositionCount(*p, model), positions);
    EXPECT_EQ(p->CalcControl->SelectedProfiles->Count(), selectedProfiles);
    const auto* reread = dynamic_cast<const TPLBearingPileType*>(TypeList(*p, model).FindByName(typeName));
    ASSERT_TRUE(reread);
    if (!shallow) {
        EXPECT_NEAR(reread->HolOpenExternalDiameter, 0.457, 1e-9);
    }
    EXPECT_TRUE(form.ProductCore().AreResultsAvailable());
    EXPECT_TRUE(form.Boxes().Requests.empty()) << ::testing::PrintToString(form.Boxes().Messages());
    const std::string windowText = ReadFile(form.ExportReportText());
    ASSERT_FALSE(windowText.empty());

    // The batch program on a copy of the saved project writes the same report text.
    const fs::path batch = form.Folder() / "batch";
    fs::create_directories(batch / "settings");
    fs::copy_file(saved, batch / saved.filename());
    const std::string command = "PYLORA_SETTINGS_DIR=" + Quoted(batch / "settings") + " " + Quoted(PYLORA_PROGRAM) +
                                " /b /rt " + Quoted(batch / saved.filename()) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadFile(batch / "Batch.log");
    const std::vector<std::string> batchLines = ReportLines(ReadFile(batch / "Walked.txt"));
    const std::vector<std::string> windowLines = ReportLines(windowText);
    for (std::size_t i = 0; i < std::min(windowLines.size(), batchLines.size()); ++i) {
        ASSERT_EQ(batchLines[i], windowLines[i]) << "report line " << i + 1;
    }
    EXPECT_EQ(batchLines.size(), windowLines.size());

    // The pages as a checking engineer reads them, from the batch (PDF in the page layout of the
    // user's defaults, 30 and 10 mm, and text) and from the desktop's preview saved as PDF: no
    // heading alone at a page's end, nothing cut, every named optimum passing its checks, the
    // text's contents true to its pages.
    const std::string pdfCommand = "PYLORA_SETTINGS_DIR=" + Quoted(batch / "settings") + " " +
                                   Quoted(PYLORA_PROGRAM) + " /b /rp " + Quoted(batch / saved.filename()) +
                                   " >/dev/null 2>&1";
    ASSERT_EQ(std::system(pdfCommand.c_str()), 0) << ReadFile(batch / "Batch.log");
    const std::string checker = Quoted(pylora::testing::SourceDir() / "windows/tests/check-report-pages.py");
    for (const std::string& args : {Quoted(batch / "Walked.pdf") + " --margins 30 10 --text " + Quoted(batch / "Walked.txt"),
                                    Quoted(pdf)}) {
        int status = 0;
        const std::string faults = pylora::testing::RunCommand("/usr/bin/python3 " + checker + " " + args + " 2>&1", status);
        EXPECT_EQ(status, 0) << faults;
    }
}

} // namespace

TEST_P(EndToEnd, FromTheExampleThroughTheWindowsAndTheSameReportByBatch)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    WalkTheMainRoad(GetParam(), false);
}

TEST_P(EndToEnd, FromANewProjectThroughTheWindowsAndTheSameReportByBatch)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    WalkTheMainRoad(GetParam(), true);
}

INSTANTIATE_TEST_SUITE_P(Models, EndToEnd,
                         ::testing::Values(TPLEndToEndModel::BearingPiles, TPLEndToEndModel::TensionPiles,
                                           TPLEndToEndModel::ShallowFoundations),
                         [](const ::testing::TestParamInfo<TPLEndToEndModel>& Info) {
                             return EndToEndModelName(Info.param);
                         });
