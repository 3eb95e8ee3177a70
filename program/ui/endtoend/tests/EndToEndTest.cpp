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

#include "MKGlobals.h"
#include "MKNumbers.h"
#include "MKReportPreviewDlg.h"
#include "MKTextView.h"
#include "MKUtils.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTData.h"
#include "PLCalculationControl.h"
#include "PLDesignResultsDlg.h"
#include "PLEndToEndRoad.h"
#include "PyloraReaders.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLoadSettlementCurve.h"
#include "PLLoadSettlementCurveGraph.h"
#include "PLLoadSettlementCurveResults.h"
#include "PLLoads.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "PLProductPages.h"
#include "PLProjectTree.h"
#include "PLProjectTreeViewForm.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"
#include "PyloraQtTest.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;

PYLORA_QT_TEST_APPLICATION("pylora_endtoend_tests");

namespace fs = std::filesystem;

namespace {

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
        p->Profiles->GetProfile(i)->Validate(ModelFromDigit(static_cast<int>(model)), messages);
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
    EXPECT_EQ(ReadAll(rtf).rfind("{\\rtf", 0), 0u);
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
    const std::string windowText = ReadAll(form.ExportReportText());
    ASSERT_FALSE(windowText.empty());

    // The batch program on a copy of the saved project writes the same report text.
    const fs::path batch = form.Folder() / "batch";
    fs::create_directories(batch / "settings");
    fs::copy_file(saved, batch / saved.filename());
    const std::string command = "PYLORA_SETTINGS_DIR=" + Quoted(batch / "settings") + " " + Quoted(PYLORA_PROGRAM) +
                                " /b /rt " + Quoted(batch / saved.filename()) + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ReadAll(batch / "Batch.log");
    const std::vector<std::string> batchLines = ReportLines(ReadAll(batch / "Walked.txt"));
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
    ASSERT_EQ(std::system(pdfCommand.c_str()), 0) << ReadAll(batch / "Batch.log");
    const std::string checker = Quoted(pylora::testing::SourceDir() / "program/tests/check-report-pages.py");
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

namespace {

// A hand-written GEF CPT of Depth m with rows that cannot be right: qc -0.00076 MPa at 1.00 m, fs
// 2 MPa against qc 1 MPa at 1.50 m, a friction number 0.000 beside fs 0.014 MPa and qc 1 MPa at
// 4.00 m depth.
std::string ImplausibleGEF(int Depth)
{
    std::string f =
        "#GEFID= 1, 1, 0\r\n#FILEOWNER= Field\r\n#FILEDATE= 2026, 12, 17\r\n#PROJECTID= CPT, 4715\r\n"
        "#COMPANYID= Field, 1, 31\r\n#TESTID= ODD\r\n#PROCEDURECODE= GEF-CPT-Report, 1, 1, 2, -\r\n"
        "#COLUMN= 4\r\n#COLUMNINFO= 1, m, sondeerlengte, 1\r\n#COLUMNINFO= 2, MPa, conusweerstand, 2\r\n"
        "#COLUMNINFO= 3, MPa, plaatselijke wrijving, 3\r\n#COLUMNINFO= 4, %, wrijvingsgetal, 4\r\n"
        "#COLUMNVOID= 1, -999999\r\n#COLUMNVOID= 2, -999999\r\n#COLUMNVOID= 3, -999999\r\n"
        "#COLUMNVOID= 4, -999999\r\n#ZID= 31000, -1.00, 0.01\r\n"
        "#XYID= 31000, 116520.00, 469900.00, 0.01, 0.01\r\n"
        "#MEASUREMENTTEXT= 9, maaiveld, vast horizontaal vlak\r\n#COLUMNSEPARATOR= ;\r\n"
        "#RECORDSEPARATOR= !\r\n#EOH=\r\n";
    for (int j = 0; j <= 50 * Depth; ++j) {
        double qc = 8.0, fs = 0.08;
        std::string number = "1.000";
        if (j == 50) qc = -0.00076;
        if (j == 75) qc = 1.0, fs = 2.0, number = "200.000";
        if (j == 200) qc = 1.0, fs = 0.014, number = "0.000";
        f += FloatToStrFPoint(0.02 * j, ffFixed, 15, 2) + ";" + FloatToStrFPoint(qc, ffFixed, 15, 5) + ";" +
             FloatToStrFPoint(fs, ffFixed, 15, 3) + ";" + number + ";!\r\n";
    }
    return f;
}

bool HasLine(const std::vector<std::string>& Lines, const std::string& Text)
{
    return std::any_of(Lines.begin(), Lines.end(),
                       [&](const std::string& l) { return l.find(Text) != std::string::npos; });
}

std::string Level(double Value)
{
    return FloatToStrFPoint(Value, ffFixed, 15, 3);
}

} // namespace

// Real GEF files and a hand-written one through File > New Wizard: the summary says what the
// import assumed and met, and what the project needs before it can be calculated; Start refuses
// the project naming every Undetermined layer of every profile at once, and calculates it once
// they have a material.
TEST(WizardProject, SaysWhatItNeedsAndCalculatesOnceItHasIt)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef");
    RegisterProductPages();
    TPLEndToEndMainForm form(TPLEndToEndModel::BearingPiles, PYLORA_STANDIN_KERNEL);
    form.show();
    TPLEndToEndMainForm::Settle();
    std::vector<std::string> files;
    for (const char* name : {"cpt.gef", "cpt2.gef", "cpt4.gef"})
        files.push_back((pylora::testing::SharedDir() / "testdata/gef/pygef" / name).string());
    const fs::path odd = form.Folder() / "ODD.gef";
    std::ofstream(odd, std::ios::binary) << ImplausibleGEF(25);
    files.push_back(odd.string());
    ASSERT_NO_THROW(form.NewProjectThroughWizard(files));
    TPLGlobals& p = form.Project();
    ASSERT_EQ(p.Profiles->Count(), 4) << ::testing::PrintToString(form.Boxes().Messages());
    ASSERT_TRUE(form.LogMessagesForm());
    const std::vector<std::string> summary = form.LogMessagesForm()->Lines();
    SCOPED_TRACE(::testing::PrintToString(summary));

    std::vector<std::string> names;
    int undetermined = 0, withUndetermined = 0;
    for (int i = 0; i < p.Profiles->Count(); ++i) {
        const TPLGeometry1D& profile = *p.Profiles->GetProfile(i);
        const TKCPTData& cpt = *p.Profiles->GetCPT(i);
        names.push_back(p.Profiles->GetItem(i)->GetName());
        SCOPED_TRACE(names.back());
        // Every phreatic level the import assumed is named with its level.
        const bool assumed = !(std::fabs(cpt.WaterLevel - 987000000.0) > 0.001);
        EXPECT_EQ(HasLine(summary, "Profile " + names.back() +
                                       ": the file gives no water level; the phreatic level "
                                       "is assumed at " +
                                       Level(profile.PhreaticLevel) + " m, 0.50 m below the surface " +
                                       Level(profile.GetTopLevel(0)) + " m."),
                  assumed);
        // A first layer thinner than the minimum thickness is told.
        const double first = profile.GetTopLevel(0) - profile.GetTopLevel(1);
        EXPECT_EQ(HasLine(summary, "Profile " + names.back() + ": layer 1 (" + Level(profile.GetTopLevel(0)) +
                                       " m to " + Level(profile.GetTopLevel(1)) + " m) is " + Level(first) +
                                       " m thick, thinner than"),
                  first < cpt.DepthRange - 0.0005);
        int here = 0;
        for (int l = 0; l < profile.GetLayerCount(); ++l)
            if (profile.GetMaterialName(l) == "Undetermined") ++here;
        undetermined += here;
        if (here > 0) ++withUndetermined;
    }
    // cpt.gef: no water level, its first scan 0.01 m below the ground.
    EXPECT_TRUE(HasLine(summary, "is assumed at"));
    EXPECT_TRUE(HasLine(summary,
                        "is 0.010 m thick, thinner than the CPT's minimum layer thickness of 0.100 m: the "
                        "interpretation gives the span from the ground level to the first scan a layer"));
    // The hand-written file's rows, counted with their levels.
    EXPECT_TRUE(HasLine(summary, "CPT ODD: 1 rows with a negative qc, at -2.000 m;"));
    EXPECT_TRUE(HasLine(summary, "CPT ODD: 1 rows with a friction above their qc, at -2.500 m;"));
    EXPECT_TRUE(
        HasLine(summary, "CPT ODD: 1 rows with a friction number that contradicts their qc and friction"));
    // The real files lie kilometres apart.
    EXPECT_TRUE(HasLine(summary, "from the nearest other CPT of this import"));
    // Where the wizard's pile stands.
    ASSERT_EQ(p.BearingPilePositions->Count(), 1);
    const TPLPosition& pile = p.BearingPilePositions->GetPosition(0);
    EXPECT_TRUE(HasLine(summary,
                        "The wizard places pile 1 at X, Y = " + Level(pile.X) + ", " + Level(pile.Y) + " m"));
    // What the project needs before it can be calculated.
    ASSERT_GT(undetermined, 0) << "the real files leave layers undetermined";
    EXPECT_TRUE(
        HasLine(summary, std::to_string(undetermined) + " layers of " + std::to_string(withUndetermined) +
                             " profiles are Undetermined: the project cannot be calculated until each of "
                             "them has a material."));

    // Start refuses the project, naming every Undetermined layer of every profile at once.
    form.Boxes().Requests.clear();
    ASSERT_NO_THROW(form.SetCalculationOptions(names, ""));
    TPLRunOutcome run = form.CalculateProject();
    ASSERT_TRUE(run.Failed);
    std::size_t refused = 0;
    for (std::size_t at = run.ErrorText.find("There is no real material assigned to this layer");
         at != std::string::npos;
         at = run.ErrorText.find("There is no real material assigned to this layer", at + 1))
        ++refused;
    EXPECT_EQ(refused, static_cast<std::size_t>(undetermined)) << run.ErrorText;
    for (int i = 0; i < p.Profiles->Count(); ++i)
        for (int l = 0; l < p.Profiles->GetProfile(i)->GetLayerCount(); ++l) {
            if (p.Profiles->GetProfile(i)->GetMaterialName(l) != "Undetermined") continue;
            EXPECT_NE(run.ErrorText.find(names[static_cast<std::size_t>(i)] + ": "), std::string::npos)
                << names[static_cast<std::size_t>(i)];
        }

    // Each gets the material of its neighbour on the layers page; then the project calculates.
    EXPECT_EQ(form.CompleteUndeterminedLayers(0), undetermined);
    run = form.CalculateProject();
    EXPECT_FALSE(run.Failed) << run.ErrorText;
    EXPECT_FALSE(HasLine(summary, "No trajectory of pile tip levels fits"));

    // A CPT of 6 m beside one whose surface lies at -4.25 m: no trajectory fits, and the summary
    // says why before Start does.
    std::ofstream(odd, std::ios::binary) << ImplausibleGEF(6);
    ASSERT_NO_THROW(form.NewProjectThroughWizard({files[2], odd.string()}));
    ASSERT_EQ(form.Project().Profiles->Count(), 2);
    ASSERT_TRUE(form.LogMessagesForm());
    const std::vector<std::string> again = form.LogMessagesForm()->Lines();
    const TPLCalcControlBPandTP& control = *form.Project().CalcControl;
    ASSERT_LE(control.TrajectoryBegin, control.TrajectoryEnd);
    EXPECT_TRUE(
        HasLine(again, "No trajectory of pile tip levels fits these CPTs: it may begin at " +
                           Level(control.TrajectoryBegin) +
                           " m at the highest (below the lowest surface or "
                           "excavation level) and end at " +
                           Level(control.TrajectoryEnd) +
                           " m at the lowest (below the bottom of CPT ODD, -7.000 m, the CPT that ends "
                           "highest)."))
        << ::testing::PrintToString(again);
    EXPECT_TRUE(HasLine(again, "4.gef: imported as ")) << "the summary of this import";
}
