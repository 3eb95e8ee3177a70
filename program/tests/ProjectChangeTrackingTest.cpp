// Change tracking of the product compares the project with its file in memory: a temporary
// folder that cannot be used keeps no project from opening, and what the file would hold (letters
// it cannot store made "?") is what is compared.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "MKGlobals.h"
#include "MKLocationMap.h"
#include "MKScriptedUserInterface.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PLRunIdentification.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

class ProjectChangeTracking : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::canonical(dir_.path());
        fs::copy_file(pylora::testing::SourceDir() / "examples" / "BearingPiles.pli", root_ / "Site.pli");
        const char* tmp = std::getenv("TMPDIR");
        hadTmp_ = tmp != nullptr;
        if (tmp) savedTmp_ = tmp;
        ::setenv("TMPDIR", (root_ / "no such folder").c_str(), 1);
    }
    void TearDown() override
    {
        if (hadTmp_)
            ::setenv("TMPDIR", savedTmp_.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    fs::path root_;
    bool hadTmp_ = false;
    std::string savedTmp_;
    TKScriptedUserInterface ui_;
    TPLMainFormCore core_{ui_};
};

} // namespace

TEST_F(ProjectChangeTracking, ComparesInMemoryWithoutATemporaryFolder)
{
    ASSERT_TRUE(core_.OpenProject((root_ / "Site.pli").string()));
    EXPECT_FALSE(core_.IsProjectModified());
    TPLGlobals& project = *core_.Project();
    const std::string principal = project.RunIdentification->Principal;
    project.RunIdentification->Principal = "Harbour board";
    EXPECT_TRUE(core_.IsProjectModified());
    project.RunIdentification->Principal = principal;
    EXPECT_FALSE(core_.IsProjectModified());

    // A map in a folder whose name the file cannot hold: saved with "?", and the project as it
    // stands in memory is the project as saved.
    project.LocationMap->FileName = (root_ / "\xCF\x86" / "map.png").string();
    EXPECT_TRUE(core_.IsProjectModified());
    ASSERT_TRUE(core_.SaveProjectFile());
    EXPECT_FALSE(core_.IsProjectModified());
    EXPECT_TRUE(fs::exists(root_ / "Site.pls"));
}
