/*
 * Pins down how TKGlobals turns one input file name into the names of the files beside it, and how
 * it loads the input and settings texts. Getters work out the output, dump, log and base names
 * when asked, but SettingsFileName is a field that UpdateSettingsFileName has to refresh after a
 * change of input. The later tests cover static lookups that depend on the disk, on the machine
 * settings or on the installed version info. Those last two are shared by the process, so the
 * tests that set them clear them at the end.
 */
#include "MKGlobals.h"

#include <fstream>

#include "MKFileUtils.h"
#include "MKRegistry.h"
#include "MKTextFile.h"
#include "MKVersionInfo.h"
#include "PyloraTest.h"

namespace {

using pylora::testing::TempDir;
using pylora::testing::WriteAll;

TEST(Globals, DerivedFileNames)
{
    struct Case {
        const char* input;
        const char* output;
        const char* dump;
        const char* settings;
        const char* log;
        const char* base;
    };
    // The settings name swaps just the last letter, so PLI gives PLs, while output and dump get a
    // whole lower-case extension. The dot in the folder v1.2 must not be taken for the start of
    // the extension. With no input the log name is still .log, because it is appended to an empty
    // base.
    const Case cases[] = {
        {"/work/Case 1.PLI", "/work/Case 1.plo", "/work/Case 1.pld", "/work/Case 1.PLs", "/work/Case 1.log",
         "/work/Case 1"},
        {"/work/v1.2/demo.pli", "/work/v1.2/demo.plo", "/work/v1.2/demo.pld", "/work/v1.2/demo.pls",
         "/work/v1.2/demo.log", "/work/v1.2/demo"},
        {"", "", "", "", ".log", ""},
    };
    for (const auto& c : cases) {
        TKGlobals g;
        g.SetInputFileName(c.input);
        g.UpdateSettingsFileName();
        EXPECT_EQ(g.GetOutputFileName(), c.output) << c.input;
        EXPECT_EQ(g.GetDumpFileName(), c.dump) << c.input;
        EXPECT_EQ(g.SettingsFileName, c.settings) << c.input;
        EXPECT_EQ(g.GetLogFileName(), c.log) << c.input;
        EXPECT_EQ(g.GetBaseFileName(), c.base) << c.input;
    }
}

// An extension of two letters is refused. UpdateSettingsFileName must throw before it assigns, so
// the field still holds a.pls from the first input.
TEST(Globals, AShortExtensionIsAClearErrorAndChangesNothing)
{
    TKGlobals g;
    g.SetInputFileName("/work/a.pli");
    g.UpdateSettingsFileName();
    g.SetInputFileName("/work/a.pl");
    EXPECT_THROW(g.GetOutputFileName(), EFileNameError);
    EXPECT_THROW(g.GetDumpFileName(), EFileNameError);
    try {
        g.UpdateSettingsFileName();
        ADD_FAILURE() << "no error";
    } catch (const EFileNameError& e) {
        EXPECT_NE(std::string(e.what()).find("\"/work/a.pl\""), std::string::npos) << e.what();
    }
    EXPECT_EQ(g.SettingsFileName, "/work/a.pls");
}

TEST(Globals, GeometryFilesNeverBecomeTheInputAndModifiedSticks)
{
    TKGlobals g;
    g.SetInputFileName("/w/a.pli");
    // The GEO extension is matched without regard to letter case, and the earlier input name
    // stays.
    g.SetInputFileName("/w/site.GEO");
    EXPECT_EQ(g.GetInputFileName(), "/w/a.pli");
    g.SetModified(true);
    g.SetModified(false);
    EXPECT_FALSE(g.Modified);
    EXPECT_TRUE(g.ChangedSinceOpened);
    g.ClearInputFileName();
    EXPECT_EQ(g.GetInputFileName(), "");
}

// a.set lies on disk from the start, so the steps separate the two conditions: Opening false gives
// a.pls, Opening true gives a.set, and creating a.pls makes that one win again.
TEST(Globals, OlderSettingsFileOnlyWhileOpeningAndOnlyWhenThePlsIsMissing)
{
    TempDir temp;
    const std::string t = temp.path().string();
    WriteAll(temp / "a.set", "");
    TKGlobals g;
    g.SetInputFileName(t + "/a.pli");
    g.UpdateSettingsFileName();
    EXPECT_EQ(g.SettingsFileName, t + "/a.pls");
    g.Opening = true;
    g.UpdateSettingsFileName();
    EXPECT_EQ(g.SettingsFileName, t + "/a.set");
    WriteAll(temp / "a.pls", "");
    g.UpdateSettingsFileName();
    EXPECT_EQ(g.SettingsFileName, t + "/a.pls");
    // A settings file that differs from the derived name in letter case only is the same file.
    g.SetInputFileName(t + "/B.pli");
    WriteAll(temp / "b.PLS", "");
    g.UpdateSettingsFileName();
    EXPECT_EQ(g.SettingsFileName, t + "/b.PLS");
}

TEST(Globals, LoadInputAndSettingsLines)
{
    TempDir temp;
    const std::string t = temp.path().string();
    WriteAll(temp / "a.pli", "PYLORA INPUT FILE\r\n" + std::string(26, '=') + "    BEGINNING OF DATA     " +
                                 std::string(26, '=') + "\r\n[VERSION]\r\n");
    WriteAll(temp / "a.pls", "[Page]\r\n");
    TKGlobals g;
    g.SetInputFileName(t + "/a.pli");
    g.UpdateSettingsFileName();
    g.LoadInputAndSettingsLines();
    ASSERT_EQ(g.InputLines.size(), 2u);
    EXPECT_EQ(g.InputLines[1], "[VERSION]");
    EXPECT_EQ(g.SettingsLines, (std::vector<std::string>{"[Page]"}));

    WriteAll(temp / "b.pli", "no header\r\n[VERSION]\r\n");
    WriteAll(temp / "b.pls", "x\r\n");
    // b.pls is readable, but b.pli lacks the header, so the settings of the a files must survive
    // the failed load.
    g.SetInputFileName(t + "/b.pli");
    g.UpdateSettingsFileName();
    try {
        g.LoadInputAndSettingsLines();
        ADD_FAILURE() << "no error";
    } catch (const EGlobalsError& e) {
        EXPECT_NE(std::string(e.what()).find(t + "/b.pli"), std::string::npos) << e.what();
    }
    EXPECT_EQ(g.SettingsLines, (std::vector<std::string>{"[Page]"})); // nothing half loaded
    g.SetInputFileName(t + "/a.pli");
    g.SettingsFileName = t + "/missing.pls";
    EXPECT_THROW(g.LoadInputAndSettingsLines(), ETextFileOpenError);
    EXPECT_EQ(g.InputLines.size(), 2u);
}

// Each step adds a file that outranks those already there and deletes none, so the order is
// demo-1, tutorial-1, demo9, tutorial7, example.
TEST(Globals, FindTutorialFile)
{
    TempDir temp;
    const std::string t = temp.path().string();
    std::filesystem::create_directories(temp / "Tutorials");
    EXPECT_EQ(TKGlobals::FindTutorialFile(t, "pli"), "");
    WriteAll(temp / "Tutorials" / "example.pli", "");
    EXPECT_EQ(TKGlobals::FindTutorialFile(t + "/", "pli"), t + "/Tutorials/example.pli");
    WriteAll(temp / "Tutorials" / "tutorial7.pli", "");
    EXPECT_EQ(TKGlobals::FindTutorialFile(t, "pli"), t + "/Tutorials/tutorial7.pli");
    WriteAll(temp / "Tutorials" / "demo9.pli", "");
    EXPECT_EQ(TKGlobals::FindTutorialFile(t, "pli"), t + "/Tutorials/demo9.pli");
    WriteAll(temp / "Tutorials" / "tutorial-1.pli", "");
    EXPECT_EQ(TKGlobals::FindTutorialFile(t, "pli"), t + "/Tutorials/tutorial-1.pli");
    WriteAll(temp / "Tutorials" / "demo-1.pli", "");
    EXPECT_EQ(TKGlobals::FindTutorialFile(t, "pli"), t + "/Tutorials/demo-1.pli");
    EXPECT_EQ(TKGlobals::FindTutorialFile(t, "geo"), "");
}

TEST(Globals, CommonFilesFolderFromTheMachineSettings)
{
    TempDir temp;
    TKSettingsStore::SetFolders(temp / "user", temp.path());
    EXPECT_EQ(TKGlobals::GetCommonFilesFolder(), "");
    WriteAll(temp / "MachineSettings.ini",
             "[Software\\Quenlar\\Path]\nLast Root folder=string:/opt/quenlar\n");
    EXPECT_EQ(TKGlobals::GetCommonFilesFolder(), "/opt/quenlar/Common Files");
    WriteAll(temp / "MachineSettings.ini", "[Software\\Quenlar\\Path]\nLast Root folder=integer:1\n");
    EXPECT_EQ(TKGlobals::GetCommonFilesFolder(), ""); // a registry failure gives the empty result
    // The folders are static state; left set, later tests in the process would go on using this
    // temp folder.
    TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
}

TEST(Globals, KnownProductsAndSplashName)
{
    struct Case {
        const char* product;
        bool known;
    };
    const Case cases[] = {
        {"Pylora", true}, {"GROVARA Pro", true}, {"Talusor", true}, {"MyPylora", false}, {"", false}};
    for (const auto& c : cases) {
        // IsKnownProduct is static and judges the version info installed here. MyPylora fails, so
        // containing a known name is not enough.
        CreateVersionInfo(std::make_unique<TKVersionInfo>(c.product, "1.2.3.4", ""));
        EXPECT_EQ(TKGlobals::IsKnownProduct(), c.known) << c.product;
    }
    FreeVersionInfo();
    // A trailing .exe is dropped before Splash.jpg is appended.
    EXPECT_EQ(TKGlobals::GetSplashFileName("/opt/pylora/pylora"), "/opt/pylora/pyloraSplash.jpg");
    EXPECT_EQ(TKGlobals::GetSplashFileName("/opt/pylora/Pylora.exe"), "/opt/pylora/PyloraSplash.jpg");
}

} // namespace
