// The command line and the batch log's lines.
#include <gtest/gtest.h>

#include "MKBatchLog.h"
#include "MKCommandLine.h"

TEST(CommandLine, SwitchesValuesAndTheFileArgument)
{
    struct Case {
        std::vector<std::string> args;
        std::string file;
        bool batch;
        // 0 for no export, 1 for /rt, 2 for /rp; with both given, 1 is expected.
        int exportKind;
        // 0 when neither switch is given, 1 for /dsp, 2 for /dsc.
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
    };
    for (const Case& c : cases) {
        TKCommandLine cl(c.args);
        EXPECT_EQ(cl.GetFileName(), c.file);
        EXPECT_EQ(cl.IsBatch(), c.batch);
        EXPECT_EQ(cl.ReportExportKind(), c.exportKind);
        EXPECT_EQ(cl.DecimalSeparatorOption(), c.decimal);
    }
    // Only the first '=' parts name from value, so "/MH=7=8" yields "7=8", and "/mh=600" before it
    // must not answer for "/MH".
    TKCommandLine sizes({"/MW=800", "/mh=600", "/MH=7=8"});
    // The "?" makes a missing value fail the comparison instead of reading an empty optional.
    EXPECT_EQ(sizes.GetValue("/MW").value_or("?"), "800");
    EXPECT_EQ(sizes.GetValue("/MH").value_or("?"), "7=8"); // the name compares with case
    EXPECT_FALSE(sizes.GetValue("/NS"));
}

TEST(BatchLog, LinesNameFilesRelativeToTheRootFolder)
{
    TKBatchLog log;
    log.RootFolder = "/data/site";
    log.AddSuccess("/data/site/a.pli", false);
    log.AddSuccess("/data/site/sub/b.pli", true);
    log.AddFailure("/data/site/c.PLI");
    log.AddFileFailure("/data/site/d.pli", false);
    log.AddAborted();
    // The project keeps its sub-folder but the log name drops it: "/data/site/sub/b.pli" gives
    // "sub/b.pli, see b.log". AddFailure points to a log; AddFileFailure with false leaves that
    // hint out.
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Succeeded: a.pli",
                                                   "Succeeded with warnings/errors: sub/b.pli, see b.log",
                                                   "Failed: c.PLI, see c.log", "Failed: d.pli",
                                                   "Batch calculation aborted by user"}));
}
