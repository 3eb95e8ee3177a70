// The installation check and the shell's start-up objects.
#include <filesystem>
#include <fstream>

#include "MKLanguage.h"
#include "MKSetUp.h"
#include "MKShellStartup.h"
#include "MKVerificationReport.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

// A missing data file sets the exit code but does not end Execute: the version check still runs
// and reports through the same callback.
TEST(SetUp, MissingDataFileFailsWithExitCodeAndStillChecksTheLibraryVersion)
{
    SetInterfaceLanguageCell(lnEnglish);
    pylora::testing::TempDir dir;
    // The file only has to exist; the version compared comes from the probe below, not from its
    // contents.
    std::ofstream(dir / "libkernel.so") << "x";
    TKSetUp s;
    s.RequiredDataFiles = {(dir / "NEN6740Table1.dat").string()};
    s.KernelLibrary = (dir / "libkernel.so").string();
    s.RequiredKernelVersion = "2.1";
    int probes = 0;
    s.KernelVersionProbe = [&](const std::string&) {
        ++probes;
        return std::string("1.9");
    };
    std::vector<std::string> messages;
    s.OnMessage = [&](const std::string& Msg) { messages.push_back(Msg); };
    s.Execute();
    EXPECT_EQ(s.ExitCode, -7);
    // Messages keeps just the data-file failure, while the callback also receives the version
    // message, hence one here and two below.
    ASSERT_EQ(s.Messages.size(), 1u);
    EXPECT_NE(s.Messages[0].find("NEN6740Table1.dat is not found"), std::string::npos);
    EXPECT_NE(s.Messages[0].find("This application will be aborted."), std::string::npos);
    // The data-file message, then (the library check skipped) the version message.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].find("Do you want to visit our website"), std::string::npos);
    EXPECT_NE(messages[1].find("version 1.9 was found, while version 2.1 or higher is needed"), std::string::npos);
    EXPECT_EQ(probes, 1);
}

TEST(SetUp, PassesWithEverythingInPlace)
{
    pylora::testing::TempDir dir;
    std::ofstream(dir / "table.dat") << "x";
    std::ofstream(dir / "libkernel.so") << "x";
    struct Case {
        const char* Found;
        bool Passes;
    };
    for (const Case c : {Case{"2.1", true}, Case{"2.10", true}, Case{"2.1.0.5", true}, Case{"2.0.9", false}, Case{"", false}}) {
        TKSetUp s;
        s.RequiredDataFiles = {(dir / "table.dat").string()};
        s.KernelLibrary = (dir / "libkernel.so").string();
        s.RequiredKernelVersion = "2.1";
        s.KernelVersionProbe = [&](const std::string&) { return std::string(c.Found); };
        std::vector<std::string> messages;
        // Empty texts are dropped, so an empty list means that nothing was reported.
        s.OnMessage = [&](const std::string& Msg) {
            if (!Msg.empty()) messages.push_back(Msg);
        };
        s.Execute();
        EXPECT_EQ(messages.empty(), c.Passes) << c.Found;
        // Holds for the failing versions too: a version that is too low is told by message alone.
        EXPECT_EQ(s.ExitCode, 0);
    }
}

// With OnMessage unset there is nobody to tell, so the failure leaves Execute as an exception.
TEST(SetUp, MissingLibraryWithoutCallbackRaises)
{
    pylora::testing::TempDir dir;
    TKSetUp s;
    s.KernelLibrary = (dir / "libkernel.so").string();
    EXPECT_THROW(s.Execute(), ECommonFilesError);
    EXPECT_EQ(s.ExitCode, 0); // only the data files set the exit code
}

TEST(ShellStartup, MakesAndFreesItsObjects)
{
    {
        // The inner block ends the object's life, so the check after it sees what the destructor
        // did.
        TKShellStartup shell;
        EXPECT_TRUE(HasSetUp());
    }
    EXPECT_FALSE(HasSetUp());
}

TEST(VerificationReport, FoundInTheManualFolderWhenNotBesideTheProgram)
{
    pylora::testing::TempDir dir;
    fs::create_directories(dir / "Manual");
    std::ofstream(dir / "Manual" / "Pylora-Verification-Report 22.1.pdf") << "%PDF";
    // A decoy in the starting folder: the search must match the program name and go down into
    // Manual.
    std::ofstream(dir / "Other-Verification-Report.pdf") << "%PDF";
    EXPECT_EQ(TKVerificationReport::FindReportFileBelow(dir.path().string(), "Pylora"),
              (dir / "Manual" / "Pylora-Verification-Report 22.1.pdf").string());
    // Hyphen and space both become wildcards, so a file name may use either separator.
    EXPECT_EQ(TKVerificationReport::GetSearchPattern("Py-lora Pro"), "Py*lora*Pro");
    // No match gives an empty string.
    EXPECT_EQ(TKVerificationReport::FindReportFileBelow(dir.path().string(), "Nothing"), "");
}
