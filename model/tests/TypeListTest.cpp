// The three type lists: section headers, numbering, adding and inserting, validation, default
// types, byte-identical round trips and reads that fail without changing the list.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKTextFile.h"
#include "PLBearingPileTypeList.h"
#include "PLInputFileEvents.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"

namespace {

// Each line, the last one too, ends in \r\n as in a project file. No lines give an empty text,
// which the test with shortened sections uses as its first case.
std::string Join(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines)
        text += l + "\r\n";
    return text;
}

// A bearing-pile block of the current version (code 12, round).
std::vector<std::string> RoundBlock(const std::string& name)
{
    // Some tests change lines by position: 1 is the pile type, 4 the diameter, and the four lines
    // before the last are taken out for an old version. Adding or moving a line here means
    // adjusting those tests.
    return {name,
            "12 : Pile type",
            " 0 : Slip Layer",
            " 0 : Shape",
            "       0.400 : Diameter [m)",
            "0",
            "0",
            "0",
            "1",
            "0",
            " 25.00",
            " 1 : User defined name"};
}

// Makes six types: the four defaults, a type with its own values in many optional fields, and a
// tapered one. The distinct values make a field that is lost or swapped in the file visible when
// it is read back.
void FillBearing(TPLBearingPileTypeList& list)
{
    list.AddDefaultTypes();
    TPLBearingPileType* own = list.AddNewType(-1);
    own->SetName("Own screw pile");
    own->PileType = 25;
    own->SandExecutionPileType = 27;
    own->SandExecutionFactor = 0.8;
    own->ClayExecutionKind = 1;
    own->ClayExecutionFactor = 0.55;
    own->PileClassPileType = 11;
    own->LoadSettlementCurve = 1;
    own->Material = 3;
    own->ElasticityModulus = 1.25E7;
    own->SlipLayer = 4;
    own->CharacteristicAdhesion = 15;
    own->Shape = psRectEnl;
    own->RectEnlBaseWidth = 0.5;
    own->RectEnlBaseLength = 0.6;
    own->RectEnlBaseHeight = 0.25;
    own->RectEnlShaftWidth = 0.3;
    own->RectEnlShaftLength = 0.35;
    own->OverruleS = true;
    own->FactorS = 0.75;
    own->UsePre2016AlphaP = true;
    own->UseManualQc3Reduction = true;
    own->Qc3ReductionPercentage = 12.5;
    own->UserDefinedName = true;
    TPLBearingPileType* taper = list.AddNewType(-1);
    taper->SetName("Timber");
    taper->PileType = 4;
    taper->Shape = psTaper;
    taper->TaperDiameter = 0.18;
    taper->TaperIncrease = 0.008;
    list.SetMainGraphType(1);
}

} // namespace

// Reading back and writing again must give the same text, which covers fields that are not
// compared one by one. The few direct comparisons show that the values arrive in the right members
// and are not merely repeated.
TEST(TypeList, BearingPileListRoundTripIsByteIdentical)
{
    TPLBearingPileTypeList list;
    FillBearing(list);
    TKTextWriter first = TKTextWriter::ToMemory();
    list.Write(first);
    EXPECT_EQ(first.Lines()[0], "1 : pile type shown in main graph");
    EXPECT_EQ(first.Lines()[1], "    6 = number of items");

    TPLBearingPileTypeList again;
    TKTextReader r = TKTextReader::FromString(first.Text());
    again.ReadFromSection(r, 1024);
    // The reader must use up the whole section; a line too few per type would leave text behind
    // here.
    EXPECT_TRUE(r.SeekEof());
    ASSERT_EQ(again.Count(), 6);
    EXPECT_EQ(again.MainGraphType, 1);
    for (int i = 0; i < again.Count(); ++i) {
        EXPECT_EQ(again.GetType(i).GetIndex(), i);
        EXPECT_EQ(again.GetType(i).Kind, tkBearingPile);
    }
    EXPECT_EQ(again.GetType(4).GetName(), "Own screw pile");
    EXPECT_DOUBLE_EQ(again.GetType(4).ElasticityModulus, 1.25E7);
    EXPECT_DOUBLE_EQ(again.GetType(4).RectEnlShaftLength, 0.35);
    // FillBearing sets no material for this type, only pile type 4.
    EXPECT_EQ(again.GetType(5).Material, pmTimber); // follows from the code

    TKTextWriter second = TKTextWriter::ToMemory();
    again.Write(second);
    EXPECT_EQ(second.Text(), first.Text());
}

TEST(TypeList, TensionPileListRoundTripIsByteIdentical)
{
    TPLTypeTPList list;
    list.AddDefaultTypes();
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.GetType(i).Kind, tkTensionPile);
    EXPECT_EQ(list.GetType(3).GetName(), "Rect 320x320");
    // Copies the first type and appends the copy, so the new type is at position 4, which is also
    // the number given to SetMainGraphType.
    TPLBearingPileType* own = list.AddNewType(0);
    own->SetName("Grout anchor");
    own->TensionPileType = 26;
    own->TensionSandExecutionFactor = 0.0085;
    own->TensionClayExecutionKind = 1;
    own->TensionClayExecutionFactor = 0.4;
    own->TensionMaterial = 3;
    own->UnitWeightPileMaterial = 22.5;
    own->ElasticityModulusTP = 3.0E7;
    own->UnitWeightFillingMaterial = 17;
    own->Shape = psHollow;
    // Diameters with four decimals, so a write with fewer would change the values compared below.
    own->HollowExternalDiameter = 0.1143;
    own->HollowInternalDiameter = 0.0943;
    list.SetMainGraphType(4);

    TKTextWriter first = TKTextWriter::ToMemory();
    list.Write(first, 1);
    TPLTypeTPList again;
    TKTextReader r = TKTextReader::FromString(first.Text());
    again.ReadFromSection(r, 1024);
    ASSERT_EQ(again.Count(), 5);
    EXPECT_EQ(again.MainGraphType, 4);
    EXPECT_DOUBLE_EQ(again.GetType(4).ElasticityModulusTP, 3.0E7);
    EXPECT_DOUBLE_EQ(again.GetType(4).HollowInternalDiameter, 0.0943);
    TKTextWriter second = TKTextWriter::ToMemory();
    again.Write(second, 1);
    EXPECT_EQ(second.Text(), first.Text());
}

// One type of each of the three shapes, with all sizes filled in for each, so the reader has to
// choose the right size lines from the shape.
TEST(TypeList, ShallowFoundationListRoundTripAndNumbering)
{
    TPLTypeSFList list;
    for (int shape = 0; shape <= 2; ++shape) {
        TPLBearingPileType* t = list.AddNewType(-1);
        t->FoundationShape = static_cast<std::uint8_t>(shape);
        t->FoundationKind = static_cast<std::uint8_t>(shape % 2);
        t->FoundationDiameter = 1.2;
        t->FoundationWidth = 1.5;
        t->FoundationLength = 2.25;
        t->StripWidth = 0.6;
        // Set after the sizes, because the label contains them: the round one of 1.2 m is called
        // \"Round 1200\", in millimetres.
        t->SetName(t->GetFoundationShapeLabel(shape));
    }
    TKTextWriter first = TKTextWriter::ToMemory();
    list.WriteToFile(first);
    EXPECT_EQ(first.Lines()[0], "    3 = number of items");
    EXPECT_EQ(first.Lines()[1], "Round 1200");

    TPLTypeSFList again;
    TKTextReader r = TKTextReader::FromString(first.Text());
    again.ReadFromFile(r, 1024);
    ASSERT_EQ(again.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(again.GetType(i).GetIndex(), i);
        EXPECT_EQ(again.GetType(i).Kind, tkShallowFoundation);
    }
    EXPECT_DOUBLE_EQ(again.GetType(1).FoundationLength, 2.25);
    TKTextWriter second = TKTextWriter::ToMemory();
    again.WriteToFile(second);
    EXPECT_EQ(second.Text(), first.Text());

    // Version 1001 had no execution kind line: prefab.
    TPLTypeSFList old;
    TKTextReader o =
        TKTextReader::FromString(Join({"    1 = number of items", "Old", " 1", "1.0", "2.0", " 0"}));
    // After the name and the shape the two sizes follow directly. Reading an execution kind here
    // would take the width for the kind and shift the rest by a line, so the length of 2.0 checked
    // below would be wrong.
    old.ReadFromFile(o, 1001);
    EXPECT_EQ(old.GetType(0).FoundationKind, 0);
    EXPECT_DOUBLE_EQ(old.GetType(0).FoundationLength, 2.0);
}

// Both sections are read with the same version number, so the two header forms can only be told
// apart by their first line.
TEST(TypeList, BearingPileHeaderForms)
{
    // The older form: the first line is the count; MainGraphType keeps its value.
    std::vector<std::string> older = {"    2 = number of items"};
    for (const char* n : {"A", "B"})
        for (const std::string& l : RoundBlock(n))
            older.push_back(l);
    TPLBearingPileTypeList list;
    // A value that is not in the section, so it shows whether the read touches the member.
    list.MainGraphType = 7;
    TKTextReader r = TKTextReader::FromString(Join(older));
    list.ReadFromSection(r, 1024);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.MainGraphType, 7);

    std::vector<std::string> current = {"2 : pile type shown in main graph", "    3 = number of items"};
    for (const char* n : {"A", "B", "C"})
        for (const std::string& l : RoundBlock(n))
            current.push_back(l);
    TPLBearingPileTypeList other;
    TKTextReader c = TKTextReader::FromString(Join(current));
    other.ReadFromSection(c, 1024);
    EXPECT_EQ(other.Count(), 3);
    EXPECT_EQ(other.MainGraphType, 2);
    EXPECT_EQ(other.GetType(2).GetName(), "C");
}

// The first type of the section is sound and the second is not, so the reader already has a
// complete type when it fails. Neither that type nor the graph number from the header may reach
// the list.
TEST(TypeList, FailedReadLeavesTheListAsItWas)
{
    TPLBearingPileTypeList list;
    list.AddDefaultTypes();
    list.MainGraphType = 3;
    std::vector<std::string> lines = {"0 : pile type shown in main graph", "    2 = number of items"};
    for (const std::string& l : RoundBlock("Good"))
        lines.push_back(l);
    std::vector<std::string> bad = RoundBlock("Bad");
    bad[4] = "       0,400 : Diameter [m)"; // a comma is no decimal separator in files
    for (const std::string& l : bad)
        lines.push_back(l);
    TKTextReader r = TKTextReader::FromString(Join(lines), "project.pli");
    try {
        list.ReadFromSection(r, 1024);
        FAIL() << "a malformed number was accepted";
    } catch (const ETextFileFormatError& e) {
        // The name given to FromString must be in the message, so the user can see which file is
        // meant.
        EXPECT_NE(e.Message().find("project.pli"), std::string::npos) << e.Message();
    }
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.MainGraphType, 3);
    EXPECT_EQ(list.GetType(3).GetName(), "Rect 320x320");

    TPLTypeTPList tp;
    tp.AddDefaultTypes();
    // The section ends after two lines of the type. The list keeps its four defaults, and its
    // graph number stays at the initial -1 although the header gave 0.
    TKTextReader t = TKTextReader::FromString(Join({"0", "    1 = number of items", "TP", " 0", " 0"}));
    EXPECT_THROW(tp.ReadFromSection(t, 1024), ETextFileError);
    EXPECT_EQ(tp.Count(), 4);
    EXPECT_EQ(tp.MainGraphType, -1);

    TPLTypeSFList sf;
    // Type A is complete and B has only a name. The list must stay empty; keeping A would be a
    // partial read.
    TKTextReader s =
        TKTextReader::FromString(Join({"    2 = number of items", "A", " 0", " 0", "1.0", " 0", "B"}));
    EXPECT_THROW(sf.ReadFromFile(s, 1024), ETextFileError);
    EXPECT_EQ(sf.Count(), 0);
}

TEST(TypeList, EverySectionCutShortFailsCleanly)
{
    TPLBearingPileTypeList source;
    FillBearing(source);
    TKTextWriter w = TKTextWriter::ToMemory();
    source.Write(w);
    const std::vector<std::string> lines = w.Lines();
    // Tries each beginning of the section, from no line at all up to all lines but the last. The
    // full section is left out because it reads without error.
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::vector<std::string> part(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(n));
        // A new list for each length, holding one known type and graph number, so one failed read
        // cannot hide what another did.
        TPLBearingPileTypeList list;
        list.AddNewType(-1)->SetName("Present");
        list.MainGraphType = 9;
        TKTextReader r = TKTextReader::FromString(Join(part));
        EXPECT_THROW(list.ReadFromSection(r, 1024), ETextFileError) << n << " lines";
        ASSERT_EQ(list.Count(), 1) << n << " lines";
        EXPECT_EQ(list.GetType(0).GetName(), "Present");
        EXPECT_EQ(list.MainGraphType, 9);
    }
}

// Position and number are two things here: the position is the place in the list, the number is
// kept by the type. Changing one number and deleting a type makes them differ, which the checks
// below rely on.
TEST(TypeList, AddNewAndInsertCopyNumbering)
{
    TPLBearingPileTypeList list;
    list.AddDefaultTypes();
    list.GetType(2).SetIndex(5);
    list.DeleteItem(3); // numbers 0, 1, 5 remain
    TPLBearingPileType* added = list.AddNewType(-1);
    // One more than the highest number in use, 5 + 1, and not the count of 3 or the free number 2.
    EXPECT_EQ(added->GetIndex(), 6);
    EXPECT_EQ(added->GetName(), "Type (1)");
    // A position that exists copies that type, name included, and appends it with the next number.
    // -1 asks for a new type, and a position past the end gives null and adds nothing.
    TPLBearingPileType* copy = list.AddNewType(1);
    EXPECT_EQ(copy->GetName(), "Rect 250x250");
    EXPECT_EQ(copy->GetIndex(), 7);
    EXPECT_EQ(list.AddNewType(12), nullptr);
    EXPECT_EQ(list.Count(), 5);

    // The copy takes position 1 and the original moves to position 2 but keeps its number 1. The
    // copy gets 8, one above the 7 of the last one added. Unlike in AddNewType, -1 is refused
    // here.
    TPLBearingPileType* inserted = list.InsertCopyType(1);
    ASSERT_NE(inserted, nullptr);
    EXPECT_EQ(&list.GetType(1), inserted);
    EXPECT_EQ(list.GetType(2).GetName(), "Rect 250x250");
    EXPECT_EQ(list.GetType(2).GetIndex(), 1);
    EXPECT_EQ(inserted->GetName(), "Rect 250x250");
    EXPECT_EQ(inserted->GetIndex(), 8);
    EXPECT_EQ(list.InsertCopyType(-1), nullptr);

    EXPECT_EQ(list.FindByNumber(5)->GetName(), "Rect 290x290");
    EXPECT_EQ(list.FindByNumber(4), nullptr);
    // Names are compared without regard to upper and lower case.
    EXPECT_EQ(list.FindType("rect 290X290"), list.FindByNumber(5));
    EXPECT_EQ(list.FindType("none"), nullptr);

    // The tension and shallow lists give their own kind.
    TPLTypeTPList tp;
    EXPECT_EQ(tp.AddNewType(-1)->Kind, tkTensionPile);
    TPLTypeSFList sf;
    EXPECT_EQ(sf.AddNewType(-1)->Kind, tkShallowFoundation);
}

// Assign first drops what the target held and then makes its own copies, so the two lists share no
// types and may be destroyed in either order.
TEST(TypeList, AssignCopiesItemsAndMainGraphType)
{
    TPLBearingPileTypeList source;
    FillBearing(source);
    TPLBearingPileTypeList target;
    target.AddNewType(-1);
    target.Assign(&source);
    ASSERT_EQ(target.Count(), source.Count());
    EXPECT_EQ(target.MainGraphType, 1);
    EXPECT_NE(&target.GetType(0), &source.GetType(0));
    EXPECT_EQ(target.GetType(4).GetName(), "Own screw pile");
    // Assigning null empties the list but leaves the graph number at 1.
    target.Assign(nullptr);
    EXPECT_EQ(target.Count(), 0);
    EXPECT_EQ(target.MainGraphType, 1);
}

TEST(TypeList, ValidationTexts)
{
    TPLBearingPileTypeList empty;
    std::string messages;
    // The same string goes through all calls. Validate replaces its contents, as the empty result
    // of the good list further on shows.
    empty.Validate(messages);
    EXPECT_EQ(messages, "FOUNDATION TYPES BEARING PILES\r"
                        " - Number of types (0 ) is outside its limits (1 - 100)\r"
                        "\r");

    TPLBearingPileTypeList many;
    // One type over the limit of 100. With a wrong count only the count is reported; the 101
    // invalid types add no messages of their own.
    for (int i = 0; i < 101; ++i)
        many.AddNewType(-1); // each one invalid (zero width)
    many.Validate(messages);
    EXPECT_EQ(messages, "FOUNDATION TYPES BEARING PILES\r"
                        " - Number of types (101 ) is outside its limits (1 - 100)\r"
                        "\r");

    TPLBearingPileTypeList good;
    good.AddDefaultTypes();
    good.Validate(messages);
    EXPECT_EQ(messages, "");

    TPLTypeTPList tp;
    tp.AddDefaultTypes();
    tp.GetType(1).Kind = tkBearingPile; // validation makes it a tension pile again
    // One above the highest allowed value. Only the type at fault is named; the other three add
    // nothing to the text.
    tp.GetType(1).TensionMaterial = 4;
    tp.Validate(messages);
    EXPECT_EQ(tp.GetType(1).Kind, tkTensionPile);
    EXPECT_EQ(messages, "FOUNDATION TYPES TENSION PILES\r"
                        "Foundation Type : Rect 250x250\r"
                        " - Material (4 ) is outside its limits (0 - 3)\r"
                        "\r");
}

TEST(TypeList, MaxEquivalentDiameterAndUniqueNames)
{
    TPLBearingPileTypeList list;
    // With no types the result is the very low number the search starts from, so a caller must not
    // take it for a diameter.
    EXPECT_DOUBLE_EQ(list.GetMaxEquivalentDiameter(), -1.0E9);
    list.AddDefaultTypes();
    // The largest default is 0.32 m square, which gives 1.13 * 0.32 = 0.3616 m.
    EXPECT_NEAR(list.GetMaxEquivalentDiameter(), 1.13 * 0.32, 1e-12);

    list.GetType(2).SetName("Rect 220x220");
    list.GetType(3).SetName("Rect 220x220");
    // The first type with a name keeps it; later ones get a number in list order, so references by
    // name still find the first.
    list.MakeNamesUnique();
    EXPECT_EQ(list.GetType(0).GetName(), "Rect 220x220");
    EXPECT_EQ(list.GetType(2).GetName(), "Rect 220x220 (1)");
    EXPECT_EQ(list.GetType(3).GetName(), "Rect 220x220 (2)");
}

TEST(TypeList, ConvertedTypesFromAnOldSectionAreReported)
{
    // A version-1007 section: code 23 becomes 25; code 0 with a round shape is reset.
    std::vector<std::string> lines = {"0 : pile type shown in main graph", "    2 = number of items"};
    std::vector<std::string> first = RoundBlock("Shifted");
    first[1] = "23 : Pile type";
    // This pile type has five extra lines straight after its code, which the second type, with
    // code 0, does not have. They go in before the shortening below, which counts from the end and
    // so is not affected.
    first.insert(first.begin() + 2, {" 0", " 0", " 0", " 0", " 0"});
    first.erase(first.end() - 5, first.end() - 1); // 1007 has no lines of the later options
    std::vector<std::string> second = RoundBlock("Reset");
    second[1] = " 0 : Pile type";
    second.erase(second.end() - 5, second.end() - 1);
    for (const auto& l : first)
        lines.push_back(l);
    for (const auto& l : second)
        lines.push_back(l);
    // Collects the messages of reads made while it exists, so it has to be declared before the
    // read.
    TPLFoundationReadEventsScope relay;
    TPLBearingPileTypeList list;
    TKTextReader r = TKTextReader::FromString(Join(lines));
    list.ReadFromSection(r, 1007);
    EXPECT_TRUE(r.SeekEof());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetType(0).PileType, 25);
    EXPECT_EQ(list.GetType(1).PileType, 25);
    // One message for each type, as both were changed while reading.
    EXPECT_EQ(relay.Messages().size(), 2u);
}
