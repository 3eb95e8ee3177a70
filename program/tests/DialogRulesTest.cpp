// The rules of the main window's small dialogs: when the model change asks about the standard
// materials, the rows and text of the excavation-level choice, the missing-table message.
#include <filesystem>

#include <gtest/gtest.h>

#include "MKNumbers.h"
#include "MKScriptedUserInterface.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLMainDialogRules.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

// Digit 0 stands apart from 1 and 2: a change is asked about when exactly one side is 0, so 0->1
// and 2->0 ask while 1->2 and 0->0 do not.
TEST(DialogRules, TheModelChangeAsksOnlyBetweenPilesAndTheOthers)
{
    struct Case {
        int From, To;
        bool Wizard, Asks;
    };
    // The last case repeats 0->1 with Wizard set and expects no question, so the flag overrides
    // the pair of models.
    const Case cases[] = {{0, 1, false, true}, {0, 2, false, true}, {1, 0, false, true}, {2, 0, false, true},
                          {1, 2, false, false}, {2, 1, false, false}, {0, 0, false, false}, {0, 1, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ModelChangeAsksAboutMaterials(ModelFromDigit(c.From), ModelFromDigit(c.To), c.Wizard), c.Asks) << c.From << "->" << c.To;
    const std::string q = ModelChangeQuestion();
    EXPECT_EQ(q.rfind("Changing models requires a review of your material parameters.", 0), 0u);
    EXPECT_NE(q.find("Bearing Piles (EC7-NL) requires unfavourable values whereas models\r"
                     "Tension Piles (EC7-NL) and Shallow Foundations (EC7-NL)\r require favourable values."),
              std::string::npos);
    // Digit 3 names no model, and the display name is then empty instead of an error.
    EXPECT_EQ(ModelDisplayName(ModelFromDigit(3)), "");
}

TEST(DialogRules, ExcavationLevelRowsAndText)
{
    TPLProgramStartup modules;
    pylora::testing::TempDir dir;
    // canonical needs an existing path, so it is applied to the folder and the file name is added
    // afterwards.
    const fs::path file = fs::canonical(dir.path()) / "Site.pli";
    fs::copy_file(pylora::testing::SourceDir() / "examples" / "BearingPiles.pli", file);
    TKScriptedUserInterface ui;
    TPLMainFormCore core(ui);
    // The project is opened before the separator scope below, because reading a project puts the
    // user's separator back and would undo the point.
    ASSERT_TRUE(core.OpenProject(file.string()));
    // The rows show the user's decimal separator; the expected texts here are written with ".".
    const TDecimalSeparatorScope point('.');
    TPLGlobals& p = *core.Project();
    p.Profiles->GetProfile(1)->SetExcavationLevel(-2.5);
    const auto rows = ExcavationLevelRows(p);
    ASSERT_EQ(static_cast<int>(rows.size()), p.Profiles->Count());
    EXPECT_EQ(rows[0].Name, p.Profiles->GetItem(0)->GetName());
    EXPECT_EQ(rows[1].ExcavationLevel, -2.5);
    EXPECT_NE(rows[1].Level.find("-2.5"), std::string::npos);
    const double surface = p.Profiles->GetProfile(1)->GetTopLevel(0);
    // Depth is measured downwards from the top of the first layer: surface - (-2.5) = surface +
    // 2.5, so a surface at 1.0 would show 3.5.
    EXPECT_DOUBLE_EQ(StrToFloatPoint(rows[1].Depth), surface + 2.5);
    EXPECT_EQ(ExcavationLevelInfoText("Pylora", "1.0"),
              "This file was saved by Pylora 1.0, and contains one excavation level per profile. Pylora now uses "
              "one level for all profiles. Please select the level to be used.");
    // rfind with position 0 can match at the start alone, which makes this a test of how the
    // message begins.
    EXPECT_EQ(MissingTableFileMessage("T.dat").rfind("File T.dat is not found.\n\n", 0), 0u);
}
