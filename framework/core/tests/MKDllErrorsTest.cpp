/*
 * Tests how calculation libraries are asked for their version and how failures are told apart.
 * Status codes and the verdict on a probe's answer are checked from plain tables, without a
 * library. Names that lead to no loadable library raise a general error, which the two short
 * getters turn into an empty string. The fixture compiles real libraries in a temporary folder to
 * check the values read, the error for a missing version export, probes started ahead, and that a
 * library the program already holds stays loaded.
 */
#include "MKDllErrors.h"

#include <cstdlib>
#include <fstream>

#include <csignal>
#include <string>

#include <dlfcn.h>
#include <sys/wait.h>

#include "PyloraTest.h"

namespace {

using pylora::testing::TempDir;

TEST(MKDllErrors, KernelStatusTexts)
{
    struct Case {
        int code;
        const char* text;
    };
    // The known codes skip 1, which gives the same text as codes outside the range, such as 11 and
    // -1.
    const Case cases[] = {
        {0, "No errors found."},
        {2, "User has aborted the dll."},
        {3, "The input XML has the wrong format."},
        {4, "The data in the input XML is incorrect."},
        {5, "The dll is halted, the error is handled."},
        {6, "The dll is halted, the error is NOT handled."},
        {7, "The provided handle is invalid."},
        {8, "The output buffer is too small."},
        {9, "The results could not be read."},
        {10, "The results could not be copied from string to PChar."},
        {1, "Unknown Error"},
        {11, "Unknown Error"},
        {-1, "Unknown Error"},
    };
    for (const Case& c : cases) {
        // The earlier content must be replaced, not added to.
        std::string text = "old";
        GetKernelStatusText(c.code, text);
        EXPECT_EQ(text, c.text) << c.code;
    }
}

// What the child that read a library's version said: a complete answer stands whatever exit
// code the child had (a memory checker the program runs under gives its own); only a signal names
// the library damaged; an answer cut short is no version, not damage.
TEST(MKDllErrors, TheProbesAnswerAndTheWayItsChildEnded)
{
    // The answer is a letter followed by five fields, each closed by a null character. The nulls
    // are added as single characters because a null inside a C string literal would end the text
    // there.
    const std::string values = std::string("v") + "Quenlar" + '\0' + "1.0.0.0" + '\0' + "(c)" + '\0' + "\x01" + '\0' +
                               "Kernel" + '\0';
    enum Verdict { Answer, Damaged, NoAnswer };
    struct Case {
        const char* What;
        int Status;
        std::string Said;
        Verdict Expected;
    };
    // A status holding just a signal number, such as SIGSEGV, describes a child ended by that
    // signal; W_EXITCODE(n, 0) describes a normal exit with code n. In the last row 12 characters
    // keep "v", "Quenlar" with its null (9 so far) and "1.0", so the version field is cut before
    // its closing null.
    const Case cases[] = {
        {"exit 0, values", W_EXITCODE(0, 0), values, Answer},
        {"exit 1 (a checker's code), values", W_EXITCODE(1, 0), values, Answer},
        {"exit 0, not loadable", W_EXITCODE(0, 0), std::string("ncannot open") + '\0', Answer},
        {"exit 0, no version export", W_EXITCODE(0, 0), "x", Answer},
        {"SIGSEGV, nothing", SIGSEGV, "", Damaged},
        {"SIGBUS after the values", SIGBUS, values, Damaged},
        {"exit 3, nothing", W_EXITCODE(3, 0), "", NoAnswer},
        {"exit 0, values cut short", W_EXITCODE(0, 0), values.substr(0, 12), NoAnswer},
    };
    for (const Case& c : cases) {
        // Stays Answer unless one of the handlers below changes it, so a call that returns counts
        // as an answer.
        Verdict got = Answer;
        std::string message;
        try {
            // A usable answer comes back unchanged, including the one that says the library could
            // not be loaded.
            EXPECT_EQ(ProbeVerdict("/opt/k.so", c.Status, c.Said), c.Said) << c.What;
        } catch (const EDllDamagedError& e) {
            got = Damaged;
            message = e.what();
        } catch (const EDllWindowsError& e) {
            got = NoAnswer;
            message = e.what();
        }
        EXPECT_EQ(got, c.Expected) << c.What << ": " << message;
        if (got != Answer) {
            // Position 0 means the message begins with this text.
            EXPECT_EQ(message.find("The library /opt/k.so "), 0u) << message;
        }
    }
}

TEST(MKDllErrors, MissingOrUnsafeLibraryNames)
{
    TempDir dir;
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // file is tried as a library.
    std::ofstream(dir / "notalib.so") << "plain text";
    std::string f, c, v, l, t, p;
    struct Case {
        std::string name;
        const char* why;
    };
    const Case cases[] = {
        {(dir / "missing.so").string(), "missing file"},
        {"libm.so.6", "bare name: never looked up through the search path"},
        {"./missing.so", "relative path"},
        {"", "empty name"},
        {dir.path().string(), "a folder"},
        {(dir / "notalib.so").string(), "no library"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        try {
            ReadDllVersionInfo(k.name, f, c, v, l, t, p);
            ADD_FAILURE() << "no error";
        } catch (const EDllGeneralError& e) {
            // rfind with start 0 can match only at the beginning, which makes this a starts-with
            // test.
            EXPECT_EQ(e.Message().rfind("The dll could not be found.: " + k.name, 0), 0u) << e.Message();
            // The path is named once, also where the system's reason names it too.
            if (!k.name.empty()) {
                // The second search begins behind the first hit. An empty name is left out because
                // it would be found at every position.
                const std::size_t once = e.Message().find(k.name);
                EXPECT_EQ(e.Message().find(k.name, once + k.name.size()), std::string::npos) << e.Message();
            }
        }
        // Here the getters swallow the error that ReadDllVersionInfo raises for the same name.
        EXPECT_EQ(GetDllFileVersion(k.name), "");
        EXPECT_EQ(GetDllFileName(k.name), "");
    }
}

// Builds two small libraries with the system C compiler: one with a version export that lacks
// "LegalTrademarks", one without any version export.
class BuiltLibraries : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the tests below
        // can rely on both libraries being there.
        if (std::system("cc --version >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no C compiler to build test libraries";
        std::ofstream(dir_ / "v.c") << "#include <string.h>\n"
                                       "const char* PyloraGetVersionValue(const char* n) {\n"
                                       "  if (!strcmp(n, \"CompanyName\")) return \"Quenlar\";\n"
                                       "  if (!strcmp(n, \"FileVersion\")) return \"3.1.2.1002\";\n"
                                       "  if (!strcmp(n, \"LegalCopyright\")) return \"Copyright 2026\";\n"
                                       "  if (!strcmp(n, \"ProductName\")) return \"Calc\";\n"
                                       "  return 0; }\n";
        std::ofstream(dir_ / "n.c") << "int SomethingElse(void) { return 1; }\n";
        // The single quotes keep a path with spaces in one piece, and && makes a failure of the
        // first build fail the whole command.
        const std::string cmd = "cc -shared -fPIC -o '" + with_.string() + "' '" + (dir_ / "v.c").string() +
                                "' && cc -shared -fPIC -o '" + without_.string() + "' '" +
                                (dir_ / "n.c").string() + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    // Must stay declared before the two paths: members are initialised in order of declaration,
    // and both paths are built from it.
    TempDir dir_;
    std::filesystem::path with_ = dir_ / "libwith.so";
    std::filesystem::path without_ = dir_ / "libwithout.so";
};

TEST_F(BuiltLibraries, ReadsTheVersionExportAndKeepsMissingValues)
{
    // Only trademarks starts with a text, since the export returns null for "LegalTrademarks" and
    // the caller's value has to survive that.
    std::string file, company, version, copyright, trademarks = "caller's", product;
    ReadDllVersionInfo(with_.string(), file, company, version, copyright, trademarks, product);
    // The reported name is the resolved path, which can differ from the one passed in when the
    // temporary folder is reached through a symbolic link.
    EXPECT_EQ(file, std::filesystem::weakly_canonical(with_).string());
    EXPECT_EQ(company, "Quenlar");
    EXPECT_EQ(version, "3.1.2.1002");
    EXPECT_EQ(copyright, "Copyright 2026");
    EXPECT_EQ(trademarks, "caller's");
    EXPECT_EQ(product, "Calc");
    EXPECT_EQ(GetDllFileVersion(with_.string()), "3.1.2.1002");
    EXPECT_EQ(GetDllFileName(with_.string()), file);
}

TEST_F(BuiltLibraries, LibraryWithoutVersionExport)
{
    std::string file, c, v = "keep", l, t, p;
    EXPECT_THROW(ReadDllVersionInfo(without_.string(), file, c, v, l, t, p), EDllWindowsError);
    EXPECT_EQ(v, "keep");
    EXPECT_FALSE(file.empty()); // the path was found before the version was asked
    EXPECT_THROW(GetDllFileVersion(without_.string()), EDllWindowsError); // the wrappers let it pass
}

// A probe started ahead answers for its own library when that is asked, as a probe started then
// would; another library asked meanwhile is probed on its own, and names that would not be
// probed start nothing.
TEST_F(BuiltLibraries, AProbeStartedAheadAnswersForItsLibrary)
{
    // The probe for one library is still unclaimed when the other is asked; its answer must not be
    // given to the wrong library.
    StartLibraryVersionProbe(with_.string());
    EXPECT_THROW(GetDllFileVersion(without_.string()), EDllWindowsError);
    EXPECT_EQ(GetDllFileVersion(with_.string()), "3.1.2.1002");

    // Starting the probe raises nothing; the missing export is reported only when the version is
    // asked.
    StartLibraryVersionProbe(without_.string());
    std::string file, c, v = "keep", l, t, p;
    EXPECT_THROW(ReadDllVersionInfo(without_.string(), file, c, v, l, t, p), EDllWindowsError);
    EXPECT_EQ(v, "keep");

    // In turn a bare name, a file that does not exist and a folder.
    const std::string notProbed[] = {"libwith.so", (dir_ / "none.so").string(), (dir_ / ".").string()};
    for (const std::string& name : notProbed)
        StartLibraryVersionProbe(name);
    EXPECT_EQ(GetDllFileVersion(with_.string()), "3.1.2.1002");
    EXPECT_EQ(GetDllFileVersion((dir_ / "none.so").string()), "");
}

TEST_F(BuiltLibraries, ALibraryLoadedBeforeStaysLoaded)
{
    void* mine = ::dlopen(with_.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(GetDllFileVersion(with_.string()), "3.1.2.1002");
    // RTLD_NOLOAD loads nothing and returns a handle only when the library is already in memory,
    // so a null here would mean the version read had unloaded it.
    void* still = ::dlopen(with_.c_str(), RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(still, nullptr);
    // The successful open above took a reference of its own. Without this close the last check
    // would still find the library loaded.
    if (still) ::dlclose(still);
    ::dlclose(mine);
    // Released by everyone now.
    EXPECT_EQ(::dlopen(with_.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr);
}

} // namespace
