// Calculation options: the written block, reading files of every version branch, the zero
// rotation of old files, assignment with its change notification, and validation.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKTextFile.h"
#include "PLCalculationOptions.h"
#include "PLInputFileEvents.h"

namespace {

constexpr double kFactorTol = 1e-12;

// Returns the block as separate lines, so that a failing comparison points at the line that
// differs.
std::vector<std::string> Written(const TPLCalculationOptions& o)
{
    TKTextWriter W = TKTextWriter::ToMemory();
    o.WriteToFile(W);
    return W.Lines();
}

void ReadLines(TPLCalculationOptions& o, const std::vector<std::string>& lines, int version)
{
    TKTextReader R = TKTextReader::FromLines(lines, "options");
    o.ReadFromFile(R, version);
}

// Right-aligns a value as the writer does: "9.81" in width 12 gets eight leading spaces. The size
// is compared first because the unsigned subtraction would wrap around for a text longer than the
// width.
std::string Pad(const std::string& text, std::size_t width)
{
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

} // namespace

TEST(Options, DefaultBlockLineByLine)
{
    TPLCalculationOptions o;
    // The shape of the block depends on its flags. Xi3, xi4, gamma b, gamma fnk and area have no
    // value line here because their flags are FALSE, whereas qb;max, both qc;z;a limits and the
    // later factors are written with their value even when not overruled.
    const std::vector<std::string> expected = {
        "0 : Superstructure rigidity = Non-rigid",
        Pad("0.150", 12) + " : Max. allowed settlement [m]; lim. state STR/GEO",
        Pad("100", 12) + " : Reciprocal max. allowed rel. rotation [m/m]; lim. state STR/GEO",
        Pad("0.150", 12) + " : Max. allowed settlement [m]; serv. lim. state",
        Pad("300", 12) + " : Reciprocal max. allowed rel. rotation [m/m]; serv. lim. state",
        "0 : Factor xi3 NEN overruled = FALSE",
        "0 : Factor xi4 NEN overruled = FALSE",
        "0 : Gamma b NEN overruled = FALSE",
        "0 : Gamma fnk NEN overruled = FALSE",
        "0 : Area overruled = FALSE",
        "0 : Qb;max overruled = FALSE",
        Pad("15.00", 12) + " : Qb;max user defined",
        "0 : Qc;z;a Low overruled = FALSE",
        Pad("12.00", 12) + " : Qc;z;a Low user defined",
        "0 : Qc;z;a High overruled = FALSE",
        Pad("15.00", 12) + " : Qc;z;a High user defined",
        "0 : Suppress qcIII reduction = FALSE",
        "0 : Overrule excavation = FALSE",
        "1 : Use pile group = TRUE",
        "0 : Write intermediate results = FALSE",
        "0 : Use interaction model = FALSE",
        "0 : Is gamma;gamma overruled (LS EQU/STR/GEO) = FALSE",
        Pad("1.00", 12) + " : Factor gamma;gamma (LS EQU/STR/GEO) user defined",
        "0 : Is gamma;coh overruled = FALSE",
        Pad("1.00", 12) + " : Factor gamma;coh user defined",
        "0 : Is gamma;phi overruled = FALSE",
        Pad("1.00", 12) + " : Factor gamma;phi user defined",
        "0 : Is gamma;fundr overruled = FALSE",
        Pad("1.00", 12) + " : Factor gamma;fundr user defined",
        "0 : Is gamma;gamma (SLS) overruled = FALSE",
        Pad("1.00", 12) + " : Factor gamma;gamma (SLS) user defined",
        "0 : Is gamma;Cc overruled = FALSE",
        Pad("1.00", 12) + " : Factor gamma;Cc user defined",
        "0 : Is gamma;Ca overruled = FALSE",
        Pad("1.00", 12) + " : Factor gamma;Ca user defined",
        "0 : Keep length constant when optimizing dimensions = FALSE",
        "0 : Use the 5% limit instead of the 20% limit to determine the inclination = FALSE",
        "0.8330 : LoadFactor between limitstate 1 and limitstate 2 for the determination of maximum vertical "
        "load "
        "option",
        Pad("9.81", 12) + " : Unit weight water [kN/m3]",
        "0 : Use compaction = FALSE",
        "0 : Gamma var overruled = FALSE",
        Pad("1.00", 12) + " : Factor gamma var user defined",
        "0 : Gamma st overruled = FALSE",
        Pad("1.00", 12) + " : Factor gamma st user defined",
        "0 : Gamma gamma overruled = FALSE",
        Pad("1.00", 12) + " : Factor gamma_gamma user defined",
        Pad("0.00", 12) + " : Surcharge [kN/m2]",
        "1 : Use Piezometric levels = TRUE",
        "0 : Use Almere rules = FALSE",
        "0 : Use Extra Almere rules = FALSE",
        "0 : Eea;gem overruled = FALSE",
        "50000.00 : Eea;gem user defined",
        "0 : Gamma s for NEN overruled = FALSE",
        Pad("1.00", 12) + " : Factor Gamma s for NEN user defined",
    };
    // Checks the table itself first, so that a line dropped from it is not mistaken for a fault of
    // the writer.
    EXPECT_EQ(expected.size(), 54u);
    EXPECT_EQ(Written(o), expected);
}

TEST(Options, SetFlagsAddTheirValueLinesAndReadBack)
{
    TPLCalculationOptions o;
    o.SuperstructureRigidity = 1;
    // Xi3 and the area each add a value line once their flag is set, which turns 54 lines into 56.
    // The other flags set here change existing lines only, since their values are written in any
    // case.
    o.IsXi3Overruled = true;
    o.Xi3 = 1.25;
    o.IsAreaOverruled = true;
    o.Area = 2.5;
    o.IsQczaLowOverruled = true;
    o.QczaLow = 11.5;
    o.ReciprocalRotationSLS = 750;
    o.UseAlmereRules = true;
    o.IsEeaGemOverruled = true;
    o.EeaGem = 70000;
    o.GammaS = 1.3;
    o.IsGammaSOverruled = true;
    const auto lines = Written(o);
    ASSERT_EQ(lines.size(), 56u);
    EXPECT_EQ(lines[0], "1 : Superstructure rigidity = Rigid");
    EXPECT_EQ(lines[5], "1 : Factor xi3 NEN overruled = TRUE");
    // The value line comes directly after its flag and moves everything below it down by one, so
    // the reader must decide from the flag whether to expect it.
    EXPECT_EQ(lines[6], Pad("1.25", 12) + " : Factor xi3 user defined");

    TPLCalculationOptions back;
    ReadLines(back, lines, 1024);
    // Writing the result again compares the whole block at once, including options that have no
    // check of their own below.
    EXPECT_EQ(Written(back), lines);
    EXPECT_EQ(back.SuperstructureRigidity, 1);
    EXPECT_EQ(back.ReciprocalRotationSLS, 750);
    EXPECT_NEAR(back.Xi3, 1.25, kFactorTol);
    EXPECT_NEAR(back.EeaGem, 70000, kFactorTol);
}

namespace {

// One input block for a given file version, with the number of conversion messages it must cause
// and a check of the resulting options. A line count that is wrong for the version shows up at the
// end marker.
struct VersionCase {
    const char* what;
    int version;
    std::vector<std::string> lines;
    // Counts the messages about old values that could not be taken over or had to be replaced by a
    // default.
    int messages;
    std::function<void(const TPLCalculationOptions&)> check;
};

// Lines 45 to 55: compaction, gamma var, gamma st, gamma gamma, surcharge, piezometric, Almere.
const std::vector<std::string> kTensionLines = {"1",   "1",   "2.1", "0", "2.2", "0",
                                                "2.3", "5.5", "0",   "1", "0"};

// Strings the groups together and adds the end marker. The reader does not consume the marker, so
// the test can read it afterwards to see where reading stopped.
std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    all.push_back("[END OF CALCULATION OPTIONS]");
    return all;
}

void CheckTensionLines(const TPLCalculationOptions& o)
{
    EXPECT_TRUE(o.UseCompaction);
    EXPECT_NEAR(o.GammaVar, 2.1, kFactorTol);
    EXPECT_NEAR(o.GammaSt, 2.2, kFactorTol);
    EXPECT_NEAR(o.GammaGammaTP, 2.3, kFactorTol);
    EXPECT_NEAR(o.Surcharge, 5.5, kFactorTol);
    EXPECT_FALSE(o.UsePiezometricLevels);
    EXPECT_TRUE(o.UseAlmereRules);
}

// The text is deliberately not a number: parsing such a line instead of passing over it would
// raise a format error.
const std::vector<std::string> kSkip1 = {"skipped : obsolete"};
const std::vector<std::string> kSkip2 = {"skipped", "skipped"};
const std::vector<std::string> kSkip10(10, "skipped : obsolete");

} // namespace

TEST(Options, VersionBranches)
{
    const VersionCase cases[] = {
        {"1000: extra rigidity line, rotations as reals, obsolete pairs, old ksi set", 1000,
         Join({{"0", "1", "0.2", "0.0078125", "0.3", "0.00390625"},
               {"1", "5.0", "0"},                     // two obsolete pairs
               {"1", "1.5"},                          // old ksi, set
               {"0"},                                 // old gamma mb
               {"0", "0"},                            // fnk, area
               {"0", "0", "1", "0", "0"},             // lines 22-26
               {"0", "0", "0.9", "10.0"},             // lines 41-44
               {"1", "2", "3", "4", "5"},             // five obsolete reals
               kTensionLines, kSkip10, kSkip1,        // skipped lines
               {"1", "60000"}, kSkip2}),
         1,
         [](const TPLCalculationOptions& o) {
             // This version has an extra line in front, so the rigidity comes from the second
             // line. Taking the first would give 0.
             EXPECT_EQ(o.SuperstructureRigidity, 1);
             EXPECT_NEAR(o.MaxSettlementULS, 0.2, kFactorTol);
             // Old files hold the rotation itself and the options hold its reciprocal: 1 /
             // 0.0078125 = 128 and 1 / 0.00390625 = 256. Powers of two keep the division exact.
             EXPECT_EQ(o.ReciprocalRotationULS, 128);
             EXPECT_EQ(o.ReciprocalRotationSLS, 256);
             // The old file has ksi set to 1.5, but that value is not copied to xi3 or xi4. Both
             // stay not overruled, and the one expected message tells the user.
             EXPECT_FALSE(o.IsXi3Overruled);
             EXPECT_FALSE(o.IsXi4Overruled);
             EXPECT_EQ(o.Xi3, 1.0);
             EXPECT_NEAR(o.LoadFactorULSToSLS, 0.9, kFactorTol);
             EXPECT_NEAR(o.UnitWeightWater, 10.0, kFactorTol);
             CheckTensionLines(o);
             EXPECT_TRUE(o.IsEeaGemOverruled);
             EXPECT_NEAR(o.EeaGem, 60000, kFactorTol);
             EXPECT_EQ(o.GammaGammaULS, 1.0); // shallow-foundation factors not in this version
         }},
        {"1000: old ksi clear gives no message", 1000,
         Join({{"0", "0", "0.15", "0.01", "0.15", "0.0025"},
               {"0", "0"},
               {"0"},
               {"0"},
               {"0", "0"},
               {"0", "0", "1", "0", "0"},
               {"0", "0", "0.833", "9.81"},
               {"1", "2", "3", "4", "5"},
               kTensionLines,
               kSkip10,
               kSkip1,
               {"0", "50000"},
               kSkip2}),
         0,
         [](const TPLCalculationOptions& o) {
             // With the old ksi flag clear there is no value line after it and nothing to report.
             // The rotations follow from 1 / 0.01 = 100 and 1 / 0.0025 = 400.
             EXPECT_EQ(o.ReciprocalRotationULS, 100);
             EXPECT_EQ(o.ReciprocalRotationSLS, 400);
         }},
        {"1002: old gamma mb set, xi3/xi4 and gamma s read again at the end", 1002,
         Join({{"0", "0", "0.15", "0.0100001", "0.15", "0.0025"},
               {"0", "0"},
               {"0"},
               {"1", "1.3"}, // old gamma mb, set
               {"0", "0"},
               {"0", "0", "1", "0", "0"},
               {"0", "0", "0.833", "9.81"},
               {"1", "2", "3", "4", "5"},
               kTensionLines,
               kSkip10,
               kSkip1,
               {"0", "50000"},
               kSkip2,
               {"1", "1.4", "1", "1.6"}, // xi3 and xi4 with their values
               {"1", "1.7"}}),           // gamma s
         1,
         [](const TPLCalculationOptions& o) {
             // The quotient is about 99.999, so rounding to the nearest integer would give 100
             // instead.
             EXPECT_EQ(o.ReciprocalRotationULS, 99); // 1/0.0100001 truncated
             // The old gamma mb of 1.3 is read to keep the position in the file but not used.
             // Gamma b keeps its default, and one message is expected.
             EXPECT_FALSE(o.IsGammaBOverruled);
             EXPECT_EQ(o.GammaB, 1.0);
             // In this version xi3 and xi4 come from lines near the end of the block, each flag
             // followed by its value because it is set.
             EXPECT_TRUE(o.IsXi3Overruled);
             EXPECT_NEAR(o.Xi3, 1.4, kFactorTol);
             EXPECT_TRUE(o.IsXi4Overruled);
             EXPECT_NEAR(o.Xi4, 1.6, kFactorTol);
             EXPECT_TRUE(o.IsGammaSOverruled);
             EXPECT_NEAR(o.GammaS, 1.7, kFactorTol);
         }},
        {"1018: shallow factors present, 10 skipped lines, two skipped at the end", 1018,
         Join({{"1", "0.15", "0.01", "0.15", "0.01"},
               {"1", "1.1", "0"},       // xi3 set, xi4
               {"1", "1.2"},            // gamma b set
               {"0", "0"},              // fnk, area
               {"0", "0", "1", "0", "0"},
               {"1", "1.3", "0", "1.4", "0", "1.5", "0", "1.6", "0", "1.7", "0", "1.8", "0", "1.9"},
               {"0", "0", "0.833", "9.81"},
               kTensionLines,
               kSkip10,
               {"0", "50000"},
               kSkip2,
               {"1", "1.25"}, // gamma s
               kSkip2}),
         0,
         [](const TPLCalculationOptions& o) {
             // Here xi3 stands near the top with its value. Xi4 has flag 0 and no value line, so
             // the next line already belongs to gamma b.
             EXPECT_NEAR(o.Xi3, 1.1, kFactorTol);
             EXPECT_TRUE(o.IsGammaBOverruled);
             EXPECT_NEAR(o.GammaB, 1.2, kFactorTol);
             EXPECT_TRUE(o.IsGammaGammaULSOverruled);
             EXPECT_NEAR(o.GammaGammaULS, 1.3, kFactorTol);
             // The flag of this factor is 0 and its value is read all the same. The
             // shallow-foundation factors are seven fixed pairs of flag and value, unlike xi3 and
             // gamma b.
             EXPECT_NEAR(o.GammaCa, 1.9, kFactorTol);
             CheckTensionLines(o);
             EXPECT_NEAR(o.GammaS, 1.25, kFactorTol);
         }},
        {"1021: last version with rotations as reals", 1021,
         Join({{"1", "0.2", "0.0078125", "0.3", "0.00390625"},
               {"0", "0"},
               {"0"},
               {"0", "1", "2.5"},
               {"1", "1", "0", "1", "0"},
               {"0", "1.3", "0", "1.4", "0", "1.5", "0", "1.6", "0", "1.7", "0", "1.8", "0", "1.9"},
               {"1", "0", "0.9", "10.0"},
               kTensionLines,
               {"1", "60000"},
               {"1", "1.25"}}),
         0,
         [](const TPLCalculationOptions& o) {
             EXPECT_EQ(o.ReciprocalRotationULS, 128);
             EXPECT_EQ(o.ReciprocalRotationSLS, 256);
             // The group "0", "1", "2.5" means gamma fnk not overruled, without a value line, and
             // then the area overruled with its value.
             EXPECT_TRUE(o.IsAreaOverruled);
             EXPECT_NEAR(o.Area, 2.5, kFactorTol);
             EXPECT_TRUE(o.SuppressQcIIIReduction);
             EXPECT_FALSE(o.UsePileGroup);
             EXPECT_TRUE(o.RectangularBothSides);
             // The qb;max and qc;z;a lines do not exist in this version, so the defaults must
             // still be there after reading.
             EXPECT_EQ(o.QbMax, 15.0);
             EXPECT_EQ(o.QczaLow, 12.0);
             EXPECT_EQ(o.QczaHigh, 15.0);
             EXPECT_NEAR(o.EeaGem, 60000, kFactorTol);
         }},
        {"1022: reciprocal rotations, no qb;max and qc;z;a lines", 1022,
         Join({{"0", "0.15", "250", "0.15", "500"},
               {"0", "0"},
               {"0"},
               {"0", "0"},
               {"0", "0", "1", "0", "0"},
               {"0", "1", "0", "1", "0", "1", "0", "1", "0", "1", "0", "1", "0", "1"},
               {"0", "0", "0.833", "9.81"},
               kTensionLines,
               {"0", "50000"},
               {"0", "1"}}),
         0,
         [](const TPLCalculationOptions& o) {
             // From this version on the file holds the reciprocal itself. Dividing again, as for
             // version 1021, would turn 250 into 0.
             EXPECT_EQ(o.ReciprocalRotationULS, 250);
             EXPECT_EQ(o.ReciprocalRotationSLS, 500);
             EXPECT_EQ(o.QbMax, 15.0);
             EXPECT_EQ(o.QczaLow, 12.0);
             EXPECT_EQ(o.QczaHigh, 15.0);
         }},
        {"1021: a rotation of 0 opens with the default and a message", 1021,
         Join({{"0", "0.15", "0", "0.15", "0.0"},
               {"0", "0"},
               {"0"},
               {"0", "0"},
               {"0", "0", "1", "0", "0"},
               {"0", "1", "0", "1", "0", "1", "0", "1", "0", "1", "0", "1", "0", "1"},
               {"0", "0", "0.833", "9.81"},
               kTensionLines,
               {"0", "50000"},
               {"0", "1"}}),
         2,
         [](const TPLCalculationOptions& o) {
             // A rotation of 0 has no reciprocal. Each one is replaced by the default of its own
             // limit state, 100 and 300, with a message for each, hence the two messages expected.
             EXPECT_EQ(o.ReciprocalRotationULS, 100);
             EXPECT_EQ(o.ReciprocalRotationSLS, 300);
         }},
        {"1023: an unreadable Eea;gem line is passed over", 1023,
         Join({{"0", "0.15", "100", "0.15", "300"},
               {"0", "0"},
               {"0"},
               {"0", "0"},
               {"1", "20", "0", "12", "1", "25"},
               {"0", "0", "1", "0", "0"},
               {"0", "1", "0", "1", "0", "1", "0", "1", "0", "1", "0", "1", "0", "1"},
               {"0", "0", "0.833", "9.81"},
               kTensionLines,
               {"yes : Eea;gem overruled", "70000"},
               {"1", "1.5"}}),
         0,
         [](const TPLCalculationOptions& o) {
             // From this version on qb;max and the two qc;z;a limits are in the file as three
             // pairs. The middle pair has flag 0 but keeps its value line, so six lines are taken.
             EXPECT_TRUE(o.IsQbMaxOverruled);
             EXPECT_NEAR(o.QbMax, 20, kFactorTol);
             EXPECT_NEAR(o.QczaHigh, 25, kFactorTol);
             // The word "yes" is no valid flag, yet this line does not raise an error: the flag
             // stays false and the next line is still read as the value.
             EXPECT_FALSE(o.IsEeaGemOverruled);
             EXPECT_NEAR(o.EeaGem, 70000, kFactorTol);
             EXPECT_NEAR(o.GammaS, 1.5, kFactorTol);
         }},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The scope must exist before reading starts in order to collect the messages. A new one
        // for each case keeps the counts apart.
        TPLFoundationReadEventsScope relay;
        TPLCalculationOptions o;
        TKTextReader R = TKTextReader::FromLines(c.lines, "options");
        // A fatal assertion, because the marker and value checks mean nothing after a failed read.
        // It leaves the whole test, so the cases after it do not run.
        ASSERT_NO_THROW(o.ReadFromFile(R, c.version));
        EXPECT_EQ(R.ReadLine(), "[END OF CALCULATION OPTIONS]")
            << "the reader took too many or too few lines";
        EXPECT_EQ(static_cast<int>(relay.Messages().size()), c.messages);
        c.check(o);
    }
}

TEST(Options, ConversionMessagesName)
{
    const int savedLanguage = GetInterfaceLanguage();
    SetInterfaceLanguageCell(lnEnglish);
    TPLFoundationReadEventsScope relay;
    TPLCalculationOptions o;
    // The last four lines set the old ksi to 1.5 and the old gamma mb to 1.3. Both messages are
    // due before the reader runs out of lines.
    const std::vector<std::string> lines = {"0", "0", "0.15", "0.01", "0.15", "0.01",
                                            "0", "0", "1",    "1.5",  "1",    "1.3"};
    TKTextReader R = TKTextReader::FromLines(lines, "options");
    // The messages are passed on during reading and not collected for the end, so they remain
    // available although the read fails.
    EXPECT_THROW(o.ReadFromFile(R, 1000), ETextFileError); // the block ends early
    ASSERT_EQ(relay.Messages().size(), 2u);
    // The prefix lists the models a message concerns: ksi matters to bearing and tension piles,
    // gamma mb to bearing piles only.
    EXPECT_NE(relay.Messages()[0].find("Bearing Piles (EC7-NL), Tension Piles (EC7-NL): "),
              std::string::npos);
    EXPECT_NE(relay.Messages()[1].find("Bearing Piles (EC7-NL): The old overruled Gamma_mb value"),
              std::string::npos);
    SetInterfaceLanguageCell(lnDutch);
    // Opened while the first scope is still alive. The new messages go to this inner scope, which
    // therefore holds exactly two.
    TPLFoundationReadEventsScope dutch;
    TKTextReader D = TKTextReader::FromLines(lines, "options");
    EXPECT_THROW(o.ReadFromFile(D, 1000), ETextFileError);
    ASSERT_EQ(dutch.Messages().size(), 2u);
    EXPECT_EQ(dutch.Messages()[0],
              "Druk palen (EC7-NL), Trek palen (EC7-NL): De oude overruled ksi waarde kan niet "
              "worden gebruikt daar ksi is vervangen door ksi3 en ksi4.");
    SetInterfaceLanguageCell(savedLanguage);
}

TEST(Options, RotationWithoutIntegerReciprocalIsARangeError)
{
    TPLCalculationOptions o;
    // The reciprocal of 1e-12 is 1e12, far above the 2147483647 that a 32-bit integer can hold.
    // Unlike a rotation of 0, this stops the read instead of falling back to a default.
    TKTextReader R = TKTextReader::FromLines({"0", "0.15", "1e-12", "0.15", "0.01"}, "options");
    EXPECT_THROW(o.ReadFromFile(R, 1021), ECalculationOptionsError);
}

TEST(Options, MalformedNumberRaisesTheTextFileError)
{
    TPLCalculationOptions o;
    // The second line should be the maximum settlement. Text there is an error, in contrast to the
    // unreadable Eea;gem flag, which is passed over.
    TKTextReader R = TKTextReader::FromLines({"0", "abc", "100"}, "options");
    EXPECT_THROW(o.ReadFromFile(R, 1024), ETextFileFormatError);
}

TEST(Options, AssignFiresTheDestinationHandlerOnly)
{
    TPLCalculationOptions source, target;
    int sourceCalls = 0, targetCalls = 0;
    source.SetOnChange([&](TPLCalculationOptions&) { ++sourceCalls; });
    target.SetOnChange([&](TPLCalculationOptions&) { ++targetCalls; });
    EXPECT_EQ(sourceCalls, 1); // attaching synchronises at once
    source.UnitWeightWater = 10.5;
    source.Xi4 = 3.0;
    target.Assign(&source);
    // One call comes from attaching the handler and one from Assign. Two fields differ, so the
    // notification is sent once per assignment and not once per field.
    EXPECT_EQ(targetCalls, 2);
    EXPECT_EQ(target.UnitWeightWater, 10.5);
    EXPECT_EQ(target.Xi4, 3.0);
    // A null source causes no notification. The load list differs here: it is emptied by a null
    // source.
    target.Assign(nullptr);
    EXPECT_EQ(targetCalls, 2);
    source.SetUnitWeightWater(11.0);
    EXPECT_EQ(targetCalls, 2); // the handler was not copied
}

TEST(Options, Validation)
{
    struct Case {
        const char* what;
        int model;
        std::function<void(TPLCalculationOptions&)> change;
        std::string expected;
    };
    const Case cases[] = {
        {"defaults are valid for every model", 0, [](TPLCalculationOptions&) {}, ""},
        {"only qc;z;a low overruled at 20 gives the order message", 0,
         [](TPLCalculationOptions& o) {
             // The low limit of 20 is compared with the default high limit of 15, although the
             // high limit is not overruled itself.
             o.IsQczaLowOverruled = true;
             o.QczaLow = 20;
         },
         "CALCULATION OPTIONS\r - qc;z;a High (15) must be larger than qc;z;a Low (20).\r\r"},
        {"an earlier range message suppresses the order check", 0,
         [](TPLCalculationOptions& o) {
             // These are the values that gave the order message in the case before. The settlement
             // of 101 m now produces a range message first, and the comparison of the two limits
             // is left out.
             o.IsQczaLowOverruled = true;
             o.QczaLow = 20;
             o.MaxSettlementULS = 101;
         },
         "CALCULATION OPTIONS\r - Max. allowed settlement; lim. state STR/GEO (101 m) is outside its limits "
         "(0 - "
         "100)\r\r"},
        {"gamma fnk accepts -100, gamma mb needs 1", 0,
         [](TPLCalculationOptions& o) {
             // -100 passes as gamma fnk, so only gamma mb is reported, with 0.5 below its minimum
             // of 1.
             o.IsGammaFnkOverruled = true;
             o.GammaFnk = -100;
             o.IsGammaBOverruled = true;
             o.GammaB = 0.5;
         },
         "CALCULATION OPTIONS\r - Gamma mb (0.5 ) is outside its limits (1 - 100)\r\r"},
        {"shallow foundations check their factors, not the bearing-pile overrules", 2,
         [](TPLCalculationOptions& o) {
             // The gamma b of 0.5 that fails for model 0 gives no message for model 2. The
             // cohesion factor is reported because 0 is below 0.01.
             o.IsGammaCohOverruled = true;
             o.GammaCoh = 0;
             o.IsGammaBOverruled = true;
             o.GammaB = 0.5;
         },
         "CALCULATION OPTIONS\r - Gamma coh (0 ) is outside its limits (0.01 - 100)\r\r"},
        {"tension piles: unit weight of water and rotation not checked", 1,
         [](TPLCalculationOptions& o) {
             // For model 1 the water weight of 25 is reported against its maximum of 20, while the
             // reciprocal rotation of 0 gives no message.
             o.UnitWeightWater = 25;
             o.ReciprocalRotationULS = 0;
         },
         "CALCULATION OPTIONS\r - Unit weight water (25 kN/m3) is outside its limits (0.01 - 20)\r\r"},
        {"rigidity above 1", 0, [](TPLCalculationOptions& o) { o.SuperstructureRigidity = 2; },
         "CALCULATION OPTIONS\r - Superstructure rigidity (2 ) is outside its limits (0 - 1)\r\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh options for each case, so that one change cannot add messages to the next.
        TPLCalculationOptions o;
        c.change(o);
        // Old text must disappear even when there is nothing to report, which the case with the
        // defaults shows by expecting an empty string.
        std::string messages = "stale";
        o.Validate(ModelFromDigit(c.model), messages);
        EXPECT_EQ(messages, c.expected);
    }
}
