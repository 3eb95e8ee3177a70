/*
 * Checks how program preferences are stored, read back, limited and reported, and how the single
 * settings object is replaced. The fixture points the settings store at a temporary folder and
 * sets a known running version, so that the tests neither read nor change the user's own settings.
 * Most tests put values under the preferences key, let a new TKProgramSettings read them together
 * with a screen work area, and compare its fields. Reading and setting languages also changes
 * process-wide state, which the fixture saves beforehand and puts back afterwards.
 */
#include "MKProgramSettings.h"

#include <fstream>

#include "MKFileLimits.h"
#include "MKLanguage.h"
#include "MKRegistry.h"
#include "MKVersionInfo.h"
#include "PyloraTest.h"

namespace {

using pylora::testing::TempDir;

// The same text serves as section header in the settings file, so the tests that write that file
// by hand must keep their header equal to it.
const std::string kPrefs = "Software\\Quenlar\\Pylora\\Preferences";

class ProgramSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before a test can touch them, because the languages belong to the process and not
        // to a settings object.
        savedInterface = GetInterfaceLanguage();
        savedOutput = GetOutputLanguage();
        TKSettingsStore::SetFolders(temp / "user", temp / "machine");
        Running("19.1.0.5");
    }
    // Runs before the members are destroyed, so the store no longer points into `temp` when that
    // goes away.
    void TearDown() override
    {
        FreeVersionInfo();
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
        SetInterfaceLanguageCell(savedInterface);
        SetOutputLanguageCell(savedOutput);
    }
    // Makes `version` the version of the running program. ReadFromRegistry compares it with the
    // stored one, and WriteToRegistry stores it.
    void Running(const char* version)
    {
        CreateVersionInfo(std::make_unique<TKVersionInfo>("Pylora", version, ""));
    }
    // Stores values under the preferences key as an earlier run would have.
    void Store(const std::function<void(TKRegistry&)>& write)
    {
        TKRegistry reg;
        // A failing ASSERT leaves only this function; the calling test would go on with nothing
        // stored.
        ASSERT_TRUE(reg.OpenKey(kPrefs, true));
        write(reg);
        reg.CloseKey();
    }

    TempDir temp;
    int savedInterface = 0;
    int savedOutput = 0;
};

TEST_F(ProgramSettingsTest, FirstStartWithoutSettingsFile)
{
    TKProgramSettings s;
    // The arguments are the right, bottom, left and top edge of the work area, in that order.
    // Without a stored key the window fills that area: 1024 x 768 here, and 150 x 100 for the
    // second object below, as the lower limit for stored sizes is not applied then.
    s.ReadFromRegistry(1024, 768, 0, 0);
    EXPECT_EQ(s.WindowLeft, 0);
    EXPECT_EQ(s.WindowTop, 0);
    EXPECT_EQ(s.WindowWidth, 1024);
    EXPECT_EQ(s.WindowHeight, 768);
    EXPECT_TRUE(s.IsNewProgramVersion);
    EXPECT_FALSE(s.IsEulaAccepted);
    // With no key at all the object keeps its initial value, 1. This differs from a key that
    // exists but lacks the value, which reads as 0.
    EXPECT_EQ(s.ProjectOnStartup, 1);
    EXPECT_EQ(s.InterfaceLanguage, 1);
    EXPECT_EQ(GetInterfaceLanguage(), 1);
    // Reading creates nothing.
    EXPECT_FALSE(std::filesystem::exists(temp / "user" / "CurrentUser.ini"));
    // A tiny work area still gives a window of 200 x 200.
    TKProgramSettings tiny;
    tiny.ReadFromRegistry(150, 100, 0, 0);
    EXPECT_EQ(tiny.WindowWidth, 150);
    EXPECT_EQ(tiny.WindowHeight, 100);
}

TEST_F(ProgramSettingsTest, ANewProgramVersionAsksForTheAgreementAgain)
{
    struct Case {
        const char* stored;
        const char* running;
        bool isNew;
        bool eula;
    };
    const Case cases[] = {
        {"19.0.3.1", "19.1.0.5", true, false}, {"19.1.2.1", "19.1.4.0", false, true},
        {"20.0.0.1", "19.1.4.0", false, true}, {"", "19.1.4.0", true, false},
        {"x.y", "19.1.4.0", true, false},
    };
    for (const auto& c : cases) {
        // SetUp or the previous pass has already set a version, so it is released before the next
        // one is created.
        FreeVersionInfo();
        Running(c.running);
        Store([&](TKRegistry& reg) {
            reg.WriteBool("IsEulaAccepted", true);
            reg.WriteString("Program version", c.stored);
        });
        TKProgramSettings s;
        s.ReadFromRegistry(1024, 768, 0, 0);
        EXPECT_EQ(s.IsNewProgramVersion, c.isNew) << c.stored;
        EXPECT_EQ(s.IsEulaAccepted, c.eula) << c.stored;
    }
}

TEST_F(ProgramSettingsTest, EveryPreferenceRoundTrips)
{
    TKProgramSettings s;
    s.SetAllInterfaceLanguagesEnabled(true);
    s.SetAllOutputLanguagesEnabled(true);
    s.IsEulaAccepted = true;
    s.ShowToolbar = false;
    s.ShowStatusbar = false;
    s.ShowTitlepanel = true;
    s.ProjectOnStartup = 2;
    s.WindowLeft = 11;
    s.WindowWidth = 801;
    s.WindowTop = 12;
    s.WindowHeight = 602;
    s.WindowsStyleEnterKey = false;
    s.SaveOnCalculation = 1;
    s.ShowWarningWhenPrintAreaTooSmall = false;
    s.SaveCurrentDirAsWorkingDir = false;
    s.WorkingDirectory = "/home/eng/Work dir";
    s.RecursiveBatch = true;
    s.BatchDirectory = "/data/batch";
    // One entry holds a blank and one holds the separator "|", so the list survives only if such
    // entries are quoted when stored.
    s.BatchDirectories = {"/data/batch", "/data/with blank", "/data/a|b"};
    s.ProgramVersion = "1.2.3.4"; // not written: the running version is
    s.SetInterfaceLanguage(0);
    s.SetOutputLanguage(3);
    s.HaltOnWarnings = false;
    s.WriteToRegistry();

    struct Expect {
        const char* name;
        TKRegDataType type;
        int integer;
        const char* text;
    };
    // `text` is null for integers and selects the comparison below. Booleans are stored as the
    // integers 0 and 1. In the batch list only the entries with a blank or "|" carry quotes.
    const Expect table[] = {
        {"IsEulaAccepted", TKRegDataType::rdInteger, 1, nullptr},
        {"Toolbar", TKRegDataType::rdInteger, 0, nullptr},
        {"Statusbar", TKRegDataType::rdInteger, 0, nullptr},
        {"Titlepanel", TKRegDataType::rdInteger, 1, nullptr},
        {"Project on startup", TKRegDataType::rdInteger, 2, nullptr},
        {"Window left", TKRegDataType::rdInteger, 11, nullptr},
        {"Window width", TKRegDataType::rdInteger, 801, nullptr},
        {"Window top", TKRegDataType::rdInteger, 12, nullptr},
        {"Window height", TKRegDataType::rdInteger, 602, nullptr},
        {"Windows style Enter key", TKRegDataType::rdInteger, 0, nullptr},
        {"Save on calculation", TKRegDataType::rdInteger, 1, nullptr},
        {"ShowWarningWhenPrintAreaTooSmall", TKRegDataType::rdInteger, 0, nullptr},
        {"Save current dir as working dir", TKRegDataType::rdInteger, 0, nullptr},
        {"Working directory", TKRegDataType::rdString, 0, "/home/eng/Work dir"},
        {"Recursive batch", TKRegDataType::rdInteger, 1, nullptr},
        {"Batch directory list", TKRegDataType::rdString, 0,
         "/data/batch|\"/data/with blank\"|\"/data/a|b\""},
        {"Batch directory", TKRegDataType::rdString, 0, "/data/batch"},
        {"Program version", TKRegDataType::rdString, 0, "19.1.0.5"},
        {"Language Interface", TKRegDataType::rdInteger, 0, nullptr},
        {"Language Output", TKRegDataType::rdInteger, 3, nullptr},
        {"Halt on warnings", TKRegDataType::rdInteger, 0, nullptr},
    };
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(kPrefs));
    // Compares the number of stored values with the number of rows, so a preference added to
    // WriteToRegistry needs a row here as well.
    EXPECT_EQ(reg.GetValueNames().size(), std::size(table));
    for (const auto& e : table) {
        // Asserted rather than expected, so that the test stops before reading a value as a type
        // it does not have.
        ASSERT_EQ(reg.GetDataType(e.name), e.type) << e.name;
        if (e.text)
            EXPECT_EQ(reg.ReadString(e.name), e.text) << e.name;
        else
            EXPECT_EQ(reg.ReadInteger(e.name), e.integer) << e.name;
    }
    reg.CloseKey();

    TKProgramSettings back;
    // Languages must be enabled before reading: a stored language that is not enabled is replaced
    // by one that is, and the stored 0 would not come back.
    back.SetAllInterfaceLanguagesEnabled(true);
    back.SetAllOutputLanguagesEnabled(true);
    // The work area is large enough for the stored window, 801 x 602 at 11,12, so clamping leaves
    // all four numbers alone.
    back.ReadFromRegistry(1920, 1080, 0, 0);
    EXPECT_TRUE(back.IsEulaAccepted);
    // WriteToRegistry stored the running version, so the next read sees no new version and the
    // acceptance of the agreement stands.
    EXPECT_FALSE(back.IsNewProgramVersion);
    EXPECT_FALSE(back.ShowToolbar);
    EXPECT_FALSE(back.ShowStatusbar);
    EXPECT_TRUE(back.ShowTitlepanel);
    EXPECT_EQ(back.ProjectOnStartup, 2);
    EXPECT_EQ(back.WindowLeft, 11);
    EXPECT_EQ(back.WindowWidth, 801);
    EXPECT_EQ(back.WindowTop, 12);
    EXPECT_EQ(back.WindowHeight, 602);
    EXPECT_FALSE(back.WindowsStyleEnterKey);
    EXPECT_EQ(back.SaveOnCalculation, 1);
    EXPECT_FALSE(back.ShowWarningWhenPrintAreaTooSmall);
    EXPECT_FALSE(back.SaveCurrentDirAsWorkingDir);
    EXPECT_EQ(back.WorkingDirectory, "/home/eng/Work dir");
    EXPECT_TRUE(back.RecursiveBatch);
    EXPECT_EQ(back.BatchDirectory, "/data/batch");
    EXPECT_EQ(back.BatchDirectories, s.BatchDirectories);
    EXPECT_EQ(back.ProgramVersion, "19.1.0.5");
    EXPECT_EQ(back.InterfaceLanguage, 0);
    EXPECT_EQ(back.OutputLanguage, 3);
    // Reading does more than fill the fields: it also makes the stored languages current for the
    // whole process.
    EXPECT_EQ(GetInterfaceLanguage(), 0);
    EXPECT_EQ(GetOutputLanguage(), 3);
    EXPECT_FALSE(back.HaltOnWarnings);
}

TEST_F(ProgramSettingsTest, MissingAndWronglyTypedValues)
{
    Store([](TKRegistry& reg) { reg.WriteBool("Toolbar", false); });
    TKProgramSettings s;
    s.ProjectOnStartup = 2;
    s.ReadFromRegistry(1024, 768, 0, 0);
    EXPECT_EQ(s.ProjectOnStartup, 0); // a present key without the value reads 0, not the current value
    EXPECT_FALSE(s.ShowToolbar);
    // A missing boolean keeps its default, unlike the missing integer above.
    EXPECT_TRUE(s.ShowStatusbar);

    // A value that is merely absent is normal, for instance after an update, and is not reported.
    EXPECT_TRUE(s.ReadProblems().empty());
    EXPECT_EQ(s.ReadProblemsText(), "");
}

// A preference that cannot be read keeps its default and is said, the others are read; a
// settings file that cannot be read at all keeps every default; one too large to be written back
// is said as well. Nothing of it keeps the program from starting.
TEST_F(ProgramSettingsTest, WhatCannotBeReadTakesItsDefaultAndIsSaid)
{
    const std::string file = TKSettingsStore::FileName(TKRegistryRoot::CurrentUser).string();
    // Two values have text where a boolean and an integer are expected. The third is correct and
    // shows that reading goes on past the bad ones.
    Store([](TKRegistry& reg) {
        reg.WriteString("Toolbar", "yes");
        reg.WriteString("Window left", "12");
        reg.WriteBool("Statusbar", false);
    });
    TKProgramSettings typed;
    typed.ReadFromRegistry(1024, 768, 0, 0);
    EXPECT_TRUE(typed.ShowToolbar);
    EXPECT_EQ(typed.WindowLeft, 0);
    EXPECT_FALSE(typed.ShowStatusbar);
    // Asserted because the entries are indexed below. They come in the order of reading, Toolbar
    // before Window left.
    ASSERT_EQ(typed.ReadProblems().size(), 2u);
    // rfind with position 0 returning 0 means that the text starts with the given words.
    EXPECT_EQ(typed.ReadProblems()[0].rfind("Invalid data type for 'Toolbar'", 0), 0u) << typed.ReadProblems()[0];
    EXPECT_NE(typed.ReadProblems()[0].find("its default is used"), std::string::npos);
    EXPECT_EQ(typed.ReadProblems()[1].rfind("Invalid data type for 'Window left'", 0), 0u);
    const std::string text = typed.ReadProblemsText();
    EXPECT_EQ(text.rfind("Some of the program's settings in \"" + file + "\" cannot be read or cannot be stored:\n", 0), 0u)
        << text;

    // The type word in front of the value is not one the reader accepts (the file written further
    // down uses "integer"), and that one line makes the whole file unreadable. The result is a
    // single message naming the file instead of one per preference.
    std::ofstream(file, std::ios::trunc) << "[Software\\Quenlar\\Pylora\\Preferences]\nToolbar=bool:0\n";
    TKProgramSettings damaged;
    damaged.ShowToolbar = false;
    damaged.ReadFromRegistry(1024, 768, 0, 0);
    EXPECT_FALSE(damaged.ShowToolbar);
    ASSERT_EQ(damaged.ReadProblems().size(), 1u);
    EXPECT_NE(damaged.ReadProblems()[0].find(file), std::string::npos) << damaged.ReadProblems()[0];
    EXPECT_NE(damaged.ReadProblems()[0].find("every preference takes its default"), std::string::npos);

    // Within the limit of its reader, but too close to it to take what the program stores.
    {
        // The enclosing block closes the stream, so the whole file is on disk before it is read.
        std::ofstream out(file, std::ios::trunc);
        out << "[Software\\Quenlar\\Pylora\\Preferences]\nToolbar=integer:0\nPadding=string:";
        // The padding ends 512 KiB below the limit. With the limit of 128 MB that is about 127.5
        // MB, which the message gives as 127 MB.
        out << std::string(kMaxSettingsFileBytes - (512u << 10), 'x') << "\n";
    }
    TKProgramSettings large;
    large.ReadFromRegistry(1024, 768, 0, 0);
    // The file is still read and its values are used; the message only warns that it cannot be
    // written back.
    EXPECT_FALSE(large.ShowToolbar);
    ASSERT_EQ(large.ReadProblems().size(), 1u);
    EXPECT_EQ(large.ReadProblems()[0].rfind("The settings file \"" + file + "\" is 127 MB: with what the program "
                                            "stores it would be larger than the 128 MB the program reads", 0),
              0u)
        << large.ReadProblems()[0];
}

TEST_F(ProgramSettingsTest, TheWindowIsClampedToTheWorkArea)
{
    struct Case {
        int left, width, top, height;
        int right, bottom, areaLeft, areaTop;
        int expLeft, expWidth, expTop, expHeight;
    };
    // First row: a width of 150 is raised to the minimum of 200. Second: 900 + 300 passes the
    // right edge at 1024, so left moves to 1024 - 300 = 724 and the width stays. Fourth: the area
    // is 1124 - 100 = 1024 wide, so 1100 becomes 1024 and left moves to 100. Fifth: the height 900
    // becomes 868 - 100 = 768 and top moves to 100. A negative left or top is brought back to the
    // edge of the area.
    const Case cases[] = {
        {0, 150, 0, 500, 1024, 768, 0, 0, 0, 200, 0, 500},
        {900, 300, 0, 500, 1024, 768, 0, 0, 724, 300, 0, 500},
        {20, 500, 10, 500, 1124, 768, 100, 0, 100, 500, 10, 500},
        // The width is limited to the work area's width, not to its right edge.
        {0, 1100, 0, 700, 1124, 768, 100, 0, 100, 1024, 0, 700},
        {0, 800, 0, 900, 1024, 868, 0, 100, 0, 800, 100, 768},
        {-50, 400, -20, 300, 1024, 768, 0, 0, 0, 400, 0, 300},
    };
    for (const auto& c : cases) {
        Store([&](TKRegistry& reg) {
            reg.WriteInteger("Window left", c.left);
            reg.WriteInteger("Window width", c.width);
            reg.WriteInteger("Window top", c.top);
            reg.WriteInteger("Window height", c.height);
        });
        TKProgramSettings s;
        s.ReadFromRegistry(c.right, c.bottom, c.areaLeft, c.areaTop);
        EXPECT_EQ(s.WindowLeft, c.expLeft) << c.left << "," << c.width;
        EXPECT_EQ(s.WindowWidth, c.expWidth) << c.left << "," << c.width;
        EXPECT_EQ(s.WindowTop, c.expTop) << c.top << "," << c.height;
        EXPECT_EQ(s.WindowHeight, c.expHeight) << c.top << "," << c.height;
    }
}

TEST_F(ProgramSettingsTest, Languages)
{
    TKProgramSettings s;
    // Takes effect at once for the whole process; the program's locale follows the language.
    s.SetInterfaceLanguage(4);
    EXPECT_EQ(GetInterfaceLanguage(), 4);
    EXPECT_EQ(GetProgramLocaleId(), 2048);
    s.SetInterfaceLanguage(0);
    EXPECT_EQ(GetProgramLocaleId(), 1043);

    s.SetAllInterfaceLanguagesEnabled(false);
    s.EnsureEnabledLanguages();
    EXPECT_EQ(s.InterfaceLanguage, 0); // nothing enabled: unchanged
    // Slot 3 is enabled before slot 2, yet 2 is chosen: the fallback takes the lowest enabled
    // slot, not the one enabled first.
    s.SetInterfaceLanguageEnabled(3, true);
    s.SetInterfaceLanguageEnabled(2, true);
    s.EnsureEnabledLanguages();
    EXPECT_EQ(s.InterfaceLanguage, 2);
    EXPECT_THROW(s.SetInterfaceLanguageEnabled(5, true), ELanguageRangeError);

    // A stored language that is not enabled falls back; one outside the slots is ignored.
    Store([](TKRegistry& reg) {
        reg.WriteInteger("Language Interface", 0);
        reg.WriteInteger("Language Output", 9);
    });
    TKProgramSettings r;
    // With output slot 0 enabled, a fallback to the lowest enabled slot would give 0. The expected
    // 1 shows that the stored 9 is ignored before any fallback.
    r.SetOutputLanguageEnabled(0, true);
    r.ReadFromRegistry(1024, 768, 0, 0);
    EXPECT_EQ(r.InterfaceLanguage, 1);
    EXPECT_EQ(r.OutputLanguage, 1);

    // Language names are given in the current interface language, so slot 0 reads "Dutch" here and
    // "Nederlands" after the switch. A slot outside the range gives an empty name here, where
    // enabling such a slot throws.
    s.SetInterfaceLanguage(1);
    EXPECT_EQ(s.GetInterfaceLanguageName(0), "Dutch");
    EXPECT_EQ(s.GetOutputLanguageName(4), "Not used");
    s.SetInterfaceLanguage(0);
    EXPECT_EQ(s.GetInterfaceLanguageName(0), "Nederlands");
    EXPECT_EQ(s.GetInterfaceLanguageName(5), "");
}

TEST_F(ProgramSettingsTest, SupportLinesAndSmallHelpers)
{
    TKProgramSettings s;
    // One line is present beforehand to show that WriteToStrings appends: 1 + 14 gives the 15
    // lines expected.
    std::vector<std::string> lines = {"before"};
    s.WriteToStrings(lines, "  ");
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[1], "  Toolbar = 1");
    EXPECT_EQ(lines[4], "  Project on startup = 1");
    EXPECT_EQ(lines[14], "  Language Output = 1");

    s.DecimalSeparatorOption = 1;
    EXPECT_EQ(s.GetDecimalSeparator(), '.');
    s.DecimalSeparatorOption = 2;
    EXPECT_EQ(s.GetDecimalSeparator(), ',');

    std::filesystem::create_directories(temp / "machine");
    std::filesystem::create_directories(temp / "examples");
    std::ofstream(temp / "machine" / "MachineSettings.ini")
        << "[Software\\Quenlar\\Pylora 19.1.0\\Path]\nExamples=string:" << (temp / "examples").string()
        << "\n";
    s.ReadFromRegistry(1024, 768, 0, 0);
    EXPECT_EQ(s.GetRegisteredExamplesDirectory(), (temp / "examples").string());
    EXPECT_EQ(s.GetExamplesDirectory(), (temp / "examples").string());
    // This folder does not exist, so it is passed over in favour of a default path. The text
    // compared below is 15 characters long, which is what the substr relies on.
    s.ExamplesDirectory = (temp / "gone").string();
    const std::string fallback = s.GetExamplesDirectory();
    EXPECT_EQ(fallback.substr(fallback.size() - 15), "/Pylora 19.1.0/") << fallback;

    s.BatchDirectories = {"x"};
    s.Reset();
    EXPECT_TRUE(s.BatchDirectories.empty());
}

TEST_F(ProgramSettingsTest, WritingWhereTheKeyCannotBeCreatedWritesNothing)
{
    // A regular file takes the place of the user folder, so the folder for the settings cannot be
    // created. WriteToRegistry must then return quietly and leave that file as it is.
    std::ofstream(temp / "user") << "a file, not a folder";
    TKProgramSettings s;
    EXPECT_NO_THROW(s.WriteToRegistry());
    EXPECT_TRUE(std::filesystem::is_regular_file(temp / "user"));
}

TEST(DelimitedText, QuotingAndSplitting)
{
    struct Case {
        std::vector<std::string> items;
        const char* text;
    };
    // An entry with a blank, a quote or the separator is put in quotes, and quotes inside it are
    // doubled. An empty entry is written as "" in quotes, which keeps a list of one empty item
    // apart from an empty list.
    const Case cases[] = {
        {{"/a", "/b"}, "/a|/b"},
        {{"/my dir", "say \"hi\"", "a|b"}, "\"/my dir\"|\"say \"\"hi\"\"\"|\"a|b\""},
        {{""}, "\"\""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(JoinDelimitedText(c.items, '|'), c.text);
        // Splitting must return exactly the items that were joined, so a change to the quoting has
        // to be made in both functions.
        EXPECT_EQ(SplitDelimitedText(c.text, '|'), c.items) << c.text;
    }
    // Unquoted blanks separate items as well.
    EXPECT_EQ(SplitDelimitedText(" a b|c| ", '|'), (std::vector<std::string>{"a", "b", "c"}));
    // A delimiter at the very end stands for an empty last item.
    EXPECT_EQ(SplitDelimitedText("a|", '|'), (std::vector<std::string>{"a", ""}));
}

TEST(ProgramSettingsSingleton, ReplacedByTheProductsSettings)
{
    // Stands for a product that extends the settings with fields of its own.
    struct TProductSettings : TKProgramSettings {
        bool Extra = true;
    };
    CreateProgramSettings();
    TKProgramSettings* framework = &ProgramSettings();
    // Ownership of the old object passes to `previous`, which keeps it alive, so comparing its
    // address with `framework` is meaningful.
    auto previous = ReplaceProgramSettings(std::make_unique<TProductSettings>());
    EXPECT_EQ(previous.get(), framework);
    EXPECT_NE(dynamic_cast<TProductSettings*>(&ProgramSettings()), nullptr);
    FreeProgramSettings();
    EXPECT_FALSE(HasProgramSettings());
    // After release the accessor throws and does not create a new object, so code that may run
    // that late has to ask HasProgramSettings first.
    EXPECT_THROW(ProgramSettings(), Exception);
}

} // namespace
