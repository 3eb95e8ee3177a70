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
