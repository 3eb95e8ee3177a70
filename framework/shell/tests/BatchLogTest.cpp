// The batch log's lines.
#include <gtest/gtest.h>

#include "MKBatchLog.h"

TEST(BatchLog, LinesNameFilesRelativeToTheRootFolder)
{
    TKBatchLog log;
    log.RootFolder = "/data/site";
    log.AddSuccess("/data/site/a.pli", false);
    log.AddSuccess("/data/site/sub/b.pli", true);
    log.AddFailure("/data/site/c.PLI");
    log.AddFileFailure("/data/site/d.pli", false);
    log.AddAborted();
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Succeeded: a.pli",
                                                   "Succeeded with warnings/errors: sub/b.pli, see b.log",
                                                   "Failed: c.PLI, see c.log", "Failed: d.pli",
                                                   "Batch calculation aborted by user"}));
}

// One verdict per file: a later step that fails (the report could not be written) takes the place
// of the file's success, and a second failure of the same file adds nothing; another file's
// lines stay.
TEST(BatchLog, OneVerdictPerFile)
{
    TKBatchLog log;
    log.RootFolder = "/data/site";
    std::vector<std::string> told;
    log.OnFailure = [&](const std::string& Line, const std::string&) { told.push_back(Line); };
    log.AddSuccess("/data/site/a.pli", false);
    log.AddFailure("/data/site/a.pli");
    log.AddFailure("/data/site/a.pli");
    log.AddSuccess("/data/site/b.pli", true);
    log.AddFileFailure("/data/site/b.pli", false);
    log.AddSuccess("/data/site/c.pli", false);
    log.AddFailure("/data/site/d.pli");
    log.AddSuccess("/data/site/a.pli", false); // a file of a second folder search, calculated again
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Failed: a.pli, see a.log", "Failed: b.pli", "Succeeded: c.pli",
                                                   "Failed: d.pli, see d.log", "Succeeded: a.pli"}));
    EXPECT_EQ(told, (std::vector<std::string>{"Failed: a.pli, see a.log", "Failed: b.pli", "Failed: d.pli, see d.log"}));
}

// A name can neither forge a line nor send a terminal a command: control characters are escaped,
// in names and in the run's own lines; the line breaks of a run's message stay.
TEST(BatchLog, ControlCharactersAreEscaped)
{
    TKBatchLog log;
    log.RootFolder = "/data/site";
    log.AddSuccess("/data/site/x\nSucceeded: y.pli", false);
    log.AddFailure("/data/site/\x1b[31mred\t.pli");
    log.Add("The given batch file/folder " + TKBatchLog::EscapeName("a\rb\x7f") + " could not be found.");
    log.Add("first line\r\nsecond \x1b]0;title\x07 line");
    EXPECT_EQ(log.Lines, (std::vector<std::string>{"Succeeded: x\\nSucceeded: y.pli",
                                                   "Failed: \\x1b[31mred\\t.pli, see \\x1b[31mred\\t.log",
                                                   "The given batch file/folder a\\rb\\x7f could not be found.",
                                                   "first line\r\nsecond \\x1b]0;title\\x07 line"}));
    EXPECT_EQ(TKBatchLog::EscapeName("Łódź/基础.pli"), "Łódź/基础.pli"); // letters are no control characters
}
