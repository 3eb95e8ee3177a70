// Complete projects of the three models: write, read and write again byte for byte (apart from
// the header's date and time), validation with the messages in the project log, and the example
// projects shipped in examples/.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKSoilSingletons.h"
#include "MKVersionInfo.h"
#include "PLProjectValidation.h"
#include "PyloraTest.h"
#include "RoundTripProjects.h"

namespace {

// Binary mode keeps the \r\n line ends as they are on disk, which the tests compare. A file that
// cannot be opened gives an empty string and no error, so a missing file shows up as a failed
// comparison.
std::string ReadBytes(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Drops every line that starts with DATE or TIME, anywhere in the text; a line with these words
// further on stays. Lines are split at \n only, so the \r remains part of the line and a changed
// line end is still noticed. A missing line end after the last line is not, because each line gets
// one here.
std::string WithoutDateAndTime(const std::string& bytes)
{
    std::string out;
    std::istringstream in(bytes);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("DATE", 0) != 0 && line.rfind("TIME", 0) != 0) out += line + "\n";
    return out;
}

// The header's FILENAME line names the folder the file was written to.
std::string WithoutFileName(const std::string& text)
{
    std::string out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("FILENAME", 0) != 0) out += line + "\n";
    return out;
}

// Indexed by the model digit, so the order must stay that of MakeProject: bearing piles, tension
// piles, shallow foundations.
const char* const kExampleNames[] = {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"};

// Runs each test once per model digit. The interface language belongs to the whole process, so it
// is saved, set to English for the texts the tests compare, and put back afterwards.
class RoundTrip : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        saved_ = GetInterfaceLanguage();
        SetInterfaceLanguageCell(lnEnglish);
    }
    void TearDown() override { SetInterfaceLanguageCell(saved_); }

    // A member, so it is made before SetUp and outlives the projects and soil lists local to the
    // test bodies.
    TKSoilStartup soilModules_;
    int saved_ = 0;
};

} // namespace

// All lists of the project are checked for each model, because the file holds the types and
// positions of all three, not only those of the chosen one.
TEST_P(RoundTrip, WriteReadWriteIsByteIdentical)
{
    const int model = GetParam();
    pylora::testing::TempDir dir;
    TKSoilList soils;
    auto project = roundtrip::MakeProject(model, soils);
    const std::string first = (dir / "project.pli").string();
    ASSERT_TRUE(project->WriteInputFileNamed(first)) << project->WriteErrorText;

    // Opened as the main window does: into the process soil collection.
    TKSoilList& shared = SoilCollection();
    // The same definition MakeProject gives its own list, so writer and reader know the same soil
    // parameters. The two collections are separate, so nothing read can come from the soils that
    // were written.
    shared.SetSoilDefinition(roundtrip::FoundationDefinition());
    std::string error;
    auto read = TPLGlobals::ReadProjectFile(first, shared, error);
    // A failed read gives a null project with the reason in error, so nothing below may run
    // without this check.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->Profiles->Count(), 3);
    EXPECT_EQ(read->BearingPilePositions->Count(), 9);
    EXPECT_EQ(read->TensionPilePositions->Count(), 6);
    EXPECT_EQ(read->ShallowFoundationPositions->Count(), 2);
    EXPECT_EQ(read->CalcControl->SelectedProfiles->Count(), model == 2 ? 3 : 3);
    // The second CPT runs from -0.5 to -21 m in steps of 0.02 m, which makes 1026 rows.
    EXPECT_EQ(read->Profiles->GetCPT(1)->GetRowCount(), project->Profiles->GetCPT(1)->GetRowCount());
    EXPECT_DOUBLE_EQ(read->Profiles->GetCPT(2)->XLocal, 10.0);
    // Compares addresses: the position must point to the load in the project's own list and not to
    // a copy with the same values.
    EXPECT_EQ(read->ShallowFoundationPositions->GetPosition(1).GetLoad(), &read->Loads->GetLoad(1));
    // Every item read refers to the root that read it.
    for (int i = 0; i < read->Profiles->Count(); ++i)
        EXPECT_EQ(read->Profiles->GetProfile(i)->Owner, read.get());
    EXPECT_EQ(read->BearingPilePositions->GetPosition(0).Owner, read.get());
    EXPECT_EQ(read->CalcControl->Owner, read.get());

    // Written back in place: the header names the same file.
    const std::string before = ReadBytes(first);
    // Overwrites the file, so its bytes had to be read first.
    ASSERT_TRUE(read->WriteInputFileNamed(first)) << read->WriteErrorText;
    EXPECT_EQ(WithoutDateAndTime(before), WithoutDateAndTime(ReadBytes(first)));

    std::string messages;
    // A valid project gives no messages and leaves no log file behind, which the next line checks.
    EXPECT_TRUE(ValidateProject(*read, (dir / "first.log").string(), messages)) << messages;
    EXPECT_FALSE(std::filesystem::exists(dir / "first.log"));
}

TEST_P(RoundTrip, InvalidProjectWritesItsMessagesToTheLog)
{
    const int model = GetParam();
    pylora::testing::TempDir dir;
    TKSoilList soils;
    auto project = roundtrip::MakeProject(model, soils);
    // The control has its own copy of this profile, so the value is put out of range in both
    // places.
    project->Profiles->GetProfile(0)->PhreaticLevel = 5000; // outside -1000 .. 1000
    project->CalcControl->SelectedProfiles->GetProfile(0)->PhreaticLevel = 5000;
    const std::string file = (dir / "bad.pli").string();
    // Writing does not check ranges, and neither does the read below: both accept 5000 m. Only
    // ValidateProject rejects it, and it does so without stopping the project from being written
    // again.
    ASSERT_TRUE(project->WriteInputFileNamed(file));
    TKSoilList& shared = SoilCollection();
    shared.SetSoilDefinition(roundtrip::FoundationDefinition());
    std::string error;
    auto read = TPLGlobals::ReadProjectFile(file, shared, error);
    ASSERT_TRUE(read) << error;
    std::string messages;
    EXPECT_FALSE(ValidateProject(*read, (dir / "bad.log").string(), messages));
    EXPECT_NE(messages.find("Phreatic level (5000 m)"), std::string::npos) << messages;
    const std::string log = ReadBytes(dir / "bad.log");
    // The log is compared as raw bytes, so its \r\n line ends are part of the check.
    EXPECT_NE(log.find("[LOG FILE]\r\n\r\nERRORS:\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Phreatic level (5000 m)"), std::string::npos);
    EXPECT_NE(log.find("\r\n[END OF LOG FILE]\r\n"), std::string::npos);
    // The same file written back is unchanged by the validation.
    const std::string before = ReadBytes(file);
    ASSERT_TRUE(read->WriteInputFileNamed(file));
    EXPECT_EQ(WithoutDateAndTime(before), WithoutDateAndTime(ReadBytes(file)));
}

// The values are the model digits that MakeProject and ModelFromDigit take.
INSTANTIATE_TEST_SUITE_P(Models, RoundTrip, ::testing::Values(0, 1, 2));

TEST(Examples, ShippedProjectsReadValidateAndRoundTrip)
{
    SetInterfaceLanguageCell(lnEnglish);
    TKSoilStartup soilModules;
    // The header names the program version, as the program writes it.
    const bool ownVersion = !HasVersionInfo();
    if (ownVersion) CreateVersionInfo();
    // Frees the version information on each way out, including the early returns of ASSERT and
    // GTEST_SKIP, but only if this test made it; information that already existed belongs to
    // someone else.
    struct TFree {
        bool own;
        ~TFree()
        {
            if (own) FreeVersionInfo();
        }
    } freeVersion{ownVersion};
    // Runs before the check, so when the target is the source's examples folder the files just
    // written are the ones read below. A relative target is taken from the working directory.
    if (const char* target = std::getenv("PYLORA_WRITE_EXAMPLES")) {
        std::filesystem::create_directories(target);
        for (int model = 0; model < 3; ++model) {
            // A new list for each model: MakeProject fills only an empty one, and with soils that
            // depend on the model.
            TKSoilList soils;
            auto project = roundtrip::MakeProject(model, soils);
            ASSERT_TRUE(project->WriteInputFileNamed(
                (std::filesystem::path(target) / kExampleNames[model]).string()));
        }
    }
    const std::filesystem::path folder = pylora::testing::SourceDir() / "examples";
    for (int model = 0; model < 3; ++model) {
        const std::filesystem::path file = folder / kExampleNames[model];
        // Ends the whole test at the first file that is missing, so the models after it are not
        // checked.
        if (!std::filesystem::exists(file)) GTEST_SKIP() << "no example " << file;
        TKSoilList& shared = SoilCollection();
        shared.SetSoilDefinition(roundtrip::FoundationDefinition());
        std::string error;
        auto project = TPLGlobals::ReadProjectFile(file.string(), shared, error);
        ASSERT_TRUE(project) << file << ": " << error;
        EXPECT_EQ(ModelDigit(project->FoundationModel->Model), model);
        pylora::testing::TempDir dir;
        std::string messages;
        EXPECT_TRUE(ValidateProject(*project, (dir / "x.log").string(), messages)) << file << ":\n"
                                                                                   << messages;
        std::filesystem::create_directories(dir / "examples");
        const std::filesystem::path again = dir / "examples" / kExampleNames[model];
        ASSERT_TRUE(project->WriteInputFileNamed(again.string()));
        // The second file lies in a temporary folder, so the FILENAME line differs and is dropped
        // along with the date and time. All other lines must match what the writer produces now,
        // so a change to the file format or to MakeProject calls for new examples.
        EXPECT_EQ(WithoutFileName(WithoutDateAndTime(ReadBytes(file))),
                  WithoutFileName(WithoutDateAndTime(ReadBytes(again))))
            << file
            << " is not what the writer writes now; regenerate the examples from the source folder with "
            << "PYLORA_WRITE_EXAMPLES=examples pylora_model_tests --gtest_filter=Examples.*";
    }
}

// Each case damages one place of a good bearing pile project. The read must return no project,
// name the block in its message and leave the soil collection as it was.
TEST(RoundTripBadInput, BrokenSectionsOfACompleteProjectAreReportedAndNothingIsKept)
{
    SetInterfaceLanguageCell(lnEnglish);
    TKSoilStartup soilModules;
    pylora::testing::TempDir dir;
    TKSoilList soils;
    auto project = roundtrip::MakeProject(0, soils);
    const std::string path = (dir / "good.pli").string();
    ASSERT_TRUE(project->WriteInputFileNamed(path));
    const std::string good = ReadBytes(path);
    // Changes the first occurrence only. The search texts follow the written format to the space,
    // so a changed layout is reported here and does not pass as a case that tests nothing. EXPECT
    // is used because ASSERT returns without a value, which does not compile in a lambda that
    // returns a string.
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    struct Case {
        const char* What;
        std::string Text;
        const char* Expected;
    } cases[] = {
        {"table without its count",
         replaced("[POSITIONS - BEARING PILES]\r\n[TABLE]\r\nDataCount=9\r\n",
                  "[POSITIONS - BEARING PILES]\r\n[TABLE]\r\n"),
         "Error while reading the [POSITIONS - BEARING PILES]-block: Error reading [TABLE] block:"},
        {"field that is no number", replaced("     5      6.50      5.50", "     5      6.50      5.5x"),
         "Error while reading the [POSITIONS - BEARING PILES]-block: Row 5, column \"Y\""},
        {"profile value that is no number",
         replaced("      -1.000 : Phreatic level [m]", "        high : Phreatic level [m]"),
         "Error while reading the [PROFILES]-block:"},
        {"control value that is no number",
         replaced("  -12.00 : Trajectory begin [m]", "  begin : Trajectory begin [m]"),
         "Error while reading the [PRELIMINARY DESIGN]-block:"},
    };
    TKSoilList& shared = SoilCollection();
    shared.SetSoilDefinition(roundtrip::FoundationDefinition());
    // One known soil replaces whatever the collection held. It must still be the only one after
    // each failed read, which shows that soils read before the error are not kept.
    shared.FreeAllItems();
    shared.AddNew(-1);
    shared.GetSoil(0).SetName("Kept soil");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string bad = (dir / "bad.pli").string();
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the read opens the file. It also empties the file of the case before.
        std::ofstream(bad, std::ios::binary) << c.Text;
        std::string error;
        auto read = TPLGlobals::ReadProjectFile(bad, shared, error);
        EXPECT_FALSE(read);
        // Only a part of the message is compared, so the detail that follows it may change freely.
        EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
        ASSERT_EQ(shared.Count(), 1);
        EXPECT_EQ(shared.GetSoil(0).GetName(), "Kept soil");
    }
}
