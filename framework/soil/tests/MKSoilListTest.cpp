/*
 * Exercises the soil collection as a whole: writing and reading it as text, naming, ownership,
 * colours, sorting, merging, and what is left after a failed read. The fixture supplies an English
 * interface language and a list tied to the foundation module's definition, which newly added
 * soils then point to. Reading goes from a header line to a count line and then through one block
 * per soil, and the tests cut or damage that sequence at different points. The last test works on
 * the process-wide collection instead of the fixture's list, so it has to empty it again.
 */
#include <exception>
#include <string>
#include <vector>

#include "MKLanguage.h"
#include "MKLayers.h"
#include "MKNumbers.h"
#include "MKSoilDefinition.h"
#include "MKSoilErrors.h"
#include "MKSoilList.h"
#include "MKSoilParameters.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "PyloraLanguage.h"
#include "PyloraTest.h"

using pylora::testing::InterfaceLanguage;

namespace {

// The message of the error nested in E, where a reader says where it failed.
std::string NestedText(const std::exception& E)
{
    try {
        std::rethrow_if_nested(E);
    } catch (const std::exception& inner) {
        return inner.what();
    }
    return {};
}

std::unique_ptr<TKSoil> Named(const std::string& name)
{
    auto s = std::make_unique<TKSoil>();
    s->SetName(name);
    return s;
}

std::vector<std::string> Names(const TKSoilList& list)
{
    std::vector<std::string> names;
    for (int i = 0; i < list.Count(); ++i)
        names.push_back(list.GetSoil(i).GetName());
    return names;
}

// Members are built in the order declared and destroyed in reverse, so the list is gone before the
// definition it points to. The language object is built first and lasts for the whole test, which
// the expected name "Undetermined" relies on.
class SoilList : public ::testing::Test {
protected:
    SoilList()
    {
        foundation.AddModule(kSoilModuleFoundation);
        list.SetSoilDefinition(&foundation);
    }
    InterfaceLanguage english{lnEnglish};
    TKSoilDefinition foundation;
    TKSoilList list;
};

TEST_F(SoilList, CollectionWrittenAndReadBackFieldForField)
{
    TKSoilDefinition all;
    all.AddModule(0);
    list.SetSoilDefinition(&all);
    // The comma in the second name checks that a name line is taken whole.
    const char* names[] = {"Clay", "Sand, clean", "Peat"};
    for (int i = 0; i < 3; ++i) {
        TKSoil* s = list.AddNewSoil(-1);
        s->SetName(names[i]);
        // The values differ per soil, so swapped or repeated blocks would show: SoilPhi becomes
        // 17.5, 27.5 and 37.5.
        s->SoilGamDry = 14.5 + i;
        s->SoilGamWet = 18.25 + i;
        s->SoilPhi = 17.5 + 10 * i;
        s->SoilCohesion = 2.0 * i;
        s->SoilSoilType = static_cast<std::int8_t>(i + 1);
        s->SoilUseTension = i != 1;
        s->SoilNumberOfTestsPhi = 7 * i;
        s->SoilStressTableName = "Curve " + std::to_string(i);
        s->SoilDistPhi = 0;
    }
    list.AddUndeterminedSoil();
    // Kept non-const because ReadFromStrings changes the lines it is given: it removes the header.
    std::vector<std::string> lines = [&] {
        std::vector<std::string> l;
        list.WriteToStrings(l, GetSoilVersion());
        return l;
    }();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "[SOIL COLLECTION]");
    // Three named soils and the undetermined one.
    EXPECT_EQ(lines[1], "    4 = number of items");
    EXPECT_EQ(lines.back(), "[END OF SOIL COLLECTION]");

    TKSoilList back;
    back.SetSoilDefinition(&all);
    back.ReadFromStrings(lines, GetSoilVersion());
    ASSERT_EQ(back.Count(), 4);
    EXPECT_EQ(back.GetReadError(), "");
    const TKSoilParameters& p = SoilParameters();
    for (int i = 0; i < 4; ++i) {
        const TKSoil& a = list.GetSoil(i);
        const TKSoil& b = back.GetSoil(i);
        EXPECT_EQ(b.GetName(), a.GetName());
        EXPECT_EQ(b.GetIndex(), i);
        EXPECT_EQ(b.GetDefinition(), &all);
        for (const TSoilField& f : SoilLineFields()) {
            // Kind tells which of the member pointers in the field row applies to this parameter.
            switch (f.Kind) {
            case TSoilFieldKind::Double:
                // Doubles are compared as formatted text, because the file holds only the decimals
                // of the parameter's format and the exact value may be lost.
                EXPECT_EQ(p.FormatValueWithPoint(f.Name, b.*f.DoubleField),
                          p.FormatValueWithPoint(f.Name, a.*f.DoubleField))
                    << i << " " << f.Name;
                break;
            case TSoilFieldKind::Boolean:
                EXPECT_EQ(b.*f.BooleanField, a.*f.BooleanField) << f.Name;
                break;
            case TSoilFieldKind::Enumeration:
                EXPECT_EQ(b.*f.EnumerationField, a.*f.EnumerationField) << f.Name;
                break;
            case TSoilFieldKind::Integer:
                EXPECT_EQ(b.*f.IntegerField, a.*f.IntegerField) << f.Name;
                break;
            case TSoilFieldKind::Text:
                EXPECT_EQ(b.*f.TextField, a.*f.TextField) << f.Name;
                break;
            }
        }
    }
    // The clipboard text gives the same block.
    TKSoilList pasted;
    ASSERT_TRUE(pasted.ReadFromText(list.WriteToText(GetSoilVersion()), GetSoilVersion()));
    EXPECT_EQ(Names(pasted), Names(list));
    // A soil block without the collection header is refused, and the four soils read before stay.
    EXPECT_FALSE(pasted.ReadFromText("[SOIL]\r\n", GetSoilVersion()));
    EXPECT_EQ(pasted.Count(), 4);
}

TEST_F(SoilList, ReadFromStringsNeedsTheHeaderLine)
{
    list.Add(Named("Keep"));
    // The leading blank is enough to make the first line something other than the header. A single
    // soil's "[SOIL]" line is less strict and may have blanks around it.
    std::vector<std::string> lines = {" [SOIL COLLECTION]", "    1 = number of items", "[SOIL]", "New",
                                      "[END OF SOIL]",      "[END OF SOIL COLLECTION]"};
    // Reading consumes the lines, so the failing case works on a copy and the original is kept for
    // the good case.
    std::vector<std::string> blank = lines;
    list.ReadFromStrings(blank, GetSoilVersion());
    EXPECT_EQ(Names(list), std::vector<std::string>{"Keep"});
    EXPECT_TRUE(blank.empty()); // a first line that is not the header clears the lines
    std::vector<std::string> none;
    // Empty input leaves the list as it was.
    list.ReadFromStrings(none, GetSoilVersion());
    EXPECT_EQ(list.Count(), 1);
    lines[0] = "[SOIL COLLECTION]";
    list.ReadFromStrings(lines, GetSoilVersion());
    // A successful read replaces the contents instead of adding to them: "Keep" is gone.
    EXPECT_EQ(Names(list), std::vector<std::string>{"New"});
    EXPECT_EQ(lines.front(), "    1 = number of items"); // the header line is taken out
}

TEST_F(SoilList, ColoursAndDefinitionOfNewSoils)
{
    TKSoil* first = list.AddNewSoil(-1);
    EXPECT_EQ(first->SoilColor, static_cast<std::int32_t>(GetDefaultColor(1)));
    EXPECT_EQ(first->GetDefinition(), &foundation);
    // Brings the list to 17 soils, one past the point where the default colours start again, so
    // colour 17 equals colour 1.
    for (int i = 2; i <= 17; ++i)
        list.AddNewSoil(-1);
    EXPECT_EQ(list.GetSoil(16).SoilColor, static_cast<std::int32_t>(GetDefaultColor(17)));
    EXPECT_EQ(GetDefaultColor(17), GetDefaultColor(1));
    // An index with no soil to copy gives null and adds nothing; -1 asks for a new soil instead of
    // a copy.
    EXPECT_EQ(list.AddNewSoil(99), nullptr);
    EXPECT_EQ(list.Count(), 17);
    list.GetSoil(3).SetName("Copied");
    TKSoil* copy = list.AddNewSoil(3);
    EXPECT_EQ(copy->GetName(), "Copied");
    // A copy takes over the name but not the colour. It gets the colour for the new count, 18
    // here.
    EXPECT_EQ(copy->SoilColor, static_cast<std::int32_t>(GetDefaultColor(18)));
    list.InsertCopy(0);
    EXPECT_EQ(list.Count(), 19);
    // The copy goes in at the front, yet its colour still follows the count of 19 and not position
    // 0.
    EXPECT_EQ(list.GetSoil(0).SoilColor, static_cast<std::int32_t>(GetDefaultColor(19)));
}

TEST_F(SoilList, NamesAndAddSoil)
{
    list.Add(Named("Clay"));
    auto clay = Named("clay");
    // AddSoil takes the pointer by reference and empties it only on success. A refusal, here
    // because "clay" equals "Clay" without regard to case, leaves the soil with the caller,
    // although its definition has been set by then.
    EXPECT_FALSE(list.AddSoil(clay));
    ASSERT_NE(clay, nullptr); // stays the caller's
    EXPECT_EQ(clay->GetDefinition(), &foundation);
    auto blank = Named("  ");
    try {
        list.AddSoil(blank);
        FAIL() << "no error";
    } catch (const ESoilListError& e) {
        EXPECT_STREQ(e.what(), "Soil has no name");
    }
    EXPECT_NE(blank, nullptr);
    auto sand = Named("Sand");
    EXPECT_TRUE(list.AddSoil(sand));
    EXPECT_EQ(sand, nullptr);
    EXPECT_EQ(list.IndexOfName("SAND"), 1);
    EXPECT_EQ(list.FindSoil("nothing"), nullptr);
    // Add accepts a soil without a name, where AddSoil throws; a search for the empty name still
    // finds nothing.
    list.Add(Named(""));
    EXPECT_EQ(list.IndexOfName(""), -1);
}

TEST_F(SoilList, UndeterminedWhereItWasPut)
{
    list.Add(Named("Sand"));
    list.AddUndeterminedSoil();
    // The second call adds nothing, as the undetermined soil is already present.
    list.AddUndeterminedSoil();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Sand", "Undetermined"}));
    const TKSoil& u = list.GetSoil(1);
    // 16777215 is 0xFFFFFF, white.
    EXPECT_EQ(u.SoilColor, 16777215);
    EXPECT_DOUBLE_EQ(u.SoilGamDry, 0.01);
    EXPECT_DOUBLE_EQ(u.SoilGamWet, 0.02);
    EXPECT_EQ(u.GetDefinition(), &foundation);

    // Soils added later go after it: a soil's number stays its position.
    list.AddNewSoil(-1)->SetName("Peat");
    list.Add(Named("Clay"));
    auto loam = Named("Loam");
    list.AddSoil(loam);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Sand", "Undetermined", "Peat", "Clay", "Loam"}));
    // The selection is an index, so sorting has to move it along with the soil: Clay goes from 3
    // to 0.
    list.SelectedIndex = 3; // Clay
    list.SortByName();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Clay", "Loam", "Peat", "Sand", "Undetermined"}));
    EXPECT_EQ(list.SelectedIndex, 0);

    // A display order that leaves the collection alone.
    list.Add(Named("aardvark"));
    const auto sorted = list.SortedByName();
    // A plain byte comparison would put the lower-case "aardvark" after "Undetermined"; here it
    // comes first, so case is ignored.
    EXPECT_EQ(sorted.front()->GetName(), "aardvark");
    EXPECT_EQ(list.GetSoil(list.Count() - 1).GetName(), "aardvark");

    // Read back in the order of the file, and written again the same.
    TKSoilList read;
    // There is no closing collection line here. The count of 2 is enough for the read to finish.
    std::vector<std::string> lines = {"[SOIL COLLECTION]", "2 = number of items", "[SOIL]", "Undetermined",
                                            "[END OF SOIL]",     "[SOIL]",              "Gravel", "[END OF SOIL]"};
    read.ReadFromStrings(lines, GetSoilVersion());
    EXPECT_EQ(Names(read), (std::vector<std::string>{"Undetermined", "Gravel"}));
    TKSoilList again;
    again.ReadFromText(read.WriteToText(GetSoilVersion()), GetSoilVersion());
    EXPECT_EQ(Names(again), Names(read));

    // Accented letters fold like A-Z: one soil, whatever the letter case.
    auto upper = Named("\u00C9b\u00E8ne");
    ASSERT_TRUE(list.AddSoil(upper));
    auto lower = Named("\u00E9B\u00C8NE");
    EXPECT_FALSE(list.AddSoil(lower));
    EXPECT_EQ(list.IndexOfName("\u00E9b\u00E8ne"), list.Count() - 1);

    // The name of the undetermined soil is taken from the interface language in force when it is
    // added.
    InterfaceLanguage dutch(lnDutch);
    TKSoilList nl;
    nl.AddUndeterminedSoil();
    EXPECT_EQ(nl.GetSoil(0).GetName(), "Onbepaald");
}

TEST_F(SoilList, AddMissingSoils)
{
    list.Add(Named("CLAY"));
    TKSoilList source;
    source.Add(Named("Clay"));
    source.Add(Named("Sand"));
    source.AddUndeterminedSoil();
    list.AddMissingSoils(source);
    // "Clay" is skipped because "CLAY" is there already, and the undetermined soil is not carried
    // over. The added soil gets the receiving list's definition; the source has none set.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"CLAY", "Sand"}));
    EXPECT_EQ(list.GetSoil(1).GetDefinition(), &foundation);
}

TEST_F(SoilList, ReadErrorsAndFailures)
{
    // A soil block that does not start with "[SOIL]" keeps its defaults; reading goes on.
    std::vector<std::string> lines{"[SOIL COLLECTION]", "    2 = number of items", "[SOIL-X]", "[SOIL]", "Sand",
                                   "[END OF SOIL]", "[END OF SOIL COLLECTION]"};
    list.ReadFromStrings(lines, GetSoilVersion());
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetSoil(0).GetName(), "");
    EXPECT_EQ(list.GetSoil(1).GetName(), "Sand");
    // The read error holds the header that was expected, not the line that was found.
    EXPECT_EQ(list.GetReadError(), "[SOIL]");

    // A value that is no number: the soils read before stay, the message names soil and line.
    TKTextReader r =
        TKTextReader::FromLines({"    3 = number of items", "[SOIL]", "Clay", "SoilPhi=20", "[END OF SOIL]",
                                 "[SOIL]", "Sand", "SoilPhi=abc", "[END OF SOIL]"},
                                "project.pli");
    try {
        list.ReadFromFile(r, GetSoilVersion());
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
        EXPECT_EQ(NestedText(e), "soil 2 of 3 (\"Sand\"), line 8 of \"project.pli\"");
    }
    // The two soils of the previous read are gone too: a failed read leaves just what it completed
    // itself.
    EXPECT_EQ(Names(list), std::vector<std::string>{"Clay"});
    EXPECT_DOUBLE_EQ(list.GetSoil(0).SoilPhi, 20);

    // Input that ends in the middle: the file error, naming the soil.
    TKTextReader end = TKTextReader::FromLines({"2", "[SOIL]", "Clay", "[END OF SOIL]"}, "short.pli");
    try {
        list.ReadFromFile(end, GetSoilVersion());
        FAIL() << "no error";
    } catch (const EKObjectFileError& e) {
        EXPECT_STREQ(e.what(), "InputFile ReadError");
        // The second soil has no name yet, so the message gives its number alone.
        EXPECT_EQ(NestedText(e), "soil 2 of 2, at the end of \"short.pli\"");
    }
    EXPECT_EQ(Names(list), std::vector<std::string>{"Clay"});

    // A count line that is no number fails as the file's own error.
    TKTextReader noCount = TKTextReader::FromLines({"x = number of items"});
    EXPECT_THROW(list.ReadFromFile(noCount, GetSoilVersion()), ETextFileFormatError);
    // An integer beyond 32 bits.
    TKTextReader big = TKTextReader::FromLines({"1", "[SOIL]", "Big", "SoilColor=1e10", "[END OF SOIL]"});
    // 1e10 is a valid number, so it passes the conversion and fails on the 32-bit limit of
    // 2147483647.
    EXPECT_THROW(list.ReadFromFile(big, GetSoilVersion()), ESoilRangeError);
}

TEST_F(SoilList, LayerColourComesFromTheProcessCollection)
{
    // This collection is shared by the whole process; without the ClearAll at the end, Peat would
    // remain in it for later tests.
    TKSoilList& soils = SoilCollection();
    auto peat = Named("Peat");
    peat->SoilColor = 0x123456;
    soils.Add(std::move(peat));
    TKLayers layers;
    layers.SetTopLevel(1, 0);
    layers.SetBottomLevel(1, -1);
    layers.SetMaterialIndex(1, 3);
    layers.SetMaterialName(1, "PEAT");
    // The colour is found by material name, ignoring case. The material index stays 3 throughout,
    // and changing the name alone turns the result into the fallback red.
    EXPECT_EQ(layers.GetLayerColor(1), 0x123456u);
    layers.SetMaterialName(1, "Nothing");
    EXPECT_EQ(layers.GetLayerColor(1), RGBColor(255, 0, 0));
    soils.ClearAll();
}

} // namespace
