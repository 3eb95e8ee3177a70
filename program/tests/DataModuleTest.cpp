// The data module as the project tree uses it: the node-kind test, new, delete, rename and copy
// of list items, CPT files imported into profiles and the empty profile.
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "MKCPTData.h"
#include "MKScriptedUserInterface.h"
#include "MKSoilSingletons.h"
#include "PLBearingPileTypeList.h"
#include "PLDataModule.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLProgramStartup.h"
#include "PLTypeTPList.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;
using pylora::testing::DataDir;
using pylora::testing::TempDir;

namespace {

// Allowed difference for coordinates in metres, wide enough for rounding when text is converted to
// a double.
constexpr double kCoordinateTolerance = 1e-9;

// Gives each test an empty project, a data module working on it, and a user interface that records
// messages and requests instead of showing them. Tests read that record to see what a user would
// have been told.
class DataModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        project_.SoilList = &SoilCollection();
        // The data module has to know its project before a test adds, renames or imports items.
        dm_.SetProject(&project_);
    }

    // Returns the names in list order, so one comparison checks number, order and naming of the
    // profiles.
    std::vector<std::string> ProfileNames() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < project_.Profiles->Count(); ++i)
            names.push_back(project_.Profiles->GetItem(i)->GetName());
        return names;
    }

    // Members are destroyed in reverse order: the data module goes before the project and the user
    // interface it points to, and the start-up object goes last.
    TPLProgramStartup modules_;
    TKScriptedUserInterface ui_;
    TKUserInterfaceScope scope_{ui_};
    TPLGlobals project_;
    TPLDataModule dm_{&ui_};
    TempDir dir_;
};

} // namespace

// A caption must match exactly, so another letter case or a trailing blank fails. One caption can
// belong to several kinds: "Profiles" is valid for both 4 and 7.
TEST(DataModuleNodeKinds, CaptionsDecideTheKind)
{
    struct Case {
        const char* Caption;
        int Kind;
        bool Expected;
    };
    const Case cases[] = {
        {"Project Properties", 0, true}, {"Profiles", 4, true},       {"Profiles", 7, true},
        {"Pile Types", 10, true},        {"Types", 11, true},         {"Loads", 14, true},
        {"Load-Settlement Curve", 17, true}, {"Load-Rise Curve", 17, true}, {"Description", 21, true},
        {"profiles", 4, false},          {"Profiles ", 4, false},     {"Loads", 13, false},
        {"Load-Rise Curve", 16, false},  {"Description", 22, false},  {"Project Properties", -1, false},
    };
    for (const Case& c : cases) {
        const std::string caption = c.Caption;
        EXPECT_EQ(TPLDataModule::IsNodeKind(caption, c.Kind), c.Expected) << c.Caption << " / " << c.Kind;
    }
    for (int kind = 0; kind < 30; ++kind)
        EXPECT_FALSE(TPLDataModule::IsNodeKind(nullptr, kind)) << kind; // no node
    // Where a caption fits several kinds the first is returned, so "Profiles" gives 4 and not 7. A
    // caption that is no fixed node, such as an item's own name, gives -1.
    EXPECT_EQ(TPLDataModule::NodeKindOf("Profiles"), 4);
    EXPECT_EQ(TPLDataModule::NodeKindOf("Load-Rise Curve"), 17);
    EXPECT_EQ(TPLDataModule::NodeKindOf("Site"), -1);
}

// A new item is a copy of the last one in the list, or a default item if the list is empty. It
// then gets its own name and number.
TEST_F(DataModule, NewItemsCopyTheLastOneWithAUniqueNameAndTheNextNumber)
{
    EXPECT_TRUE(HasDataModule()); // the start-up object made the process-wide one
    TPLTypeTPList& types = *project_.TensionPileTypes;
    types.AddDefaultTypes();
    // The last of the four default types gets a numbered name, a number that differs from its
    // position and an unusual length, so each copied or derived value can be recognised.
    types.GetType(3).SetName("Type (1)");
    types.GetType(3).SetIndex(7);
    types.GetType(3).RectLength = 0.175;
    auto* added = dynamic_cast<TPLBearingPileType*>(dm_.AddListItem(types));
    ASSERT_NE(added, nullptr);
    ASSERT_EQ(types.Count(), 5);
    EXPECT_EQ(added, &types.GetType(4));
    // The number in brackets is raised, giving "Type (2)" and not "Type (1) (1)".
    EXPECT_EQ(added->GetName(), "Type (2)");
    // The number follows the 7 of the last item, not the position 4 in the list.
    EXPECT_EQ(added->GetIndex(), 8);
    EXPECT_DOUBLE_EQ(added->RectLength, 0.175);
    EXPECT_EQ(added->Kind, tkTensionPile);

    // The first load of an empty list is a default load.
    TPLLoadList& loads = *project_.Loads;
    ASSERT_TRUE(loads.Empty());
    TKObject* load = dm_.AddListItem(loads);
    ASSERT_EQ(loads.Count(), 1);
    EXPECT_EQ(load->GetIndex(), 0);
    // A default load made here supplies the expected name, so the test does not depend on its
    // wording.
    const TPLLoad fresh;
    EXPECT_EQ(load->GetName(), fresh.GetName());
    // A second one copies it under a new name.
    TKObject* second = dm_.AddListItem(loads);
    EXPECT_NE(second->GetName(), load->GetName());
    EXPECT_EQ(second->GetIndex(), 1);
    // Adding items must not ask the user for anything.
    EXPECT_TRUE(ui_.Requests().empty());
}

// Items are found by name without regard to letter case. The steps build on each other, as each
// works on the list left by the one before.
TEST_F(DataModule, DeleteRenameAndCopyByName)
{
    TPLBearingPileTypeList& types = *project_.BearingPileTypes;
    types.AddDefaultTypes();
    // A name that is not in the list and a null list are both ignored, so the four default types
    // remain.
    dm_.DeleteListItem(&types, "No such type");
    dm_.DeleteListItem(nullptr, "Rect 220x220");
    EXPECT_EQ(types.Count(), 4);
    dm_.DeleteListItem(&types, "rect 250X250"); // letter case ignored
    ASSERT_EQ(types.Count(), 3);
    // The third type has moved up to position 1, which shows that the right one was removed.
    EXPECT_EQ(types.GetType(1).GetName(), "Rect 290x290");

    // A name another item has is refused with the list's message; nothing is renamed.
    EXPECT_FALSE(dm_.RenameListItem(types, "Rect 220x220", "RECT 290x290"));
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Warning);
    EXPECT_EQ(ui_.Messages()[0].Text, "Rename not possible because name \"RECT 290x290\" already exists.");
    EXPECT_EQ(types.GetType(0).GetName(), "Rect 220x220");
    // A name of blanks alone counts as empty.
    EXPECT_FALSE(dm_.RenameListItem(types, "Rect 220x220", "  "));
    EXPECT_EQ(ui_.Messages()[1].Text, "Empty names are not allowed");
    // Changing only the letter case of the item's own name is no clash.
    EXPECT_TRUE(dm_.RenameListItem(types, "Rect 220x220", "RECT 220X220"));
    EXPECT_EQ(types.GetType(0).GetName(), "RECT 220X220");
    EXPECT_TRUE(dm_.RenameListItem(types, "RECT 220X220", "Driven 220"));
    EXPECT_EQ(types.GetType(0).GetName(), "Driven 220");
    // Still the two messages of the refused names: a successful rename says nothing.
    EXPECT_EQ(ui_.Messages().size(), 2u);

    // A copy gets a unique name and a number no other item has.
    TKObject* copy = dm_.CopyListItem(types, "Driven 220");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(types.Count(), 4);
    EXPECT_EQ(copy->GetName(), "Driven 220 (1)");
    // The copy is the fourth item, so only the three before it are compared.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(types.GetType(i).GetIndex(), copy->GetIndex());
    // An unknown name gives a null pointer, so callers must test the result before using it.
    EXPECT_EQ(dm_.CopyListItem(types, "Nothing"), nullptr);

    dm_.AddEmptyProfile();
    TKObject* profileCopy = dm_.CopyListItem(*project_.Profiles, "New Profile");
    ASSERT_NE(profileCopy, nullptr);
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"New Profile", "New Profile (1)"}));
    EXPECT_NE(project_.Profiles->GetItem(0)->GetIndex(), project_.Profiles->GetItem(1)->GetIndex());
    // The copy has a CPT with both placeholder rows, not merely the profile's name.
    EXPECT_EQ(project_.Profiles->GetCPT(1)->GetRowCount(), 2);
}

// A second empty profile is needed to see that the unique name is also given to its CPT and not
// only to the profile.
TEST_F(DataModule, EmptyProfileHasThePlaceholderCPT)
{
    TPLGeometry1DWithCPT* first = dm_.AddEmptyProfile();
    TPLGeometry1DWithCPT* second = dm_.AddEmptyProfile();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"New Profile", "New Profile (1)"}));
    const TKCPTData& cpt = *second->CPT;
    EXPECT_EQ(cpt.GetName(), "New Profile (1)");
    EXPECT_EQ(cpt.GetColumnCount(), 5);
    // Rows are counted from 1, so the two rows are read as 1 and 2 below.
    ASSERT_EQ(cpt.GetRowCount(), 2);
    // Levels go down from 0 to -20 and both qc values are small but above zero.
    EXPECT_DOUBLE_EQ(cpt.GetLevel(1), 0.0);
    EXPECT_DOUBLE_EQ(cpt.GetQc(1), 0.01);
    EXPECT_DOUBLE_EQ(cpt.GetLevel(2), -20.0);
    EXPECT_DOUBLE_EQ(cpt.GetQc(2), 0.02);
    EXPECT_DOUBLE_EQ(cpt.GroundLevel, 0.0);
    EXPECT_NE(first->GetIndex(), second->GetIndex());
}

// One file can hold several CPTs, and each becomes a profile. Names must be unique among the
// profiles of the same file as well as those already in the list.
TEST_F(DataModule, MultiCPTFileGivesUniquelyNamedProfiles)
{
    // Capitals in the extension are read like ".cpt".
    const fs::path file = dir_ / "THREE.CPT";
    // The data file is copied under a name in capitals, because the extension decides how a file
    // is read.
    fs::copy_file(DataDir() / "three.cpt", file);
    ASSERT_EQ(dm_.ImportCPTFile(file.string()), 3) << ::testing::PrintToString(ui_.Texts());
    EXPECT_EQ(ProfileNames(), (std::vector<std::string>{"DKM-1", "DKM-1 (1)", "DKM-3"}));
    // An undefined world X takes the local X (also for the first CPT of a file).
    EXPECT_NEAR(project_.Profiles->GetCPT(0)->XWorld, 7.0, kCoordinateTolerance);
    EXPECT_NEAR(project_.Profiles->GetCPT(0)->YWorld, 8.0, kCoordinateTolerance);
    EXPECT_NEAR(project_.Profiles->GetCPT(1)->XWorld, -3.0, kCoordinateTolerance);
    EXPECT_NEAR(project_.Profiles->GetCPT(2)->XWorld, 100.0, kCoordinateTolerance);
    EXPECT_NEAR(project_.Profiles->GetCPT(2)->YWorld, 200.0, kCoordinateTolerance);
    for (int i = 0; i < 3; ++i) {
        // Starting from an empty list, the numbers follow the order of the CPTs in the file.
        EXPECT_EQ(project_.Profiles->GetItem(i)->GetIndex(), i);
        EXPECT_EQ(project_.Profiles->GetCPT(i)->GetRowCount(), 13);
    }
    EXPECT_TRUE(ui_.Messages().empty()) << ::testing::PrintToString(ui_.Texts());

    // Imported again: every name is taken, so each gets the next number.
    ASSERT_EQ(dm_.ImportCPTFile(file.string()), 3);
    // "DKM-1" and "DKM-1 (1)" are both taken, so the first free number is 2; for "DKM-3" it is 1.
    EXPECT_EQ(ProfileNames()[3], "DKM-1 (2)");
    EXPECT_EQ(ProfileNames()[5], "DKM-3 (1)");
}

// The result is the number of profiles added. Remarks on a successful import and the reason for a
// failed one both reach the user as a single information box.
TEST_F(DataModule, GEFAndSONFilesAndTheirFailures)
{
    const std::string kUncorrected = "Note: the file has neither a corrected depth nor an inclination: the levels are "
                                     "its penetration lengths, uncorrected for any inclination of the cone.";
    ASSERT_EQ(dm_.ImportCPTFile((DataDir() / "site_a.gef").string()), 1) << ::testing::PrintToString(ui_.Texts());
    EXPECT_TRUE(ui_.Messages().empty()) << ::testing::PrintToString(ui_.Texts());
    // A row without qc is left out and the name taken: both told with the result.
    const std::string again = (DataDir() / "site_a_again.gef").string();
    // The first GEF file stays in the list on purpose, so that this one meets a name already
    // taken.
    ASSERT_EQ(dm_.ImportCPTFile(again), 1);
    ASSERT_EQ(project_.Profiles->Count(), 2);
    EXPECT_EQ(ProfileNames()[1], ProfileNames()[0] + " (1)");
    EXPECT_EQ(project_.Profiles->GetCPT(1)->GetRowCount(), 39);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Information);
    // The note that the levels are uncorrected comes with the other remarks (alone it shows no box).
    EXPECT_EQ(ui_.Messages()[0].Text, "The file " + again + " was imported with these remarks:\r" + kUncorrected +
                                          "\rCPT " +
                                          ProfileNames()[0] + ": rows without a valid level or qc left out: 1."
                                          "\rCPT " + ProfileNames()[0] + " became the profile " + ProfileNames()[1] +
                                          ": a profile of that name exists.");
    // The three remarks are also kept one by one, without the heading line of the box.
    EXPECT_EQ(dm_.LastImportMessages.size(), 3u);
    // Cleared so that the checks for an empty list below concern only the imports that follow.
    ui_.Clear();
    EXPECT_NEAR(project_.Profiles->GetCPT(0)->GroundLevel, 1.0, 1e-9);
    EXPECT_NEAR(project_.Profiles->GetCPT(0)->XWorld, 155000.0, 1e-6);

    ASSERT_EQ(dm_.ImportCPTFile((DataDir() / "two.son").string()), 2) << ::testing::PrintToString(ui_.Texts());
    EXPECT_EQ(ProfileNames()[2], "SON-1");
    EXPECT_EQ(ProfileNames()[3], "SON-2");
    EXPECT_TRUE(ui_.Messages().empty()) << ::testing::PrintToString(ui_.Texts());

    // Another extension adds nothing and says nothing.
    EXPECT_EQ(dm_.ImportCPTFile((DataDir() / "three.txt").string()), 0);
    EXPECT_TRUE(ui_.Messages().empty());

    // A file that is no CPT file: the same box for every kind, the GEF check's messages listed.
    const fs::path bad = dir_ / "bad.gef";
    // This header breaks off without its closing line, so the GEF check has something to report.
    std::ofstream(bad) << "#GEFID= 1, 1, 0\r\n#COLUMN= 2\r\nno header end\r\n";
    // This file is never created, which covers the failure to open.
    const fs::path missing = dir_ / "missing.son";
    const fs::path cut = dir_ / "cut.cpt";
    {
        std::ifstream in(DataDir() / "three.cpt", std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // Only the first 900 bytes are kept, so the file stops partway. Binary mode keeps the
        // bytes unchanged on both sides.
        std::ofstream(cut, std::ios::binary) << text.substr(0, 900);
    }
    for (const fs::path& file : {bad, missing, cut}) {
        // Each file must give exactly one box, so those of the previous file are removed first.
        ui_.Clear();
        EXPECT_EQ(dm_.ImportCPTFile(file.string()), 0) << file;
        ASSERT_EQ(ui_.Messages().size(), 1u) << file;
        const std::string text = ui_.Messages()[0].Text;
        EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Information);
        // rfind with start position 0 finds the text only at the very beginning, so this tests the
        // opening words and allows details to follow.
        EXPECT_EQ(text.rfind("The selected file (" + file.string() +
                                 ") is aborted, invalid or does not contain CPTS's.\rThere are no CPTS's added to "
                                 "the list.",
                             0),
                  0u)
            << text;
    }
    // Nothing of a failed file stays.
    EXPECT_EQ(project_.Profiles->Count(), 4);
    // The cut multi-CPT file names why.
    EXPECT_NE(ui_.Messages()[0].Text.find("\r"), std::string::npos);
}

// All three readers must refuse a path that exists but is no regular file, and must pass on the
// reason instead of only the general text.
TEST_F(DataModule, AFolderOrPipeOfACPTNameIsRefusedWithTheOpenersReason)
{
    for (const char* ext : {".gef", ".son", ".cpt"}) {
        SCOPED_TRACE(ext);
        const fs::path folder = dir_ / (std::string("folder") + ext);
        const fs::path pipe = dir_ / (std::string("pipe") + ext);
        fs::create_directory(folder);
        // Opening a pipe for reading normally waits until something opens it for writing. Nothing
        // does here, so an import that simply opened it would hang the test.
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        for (const fs::path& file : {folder, pipe}) {
            ui_.Clear();
            EXPECT_EQ(dm_.ImportCPTFile(file.string()), 0);
            ASSERT_EQ(ui_.Messages().size(), 1u) << file;
            const std::string text = ui_.Messages()[0].Text;
            // The opener's reason follows the import error: the file is no regular file.
            const std::size_t reason = text.find("There are no CPTS's added to the list.\r");
            ASSERT_NE(reason, std::string::npos) << text;
            const std::string kind = file == folder ? "it is a folder" : "it is a pipe";
            // The search starts at the end of the general text, so the reason must come after it
            // and not merely appear somewhere in the message.
            EXPECT_NE(text.find("Cannot open file \"" + file.string() + "\": " + kind + ", not a regular file", reason),
                      std::string::npos)
                << text;
        }
    }
}
