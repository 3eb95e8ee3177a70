// A new project, made as the New command and the New Wizard make it (two default profiles, the
// default types and position of the model), opens after its first save as it was saved, and its
// second save writes the same file.
#include <filesystem>
#include <fstream>
#include <regex>

#include <gtest/gtest.h>

#include "MKScriptedUserInterface.h"
#include "PLBearingPileTypeList.h"
#include "PLCPTData.h"
#include "PLDataModule.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLPositionList.h"
#include "PLProgramStartup.h"
#include "PLTypeTPList.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

// The file without the header lines that name the moment of writing.
std::string WithoutDateAndTime(const fs::path& File)
{
    std::ifstream in(File, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::regex_replace(text, std::regex("(DATE|TIME)( *): [^\r\n]*"), "$1$2:");
}

// Each profile's name with the name of its CPT.
std::vector<std::pair<std::string, std::string>> ProfileAndCPTNames(const TPLGlobals& Project)
{
    std::vector<std::pair<std::string, std::string>> names;
    for (int i = 0; i < Project.Profiles->Count(); ++i) {
        const TPLGeometry1DWithCPT* item = Project.Profiles->GetItem(i);
        names.emplace_back(item->GetName(), item->CPT ? item->CPT->GetName() : std::string("(none)"));
    }
    return names;
}

class NewProjectSave : public ::testing::Test {
protected:
    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    TKScriptedUserInterface ui_;
    TPLMainFormCore core_{ui_};
};

} // namespace

TEST_F(NewProjectSave, ANewProjectSurvivesItsFirstSaveAndSavesTheSameAgain)
{
    for (const int model : {0, 1}) {
        SCOPED_TRACE(model == 0 ? "bearing piles" : "tension piles");
        ASSERT_TRUE(core_.FileNew());
        TPLGlobals& made = *core_.Project();
        if (model != 0) made.FoundationModel->SetModel(ModelFromDigit(model));
        // Two new profiles, as the project tree's New Profile adds them, then the wizard's types
        // and position.
        TPLDataModule module(&ui_);
        module.SetProject(&made);
        for (int i = 0; i < 2; ++i) {
            ASSERT_TRUE(module.AddEmptyProfile());
            made.AddNewProfilesToCalcControl();
        }
        if (model == 0)
            made.BearingPileTypes->AddDefaultTypes();
        else
            made.TensionPileTypes->AddDefaultTypes();
        (model == 0 ? made.BearingPilePositions : made.TensionPilePositions)->AddDefaultPosition(*made.Profiles);
        const auto names = ProfileAndCPTNames(made);
        ASSERT_EQ(names.size(), 2u);
        EXPECT_NE(names[0].first, names[1].first);
        const int mainGraph = made.BearingPileTypes->MainGraphType;
        EXPECT_EQ(mainGraph, -1);

        const fs::path file = dir_.path() / ("New" + std::to_string(model) + ".pli");
        ASSERT_TRUE(core_.SaveProjectFileAs(file.string()));
        const std::string first = WithoutDateAndTime(file);
        ASSERT_TRUE(core_.OpenProject(file.string()));
        const TPLGlobals& opened = *core_.Project();
        EXPECT_EQ(ProfileAndCPTNames(opened), names);
        EXPECT_EQ(opened.BearingPileTypes->MainGraphType, mainGraph);
        ASSERT_TRUE(core_.SaveProjectFile());
        EXPECT_EQ(WithoutDateAndTime(file), first);
    }
}
