// The project input file: write, read and write again; required sections; version branches;
// bad input with its messages; opening without touching the open project; writing in place.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKCPTClassification.h"
#include "MKCPTSoilTypeList.h"
#include "MKDllErrors.h"
#include "MKGlobals.h"
#include "MKLanguage.h"
#include "MKLocationMap.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLInputFileEvents.h"
#include "PLLoads.h"
#include "PLPositionList.h"
#include "PLRunIdentification.h"
#include "PLSlopes.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"
#include "PLValidation.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;
using pylora::testing::WriteAll;

namespace {

// Tolerance for numbers that went through text. The test values have few enough decimals to
// survive their fields, so only binary rounding is left to allow for.
constexpr double kValueTol = 1e-9;

// The file without its DATE and TIME header lines.
std::string WithoutDateAndTime(const std::string& bytes)
{
    std::string out;
    std::istringstream in(bytes);
    std::string line;
    // getline cuts at the line feed and leaves the carriage return on the line, so adding the line
    // feed again gives back the CRLF bytes.
    while (std::getline(in, line))
        if (line.rfind("DATE       : ", 0) != 0 && line.rfind("TIME       : ", 0) != 0) out += line + "\n";
    return out;
}

// Changes the first occurrence only. A pattern that isn't there fails the test and returns the
// text as it was, so a change of the file layout can't quietly turn a bad-input case into a good
// file.
std::string Replace(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Removes the lines from the section header through its end marker (both included).
std::string RemoveSection(const std::string& text, const std::string& header, const std::string& end)
{
    const std::size_t from = text.find(header + "\r\n");
    // The search begins at the header, so an end marker further up is not taken. Without a header,
    // from is npos and this search fails too, which leaves the text unchanged below.
    const std::size_t to = text.find(end + "\r\n", from);
    EXPECT_NE(from, std::string::npos) << header;
    EXPECT_NE(to, std::string::npos) << end;
    if (from == std::string::npos || to == std::string::npos) return text;
    // The 2 takes the CRLF after the end marker along; otherwise an empty line would remain where
    // the section was.
    return text.substr(0, from) + text.substr(to + end.size() + 2);
}

// Gives every test the English interface, one soil to write, a second soil list to read into and a
// temporary folder. Messages are compared word for word, so the language is set in SetUp and the
// previous one put back in TearDown.
class InputFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedLanguage_ = GetInterfaceLanguage();
        SetInterfaceLanguageCell(lnEnglish);
        // One soil keeps the collection from being empty. Writing an empty one adds the standard
        // soils, which depends on their table being available.
        soils_.AddNew(-1);
        soils_.GetSoil(0).SetName("Clay");
    }
    void TearDown() override { SetInterfaceLanguageCell(savedLanguage_); }

    // A project with loads, slopes, options and the three type lists.
    void FillProject(TPLGlobals& p, bool withPlan = false)
    {
        // One profile with three positions for each pile model and one for shallow foundations.
        // The different counts let the round trip notice positions that land in the wrong list.
        if (withPlan) {
            p.Profiles->AddNew(-1);
            for (int i = 0; i < 3; ++i) {
                p.BearingPilePositions->AddNew(-1);
                p.TensionPilePositions->AddNew(-1);
            }
            p.ShallowFoundationPositions->AddNew(-1);
        }
        // The root only points at the fixture's list, so the soils are shared by the projects a
        // test fills.
        p.SoilList = &soils_;
        p.Loads->AddNew(-1);
        p.Loads->AddNew(-1);
        // Only the second load gets special values. The first keeps its defaults, and its angle
        // line "    90.00 : Angle" is what the layout test expects and what the bad-input cases
        // damage.
        TPLLoad& load = p.Loads->GetLoad(1);
        load.SetName("Wind and snow");
        load.AngleOfLoad = 45.5;
        load.VerticalLoadULS = 1234.56;
        load.EccentricityLatitudinalSLS = -0.25;
        p.Slopes->AddNew(-1);
        // Written as "1234.50", seven characters where "  0.00" takes six. The field has to grow,
        // as a cut number would be read back wrong.
        p.Slopes->GetSlope(0).BermWidth = 1234.5;
        p.Slopes->GetSlope(0).SlopeHeight = 2.25;
        p.CalculationOptions->IsXi3Overruled = true;
        p.CalculationOptions->Xi3 = 1.15;
        p.CalculationOptions->ReciprocalRotationULS = 250;
        p.CalculationOptions->SetUnitWeightWater(10.1);
        p.BearingPileTypes->AddDefaultTypes();
        p.BearingPileTypes->SetMainGraphType(0); // as every read project has it
        p.TensionPileTypes->AddDefaultTypes();
        p.ShallowFoundationTypes->AddNew(-1);
        p.ShallowFoundationTypes->AddNew(-1);
        // Neither value is what the constructor sets (0 and 2), so a reader that skipped the
        // calculation type would be noticed.
        p.MainCalculationType = 1;
        p.SubCalculationType = 0;
        // The blanks in front must survive: a reader that trims the line would lose them.
        p.RunIdentification->Principal = "  Principal with leading blanks";
        p.LocationMap->FileName = "site map.png";
        p.LocationMap->Right = 100;
        p.LocationMap->Bottom = -50.5;
    }

    // Writes the project of FillProject and returns the path, also when writing failed; the
    // failure is recorded by the expectation. Without types the three type lists are emptied
    // first, which the old-version test needs because it can't use type blocks in their present
    // form.
    std::string WriteProject(const std::string& name, bool withTypes = true, bool withPlan = false)
    {
        TPLGlobals p;
        FillProject(p, withPlan);
        if (!withTypes) {
            p.BearingPileTypes->ClearAll();
            p.TensionPileTypes->ClearAll();
            p.ShallowFoundationTypes->ClearAll();
        }
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(p.WriteInputFileNamed(path)) << p.WriteErrorText << " " << p.WriteErrorDetail;
        return path;
    }

    // Reads the text as a ".pli" file into a fresh root; the reason on failure.
    bool ReadText(const std::string& text, TPLGlobals& into, const std::string& name = "case.pli")
    {
        const auto path = dir_ / name;
        WriteAll(path, text);
        // Soils go into a list of their own, so that soils_, the source for the next written file,
        // keeps its single "Clay". The extension in the name matters as well: a ".pld" is read by
        // other rules than a ".pli".
        into.SoilList = &readSoils_;
        return into.ReadInputFileNamed(path.string());
    }

    // Builds the whole message for missing sections. The names must be given in the order the
    // reader reports them, since the texts are compared in full.
    std::string Missing(std::initializer_list<const char*> names)
    {
        std::string text = "The input file can't be read because the following required blocks are missing:";
        for (const char* n : names)
            text += std::string("\r\n") + n;
        return text;
    }

    // Comes before the soil lists, so it is built before them and destroyed after them.
    TKSoilStartup soilModules_;
    TKSoilList soils_;
    TKSoilList readSoils_;
    pylora::testing::TempDir dir_;
    int savedLanguage_ = 1;
};

} // namespace

// The project is checked by value after reading and then by its bytes after writing again. The
// second check also covers the fields that are not compared one by one. Date and time are left out
// because the two writes may fall in different seconds.
TEST_F(InputFile, WriteReadWriteGivesTheSameBytes)
{
    const std::string path = WriteProject("round.pli", true, true);
    const std::string first = ReadAll(path);

    std::string error;
    // A fresh list shows that the soils arrive in the list handed over by the caller.
    TKSoilList shared;
    auto read = TPLGlobals::ReadProjectFile(path, shared, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->ReadFileVersion, 1024);
    ASSERT_EQ(read->Loads->Count(), 2);
    const TPLLoad& load = read->Loads->GetLoad(1);
    EXPECT_EQ(load.GetName(), "Wind and snow");
    EXPECT_EQ(load.GetIndex(), 1);
    EXPECT_NEAR(load.AngleOfLoad, 45.5, kValueTol);
    EXPECT_NEAR(load.VerticalLoadULS, 1234.56, kValueTol);
    EXPECT_NEAR(read->Slopes->GetSlope(0).BermWidth, 1234.5, kValueTol); // wider than its field
    EXPECT_NEAR(read->CalculationOptions->Xi3, 1.15, kValueTol);
    EXPECT_EQ(read->CalculationOptions->ReciprocalRotationULS, 250);
    ASSERT_EQ(read->BearingPileTypes->Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(read->BearingPileTypes->GetType(i).GetIndex(), i);
    EXPECT_EQ(read->BearingPileTypes->MainGraphType, 0) << "set after reading a bearing-pile project";
    EXPECT_EQ(read->TensionPileTypes->Count(), 4);
    EXPECT_EQ(read->ShallowFoundationTypes->Count(), 2);
    EXPECT_EQ(read->MainCalculationType, 1);
    EXPECT_EQ(read->SubCalculationType, 0);
    EXPECT_EQ(read->RunIdentification->Principal, "  Principal with leading blanks");
    EXPECT_EQ(read->LocationMap->FileName, "site map.png");
    EXPECT_EQ(read->Profiles->Count(), 1);
    EXPECT_EQ(read->BearingPilePositions->Count(), 3);
    EXPECT_EQ(read->TensionPilePositions->Count(), 3);
    EXPECT_EQ(read->ShallowFoundationPositions->Count(), 1);
    EXPECT_NEAR(read->LocationMap->Bottom, -50.5, kValueTol);
    ASSERT_EQ(shared.Count(), 1);
    EXPECT_EQ(shared.GetSoil(0).GetName(), "Clay");

    // Goes over the file that was just read, so the first text has to be in memory before this.
    ASSERT_TRUE(read->WriteInputFileNamed(path)) << read->WriteErrorText;
    const std::string second = ReadAll(path);
    // Only the bearing-pile list was given a main graph type in FillProject. The tension-pile list
    // has none and says so with -1.
    EXPECT_NE(first.find("[TYPES - TENSION PILES (CUR)]\r\n-1 : pile type shown in main graph"),
              std::string::npos);
    EXPECT_EQ(WithoutDateAndTime(first), WithoutDateAndTime(second));
}

TEST_F(InputFile, BodyLayout)
{
    const std::string text = ReadAll(WriteProject("layout.pli"));
    EXPECT_EQ(text.rfind("INPUT FILE FOR PYLORA\r\n", 0), 0u);
    // Fragments in the order they have in the file. Several join the end of one section to the
    // start of the next, which also fixes whether an empty line stands between them.
    const char* order[] = {
        "==========================    BEGINNING OF DATA     ==========================\r\n[INPUT DATA]\r\n"
        "[VERSION]\r\nSoil=1010\r\nPylora=1024\r\n[END OF VERSION]\r\n\r\n[VERSION EXTERNALS]",
        "[MODEL]\r\n0 : Model = Bearing Piles (EC7-NL)\r\n[END OF MODEL]\r\n[SOIL COLLECTION]",
        "[END OF SOIL COLLECTION]\r\n\r\n[RUN IDENTIFICATION]",
        "[END OF RUN IDENTIFICATION]\r\n[CPT LIST]\r\n[NUMBER OF CPTS]\r\n0\r\n",
        "[END OF CPT LIST]\r\n\r\n[PROFILES]\r\n",
        "[END OF PROFILES]\r\n[USER CLASSIFICATION METHOD]\r\n0\r\n[END OF USER CLASSIFICATION METHOD]",
        "[SLOPES]\r\n    1 = number of items\r\nSlope (1)\r\n1234.50 : Berm width\r\n  0.00 : Slope "
        "length\r\n",
        "[TYPES - BEARING PILES]",
        "[TYPES - SHALLOW FOUNDATIONS]\r\n    2 = number of items",
        "[LOADS]\r\n    2 = number of items\r\nLoad (1)\r\n    90.00 : Angle in horizontal area [deg]\r\n",
        "[POSITIONS - BEARING PILES]",
        "[CALCULATION OPTIONS]\r\n0 : Superstructure rigidity = Non-rigid",
        "[CALCULATIONTYPE]\r\n 1 : Main calculationtype\r\n 0 : Sub calculationtype\r\n"
        "[END OF CALCULATIONTYPE]\r\n[PRELIMINARY DESIGN]\r\n",
        "[END OF PRELIMINARY DESIGN]\r\n[LOCATION MAP]\r\nsite map.png\r\n       0.000\r\n",
        "     -50.500\r\n[END OF LOCATION MAP]\r\n\r\n[END OF INPUT DATA]\r\n",
    };
    std::size_t at = 0;
    for (const char* part : order) {
        // Each search starts where the previous fragment began, so a fragment that is present but
        // too early counts as missing.
        const std::size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part;
        at = found;
    }
    // The last fragment must reach the end of the file: nothing may follow the end marker and its
    // line end.
    EXPECT_EQ(text.size(), at + std::string(order[std::size(order) - 1]).size());
}

TEST_F(InputFile, RequiredSections)
{
    const std::string base = ReadAll(WriteProject("base.pli"));
    struct Case {
        const char* what;
        std::string text;
        std::string expected;
    };
    // In version 1024 the reader needs the [INPUT DATA] line to start from. Without it no section
    // counts as found, so all seven required ones are listed and the line itself comes last. For
    // model 2 both type sections are removed, but only the one for shallow foundations is missed,
    // since required types go by the model in the file.
    const Case cases[] = {
        {"no [MODEL]: the model's own sections are not required either",
         RemoveSection(base, "[MODEL]", "[END OF MODEL]"), Missing({"[MODEL]"})},
        {"options and calculation control, in table order",
         RemoveSection(RemoveSection(base, "[PRELIMINARY DESIGN]", "[END OF PRELIMINARY DESIGN]"),
                       "[CALCULATION OPTIONS]", "[END OF CALCULATION OPTIONS]"),
         Missing({"[CALCULATION OPTIONS]", "[PRELIMINARY DESIGN]"})},
        {"no [INPUT DATA] in version 1024: listed after the seven", Replace(base, "[INPUT DATA]\r\n", ""),
         Missing({"[SOIL COLLECTION]", "[MODEL]", "[PROFILES]", "[CALCULATION OPTIONS]",
                  "[PRELIMINARY DESIGN]", "[CPT LIST]", "[CALCULATIONTYPE]", "[INPUT DATA]"})},
        {"model 2 requires its own types, not the bearing-pile sections",
         RemoveSection(RemoveSection(Replace(base, "0 : Model = Bearing Piles (EC7-NL)", "2 : Model = x"),
                                     "[TYPES - SHALLOW FOUNDATIONS]", "[END OF TYPES - SHALLOW FOUNDATIONS]"),
                       "[TYPES - BEARING PILES]", "[END OF TYPES - BEARING PILES]"),
         Missing({"[TYPES - SHALLOW FOUNDATIONS]"})},
        {"a soil block that does not start as expected", Replace(base, "[SOIL]\r\nClay", "[NO SOIL]\r\nClay"),
         Missing({"[SOIL]"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPLGlobals p;
        EXPECT_FALSE(ReadText(c.text, p));
        if (c.expected.empty())
            EXPECT_FALSE(p.ReadErrorText.empty());
        else
            EXPECT_EQ(p.ReadErrorText, c.expected);
    }
}

// Section headers are found in any letter case, while the end marker of the whole file must match
// exactly. Whether the marker is needed at all depends on the file's extension.
TEST_F(InputFile, SectionHeadersIgnoreCaseButTheEndMarkerDoesNot)
{
    const std::string base = ReadAll(WriteProject("case.pli"));
    {
        TPLGlobals p;
        EXPECT_TRUE(ReadText(Replace(base, "[LOADS]", "[loads]"), p)) << p.ReadErrorText;
        EXPECT_EQ(p.Loads->Count(), 2);
    }
    {
        std::string error;
        const std::string lower = Replace(base, "\r\n[END OF INPUT DATA]\r\n", "\r\n[end of input data]\r\n");
        WriteAll(dir_ / "lower.pli", lower);
        EXPECT_FALSE(TPLGlobals::ReadProjectFile((dir_ / "lower.pli").string(), readSoils_, error));
        // The message tells after which line the file ends. Every line of the text ends in a line
        // feed, so counting these gives that line number.
        EXPECT_EQ(error, "Error while reading the [INPUT DATA]-block: End of block not found. Expected: "
                         "[END OF INPUT DATA]; the file \"" + (dir_ / "lower.pli").string() + "\" ends after line " +
                         std::to_string(std::count(lower.begin(), lower.end(), '\n')) + ".");
    }
    {
        // The input echo of a results dump needs no end marker.
        const std::string echo = Replace(base, "\r\n[END OF INPUT DATA]\r\n", "\r\n");
        TPLGlobals pld;
        EXPECT_TRUE(ReadText(echo, pld, "case.pld")) << pld.ReadErrorText;
        // The same text under the other extension: without the end marker a project file is
        // refused.
        TPLGlobals pli;
        EXPECT_FALSE(ReadText(echo, pli, "case.pli"));
    }
}

TEST_F(InputFile, OlderVersionWithoutInputDataLine)
{
    // A version-1010 body: read from the first line, options in their 1010 form (the type blocks
    // of old versions are the type lists' own concern: none here).
    std::string text = Replace(ReadAll(WriteProject("v1010.pli", false)), "Pylora=1024", "Pylora=1010");
    // Old files have no such line. The reader has to take the version from its block and then
    // start at the first line instead of reporting the line as missing.
    text = Replace(text, "[INPUT DATA]\r\n", "");
    // 23 is the length of the header with its CRLF (21 + 2), so from is the start of the first
    // option line and both markers of the section stay in place.
    const std::size_t from = text.find("[CALCULATION OPTIONS]\r\n") + 23;
    const std::size_t to = text.find("[END OF CALCULATION OPTIONS]");
    // The old form has no labels to go by: each value is known by its line number, so adding or
    // dropping a line here shifts all that follow. The lines with x must be passed over without
    // being read as numbers.
    const char* options1010 =
        "1 : rigidity\r\n0.25 : settlement\r\n0.004 : rotation\r\n0.3 : settlement\r\n0.002 : rotation\r\n"
        "0\r\n0\r\n0\r\n0\r\n0\r\n" // xi3, xi4, gamma b, fnk, area
        "0\r\n0\r\n1\r\n0\r\n0\r\n" // five flags
        "0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n" // shallow factors
        "0\r\n0\r\n0.833\r\n9.81\r\n"                                            // lines 41-44
        "0\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n1\r\n0\r\n0\r\n"                // lines 45-55
        "x\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\nx\r\n"                // 10 + 1 obsolete lines
        "0\r\n50000\r\nx\r\nx\r\n1\r\n1.35\r\nx\r\nx\r\n";
    text = text.substr(0, from) + options1010 + text.substr(to);
    // Positions below version 1013: the fixed-line form, here with no positions.
    for (const char* plan : {"BEARING PILES", "TENSION PILES (CUR)", "SHALLOW FOUNDATIONS"}) {
        const std::string header = std::string("[POSITIONS - ") + plan + "]\r\n";
        const std::string end = std::string("[END OF POSITIONS - ") + plan + "]";
        const std::size_t a = text.find(header) + header.size();
        // Keeps the two markers and puts one count line between them. The right side is built from
        // the old text before the assignment, so the offset a still fits.
        text = text.substr(0, a) + "0 = number of positions\r\n" + text.substr(text.find(end, a));
    }
    TPLGlobals p;
    ASSERT_TRUE(ReadText(text, p)) << p.ReadErrorText << " " << p.ReadErrorDetail;
    EXPECT_EQ(p.ReadFileVersion, 1010);
    // Version 1010 holds the rotations themselves: 0.004 becomes 1 / 0.004 = 250, and 0.002
    // becomes 500.
    EXPECT_EQ(p.CalculationOptions->ReciprocalRotationULS, 250);
    EXPECT_EQ(p.CalculationOptions->ReciprocalRotationSLS, 500);
    // Comes from the lines "1" and "1.35" near the end of the old options, after the obsolete
    // ones. It holds only if exactly the right number of lines was skipped.
    EXPECT_TRUE(p.CalculationOptions->IsGammaSOverruled);
    EXPECT_NEAR(p.CalculationOptions->GammaS, 1.35, kValueTol);
    EXPECT_EQ(p.Loads->Count(), 2);
}

TEST_F(InputFile, MalformedNumbersNameTheirSection)
{
    const std::string base = ReadAll(WriteProject("bad.pli"));
    struct Case {
        const char* what;
        std::string text;
        std::string prefix;
    };
    // Each case spoils one number and leaves the layout whole, so the reader gets as far as that
    // section. For the last two only the start of the message, with the section's name, is fixed.
    const Case cases[] = {
        {"a load value", Replace(base, "    90.00 : Angle", "    9x.00 : Angle"),
         "Error while reading the [LOADS]-block: InputFile ReadError."},
        {"a slope value", Replace(base, "  0.00 : Slope length", "  ?.00 : Slope length"),
         "Error while reading the [SLOPES]-block: InputFile ReadError."},
        {"an option", Replace(base, "  250 : Reciprocal", "  2S0 : Reciprocal"),
         "Error while reading the [CALCULATION OPTIONS]-block: "},
        {"the calculation type", Replace(base, " 1 : Main calculationtype", " one : Main calculationtype"),
         "Error while reading the [CALCULATIONTYPE]-block: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPLGlobals p;
        EXPECT_FALSE(ReadText(c.text, p));
        // The rest of the message is left open. substr stops at the end of a shorter text, so a
        // message that is too short simply compares as different.
        EXPECT_EQ(p.ReadErrorText.substr(0, c.prefix.size()), c.prefix) << p.ReadErrorText;
        EXPECT_EQ(p.ReadErrorText.back(), '.');
        // A bad number is not a missing section. The two kinds of failure stay apart, and this
        // list is filled for the second kind only.
        EXPECT_TRUE(p.MissingSections.empty());
    }
}

TEST_F(InputFile, AFailedReadLeavesTheOpenProjectAlone)
{
    const std::string base = ReadAll(WriteProject("open.pli"));
    TKSoilList shared;
    // Stands for the open project: its soils are in the list that is handed to each read, and its
    // title is held by the class itself, not by one root.
    shared.AddNew(-1);
    shared.GetSoil(0).SetName("Sand");
    TPLRunIdentification::SetTitle1("Open project");

    struct Case {
        const char* what;
        std::string text;
        // The withdrawn model is reported by an exception. The other failures give a null result
        // and a text in error.
        bool throws;
    };
    // The load section comes after the soils and the run identification in the file. In the first
    // case both have been read when the error occurs, so the reader must not have handed them over
    // yet.
    const Case cases[] = {
        {"malformed load after the soils and the run identification were read",
         Replace(base, "    90.00 : Angle", "    9x.00 : Angle"), false},
        {"a missing required section", RemoveSection(base, "[CALCULATIONTYPE]", "[END OF CALCULATIONTYPE]"),
         false},
        {"the withdrawn model 3", Replace(base, "0 : Model = Bearing Piles (EC7-NL)", "3 : Model = Belgian"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(dir_ / "bad.pli", c.text);
        std::string error;
        if (c.throws) {
            try {
                TPLGlobals::ReadProjectFile((dir_ / "bad.pli").string(), shared, error);
                // Without this line a read that returns normally would leave the try block and
                // pass.
                ADD_FAILURE() << "no exception";
            } catch (const EDllBelgianModelError& e) {
                EXPECT_STREQ(
                    e.what(),
                    "Error while reading the [MODEL]-block: Belgian model is not supported anymore.");
            }
        } else {
            EXPECT_FALSE(TPLGlobals::ReadProjectFile((dir_ / "bad.pli").string(), shared, error));
            EXPECT_FALSE(error.empty());
        }
        // Checked after each case, so the case that changed the list or the title is the one named
        // in the trace.
        ASSERT_EQ(shared.Count(), 1);
        EXPECT_EQ(shared.GetSoil(0).GetName(), "Sand");
        EXPECT_EQ(TPLRunIdentification::GetTitle1(), "Open project");
    }
    std::string error;
    // The same list, now with a good file: the soils are replaced, not added to. This also proves
    // that the checks above did not pass because the list is never filled.
    auto opened = TPLGlobals::ReadProjectFile((dir_ / "open.pli").string(), shared, error);
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(shared.GetSoil(0).GetName(), "Clay");
    // The opened project points at the caller's list, which must therefore live at least as long.
    EXPECT_EQ(opened->SoilList, &shared);
}

TEST_F(InputFile, CPTsWithoutProfilesAreRefused)
{
    std::string text = ReadAll(WriteProject("cpts.pli"));
    text = Replace(text, "[NUMBER OF CPTS]\r\n0\r\n", "[NUMBER OF CPTS]\r\n1\r\n");
    TPLGlobals p;
    // The CPT block itself is incomplete now: the CPT list reports it.
    EXPECT_FALSE(ReadText(text, p));
    EXPECT_FALSE(p.ReadErrorText.empty());
}

// A write that fails must leave the earlier file as it was, byte for byte, with no temporary file
// beside it.
TEST_F(InputFile, WritingReplacesTheFileOnlyWhenComplete)
{
    const std::string path = WriteProject("keep.pli");
    const std::string before = ReadAll(path);
    TPLGlobals p;
    FillProject(p);
    // The location is part of the run identification, which comes after the soils. The character
    // that can't be stored is therefore met in the middle of the body, not at its start.
    p.RunIdentification->Location = "\xCF\x86 site"; // φ: no Windows-1252 character
    EXPECT_FALSE(p.WriteInputFileNamed(path));
    EXPECT_EQ(p.WriteErrorText, "Error writing file: " + path);
    // The error text names the file; the detail names the character by its code point, so the user
    // can find it.
    EXPECT_NE(p.WriteErrorDetail.find("U+03C6"), std::string::npos) << p.WriteErrorDetail;
    EXPECT_EQ(ReadAll(path), before);
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

    const std::string nowhere = (dir_ / "no such folder" / "x.pli").string();
    // A folder that doesn't exist gives the same error text as a character that can't be stored.
    // Only the detail can tell the causes apart.
    EXPECT_FALSE(p.WriteInputFileNamed(nowhere));
    EXPECT_EQ(p.WriteErrorText, "Error writing file: " + nowhere);
}

TEST_F(InputFile, NamesTheFileCannotStoreAreRefusedAtEntry)
{
    TPLLoad load;
    // Refusing the name here spares the user a failure when saving, long after the name was typed.
    EXPECT_THROW(load.SetName("Load \xCF\x86"), EPLTextNotStorable);
    // The exception leaves the load with the default name it had.
    EXPECT_EQ(load.GetName(), "Load (1)");
    load.SetName("Last \xC3\xA9t\xC3\xA9"); // "été": Windows-1252 holds it
    // Names are kept in memory as UTF-8, so the same two bytes per é come back.
    EXPECT_EQ(load.GetName(), "Last \xC3\xA9t\xC3\xA9");
    TPLSlope slope;
    EXPECT_THROW(slope.SetName("\xE2\x88\x9A slope"), EPLTextNotStorable);
}

TEST_F(InputFile, EmptySoilCollectionGetsTheStandardSoils)
{
    TPLGlobals p;
    // Empty on purpose: the write itself has to fill the caller's list, which is checked after the
    // call.
    TKSoilList empty;
    p.SoilList = &empty;
    try {
        ASSERT_TRUE(p.WriteInputFileNamed((dir_ / "soils.pli").string())) << p.WriteErrorText;
    } catch (const std::exception& e) {
        // The standard soils come from a table that may not be available where the tests run. In
        // that case the test is skipped, not failed.
        GTEST_SKIP() << "no table of standard soils: " << e.what();
    }
    EXPECT_GT(empty.Count(), 1);
    // The standard soils must come without the soil that stands for "undetermined".
    EXPECT_EQ(empty.IndexOfName(TKSoilList::UndeterminedSoilName()), -1);
}

TEST(PositionNames, TrimmedOnceToTenCharacters)
{
    struct Case {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Pos1", "Pos1"},
        {"ABCDEFGHIJ", "ABCDEFGHIJ"},
        {"ABCDEFGHIJK", "ABCIJK"},                        // 11: first three and last three
        {"ABCDEFGHIJKL", "ABCIJKL"},                      // 12: first three and last four
        {"ABCDEFGHIJKLMNO", "ABCIJKLMNO"},                // 15 gives 10 at once
        {"ABCDEFGHIJKLMNOP", "ABCNOP"},                   // 16 gives 11, which is shortened again
        {"P\xC3\xA5l\xC3\xA9-ABCDEFG", "P\xC3\xA5lDEFG"}, // characters, not bytes
    };
    for (const Case& c : cases) {
        const std::string once = TPLGlobals::TrimPositionName(c.name);
        EXPECT_EQ(once, c.expected) << c.name;
        // A shortened name must not change again, or a project would get other names each time it
        // is saved and opened.
        EXPECT_EQ(TPLGlobals::TrimPositionName(once), once) << "shrinks again: " << c.name;
    }

    TPLGlobals root;
    TPLLoadList named; // any list of named items
    named.AddNew(-1);
    named.AddNew(-1);
    named.GetLoad(0).SetName("Short");
    named.GetLoad(1).SetName("ABCDEFGHIJKL");
    // Collects the read messages for as long as it exists.
    TPLFoundationReadEventsScope relay;
    root.TrimPositionNames(named);
    EXPECT_EQ(named.GetLoad(0).GetName(), "Short");
    EXPECT_EQ(named.GetLoad(1).GetName(), "ABCIJKL");
    // One message for two names: the name that already fits is not mentioned.
    EXPECT_EQ(relay.Messages().size(), 1u);
}

// Shortened names that would be alike (letter case ignored) are made unique within 10
// characters, as the tables make names unique; names that do not clash are shortened as before.
TEST(PositionNames, ShortenedNamesStayUnique)
{
    // Second case, traced: the first two names both shorten to ABCIJKLMNO. The suffix " (1)" takes
    // four characters, so the base is cut to six, giving "ABCIJK (1)". The third gives abcijklmno,
    // which is the same with case ignored; as (1) is taken by then, it becomes "abcijk (2)".
    struct Case {
        const char* What;
        std::vector<std::string> Names;    // as read, in the list's order
        // Names that already fit are never changed, wherever they stand in the list. "AbcIjk"
        // comes last and still keeps its name, so the long name before it has to take the suffix.
        // A later long name blocks nothing, because it will be shortened itself.
        std::vector<std::string> Expected; // after the read
    } cases[] = {
        {"two alike", {"ABCDEFGHIJK", "ABCxxxxxIJK"}, {"ABCIJK", "ABCIJK (1)"}},
        {"three alike, the base cut to fit",
         {"ABCDEFGHIJKLMNO", "ABC-----IJKLMNO", "abc+++++ijklmno"},
         {"ABCIJKLMNO", "ABCIJK (1)", "abcijk (2)"}},
        {"a short name before", {"abcijk", "ABCDEFGHIJK"}, {"abcijk", "ABCIJK (1)"}},
        {"a short name after", {"ABCDEFGHIJK", "Pos 2", "AbcIjk"}, {"ABCIJK (1)", "Pos 2", "AbcIjk"}},
        {"a numbered short name",
         {"ABCDEFGHIJK", "ABCIJK (1)", "ABCxxxxxIJK"},
         {"ABCIJK", "ABCIJK (1)", "ABCIJK (2)"}},
        {"a later long name is no clash yet", {"ABCDEFGHIJK", "ABCIJK-long-name"}, {"ABCIJK", "ABCame"}},
        {"non-ASCII letters",
         {"P\xC3\xA5l\xC3\xA9-ABCDEFG", "P\xC3\x85L12345DEFG"},
         {"P\xC3\xA5lDEFG", "P\xC3\x85LDEF (1)"}},
        {"no clash", {"ABCDEFGHIJK", "ABCDEFGHIJL", "Short"}, {"ABCIJK", "ABCIJL", "Short"}},
    };
    const int language = GetInterfaceLanguage();
    // No fixture here, so the test sets the language for the message texts itself and puts the old
    // one back at the end.
    SetInterfaceLanguageCell(lnEnglish);
    for (const Case& c : cases) {
        TPLGlobals root;
        TPLLoadList named; // any list of named items
        for (std::size_t i = 0; i < c.Names.size(); ++i) {
            named.AddNew(-1);
            named.GetLoad(static_cast<int>(i)).SetName(c.Names[i]);
        }
        TPLFoundationReadEventsScope relay;
        root.TrimPositionNames(named);
        std::vector<std::string> names, messages;
        for (int i = 0; i < named.Count(); ++i) {
            names.push_back(named.GetLoad(i).GetName());
            // The expected messages are made from the resulting names: one for each changed name,
            // in list order, none for the others. Whether those names are right is checked
            // separately against Expected.
            if (names.back() != c.Names[static_cast<std::size_t>(i)])
                messages.push_back("The name of position \"" + c.Names[static_cast<std::size_t>(i)] +
                                   "\" has been shortened to \"" + names.back() +
                                   "\" (at most 10 characters).");
        }
        EXPECT_EQ(names, c.Expected) << c.What;
        EXPECT_EQ(relay.Messages(), messages) << c.What; // each message gives the final name
    }
    SetInterfaceLanguageCell(language);
}

TEST_F(InputFile, ProfilesAndCPTsMustPairOneToOne)
{
    TPLGlobals p;
    FillProject(p);
    // No CPT is added by hand: each profile brings its own, so the written file has three profiles
    // and three CPTs.
    for (int i = 0; i < 3; ++i)
        p.Profiles->AddNew(-1);
    const std::string path = (dir_ / "profiles.pli").string();
    ASSERT_TRUE(p.WriteInputFileNamed(path)) << p.WriteErrorText << " " << p.WriteErrorDetail;
    const std::string base = ReadAll(path);
    {
        TPLGlobals read;
        ASSERT_TRUE(ReadText(base, read)) << read.ReadErrorText << " " << read.ReadErrorDetail;
        ASSERT_EQ(read.Profiles->Count(), 3);
        // After reading, each profile must have found its CPT again through the index in the file.
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(read.Profiles->GetCPT(i), nullptr);
    }
    struct Case {
        const char* what;
        std::string text;
        const char* fragment;
    };
    // CPT indexes count from 0. Changing 1 to 0 puts two profiles on CPT 0, and 5 lies outside the
    // valid range 0 to 2. In the last case only the announced number of profiles is lowered, so
    // three CPTs face two profiles.
    const Case cases[] = {
        {"two profiles on one CPT", Replace(base, "    1 : Matching CPT", "    0 : Matching CPT"),
         "is connected to several soil profiles, this is not allowed.\rEach CPT must be connected to a "
         "unique soil "
         "profile."},
        {"CPT 5 of 3", Replace(base, "    2 : Matching CPT", "    5 : Matching CPT"),
         "-block: The index of the CPT connected to soil profile '"},
        {"a CPT too many",
         Replace(base, "[PROFILES]\r\n   3 = number of items", "[PROFILES]\r\n   2 = number of items"),
         "The number of CPT's defined in the [CPT LIST]-block (3) differs from the number of soil profiles "
         "defined in "
         "the [PROFILES]-block (2).\rThis is not allowed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPLGlobals read;
        try {
            // These errors leave the reader as an exception, not as a false result with a text, so
            // the return value plays no part here.
            ReadText(c.text, read);
            ADD_FAILURE() << "read without error: " << read.ReadErrorText;
        } catch (const ECPTProfileReadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
            EXPECT_TRUE(read.MissingSections.empty());
        }
    }
}

TEST_F(InputFile, LongPositionNamesAreShortenedOnceWithAMessage)
{
    TPLGlobals p;
    FillProject(p);
    p.Profiles->AddNew(-1);
    p.BearingPilePositions->AddNew(-1);
    p.BearingPilePositions->AddNew(-1);
    // Sixteen characters, so the name has to be shortened twice over. The user must still get a
    // single message, with the old and the final name.
    p.BearingPilePositions->GetItem(0)->SetName("ABCDEFGHIJKLMNOP");
    p.BearingPilePositions->GetItem(1)->SetName("P2");
    const std::string path = (dir_ / "names.pli").string();
    ASSERT_TRUE(p.WriteInputFileNamed(path)) << p.WriteErrorText << " " << p.WriteErrorDetail;
    TPLFoundationReadEventsScope relay;
    std::string error;
    auto read = TPLGlobals::ReadProjectFile(path, readSoils_, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->BearingPilePositions->Count(), 2);
    EXPECT_EQ(read->BearingPilePositions->GetItem(0)->GetName(), "ABCNOP");
    EXPECT_EQ(read->BearingPilePositions->GetItem(1)->GetName(), "P2");
    ASSERT_EQ(relay.Messages().size(), 1u);
    EXPECT_EQ(relay.Messages()[0], "The name of position \"ABCDEFGHIJKLMNOP\" has been shortened to "
                                   "\"ABCNOP\" (at most 10 characters).");
    // Saved and opened again, the name stays.
    ASSERT_TRUE(read->WriteInputFileNamed(path));
    auto again = TPLGlobals::ReadProjectFile(path, readSoils_, error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->BearingPilePositions->GetItem(0)->GetName(), "ABCNOP");
    // The relay is still the one from the first read. A count of 1 means that opening the saved
    // file added no message.
    EXPECT_EQ(relay.Messages().size(), 1u);
}

// Names that shorten alike ("Pile-North-01" and "Pile-South-01" both give "Pilth-01") are told
// apart after the read, in each position list, and keep their names when saved and opened again.
TEST_F(InputFile, LongPositionNamesThatShortenAlikeStayApart)
{
    TPLGlobals p;
    FillProject(p);
    p.Profiles->AddNew(-1);
    const std::vector<std::string> long_ = {"Pile-North-01", "Pile-South-01", "Pile-North-02",
                                            "Pile-South-02"};
    for (const std::string& name : long_) {
        p.TensionPilePositions->AddNew(-1);
        // Set on the tension piles this time, as the names are handled in each position list and
        // not just in that of the bearing piles.
        p.TensionPilePositions->GetItem(p.TensionPilePositions->Count() - 1)->SetName(name);
    }
    const std::string path = (dir_ / "alike.pli").string();
    ASSERT_TRUE(p.WriteInputFileNamed(path)) << p.WriteErrorText << " " << p.WriteErrorDetail;
    // "Pile-North-01" loses "e-Nor" and gives "Pilth-01", and so does the southern pile. "Pilth-01
    // (1)" would be 12 characters, so the base is cut to "Pilth-". The pair ending in 02 clashes
    // in the same way; there "Pilth- (1)" is already taken, which leads to (2).
    const std::vector<std::string> expected = {"Pilth-01", "Pilth- (1)", "Pilth-02", "Pilth- (2)"};
    auto names = [](const TPLGlobals& g) {
        std::vector<std::string> n;
        for (int i = 0; i < g.TensionPilePositions->Count(); ++i)
            n.push_back(g.TensionPilePositions->GetItem(i)->GetName());
        return n;
    };
    TPLFoundationReadEventsScope relay;
    std::string error;
    auto read = TPLGlobals::ReadProjectFile(path, readSoils_, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(names(*read), expected);
    // All four names were too long, so each has its message, including the two that needed no
    // suffix.
    ASSERT_EQ(relay.Messages().size(), 4u);
    EXPECT_EQ(relay.Messages()[1], "The name of position \"Pile-South-01\" has been shortened to "
                                   "\"Pilth- (1)\" (at most 10 characters).");
    ASSERT_TRUE(read->WriteInputFileNamed(path));
    auto again = TPLGlobals::ReadProjectFile(path, readSoils_, error);
    ASSERT_TRUE(again) << error;
    // The suffixes must stay with the same piles: the saved names fit and differ, so nothing is
    // numbered anew.
    EXPECT_EQ(names(*again), expected);
    EXPECT_EQ(relay.Messages().size(), 4u);
}

TEST_F(InputFile, DumpEchoIsReadUnderTheDumpName)
{
    // The echo as the results dump carries it: its own two header lines, then the body.
    TPLGlobals p;
    FillProject(p);
    // Written to memory so that the echo gets the dump's own lines around it, as a results dump
    // has them.
    TKTextWriter W = TKTextWriter::ToMemory();
    W.WriteLine("PYLORA DUMP FILE");
    W.WriteLine("[DUMPFILE]");
    p.WriteInputData(W);
    // Stands for the results that follow the echo. The reader has to stop at the end of the input
    // data and not stumble over this line.
    W.WriteLine("[NEN PILE RESULTS]");
    WriteAll(dir_ / "case.pld", W.Text());

    // The globals may already exist from another test. They are created only when absent, and only
    // then freed again below.
    const bool hadGlobals = HasGlobals();
    if (!hadGlobals) CreateGlobals();
    const std::string saved = Globals().InputFileName;
    Globals().InputFileName = (dir_ / "case.pli").string(); // need not exist
    TPLGlobals echo;
    echo.SoilList = &readSoils_;
    // Takes no name: it derives the dump's name from the global input file name by its extension,
    // here case.pld from case.pli.
    echo.ReadDumpFileInput();
    // The global name must still be that of the project, or the next save would go to the dump.
    EXPECT_EQ(Globals().InputFileName, (dir_ / "case.pli").string());
    EXPECT_TRUE(echo.ReadErrorText.empty()) << echo.ReadErrorText;
    EXPECT_EQ(echo.Loads->Count(), 2);
    EXPECT_EQ(echo.MainCalculationType, 1);
    Globals().InputFileName = saved;
    if (!hadGlobals) FreeGlobals();
}

TEST_F(InputFile, MovedLocationMapPictureIsFound)
{
    const bool hadGlobals = HasGlobals();
    if (!hadGlobals) CreateGlobals();
    const std::string saved = Globals().InputFileName;
    Globals().InputFileName = (dir_ / "moved.pli").string();
    // The contents are no real picture. Finding the file doesn't depend on what is in it.
    WriteAll(dir_ / "site.png", "picture");
    TPLGlobals p;
    p.LocationMap->FileName = "/somewhere/else/site.png";
    // The stored path doesn't exist, but a file of the same name lies beside the project. The
    // map's name is changed to that file, so a project moved together with its picture keeps its
    // map.
    EXPECT_TRUE(p.FindLocationMapPicture());
    EXPECT_EQ(p.LocationMap->FileName, (dir_ / "site.png").string());
    // Now the stored path itself exists, so the second call succeeds from the start.
    EXPECT_TRUE(p.FindLocationMapPicture());
    p.LocationMap->FileName = "C:\\maps\\gone.png";
    // Neither the path nor a gone.png beside the project exists. The stored name is left alone, so
    // the user's choice isn't lost when the project is saved.
    EXPECT_FALSE(p.FindLocationMapPicture());
    EXPECT_EQ(p.LocationMap->FileName, "C:\\maps\\gone.png");
    Globals().InputFileName = saved;
    if (!hadGlobals) FreeGlobals();
}

TEST_F(InputFile, AFailedReadKeepsTheUserClassificationRules)
{
    // The engine is shared by the whole program. It is made here only when absent and freed only
    // in that case; where it can't be made, the test is skipped.
    const bool hadEngine = HasCPTClassification();
    if (!hadEngine) {
        try {
            CreateCPTClassification();
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no classification engine: " << e.what();
        }
    }
    TKCPTSoilTypeList& rules = CPTClassification().UserRules();
    // The user rules belong to the program, not to a project, so the test takes a copy and puts it
    // back at the end.
    const auto saved = TKCPTSoilTypeList::CreateCopy(&rules);
    // Two valid rule sets of different size: those of two built-in methods.
    const TKCPTSoilTypeList* inFile = &CPTClassification().GetRuleList(TKCPTClassification::kNENRule);
    const TKCPTSoilTypeList* inProgram =
        &CPTClassification().GetRuleList(TKCPTClassification::kThreeTypeRule);
    // The rule sets are told apart by their number of rules alone, so the counts must differ or
    // the checks below would prove nothing.
    ASSERT_NE(inFile->Count(), inProgram->Count());
    // Writing takes the user rules from the program. They have to be set before WriteProject to
    // get into the file, and are changed afterwards to tell the two states apart.
    rules.AssignRules(inFile);
    const std::string written = ReadAll(WriteProject("rules.pli"));
    rules.AssignRules(inProgram);
    {
        TPLGlobals p;
        ASSERT_TRUE(ReadText(written, p)) << p.ReadErrorText << " " << p.ReadErrorDetail;
        EXPECT_EQ(rules.Count(), inFile->Count()) << "a kept read replaces the program's rules";
    }
    // The successful read has just replaced the rules, so the program's set is restored before the
    // failing read.
    rules.AssignRules(inProgram);
    // The damaged load comes after the classification method in the file. The rules have already
    // been read when the error occurs and must not have reached the program.
    WriteAll(dir_ / "rules-bad.pli", Replace(written, "    90.00 : Angle", "    9x.00 : Angle"));
    std::string error;
    EXPECT_FALSE(TPLGlobals::ReadProjectFile((dir_ / "rules-bad.pli").string(), readSoils_, error));
    EXPECT_EQ(rules.Count(), inProgram->Count());
    rules.AssignRules(saved.get());
    if (!hadEngine) FreeCPTClassification();
}

TEST_F(InputFile, APrivateReadOfAnEchoLeavesTheSharedStateAsItWas)
{
    const bool hadEngine = HasCPTClassification();
    if (!hadEngine) {
        try {
            CreateCPTClassification();
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no classification engine: " << e.what();
        }
    }
    TKCPTSoilTypeList& rules = CPTClassification().UserRules();
    const auto saved = TKCPTSoilTypeList::CreateCopy(&rules);
    const TKCPTSoilTypeList* inEcho = &CPTClassification().GetRuleList(TKCPTClassification::kNENRule);
    const TKCPTSoilTypeList* typed = &CPTClassification().GetRuleList(TKCPTClassification::kThreeTypeRule);
    ASSERT_NE(inEcho->Count(), typed->Count());
    // The echo as the last run wrote it, then the user's edits since.
    rules.AssignRules(inEcho);
    TPLRunIdentification::SetTitle1("Block B");
    TPLRunIdentification::SetTitle2("");
    TPLRunIdentification::SetProjectID("P-2031");
    const std::string echo = ReadAll(WriteProject("echo.pli"));
    WriteAll(dir_ / "echo.pld", echo);
    rules.AssignRules(typed);
    TPLRunIdentification::SetTitle1("Block B revised");
    TPLRunIdentification::SetProjectID("P-2032");

    struct Case {
        const char* what;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"a whole echo", echo, true},
        {"an echo that fails after its run identification", Replace(echo, "    90.00 : Angle", "    9x.00 : Angle"),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteAll(dir_ / "echo.pld", c.text);
        TKSoilList soils;
        TPLGlobals root;
        root.SoilList = &soils;
        // Receives the title block of the echo, which a private read must not put into the shared
        // run identification.
        TPLEchoTitleBlock titles;
        EXPECT_EQ(root.ReadPrivateInputFileNamed((dir_ / "echo.pld").string(), &titles), c.read);
        // The edits made since the run must survive in both cases, also when the read fails only
        // after the title block and the rules have been met.
        EXPECT_EQ(TPLRunIdentification::GetTitle1(), "Block B revised");
        EXPECT_EQ(TPLRunIdentification::GetProjectID(), "P-2032");
        EXPECT_EQ(rules.Count(), typed->Count());
        // The titles are looked at only after a successful read; nothing is expected of them after
        // a failure.
        if (c.read) {
            EXPECT_EQ(titles.Title1, "Block B");
            EXPECT_EQ(titles.ProjectId, "P-2031");
        }
    }
    rules.AssignRules(saved.get());
    TPLRunIdentification::SetTitle1("");
    TPLRunIdentification::SetProjectID("");
    if (!hadEngine) FreeCPTClassification();
}

TEST_F(InputFile, AFileCutShortAtAnyLineIsRefused)
{
    // With plan and types, so that as many kinds of section as the fixture offers are cut
    // somewhere.
    const std::string whole = ReadAll(WriteProject("cut.pli", true, true));
    std::size_t cuts = 0;
    // Cuts after each line end in turn. The step of 2 passes the CRLF just handled; searching from
    // at again would find the same one forever.
    for (std::size_t at = whole.find("\r\n"); at != std::string::npos; at = whole.find("\r\n", at + 2)) {
        // After the last CRLF nothing is cut off any more, and the whole file would rightly be
        // read.
        if (at + 2 >= whole.size()) break; // the complete file
        ++cuts;
        TPLGlobals p;
        // A new list for each cut, so that soils left by an earlier, longer read can't help a
        // later one.
        TKSoilList soils;
        p.SoilList = &soils;
        WriteAll(dir_ / "cut.pli", whole.substr(0, at + 2));
        try {
            EXPECT_FALSE(p.ReadInputFileNamed((dir_ / "cut.pli").string())) << "cut after byte " << at;
        } catch (const ECPTProfileReadError&) {
        }
    }
    // Guards the test itself: if the written file had few lines or other line ends, the loop would
    // hardly run and still pass.
    EXPECT_GT(cuts, 300u);
}

// The user classification method is not required: a rule the classification cannot use, or lines
// that are not rules, once kept the whole project from opening, so that nothing could be corrected.
TEST_F(InputFile, AnUnusableUserRuleIsLeftOutSaidAndTheProjectOpens)
{
    const bool hadEngine = HasCPTClassification();
    if (!hadEngine) {
        try {
            CreateCPTClassification();
        } catch (const std::exception& e) {
            GTEST_SKIP() << "no classification engine: " << e.what();
        }
    }
    TKCPTSoilTypeList& rules = CPTClassification().UserRules();
    const auto saved = TKCPTSoilTypeList::CreateCopy(&rules);
    // The user rules are written with each project. Clearing them gives a base file whose method
    // section holds no rules.
    rules.ClearRules();
    const std::string base = ReadAll(WriteProject("rules.pli"));
    const std::string begin = "[USER CLASSIFICATION METHOD]\r\n", end = "[END OF USER CLASSIFICATION METHOD]";
    // The offsets enclose the body of the section without its markers. Each case begins with a new
    // copy of the base, so they stay valid.
    const std::size_t from = base.find(begin) + begin.size(), to = base.find(end);
    ASSERT_LT(from, to);
    // A rule's lines: name, soil, point count, then friction ratio and qc per point; numbers with
    // a point whatever the locale (std::to_string follows it).
    const auto number = [](double Value) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << std::fixed << std::setprecision(6) << Value;
        return out.str();
    };
    // Point i has friction ratio FrictionStep * i and qc 1 + i. A step of 0 gives all points the
    // same friction ratio, which is what makes the rule "Equal" unusable.
    const auto rule = [&number](const std::string& Name, int Points, double FrictionStep = 1.0) {
        std::string text = Name + "\r\nSand\r\n" + std::to_string(Points) + "\r\n";
        for (int i = 0; i < Points; ++i)
            text += number(FrictionStep * i) + "\r\n" + number(1.0 + i) + "\r\n";
        return text;
    };
    struct Case {
        const char* What;
        std::string Body;
        std::vector<std::string> Kept;
        std::vector<std::string> Said; // in the one read message
    };
    // Two degrees of damage. A rule that can be read but not used is left out alone, and the
    // others are kept: "Good" with 10 points stays where "Eleven" goes. When the lines can't be
    // followed as rules, or the count is over 100, the whole section is left out, even a good rule
    // at its start.
    const Case cases[] = {
        {"two points of equal friction ratio", "2\r\n" + rule("Good", 3) + rule("Equal", 2, 0.0), {"Good"},
         {"\"Equal\"", "[USER CLASSIFICATION METHOD]-block", "must monotonically increase"}},
        {"eleven points", "2\r\n" + rule("Eleven", 11) + rule("Good", 10), {"Good"},
         {"\"Eleven\"", "(11) is over its limit of 10"}},
        {"one point", "1\r\n" + rule("Single", 1), {}, {"\"Single\"", "fewer than two points"}},
        {"a point that is no number", "2\r\n" + rule("Good", 2) + "Broken\r\nSand\r\n2\r\nx\r\n", {},
         {"[USER CLASSIFICATION METHOD]-block is left out"}},
        {"more rules announced than the section holds", "3\r\n" + rule("Good", 2), {},
         {"[USER CLASSIFICATION METHOD]-block is left out"}},
        // A count past the limit is refused before a rule is made: a count of two thousand
        // million once made that many rules.
        {"an absurd count of rules", "2000000000\r\n" + rule("Good", 2), {},
         {"[USER CLASSIFICATION METHOD]-block is left out", "(2000000000) is over its limit of 100"}},
        {"one rule over the limit", [&] {
             std::string body = "101\r\n";
             for (int i = 1; i <= 101; ++i) body += rule("R" + std::to_string(i), 2);
             return body;
         }(), {}, {"rules of a classification method (101) is over its limit of 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::string text = base;
        text.replace(from, to - from, c.Body);
        TPLGlobals p;
        std::vector<std::string> messages;
        {
            // Closed before the project is saved and read again, so the messages of the two reads
            // can't mix.
            TPLFoundationReadEventsScope events;
            ASSERT_TRUE(ReadText(text, p)) << p.ReadErrorText << " " << p.ReadErrorDetail;
            messages = events.Messages();
        }
        EXPECT_EQ(p.Loads->Count(), 2) << "the sections after the method are read";
        std::vector<std::string> kept;
        for (int i = 0; i < rules.Count(); ++i)
            kept.push_back(rules.GetRule(i)->GetName());
        // The rules are looked up in the program's own list, where a kept read puts them, and not
        // in the project root.
        EXPECT_EQ(kept, c.Kept);
        ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
        for (const std::string& part : c.Said)
            EXPECT_NE(messages[0].find(part), std::string::npos) << messages[0];
        // Saved again, the project opens without a word.
        const std::string again = (dir_ / "again.pli").string();
        // The rule that was left out is not in the saved file, so the second read has nothing to
        // report and gives the same number of rules.
        ASSERT_TRUE(p.WriteInputFileNamed(again)) << p.WriteErrorText;
        TPLGlobals q;
        TPLFoundationReadEventsScope events;
        ASSERT_TRUE(ReadText(ReadAll(again), q)) << q.ReadErrorText;
        EXPECT_TRUE(events.Messages().empty()) << ::testing::PrintToString(events.Messages());
        EXPECT_EQ(rules.Count(), static_cast<int>(c.Kept.size()));
    }
    {
        // At the limit: every rule is read, saved and read back, without a word.
        std::string text = base, body = "100\r\n";
        for (int i = 1; i <= 100; ++i) body += rule("R" + std::to_string(i), 2);
        text.replace(from, to - from, body);
        TPLGlobals p;
        // Stays open over both reads, so the one check at the end covers them together.
        TPLFoundationReadEventsScope events;
        ASSERT_TRUE(ReadText(text, p)) << p.ReadErrorText;
        ASSERT_EQ(rules.Count(), 100);
        const std::string again = (dir_ / "limit.pli").string();
        ASSERT_TRUE(p.WriteInputFileNamed(again)) << p.WriteErrorText;
        // Emptied first, so the 100 rules counted below can only come from the saved file.
        rules.ClearRules();
        TPLGlobals q;
        ASSERT_TRUE(ReadText(ReadAll(again), q)) << q.ReadErrorText;
        EXPECT_EQ(rules.Count(), 100);
        // Rules are counted from 0, so the last of the hundred is number 99. Its name shows that
        // the order was kept as well.
        EXPECT_EQ(rules.GetRule(99)->GetName(), "R100");
        EXPECT_TRUE(events.Messages().empty()) << ::testing::PrintToString(events.Messages());
    }
    rules.AssignRules(saved.get());
    if (!hadEngine) FreeCPTClassification();
}
