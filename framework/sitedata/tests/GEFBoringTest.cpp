// Boreholes: the record, and the GEF-BORE import on a real file and on small error fixtures.
#include <cmath>
#include <fstream>

#include "MKBoring.h"
#include "MKBortekDefinition.h"
#include "MKNumbers.h"
#include "MKSoilErrors.h"
#include "PyloraTest.h"

namespace {

// Drives TKBoring through its GEF-BORE import and, in the last two tests, as a record without a
// file. Most import tests build a text with Bore and Scans, put it in a temporary folder with
// Write, and then check the layers, Messages and LastError that ReadGEFBoreFile leaves behind. The
// import finds its code texts through search folders that are global state, so a CodeTextFolder
// has to exist before the read and is undone at the end of its scope. Layer, component and
// sample-record numbers count from 1, while Messages and Samples are plain vectors that count from
// 0.
constexpr double kLevelTol = 1e-9;

// The path lies in the shared test data, so the calling test runs PYLORA_REQUIRE_SHARED first.
std::string Real(const std::string& rel)
{
    return (pylora::testing::SharedDir() / "testdata/gef" / rel).string();
}

// Code texts from the shipped data folder (or a given one) while a test runs.
struct CodeTextFolder {
    // Replaces the whole list of search folders by this one, so a code text file missing here is
    // not picked up from another folder.
    explicit CodeTextFolder(const std::filesystem::path& folder) { SetDataFileFolders({folder}); }
    CodeTextFolder() : CodeTextFolder(pylora::testing::SourceDir() / "data") {}
    // Runs on an early return from a failed ASSERT too, so the next test does not inherit this
    // folder.
    ~CodeTextFolder() { SetDataFileFolders({}); }
};

// Returns the path as a string, ready for ReadGEFBoreFile. The file lives in dir, so dir has to
// stay in scope until the read is done.
std::string Write(const pylora::testing::TempDir& dir, const std::string& name, const std::string& text)
{
    pylora::testing::WriteAll(dir / name, text);
    return (dir / name).string();
}

// A GEF-BORE file with two depth columns and a sand-median column; `records` before #EOH=.
std::string Bore(const std::string& records, const std::string& data)
{
    // There is no #ZID= record here, so a borehole made from this text has no ground level unless
    // `records` adds one. The last number of each #COLUMNINFO= is the quantity: 1 for the top, 2
    // for the bottom, 8 for the sand median. Each line of `records` needs its own line end,
    // because #EOH= follows directly. RefusedFilesAndTheirMessages cuts pieces out of this text by
    // their exact wording and length.
    return "#GEFID= 1, 1, 0\n#TESTID= B1\n#PROJECTID= DINO-BOR\n#FILEOWNER= tests\n#FILEDATE= 2026, 3, 4\n"
           "#COMPANYID= Pylora\n#REPORTCODE= GEF-BORE-Report, 1, 0, 0\n#COLUMN= 3\n"
           "#COLUMNINFO= 1, m, top, 1\n#COLUMNINFO= 2, m, bottom, 2\n#COLUMNINFO= 3, mm, zandmediaan, 8\n"
           "#COLUMNVOID= 3, -9999.99\n#COLUMNSEPARATOR= ;\n#RECORDSEPARATOR= !\n" +
           records + "#EOH=\n" + data;
}

// Makes n layers of 1 m that join up, with the median void. Scans(2) gives 0.0 to 1.0 and 1.0 to
// 2.0, both 'Z' and 'GR'.
std::string Scans(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::to_string(i) + ".0;" + std::to_string(i + 1) + ".0;-9999.99;'Z';'GR';!\n";
    return s;
}

// Finds a layer by its level, so that a test need not know its number. The result counts from 1;
// -1 means no layer starts there, and callers assert a result above 0 before they use it.
int LayerWithTop(const TKBoring& b, double top)
{
    for (int i = 1; i <= b.GetLayerCount(); ++i)
        if (std::fabs(b.GetStoredTopLevel(i) - top) < kLevelTol) return i;
    return -1;
}

} // namespace

TEST(GEFBoring, ReadsTheRealBoreholeFile)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    CodeTextFolder folder;
    TKBoring b;
    ASSERT_TRUE(b.ReadGEFBoreFile(Real("pygef/example_bore.gef"))) << b.LastError;
    EXPECT_TRUE(b.Messages.empty());
    EXPECT_EQ(b.Source, 1);
    EXPECT_EQ(b.GEFKind, 1);
    EXPECT_EQ(b.GetName(), "B25D0598");
    ASSERT_EQ(b.GetLayerCount(), 102);
    // Every level below hangs from this value: a depth d in the file becomes -4.0 - d.
    EXPECT_NEAR(b.GroundLevel, -4.0, kLevelTol);
    EXPECT_EQ(b.HeightSystem, "NAP");
    EXPECT_EQ(b.XYCoordinateSystem, "RD");
    EXPECT_EQ(b.XText, "115300");
    EXPECT_NEAR(b.WorldY, 480250.0, kLevelTol);
    EXPECT_FALSE(b.XYMissing);
    EXPECT_EQ(b.ProjectName, "Koude/warmte opslag");
    EXPECT_EQ(b.MeasurementText6, "Wild"); // "Wilde,W.de" cut to four characters
    EXPECT_EQ(b.MeasurementText13, "Westerlo Boringen B.V., Helmond");
    // The whole text is compared, down to the comma and blank at its end.
    EXPECT_EQ(b.MeasurementCode, "Onbekend, 0, 0, 0, ");
    EXPECT_EQ(b.DescriptionStandard, 3);
    EXPECT_EQ(b.BoringMethod, 20); // "LUC"
    // The same depth as the top of layer 1: -4.0 - 7.40 = -11.40.
    EXPECT_NEAR(b.MeasurementVar13, 7.40, kLevelTol);
    EXPECT_EQ(b.FileDate, "2010-4-8");
    EXPECT_TRUE(b.QuantityColumns.Q8);
    EXPECT_NEAR(b.Quantity8Void, -9999.99, kLevelTol);
    EXPECT_FALSE(b.ColumnInfos.empty());

    // First and last layers: levels are the ground level minus the depths.
    EXPECT_NEAR(b.GetStoredTopLevel(1), -11.40, kLevelTol);
    // -4.0 - 12.50 = -16.50; in the same way the last scan, 152.00 to 153.00, gives -156.0 and
    // -157.0.
    EXPECT_NEAR(b.GetStoredBottomLevel(1), -16.50, kLevelTol);
    EXPECT_NEAR(b.GetStoredTopLevel(102), -156.0, kLevelTol);
    EXPECT_NEAR(b.GetStoredBottomLevel(102), -157.0, kLevelTol);
    EXPECT_EQ(b.LayerData(1).SoilCode, "NBE");
    // The description joins two fields with a semicolon: the soil text in capitals, then the text
    // of the second field.
    EXPECT_EQ(b.GetLayerDescription(1), "NIET BENOEMD; geen monster");

    // 'Zg1';'GR';'ZMGO';'GG2' with a sand median of 270.
    EXPECT_EQ(b.GetSoilDescription(3), "zand, zwak grindig");
    // Only the main soil, up to the first comma, is put in capitals; the admixture keeps its small
    // letters.
    EXPECT_EQ(b.GetLayerDescription(3), "ZAND, zwak grindig; grijs");
    EXPECT_EQ(b.GetComponentKind(3, 1), 5);
    // The main soil gets what the admixture leaves: g1 counts 10 %, so sand has 100 - 10 = 90 %.
    EXPECT_EQ(b.GetComponentPercentage(3, 1), 90);
    EXPECT_EQ(b.GetComponentKind(3, 2), 6);
    EXPECT_EQ(b.GetComponentPercentage(3, 2), 10);
    EXPECT_NEAR(b.GetQuantity8(3), 270.0, kLevelTol);
    // The lines are optional, so their presence is asserted before they are dereferenced.
    ASSERT_TRUE(b.LayerData(3).Field3Lines.has_value());
    EXPECT_EQ(*b.LayerData(3).Field3Lines, std::vector<std::string>{"ZMGO"});
    // AdditionalLines holds the fields from the third on, Field3Lines the third alone.
    EXPECT_EQ(*b.LayerData(3).AdditionalLines, (std::vector<std::string>{"ZMGO", "GG2"}));

    // 'Kz3g2';'GR';'ZMGO';'MG2';'KMST' at 59 m: clay 65 %, sand 20 %, gravel 15 %.
    const int kz = LayerWithTop(b, -63.0);
    // The top at 59 m is level -4.0 - 59 = -63.0. A result of -1 must stop the test here, as it is
    // no layer number for the calls below.
    ASSERT_GT(kz, 0);
    EXPECT_EQ(b.GetComponentKind(kz, 1), 1);
    EXPECT_EQ(b.GetComponentPercentage(kz, 1), 65);
    EXPECT_EQ(b.GetComponentPercentage(kz, 2), 20);
    EXPECT_EQ(b.GetComponentKind(kz, 3), 6);
    EXPECT_EQ(b.GetComponentPercentage(kz, 3), 15);

    // A sand-median code is kept only where the median was measured.
    const int unmeasured = LayerWithTop(b, -120.0); // 116-117 m, median void
    ASSERT_GT(unmeasured, 0);
    // Depth 116 m is level -120.0. Layer 3 kept ZMGO beside its median of 270; here the median is
    // void and only FN5 is left.
    EXPECT_EQ(*b.LayerData(unmeasured).AdditionalLines, std::vector<std::string>{"FN5"});
}

// A refusal is reported in two places: LastError has a reason in each case, while Messages gets an
// entry only for the missing depth column. The loop checks both, so a message that moves from one
// to the other is noticed.
TEST(GEFBoring, RefusedFilesAndTheirMessages)
{
    pylora::testing::TempDir dir;
    CodeTextFolder folder;
    struct Case {
        const char* name;
        std::string text;
        const char* message; // in Messages; "" for none
        const char* error;   // in LastError
    } cases[] = {
        {"cpt", "#GEFID= 1, 1, 0\n#PROCEDURECODE= GEF-CPT-Report\n#COLUMN= 2\n#EOH=\n0 1\n", "",
         "no GEF-BORE file"},
        {"not_gef", "plain text\n", "", "no GEF file"},
        {"no_owner",
         [] {
             // The record is 18 characters long with its line end, so the whole line disappears
             // and no blank line stays behind.
             std::string s = Bore("", Scans(2));
             return s.replace(s.find("#FILEOWNER= tests\n"), 18, "");
         }(),
         "", "required identification record"},
        {"no_depth",
         [] {
             // The 15 characters replaced differ only in the last one: column 2 now holds quantity
             // 9 instead of 2, so no column gives the bottom depth.
             std::string s = Bore("", Scans(2));
             return s.replace(s.find("2, m, bottom, 2"), 15, "2, m, bottom, 9");
         }(),
         "This file has no top or bottom depth.", "no top or bottom depth"},
        {"too_many", Bore("", Scans(501)), "", "holds 501 layers"},
        {"not_a_number", Bore("", "0.0;1.0;-9999.99;'Z';!\n1.0;x;-9999.99;'Z';!\n"), "",
         "Scan 2, column 2: 'x' is no number"},
        {"too_few", Bore("", "0.0;1.0;-9999.99;'Z';!\n1.0;!\n"), "", "Scan 2 holds 1 values"},
    };
    for (const Case& c : cases) {
        TKBoring b;
        EXPECT_FALSE(b.ReadGEFBoreFile(Write(dir, std::string(c.name) + ".gef", c.text))) << c.name;
        // A successful import sets Source to 1; after a refusal it is still 0, so the record does
        // not pass for one read from a file.
        EXPECT_EQ(b.Source, 0) << c.name;
        // Tests the first character: an empty text stands for a case without messages.
        if (*c.message) {
            ASSERT_EQ(b.Messages.size(), 1u) << c.name;
            EXPECT_EQ(b.Messages[0].Text, c.message);
        } else {
            EXPECT_TRUE(b.Messages.empty()) << c.name;
        }
        EXPECT_NE(b.LastError.find(c.error), std::string::npos) << c.name << ": " << b.LastError;
    }
    // The other side of the limit: 501 layers are refused above, exactly 500 are still read.
    TKBoring exact;
    EXPECT_TRUE(exact.ReadGEFBoreFile(Write(dir, "500.gef", Bore("", Scans(500))))) << exact.LastError;
    EXPECT_EQ(exact.GetLayerCount(), 500);
}

// Three folders give three outcomes: one with only the Dutch file, one that does not exist, and
// the shipped one with both languages. Each has its own block, so the search folders are put back
// before the next one is set.
TEST(GEFBoring, CodeTextFileOfTheLanguage)
{
    pylora::testing::TempDir dir;
    std::filesystem::create_directories(dir / "codes");
    std::filesystem::copy_file(pylora::testing::SourceDir() / "data/GEFBORENL.DAT",
                               dir / "codes/GEFBORENL.DAT");
    const std::string uk = Write(dir, "uk.gef", Bore("#LANGUAGE= UK\n", Scans(1)));
    // Without a #LANGUAGE= record the Dutch file is the one looked for, as the message of the
    // second block shows.
    const std::string nl = Write(dir, "nl.gef", Bore("", Scans(1)));
    {
        CodeTextFolder folder(dir / "codes");
        TKBoring b;
        ASSERT_TRUE(b.ReadGEFBoreFile(uk)) << b.LastError;
        ASSERT_EQ(b.Messages.size(), 1u);
        // Falling back to the Dutch texts is only information: the read succeeds, and the soil
        // comes out as "zand" although the file asks for UK.
        EXPECT_EQ(b.Messages[0].Of, TKBoringMessage::Kind::Information);
        EXPECT_EQ(b.Messages[0].Text,
                  "The file GEFBOREUK.DAT could not be found, GEFBORENL.DAT is used in stead.");
        EXPECT_EQ(b.GetSoilDescription(1), "zand");
    }
    {
        // This folder is not created, so there is no Dutch file to fall back on and the import
        // fails.
        CodeTextFolder folder(dir / "empty");
        TKBoring b;
        EXPECT_FALSE(b.ReadGEFBoreFile(nl));
        ASSERT_EQ(b.Messages.size(), 1u);
        EXPECT_EQ(b.Messages[0].Text, "The file GEFBORENL.DAT could not be found.");
    }
    {
        CodeTextFolder folder;
        TKBoring b;
        ASSERT_TRUE(b.ReadGEFBoreFile(uk));
        EXPECT_TRUE(b.Messages.empty());
        EXPECT_EQ(b.GetSoilDescription(1), "sand");
    }
}

// Without a ground level a borehole from the surface starts at level 0, shown as "0", not "-0".
TEST(GEFBoring, WithoutGroundLevelFromTheSurface)
{
    pylora::testing::TempDir dir;
    CodeTextFolder folder;
    TKBoring b;
    ASSERT_TRUE(b.ReadGEFBoreFile(Write(dir, "surface.gef", Bore("", "0;1.5;-9999.99;'Zk';!\n1.5;3.0;210;'Z';!\n"))))
        << b.LastError;
    EXPECT_TRUE(b.GroundLevelMissing);
    EXPECT_EQ(b.GroundLevel, 0.0);
    // The comparison above also holds for -0.0, so the sign bit has to be looked at separately.
    // Taking the negative of depth 0 would give just such a zero.
    EXPECT_FALSE(std::signbit(b.GroundLevel));
    EXPECT_FALSE(std::signbit(b.GetStoredTopLevel(1)));
    EXPECT_EQ(FormatPoint("%.2f", {b.GroundLevel}), "0.00");
}

TEST(GEFBoring, WithoutGroundLevelAndWithSamples)
{
    pylora::testing::TempDir dir;
    CodeTextFolder folder;
    // Three samples; the second has a date that is no date: it is skipped, the others stay.
    const std::string samples =
        "#SPECIMENVAR= 1, 3, -, aantal monsters\n"
        "#SPECIMENVAR= 11, 1.0, m, top\n#SPECIMENVAR= 12, 1.5, m, bottom\n"
        "#SPECIMENTEXT= 11, M1\n#SPECIMENTEXT= 12, 2024-03-11\n#SPECIMENTEXT= 13, 10:45\n"
        "#SPECIMENTEXT= 14, g\n#SPECIMENTEXT= 16, dik\n"
        "#SPECIMENTEXT= 18, M2\n#SPECIMENTEXT= 19, 11-03\n"
        "#SPECIMENVAR= 25, 2.0, m, top\n#SPECIMENVAR= 26, 2.5, m, bottom\n"
        "#SPECIMENTEXT= 25, M3\n";
    // The records of sample n start at number 11 + 7 * (n - 1): 11 for M1, 18 for M2, 25 for M3.
    // The first two #SPECIMENVAR= of such a block are the top and bottom depth.
    TKBoring b;
    ASSERT_TRUE(b.ReadGEFBoreFile(Write(
        dir, "noz.gef", Bore(samples, "0.5;1.5;-9999.99;'Zk';'GR';!\n1.5;3.0;210;'NBE PU';!\n9;9.5;1;!\n"))))
        << b.LastError;
    EXPECT_TRUE(b.GroundLevelMissing);
    // With no ground level in the file, depths count down from level 0: 0 - 1.5 = -1.5.
    EXPECT_NEAR(b.GetStoredTopLevel(2), -1.5, kLevelTol);
    EXPECT_NEAR(b.GroundLevel, -0.5, kLevelTol); // the top of layer 1
    // 'Zk': a second part with a letter and no digit counts 15 %.
    EXPECT_EQ(b.GetComponentPercentage(1, 1), 85);
    EXPECT_EQ(b.GetComponentKind(1, 2), 1);
    EXPECT_EQ(b.GetComponentPercentage(1, 2), 15);
    EXPECT_EQ(b.GetComponentKind(2, 1), 9); // 'NBE PU': rubble
    EXPECT_EQ(b.GetComponentPercentage(2, 1), 100);
    // A scan without text fields is a layer in use with levels 0.0.
    EXPECT_EQ(b.GetLayerCount(), 3);
    // Its depths of 9 and 9.5 are not used, otherwise the top would be -9.
    EXPECT_NEAR(b.GetStoredTopLevel(3), 0.0, kLevelTol);

    // SampleCount is the number the file announces; Samples holds only those that could be read,
    // so the two may differ.
    EXPECT_EQ(b.SampleCount, 3);
    ASSERT_EQ(b.Samples.size(), 2u);
    ASSERT_EQ(b.Messages.size(), 1u);
    EXPECT_EQ(b.Messages[0].Of, TKBoringMessage::Kind::Warning);
    EXPECT_EQ(b.Messages[0].Text, "The boring sample data could not be read properly.");
    const TKBoringSample& s1 = *b.Samples[0];
    EXPECT_EQ(s1.Text1, "M1");
    // The depth is taken from level 0, not from the ground level of -0.5 derived above, which
    // would give -1.5.
    EXPECT_NEAR(s1.TopLevel, -1.0, kLevelTol);
    EXPECT_NEAR(s1.BottomLevel, -1.5, kLevelTol);
    EXPECT_EQ(s1.Date, std::chrono::year_month_day(std::chrono::year(2024), std::chrono::month(3),
                                                   std::chrono::day(11)));
    EXPECT_EQ(s1.Time, std::chrono::seconds(10 * 3600 + 45 * 60));
    EXPECT_TRUE(s1.FlagG);
    EXPECT_TRUE(s1.FlagDik);
    EXPECT_EQ(b.Samples[1]->Text1, "M3");
    // The records numbered 1, 11, 12, 25 and 26: those of the samples stay in the list as well.
    EXPECT_EQ(b.SpecimenVars.size(), 5u);
}

TEST(GEFBoring, LayerDescriptionsMethodsAndColours)
{
    TKBoring b;
    b.SetMaterialIndex(1, 1);
    b.SetMaterialIndex(2, 1);
    b.LayerData(1).SoilDescription = "zand, zwak grindig";
    b.LayerData(1).Field2Description = "grijs";
    b.LayerData(2).SoilDescription = "geen monster";
    // Not read from a file: no descriptions.
    EXPECT_EQ(b.GetLayerDescription(1), "");
    // Source decides whether descriptions are given at all; the texts set above are the same
    // before and after this line.
    b.Source = 1;
    EXPECT_EQ(b.GetLayerDescription(1), "ZAND, zwak grindig; grijs");
    // Without a comma the whole soil text is put in capitals, and without a second field no
    // semicolon follows.
    EXPECT_EQ(b.GetLayerDescription(2), "GEEN MONSTER");
    EXPECT_EQ(b.GetLayerDescription(3), "");
    EXPECT_EQ(b.GetField2Description(1), "grijs");

    // The code is looked up ignoring case. A code that is not known gives 48, which is also the
    // value of a new record.
    b.SetBoringMethod("pul");
    EXPECT_EQ(b.BoringMethod, 25);
    EXPECT_TRUE(b.IsPulseMethod());
    EXPECT_TRUE(b.IsNoSampleLayer(2));
    EXPECT_FALSE(b.IsNoSampleLayer(1));
    b.SetBoringMethod("XYZ");
    EXPECT_EQ(b.BoringMethod, 48);
    EXPECT_FALSE(b.IsPulseMethod());

    struct Case {
        int index;
        TColor colour;
    } cases[] = {{0, 0x808080}, {127, 0x808080}, {-1, 0x808080}, {126, 0x00FFFF}, {1, 0x008000},
                 {8, 0x00FF00}, {15, 0xFF00FF},  {20, 0x0000FF}, {33, 0x00FF00},  {62, 0x00FFFF}};
    for (const Case& c : cases) {
        // The same layer is recoloured for every case. Indexes 0, -1 and 127 give the grey
        // 0x808080, while 126 still has a colour of its own.
        b.SetMaterialIndex(1, c.index);
        EXPECT_EQ(b.GetLayerColor(1), c.colour) << c.index;
    }
    // Just outside the ranges: layers run from 1 to 500 and components from 1 to 10. These calls
    // throw instead of giving a default.
    EXPECT_THROW(b.GetLayerColor(501), ESoilRangeError);
    EXPECT_THROW(b.GetComponentKind(1, 11), ESoilRangeError);
    EXPECT_THROW(b.GetQuantity8(0), ESoilRangeError);
    EXPECT_EQ(b.GetStateColor(), 0u);
    b.Highlighted = true;
    EXPECT_EQ(b.GetStateColor(), 0x0000FFu);
    // Both flags are set now, and the grey of Grayed wins over the highlight colour.
    b.Grayed = true;
    EXPECT_EQ(b.GetStateColor(), 0x808080u);
    EXPECT_EQ(b.GetLabel(1), "BORING (1)");
    EXPECT_EQ(b.GetLabel(0), "");
}

TEST(GEFBoring, DefaultsAndIndependentCopies)
{
    auto source = std::make_unique<TKBoring>();
    EXPECT_EQ(source->GetName(), "BORING (1)");
    EXPECT_EQ(source->OutlineWidth, 2);
    EXPECT_EQ(source->Language, "NL");
    EXPECT_EQ(source->BoringMethod, 48);
    EXPECT_TRUE(source->XYMissing);
    // A tolerance of 0.0 asks for exactly the void value.
    EXPECT_NEAR(source->GroundLevel, BoringVoidValue, 0.0);
    ASSERT_NE(source->TopView, nullptr);
    source->SetMaterialIndex(1, 1);
    source->SetTopLevel(1, 0.0);
    source->SetBottomLevel(1, -1.0);
    source->LayerData(1).AdditionalLines = std::vector<std::string>{"a"};
    source->Samples.push_back(std::make_unique<TKBoringSample>());
    source->Samples.back()->Text1 = "M1";
    source->MeasurementTexts.push_back("9, NAP");
    source->Source = 1;
    auto copy = TKBoring::CreateCopy(source.get());
    // The source is destroyed before the copy is looked at, so that a copy still leaning on the
    // source's samples, lines or top view would not get through unnoticed.
    source.reset();
    ASSERT_EQ(copy->GetLayerCount(), 1);
    EXPECT_EQ(copy->Source, 1);
    ASSERT_EQ(copy->Samples.size(), 1u);
    EXPECT_EQ(copy->Samples[0]->Text1, "M1");
    EXPECT_EQ(*copy->LayerData(1).AdditionalLines, std::vector<std::string>{"a"});
    EXPECT_EQ(copy->MeasurementTexts.size(), 1u);
    ASSERT_NE(copy->TopView, nullptr);
}
