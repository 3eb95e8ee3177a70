// The batch log's lines.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "MKBatchLog.h"
#include "MKTextFile.h"
#include "PyloraTest.h"
#include "MKFileLimits.h"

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

namespace {

std::vector<std::string> FileLines(const std::filesystem::path& File)
{
    TKTextReader F = OpenTextFile(File, file_kinds::Text);
    std::vector<std::string> lines;
    while (!F.Eof())
        lines.push_back(F.ReadLine());
    return lines;
}

} // namespace

// Batch.log keeps every run's verdicts: a run adds its lines after the earlier runs' (after an
// empty line), two runs at work on one folder add theirs between each other's, the oldest runs
// go once the earlier lines pass the limit, and a killed writer's temporary file goes.
TEST(BatchLog, EveryRunsLinesStay)
{
    namespace fs = std::filesystem;
    pylora::testing::TempDir dir;
    const fs::path file = dir / "Batch.log";
    const std::string name = file.string();
    TKBatchLog first, second;
    first.Add("first 1");
    first.SaveToFile(name);
    second.Add("second 1");
    second.SaveToFile(name);
    first.Add("first 2");
    first.SaveToFile(name);
    first.SaveToFile(name); // nothing new: nothing added
    EXPECT_EQ(FileLines(file), (std::vector<std::string>{"first 1", "", "second 1", "first 2"}));

    // Earlier runs of 600 kB each: the older one goes, with the empty line after it.
    {
        std::ofstream out(file, std::ios::binary);
        const std::string line(98, 'o');
        for (int run = 0; run < 2; ++run) {
            for (int i = 0; i < 6000; ++i)
                out << (run == 0 ? "old " : "new ") << line << "\r\n";
            if (run == 0) out << "\r\n";
        }
    }
    const fs::path stale = dir / ".Batch.log.tmpk1ll3d~";
    std::ofstream(stale) << "a killed writer's";
    TKBatchLog third;
    third.Add("third 1");
    third.SaveToFile(name);
    const std::vector<std::string> lines = FileLines(file);
    ASSERT_EQ(lines.size(), 6002u);
    EXPECT_EQ(lines.front().substr(0, 4), "new ");
    EXPECT_EQ(lines[6000], "");
    EXPECT_EQ(lines.back(), "third 1");
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(dir / ".Batch.log.lock"));
}

// A Batch.log that is a link to a file outside the folder is neither read nor followed: the log
// the run writes is a file of its own in the folder, without what the link led to, which stays.
TEST(BatchLog, ALinkOutOfTheFolderIsReplacedUnread)
{
    namespace fs = std::filesystem;
    pylora::testing::TempDir dir;
    fs::create_directories(dir / "outside");
    fs::create_directories(dir / "batch");
    const fs::path secret = dir / "outside" / "id_rsa";
    std::ofstream(secret, std::ios::binary) << "PRIVATE KEY\r\n";
    const fs::path file = dir / "batch" / "Batch.log";
    fs::create_symlink(secret, file);
    TKBatchLog log;
    log.Add("Succeeded: a.pli");
    log.SaveToFile(file.string());
    EXPECT_FALSE(fs::is_symlink(file));
    EXPECT_EQ(FileLines(file), (std::vector<std::string>{"Succeeded: a.pli"}));
    std::ifstream in(secret, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "PRIVATE KEY\r\n");
}
