/*
 * Checks the parameter registry: how a format text such as "12.2f" is parsed, how definitions are
 * registered and looked up by name, and how values and display texts come out again. The tests
 * build their own TKParameters on the stack, so they share no registry and can run in any order. A
 * definition's minimum, maximum and default go in as texts, and the format decides how the
 * getters, FormatValue and ValueToText treat them later. The last tests follow a value through
 * ValueToText into a "name=value" line and back through SplitParameterLine.
 */
#include "MKParameters.h"

#include "MKNumbers.h"
#include "MKTextFile.h"

#include <gtest/gtest.h>

namespace {

constexpr double kLimit = 1e-12; // limits stated exactly in the definition text

// Fills the five language slots: slot 0 gets `nl`, slots 1 to 4 all get `en`. A test that asks for
// language 0 or 1 can therefore tell whether the right slot was used.
TSL Five(const std::string& nl, const std::string& en)
{
    return TSL{nl, en, en, en, en};
}

// Expects `body` to raise E with `message`.
template <typename E, typename F> void ExpectError(F body, const std::string& message)
{
    try {
        // An exception that is not an E passes through this function and fails the test in
        // GoogleTest itself. A type derived from E is accepted, so the message comparison is what
        // tells related errors apart.
        body();
        // Reached only when `body` returns normally. ADD_FAILURE records the failure without
        // throwing, so the checks after this call still run.
        ADD_FAILURE() << "no error, expected: " << message;
    } catch (const E& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

TEST(ParseFormat, ReadsWidthDecimalsAndType)
{
    struct Case {
        const char* format;
        TParameterValueType type;
        int width;
        int decimals;
    };
    // Blanks are skipped even between digits and point, so " 12 .3 f " reads as 12.3f. Without a
    // type letter the type is ptInteger, and decimals are still kept: "12.3" gives 12 and 3. 255
    // is accepted for both numbers; the next test shows 256 refused.
    const Case cases[] = {
        {" 12 .3 f ", ptFixed, 12, 3}, {"8", ptInteger, 8, 0},          {"", ptInteger, 0, 0},
        {" \t ", ptInteger, 0, 0},     {"12.3", ptInteger, 12, 3},      {"12.2f", ptFixed, 12, 2},
        {"10.3e", ptExponent, 10, 3},  {"15.4g", ptGeneral, 15, 4},     {"12d", ptInteger, 12, 0},
        {"b", ptBoolean, 0, 0},        {"s", ptString, 0, 0},           {"t", ptEnumeration, 0, 0},
        {"12..2f", ptFixed, 12, 2}, // a second "." changes nothing
        {".5f", ptFixed, 0, 5},        {"255.255f", ptFixed, 255, 255},
    };
    for (const Case& c : cases) {
        TParameterValueType type = ptString;
        // No case expects -1, so a width or decimals that ParseFormat leaves unwritten shows up,
        // also for "", where both must become 0.
        int width = -1, decimals = -1;
        TKParameters::ParseFormat(c.format, type, width, decimals);
        EXPECT_EQ(type, c.type) << "'" << c.format << "'";
        EXPECT_EQ(width, c.width) << "'" << c.format << "'";
        EXPECT_EQ(decimals, c.decimals) << "'" << c.format << "'";
    }
}

TEST(ParseFormat, RejectsIllegalCharactersAndLargeNumbers)
{
    // The type letter is lower case and must come last: "12.2F" has the wrong case, "12.2fx" and
    // "12.2f." go on after it, and "f2" has it before the digits. A comma or a minus sign has no
    // place in a format either.
    const char* illegal[] = {"12.2F", "12.2fx", "f2", "12,2f", "-3d", "12.2f.", "x"};
    for (const char* f : illegal) {
        TParameterValueType type = ptString;
        // In "12.2F" the 12 has been passed before the F is refused. Width still being 7 shows
        // that results are handed over only once the whole text is accepted.
        int width = 7, decimals = 7;
        ExpectError<EParameterError>([&] { TKParameters::ParseFormat(f, type, width, decimals); },
                                     "Illegal character in FormatString");
        EXPECT_EQ(width, 7) << "outputs untouched for " << f;
    }
    TParameterValueType type;
    int width, decimals;
    // Numbers above 255 raise a different error type from illegal characters, so callers can tell
    // the two apart.
    EXPECT_THROW(TKParameters::ParseFormat("256d", type, width, decimals), EParameterRangeError);
    EXPECT_THROW(TKParameters::ParseFormat("1.256f", type, width, decimals), EParameterRangeError);
}

TEST(Registration, NamesAreUniqueAndCaseSensitive)
{
    TKParameters p;
    EXPECT_EQ(p.Count(), 0);
    EXPECT_EQ(p.Capacity(), 10);
    EXPECT_TRUE(p.KeepAmpersands());
    // An unknown name gives -1 here, while the getters throw for it. An empty name is an error
    // even for IndexOf, as checked further down.
    EXPECT_EQ(p.IndexOf("X"), -1); // empty registry
    p.Add("X", "0", "10", "1", "12d");
    ExpectError<EParameterError>([&] { p.Add("X", "0", "10", "1", "12d"); }, "Parameter already exists");
    p.Add("x", "0", "10", "1", "12d");
    EXPECT_EQ(p.IndexOf("X"), 0);
    EXPECT_EQ(p.IndexOf("x"), 1);
    EXPECT_EQ(p.Count(), 2);
    ExpectError<EParameterError>([&] { p.IndexOf(""); }, "Empty search string");
    ExpectError<EParameterError>([&] { p.GetDefault("Y"); }, "Parameter name 'Y' not found");
    // The name is quoted in the message and a quote inside it is doubled, so It's appears as
    // 'It''s'.
    ExpectError<EParameterError>([&] { p.GetDefault("It's"); }, "Parameter name 'It''s' not found");
    // Blank and empty names are refused on registration with the "not found" message, not with one
    // of their own.
    ExpectError<EParameterError>([&] { p.Add("  ", "", "", "", "s"); }, "Parameter name '  ' not found");
    ExpectError<EParameterError>([&] { p.Add("", "", "", "", "s"); }, "Parameter name '' not found");
    EXPECT_EQ(p.Count(), 2);
}

TEST(Registration, GrowsInStepsOfTenAndKeepsOrder)
{
    TKParameters p;
    // Capacity moves from 10 to 20 at the 11th entry and to 30 at the 21st, so 25 entries end at
    // 30.
    for (int i = 0; i < 25; ++i)
        p.Add("P" + std::to_string(i), "0", "1", "0", "d");
    EXPECT_EQ(p.Count(), 25);
    EXPECT_EQ(p.Capacity(), 30);
    for (int i = 0; i < 25; ++i)
        EXPECT_EQ(p.Item(i).Name, "P" + std::to_string(i));
    // Grow rounds the requested size up to the next ten, 31 to 40, and does not shrink when asked
    // for less than it has.
    EXPECT_EQ(p.Grow(31), 40);
    EXPECT_EQ(p.Grow(5), 40);
    // Index 25 is refused although the capacity is 40 by now: the valid range follows Count, not
    // the space reserved.
    EXPECT_THROW(p.Item(25), EParameterRangeError);
    EXPECT_THROW(p.HasTextsAt(-1), EParameterRangeError);
}

TEST(Registration, StoresEachKindOfDefinition)
{
    // The registry hands back this same address from GetSetInfo, so the list has to live at least
    // as long as the registry that refers to it.
    static const TParameterSetInfoType kItems{{{1, Five("Zand", "Sand")}, {2, Five("Klei", "Clay")}}};
    TKParameters p;
    p.Add("SoilGamDry", "0.01", "100.00", "0.01", "12.2f");
    p.AddBoolean("SoilUseSoilType", "1", "b");
    p.AddEnumeration("SoilSoilType", "0", "t", &kItems);
    p.AddDefinition("SoilHiddenValue", "0", "5", "2", "12.2f", true, nullptr);

    const TParameterData& d = p.Item(0);
    // The texts are kept as they were given: "100.00" does not become "100". Numbers are made from
    // them by getters such as GetMaximumFloat.
    EXPECT_EQ(d.Minimum, "0.01");
    EXPECT_EQ(d.Maximum, "100.00");
    EXPECT_EQ(d.Default, "0.01");
    EXPECT_EQ(d.Format, "12.2f");
    EXPECT_FALSE(d.HasTexts);
    EXPECT_FALSE(d.Hidden);
    EXPECT_EQ(d.SetInfo, nullptr);
    // Booleans and enumerations are registered without bounds, and their minimum and maximum read
    // as empty texts rather than raising an error.
    EXPECT_EQ(p.GetMinimum("SoilUseSoilType"), "");
    EXPECT_EQ(p.GetMaximum("SoilSoilType"), "");
    EXPECT_EQ(p.GetSetInfo("SoilSoilType"), &kItems);
    EXPECT_TRUE(p.IsHidden("SoilHiddenValue"));
    p.SetHidden("SoilGamDry", true);
    EXPECT_TRUE(p.IsHidden("SoilGamDry"));

    EXPECT_EQ(p.GetValueType("SoilGamDry"), ptFixed);
    EXPECT_EQ(p.GetValueType("SoilUseSoilType"), ptBoolean);
    EXPECT_EQ(p.GetValueType("SoilSoilType"), ptEnumeration);
    EXPECT_NEAR(p.GetMaximumFloat("SoilGamDry"), 100.0, kLimit);
    EXPECT_NEAR(p.GetDefaultFloat("SoilGamDry"), 0.01, kLimit);
    EXPECT_TRUE(p.GetDefaultBoolean("SoilUseSoilType"));
    EXPECT_EQ(p.GetDefaultInteger("SoilSoilType"), 0);
    EXPECT_EQ(p.GetWidth("SoilGamDry"), 12);
    EXPECT_EQ(p.GetDecimals("SoilGamDry"), 2);
    EXPECT_EQ(p.GetFormat("SoilGamDry"), "12.2f");
}

TEST(Registration, FixedPointChecks)
{
    struct Case {
        const char* minimum;
        const char* maximum;
        const char* def;
        const char* message; // nullptr: accepted
    };
    // With one decimal, a fractional part that is not zero must be at least 0.1: 0.05 and 1.01
    // (fraction 0.01) fail, 0.15 passes. Precision is judged before range, since 1.00005 also
    // exceeds the maximum of 1 but is reported for its precision; 1.2 passes that test and then
    // fails on range.
    const Case cases[] = {
        {"0", "1", "0.5", nullptr},
        {"0", "1", "1.2", "Default value of parameter P is out of range"},
        {"0", "1", "-0.2", "Default value of parameter P is out of range"},
        {"0", "1", "1.00005", "Precision of default value of parameter P is too high"},
        {"0.05", "1", "0.5", "Precision of minimum value of parameter P is too high"},
        {"0", "1.01", "0.5", "Precision of maximum value of parameter P is too high"},
        {"0.15", "1", "0.5", nullptr}, // only the size of the fractional part is tested
        {"0.05", "1.01", "0.5", "Precision of minimum value of parameter P is too high"}, // first failure
    };
    for (const Case& c : cases) {
        TKParameters p;
        // A valid entry goes in first, so that the count of 1 after a failure proves that the
        // earlier entry survived as well.
        p.Add("A", "0", "1", "0", "5.1f");
        if (c.message == nullptr) {
            EXPECT_NO_THROW(p.Add("P", c.minimum, c.maximum, c.def, "5.1f")) << c.def;
            EXPECT_EQ(p.Count(), 2);
        } else {
            // These checks raise EParameters, whereas syntax errors in the format or the numbers
            // raise EParameterError.
            ExpectError<EParameters>([&] { p.Add("P", c.minimum, c.maximum, c.def, "5.1f"); }, c.message);
            // the failed registration leaves the registry as it was
            EXPECT_EQ(p.Count(), 1);
            EXPECT_EQ(p.IndexOf("P"), -1);
        }
    }
}

TEST(Registration, FailedRegistrationLeavesTheRegistryAsItWas)
{
    TKParameters p;
    // Ten entries fill the initial capacity exactly. An eleventh would need to grow, so a failed
    // Add that kept its growth would be seen in Capacity.
    for (int i = 0; i < 10; ++i)
        p.Add("P" + std::to_string(i), "0", "1", "0", "d");
    ASSERT_EQ(p.Capacity(), 10);
    ExpectError<EParameterError>([&] { p.Add("Bad", "0", "1", "0", "12.2F"); },
                                 "Illegal character in FormatString");
    // The format is legal here and the minimum is what fails, so this registration is refused at
    // another point than the one before it.
    ExpectError<EParameterError>([&] { p.Add("NoNumber", "zero", "1", "0", "12.2f"); },
                                 "Invalid floating point value");
    EXPECT_THROW(p.Add("Wide", "0", "1", "0", "300d"), EParameterRangeError);
    EXPECT_EQ(p.Count(), 10);
    EXPECT_EQ(p.Capacity(), 10);
    EXPECT_EQ(p.IndexOf("Bad"), -1);
    p.Add("Bad", "0", "1", "0", "12.2f"); // the name is free again
    EXPECT_EQ(p.IndexOf("Bad"), 10);
}

// A family that checks its enumerations, as the soil family does.
class TCheckedFamily : public TKParameters {
public:
    // Called during AddEnumeration. It looks the entry up by name, so the definition must already
    // be findable when the check runs; when it throws, the registration is undone again, as the
    // count in the next test shows.
    void CheckEnumeration(std::string_view name) const override
    {
        if (GetSetInfo(name) == nullptr)
            throw EParameters("Enumeration " + std::string(name) + " has no items");
    }
};

TEST(Registration, EnumerationCheckOfAFamily)
{
    static const TParameterSetInfoType kItems{{{1, Five("a", "a")}}};
    TCheckedFamily p;
    p.AddEnumeration("E1", "0", "t", &kItems);
    ExpectError<EParameters>([&] { p.AddEnumeration("E2", "0", "t", nullptr); },
                             "Enumeration E2 has no items");
    EXPECT_EQ(p.Count(), 1);
    // The base class does not insist on a list of items: the same call with nullptr is accepted
    // there.
    TKParameters base;
    EXPECT_NO_THROW(base.AddEnumeration("E2", "0", "t", nullptr));
}

TEST(Getters, ConversionErrors)
{
    TKParameters p;
    p.Add("T", "", "", "abc", "s");
    // Neither "0,5" nor "x" stops this registration, because the format is general. For a
    // fixed-point format a bad number is refused in Add itself; here it comes to light only when a
    // getter converts it.
    p.Add("C", "0,5", "1", "x", "12g");
    ExpectError<EParameterError>([&] { p.GetMinimumFloat("C"); }, "Invalid floating point value");
    ExpectError<EParameterError>([&] { p.GetDefaultFloat("T"); }, "Invalid floating point value");
    ExpectError<EParameterError>([&] { p.GetMinimumFloat("T"); }, "Invalid floating point value");
    EXPECT_NEAR(p.GetMaximumFloat("C"), 1.0, kLimit);
    // Integer and boolean conversions raise EConvertError, unlike the floating point getters,
    // which raise EParameterError.
    ExpectError<EConvertError>([&] { p.GetDefaultInteger("T"); }, "'abc' is not a valid integer value");
    EXPECT_THROW(p.GetDefaultBoolean("C"), EConvertError);
}

TEST(Texts, CaptionsUnitsAndDescriptions)
{
    TKParameters p;
    p.Add("X", "0", "1", "0", "12d");
    p.Add("SoilCohesion", "0", "1000", "0", "12.2f");
    // Until texts are set, captions and units return a marker built around the name, which makes a
    // missing text visible on screen. A missing description is simply empty.
    EXPECT_EQ(p.GetCaptionText("X", 1), "N??X??");
    EXPECT_EQ(p.GetCaption("X", 0), "N??X??");
    EXPECT_EQ(p.GetUnit("X", 1), "U??X??");
    EXPECT_EQ(p.GetDescription("X", 1), "");
    EXPECT_FALSE(p.HasTextsAt(0));

    p.SetCaptions("X", Five("Iks", "Ex"));
    EXPECT_TRUE(p.HasTextsAt(0));
    EXPECT_EQ(p.GetCaptionText("X", 0), "Iks");
    // Setting only the captions is enough to count as having texts, so the unit changes from its
    // marker to an empty text, and no empty brackets are shown for it.
    EXPECT_EQ(p.GetUnit("X", 1), "");
    EXPECT_EQ(p.GetUnitInBrackets("X", 1), "");

    p.SetTexts("SoilCohesion", Five("&Cohesie@c'", "&Cohesion@c'"), Five("kN/m3", "kN/m3"),
               Five("Cohesie@van de grond", "Cohesion@of the soil"));
    // GetCaptionText returns the stored text unchanged. The display caption drops "@" and keeps
    // "&" while KeepAmpersands is on; the plain caption drops both. "&Cohesion@c'" thus becomes
    // "&Cohesionc'" and "Cohesionc'".
    EXPECT_EQ(p.GetCaptionText("SoilCohesion", 1), "&Cohesion@c'");
    EXPECT_EQ(p.GetDisplayCaption("SoilCohesion", 1), "&Cohesionc'");
    EXPECT_EQ(p.GetPlainCaption("SoilCohesion", 1), "Cohesionc'");
    EXPECT_EQ(p.GetUnitInBrackets("SoilCohesion", 0), "[kN/m3]");
    EXPECT_EQ(p.GetDescription("SoilCohesion", 0), "Cohesievan de grond");
    p.SetKeepAmpersands(false);
    EXPECT_EQ(p.GetDisplayCaption("SoilCohesion", 1), "Cohesionc'");

    p.Add("Blank", "0", "1", "0", "d");
    // A unit of blanks only counts as no unit, so the result is empty and not "[   ]".
    p.SetTexts("Blank", Five("b", "b"), Five("   ", "   "), Five("", ""));
    EXPECT_EQ(p.GetUnitInBrackets("Blank", 1), "");

    p.Add("Plain", "0", "1", "0", "d");
    p.SetPlainTexts("Plain", "one", "two", "three");
    EXPECT_TRUE(p.Item(p.IndexOf("Plain")).HasTexts);
    EXPECT_EQ(p.Item(p.IndexOf("Plain")).Text3, "three");
    EXPECT_EQ(p.GetCaptionText("Plain", 1), ""); // captions stay as they were

    // Languages run from 0 to 4, so 5 and -1 are the first values outside on either side.
    EXPECT_THROW(p.GetCaptionText("X", 5), ELanguageRangeError);
    EXPECT_THROW(p.GetUnit("X", -1), ELanguageRangeError);
    EXPECT_THROW(p.SetCaptions("Nope", Five("a", "b")), EParameterError);
}

TEST(DisplayLength, ByValueType)
{
    struct Case {
        const char* format;
        int length;
    };
    // The fixed format leaves room for more than its width: 12.2f gives 15, which is 12 + 2 + 1,
    // and 10.3e gives 16. Integer, text and general formats use the width alone, so the 5 in 9.5g
    // does not count, and booleans give 0.
    const Case cases[] = {{"12.2f", 15}, {"10.3e", 16}, {"12d", 12}, {"b", 0}, {"20s", 20}, {"9.5g", 9}};
    TKParameters p;
    int i = 0;
    for (const Case& c : cases) {
        std::string name = "P" + std::to_string(i++);
        p.AddDefinition(name, "0", "1", "0", c.format, false, nullptr);
        EXPECT_EQ(p.GetDisplayLength(name), c.length) << c.format;
    }
    // Width 250 and decimals 5 are each legal, so the registration succeeds; only the length
    // computed from them is too large.
    p.Add("Long", "0", "1", "0", "250.5e");
    EXPECT_THROW(p.GetDisplayLength("Long"), EParameterRangeError);
}

TEST(FormatValue, ByValueTypeWithPointOrProcessSeparator)
{
    TKParameters p;
    p.Add("I", "0", "10", "0", "6d");
    p.Add("F", "0", "10", "0", "12.2f");
    p.Add("F7", "0", "10", "0", "12.7f");
    p.Add("E", "0", "10", "0", "10.3e");
    p.Add("G", "0", "10", "0", "12.2g");
    p.AddBoolean("B", "0", "b");
    p.Add("S", "", "", "", "s");
    p.AddEnumeration("T", "0", "t", nullptr);

    struct Case {
        const char* name;
        double value;
        const char* withPoint;
        const char* withComma; // FormatValue under "," as process separator
    };
    // Halves round to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and the boolean 0.5 gives
    // 0. In the exponent format the width counts significant digits and the decimals count
    // exponent digits, so 10.3e writes 12345.678 with ten digits and E+004. Text and enumeration
    // parameters have no numeric form and give NAN.
    const Case cases[] = {
        {"I", 2.5, "2", "2"},
        {"I", 3.5, "4", "4"},
        {"I", -2.5, "-2", "-2"},
        {"F", 1.5, "1.50", "1,50"},
        {"F", 17.5, "17.50", "17,50"},
        {"F7", 1.0, "1.0000000", "1,0000000"},
        {"F", -1.236, "-1.24", "-1,24"},
        {"E", 12345.678, "1.234567800E+004", "1,234567800E+004"},
        {"G", 0.25, "0.25", "0,25"},
        {"G", 1.5e20, "1.5E20", "1,5E20"},
        {"B", 1.0, "NAN", "1"}, // FormatValue gives the rounded integer for booleans
        {"B", 0.5, "NAN", "0"},
        {"S", 1.0, "NAN", "NAN"},
        {"T", 1.0, "NAN", "NAN"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.FormatValueWithPoint(c.name, c.value), c.withPoint) << c.name << " " << c.value;
        // Before the scope below starts, the process separator is the point, so the expected text
        // is the comma version with each comma replaced.
        std::string withProcessPoint = c.withComma;
        for (char& ch : withProcessPoint)
            if (ch == ',') ch = '.';
        EXPECT_EQ(p.FormatValue(c.name, c.value), withProcessPoint) << c.name << " " << c.value;
        // Ends with the loop body, so the next case starts with the point again.
        // FormatValueWithPoint must give the same text inside the scope as outside it.
        TDecimalSeparatorScope comma(',');
        EXPECT_EQ(p.FormatValue(c.name, c.value), c.withComma) << c.name << " " << c.value;
        EXPECT_EQ(p.FormatValueWithPoint(c.name, c.value), c.withPoint) << c.name << " " << c.value;
    }
}

TEST(ValueToText, NameValueLinesByType)
{
    TKParameters p;
    p.AddBoolean("SoilUseSoilType", "0", "b");
    p.Add("SoilGamDry", "0.01", "100.00", "0.01", "12.2f");
    p.Add("SoilColor", "0", "16777215", "0", "12d");
    p.Add("SoilName", "", "", "", "s");
    p.AddEnumeration("SoilSoilType", "0", "t", nullptr);
    struct Case {
        const char* name;
        TParameterValue value;
        const char* line;
    };
    // The registered type decides the text, not the type of the value passed: the integer 20
    // becomes 20.00 under 12.2f, and both true and "True" become 1 for a boolean. Text parameters
    // are written as given, commas included.
    const Case cases[] = {
        {"SoilUseSoilType", true, "SoilUseSoilType=1"},
        {"SoilUseSoilType", 0.0, "SoilUseSoilType=0"},
        {"SoilUseSoilType", "True", "SoilUseSoilType=1"},
        {"SoilGamDry", 17.5, "SoilGamDry=17.50"},
        {"SoilGamDry", 20, "SoilGamDry=20.00"},
        {"SoilGamDry", "18.25", "SoilGamDry=18.25"},
        {"SoilColor", 8421504.0, "SoilColor=8421504"},
        {"SoilName", "Clay, silty", "SoilName=Clay, silty"},
        {"SoilName", 2.5, "SoilName=2.5"},
        {"SoilSoilType", 3, "SoilSoilType=3"},
        {"SoilSoilType", 2.0, "SoilSoilType=2"},
    };
    TDecimalSeparatorScope comma(','); // files carry "." whatever the process separator
    for (const Case& c : cases)
        EXPECT_EQ(p.ValueToText(c.name, c.value), c.line);
    // A text value for a numeric parameter is converted, not copied, so "abc" is refused instead
    // of ending up in a file.
    EXPECT_THROW(p.ValueToText("SoilGamDry", "abc"), EConvertError);
    EXPECT_THROW(p.ValueToText("Unknown", 1.0), EParameterError);

    TKTextWriter w = TKTextWriter::ToMemory();
    p.WriteValue(w, "SoilGamDry", 17.5);
    p.WriteValue(w, "SoilUseSoilType", false);
    // Lines end in CR LF whatever the platform.
    EXPECT_EQ(w.Text(), "SoilGamDry=17.50\r\nSoilUseSoilType=0\r\n");
}

TEST(SplitParameterLine, SplitsAtTheFirstEquals)
{
    struct Case {
        const char* line;
        const char* name;
        const char* value;
    };
    // Without "=" the whole line is the value and the name is empty. Blanks around either part are
    // kept, so trimming is up to the caller.
    const Case cases[] = {
        {"a=b=c", "a", "b=c"}, {"abc", "", "abc"}, {" a = b ", " a ", " b "}, {"=", "", ""}};
    for (const Case& c : cases) {
        // Both start filled, so the cases that expect an empty name or value prove that the old
        // content is overwritten.
        std::string name = "x", value = "y";
        TKParameters::SplitParameterLine(c.line, name, value);
        EXPECT_EQ(name, c.name);
        EXPECT_EQ(value, c.value);
    }
}

TEST(Lookup, ValueLineRoundTrip)
{
    // A writer's line read back by the reader's rule: split, then convert by the parameter's type.
    TKParameters p;
    p.Add("Level", "-100", "100", "0", "12.3f");
    const double values[] = {-12.345, 0.0, 99.999, 1.0005};
    for (double v : values) {
        std::string name, text;
        TKParameters::SplitParameterLine(p.ValueToText("Level", v), name, text);
        EXPECT_EQ(name, "Level");
        // Three decimals can be off by at most half of the last one, 0.0005. The value 1.0005 sits
        // right on that edge, so the small extra absorbs binary rounding.
        EXPECT_NEAR(StrToFloatAnySeparator(text), v, 0.0005 + 1e-12) << text;
    }
}

} // namespace
