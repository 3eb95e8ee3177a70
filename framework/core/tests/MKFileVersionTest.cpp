/*
 * Checks the version block of input files, a list of module=number lines between [VERSION] and
 * [END OF VERSION], and the decision whether a file belongs to the program. The first tests work
 * on a TKFileVersion alone: reading, changing, writing, comparing and aliases.
 * CheckVersionBlockTest then runs TKGlobals::CheckVersionBlock on whole files and compares the
 * flags and the texts it returns. Those tests need the global program version, which the fixture
 * creates before each test and frees after it, and they depend on the interface language.
 */
#include "MKFileVersion.h"

#include <fstream>

#include "MKGlobals.h"
#include "MKLanguage.h"
#include "MKTextFile.h"
#include "MKVersionConfig.h"
#include "PyloraTest.h"

namespace {

using pylora::testing::DataDir;
using pylora::testing::TempDir;

// Fills Lines directly, without SetVersion, so that a test states the exact lines and their order.
TKFileVersion Block(std::initializer_list<const char*> lines)
{
    TKFileVersion v;
    for (const char* l : lines)
        v.Lines.emplace_back(l);
    return v;
}

TEST(FileVersion, ReadsAnOldBlockAndRenamesLegacyModules)
{
    TKFileVersion v;
    v.LoadFromFile((DataDir() / "MKFileVersionOldPylorix.pli").string());
    // Header and footer with blanks around them are found; lines are kept as they stand.
    EXPECT_EQ(v.Lines, (std::vector<std::string>{"Soil=1008", "Pylora=3"}));
    EXPECT_EQ(v.GetVersion("pylora"), 3);
    EXPECT_EQ(v.GetVersion("Soil"), 1008);
    // -1 means that the module is not in the block. The old name is replaced while reading, so it
    // can no longer be asked for, and its number is found under Pylora.
    EXPECT_EQ(v.GetVersion("Pylorix"), -1);
}

TEST(FileVersion, BlockEdgeCases)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<std::string> lines;
        bool raises;
    };
    // Once a header is found, the last line read is dropped as the footer, whether it is one or
    // not. Without a footer, Soil=1010 and Pylora=3 therefore keep just Soil=1010, and a single
    // Soil=1010 leaves an empty list, which raises like an empty block. With no header, or nothing
    // after it, the list is empty too but no error is raised.
    const Case cases[] = {
        {"empty block", "[VERSION]\r\n[END OF VERSION]\r\n", {}, true},
        {"footer missing, only line lost", "[VERSION]\r\nSoil=1010\r\n", {}, true},
        {"footer missing, last line lost", "[VERSION]\r\nSoil=1010\r\nPylora=3", {"Soil=1010"}, false},
        {"blanks kept", "x\r\n[VERSION]\r\n Soil = 1010 \r\n[END OF VERSION]\r\n", {" Soil = 1010 "}, false},
        {"no header", "Soil=1010\r\n[END OF VERSION]\r\n", {}, false},
        {"header is the last line", "[VERSION]", {}, false},
    };
    for (const auto& c : cases) {
        TKTextReader F = TKTextReader::FromString(c.text);
        TKFileVersion v;
        if (c.raises) {
            try {
                v.ReadFromFile(F);
                ADD_FAILURE() << c.what;
            } catch (const EFileVersionError& e) {
                EXPECT_STREQ(e.what(), "Error in reading Fileversion section") << c.what;
            }
        } else {
            v.ReadFromFile(F);
            EXPECT_EQ(v.Lines, c.lines) << c.what;
        }
    }
}

TEST(FileVersion, SetsWritesAndCompares)
{
    TKFileVersion v;
    v.SetVersion("Soil", 1010);
    v.SetVersionText("Pylora", "3");
    // The module is found without regard to case and its line is changed in place: the first
    // spelling, Soil, and its position before Pylora stay.
    v.SetVersion("soil", 1011);
    EXPECT_EQ(v.Lines, (std::vector<std::string>{"Soil=1011", "Pylora=3"}));
    TKTextWriter W = TKTextWriter::ToMemory();
    v.WriteToFile(W);
    EXPECT_EQ(W.Text(), "[VERSION]\r\nSoil=1011\r\nPylora=3\r\n[END OF VERSION]\r\n\r\n");
    TKTextWriter M = TKTextWriter::ToMemory();
    v.WriteModuleToFile(M, "Pylora");
    EXPECT_EQ(M.Text(), "[VERSION]\r\nPylora=3\r\n[END OF VERSION]\r\n\r\n");
    // A module without a version cannot be written on its own; this raises instead of writing an
    // empty block, which the reader would refuse.
    EXPECT_THROW(v.WriteModuleToFile(M, "Kernel"), EFileVersionError);
    // An empty text removes the whole line instead of leaving "Soil=".
    v.SetVersionText("Soil", "");
    EXPECT_EQ(v.Lines, (std::vector<std::string>{"Pylora=3"}));

    struct Case {
        TKFileVersion other;
        int expected;
    };
    const TKFileVersion mine = Block({"A=3", "B=5"});
    // The result is seen from the other block: 1 when it has a newer module, -1 when it is behind,
    // 0 when equal. B is absent in the second row and counts as older; the extra C in the third is
    // ignored, as just the modules of mine are compared.
    const Case cases[] = {
        {Block({"A=3", "B=6"}), 1},
        {Block({"A=3"}), -1},
        {Block({"A=3", "B=5", "C=1"}), 0},
        {Block({"A=2", "B=6"}), 1}, // a newer module outweighs an older one
    };
    for (const auto& c : cases)
        EXPECT_EQ(mine.Compare(c.other), c.expected) << c.other.Lines.size();
}

TEST(FileVersion, AliasesLastMatchWins)
{
    TKFileVersion v;
    EXPECT_EQ(v.GetAlias("TALUSIX"), "Talusor");
    // The new entry takes precedence over the built-in one for the same name, and case plays no
    // part in either call.
    v.AddAlias("talusix", "Other");
    EXPECT_EQ(v.GetAlias("Talusix"), "Other");
    EXPECT_EQ(v.GetAlias("Soil"), "");
    v.InitAliases();
    // Six again, although an alias was added: InitAliases rebuilds the list and drops what
    // AddAlias put in.
    EXPECT_EQ(v.Aliases.size(), 6u);
}

// CheckVersionBlock decides whether a file's version block belongs to the program.
class CheckVersionBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateProgramFileVersion();
        // The numbers the cases are measured against: Pylora=3 in a file is equal, 4 is newer and
        // 2 is older.
        ProgramFileVersion().SetVersion("Soil", 1010);
        ProgramFileVersion().SetVersion("Pylora", 3);
        SetInterfaceLanguageCell(lnEnglish);
    }
    void TearDown() override { FreeProgramFileVersion(); }
    std::string File(const std::string& name, const std::string& text)
    {
        // The stream is a temporary, so it is closed and its text is on disk at the end of this
        // statement, before the name is handed to the check. Binary mode keeps the bare \n of the
        // cases.
        std::ofstream(temp / name, std::ios::binary) << text;
        return (temp / name).string();
    }
    TempDir temp;
};

TEST_F(CheckVersionBlockTest, Cases)
{
    const std::string notValid =
        " is not valid. It might be from another application or it is too old. When you want to read an old "
        "file "
        "you can use version 17.1 (if not available use 16.x) and save it with a different name.";
    struct Case {
        const char* what;
        const char* text;
        bool allowAlternative;
        bool result, isNewer, usedAlternative;
        std::string errorStart; // "" for none; the file name follows where it says so
        bool warning;
    };
    // A newer file is still accepted, with isNewer set for the caller to act on. Pylorix=2 is read
    // as Pylora=2, older than the program's 3, and accepted without a remark. The alternative
    // module, Geometry, counts just when the caller allows it, and then brings a warning. A block
    // that cannot be read gives an error text in which the message of the exception follows a
    // fixed start.
    const Case cases[] = {
        {"own file", "[VERSION]\nSoil=1010\nPylora=3\n[END OF VERSION]\n", false, true, false, false, "",
         false},
        {"newer own file", "[VERSION]\nSoil=1010\nPylora=4\n[END OF VERSION]\n", false, true, true, false, "",
         false},
        {"old alias", "[VERSION]\nPylorix=2\n[END OF VERSION]\n", false, true, false, false, "", false},
        {"block missing", "just text\n", false, false, false, false,
         "The input file can't be read because the required version information block [VERSION] is missing. "
         "The input file \"",
         false},
        {"other program, no alternative allowed", "[VERSION]\nGrovara=1\n[END OF VERSION]\n", false, false,
         false, false, "The input file \"", false},
        {"other program, alternative missing", "[VERSION]\nGrovara=1\n[END OF VERSION]\n", true, false, false,
         false,
         "The file is not a correct file for Pylora or the version info is incorrect. The input file \"",
         false},
        {"alternative module", "[VERSION]\nGeometry=2\n[END OF VERSION]\n", true, true, false, true, "",
         true},
        {"empty block", "[VERSION]\n[END OF VERSION]\n", false, false, false, false,
         "The required version information block [VERSION] is incorrect: Error in reading Fileversion "
         "section",
         false},
        {"version no number", "[VERSION]\nPylora=3a\n[END OF VERSION]\n", false, false, false, false,
         "The required version information block [VERSION] is incorrect: '3a' is not a valid integer value",
         false},
    };
    int n = 0;
    for (const auto& c : cases) {
        std::string file = File("case" + std::to_string(n++) + ".pli", c.text);
        TKVersionBlockOutputRec out;
        // An old text must not survive a successful check, as callers may reuse the record.
        out.ErrorText = "stale";
        bool result = TKGlobals::CheckVersionBlock({file, "Pylora", "Geometry", c.allowAlternative}, out);
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(out.IsNewer, c.isNewer) << c.what;
        EXPECT_EQ(out.UsedAlternative, c.usedAlternative) << c.what;
        if (c.errorStart.empty()) {
            EXPECT_EQ(out.ErrorText, "") << c.what;
        } else {
            EXPECT_EQ(out.ErrorText.rfind(c.errorStart, 0), 0u) << c.what << ": " << out.ErrorText;
            // Where the start ends in the opening quote of the file name, the rest of the message
            // is compared to its last character: the name, the closing quote and the fixed advice.
            // For other errors the start is enough.
            if (c.errorStart.find("The input file \"") != std::string::npos) {
                EXPECT_EQ(out.ErrorText.substr(c.errorStart.size()), file + "\"" + notValid) << c.what;
            }
        }
        if (c.warning)
            EXPECT_EQ(out.WarningText,
                      "The input file \"" + file +
                          "\" is from another application. Only the geometry data will be read. "
                          "Any data specific to the other application will be lost.");
        else
            EXPECT_EQ(out.WarningText, "") << c.what;
    }
}

TEST_F(CheckVersionBlockTest, AMissingFileIsReportedNotRaised)
{
    TKVersionBlockOutputRec out;
    EXPECT_FALSE(TKGlobals::CheckVersionBlock({(temp / "none.pli").string(), "Pylora", "", false}, out));
    // The check turns the failure to open the file into a text, so its caller needs no exception
    // handler for this case; the detail after the fixed start must name the file.
    EXPECT_EQ(out.ErrorText.rfind("The required version information block [VERSION] is incorrect: ", 0), 0u);
    EXPECT_NE(out.ErrorText.find("none.pli"), std::string::npos) << out.ErrorText;
}

TEST_F(CheckVersionBlockTest, TheWarningHasItsDutchWording)
{
    SetInterfaceLanguageCell(lnDutch);
    std::string file = File("geo.pli", "[VERSION]\nGeometry=2\n[END OF VERSION]\n");
    TKVersionBlockOutputRec out;
    EXPECT_TRUE(TKGlobals::CheckVersionBlock({file, "Pylora", "Geometry", true}, out));
    EXPECT_EQ(out.WarningText,
              "Het invoerbestand \"" + file +
                  "\" is afkomstig van een andere applicatie. Alleen de geometriegegevens worden "
                  "ingelezen. Alle data die specifiek bij de andere applicatie hoort gaat verloren.");
    // Reached even when a check above fails, because EXPECT lets the test go on; an ASSERT there
    // would leave the language at Dutch for tests that do not set their own.
    SetInterfaceLanguageCell(lnEnglish);
}

} // namespace

namespace {

TEST(FileVersion, AddFileVersionOfProgramFiles)
{
    TKFileVersion v;
    v.AddFileVersion("/proc/self/exe"); // the running program carries the build's version
    EXPECT_EQ(v.GetVersionText("/proc/self/exe"), PYLORA_FILE_VERSION);
    v.SetVersionText("notes.txt", "1.0");
    v.AddFileVersion("notes.txt"); // no program file: the line goes
    v.AddFileVersion("/nowhere/kernel.so");
    // The path as given is the module name. The missing kernel.so adds no line and raises nothing,
    // and the version set by hand for notes.txt is removed, so one line is left.
    EXPECT_EQ(v.Lines, (std::vector<std::string>{std::string("/proc/self/exe=") + PYLORA_FILE_VERSION}));
}

} // namespace
