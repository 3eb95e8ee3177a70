/*
 * Tests a single soil: its defaults, the text block it is written to and read from, access to
 * fields by parameter name or index, derived values, copying and the readable summary. Many tests
 * walk SoilLineFields, a table that pairs each parameter name with a kind and a member pointer, so
 * one loop can fill or compare hundreds of fields. Written and ReadInto carry a soil to text lines
 * and back in memory. A soil's definition decides which values are written and summarised, but
 * reading a block works without one.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKSoilDefinition.h"
#include "MKSoilErrors.h"
#include "MKSoilFields.h"
#include "MKSoilParameters.h"
#include "MKSoilSingletons.h"
#include "MKStressCurve.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "PyloraLanguage.h"
#include "PyloraTest.h"

using pylora::testing::InterfaceLanguage;

namespace {

constexpr double kRatioTol = 5e-6; // porosity and void ratio, compared to 5 decimals

std::vector<std::string> Written(TKSoil& soil)
{
    TKTextWriter w = TKTextWriter::ToMemory();
    soil.WriteToFile(w, GetSoilVersion());
    return w.Lines();
}

// Reads a block as a file of the given version would be read. The version matters because
// SoilPreconIsotacheType is converted for older files.
void ReadInto(TKSoil& soil, const std::vector<std::string>& lines, int version = GetSoilVersion())
{
    TKTextReader r = TKTextReader::FromLines(lines);
    soil.ReadFromFile(r, version);
}

TEST(Soil, NewSoilHasTheRegistryDefaults)
{
    TKSoil s;
    EXPECT_EQ(s.SoilSoilType, 2);
    EXPECT_EQ(s.GetSoilTypeName(), "Loam");
    // The colour is an exception to the registry, whose default for SoilColor is 0.
    EXPECT_EQ(s.SoilColor, static_cast<std::int32_t>(GetDefaultColor(1)));
    EXPECT_EQ(s.GetName(), "");
    EXPECT_EQ(s.GetDefinition(), nullptr);
    EXPECT_DOUBLE_EQ(s.SoilPorosity, 0.4);
    EXPECT_DOUBLE_EQ(s.SoilDiameterD50, 0.2);
    EXPECT_DOUBLE_EQ(s.SoilCuBearingCapacityFactor, 4.1);
    EXPECT_DOUBLE_EQ(s.SoilPermeabilityStrainModulus, 1e15);
    EXPECT_DOUBLE_EQ(s.SoilLam2, 80);
    EXPECT_DOUBLE_EQ(s.SoilLinearSecCompIndex, 0.1);
    EXPECT_EQ(s.SoilStressTableNr, -1);
    EXPECT_TRUE(s.SoilUseTension);
    EXPECT_EQ(s.SoilDistGamDry, 2);
    EXPECT_EQ(s.SoilDistCohesion, 3);
    EXPECT_EQ(s.SoilHorizontalBehaviourType, 2);
    EXPECT_EQ(s.SoilStressTableName, "");
}

// SetDefaults gives a changed soil back every registry default, field by field, as each is looked
// up by its name (the defaults are read once and copied).
TEST(Soil, SetDefaultsGivesEveryFieldItsRegistryDefault)
{
    const TKSoilParameters& p = SoilParameters();
    TKSoil s;
    // The member pointers belong to the TKSoilFields base, so the loops go through a reference to
    // it.
    TKSoilFields& fields = s;
    for (const TSoilField& f : SoilLineFields()) {
        switch (f.Kind) {
        // The values written here are chosen to differ from the defaults, so a field that
        // SetDefaults misses would show. Booleans have no third value and are flipped from the
        // default they hold in a new soil.
        case TSoilFieldKind::Double: fields.*f.DoubleField = -12345.5; break;
        case TSoilFieldKind::Boolean: fields.*f.BooleanField = !(fields.*f.BooleanField); break;
        case TSoilFieldKind::Enumeration: fields.*f.EnumerationField = 99; break;
        case TSoilFieldKind::Integer: fields.*f.IntegerField = -777; break;
        case TSoilFieldKind::Text: fields.*f.TextField = "changed"; break;
        }
    }
    // These five are changed by hand and checked by hand after the loop, next to the fields that
    // the table covers.
    s.SoilLinearPriCompIndex = s.SoilLinearSecCompIndex = s.SoilLinearSecCompRate = -1;
    s.SoilStressTableNr = s.SoilBondStressTableNr = 1234;
    s.SetDefaults();
    // The colour is the first of the default colours, not the registry's.
    EXPECT_EQ(s.SoilColor, static_cast<std::int32_t>(GetDefaultColor(1)));
    for (const TSoilField& f : SoilLineFields()) {
        SCOPED_TRACE(f.Name);
        // Skipped because the colour has just been checked against the default colours.
        if (f.IntegerField == &TKSoilFields::SoilColor) continue;
        switch (f.Kind) {
        case TSoilFieldKind::Double: EXPECT_EQ(fields.*f.DoubleField, p.GetDefaultFloat(f.Name)); break;
        case TSoilFieldKind::Boolean: EXPECT_EQ(fields.*f.BooleanField, p.GetDefaultBoolean(f.Name)); break;
        case TSoilFieldKind::Enumeration:
            // The registry gives an int and the field has eight bits, so the default is narrowed
            // before comparing.
            EXPECT_EQ(fields.*f.EnumerationField, static_cast<std::int8_t>(p.GetDefaultInteger(f.Name)));
            break;
        case TSoilFieldKind::Integer: EXPECT_EQ(fields.*f.IntegerField, p.GetDefaultInteger(f.Name)); break;
        // The expected default goes through the same shortening that table names get in a soil.
        case TSoilFieldKind::Text: EXPECT_EQ(fields.*f.TextField, TKSoil::CutTableName(p.GetDefault(f.Name))); break;
        }
    }
    EXPECT_EQ(s.SoilLinearPriCompIndex, p.GetDefaultFloat("SoilLinearPriCompIndex"));
    EXPECT_EQ(s.SoilLinearSecCompIndex, p.GetDefaultFloat("SoilLinearSecCompIndex"));
    EXPECT_EQ(s.SoilLinearSecCompRate, p.GetDefaultFloat("SoilLinearSecCompRate"));
    EXPECT_EQ(s.SoilStressTableNr, p.GetDefaultInteger("SoilStressTableNr"));
    EXPECT_EQ(s.SoilBondStressTableNr, p.GetDefaultInteger("SoilBondStressTableNr"));
}

TEST(Soil, DefaultClayWritesTheFoundationBlock)
{
    TKSoilDefinition foundation;
    foundation.AddModule(kSoilModuleFoundation);
    TKSoil clay;
    clay.SetName("Clay");
    clay.SetDefinition(&foundation);
    // The foundation definition has 17 names. SoilName gets no value line, as the name stands by
    // itself on the second line, so 16 value lines and three others make 19. The lines follow the
    // order of the field table and not that of the definition, where SoilPhi comes before
    // SoilCohesion.
    const std::vector<std::string> expected = {"[SOIL]",
                                               "Clay",
                                               "SoilColor=9764853",
                                               "SoilSoilType=2",
                                               "SoilGamDry=0.01",
                                               "SoilGamWet=0.01",
                                               "SoilInitialVoidRatio=0.000000",
                                               "SoilDiameterD50=0.20000",
                                               "SoilMinVoidRatio=0.400",
                                               "SoilMaxVoidRatio=0.800",
                                               "SoilCohesion=0.00",
                                               "SoilPhi=0.00",
                                               "SoilCu=0.00",
                                               "SoilMaxConeResistType=0",
                                               "SoilMaxConeResist=0.00",
                                               "SoilUseTension=1",
                                               "SoilCa=1.0000000",
                                               "SoilCcIndex=1.0000000",
                                               "[END OF SOIL]"};
    EXPECT_EQ(Written(clay), expected);
    TKTextWriter w = TKTextWriter::ToMemory();
    clay.WriteToFile(w, GetSoilVersion());
    // Lines in the file end in CR LF, whatever the platform.
    EXPECT_NE(w.Text().find("[SOIL]\r\nClay\r\n"), std::string::npos);

    // The same lines under a Dutch decimal separator.
    TDecimalSeparatorScope comma(',');
    EXPECT_EQ(Written(clay), expected);
}

TEST(Soil, DefinitionDecidesTheLines)
{
    TKSoil s;
    s.SetName("Peat");
    // Without a definition no value is written, just the frame and the name.
    EXPECT_EQ(Written(s), (std::vector<std::string>{"[SOIL]", "Peat", "[END OF SOIL]"}));
    TKSoilDefinition nameOnly;
    nameOnly.AddName("SoilName");
    s.SetDefinition(&nameOnly);
    EXPECT_EQ(Written(s), (std::vector<std::string>{"[SOIL]", "Peat", "[END OF SOIL]"}));

    TKSoilDefinition every;
    for (const TSoilField& f : SoilLineFields())
        every.AddName(f.Name);
    s.SetDefinition(&every);
    const auto lines = Written(s);
    // 291 values plus the header, the name and the end line.
    ASSERT_EQ(lines.size(), 291u + 3u);
    for (std::size_t i = 0; i < SoilLineFields().size(); ++i)
        EXPECT_EQ(lines[i + 2].substr(0, lines[i + 2].find('=')), SoilLineFields()[i].Name);
    // An empty text still gets its line, with nothing after the '='.
    EXPECT_EQ(lines[2 + 57], "SoilStressTableName=");
}

TEST(Soil, EveryParameterSurvivesAWriteAndRead)
{
    TKSoilDefinition all;
    all.AddModule(0);
    TKSoil s;
    s.SetName("Sandy clay");
    s.SetDefinition(&all);
    int k = 0;
    for (const TSoilField& f : SoilLineFields()) {
        // k counts from 1 and gives neighbouring fields different values, so a value read into the
        // wrong field is noticed: a double in the third row gets 3.25, an integer there 3000.
        ++k;
        switch (f.Kind) {
        case TSoilFieldKind::Double:
            s.*f.DoubleField = k + 0.25;
            break;
        case TSoilFieldKind::Boolean:
            s.*f.BooleanField = (k % 2) == 0;
            break;
        case TSoilFieldKind::Enumeration:
            s.*f.EnumerationField = static_cast<std::int8_t>(k % 5);
            break;
        case TSoilFieldKind::Integer:
            s.*f.IntegerField = k * 1000;
            break;
        case TSoilFieldKind::Text:
            s.*f.TextField = "Table " + std::to_string(k);
            break;
        }
    }
    // Replaces the loop's value with one that has more decimals than the format keeps.
    s.SoilGamDry = 17.123;
    s.SoilStressTableName = "A name that is longer than twenty-five characters";
    TKSoil back;
    back.SetDefinition(&all);
    ReadInto(back, Written(s));
    EXPECT_EQ(back.GetName(), "Sandy clay");
    EXPECT_DOUBLE_EQ(back.SoilGamDry, 17.12); // rounded to the format's two decimals
    // Table names are cut to 25 characters, the width of the parameter's "25s" format.
    EXPECT_EQ(back.SoilStressTableName, "A name that is longer tha");
    // The block itself holds no more than the reader takes.
    const std::vector<std::string> lines = Written(s);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SoilStressTableName=A name that is longer tha"), lines.end());
    const TKSoilParameters& p = SoilParameters();
    for (const TSoilField& f : SoilLineFields()) {
        // Names outside the definition were not written, so the soil read back still has their
        // defaults.
        if (!all.Contains(f.Name)) continue;
        switch (f.Kind) {
        case TSoilFieldKind::Double:
            // Left out here because its rounding is checked above.
            if (f.DoubleField != &TKSoilFields::SoilGamDry) {
                EXPECT_EQ(p.FormatValueWithPoint(f.Name, back.*f.DoubleField),
                          p.FormatValueWithPoint(f.Name, s.*f.DoubleField))
                    << f.Name;
            }
            break;
        case TSoilFieldKind::Boolean:
            EXPECT_EQ(back.*f.BooleanField, s.*f.BooleanField) << f.Name;
            break;
        case TSoilFieldKind::Enumeration:
            EXPECT_EQ(back.*f.EnumerationField, s.*f.EnumerationField) << f.Name;
            break;
        case TSoilFieldKind::Integer:
            EXPECT_EQ(back.*f.IntegerField, s.*f.IntegerField) << f.Name;
            break;
        case TSoilFieldKind::Text:
            break;
        }
    }
}

TEST(Soil, ReadingTheBlock)
{
    TKSoil s;
    // Blanks around the header and the name are trimmed, a decimal comma is accepted, and an empty
    // line is skipped. A well-formed line with an unknown name is ignored.
    ReadInto(s, {" [SOIL] ", "  Sand  ", "SoilGamDry=17,5", "", "SoilPhi=30.5", " SoilCu=12", "Unknown=3",
                 "SoilSoilType=1", "SoilPhi=32", "[END OF SOIL]", "SoilGamWet=99"});
    EXPECT_EQ(s.GetName(), "Sand");
    EXPECT_DOUBLE_EQ(s.SoilGamDry, 17.5);
    EXPECT_DOUBLE_EQ(s.SoilPhi, 32); // the last line wins
    EXPECT_DOUBLE_EQ(s.SoilCu, 0);   // a leading blank is part of the name
    EXPECT_EQ(s.SoilSoilType, 1);
    EXPECT_DOUBLE_EQ(s.SoilGamWet, 0.01); // after the end line
    EXPECT_EQ(s.GetReadError(), "");

    // The version rule of the isotache preconsolidation type.
    TKSoil old;
    // Version 1000 stored this type with other codes, so its 1 becomes 2; version 1010 takes the 1
    // as it is.
    ReadInto(old, {"[SOIL]", "x", "SoilPreconIsotacheType=1", "[END OF SOIL]"}, 1000);
    EXPECT_EQ(old.SoilPreconIsotacheType, 2);
    TKSoil now;
    ReadInto(now, {"[SOIL]", "x", "SoilPreconIsotacheType=1", "[END OF SOIL]"}, 1010);
    EXPECT_EQ(now.SoilPreconIsotacheType, 1);
}

TEST(Soil, BadBlocks)
{
    // A block that does not start with "[SOIL]": one line consumed, the soil unchanged.
    TKSoil s;
    s.SetName("Keep");
    TKTextReader r = TKTextReader::FromLines({"[SOILS]", "Other", "SoilPhi=3"});
    s.ReadFromFile(r, GetSoilVersion());
    EXPECT_EQ(s.GetReadError(), "[SOIL]");
    EXPECT_EQ(s.GetName(), "Keep");
    // The next line is still unread, so a caller can go on from there.
    EXPECT_EQ(r.ReadLine(), "Other");

    struct Case {
        const char* line;
        const char* message;
    };
    // The value is converted before the name is looked at, so even an unknown name with a bad
    // value fails. A line without '=' is converted as a whole, which is why "abc" and three blanks
    // show up in the message, although a truly empty line is skipped.
    const Case bad[] = {{"   ", "'   ' is not a valid floating point value"},
                        {"abc", "'abc' is not a valid floating point value"},
                        {"Unknown=x1", "'x1' is not a valid floating point value"},
                        {"SoilPhi=", "'' is not a valid floating point value"}};
    for (const Case& c : bad) {
        TKSoil t;
        try {
            ReadInto(t, {"[SOIL]", "x", c.line, "[END OF SOIL]"});
            // ADD_FAILURE lets the loop go on to the other cases, where FAIL would leave the test.
            ADD_FAILURE() << "no error for " << c.line;
        } catch (const EConvertError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // An integer field beyond 32 bits.
    TKSoil t;
    EXPECT_THROW(ReadInto(t, {"[SOIL]", "x", "SoilColor=3000000000", "[END OF SOIL]"}), ESoilRangeError);
    EXPECT_NO_THROW(ReadInto(t, {"[SOIL]", "x", "SoilColor=-2147483648", "[END OF SOIL]"}));
    // Written as a subtraction because 2147483648 does not fit an int, so the negative literal
    // would have a wider type.
    EXPECT_EQ(t.SoilColor, -2147483647 - 1);
    // Input that ends before the end line ends the block.
    EXPECT_NO_THROW(ReadInto(t, {"[SOIL]", "y", "SoilPhi=5"}));
    EXPECT_DOUBLE_EQ(t.SoilPhi, 5);
}

TEST(Soil, ValuesByName)
{
    TKSoil s;
    s.SetValueByName("SoilPreconIsotacheType", 1000, 1.0);
    EXPECT_EQ(s.SoilPreconIsotacheType, 2);
    // The conversion of 1 to 2 holds up to version 1000; from 1001 the value is stored unchanged.
    s.SetValueByName("SoilPreconIsotacheType", 1001, 1.0);
    EXPECT_EQ(s.SoilPreconIsotacheType, 1);
    // The field holds 1, but it reads back as 3, the second code in its option list of 1, 3, 2.
    // The flag makes no difference for this parameter.
    EXPECT_DOUBLE_EQ(s.GetValueByName("SoilPreconIsotacheType", true), 3.0);
    EXPECT_DOUBLE_EQ(s.GetValueByName("SoilPreconIsotacheType", false), 3.0);
    s.SetValueByName("SoilPreconIsotacheType", 1000, 2.0);
    EXPECT_EQ(s.SoilPreconIsotacheType, 2);
    s.SoilSoilType = 6;
    // With true the result is the option code, 7 for field value 6; with false it is the field
    // value itself. Loam shows the same step: field value 2, option code 3.
    EXPECT_DOUBLE_EQ(s.GetValueByName("SoilSoilType", true), 7.0);
    EXPECT_DOUBLE_EQ(s.GetValueByName("SoilSoilType", false), 6.0);

    s.SetValueByName("soilphi", 1010, 12);
    // The name is matched exactly, so "soilphi" sets nothing and raises no error.
    EXPECT_DOUBLE_EQ(s.SoilPhi, 0);
    // "SoilHorizontalBehaviour" is a second name for the SoilHorizontalBehaviourType field that
    // works for setting; reading by it gives 0.
    s.SetValueByName("SoilHorizontalBehaviour", 3, 3.0);
    EXPECT_EQ(s.SoilHorizontalBehaviourType, 3);
    EXPECT_EQ(s.GetHorizontalBehaviourName(), "Foundation");
    EXPECT_DOUBLE_EQ(s.GetValueByName("SoilHorizontalBehaviour", false), 0.0); // alternatives only set
    s.SetValueByName("xCoorSoilPc", 1010, 4.5);
    EXPECT_DOUBLE_EQ(s.SoilXCoorSoilPc, 4.5);
    // The name is not a number and cannot be set this way; the call is ignored, as it is for
    // SoilLinearSecCompRate, which keeps its 0.005.
    s.SetValueByName("SoilName", 1010, 1);
    s.SetValueByName("SoilLinearSecCompRate", 1010, 1);
    EXPECT_DOUBLE_EQ(s.SoilLinearSecCompRate, 0.005);
    EXPECT_DOUBLE_EQ(s.GetValueByName("SoilMatType", false), 0.0);

    struct Case {
        double v;
        bool stored;
    };
    // The results fit rounding to the nearest whole number, halves to the even one, and then
    // testing for non-zero: 0.5 becomes 0 and false, 1.5 becomes 2 and true. A huge value such as
    // 1e300 is true and raises no range error.
    for (const Case c : {Case{0.4, false}, Case{0.6, true}, Case{0.5, false}, Case{1.5, true},
                         Case{-0.5, false}, Case{1e300, true}}) {
        s.SetValueByName("SoilUseTension", 1010, c.v);
        EXPECT_EQ(s.SoilUseTension, c.stored) << c.v;
    }
    // 258 is 256 + 2, so 2 remains; 255 has all eight bits set, which reads as -1 in a signed
    // field.
    s.SetValueByName("SoilSoilType", 1010, 258); // low 8 bits, no range check
    EXPECT_EQ(s.SoilSoilType, 2);
    s.SetValueByName("SoilSoilType", 1010, 255);
    EXPECT_EQ(s.SoilSoilType, -1);
    EXPECT_EQ(s.GetSoilTypeName(), "");
    // One more than the largest 32-bit integer: integer fields are range-checked, while
    // enumerations are cut to eight bits.
    EXPECT_THROW(s.SetValueByName("SoilNumberOfTestsCoh", 1010, 2147483648.0), ESoilRangeError);
    s.SetValueByName("SoilNumberOfTestsCoh", 1010, 2.5);
    // 2.5 goes to the even neighbour 2.
    EXPECT_EQ(s.SoilNumberOfTestsCoh, 2);
}

TEST(Soil, NamesAndIndexedGroups)
{
    TKSoil s;
    s.SetSoilTypeByName("Sandy Loam");
    EXPECT_EQ(s.SoilSoilType, 6);
    // The type name must match exactly. "sand" matches none, so the earlier choice stays.
    s.SetSoilTypeByName("sand");
    EXPECT_EQ(s.SoilSoilType, 6);
    s.SoilGrainType = 1;
    EXPECT_EQ(s.GetGrainTypeName(), "Coarse");
    s.SoilGrainType = 2;
    EXPECT_EQ(s.GetGrainTypeName(), "");

    // An index outside the group reads as 0 and is ignored when set. Kb ends at 4, so SetKb(5, 7)
    // has no effect while SetKb(4, 7) reaches SoilKb4.
    EXPECT_DOUBLE_EQ(s.GetKb(5), 0.0);
    s.SetKb(5, 7);
    s.SetKb(4, 7);
    EXPECT_DOUBLE_EQ(s.SoilKb4, 7);
    // The first index differs per group: Lam starts at 1, so index 0 reads as 0, whereas Ko has a
    // valid index 0.
    EXPECT_DOUBLE_EQ(s.GetLam(0), 0.0);
    EXPECT_DOUBLE_EQ(s.GetLam(1), 50);
    s.SetCurKo(3, 9);
    EXPECT_DOUBLE_EQ(s.GetCurKo(3), 9);
    EXPECT_DOUBLE_EQ(s.GetCurKb(0), 0.0);
    s.SetKo(0, 1);
    EXPECT_DOUBLE_EQ(s.SoilKo0, 1);
}

TEST(Soil, PorosityAndVoidRatioFromTheUnitWeights)
{
    struct Case {
        double wet, dry, porosity, voidRatio;
    };
    // Porosity follows from the difference in unit weight: (19 - 15) / 9.81 = 0.40775, and the
    // void ratio is n / (1 - n) = 0.68847. Equal weights would give 0, so porosity is held at
    // 0.001 or more. For 30 and 10 the quotient 2.04 is limited to 1, where n / (1 - n) would
    // divide by zero, so the void ratio keeps its old value.
    const Case cases[] = {{19, 15, 0.40775, 0.68847}, {15, 15, 0.001, 0.001001}, {30, 10, 1.0, 0.688}};
    for (const Case& c : cases) {
        TKSoil s;
        s.SoilGamWet = c.wet;
        s.SoilGamDry = c.dry;
        // Set beforehand so that the third case can show the value is left alone.
        s.SoilInitialVoidRatio = 0.688;
        s.CalculatePorosityAndVoidRatio();
        EXPECT_NEAR(s.SoilPorosity, c.porosity, kRatioTol) << c.wet << " " << c.dry;
        EXPECT_NEAR(s.SoilInitialVoidRatio, c.voidRatio, kRatioTol) << c.wet << " " << c.dry;
    }
}

TEST(Soil, AssignAndCopy)
{
    TKSoilDefinition d;
    TKSoil a;
    a.SetName("A");
    a.SetIndex(4);
    a.SetDefinition(&d);
    a.SoilPhi = 33;
    a.SoilLinearPriCompIndex = 0.5;
    a.SoilStressTableName = "T";
    auto b = TKSoil::CreateCopy(&a);
    EXPECT_EQ(b->GetName(), "A");
    // The index is a position in a list, and a copy is in no list yet.
    EXPECT_EQ(b->GetIndex(), -1);
    // The definition is shared, not duplicated: both soils point to the same object, which has to
    // outlive them.
    EXPECT_EQ(b->GetDefinition(), &d);
    EXPECT_DOUBLE_EQ(b->SoilPhi, 33);
    EXPECT_DOUBLE_EQ(b->SoilLinearPriCompIndex, 0.5);
    EXPECT_EQ(b->SoilStressTableName, "T");
    // Copying from null gives a soil with default values instead of an error.
    EXPECT_EQ(TKSoil::CreateCopy(nullptr)->GetName(), "");
    TKStressCurve notASoil;
    // Assign accepts a more general type than a soil, so the check on the actual type happens at
    // run time.
    EXPECT_THROW(a.Assign(notASoil), ESoilInvalidCast);
    a.SetDefaults();
    EXPECT_EQ(a.GetName(), "");
    // SetDefaults also drops the name and the definition, so a soil that is reset must be given a
    // definition again before it writes any values.
    EXPECT_EQ(a.GetDefinition(), nullptr);
    EXPECT_DOUBLE_EQ(a.SoilPhi, 0);
}

TEST(Soil, Summary)
{
    InterfaceLanguage english(lnEnglish);
    TKSoilDefinition d;
    d.AddModule(kSoilModuleFoundation);
    TKSoil s;
    s.SetDefinition(&d);
    s.SoilPhi = 30;
    const std::string full = s.GetParameterSummary(false);
    // Lines are separated by '\r' alone. The blank at the end is where the unit would follow; this
    // parameter has none.
    EXPECT_EQ(full.substr(0, full.find('\r')), "Soil type = Loam ");
    EXPECT_NE(full.find("\rFriction angle (phi) = 30.00 degree\r"), std::string::npos);
    EXPECT_NE(full.find("\rMax. cone resistance type = Standard \r"), std::string::npos);
    // 17 names less SoilColor and SoilName, which get no line, leave 15 lines and so 14
    // separators.
    EXPECT_EQ(std::count(full.begin(), full.end(), '\r'), 14); // 15 visible lines
    const std::string brief = s.GetParameterSummary(true);
    // The brief form stops after six lines: five separators between them and a sixth before the
    // dots.
    EXPECT_EQ(std::count(brief.begin(), brief.end(), '\r'), 6);
    EXPECT_EQ(brief.substr(brief.size() - 4), "\r...");

    TKSoilDefinition six;
    // Eight names, of which SoilColor and SoilName give no line, so exactly six lines remain and
    // no dots are needed.
    for (const char* n : {"SoilColor", "SoilName", "SoilSoilType", "SoilGamDry", "SoilGamWet", "SoilPhi",
                          "SoilCohesion", "SoilCu"})
        six.AddName(n);
    s.SetDefinition(&six);
    const std::string exact = s.GetParameterSummary(true);
    EXPECT_EQ(std::count(exact.begin(), exact.end(), '\r'), 5);
    EXPECT_EQ(exact.find("..."), std::string::npos);
    // The soil keeps a pointer to the definition, so the added name takes effect without another
    // SetDefinition. The dots depend on further names being left, even when these would give no
    // line.
    six.AddName("SoilUseSoilType"); // hidden, yet a further name
    EXPECT_EQ(s.GetParameterSummary(true).substr(s.GetParameterSummary(true).size() - 4), "\r...");

    TKSoil none;
    // Without a definition there are no names to go through, so the summary is empty.
    EXPECT_EQ(none.GetParameterSummary(false), "");
}

} // namespace
