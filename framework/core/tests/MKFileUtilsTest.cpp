/*
 * Checks the core's file helpers against files in a temporary folder and texts held in memory: the
 * header on top of output files, names derived from other names, the state of files and folders,
 * and the versions of loaded libraries. The header tests write through TKTextWriter and read back
 * through TKTextReader, or feed the reader a text directly. Several tests change state of the
 * whole process: the interface language, environment variables or the folders of the settings
 * store. They put it back, or leave the language at English, because later tests in the same
 * process would see the change.
 */
#include "MKFileUtils.h"

#include <fstream>
#include <set>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKSettingsStore.h"
#include "MKTextFile.h"
#include "PyloraTest.h"
#include "MKFileLimits.h"

namespace {

using pylora::testing::DataDir;
using pylora::testing::TempDir;
using pylora::testing::WriteAll;

TEST(FileHeader, WrittenHeaderReadsBack)
{
    TempDir temp;
    const auto file = temp / "case.pld";
    TKTextWriter W = TKTextWriter::CreateFile(file);
    WriteFileHeader(W, "/work/case.pli", "PYLORA DUMP FILE", "Quenlar", "Pylora", "7.2.1.3");
    W.WriteLine("[DUMPFILE]");
    W.Commit();

    TKTextReader F = OpenTextFile(file, file_kinds::Text);
    std::string name;
    int number = 0;
    // The reader adds to this count instead of setting it: 5 at the start plus the nine header
    // lines gives the 14 expected below. A caller that wants the length of the header alone must
    // start at 0.
    int lines = 5;
    EXPECT_TRUE(ReadFileHeaderVersion(F, name, number, lines));
    EXPECT_EQ(name, "PYLORA");
    EXPECT_EQ(number, 720);
    EXPECT_EQ(lines, 14);
    EXPECT_EQ(F.ReadLine(), "[DUMPFILE]"); // the data follows the rule line directly

    TKTextReader again = OpenTextFile(file, file_kinds::Text);
    std::vector<std::string> header;
    for (int i = 0; i < 9; ++i)
        header.push_back(again.ReadLine());
    EXPECT_EQ(header[0], "PYLORA DUMP FILE");
    EXPECT_EQ(header[1], std::string(78, '='));
    EXPECT_EQ(header[2], "COMPANY    : Quenlar");
    EXPECT_EQ(header[3], "");
    // Date and time differ from run to run, so just the 13 characters of the label are compared.
    EXPECT_EQ(header[4].substr(0, 13), "DATE       : ");
    EXPECT_EQ(header[5].substr(0, 13), "TIME       : ");
    EXPECT_EQ(header[6], "FILENAME   : /work/case.pli");
    EXPECT_EQ(header[7], "CREATED BY : Pylora version 7.2.1.3");
    EXPECT_EQ(header[8], "==========================    BEGINNING OF DATA     ==========================");
    // 26 signs, 4 blanks, 17 characters of text, 5 blanks and 26 signs make 78, the width of the
    // upper rule line.
    EXPECT_EQ(header[8].size(), 78u);

    std::string text;
    // Name and version come back as they were written here, where ReadFileHeaderVersion gave the
    // name in capitals and the version as a number.
    EXPECT_TRUE(ReadFileHeaderFromFile(file.string(), name, text));
    EXPECT_EQ(name, "Pylora");
    EXPECT_EQ(text, "7.2.1.3");
}

TEST(FileHeader, ShortOrForeignFiles)
{
    auto lines = [](int n) {
        std::string t;
        for (int i = 1; i <= n; ++i)
            t += "line " + std::to_string(i) + "\r\n";
        return t;
    };
    // Seven filler lines put the CREATED BY line eighth and the rule line ninth, the places both
    // have in a written header.
    const std::string complete =
        lines(7) + "CREATED BY : Pylora version 7.2\r\n" + std::string(78, '=') + "\r\n";
    struct Case {
        const char* what;
        std::string text;
        bool result;
        const char* program;
        int lineCount;
    };
    // Data must follow the header for the result to be true: the first row has a program and a
    // rule line and still gives false, because the file ends there. The outputs are filled on
    // failure too: three lines give the name Unknown, and twelve lines without a rule line are all
    // counted and leave the name empty.
    const Case cases[] = {
        {"ends right after the rule line", complete, false, "Pylora", 9},
        {"complete with data", complete + "data\r\n", true, "Pylora", 9},
        {"three lines only", lines(3), false, "Unknown", 3},
        {"no rule line", lines(12), false, "", 12},
    };
    for (const auto& c : cases) {
        TKTextReader F = TKTextReader::FromString(c.text);
        std::string program, version;
        int count = 0;
        EXPECT_EQ(ReadFileHeaderInfo(F, program, version, count), c.result) << c.what;
        EXPECT_EQ(program, c.program) << c.what;
        EXPECT_EQ(count, c.lineCount) << c.what;
    }
    // A non-numeric minor part passes the text check but not the conversion.
    TKTextReader bad = TKTextReader::FromString(lines(7) + "CREATED BY : P version 7.x\r\n" +
                                                std::string(26, '=') + "\r\ndata\r\n");
    std::string program;
    int number = 0;
    EXPECT_THROW(ReadFileHeader(bad, program, number), EConvertError);
}

TEST(FileHeader, CreatedByLinesAndVersionTexts)
{
    struct Case {
        const char* line;
        bool result;
        const char* program;
        const char* version;
    };
    // Without a lower-case "version " the text from the eighth character after the label is taken
    // as the version. "Pylora " fills seven characters, so the fourth row finds 7.2 and passes
    // without a program name, while the third finds "Version 7.2", which is no version text, and
    // fails.
    const Case cases[] = {
        {"CREATED BY : Pylora version 19.1.2.30", true, "Pylora", "19.1.2.30"},
        {"Created By myprog version 7.2", true, "myprog", "7.2"},
        {"CREATED BY : Pylora Version 7.2", false, "", "Version 7.2"}, // only lower-case "version "
        {"CREATED BY : Pylora 7.2", true, "", "7.2"},                  // from the eighth character on
        {"something else", false, "", ""},
    };
    for (const auto& c : cases) {
        // Both start as x, so an empty expected value proves that the output was cleared, not just
        // left alone.
        std::string program = "x", version = "x";
        EXPECT_EQ(ParseCreatedByLine(c.line, program, version), c.result) << c.line;
        EXPECT_EQ(program, c.program) << c.line;
        EXPECT_EQ(version, c.version) << c.line;
    }
    struct VersionCase {
        const char* text;
        bool valid;
    };
    // At most four parts, none of them empty. A letter in the first part is refused but 7.x is
    // accepted, so a caller that converts an accepted text must still expect EConvertError.
    const VersionCase versions[] = {{"7.2.1.3", true},    {"7..2", false}, {".7", false}, {"7.2.", false},
                                    {"1.2.3.4.5", false}, {"7.x", true},   {"", false},   {"a.2", false}};
    for (const auto& v : versions)
        EXPECT_EQ(IsValidVersionText(v.text), v.valid) << v.text;
    EXPECT_EQ(VersionTextToNumber("7.2"), 720);
    EXPECT_EQ(VersionTextToNumber("12"), 1200);
    EXPECT_EQ(VersionTextToNumber("7.2.1.3"), 720);
}

TEST(FileHeader, LinesBeforeAndAfterTheData)
{
    std::vector<std::string> lines = {
        "title",
        "==========================    BEGINNING OF DATA     ==========================", "[VERSION]"};
    EXPECT_TRUE(RemoveLinesBeforeData(lines));
    // The marker line itself stays: of the three lines just the title goes.
    EXPECT_EQ(lines.size(), 2u);
    std::vector<std::string> noMarker = {"a", "b"};
    EXPECT_FALSE(RemoveLinesBeforeData(noMarker));
    EXPECT_EQ(noMarker, (std::vector<std::string>{"a", "b"}));
    std::vector<std::string> empty;
    EXPECT_FALSE(RemoveLinesBeforeData(empty));

    std::vector<std::string> input = {"a", "[end of input data]", "dump"};
    RemoveLinesAfterInputData(input);
    EXPECT_EQ(input, (std::vector<std::string>{"a", "[end of input data]"}));
    // The two helpers differ when their marker is absent: RemoveLinesBeforeData returns false and
    // leaves the list as it was, but this one empties the list and gives the caller no result to
    // test.
    std::vector<std::string> noEnd = {"a", "b"};
    RemoveLinesAfterInputData(noEnd);
    EXPECT_TRUE(noEnd.empty());
}

TEST(FileNames, DerivedNamesAndExtensions)
{
    EXPECT_EQ(MakeSettingsFileName("/p/demo.pli"), "/p/demo.pls");
    // Just the last character of the extension is replaced, by a small s, so the case of the
    // others survives: PLI becomes PLs.
    EXPECT_EQ(MakeSettingsFileName("/p/Demo.PLI"), "/p/Demo.PLs");
    EXPECT_EQ(MakeSettingsFileName(""), "");
    // The comparison is case-sensitive, so TXT does not count as txt and a second extension is
    // added.
    EXPECT_EQ(EnsureExtension("a.TXT", "txt"), "a.TXT.txt");
    EXPECT_EQ(EnsureExtension("a.txt", "txt"), "a.txt");
    EXPECT_EQ(ExtractFileExt("/dir.x/name"), "");
    // An extension of fewer than three letters raises an error that names the file, while the
    // empty name above is passed through.
    for (const char* bad : {"/p/demo.pl", "/p/demo", "/p/demo."}) {
        try {
            MakeSettingsFileName(bad);
            ADD_FAILURE() << bad;
        } catch (const EFileNameError& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
}

TEST(FileNames, ShortenPath)
{
    struct Case {
        const char* path;
        int max;
        const char* expected;
    };
    // Middle folders give way to "..", and as many of the last ones stay as fit. The full path
    // home/user/projects/file.pli has 27 characters; keeping projects gives exactly 25, which fits
    // a limit of 25 but not one of 20. The file name is never cut, so a result can exceed the
    // limit: /../file.txt has 12 characters where 10 were asked.
    const Case cases[] = {
        {"/a/b/c/file.txt", 10, "/../file.txt"},
        {"  /a/b/file.txt  ", 40, "/a/b/file.txt"},
        {"home/user/projects/file.pli", 20, "home/../file.pli"},
        {"home/user/projects/file.pli", 25, "home/../projects/file.pli"},
        {"file.pli", 3, "file.pli"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShortenPath(c.path, c.max), c.expected) << c.path;
}

TEST(FileNames, CaseInsensitiveLookUp)
{
    TempDir temp;
    std::filesystem::create_directories(temp / "common");
    WriteAll(temp / "common" / "nen6740table1.DAT", "");
    // This file matches the wanted spelling exactly, yet the search below must return the one in
    // common: the order of the folders decides, not the better match.
    WriteAll(temp / "NEN6740Table1.dat", "");
    auto found = FindFileIgnoringCase(temp / "common", "NEN6740Table1.dat");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->filename(), "nen6740table1.DAT");
    EXPECT_FALSE(FindFileIgnoringCase(temp / "missing", "NEN6740Table1.dat"));
    std::string path;
    // The first folder does not exist and is passed over without an error. The path returned has
    // the spelling found on disk, not the one asked for.
    EXPECT_TRUE(FindFileInDirectories(
        "NEN6740Table1.dat", {(temp / "none").string(), (temp / "common").string(), temp.path().string()},
        path));
    EXPECT_EQ(path, (temp / "common" / "nen6740table1.DAT").string());
    // A blank name finds nothing, and the path of the previous search is cleared.
    EXPECT_FALSE(FindFileInDirectories("  ", {temp.path().string()}, path));
    EXPECT_EQ(path, "");
    EXPECT_FALSE(FindFileInDirectories("x.dat", {}, path));
}

TEST(FileSystem, CheckFileWritableReasons)
{
    TempDir temp;
    SetInterfaceLanguageCell(lnEnglish);
    std::filesystem::create_directories(temp / "sub");
    WriteAll(temp / "locked.pli", "");
    ::chmod((temp / "locked.pli").c_str(), 0444);
    WriteAll(temp / ".hidden.pli", "");
    struct Case {
        std::string name;
        bool result;
        std::string reason;
    };
    const std::string t = temp.path().string();
    const Case cases[] = {
        {t + "/new.pli", true, ""},
        {t + "/", false, "Unable to write file '" + t + "/'.\rFilename is empty."},
        {t + "/nope/new.pli", false,
         "Unable to write file '" + t + "/nope/new.pli'.\rDirectory \"" + t + "/nope\" does not exist."},
        {t + "/sub", false,
         "Unable to write file '" + t + "/sub'.\rFile \"" + t + "/sub\" is:\rA Directory file"},
        {t + "/locked.pli", false,
         "Unable to write file '" + t + "/locked.pli'.\rFile \"" + t + "/locked.pli\" is:\rA Read-only file"},
        {t + "/.hidden.pli", false,
         "Unable to write file '" + t + "/.hidden.pli'.\rFile \"" + t + "/.hidden.pli\" is:\rA Hidden file"},
    };
    for (const auto& c : cases) {
        // A stale text shows that success empties the reason, so a caller may reuse one string for
        // several checks.
        std::string reason = "stale";
        EXPECT_EQ(CheckFileWritable(c.name, reason), c.result) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    SetInterfaceLanguageCell(lnFrench);
    std::string reason;
    EXPECT_FALSE(CheckFileWritable(t + "/", reason));
    EXPECT_NE(reason.find("Le nom du fichier est vide."), std::string::npos);
    SetInterfaceLanguageCell(lnEnglish);
    // No probe file is left behind.
    int count = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(temp.path()))
        ++count;
    // The three entries are sub, locked.pli and .hidden.pli; asking about new.pli must not have
    // created it.
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(IsDirectoryWritable(t));
    EXPECT_FALSE(IsDirectoryWritable(t + "/nope"));
}

TEST(FileSystem, FoldersFilesAndLocks)
{
    TempDir temp;
    std::filesystem::create_directories(temp / "a" / "b");
    std::filesystem::create_directories(temp / "a" / ".git");
    std::filesystem::create_directories(temp / "c");
    // If the link were followed, the folders under a would be listed a second time below c/loop.
    std::filesystem::create_directory_symlink(temp / "a", temp / "c" / "loop");
    std::vector<std::string> dirs;
    ListDirectoriesRecursive(temp.path().string(), dirs);
    // Compared as a set, because the file system gives no fixed order for the folders; just the
    // start folder has a fixed place, the first. The hidden .git and the link are left out.
    std::set<std::string> got(dirs.begin(), dirs.end());
    const std::string t = temp.path().string();
    EXPECT_EQ(dirs.front(), t);
    EXPECT_EQ(got, (std::set<std::string>{t, t + "/a", t + "/a/b", t + "/c"}));

    EXPECT_EQ(GetCPTCountOfFile((DataDir() / "MKFileUtilsThree.son").string()), 3);
    // No x.GEF or x.pli is made here, so 1 and 0 are given without any content to count.
    EXPECT_EQ(GetCPTCountOfFile("x.GEF"), 1);
    EXPECT_EQ(GetCPTCountOfFile("x.pli"), 0);

    WriteAll(temp / "size.dat", "12345");
    EXPECT_EQ(GetFileSize64((temp / "size.dat").string()), 5);
    // The name may be a pattern and is matched without regard to case: SIZE.* finds size.dat.
    EXPECT_EQ(GetFileSize64((temp / "SIZE.*").string()), 5);
    EXPECT_EQ(GetFileSize64((temp / "none.dat").string()), 0);

    EXPECT_FALSE(IsFileLocked((temp / "size.dat").string()));
    int fd = ::open((temp / "size.dat").c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // A flock lock belongs to the open file description, so a second open in this same process
    // meets it as another process would. Closing the descriptor releases it.
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_TRUE(IsFileLocked((temp / "size.dat").string()));
    ::close(fd);
    EXPECT_FALSE(IsFileLocked((temp / "none.dat").string()));

    std::string a = GetTempFileNameWithPrefix("plo");
    std::string b = GetTempFileNameWithPrefix("plo");
    EXPECT_NE(a, b);
    struct stat st {};
    // The file already exists when its name is returned, readable and writable for the owner
    // alone. The caller has to remove it.
    ASSERT_EQ(::stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::filesystem::path(a).filename().string().rfind("plo", 0), 0u);
    std::filesystem::remove(a);
    std::filesystem::remove(b);
}

TEST(FileSystem, ShellFoldersFollowTheXdgUserFolders)
{
    TempDir temp;
    const char* home = std::getenv("HOME");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // Copied into strings, because a pointer from getenv may become invalid once setenv changes
    // the variable.
    std::string keepHome = home ? home : "", keepXdg = xdg ? xdg : "";
    ::setenv("HOME", temp.path().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(GetPersonalFolder(), temp.path().string()); // no Documents folder: the home folder
    std::filesystem::create_directories(temp / ".config");
    WriteAll(temp / ".config" / "user-dirs.dirs", "# comment\nXDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n");
    // $HOME in the entry is expanded, and the folder is returned although Docs was never created.
    EXPECT_EQ(GetPersonalFolder(), (temp / "Docs").string());
    EXPECT_EQ(GetCommonDocumentsFolder(), (temp / "Docs").string() + "/");
    EXPECT_EQ(GetSpecialFolderPath(12345), "");
    ::setenv("HOME", keepHome.c_str(), 1);
    if (xdg) ::setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1);
    EXPECT_EQ(GetTempDirectory().back(), '/');
}

TEST(LoadedLibraries, VersionOfALoadedLibrary)
{
    // Starting at -1 shows that all four are written: a library that is not loaded sets the major
    // version to 0 again.
    int major = -1, minor = -1, release = -1, build = -1;
    // The C library is loaded in every process, as libc.so.6.
    ASSERT_TRUE(GetLoadedModuleVersion("libc.so", major, minor, release, build));
    EXPECT_EQ(major, 6);
    EXPECT_EQ(minor, 0);
    EXPECT_FALSE(GetLoadedModuleVersion("NoSuchLibrary.dll", major, minor, release, build));
    EXPECT_EQ(major, 0);
    SetInterfaceLanguageCell(lnEnglish);
    try {
        CheckDllVersion("libc.so", "7.1.0.0");
        ADD_FAILURE() << "no error";
    } catch (const EDllError& e) {
        EXPECT_STREQ(e.what(),
                     "Version 7.1.0.0 or higher of libc.so required, while version 6.0.0.0 is installed");
    }
    EXPECT_NO_THROW(CheckDllVersion("libc.so", "6.0"));
    // A library that is not loaded passes whatever version is required; just a loaded one that is
    // too old raises the error.
    EXPECT_NO_THROW(CheckDllVersion("NoSuchLibrary.dll", "99.0"));
}

} // namespace

namespace {

TEST(LoadedLibraries, ComponentServersFromTheClassesRoot)
{
    TempDir temp;
    // ClassesRoot is read from the second folder, the machine's. The file is written after the
    // first query and must be seen by the second, so an earlier empty answer may not be kept.
    TKSettingsStore::SetFolders(temp / "user", temp.path());
    EXPECT_EQ(GetComServerPath("{0001}"), "");
    WriteAll(temp / "ClassesRoot.ini", "[CLSID\\{0001}\\InprocServer32]\n=string:/opt/quenlar/graph.so\n");
    EXPECT_EQ(GetComServerPath("{0001}"), "/opt/quenlar/graph.so");
    TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
}

} // namespace
