/*
 * Checks how a four-part file version is taken apart and turned into a release stage, and how the
 * shared version object is created and freed. One test reads the values built into the test
 * program; the others mostly pass a version text to the constructor, so they do not depend on the
 * current build. The last test changes process-wide state and therefore frees the object before
 * and after its checks.
 */
#include "MKVersionInfo.h"

#include "MKNumbers.h"
#include "MKVersionConfig.h"
#include "PyloraTest.h"

namespace {

TEST(VersionInfo, TheBuiltProgramCarriesTheProjectVersion)
{
    TKVersionInfo info;
    EXPECT_EQ(info.GetProductName(), "Pylora");
    EXPECT_EQ(info.GetFileVersion(), PYLORA_FILE_VERSION);
    // Three dots mean four parts, the form the other getters need to find both halves.
    EXPECT_EQ(std::count(info.GetFileVersion().begin(), info.GetFileVersion().end(), '.'), 3);
    EXPECT_FALSE(info.GetCopyright().empty());
}

TEST(VersionInfo, PartsAndStagesOfTheFileVersion)
{
    struct Case {
        const char* version;
        const char* majorMinor;
        const char* releaseBuild;
        int release;
        const char* nameAndVersion;
        bool development, evaluation, preAlpha, alpha;
        const char* stageEnglish;
    };
    const Case cases[] = {
        {"19.1.2.30", "19.1", "2.30", 2, "Pylora 19.1.2", false, false, false, false, ""},
        {"19.1.410.3", "19.1", "410.3", 410, "Pylora 19.1.410", false, false, true, false, "Pre-Alpha"},
        {"19.1.510.3", "19.1", "510.3", 510, "Pylora 19.1.510", false, false, false, true, "Alpha"},
        {"19.1.300.0", "19.1", "300.0", 300, "Pylora 19.1.300", false, true, false, false, "Evaluation"},
        {"19.0.2.3", "19.0", "2.3", 2, "Pylora 19.0.2", true, false, false, false, "Development"},
        // Development outranks the other stages.
        {"0.1.450.0", "0.1", "450.0", 450, "Pylora 0.1.450", true, false, true, false, "Development"},
    };
    for (const auto& c : cases) {
        TKVersionInfo info("Pylora", c.version, "");
        EXPECT_EQ(info.GetMajorMinorText(), c.majorMinor) << c.version;
        EXPECT_EQ(info.GetReleaseBuildText(), c.releaseBuild) << c.version;
        EXPECT_EQ(info.GetReleaseNumber(), c.release) << c.version;
        EXPECT_EQ(info.GetProductNameAndVersion(), c.nameAndVersion) << c.version;
        EXPECT_EQ(info.IsDevelopmentVersion(), c.development) << c.version;
        EXPECT_EQ(info.IsEvaluationVersion(), c.evaluation) << c.version;
        EXPECT_EQ(info.IsPreAlphaVersion(), c.preAlpha) << c.version;
        EXPECT_EQ(info.IsAlphaVersion(), c.alpha) << c.version;
        EXPECT_EQ(info.GetReleaseStageText(1), c.stageEnglish) << c.version;
    }
    // The argument is the language index: 0 gives the Dutch word, 1 the English and 3 the French.
    TKVersionInfo dev("Pylora", "19.0.2.3", "");
    EXPECT_EQ(dev.GetReleaseStageText(0), "Ontwikkel");
    EXPECT_EQ(dev.GetReleaseStageText(3), "Développement");
}

TEST(VersionInfo, ShortVersions)
{
    // Both halves are cut at the second dot. With one dot there is no such place, so the first
    // half is empty and the second holds the whole text. The minor part has no dot after it
    // either, and asking for it throws.
    TKVersionInfo oneDot("Pylora", "19.1", "");
    EXPECT_EQ(oneDot.GetMajorMinorText(), "");
    EXPECT_EQ(oneDot.GetReleaseBuildText(), "19.1");
    EXPECT_EQ(oneDot.GetReleaseNumber(), -1);
    EXPECT_EQ(oneDot.GetMajorVersion(), 19);
    EXPECT_THROW(oneDot.GetMinorVersion(), EConvertError);
    TKVersionInfo threeParts("Pylora", "19.1.2", "");
    EXPECT_EQ(threeParts.GetReleaseNumber(), -1); // the release part has no following dot
    // Positions count from 1, and -1 means there is no second dot.
    EXPECT_EQ(TKVersionInfo::PosOfSecondDot("1.2.3"), 4);
    EXPECT_EQ(TKVersionInfo::PosOfSecondDot("1.2"), -1);
    // 399 is the last release number of the evaluation range.
    EXPECT_TRUE(TKVersionInfo::IsEvaluationRelease(399));
    EXPECT_FALSE(TKVersionInfo::IsEvaluationRelease(400));
}

TEST(VersionInfo, TheProcessWideInstanceMustBeCreated)
{
    // An object left by earlier code in the same process would hide the exception, so it is freed
    // first.
    FreeVersionInfo();
    EXPECT_THROW(VersionInfo(), Exception);
    CreateVersionInfo();
    EXPECT_EQ(VersionInfo().GetProductName(), "Pylora");
    FreeVersionInfo();
}

} // namespace
