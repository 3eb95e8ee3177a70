// The summary of a CPT import through the main window, on GEF files as they come from the field:
// the New Wizard tells why each layer is Undetermined and what to do without a box, and the tree's
// import into a project of profiles compares the new CPTs with the plan and names the excavation
// level's true source.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <utility>

#include <gtest/gtest.h>

#include "MKCPTData.h"
#include "MKNumbers.h"
#include "MKTextView.h"
#include "MainFormTestAnswers.h"
#include "PLCPTData.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLProjectTreeViewForm.h"
#include "PLTreeActions.h"
#include "PyloraTest.h"
#include "PyloraWindowsTest.h"

namespace fs = std::filesystem;

namespace {

using pylora::testing::Settle;
using TestMainForm = pylora::testing::TTestMainForm;

// A field GEF file, hand-written after the format: identification, the columns Columns (quantity
// numbers 1 and 2 first; 3 sleeve friction, 4 friction ratio, 11 corrected depth), the ground level
// and the position, Header lines of its own, and a scan every 0.02 m down to Depth. Zone gives a
// depth's qc and sleeve friction; a corrected depth is the penetration length, void (-999999)
// where VoidDepth says so.
struct TFieldGEF {
    std::string Name;
    double Ground = 0.0;
    double X = 125648.0, Y = 479696.0;
    double Depth = 10.0;
    std::vector<int> Columns = {1, 2, 3, 4};
    std::function<std::pair<double, double>(double)> Zone = [](double) { return std::make_pair(8.0, 0.08); };
    std::function<bool(double)> VoidDepth = [](double) { return false; };
    std::string Header;
};

TFieldGEF Field(const std::string& Name, double Ground, double X)
{
    TFieldGEF f;
    f.Name = Name;
    f.Ground = Ground;
    f.X = X;
    return f;
}

std::string FieldGEF(const TFieldGEF& F)
{
    auto quantity = [](int Q) -> std::string {
        switch (Q) {
        case 1:
            return "m, sondeerlengte";
        case 2:
            return "MPa, conusweerstand";
        case 3:
            return "MPa, plaatselijke wrijving";
        case 4:
            return "%, wrijvingsgetal";
        default:
            return "m, gecorrigeerde diepte";
        }
    };
    std::string f =
        "#GEFID= 1, 1, 0\r\n#FILEOWNER= Field\r\n#FILEDATE= 2026, 12, 24\r\n#PROJECTID= CPT, 90\r\n"
        "#COMPANYID= Field, 1, 31\r\n#TESTID= " +
        F.Name +
        "\r\n#PROCEDURECODE= GEF-CPT-Report, 1, 1, 2, -\r\n#COLUMN= " + std::to_string(F.Columns.size()) +
        "\r\n";
    for (std::size_t c = 0; c < F.Columns.size(); ++c) {
        const std::string n = std::to_string(c + 1);
        f += "#COLUMNINFO= " + n + ", " + quantity(F.Columns[c]) + ", " + std::to_string(F.Columns[c]) +
             "\r\n#COLUMNVOID= " + n + ", -999999\r\n";
    }
    f += "#ZID= 31000, " + FloatToStrFPoint(F.Ground, ffFixed, 15, 2) + ", 0.01\r\n#XYID= 31000, " +
         FloatToStrFPoint(F.X, ffFixed, 15, 2) + ", " + FloatToStrFPoint(F.Y, ffFixed, 15, 2) +
         ", 0.01, 0.01\r\n#MEASUREMENTTEXT= 9, maaiveld, vast horizontaal vlak\r\n" + F.Header + "#EOH=\r\n";
    const int scans = static_cast<int>(std::lround(F.Depth / 0.02));
    for (int j = 0; j <= scans; ++j) {
        const double depth = 0.02 * j;
        const std::pair<double, double> zone = F.Zone(depth);
        std::string row;
        for (const int q : F.Columns) {
            double v = depth;
            if (q == 2) v = zone.first;
            if (q == 3) v = zone.second;
            if (q == 4) v = 100.0 * zone.second / zone.first;
            if (q == 11 && F.VoidDepth(depth)) v = -999999.0;
            row += (row.empty() ? "" : " ") + FloatToStrFPoint(v, ffFixed, 15, 5);
        }
        f += row + "\r\n";
    }
    return f;
}

std::vector<std::string> Writes(const fs::path& Folder, const std::vector<TFieldGEF>& Files)
{
    fs::create_directories(Folder);
    std::vector<std::string> written;
    for (const TFieldGEF& f : Files) {
        const fs::path file = Folder / (f.Name + ".gef");
        std::ofstream(file, std::ios::binary) << FieldGEF(f);
        written.push_back(file.string());
    }
    return written;
}

// The summary's remarks on the layers of profile Name that are Undetermined.
std::vector<std::string> UndeterminedRemarks(const std::vector<std::string>& Summary, const std::string& Name)
{
    std::vector<std::string> found;
    for (const std::string& l : Summary)
        if (l.rfind("    Profile " + Name + ": layer ", 0) == 0 &&
            l.find(" is Undetermined: ") != std::string::npos)
            found.push_back(l);
    return found;
}

// Sand (12 MPa, 0.5 %) and clay (0.6 MPa, 5 %) taking turns every Thickness m.
std::function<std::pair<double, double>(double)> Alternating(double Thickness)
{
    return [Thickness](double Depth) {
        const bool sand = static_cast<int>(Depth / Thickness + 1e-9) % 2 == 0;
        return sand ? std::make_pair(12.0, 0.06) : std::make_pair(0.6, 0.03);
    };
}

class CPTImportSummary : public pylora::testing::TMainFormTest {
protected:
    void SetUp() override
    {
        TMainFormTest::SetUp();
        CopyExample("BearingPiles.pli", "Site.pli");
    }
};

} // namespace

// The wizard on field files: every Undetermined layer is told with its cause and what to do, a scan
// without a corrected depth keeps its level, the log beside a file keeps its degree sign, and no box
// stops the import.
TEST_F(CPTImportSummary, TheWizardTellsWhyEachLayerIsUndeterminedWithoutABox)
{
    // qc only: nothing to classify by the NEN rule.
    TFieldGEF qcOnly = Field("QCONLY", 1.0, 125648.0);
    qcOnly.Depth = 26.5;
    qcOnly.Columns = {1, 2};
    // fs without a friction ratio: the ratio follows from fs and qc.
    TFieldGEF fsOnly = Field("FSONLY", 1.1, 125650.0);
    fsOnly.Columns = {1, 2, 3};
    // 60 m of thin alternating layers at the minimum layer thickness of 0.1 m.
    TFieldGEF deep = Field("DEEP", 0.9, 125652.0);
    deep.Depth = 60.0;
    deep.Zone = Alternating(0.2);
    // A corrected depth that is void from 2 to 3 m.
    TFieldGEF voidDepth = Field("VOIDDEPTH", 1.2, 125654.0);
    voidDepth.Columns = {1, 2, 3, 11};
    voidDepth.VoidDepth = [](double d) { return d > 1.99 && d < 3.01; };
    // Clay too soft for the NEN rule's table from 4 to 5 m; a header line with a degree sign that
    // the reader quotes in its log.
    TFieldGEF soft = Field("SOFT", 0.8, 125656.0);
    soft.Zone = [](double d) {
        return d > 4.0 && d < 5.0 ? std::make_pair(0.00001, 0.0000002) : std::make_pair(8.0, 0.08);
    };
    soft.Header = "hoek 12\xC2\xB0 noord\r\n";
    const std::vector<std::string> files = Writes(root_ / "field", {qcOnly, fsOnly, deep, voidDepth, soft});

    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Settle();
    {
        FileAnswers answers({files}, boxes);
        AnswerModelDialog(TPLModel::BearingPiles);
        form.NewWizardItem->trigger();
        Settle();
        ASSERT_EQ(answers.Requests.size(), 1u);
    }
    EXPECT_TRUE(boxes.Messages().empty()) << ::testing::PrintToString(boxes.Messages());
    TPLGlobals& p = *form.ProductCore().Project();
    ASSERT_EQ(p.Profiles->Count(), 5);
    ASSERT_TRUE(form.LogMessagesForm());
    const std::vector<std::string> summary = form.LogMessagesForm()->Lines();
    SCOPED_TRACE(::testing::PrintToString(summary));

    // qc only: each of its Undetermined layers has no friction, and the qc only rule is the way out.
    const std::vector<std::string> qcRemarks = UndeterminedRemarks(summary, "QCONLY");
    ASSERT_FALSE(qcRemarks.empty());
    for (const std::string& l : qcRemarks) {
        EXPECT_NE(l.find("its CPT has no friction there"), std::string::npos) << l;
        EXPECT_NE(l.find("Choose the \"qc only rule\""), std::string::npos) << l;
    }
    EXPECT_NE(qcRemarks[0].find("layer 1 (1.000 m to "), std::string::npos);
    // fs alone gives the ratio: nothing Undetermined.
    EXPECT_TRUE(UndeterminedRemarks(summary, "FSONLY").empty());
    // Too many layers: the message of the box, with the count and the thickness to change.
    const std::vector<std::string> deepRemarks = UndeterminedRemarks(summary, "DEEP");
    ASSERT_EQ(deepRemarks.size(), 1u);
    EXPECT_NE(deepRemarks[0].find("Profile DEEP: layer 1 ("), std::string::npos) << deepRemarks[0];
    EXPECT_NE(deepRemarks[0].find(" is Undetermined: the number of layers of its CPT's interpretation, "),
              std::string::npos)
        << deepRemarks[0];
    EXPECT_NE(deepRemarks[0].find(
                  "at the minimum layer thickness of 0.100 m, is too large to perform a calculation "
                  "(at most 100)"),
              std::string::npos)
        << deepRemarks[0];
    // Outside the rule table, with the values that put it there.
    const std::vector<std::string> softRemarks = UndeterminedRemarks(summary, "SOFT");
    ASSERT_FALSE(softRemarks.empty());
    for (const std::string& l : softRemarks)
        EXPECT_NE(l.find("lie outside the rule table of the interpretation rule \"NEN rule\""),
                  std::string::npos)
            << l;
    // The void corrected depths: their scans keep their levels from the penetration length.
    EXPECT_TRUE(Contains(summary,
                         "Warning: 51 scans without a corrected depth (column 4) take their levels from "
                         "their penetration length (column 1), from -0.800 m to -1.800 m."));
    const TPLGeometry1DWithCPT* voided = nullptr;
    for (int i = 0; i < p.Profiles->Count(); ++i)
        if (p.Profiles->GetItem(i)->GetName() == "VOIDDEPTH") voided = p.Profiles->GetItem(i);
    ASSERT_NE(voided, nullptr);
    EXPECT_EQ(voided->CPT->GetRowCount(), 501);
    // Every Undetermined layer the project holds is told with its cause.
    int undetermined = 0;
    for (int i = 0; i < p.Profiles->Count(); ++i)
        for (int l = 0; l < p.Profiles->GetProfile(i)->GetLayerCount(); ++l)
            if (p.Profiles->GetProfile(i)->GetMaterialName(l) == "Undetermined") ++undetermined;
    EXPECT_EQ(undetermined,
              static_cast<int>(std::count_if(summary.begin(), summary.end(), [](const std::string& l) {
                  return l.find(" is Undetermined: ") != std::string::npos;
              })));
    // The log beside the file is UTF-8 as the file is: its degree sign is the file's.
    std::ifstream log(GEFImportErrorsFileName((root_ / "field" / "SOFT.gef").string()), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("hoek 12\xC2\xB0 noord"), std::string::npos) << bytes;
}

// The tree's import into a project of profiles from another import: CPTs in RD co-ordinates
// against a plan at its own origin, and the excavation level named after its true source.
TEST_F(CPTImportSummary, TheTreesImportComparesNewCPTsWithThePlanAndNamesTheExcavationLevelsSource)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    ASSERT_TRUE(form.Core().OpenProject((root_ / "Site.pli").string()));
    Settle();
    TPLGlobals& p = *form.ProductCore().Project();
    const int before = p.Profiles->Count();
    ASSERT_GT(before, 0);
    const double excavation = p.Profiles->GetProfile(0)->ExcavationLevel;
    // More CPTs standing below the project's excavation level than there are profiles above it, one
    // far above it (40.03 m): the level stays the project's, which is no surface of the high one.
    const double low = excavation - 6.0;
    std::vector<TFieldGEF> fields;
    for (int i = 0; i < before + 2; ++i)
        fields.push_back(Field("R" + std::to_string(i + 1), low, 125648.0 + 3.0 * i));
    fields.push_back(Field("C2-366", 40.03, 125640.0));
    const std::vector<std::string> files = Writes(root_ / "rd", fields);
    const int added = static_cast<int>(fields.size());
    TPLProjectTreeViewForm& tree = *form.ProjectTree();
    {
        FileAnswers answers({files}, boxes);
        ASSERT_TRUE(tree.RequestAction(TPLTreeAction::Import, "", tree.FindNode("Profiles")));
        Settle();
    }
    EXPECT_TRUE(boxes.Messages().empty()) << ::testing::PrintToString(boxes.Messages());
    ASSERT_EQ(p.Profiles->Count(), before + added);
    ASSERT_TRUE(form.LogMessagesForm());
    const std::vector<std::string> summary = form.LogMessagesForm()->Lines();
    SCOPED_TRACE(::testing::PrintToString(summary));
    for (int i = 0; i < p.Profiles->Count(); ++i)
        EXPECT_DOUBLE_EQ(p.Profiles->GetProfile(i)->ExcavationLevel, excavation);
    const std::string level = FloatToStrFPoint(excavation, ffFixed, 15, 3);
    EXPECT_TRUE(Contains(summary, "The excavation level of every profile is now " + level +
                                      " m, the level the project's profiles had before this import"));
    EXPECT_FALSE(Contains(summary, "surface of C2-366"));
    // Where the level is the surface of a profile from before, that one is named.
    bool atSurface = false;
    for (int i = 0; i < before && !atSurface; ++i)
        if (std::fabs(p.Profiles->GetProfile(i)->GetTopLevel(0) - excavation) <= 0.0005) {
            EXPECT_TRUE(
                Contains(summary, "(it is the surface of " + p.Profiles->GetItem(i)->GetName() + ")"));
            atSurface = true;
        }
    if (!atSurface) {
        EXPECT_FALSE(Contains(summary, "(it is the surface of "));
    }
    // The new CPTs lie close together but far from the project's positions and CPTs.
    EXPECT_FALSE(Contains(summary, "from the nearest other CPT of this import"));
    EXPECT_TRUE(
        Contains(summary, std::to_string(added) +
                              " CPTs of this import lie further than the 25 m the CPT plan check of a "
                              "verification allows between CPTs from every position and CPT the "
                              "project had: R1 "));
    EXPECT_TRUE(
        Contains(summary, "and " + std::to_string(added - 3) + " more. Please check their coordinates"));

    // One CPT far from all of them is named with the nearest item of the plan.
    TFieldGEF far = Field("FAR", low, 5000.0);
    far.Y = 5000.0;
    {
        FileAnswers answers({Writes(root_ / "far", {far})}, boxes);
        ASSERT_TRUE(tree.RequestAction(TPLTreeAction::Import, "", tree.FindNode("Profiles")));
        Settle();
    }
    ASSERT_TRUE(form.LogMessagesForm());
    const std::vector<std::string> again = form.LogMessagesForm()->Lines();
    EXPECT_TRUE(Contains(again, "CPT FAR lies ")) << ::testing::PrintToString(again);
    EXPECT_TRUE(Contains(again, " m from the nearest position or CPT the project had ("))
        << ::testing::PrintToString(again);
    EXPECT_TRUE(boxes.Messages().empty()) << ::testing::PrintToString(boxes.Messages());
}
