#include "MKProjectFiles.h"

#include <fstream>
#include <set>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MKFileUtils.h"
#include "MKTempFiles.h"
#include "MKTextFile.h"
#include "PyloraTest.h"

namespace {

namespace fs = std::filesystem;
using pylora::testing::ReadAll;
using pylora::testing::TempDir;
using pylora::testing::WriteAll;

std::string Repeat(const std::string& Part, std::size_t Bytes)
{
    std::string s;
    while (s.size() + Part.size() <= Bytes)
        s += Part;
    return s;
}

// Every hidden name a project's run and save make: the lock, the run's files, and the temporary
// files of each result and of the run's files.
std::vector<std::string> HiddenNames(const TKProjectFiles& P)
{
    std::vector<std::string> names{P.Lock().filename().string()};
    std::vector<fs::path> targets = P.Results();
    for (const char* ext : {".pld", ".plo", ".plr", ".pdf", ".txt", ".log"})
        targets.emplace_back(P.RunBase().string() + ext);
    for (const fs::path& t : targets) {
        if (t.filename().string().rfind(".~", 0) == 0) names.push_back(t.filename().string());
        names.push_back(TempFileNameFor(t, "Sabcdefg").filename().string());
        names.push_back(TempFileNameFor(t, "Babcdefg").filename().string());
    }
    return names;
}

} // namespace

TEST(ProjectFiles, NamesComeFromOneKey)
{
    const TKProjectFiles p("/data/site/Case 1.PLI");
    EXPECT_EQ(p.Dump(), "/data/site/Case 1.pld");
    EXPECT_EQ(p.Output(), "/data/site/Case 1.plo");
    EXPECT_EQ(p.Intermediate(), "/data/site/Case 1.plr");
    EXPECT_EQ(p.Log(), "/data/site/Case 1.log");
    EXPECT_EQ(p.TextReport(), "/data/site/Case 1.txt");
    EXPECT_EQ(p.PdfReport(), "/data/site/Case 1.pdf");
    EXPECT_EQ(p.Lock(), "/data/site/.Case 1.pli.lock");
    EXPECT_EQ(p.RunBase(), "/data/site/.~Case 1.run");
    EXPECT_EQ(p.Results().front(), p.Dump());
    EXPECT_EQ(TKProjectFiles("/d/a.b.c.pli").Dump(), "/d/a.b.c.pld");

    // Inputs that would share their results share their key and their lock.
    struct Case {
        const char* A;
        const char* B;
        bool Shared;
    } cases[] = {{"/d/A.pli", "/d/A.PLI", true},
                 {"/d/A.pli", "/d/a.pli", true},
                 {"/d/A.pli", "/d/B.pli", false},
                 {"/d/x/A.pli", "/d/y/A.pli", false},
                 {"/d/a.b.pli", "/d/a.pli", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.A) + " / " + c.B);
        EXPECT_EQ(TKProjectFiles(c.A).SharesResultsWith(TKProjectFiles(c.B)), c.Shared);
    }
    EXPECT_EQ(TKProjectFiles("/d/A.pli").Lock(), TKProjectFiles("/d/A.PLI").Lock());
    EXPECT_THROW(TKProjectFiles("/d/A.pl").Dump(), EFileNameError);
}

// Every name by role: the results' roles in the order of the set, each with the file a running
// calculation makes of it under the hidden run base; the log of an input whose extension is too
// short for the other names still has its name.
TEST(ProjectFiles, ARunsFilesAndTheProjectsAreNamedByRole)
{
    const TKProjectFiles p("/data/site/Case 1.PLI");
    using R = TKFileRole;
    const R results[] = {R::Dump, R::Output, R::Intermediate, R::ReportText, R::ReportPdf, R::Log};
    for (std::size_t i = 0; i < std::size(results); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(p.Of(results[i]), p.Results()[i]);
        EXPECT_EQ(p.RunFile(results[i]), p.RunFiles()[i]);
        EXPECT_EQ(p.RunFile(results[i]).parent_path(), "/data/site");
        EXPECT_EQ(p.RunFile(results[i]).stem(), p.RunBase().filename());
        EXPECT_EQ(p.RunFile(results[i]).extension(), p.Of(results[i]).extension());
    }
    EXPECT_EQ(p.Of(R::Settings), p.Settings());
    EXPECT_EQ(p.Of(R::ReportRtf), "/data/site/Case 1.rtf");
    EXPECT_EQ(p.Of(R::PileTypes), "/data/site/Case 1.plp");
    EXPECT_EQ(p.Of(R::PileGrid), "/data/site/Case 1.plm");
    // A calculation makes none of the others.
    EXPECT_THROW(p.RunFile(R::Settings), EFileNameError);
    EXPECT_EQ(ProjectLogOf("/data/site/Case 1.PLI"), p.Log());
    EXPECT_EQ(ProjectLogOf("/d/A.pl"), "/d/A.log");
}

// Names of every length up to the file system's limit: each hidden name fits, and no two of a
// project's (nor of two projects whose names share their start) are one.
TEST(ProjectFiles, HiddenNamesFitAndStayApartAtAnyLength)
{
    TempDir dir;
    const std::string multibyte = "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"; // é € and an emoji
    const std::vector<std::string> stems{"x", Repeat("n", 120), Repeat("n", 235), Repeat("n", 251),
                                         Repeat(multibyte, 251), Repeat("a.b", 251)};
    std::set<std::string> all;
    std::size_t expected = 0;
    for (const std::string& stem : stems)
        for (const std::string& variant : {std::string(), std::string("m")}) {
            // Two projects per length whose names differ only at their end.
            std::string name = stem;
            if (!variant.empty()) name.back() = 'm';
            const TKProjectFiles p(dir.path() / (name + ".pli"));
            SCOPED_TRACE(std::to_string(name.size() + 4) + " bytes");
            ASSERT_LE((name + ".pli").size(), 255u);
            const std::vector<std::string> hidden = HiddenNames(p);
            for (const std::string& h : hidden) {
                EXPECT_LE(h.size(), 255u) << h;
                // Cut at a character boundary: valid UTF-8 where the name was.
                EXPECT_EQ(fs::path(h).filename().string(), h);
            }
            all.insert(hidden.begin(), hidden.end());
            expected += hidden.size();
        }
    EXPECT_EQ(all.size(), expected);
    EXPECT_EQ(FitFileName("short", 255), "short");
    EXPECT_TRUE(IsShortenedFileName(FitFileName(Repeat("n", 300), 255)));
    EXPECT_FALSE(IsShortenedFileName("Case~1.pli"));
}

// A copy shares or skips what it can: a sparse file's holes stay holes, and a link is never
// followed.
TEST(ProjectFiles, CopyKeepsHolesAndFollowsNoLink)
{
    TempDir dir;
    const fs::path sparse = dir / "a.pld";
    {
        const int fd = ::open(sparse.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "head", 4, 0), 4);
        ASSERT_EQ(::pwrite(fd, "tail", 4, (off_t(2) << 30) - 4), 4);
        ::close(fd);
    }
    ASSERT_TRUE(CopyToNewName(sparse, dir / "b.pld"));
    struct stat st {};
    ASSERT_EQ(::stat((dir / "b.pld").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, off_t(2) << 30);
    EXPECT_LT(st.st_blocks * 512, off_t(64) << 20); // not two gigabytes written
    {
        std::ifstream in(dir / "b.pld", std::ios::binary);
        char head[5] = {};
        in.read(head, 4);
        EXPECT_STREQ(head, "head");
        in.seekg((std::streamoff(2) << 30) - 4);
        char tail[5] = {};
        in.read(tail, 4);
        EXPECT_STREQ(tail, "tail");
    }
    WriteAll(dir / "secret", "secret");
    fs::create_symlink(dir / "secret", dir / "link.pld");
    const int fd = ::open((dir / "c.pld").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(CopyFileContent(dir / "link.pld", fd), ELOOP);
    ::close(fd);
    EXPECT_EQ(ReadAll(dir / "c.pld"), "");
    EXPECT_FALSE(CopyToNewName(dir / "missing", dir / "d.pld"));
    EXPECT_FALSE(fs::exists(dir / "d.pld"));
}

// The other project whose files would be this one's: a name of letter case only, or a file of the
// same base name with another extension that holds a version block; the project's own files, a
// report or a log are none. Remove takes the project's own files only.
TEST(ProjectFiles, TheProjectWhoseFilesWouldBeThisOnesIsFoundAndForeignNamesAreNotRemoved)
{
    TempDir dir;
    const std::string project = "[VERSION]\r\nPylora=3\r\n[END OF VERSION]\r\n\r\n";
    auto write = [&](const std::string& Name, const std::string& Text) { WriteAll(dir / Name, Text); };
    write("A.pli", project);
    for (const char* own : {"A.pld", "A.pls", "A.log", "A.txt", "A.pdf", "A.plm"})
        write(own, project); // a dump holds the block too: the project's own files are no other
    write("A.docx", "notes");
    write("B.pli", project);
    const TKProjectFiles a((dir / "A.pli").string());
    EXPECT_EQ(a.ClashingProject(), "");
    const struct {
        const char* Name;
        std::string Text;
        std::string Clash, CaseOnly;
    } cases[] = {
        {"a.pli", "not even a project", "a.pli", "a.pli"},
        {"A.gbs", project, "A.gbs", ""},
        {"a.ZZZ", project, "a.ZZZ", ""},
        {"A.bak", "a copy without its block", "", ""},
        {"A.pli.bak", project, "", ""}, // another base name
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        write(c.Name, c.Text);
        EXPECT_EQ(a.ClashingProject(), c.Clash);
        EXPECT_EQ(a.ClashingProject(nullptr, true), c.CaseOnly);
        std::filesystem::remove(dir / c.Name);
    }
    // A report given as the input finds the project of its name.
    EXPECT_EQ(TKProjectFiles((dir / "A.txt").string()).ClashingProject(), "A.pli");

    EXPECT_FALSE(a.Remove(dir / "B.pli"));
    EXPECT_FALSE(a.Remove(dir / "A.pli"));
    EXPECT_FALSE(a.Remove(dir / "A.docx"));
    EXPECT_TRUE(std::filesystem::exists(dir / "B.pli"));
    EXPECT_TRUE(a.Remove(dir / "A.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir / "A.txt"));
    EXPECT_EQ(a.RunFiles().front(), dir / ".~A.run.pld");
}
