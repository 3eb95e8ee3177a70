// The program's command line: the reader and the process-wide queries on it.
#include <gtest/gtest.h>

#include "MKCommandLine.h"
#include "MKWinUtils.h"

TEST(CommandLine, SwitchesValuesAndTheFileArgument)
{
    struct Case {
        std::vector<std::string> args;
        std::string file;
        bool batch;
        int exportKind;
        int decimal;
    } cases[] = {
        {{"/B", "dir"}, "dir", true, 0, 0},
        {{"/b", "/rt", "/rp"}, "", true, 1, 0},
        {{"/b", "/RP", "x.pli"}, "x.pli", true, 2, 0},
        {{"/rp", "x.pli"}, "x.pli", false, 0, 0}, // the export kind is only set in batch mode
        {{"/dsc", "/dsp"}, "", false, 0, 2},      // "," wins whatever the order
        {{"/dsp", "a", "b"}, "a", false, 0, 1},
        {{"/b", "/rp", "/data/site folder/x.pli"}, "/data/site folder/x.pli", true, 2, 0}, // absolute paths
        {{"/b", "/tmp"}, "/tmp", true, 0, 0}, // an existing folder is no switch
        {{"", "/b", "x.pli"}, "x.pli", true, 0, 0}, // an empty argument is no file
    };
    for (const Case& c : cases) {
        TKCommandLine cl(c.args);
        EXPECT_EQ(cl.GetFileName(), c.file);
        EXPECT_EQ(cl.IsBatch(), c.batch);
        EXPECT_EQ(cl.ReportExportKind(), c.exportKind);
        EXPECT_EQ(cl.DecimalSeparatorOption(), c.decimal);
    }
    TKCommandLine sizes({"/MW=800", "/mh=600", "/MH=7=8"});
    EXPECT_EQ(sizes.GetValue("/MW").value_or("?"), "800");
    EXPECT_EQ(sizes.GetValue("/MH").value_or("?"), "7=8"); // the name compares with case
    EXPECT_FALSE(sizes.GetValue("/NS"));
}

TEST(CommandLine, TheProcessQueriesReadTheSameWay)
{
    // The program's own arguments (argument 0 is the program) answer as the reader does: an
    // absolute path is the file argument, not a switch.
    SetCommandLineArguments({"/opt/pylora/pylora", "/b", "/tmp", "/x=1"});
    std::string file;
    EXPECT_TRUE(GetCommandLineFileName(file));
    EXPECT_EQ(file, "/tmp");
    EXPECT_EQ(TKCommandLine::FromProcess().GetFileName(), "/tmp");
    EXPECT_TRUE(TKCommandLine::FromProcess().IsBatch());
    SetCommandLineArguments(std::vector<std::string>{});
    EXPECT_TRUE(TKCommandLine::FromProcess().Arguments().empty());
}

TEST(CommandLine, OnlyTheProgramsSwitchesAreSwitches)
{
    // An argument beginning with "/" is a path when it exists or holds a second "/"; any other is
    // an unknown switch, unless it is the only argument besides the switches (a missing path
    // right below "/").
    struct Case {
        std::vector<std::string> args;
        std::string file;
        std::vector<std::string> unknown;
    } cases[] = {
        {{"/b", "/xyz", "dir"}, "dir", {"/xyz"}},
        {{"/b", "/nosuchfolder"}, "/nosuchfolder", {}},
        {{"/b", "/nosuch/folder"}, "/nosuch/folder", {}},
        {{"/b", "/xyz", "/abc"}, "", {"/xyz", "/abc"}},
        {{"/B", "/P", "/Rp", "/NS", "/MW=800", "/MH=600", "x.pli"}, "x.pli", {}},
        {{"/mw=800", "x.pli"}, "x.pli", {"/mw=800"}}, // a name=value switch compares with case
        {{"/MW=", "x.pli"}, "x.pli", {"/MW="}},
        {{"/b", "/tmp", "/xyz"}, "/tmp", {"/xyz"}},
    };
    for (const Case& c : cases) {
        const TKCommandLine cl(c.args);
        EXPECT_EQ(cl.GetFileName(), c.file) << c.args[1];
        EXPECT_EQ(cl.UnknownSwitches(), c.unknown) << c.args[1];
        EXPECT_EQ(cl.UnknownSwitchMessage().empty(), c.unknown.empty());
    }
    EXPECT_EQ(TKCommandLine({"/b", "/xyz", "dir"}).UnknownSwitchMessage(),
              "Unknown switch \"/xyz\". The switches are /b, /p, /rt, /rp, /cmi, /dsp, /dsc, /NS, /MW=n and /MH=n.");
}
