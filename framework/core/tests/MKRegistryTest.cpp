/*
 * Checks a settings store that keeps a registry-like tree of keys and typed values in INI text
 * files. The first tests parse text straight into a TKSettingsFile and compare it with one built
 * call by call. The fixture's tests go through TKRegistry instead: a key is opened, values are
 * written, closing or destroying the registry hands the changes on, and a fresh registry reads
 * them back from disk. TKSettingsBatch and TKSettingsRun postpone that write, which the tests
 * prove by looking at the raw file in between. The store's folders are shared by the whole
 * process, so each fixture test sets them first and resets them afterwards.
 */
#include "MKRegistry.h"

#include <bit>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include <sys/resource.h>
#include <sys/stat.h>

#include "MKUtils.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;

namespace {

using pylora::testing::TempDir;
using pylora::testing::WriteAll;

const std::string kPrefs = "Software\\Quenlar\\Pylora\\Preferences";

// The file as the value-by-value calls of the settings make it: what reading a file must give.
TKSettingsFile MadeValueByValue(const std::vector<std::pair<std::string, TKSettingsValue>>& Lines)
{
    // Keys and values are added in the order of Lines, and that order counts: callers compare the
    // Format() text of the result, where a different order of keys or names would show.
    TKSettingsFile file;
    for (const auto& [path, value] : Lines) {
        // An empty name stands for a bare section line, so only the key is made. A value whose own
        // name is empty therefore cannot be built with this helper.
        if (value.Name.empty()) {
            file.CreateKey(path);
            continue;
        }
        file.SetValue(path, value);
    }
    return file;
}

TKSettingsValue IntegerValue(const std::string& Name, std::int32_t N)
{
    TKSettingsValue v;
    v.Name = Name;
    v.ValueKind = TKSettingsValue::Kind::Integer;
    v.Integer = N;
    return v;
}

TEST(SettingsFile, RepeatedKeysAndNamesInAnyCaseReadAsTheValueByValueCallsMakeThem)
{
    // A hand-made file: a key repeated in another case joins the first, a name repeated in
    // another case keeps its first spelling and takes the last line's value, blank path parts go.
    const std::string text = "; comment\n"
                             "[Software\\A]\nOne=integer:1\nTwo=string:x\n"
                             "[Software\\B\\]\nOne=integer:5\n"
                             "[software\\a]\nTWO=string:y\nThree=integer:3\n"
                             "[Software\\\\A]\none=integer:9\n";
    // Traced by key: the first, third and fourth sections all land in Software\A. One goes from 1
    // to 9, Two from x to y, and Three is added last, while Software\B keeps its own One of 5.
    const TKSettingsFile read = TKSettingsFile::Parse(text, "hand-made");
    // Two is set once, directly to y, because the later line replaces the text but not the place
    // or spelling of the name. One is set twice, so that both ways of arriving at the final value
    // are compared.
    const TKSettingsFile made = MadeValueByValue({{"Software\\A", IntegerValue("One", 1)},
                                                  {"Software\\A",
                                                   [] {
                                                       TKSettingsValue v;
                                                       v.Name = "Two";
                                                       v.ValueKind = TKSettingsValue::Kind::String;
                                                       v.Text = "y";
                                                       return v;
                                                   }()},
                                                  {"Software\\B", IntegerValue("One", 5)},
                                                  {"Software\\A", IntegerValue("Three", 3)},
                                                  {"Software\\A", IntegerValue("One", 9)}});
    EXPECT_EQ(read.Format(), made.Format());
    // The trailing backslash of the second section and the doubled one of the last must not
    // produce keys with blank names, which would show up in this list.
    EXPECT_EQ(read.SubKeyNames("Software"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(read.ValueNames("Software\\A"), (std::vector<std::string>{"One", "Two", "Three"}));
    ASSERT_NE(read.FindValue("SOFTWARE\\a", "two"), nullptr);
    EXPECT_EQ(read.FindValue("SOFTWARE\\a", "two")->Text, "y");
    EXPECT_EQ(read.FindValue("Software\\A", "ONE")->Integer, 9);
}

TEST(SettingsFile, AFileOfManyKeysAndValuesReadsBackAsWritten)
{
    // A long-used settings file: many keys, each with many values, some repeated in other cases.
    std::vector<std::pair<std::string, TKSettingsValue>> lines;
    std::string text;
    // The last 50 rounds (k from 250 to 299) come back to keys 0 to 49 with the section in lower
    // case, so repeated keys are met after many others have been read.
    for (int k = 0; k < 300; ++k) {
        const std::string key = "Software\\Quenlar\\Pylora\\Key " + std::to_string(k % 250);
        text += "[" + (k >= 250 ? LowerCaseAscii(key) : key) + "]\n";
        // The unnamed value makes MadeValueByValue create the key at this point, as the section
        // line does when the text is parsed.
        lines.push_back({key, TKSettingsValue{}});
        for (int v = 0; v < 40; ++v) {
            // In the repeated rounds the odd values are spelled in capitals and the even ones as
            // before. Both must find the existing value, whose first spelling stays in the
            // formatted text.
            const std::string name = (k >= 250 && v % 2 ? "VALUE " : "Value ") + std::to_string(v);
            text += name + "=integer:" + std::to_string(k * 100 + v) + "\n";
            lines.push_back({key, IntegerValue(name, k * 100 + v)});
        }
    }
    const TKSettingsFile read = TKSettingsFile::Parse(text, "long-used");
    const TKSettingsFile made = MadeValueByValue(lines);
    EXPECT_EQ(read.Format(), made.Format());
    EXPECT_EQ(read.SubKeyNames("Software\\Quenlar\\Pylora").size(), 250u);
    // Key 3 is written in round 3 with 307 for value 7, and again in round 253 with 253 * 100 + 7
    // = 25307. The later number has to win, although its name was spelled VALUE 7 there.
    EXPECT_EQ(read.FindValue("Software\\Quenlar\\Pylora\\Key 3", "value 7")->Integer, 25307);
    // Formatting is stable: parsing the formatted text and formatting it again changes nothing.
    EXPECT_EQ(TKSettingsFile::Parse(read.Format(), "again").Format(), read.Format());
}

// Points the settings store at fresh temporary folders for each test.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Only the user folder is made. The machine folder stays absent until a test creates it,
        // so most tests run without machine settings.
        std::filesystem::create_directories(user / "");
        TKSettingsStore::SetFolders(userDir(), machineDir());
    }
    // Without this reset, the store would go on pointing at this test's temporary folders in
    // whatever test runs next in the same process.
    void TearDown() override { TKSettingsStore::SetFolders(std::nullopt, std::nullopt); }
    std::filesystem::path userDir() const { return temp.path() / "user"; }
    std::filesystem::path machineDir() const { return temp.path() / "machine"; }
    std::filesystem::path userFile() const { return userDir() / "CurrentUser.ini"; }

    // Must stay declared before user, whose initializer calls temp.path(); members are initialized
    // in the order of their declaration.
    TempDir temp;
    std::filesystem::path user = temp.path() / "user";
};

TEST_F(RegistryTest, EveryValueTypeComesBackAfterAFreshLoad)
{
    const std::vector<std::uint8_t> blob = {0x00, 0xFF, 0x0A, 0x25, 0x3D};
    {
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kPrefs, true));
        // The text holds an equals sign, a percent sign and a line break, and the next name starts
        // with a blank and holds an equals sign. The file has one name=type:value entry per line,
        // so these survive only if they are escaped on writing and restored on reading.
        reg.WriteString("Working directory", "/home/u/My Projects/100% = done\nnext");
        reg.WriteString(" Leading=blank ", "  padded  ");
        // The smallest 32-bit integer is written as a subtraction because 2147483648 on its own
        // does not fit an int.
        reg.WriteInteger("Window left", -2147483647 - 1);
        reg.WriteBool("Toolbar", true);
        reg.WriteBinaryData("Blob", blob);
        reg.WriteString("Empty", "");
        reg.CloseKey();
    }
    // A second registry object does the reading, so the values must have passed through the store
    // and cannot come from the writer's own state.
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(kPrefs));
    EXPECT_EQ(reg.ReadString("Working directory"), "/home/u/My Projects/100% = done\nnext");
    EXPECT_EQ(reg.ReadString(" Leading=blank "), "  padded  ");
    EXPECT_EQ(reg.ReadInteger("Window left"), -2147483647 - 1);
    EXPECT_TRUE(reg.ReadBool("Toolbar"));
    EXPECT_EQ(reg.ReadBinaryData("Blob"), blob);
    // An existing value equal to the type's default is still the stored value, not Default.
    EXPECT_EQ(reg.ReadStringDefault("Empty", "fallback"), "");
    // A bool has no data type of its own: it is stored as an integer and reports itself as one.
    EXPECT_EQ(reg.GetDataType("Toolbar"), TKRegDataType::rdInteger);
    EXPECT_EQ(reg.GetDataType("Blob"), TKRegDataType::rdBinary);
    EXPECT_EQ(reg.GetDataType("Missing"), TKRegDataType::rdUnknown);
    EXPECT_EQ(reg.GetDataSize("Blob"), 5);
    // A missing value gives a size of -1, which keeps it apart from a value that exists with no
    // bytes in it.
    EXPECT_EQ(reg.GetDataSize("Missing"), -1);
}

TEST_F(RegistryTest, FloatsComeBackBitExact)
{
    // These are values that a decimal text form or a plain comparison can lose: a negative zero,
    // the smallest denormal, the largest finite number, an infinity and a NaN with payload bits.
    const double values[] = {0.1,
                             -0.0,
                             1.0 / 3.0,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             -std::numeric_limits<double>::infinity(),
                             std::bit_cast<double>(std::uint64_t{0x7FF8000000000123})};
    {
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kPrefs, true));
        for (std::size_t i = 0; i < std::size(values); ++i)
            reg.WriteFloat("Limit " + std::to_string(i), values[i]);
        reg.CloseKey();
    }
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kPrefs, false));
    // The bits are compared instead of the doubles, since a NaN never equals itself and -0.0
    // equals 0.0; a plain comparison would fail on the first and miss a lost sign on the second.
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(reg.ReadFloat("Limit " + std::to_string(i))),
                  std::bit_cast<std::uint64_t>(values[i]))
            << i;
    // A float is an 8-byte binary value, least significant byte first.
    EXPECT_EQ(reg.GetDataType("Limit 0"), TKRegDataType::rdBinary);
    // 0.1 has the bit pattern 3FB999999999999A. ReadBinaryData gives its lowest byte first, so 9A
    // comes at index 0 and 3F at index 7, while the file's text has the hexadecimal digits the
    // other way round, highest first.
    auto bytes = reg.ReadBinaryData("Limit 0");
    ASSERT_EQ(bytes.size(), 8u);
    EXPECT_EQ(bytes[0], 0x9A);
    EXPECT_EQ(bytes[7], 0x3F);
    EXPECT_NE(ReadAll(userFile()).find("Limit 0=float:3FB999999999999A"), std::string::npos);
}

TEST_F(RegistryTest, MissingValuesGiveTheDefaultAndWrongTypesRaise)
{
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kPrefs, true));
    // The digits are stored as a string on purpose: a string that looks like a number must still
    // be refused by the integer and bool reads below.
    reg.WriteString("Window left", "12");
    reg.WriteInteger("Count", 3);
    reg.WriteBinaryData("Short", {1, 2, 3});

    // A default is used only for a value that is absent. The cases further down show that the same
    // calls raise when the value exists with another type.
    EXPECT_EQ(reg.ReadIntegerDefault("Window top", 7), 7);
    EXPECT_TRUE(reg.ReadBoolDefault("Toolbar", true));
    EXPECT_EQ(reg.ReadFloatDefault("Grid Distance", 2.5), 2.5);
    EXPECT_EQ(reg.ReadStringDefault("Working directory", "x"), "x");
    // Reading an absent string without a default gives an empty string, unlike ReadInteger, which
    // raises for an absent value, as the last case shows.
    EXPECT_EQ(reg.ReadString("Not there"), "");

    struct Case {
        const char* what;
        std::function<void()> read;
        const char* message;
    };
    // Each read runs as a callback inside the try block below. Short is binary, as a float is, but
    // holds 3 bytes where a float needs 8, so the type alone is not enough to accept it.
    const Case cases[] = {
        {"integer of a string", [&] { reg.ReadIntegerDefault("Window left", 0); },
         "Invalid data type for 'Window left'"},
        {"string of an integer", [&] { reg.ReadStringDefault("Count", ""); },
         "Invalid data type for 'Count'"},
        {"float of an integer", [&] { reg.ReadFloatDefault("Count", 0); }, "Invalid data type for 'Count'"},
        {"float of 3 bytes", [&] { reg.ReadFloat("Short"); }, "Invalid data type for 'Short'"},
        {"bool of a string", [&] { reg.ReadBoolDefault("Window left", false); },
         "Invalid data type for 'Window left'"},
        {"integer of nothing", [&] { reg.ReadInteger("PointsCount"); },
         "Failed to get data for 'PointsCount'"},
    };
    for (const auto& c : cases) {
        // A read that returns normally runs into ADD_FAILURE. An exception of another type is not
        // caught here and fails the whole test.
        try {
            c.read();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ERegistryException& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

TEST_F(RegistryTest, KeysOpenCreateListAndDelete)
{
    TKRegistry reg;
    // Opening without the create flag must leave nothing behind, not even the parent keys, which
    // the next line checks one level below the root.
    EXPECT_FALSE(reg.OpenKey("Software\\Quenlar\\CPTClassification\\Preferences", false));
    EXPECT_FALSE(reg.KeyExists("Software\\Quenlar"));
    ASSERT_TRUE(reg.OpenKey("Software\\Quenlar\\CPTClassification\\Preferences", true));
    reg.WriteInteger("SoilTypeCount", 2);
    // Relative to the open key, as the registry class does.
    ASSERT_TRUE(reg.OpenKey("SoilType0", true));
    EXPECT_EQ(reg.GetCurrentPath(), "Software\\Quenlar\\CPTClassification\\Preferences\\SoilType0");
    reg.WriteString("RuleName", "Clay");
    // The leading backslash makes the path start at the root. Without it the key would be made
    // below SoilType0, which is still open here.
    ASSERT_TRUE(reg.OpenKey("\\Software\\Quenlar\\CPTClassification\\Preferences\\SoilType1", true));
    reg.WriteString("RuleName", "Sand");
    reg.CloseKey();

    TKRegistry other;
    // Key paths and value names ignore letter case.
    ASSERT_TRUE(other.OpenKey("software\\quenlar\\cptclassification\\PREFERENCES", false));
    EXPECT_EQ(other.ReadInteger("soiltypecount"), 2);
    EXPECT_EQ(other.GetKeyNames(), (std::vector<std::string>{"SoilType0", "SoilType1"}));
    EXPECT_EQ(other.GetValueNames(), (std::vector<std::string>{"SoilTypeCount"}));
    EXPECT_TRUE(other.HasSubKeys());
    // The name is relative to the open key. The second call returns false because the key is
    // already gone; a missing key is no error.
    EXPECT_TRUE(other.DeleteKey("SoilType0"));
    EXPECT_FALSE(other.DeleteKey("SoilType0"));
    EXPECT_TRUE(other.DeleteValue("SoilTypeCount"));
    EXPECT_FALSE(other.ValueExists("SoilTypeCount"));
    other.CloseKey();

    TKRegistry third;
    ASSERT_TRUE(third.OpenKeyReadOnly("Software\\Quenlar\\CPTClassification\\Preferences"));
    EXPECT_EQ(third.GetKeyNames(), (std::vector<std::string>{"SoilType1"}));
    EXPECT_TRUE(third.GetValueNames().empty());
    // A key opened for reading refuses changes in two ways: writing a value raises, while deleting
    // a key only returns false.
    EXPECT_THROW(third.WriteInteger("SoilTypeCount", 1), ERegistryException);
    EXPECT_FALSE(third.DeleteKey("SoilType1"));
}

TEST_F(RegistryTest, OddKeyNamesSurviveTheFile)
{
    // The brackets and the percent sign clash with the syntax of a section line, and the last part
    // begins and ends with a blank that trimming would remove.
    const std::string key = "Software\\Quenlar\\Odd]Key [100%]\\ blank ";
    {
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(key, true));
        reg.WriteString("[not a section", "; not a comment");
        // The empty name is a real value here and is counted as one of the two names below.
        reg.WriteString("", "default value");
        reg.CloseKey();
    }
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKeyReadOnly(key));
    EXPECT_EQ(reg.ReadString("[not a section"), "; not a comment");
    EXPECT_EQ(reg.ReadString(""), "default value");
    EXPECT_EQ(reg.GetValueNames().size(), 2u);
}

TEST_F(RegistryTest, MachineSettingsAreReadOnly)
{
    std::filesystem::create_directories(machineDir());
    WriteAll(machineDir() / "MachineSettings.ini",
             "; shipped\n[Software\\Quenlar\\Path]\nLast Root folder=string:/opt/quenlar\n");
    TKRegistry reg(TKRegistryRoot::LocalMachine);
    // Asking to create a key under the machine root returns false instead of raising. The error
    // comes only when a value is written to a key that did open, as below.
    EXPECT_FALSE(reg.OpenKey("Software\\Quenlar\\Pylora 1.0.0\\Path", true));
    ASSERT_TRUE(reg.OpenKey("Software\\Quenlar\\Path", false));
    EXPECT_EQ(reg.ReadStringDefault("Last Root folder", ""), "/opt/quenlar");
    EXPECT_THROW(reg.WriteString("Last Root folder", "/tmp"), ERegistryException);
    reg.CloseKey();
    EXPECT_NE(ReadAll(machineDir() / "MachineSettings.ini").find("/opt/quenlar"), std::string::npos);
}

TEST_F(RegistryTest, TwoInstancesKeepEachOthersValues)
{
    TKRegistry first;
    TKRegistry second;
    ASSERT_TRUE(first.OpenKey(kPrefs, true));
    // Both registries are open before either one writes. If the second saved the tree as it was
    // when it opened, closing it would drop the first one's Window left.
    ASSERT_TRUE(second.OpenKey(kPrefs, true));
    first.WriteInteger("Window left", 10);
    second.WriteInteger("Window top", 20);
    first.CloseKey();
    second.CloseKey();
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kPrefs, false));
    EXPECT_EQ(reg.ReadInteger("Window left"), 10);
    EXPECT_EQ(reg.ReadInteger("Window top"), 20);
}

// A batch writes its changes once, at its end, onto the file as it is then: reads meanwhile see
// them, and what another instance wrote meanwhile stays. The registries' changes outlive them.
TEST_F(RegistryTest, ABatchWritesItsChangesOnceOntoTheFileAsItIsThen)
{
    {
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kPrefs, true));
        reg.WriteInteger("Window left", 1);
        reg.CloseKey();
    }
    // The file now holds Window left as 1. The text is kept to show later that the batch has not
    // touched it.
    const std::string before = ReadAll(userFile());
    {
        TKSettingsBatch batch;
        {
            TKRegistry reg;
            ASSERT_TRUE(reg.OpenKey(kPrefs, false));
            // This registry is never closed explicitly; its destructor must pass the change to the
            // batch, since the object is gone long before the batch ends.
            reg.WriteInteger("Window left", 10);
        }
        {
            TKRegistry reg;
            ASSERT_TRUE(reg.OpenKey("Software\\Quenlar\\Pylora\\MRU", true));
            reg.WriteString("0", "/p/a.pli");
            reg.CloseKey();
            ASSERT_TRUE(reg.OpenKey(kPrefs, false));
            // The file still says 1 at this point, so 10 can only come from the changes the batch
            // is holding.
            EXPECT_EQ(reg.ReadInteger("Window left"), 10);
        }
        {
            TKSettingsBatch inner;
        }
        EXPECT_EQ(ReadAll(userFile()), before); // nothing written yet, not by the inner batch either
        // Another instance writes meanwhile.
        TKSettingsFile other = TKSettingsFile::Parse(before, "other");
        // The other instance is played by editing the old text and writing the file directly, past
        // the store, so the batch gets no notice of it and has to read the file again when it
        // ends.
        TKSettingsValue top;
        top.Name = "Window top";
        top.ValueKind = TKSettingsValue::Kind::Integer;
        top.Integer = 20;
        other.SetValue(kPrefs, top);
        WriteAll(userFile(), other.Format());
    }
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kPrefs, false));
    // The batch added its own 10 to the file that already held 20. Had it written the tree it
    // started with, Window top would be missing here.
    EXPECT_EQ(reg.ReadInteger("Window left"), 10);
    EXPECT_EQ(reg.ReadInteger("Window top"), 20);
    reg.CloseKey();
    ASSERT_TRUE(reg.OpenKey("Software\\Quenlar\\Pylora\\MRU", false));
    EXPECT_EQ(reg.ReadString("0"), "/p/a.pli");
}

// In a run, a key that opening creates is kept until the run writes the file: reads see it at
// once, the file gets it with the run's first write, or as the run ends when it writes nothing.
TEST_F(RegistryTest, KeysCreatedAsARunReadsAreWrittenWithItsFirstWriteOrAtItsEnd)
{
    const std::string rules = "Software\\Quenlar\\CPTClassification\\Preferences";
    {
        const TKSettingsRun run;
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(rules, true));
        EXPECT_EQ(reg.ReadIntegerDefault("SoilTypeCount", 0), 0);
        reg.CloseKey();
        EXPECT_FALSE(std::filesystem::exists(userFile())); // nothing written yet
        // The key is found although the file does not exist yet, so lookups in a run include the
        // keys it is holding back.
        EXPECT_TRUE(reg.KeyExists(rules));
        {
            // The batch ends with this block and writes while the run is still going on, which is
            // the run's first write and takes the held key along.
            TKSettingsBatch batch;
            ASSERT_TRUE(reg.OpenKey(kPrefs, true));
            reg.WriteInteger("Window left", 3);
            reg.CloseKey();
        }
        // The kept key went first, as when it was created.
        const std::string text = ReadAll(userFile());
        ASSERT_NE(text.find("[" + rules + "]"), std::string::npos);
        EXPECT_LT(text.find("[" + rules + "]"), text.find("[" + std::string(kPrefs) + "]"));
    }
    // The second half needs a missing file again, so that the key found afterwards can only have
    // been written as the run ended.
    std::filesystem::remove(userFile());
    {
        const TKSettingsRun run;
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(rules, true));
        reg.CloseKey();
        EXPECT_FALSE(std::filesystem::exists(userFile()));
    }
    EXPECT_NE(ReadAll(userFile()).find("[" + rules + "]"), std::string::npos);
    // Outside a run a created key is written at once.
    std::filesystem::remove(userFile());
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKey(rules, true));
    EXPECT_NE(ReadAll(userFile()).find("[" + rules + "]"), std::string::npos);
}

// A program closed as it was opened stores what the file holds: the file is left as it is (not
// replaced, so a hand-made layout and its time stay); one changed value rewrites it.
TEST_F(RegistryTest, ChangesThatStoreWhatTheFileHoldsLeaveItAlone)
{
    {
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kPrefs, true));
        reg.WriteInteger("Window left", 1);
        reg.WriteString("Working directory", "/p");
    }
    // The inode number tells whether the file was replaced: a new file renamed over the old one
    // has another number, even when the contents are equal. Zero stands for a file that cannot be
    // examined, and the assertion below rules that out as a starting point.
    const auto inode = [this] {
        struct stat st {};
        return ::stat(userFile().c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    const ino_t written = inode();
    ASSERT_NE(written, ino_t{0});
    {
        // The batch is declared before the registry so that it is destroyed after it; the
        // registry's changes have to reach the batch before the batch compares and writes.
        TKSettingsBatch batch;
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kPrefs, false));
        reg.WriteInteger("Window left", 1);
        reg.WriteString("Working directory", "/p");
    }
    EXPECT_EQ(inode(), written);
    {
        TKSettingsBatch batch;
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kPrefs, false));
        reg.WriteInteger("Window left", 1);
        // One new value is enough to replace the file, even though Window left is stored with the
        // number it already has. The string not mentioned in this batch must survive the rewrite.
        reg.WriteInteger("Window top", 5);
    }
    EXPECT_NE(inode(), written);
    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kPrefs, false));
    EXPECT_EQ(reg.ReadInteger("Window top"), 5);
    EXPECT_EQ(reg.ReadString("Working directory"), "/p");
}

TEST_F(RegistryTest, AFileChangedOutsideIsReadAsItIsAtEachOpen)
{
    // Another copy of the program rewrites the file between two opens, in the same length, then
    // back: each open reads what the file holds then.
    for (const char* digit : {"1", "2", "2", "1"}) {
        // The size is the same each time and the writes follow each other quickly, so neither the
        // length nor a coarse time stamp would reveal the change. The 2 given twice covers a
        // rewrite with equal contents.
        WriteAll(userFile(), std::string("[") + kPrefs + "]\nWindow left=integer:" + digit + "\n");
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kPrefs, false));
        EXPECT_EQ(reg.ReadInteger("Window left"), std::stoi(digit));
    }
}

TEST_F(RegistryTest, AMalformedSettingsFileIsReportedWithItsLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"[A]\nx=integer:12a\n", "line 2: value \"x\" is no 32-bit integer"},
        {"x=string:y\n", "line 1: a value stands before the first key"},
        {"[A]\n; comment\nx=float:3FF\n", "line 3: value \"x\" is no float"},
        {"[A]\nx=text:y\n", "line 2: value \"x\" has the unknown type \"text\""},
        {"[A\n", "line 1: a section line must end with \"]\""},
        {"[A]\nno equals sign\n", "line 2: \"=\" expected"},
    };
    for (const auto& c : cases) {
        WriteAll(userFile(), c.text);
        // The reason names the file and the line; the file reads as an empty store, so that every
        // setting takes its default, and a key cannot be made in it.
        const std::string problem = TKSettingsStore::ReadProblem(TKRegistryRoot::CurrentUser);
        EXPECT_NE(problem.find(c.message), std::string::npos) << problem;
        EXPECT_NE(problem.find(userFile().string()), std::string::npos) << problem;
        TKRegistry reg;
        EXPECT_FALSE(reg.OpenKey("A", false)) << c.text;
        EXPECT_FALSE(reg.OpenKey("A", true)) << c.text;
        // Update raises where OpenKey merely returns false, so code that changes the store
        // directly learns that the change was not made.
        EXPECT_THROW(TKSettingsStore::Update(TKRegistryRoot::CurrentUser, [](TKSettingsFile& f) { f.CreateKey("B"); }),
                     ERegistryException);
        // Nothing was written over the bad file.
        EXPECT_EQ(ReadAll(userFile()), c.text);
    }
}

// A write that fails half way (the file-size limit is hit while the temporary file is written)
// leaves the old settings file as it was and raises a clear error.
TEST_F(RegistryTest, AFailedWriteLeavesTheOldFileIntact)
{
    {
        TKRegistry reg;
        ASSERT_TRUE(reg.OpenKey(kPrefs, true));
        reg.WriteString("Working directory", "/old");
        reg.CloseKey();
    }
    const std::string before = ReadAll(userFile());

    TKRegistry reg;
    ASSERT_TRUE(reg.OpenKey(kPrefs, false));
    // The 200 values of 100 characters come to more than 20,000 bytes, well over the 4096 allowed
    // below. They are written before the limit is set and reach the file only when the key is
    // closed.
    for (int i = 0; i < 200; ++i)
        reg.WriteString("Value " + std::to_string(i), std::string(100, 'x'));

    // Exceeding the file-size limit sends SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write call fails with an error that the store can report.
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be put
    // back without special rights.
    rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Stays empty if CloseKey raises nothing, and then the search for the error text below fails
    // the test.
    std::string message;
    try {
        reg.CloseKey();
    } catch (const ERegistryException& e) {
        message = e.what();
    }
    // The limit and the signal handler go back before any check runs, because they apply to the
    // whole process, including a log that the test program may be writing to a file.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    EXPECT_NE(message.find("Cannot save the settings file \"" + userFile().string() + "\""),
              std::string::npos)
        << message;
    EXPECT_EQ(ReadAll(userFile()), before);
    // No temporary file is left behind.
    int files = 0;
    // The dot at the end of the searched text keeps CurrentUser.ini itself out of the count.
    for (const auto& e : std::filesystem::directory_iterator(userDir()))
        if (e.path().filename().string().find("CurrentUser.ini.") != std::string::npos) ++files;
    EXPECT_EQ(files, 0);
}

TEST_F(RegistryTest, ASettingsFolderThatIsAFileGivesAClearError)
{
    // A plain file takes the folder's place, so no settings file can be created below that path.
    std::filesystem::remove_all(userDir());
    WriteAll(userDir(), "not a folder");
    TKRegistry reg;
    EXPECT_FALSE(reg.OpenKey(kPrefs, true)); // the key cannot be created
    // The failed open leaves the registry on its root key, where a value can still be set in
    // memory. The error appears only when Flush tries to save it.
    reg.WriteInteger("Window left", 1);      // on the root key
    try {
        reg.Flush();
        ADD_FAILURE() << "no error";
    } catch (const ERegistryException& e) {
        EXPECT_NE(std::string(e.what()).find(userDir().string()), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadAll(userDir()), "not a folder");
}

TEST(SettingsStore, FoldersComeFromTheEnvironment)
{
    // Folders set by a call would hide the environment, so they are cleared first. This test does
    // not use the fixture and has to do that itself.
    TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    const char* saved = std::getenv("PYLORA_SETTINGS_DIR");
    // The value is copied at once, because the pointer from getenv may no longer be valid after
    // the setenv call that follows.
    std::string keep = saved ? saved : "";
    ::setenv("PYLORA_SETTINGS_DIR", "/tmp/pylora-settings-x", 1);
    EXPECT_EQ(TKSettingsStore::FileName(TKRegistryRoot::CurrentUser),
              "/tmp/pylora-settings-x/CurrentUser.ini");
    ::unsetenv("PYLORA_SETTINGS_DIR");
    // With the program's own variable unset, the folder is taken from XDG_CONFIG_HOME with a
    // subfolder added, whereas the program's own variable named the settings folder itself.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string keepXdg = xdg ? xdg : "";
    ::setenv("XDG_CONFIG_HOME", "/tmp/xdg", 1);
    EXPECT_EQ(TKSettingsStore::UserFolder(), "/tmp/xdg/Quenlar");
    // A variable that was not set before is removed again instead of being set to an empty text,
    // since the two are different states for later code in the process.
    if (xdg)
        ::setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    // Nothing needs doing when the variable was absent at the start, as it has already been unset
    // above.
    if (saved) ::setenv("PYLORA_SETTINGS_DIR", keep.c_str(), 1);
}

} // namespace
