// The pile-type file ".plp": export and import across projects and models, files of the old
// layout, the 100-type limit, corrupt and cut files, and the export's file name rules.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "MKScriptedUserInterface.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "PLBearingPileTypeList.h"
#include "PLDataModule.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"
#include "PLProgramStartup.h"
#include "PLTypeTPList.h"
#include "PyloraTest.h"
#include "MKFileLimits.h"

namespace fs = std::filesystem;
using pylora::testing::TempDir;
using pylora::testing::WriteAll;

namespace {

// Reads the bytes in binary mode, so that "\r\n" reaches the checks as written and a cut or
// altered copy differs from the export only where the test changed it. A file that cannot be
// opened gives an empty string, not an error.
std::string ReadText(const fs::path& File)
{
    std::ifstream in(File, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Text comes by value, so the caller's string stays as it was and one good export can serve many
// altered cases. Only the first occurrence is replaced.
std::string ReplaceOnce(std::string Text, const std::string& From, const std::string& To)
{
    const std::size_t at = Text.find(From);
    // Throwing keeps a case from passing on an unaltered file: if the export's wording changes,
    // the test stops here and does not import good text as if it were damaged.
    if (at == std::string::npos) throw std::runtime_error("not found: " + From);
    return Text.replace(at, From.size(), To);
}

// Collects the names in list order, so that one comparison covers count, order and numbering of
// clashing names together.
std::vector<std::string> Names(const TPLTypeListBase& Types)
{
    std::vector<std::string> names;
    for (int i = 0; i < Types.Count(); ++i)
        names.push_back(Types.GetType(i).GetName());
    return names;
}

// A project of one model; bearing and tension types named Prefix + 1 .. n.
struct TProject {
    // Model is the digit that ModelFromDigit takes: the tests use 0 for a project of bearing piles
    // and 1 for one of tension piles. Both type lists exist in either project, and tests fill or
    // check the list of the other model too.
    explicit TProject(int Model)
    {
        // The address of one shared collection is stored, so the projects of a test all point to
        // the same soils.
        Root.SoilList = &SoilCollection();
        Root.FoundationModel->Model = ModelFromDigit(Model);
    }
    // The caller chooses the list, so a project can get types in the list that is not its model's.
    // Numbering starts at 1 while list indexes start at 0: with "F" and 10 the names are F1 to F10
    // at 0 to 9 of an empty list.
    void AddTypes(TPLTypeListBase& Types, const std::string& Prefix, int Count)
    {
        for (int i = 1; i <= Count; ++i)
            Types.AddNewType(-1)->SetName(Prefix + std::to_string(i));
    }
    TPLGlobals Root;
};

// Each export and import goes through a data module of its own, so what passes from one to the
// next is the project, the file and ui_. Messages pile up in ui_ over the calls of a test; a test
// that counts them clears it first.
class PileTypeFile : public ::testing::Test {
protected:
    // Exports Project's types to Name in the temporary folder.
    fs::path Export(TProject& Project, const std::string& Name)
    {
        TPLDataModule dm(&ui_);
        dm.SetProject(&Project.Root);
        const fs::path file = dir_ / Name;
        // EXPECT and not ASSERT, because a fatal assertion of GoogleTest can only stand in a
        // function that returns void. After a failed export the test therefore goes on with the
        // returned path.
        EXPECT_EQ(dm.ExportPileTypesTo(file.string()), TPLCommandResult::Done);
        // This is the name as asked for, without an extension that the export may have added: for
        // "types" the file on disk is "types.plp".
        return file;
    }
    // Hands the result back unchecked, since Failed is the expected answer in several tests.
    TPLCommandResult Import(TProject& Project, const fs::path& File)
    {
        TPLDataModule dm(&ui_);
        dm.SetProject(&Project.Root);
        return dm.ImportPileTypesFrom(File.string());
    }

    // Declared first, so it is constructed before the user interface and the folder and destroyed
    // after them.
    TPLProgramStartup modules_;
    TKScriptedUserInterface ui_;
    TempDir dir_;
};

} // namespace

TEST_F(PileTypeFile, ExportedTypesArriveInTheListOfTheImportingModel)
{
    TProject source(0);
    source.Root.BearingPileTypes->AddDefaultTypes();
    // Deletes from the back, so the first deletion does not shift the item meant by the second. Of
    // the four default types, 0 and 1 remain.
    source.Root.BearingPileTypes->DeleteItem(3);
    source.Root.BearingPileTypes->DeleteItem(2);
    source.Root.BearingPileTypes->GetType(1).SetName("Driven A");
    // Differs from the -1 of the untouched tension list, so the two main-graph lines of the file
    // can be told apart below.
    source.Root.BearingPileTypes->MainGraphType = 1;
    const fs::path file = Export(source, "types");
    ASSERT_TRUE(fs::exists(dir_ / "types.plp"));
    EXPECT_EQ(source.Root.PileTypeFileName, (dir_ / "types.plp").string());

    // The layout: header, version block, both sections (the empty one with count 0), end line.
    TKTextReader text = OpenTextFile(dir_ / "types.plp", file_kinds::Text);
    std::vector<std::string> lines;
    while (!text.Eof())
        lines.push_back(text.ReadLine());
    ASSERT_GT(lines.size(), 20u);
    EXPECT_EQ(lines[0], "PILE TYPE FILE FOR PYLORA");
    EXPECT_EQ(lines[1], std::string(78, '='));
    EXPECT_EQ(lines[6], "FILENAME   : " + (dir_ / "types.plp").string());
    EXPECT_EQ(lines[8], "==========================    BEGINNING OF DATA     ==========================");
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 9, lines.begin() + 16),
              (std::vector<std::string>{"[VERSION]", "Pylora=1024", "[END OF VERSION]", "", "[TYPES - BEARING PILES]",
                                        "1 : pile type shown in main graph", "    2 = number of items"}));
    const std::vector<std::string> tail(lines.end() - 6, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"[END OF TYPES - BEARING PILES]", "[TYPES - TENSION PILES (CUR)]",
                                              "-1 : pile type shown in main graph", "    0 = number of items",
                                              "[END OF TYPES - TENSION PILES (CUR)]", "[END OF PILE TYPE FILE]"}));
    // The line reader gives lines without their ends, so the line ending is looked for in the raw
    // bytes.
    EXPECT_NE(ReadText(dir_ / "types.plp").find("\r\n"), std::string::npos);

    // A bearing-pile project: both types appended, a name clash numbered, main graph kept.
    TProject bearing(0);
    bearing.Root.BearingPileTypes->AddDefaultTypes();
    // Chosen unlike the 1 in the file: had the import taken over the file's value, the check for 3
    // below would fail.
    bearing.Root.BearingPileTypes->MainGraphType = 3;
    EXPECT_EQ(Import(bearing, dir_ / "types.plp"), TPLCommandResult::Done);
    // Only the first imported type clashes with a default name and gets " (1)"; "Driven A" is free
    // and keeps its name.
    EXPECT_EQ(Names(*bearing.Root.BearingPileTypes),
              (std::vector<std::string>{"Rect 220x220", "Rect 250x250", "Rect 290x290", "Rect 320x320",
                                        "Rect 220x220 (1)", "Driven A"}));
    EXPECT_EQ(bearing.Root.BearingPileTypes->MainGraphType, 3);
    // The index is the place in the receiving list: the type was 1 in the source and is 5 after
    // the four defaults and the renamed type.
    EXPECT_EQ(bearing.Root.BearingPileTypes->GetType(5).GetIndex(), 5);
    EXPECT_EQ(bearing.Root.PileTypeFileName, (dir_ / "types.plp").string());
    // The imported type equals the exported one.
    EXPECT_DOUBLE_EQ(bearing.Root.BearingPileTypes->GetType(5).RectLength,
                     source.Root.BearingPileTypes->GetType(1).RectLength);

    // One message carries all remarks, each after "\r". The type that kept its name gets none.
    ASSERT_EQ(ui_.Messages().size(), 1u);
    EXPECT_EQ(ui_.Messages()[0].Text, "The pile types of " + (dir_ / "types.plp").string() +
                                          " were imported with these remarks:\rThe pile type Rect 220x220 is "
                                          "imported as Rect 220x220 (1): the list has a type of that name.");
    // Without this the message above would still be there when the silence of the next import is
    // checked.
    ui_.Clear();

    // A tension-pile project reads only the (empty) tension section: nothing, silently.
    TProject tension(1);
    tension.Root.TensionPileTypes->AddDefaultTypes();
    // The path held in file has no extension, so it is added here by hand to name the file that
    // the export made.
    EXPECT_EQ(Import(tension, file.string() + ".plp"), TPLCommandResult::Done);
    EXPECT_EQ(tension.Root.TensionPileTypes->Count(), 4);
    EXPECT_EQ(tension.Root.BearingPileTypes->Count(), 0);
    EXPECT_TRUE(ui_.Requests().empty()) << ::testing::PrintToString(ui_.Texts());
}

// The mirror of the bearing-pile case: the types must pass through the tension section, be renamed
// on a clash and keep their kind, while the target's main graph stays at -1 although the file says
// 0.
TEST_F(PileTypeFile, TensionTypesTravelBetweenTensionProjects)
{
    TProject source(1);
    source.AddTypes(*source.Root.TensionPileTypes, "Anchor ", 2);
    source.Root.TensionPileTypes->MainGraphType = 0;
    const fs::path file = Export(source, "anchors.plp");
    TProject target(1);
    target.AddTypes(*target.Root.TensionPileTypes, "Anchor ", 1);
    target.Root.TensionPileTypes->MainGraphType = -1;
    ASSERT_EQ(Import(target, file), TPLCommandResult::Done);
    EXPECT_EQ(Names(*target.Root.TensionPileTypes),
              (std::vector<std::string>{"Anchor 1", "Anchor 1 (1)", "Anchor 2"}));
    EXPECT_EQ(target.Root.TensionPileTypes->GetType(2).Kind, tkTensionPile);
    EXPECT_EQ(target.Root.TensionPileTypes->MainGraphType, -1);
    // A bearing-pile project finds no types in the bearing section.
    TProject bearing(0);
    // The export wrote the bearing section with a count of 0, so the import succeeds and adds
    // nothing.
    ASSERT_EQ(Import(bearing, file), TPLCommandResult::Done);
    EXPECT_EQ(bearing.Root.BearingPileTypes->Count(), 0);
}

// Builds old files out of a new export: its head and its type records are cut out and put together
// again without section names and end lines. What differs between the cases is only the list
// header before the records.
TEST_F(PileTypeFile, OldFilesSetTheMainGraphAndFillTheBearingList)
{
    // The records of a version-1018 file are those of today's writer.
    TProject source(0);
    source.AddTypes(*source.Root.BearingPileTypes, "Old ", 2);
    const std::string exported = ReadText(Export(source, "src.plp"));
    // 25 is the length of the text searched for: 23 characters and "\r\n". The position is thus
    // the first byte of the first record. Changing the text means changing the number.
    const std::size_t from = exported.find("    2 = number of items\r\n") + 25;
    const std::size_t to = exported.find("[END OF TYPES - BEARING PILES]");
    const std::string records = exported.substr(from, to - from);
    // Everything before the version block, the line that begins the data included, so that a block
    // with another version can follow.
    const std::string head = exported.substr(0, exported.find("[VERSION]"));

    struct Case {
        const char* What;
        std::string Header; // the list header after the version block
        int MainGraph;      // expected main-graph index afterwards (before: 3)
    };
    const Case cases[] = {
        {"main-graph and count line", "1 : pile type shown in main graph\r\n    2 = number of items\r\n", 1},
        {"count line only", "    2 = number of items\r\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const fs::path file = dir_ / "old.plp";
        // The records end the file: the old layout has neither a section name before them nor an
        // end line after them.
        WriteAll(file, head + "[VERSION]\r\nPylora=1018\r\n[END OF VERSION]\r\n\r\n" + c.Header + records);
        TProject tension(1); // a tension project: the old file still fills the bearing list
        tension.Root.BearingPileTypes->AddDefaultTypes();
        tension.Root.BearingPileTypes->MainGraphType = 3;
        ASSERT_EQ(Import(tension, file), TPLCommandResult::Done) << ::testing::PrintToString(ui_.Texts());
        EXPECT_EQ(tension.Root.BearingPileTypes->Count(), 6);
        EXPECT_EQ(tension.Root.BearingPileTypes->GetType(5).GetName(), "Old 2");
        // Unlike a file of today's layout, an old one with a main-graph line does set the value: 3
        // becomes 1. With the count line alone the 3 stays.
        EXPECT_EQ(tension.Root.BearingPileTypes->MainGraphType, c.MainGraph);
        EXPECT_EQ(tension.Root.TensionPileTypes->Count(), 0);
    }
    // A file without a version block reads as an old one and holds nothing to find: no types.
    const fs::path bare = dir_ / "bare.plp";
    WriteAll(bare, head + "    2 = number of items\r\n" + records);
    TProject bearing(0);
    EXPECT_EQ(Import(bearing, bare), TPLCommandResult::Done);
    EXPECT_EQ(bearing.Root.BearingPileTypes->Count(), 0);
    // ui_ was not cleared in this test, so this covers the export and the old-layout imports above
    // as well.
    EXPECT_TRUE(ui_.Requests().empty()) << ::testing::PrintToString(ui_.Texts());
}

// Imports ten types into a list with room for five and follows each answer to the question: OK
// fills the list up to 100, and Cancel makes the import fail with the list untouched.
TEST_F(PileTypeFile, TheHundredTypeLimitAsksAndCancelLeavesTheListsAsTheyWere)
{
    TProject source(0);
    source.AddTypes(*source.Root.BearingPileTypes, "F", 10);
    const fs::path file = Export(source, "ten.plp");

    TProject target(0);
    target.AddTypes(*target.Root.BearingPileTypes, "T", 95);
    // The answer must be scripted before the import, because the question comes up inside the
    // call.
    ui_.ScriptAnswer(TKAnswer::Ok);
    ASSERT_EQ(Import(target, file), TPLCommandResult::Done);
    ASSERT_EQ(ui_.Questions().size(), 1u);
    EXPECT_EQ(ui_.Questions()[0].Text,
              "Importing all 10 file types from 'ten.plp' would result in a total of 105, which is more than the "
              "maximum (100).\rIf you continue, 5 pile types will be ignored.");
    EXPECT_EQ(ui_.Questions()[0].Answers, TKAnswers::OkCancel);
    EXPECT_EQ(ui_.Questions()[0].MessageKind, TKMessageKind::Warning);
    // 95 + 10 = 105 is five over the limit. The first five of the file, F1 to F5, take the places
    // 95 to 99, and F6 to F10 are dropped.
    ASSERT_EQ(target.Root.BearingPileTypes->Count(), 100);
    EXPECT_EQ(target.Root.BearingPileTypes->GetType(95).GetName(), "F1");
    EXPECT_EQ(target.Root.BearingPileTypes->GetType(99).GetName(), "F5");

    // Full list: OK appends nothing and succeeds.
    ui_.Clear();
    ui_.ScriptAnswer(TKAnswer::Ok);
    EXPECT_EQ(Import(target, file), TPLCommandResult::Done);
    EXPECT_EQ(target.Root.BearingPileTypes->Count(), 100);

    // Cancel: "File could not be read." and nothing imported.
    TProject other(0);
    other.AddTypes(*other.Root.BearingPileTypes, "T", 95);
    ui_.Clear();
    ui_.ScriptAnswer(TKAnswer::Cancel);
    EXPECT_EQ(Import(other, file), TPLCommandResult::Failed);
    EXPECT_EQ(other.Root.BearingPileTypes->Count(), 95);
    EXPECT_EQ(ui_.Texts().back(), "File could not be read.");
    // The question is counted in Questions and not here, so the one message is the failure text
    // itself.
    EXPECT_EQ(ui_.Messages().size(), 1u);
}

// Each case changes one thing in a good export and imports it into a project with four types and
// main graph 2. A damaged file must leave both as they were, and a readable one must cause no
// message.
TEST_F(PileTypeFile, CorruptCutAndMissingFilesImportNothing)
{
    TProject source(0);
    source.AddTypes(*source.Root.BearingPileTypes, "S", 3);
    const std::string good = ReadText(Export(source, "good.plp"));
    // Half the offset of the section's end line: far enough in to keep the header and the start of
    // the records, and before any line that closes the section.
    const std::size_t cutAt = good.find("[END OF TYPES - BEARING PILES]") / 2;

    struct Case {
        const char* What;
        std::string Text; // empty: no file at all
        bool Corrupt;     // false: read, nothing found
    };
    const Case cases[] = {
        {"letters first in the count line",
         ReplaceOnce(good, "    3 = number of items", "  three = number of items"), true},
        {"count with blanks and tab before it",
         ReplaceOnce(good, "    3 = number of items", " \t 3 = number of items"), false},
        {"cut inside the records", good.substr(0, cutAt), true},
        {"negative count", ReplaceOnce(good, "    3 = number of items", "   -3 = number of items"), true},
        {"absurd count", ReplaceOnce(good, "    3 = number of items", "2000000000 = number of items"), true},
        {"lower-case section name",
         ReplaceOnce(good, "[TYPES - BEARING PILES]", "[types - bearing piles]"), false},
        {"no file", "", true},
        {"a shape number that is no shape", ReplaceOnce(good, " 1 : Shape", "-1 : Shape"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const fs::path file = dir_ / "case.plp";
        // All cases use the same path, so the previous file has to go; otherwise the case without
        // a file would read the one before it.
        fs::remove(file);
        if (!c.Text.empty()) WriteAll(file, c.Text);
        TProject target(0);
        target.Root.BearingPileTypes->AddDefaultTypes();
        target.Root.BearingPileTypes->MainGraphType = 2;
        ui_.Clear();
        ui_.ScriptAnswer(TKAnswer::Ok); // the absurd count asks first
        const TPLCommandResult result = Import(target, file);
        if (c.Corrupt) {
            EXPECT_EQ(result, TPLCommandResult::Failed);
            // Two messages: the first says what is wrong with the file, the second that the
            // command failed. The assertion stops before an index that would not exist.
            ASSERT_EQ(ui_.Messages().size(), 2u) << ::testing::PrintToString(ui_.Texts());
            // The message, then the reader's reason on the next line.
            EXPECT_EQ(ui_.Messages()[0].Text.rfind("Pile type file not found or corrupted\r", 0), 0u)
                << ui_.Messages()[0].Text;
            // The text must be longer than its fixed beginning, so a reason has to follow; its
            // wording is left open, as it differs from case to case.
            EXPECT_GT(ui_.Messages()[0].Text.size(), std::string("Pile type file not found or corrupted\r").size());
            EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Error);
            EXPECT_EQ(ui_.Messages()[1].Text, "File could not be read.");
            // Still the four defaults: types read before the damage was met must not stay in the
            // list.
            EXPECT_EQ(target.Root.BearingPileTypes->Count(), 4);
        } else {
            EXPECT_EQ(result, TPLCommandResult::Done);
            EXPECT_TRUE(ui_.Messages().empty()) << ::testing::PrintToString(ui_.Texts());
        }
        // Holds for both outcomes, as the main-graph line of today's layout is never taken over.
        EXPECT_EQ(target.Root.BearingPileTypes->MainGraphType, 2);
    }
}

// Covers the export's file names first, then targets that cannot be written, and last the commands
// that ask for a file. One data module and one project serve all steps, so later checks rest on
// the files and the PileTypeFileName left by earlier ones.
TEST_F(PileTypeFile, ExportNamesAndRefusals)
{
    TProject project(0);
    project.Root.BearingPileTypes->AddDefaultTypes();
    TPLDataModule dm(&ui_);
    dm.SetProject(&project.Root);
    int busy = 0;
    // Adds 1 when busy starts and takes 1 away when it ends. A total of 0 after the two successful
    // and two failed exports shows that a failure, too, gives the busy state back.
    dm.OnBusy = [&](bool on) { busy += on ? 1 : -1; };

    // An extension that differs in letter case only counts as the right one and stays as typed. A
    // foreign one is kept and ".plp" is put after it, as "Site.txt" shows.
    EXPECT_EQ(dm.ExportPileTypesTo((dir_ / "Site.PLP").string()), TPLCommandResult::Done);
    EXPECT_TRUE(fs::exists(dir_ / "Site.PLP"));
    EXPECT_EQ(dm.ExportPileTypesTo((dir_ / "Site.txt").string()), TPLCommandResult::Done);
    EXPECT_TRUE(fs::exists(dir_ / "Site.txt.plp"));

    // A folder of that name, or a write-protected file: nothing written, "File could not be saved.".
    fs::create_directory(dir_ / "folder.plp");
    const fs::path locked = dir_ / "locked.plp";
    WriteAll(locked, "old");
    // Leaves the owner only the right to read, so the content can still be compared afterwards.
    fs::permissions(locked, fs::perms::owner_read);
    for (const fs::path& target : {dir_ / "folder.plp", locked}) {
        ui_.Clear();
        EXPECT_EQ(dm.ExportPileTypesTo(target.string()), TPLCommandResult::Failed) << target;
        ASSERT_EQ(ui_.Messages().size(), 1u);
        EXPECT_EQ(ui_.Messages()[0].Text, "File could not be saved.");
    }
    EXPECT_EQ(ReadText(locked), "old");
    EXPECT_EQ(busy, 0);

    // A folder that does not exist: the check's reason alone.
    ui_.Clear();
    EXPECT_EQ(dm.ExportPileTypesTo((dir_ / "no" / "such.plp").string()), TPLCommandResult::Failed);
    ASSERT_EQ(ui_.Messages().size(), 1u);
    // The wording of the reason is left open; what matters is that it stands in place of the
    // general text and is the only message.
    EXPECT_NE(ui_.Messages()[0].Text, "File could not be saved.");
    EXPECT_EQ(ui_.Messages()[0].MessageKind, TKMessageKind::Error);

    // The dialogs: cancel ends the command; the proposal is the last file used.
    std::vector<TPLFileRequest> asked;
    // An empty optional stands for a dialog that was cancelled. The requests are kept, export
    // first and import second, to be checked after both commands.
    dm.ChooseFile = [&](const TPLFileRequest& r) -> std::optional<std::string> {
        asked.push_back(r);
        return std::nullopt;
    };
    EXPECT_EQ(dm.ExportPileTypes(), TPLCommandResult::Cancelled);
    EXPECT_EQ(dm.ImportPileTypes(), TPLCommandResult::Cancelled);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].Mode, TPLFileRequest::TMode::Save);
    EXPECT_TRUE(asked[0].AskOverwrite);
    EXPECT_EQ(asked[0].Filter, "Pile type file (*.plp)|*.plp");
    EXPECT_EQ(asked[1].Mode, TPLFileRequest::TMode::Open);
    EXPECT_TRUE(asked[1].MustExist);
    EXPECT_EQ(asked[1].FileName, project.Root.PileTypeFileName);

    // The before-import check stops the import before anything is read.
    dm.ChooseFile = [&](const TPLFileRequest&) -> std::optional<std::string> { return (dir_ / "Site.PLP").string(); };
    std::string checked;
    // Returning false refuses the file. The path is noted to show that the check is given the file
    // chosen in the dialog.
    dm.OnBeforeImport = [&](const std::string& file) {
        checked = file;
        return false;
    };
    EXPECT_EQ(dm.ImportPileTypes(), TPLCommandResult::Cancelled);
    EXPECT_EQ(checked, (dir_ / "Site.PLP").string());
    EXPECT_EQ(project.Root.BearingPileTypes->Count(), 4);
    // With the check taken away the same command goes through: the four types exported to
    // "Site.PLP" join the four in the list, which makes eight.
    dm.OnBeforeImport = nullptr;
    EXPECT_EQ(dm.ImportPileTypes(), TPLCommandResult::Done);
    EXPECT_EQ(project.Root.BearingPileTypes->Count(), 8);
}
