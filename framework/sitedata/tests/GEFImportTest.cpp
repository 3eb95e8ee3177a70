// GEF import of CPTs: real files with the levels, qc and friction their headers and data say,
// the files that are refused with their messages, and the import rules on small files.
#include <cmath>
#include <fstream>
#include <locale>
#include <sstream>

#include "GEFFile.h"
#include "MKCPTData.h"
#include "MKCPTDataList.h"
#include "MKGEFImport.h"
#include "MKTextFile.h"
#include "PyloraTest.h"
#include "MKFileLimits.h"

namespace {

constexpr double kLevelTol = 1e-9; // levels are ground level minus a depth read from text
constexpr double kValueTol = 1e-9;

std::string Real(const std::string& rel)
{
    return (pylora::testing::SharedDir() / "testdata/gef" / rel).string();
}

// A copy of a real file in a temporary folder: a read may leave its errors file beside it, and
// the shared files stay as they are.
std::string RealCopy(const pylora::testing::TempDir& dir, const std::string& rel)
{
    const auto target = dir / std::filesystem::path(rel).filename().string();
    std::filesystem::copy_file(Real(rel), target, std::filesystem::copy_options::overwrite_existing);
    return target.string();
}

std::string Write(const pylora::testing::TempDir& dir, const std::string& name, const std::string& text)
{
    pylora::testing::WriteAll(dir / name, text);
    return (dir / name).string();
}

std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& m : v)
        s += m + "\n";
    return s;
}

// A CPT file: identification records, then `records`, then the data.
std::string Cpt(const std::string& records, const std::string& data)
{
    return "#GEFID= 1, 1, 0\n#FILEOWNER= tests\n#FILEDATE= 2026, 12, 6\n#PROJECTID= CPT, 4711, 2\n"
           "#COMPANYID= Pylora, 12, 31\n#TESTID= S1\n" +
           records + "#EOH=\n" + data;
}

const std::string kReport11 =
    "#PROCEDURECODE= GEF-CPT-Report, 1, 1, 0, -\n#MEASUREMENTTEXT= 9, NAP, vast vlak\n";

} // namespace

struct ImportCase {
    const char* file;
    int rows;
    int columns; // ColumnCount after the read
    double ground;
    double first[3]; // level, qc, friction of row 1
    double last[3];  // the same of the last row
    const char* ownLevel;
    const char* xySystem;
};

const ImportCase kImportCases[] = {
    // Corrected depth in column 10; void -999999 in qc and friction of the first row.
    {"pygef/cpt.gef", 1004, 5, -0.09, {-0.09, -999999, -999999}, {-20.094, 14.766, -999999}, "NAP", "RD"},
    // 1039 scans in the data block where #LASTSCAN says 1035; inclined, no corrected depth: the
    // depth from the resultant inclination (column 7).
    {"pygef/cpt2.gef", 1039, 5, -1.63, {-1.63, 0.0017, 0.0}, {-12.009579056937, 12.6132, 0.0695}, "NAP", "RD"},
    // Negative penetration lengths, blanks as separators, E-notation.
    {"pygef/cpt3.gef", 5939, 3, 1.24, {1.235, 0.02, 0.0002}, {-28.455, 24.45, 0.1823}, "NAP", "RD"},
    {"pygef/cpt4.gef",
     2021,
     5,
     -4.25,
     {-4.25, 0.0, 0.000553334},
     {-24.405102695095, 26.9762420654, 0.1568971127}, // 20.20 m of length, inclined
     "NAP",
     "RD"},
    {"pygef/cpt5_height_system_00001.gef",
     2021,
     5,
     -4.25,
     {-4.25, 0.0, 0.000553334},
     {-24.405102695095, 26.9762420654, 0.1568971127},
     "Low Water Spring",
     "RD"},
    // Corrected depth in column 7, coordinate system code 0 without a name.
    {"pygef/cpt_class_high.gef",
     1516,
     5,
     -0.63,
     {-0.63, -9999, -9999},
     {-30.447, 10.17, -9999},
     "NAP",
     "Unknown"},
    // The first corrected depths are void (9999): those levels come from the penetration length.
    {"pygef/example.gef", 1484, 5, 3.056, {3.056, 9999, 9999}, {-26.425, 16.46, 0.094}, "NAP", "RD"},
    // Fixed-width data, 12 scans where #LASTSCAN says 3511.
    {"gef-file-to-map/header.gef", 12, 5, 1.14, {1.14, -0.0039, 0.0030}, {1.030049056431, 0.0875, 0.0048}, "NAP", "RD"},
};

class GEFImportRealFile : public ::testing::TestWithParam<ImportCase> {};

TEST_P(GEFImportRealFile, ReadsLevelsQcAndFriction)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    const ImportCase& c = GetParam();
    TKCPTData cpt;
    ASSERT_TRUE(cpt.IsGEFFileAcceptable(Real(c.file), true)) << Joined(cpt.GEFErrors);
    pylora::testing::TempDir dir;
    ASSERT_TRUE(cpt.ReadGEFFile(RealCopy(dir, c.file))) << c.file;
    EXPECT_EQ(cpt.GEFKind, gkCPTReport);
    ASSERT_EQ(cpt.GetRowCount(), c.rows);
    EXPECT_EQ(cpt.GetColumnCount(), c.columns);
    EXPECT_NEAR(cpt.GroundLevel, c.ground, kLevelTol);
    EXPECT_FALSE(cpt.GroundLevelNotMeasured);
    EXPECT_NEAR(cpt.GetLevel(1), c.first[0], kLevelTol);
    EXPECT_NEAR(cpt.GetQc(1), c.first[1], kValueTol);
    EXPECT_NEAR(cpt.GetFriction(1), c.first[2], kValueTol);
    EXPECT_NEAR(cpt.GetLevel(c.rows), c.last[0], 1e-9);
    EXPECT_NEAR(cpt.GetQc(c.rows), c.last[1], kValueTol);
    EXPECT_NEAR(cpt.GetFriction(c.rows), c.last[2], kValueTol);
    EXPECT_EQ(cpt.OwnLevelText, c.ownLevel);
    EXPECT_EQ(cpt.XYCoordinateSystem, c.xySystem);
    EXPECT_FALSE(cpt.ColumnInfos.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, GEFImportRealFile, ::testing::ValuesIn(kImportCases), [](const auto& info) {
    std::string n = std::filesystem::path(info.param.file).stem().string();
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(GEFImport, HeaderValuesOfARealFile)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    pylora::testing::TempDir dir;
    TKCPTData cpt;
    ASSERT_TRUE(cpt.ReadGEFFile(RealCopy(dir, "pygef/cpt.gef")));
    EXPECT_EQ(cpt.GetName(), "CPTU17.8 + 83BITE");
    EXPECT_EQ(cpt.ProjectId, "CPT");
    EXPECT_EQ(cpt.ProjectNumber, "1801726");
    EXPECT_EQ(cpt.FileOwner, "SR1");
    EXPECT_EQ(cpt.FileDate, "2019-2-13");
    EXPECT_EQ(cpt.StartDate, "2019-1-29");
    EXPECT_EQ(cpt.StartTime, "10, 43, 50.000");
    EXPECT_EQ(cpt.GEFVersion, "1, 1, 0");
    EXPECT_EQ(cpt.CompanyId, "Mos Grondmechanica B.V, 24257098, 31");
    EXPECT_EQ(cpt.ReportCode, "GEF-CPT-Report, 1, 1, 2, gefcr112.pdf");
    EXPECT_EQ(cpt.ProcedureCode, "Unknown");
    EXPECT_EQ(cpt.CodeRelease, 1);
    EXPECT_EQ(cpt.CodeUpdate, 2);
    EXPECT_NEAR(cpt.GroundLevelAccuracy, 0.01, 1e-12); // -0.09 with 0.05: two decimals
    EXPECT_NEAR(cpt.XWorld, 79578.38, 1e-9);
    EXPECT_NEAR(cpt.YWorldAccuracy, 0.01, 1e-12);
    EXPECT_NEAR(cpt.PreExcavation, 0.0, kValueTol);
    EXPECT_TRUE(cpt.HasCorrectedDepth);
    EXPECT_TRUE(cpt.IsElectric);
    EXPECT_NEAR(cpt.LevelVoid, -999999.0, kValueTol);
    EXPECT_EQ(TKCPTData::GetRecordField(cpt.MeasurementVars, 3, 2), "0.8");
    EXPECT_EQ(TKCPTData::GetRecordField(cpt.MeasurementVars, 3, 4), "netto oppervlakte co\xC3\xAB"
                                                                    "ffici\xC3\xAB"
                                                                    "nt van de conuspunt");
    EXPECT_EQ(cpt.GetFixedHorizontalLevelText(), "maaiveld");
    EXPECT_EQ(cpt.ColumnInfos.front(), "1, m, Sondeerlengte, 1");
    EXPECT_EQ(cpt.ReportTexts.size(), 3u);

    TKCPTData old;
    ASSERT_TRUE(old.ReadGEFFile(RealCopy(dir, "pygef/cpt3.gef")));
    // Release 1.0 without measurement text 9 gets the default level reference.
    EXPECT_EQ(old.GetFixedHorizontalLevelText(), "MV");
    EXPECT_EQ(TKCPTData::GetRecordField(old.MeasurementTexts, 9, 3), "Fixed Horizontal Level");
    EXPECT_NEAR(old.GroundLevelAccuracy, 0.01, 1e-12); // 1.24 without a stated accuracy
    EXPECT_NEAR(old.XWorldAccuracy, 1.0, 1e-12);       // 110885 with none
    EXPECT_EQ(old.ProjectName, "OVERSTORTEN WESTPOORTWEG");
}

TEST(GEFImport, RefusedFilesSayWhy)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"open-geotechniek-studio/dissipatietest.gef", "dissipation test"},
        {"pygef/example_bore.gef", "is no cone penetration test"},
        {"pygef/cpt_voids.gef", "no #COMPANYID="},
        {"pygef/cpt_pre_excavated.gef", "no #FILEOWNER="},
    };
    for (const Case& c : cases) {
        TKCPTData cpt;
        EXPECT_FALSE(cpt.IsGEFFileAcceptable(Real(c.file), true)) << c.file;
        bool found = false;
        for (const std::string& m : cpt.GEFErrors)
            found = found || m.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.file << "\n" << Joined(cpt.GEFErrors);
        TKCPTData other;
        pylora::testing::TempDir dir;
        EXPECT_FALSE(other.ReadGEFFile(RealCopy(dir, c.file))) << c.file;
        EXPECT_EQ(other.GetRowCount(), 0);
    }
}

TEST(GEFImport, BrokenFilesSayWhy)
{
    struct Case {
        const char* file;
        const char* message;
    } cases[] = {
        {"not_gef.txt", "it is no GEF file"},
        {"missing.gef", "could not be read"},
        {"truncated_header.gef", "does not end with \"#EOH=\""},
        {"too_few_values.gef", "Error in line 20: Scan 2 holds 2 values where #COLUMN= announces 3."},
        {"non_numeric.gef", "'1,30' is no number"},
    };
    // Copies in a temporary folder: a read leaves its errors file beside it.
    pylora::testing::TempDir dir;
    for (const Case& c : cases) {
        const auto source = pylora::testing::DataDir() / "gef" / c.file;
        if (std::filesystem::exists(source)) std::filesystem::copy_file(source, dir / c.file);
        const std::string file = (dir / c.file).string();
        TKCPTData cpt;
        EXPECT_FALSE(cpt.IsGEFFileAcceptable(file, true)) << c.file;
        EXPECT_NE(Joined(cpt.GEFErrors).find(c.message), std::string::npos) << c.file << "\n"
                                                                            << Joined(cpt.GEFErrors);
        TKCPTData other;
        EXPECT_FALSE(other.ReadGEFFile(file)) << c.file;
        EXPECT_EQ(other.GetRowCount(), 0) << c.file;
    }
    // The fixture without faults reads, its void qc kept as the void.
    TKCPTData ok;
    std::filesystem::copy_file(pylora::testing::DataDir() / "gef/small_cpt.gef", dir / "small_cpt.gef");
    ASSERT_TRUE(ok.ReadGEFFile((dir / "small_cpt.gef").string()));
    ASSERT_EQ(ok.GetRowCount(), 4);
    EXPECT_NEAR(ok.GetLevel(4), 1.5 - 0.06, kLevelTol);
    EXPECT_NEAR(ok.GetQc(3), -9999.0, kValueTol);
    EXPECT_FALSE(TKCPTData::IsValidValue(ok.GetQc(3), ok.QcVoid));
}

TEST(GEFImport, FileKinds)
{
    pylora::testing::TempDir dir;
    struct Case {
        std::string records;
        int kind;
    } cases[] = {
        {"#PROCEDURECODE= GEF - CPT - Report, 1, 1, 0\n", gkCPTReport},
        {"#PROCEDURECODE= GEF-CPT-Report\n#REPORTCODE= GEF-BORE-Report\n", gkCPTReport},
        {"#REPORTCODE= GEF-BORE-Report, 1, 0, 0\n", gkBoreReport},
        {"#PROCEDURECODE= GEF-BORE-Qx\n", gkBoreM},
        {"#MEASUREMENTCODE= GEF-CPT-M1\n", gkCPTM},
        {"#COMMENT= none\n", gkUnknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetGEFFileKind(Write(dir, "k.gef", Cpt(c.records + "#COLUMN= 1\n", "1\n"))), c.kind)
            << c.records;
    EXPECT_EQ(GetGEFFileKind((dir / "missing.gef").string()), gkUnknown);
}

TEST(GEFImport, FrictionFromTheFrictionNumber)
{
    pylora::testing::TempDir dir;
    const std::string file = Write(dir, "fn.gef",
                                   Cpt(kReport11 + "#ZID= 31000, 1.0\n#COLUMN= 3\n#COLUMNINFO= 1, m, l, 1\n"
                                                   "#COLUMNINFO= 2, MPa, qc, 2\n#COLUMNINFO= 3, %, Rf, 4\n"
                                                   "#COLUMNVOID= 3, -9999\n",
                                       "0.0 2.0 1.5\n0.5 4.0 -9999\n1.0 3.0 2.0\n"));
    TKCPTData cpt;
    ASSERT_TRUE(cpt.ReadGEFFile(file));
    EXPECT_TRUE(cpt.FrictionPresent);
    EXPECT_TRUE(cpt.FrictionNumberPresent);
    EXPECT_EQ(cpt.GetColumnCount(), 5);
    EXPECT_EQ(TKCPTData::GetRecordField(cpt.MeasurementVars, 6, 2), "1");
    EXPECT_NEAR(cpt.GetFriction(1), 0.03, kValueTol);
    EXPECT_NEAR(cpt.GetFrictionNumber(1), 1.5, kValueTol);
    // A void friction number gives a void friction, not void x qc / 100.
    EXPECT_NEAR(cpt.GetFriction(2), cpt.FrictionVoid, kValueTol);
    EXPECT_NEAR(cpt.GetFriction(3), 0.06, kValueTol);
    EXPECT_NEAR(cpt.GetLevel(3), 0.0, kLevelTol);
}

TEST(GEFImport, LevelsFromCorrectedDepthOrWithoutGroundLevel)
{
    pylora::testing::TempDir dir;
    const std::string columns = "#COLUMN= 3\n#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, MPa, qc, 2\n"
                                "#COLUMNINFO= 3, m, corrected depth, 11\n#COLUMNVOID= 3, -1\n";
    TKCPTData corrected;
    // A scan without a corrected depth takes its level from its penetration length less the offset
    // (length less corrected depth) of the nearest scan with both, the one above it at equal
    // distance (counted in the messages where it has a qc); without either the level is the void.
    // Inclined, the offsets grow with the depth: 0.2 m at the first scan, 0.1 m at the fifth.
    ASSERT_TRUE(corrected.ReadGEFFile(Write(dir, "cd.gef",
                                            Cpt(kReport11 + "#ZID= 31000, 2.0, 0.005\n#COLUMNVOID= 1, -2\n#COLUMNVOID= 2, -9\n" +
                                                    columns,
                                                "10.2 1 10.0\n10.4 1 -1\n10.6 1 -1\n10.8 1 -1\n11.0 1 10.9\n-2 1 -1\n"
                                                "11.2 -9 -1\n"))));
    const double levels[] = {-8.0, -8.2, -8.4, -8.7, -8.9, -1.0 /* no length either: the void */,
                             -9.1 /* no qc: not counted below */};
    ASSERT_EQ(corrected.GetRowCount(), 7);
    for (int i = 1; i <= 7; ++i) EXPECT_NEAR(corrected.GetLevel(i), levels[i - 1], kLevelTol) << i;
    EXPECT_NEAR(corrected.GroundLevelAccuracy, 0.001, 1e-12);
    EXPECT_EQ(corrected.GetColumnCount(), 2);
    EXPECT_NE(Joined(corrected.GEFReadMessages)
                  .find("Warning: 3 scans without a corrected depth (column 3) take their levels from their "
                        "penetration length (column 1) less the offset of the nearest scan with both (length "
                        "less corrected depth, 0.100 m to 0.200 m), from -8.200 m to -8.700 m."),
              std::string::npos)
        << Joined(corrected.GEFReadMessages);

    TKCPTData noZ;
    const std::string warn = Write(dir, "noz.gef", Cpt(kReport11 + columns, "1.5 1 1.5\n2.5 1 2.5\n"));
    ASSERT_TRUE(noZ.ReadGEFFile(warn));
    EXPECT_TRUE(noZ.GroundLevelNotMeasured);
    EXPECT_NEAR(noZ.GroundLevel, 0.0, kLevelTol);
    EXPECT_NEAR(noZ.GetLevel(2), -2.5, kLevelTol);
    // Without a ground level the strict check fails, the project's check (SkipLevelTest) passes.
    EXPECT_FALSE(noZ.IsGEFFileAcceptable(warn, false));
    EXPECT_NE(Joined(noZ.GEFErrors).find("no #ZID="), std::string::npos) << Joined(noZ.GEFErrors);
    EXPECT_TRUE(noZ.IsGEFFileAcceptable(warn, true));
}

TEST(GEFImport, EquivalentQcOfAMechanicalCpt)
{
    pylora::testing::TempDir dir;
    const std::string columns =
        "#ZID= 31000, 0.0\n#COLUMN= 3\n#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, MPa, qc, 2\n"
        "#COLUMNINFO= 3, MPa, equivalent qc, 1005\n";
    struct Case {
        const char* coneType;
        bool wanted;
        double qc;
    } cases[] = {{"2", true, 7.5}, {"2", false, 5.0}, {"4", true, 5.0}};
    for (const Case& c : cases) {
        TKCPTData cpt;
        cpt.EquivalentQcWanted = c.wanted;
        const std::string file =
            Write(dir, "m.gef",
                  Cpt(kReport11 + "#MEASUREMENTVAR= 12, " + c.coneType + ", -, sondeermethode\n" + columns,
                      "1.0 5.0 7.5\n"));
        ASSERT_TRUE(cpt.ReadGEFFile(file));
        EXPECT_NEAR(cpt.GetQc(1), c.qc, kValueTol) << c.coneType << " " << c.wanted;
    }
}

TEST(GEFImport, LevelReferenceRulesAndTheErrorLog)
{
    pylora::testing::TempDir dir;
    const std::string columns =
        "#ZID= 31000, 0.0\n#COLUMN= 2\n#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, MPa, qc, 2\n";
    // Release 1.1 without measurement text 9: refused.
    TKCPTData strict;
    EXPECT_FALSE(strict.ReadGEFFile(
        Write(dir, "r11.gef", Cpt("#PROCEDURECODE= GEF-CPT-Report, 1, 1, 0\n" + columns, "1 2\n"))));
    // Release 1.0: the default reference of the language.
    TKCPTData uk;
    ASSERT_TRUE(uk.ReadGEFFile(Write(
        dir, "r10.gef", Cpt("#PROCEDURECODE= GEF-CPT-Report, 1, 0, 0\n#LANGUAGE= uk\n" + columns, "1 2\n"))));
    EXPECT_EQ(uk.GetFixedHorizontalLevelText(), "GL");
    EXPECT_EQ(uk.Language, "uk");

    // A note (level 5) writes no log; a warning (a #LASTSCAN off, level 13) writes it.
    const std::string noted = Write(dir, "noted.gef", Cpt(kReport11 + "#TESTID= again\n" + columns, "1 2\n"));
    TKCPTData a;
    ASSERT_TRUE(a.ReadGEFFile(noted));
    EXPECT_FALSE(std::filesystem::exists(dir / "noted.gef.errors"));
    const std::string warned = Write(dir, "warned.gef", Cpt(kReport11 + "#LASTSCAN= 9\n" + columns, "1 2\n"));
    TKCPTData b;
    ASSERT_TRUE(b.ReadGEFFile(warned));
    ASSERT_TRUE(std::filesystem::exists(dir / "warned.gef.errors"));
    // A fatal data error: not read, the log tells why; a read that succeeds removes an old log.
    const std::string broken = Write(dir, "broken.gef", Cpt(kReport11 + columns, "1 2\n2 x\n"));
    TKCPTData c;
    EXPECT_FALSE(c.ReadGEFFile(broken));
    std::ifstream log(dir / "broken.gef.errors");
    std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("'x' is no number"), std::string::npos) << text;
    Write(dir, "broken.gef", Cpt(kReport11 + columns, "1 2\n2 3\n"));
    TKCPTData d;
    EXPECT_TRUE(d.ReadGEFFile(broken));
    EXPECT_FALSE(std::filesystem::exists(dir / "broken.gef.errors"));

    // Beside the project of its base name the import keeps to its own file: the project's log
    // stays byte for byte, whether the read succeeds or fails.
    const std::string projectLog = "[LOG FILE]\r\nThe project's own log\r\n";
    std::ofstream(dir / "Site.log", std::ios::binary) << projectLog;
    for (const std::string& data : {std::string("1 2\n2 x\n"), std::string("1 2\n2 3\n")}) {
        const std::string site = Write(dir, "Site.gef", Cpt(kReport11 + columns, data));
        TKCPTData e;
        (void)e.ReadGEFFile(site);
        std::ifstream kept(dir / "Site.log", std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), projectLog);
    }
}

// The log beside a file is in the file's own encoding, so that it shows the file's texts as the file
// does: a degree sign in a line the reader quotes comes back as the same bytes and reads as "°".
TEST(GEFImport, TheLogKeepsTheEncodingOfItsFile)
{
    pylora::testing::TempDir dir;
    const std::string columns =
        "#ZID= 31000, 0.0\n#COLUMN= 2\n#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, MPa, qc, 2\n";
    struct Case {
        const char* What;
        std::string Bom, Degree;
    } cases[] = {{"UTF-8", "", "\xC2\xB0"}, {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF", "\xC2\xB0"},
                 {"Windows-1252", "", "\xB0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A header line that is no record is quoted in the log (a warning), with its degree sign.
        const std::string file = Write(dir, "angle.gef",
                                       c.Bom + Cpt(kReport11 + "hoek 12" + c.Degree + " noord\n" + columns, "1 2\n"));
        TKCPTData cpt;
        ASSERT_TRUE(cpt.ReadGEFFile(file));
        const std::filesystem::path log = dir / "angle.gef.errors";
        ASSERT_TRUE(std::filesystem::exists(log));
        std::ifstream in(log, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.rfind(c.Bom, 0), 0u);
        EXPECT_NE(bytes.find("hoek 12" + c.Degree + " noord"), std::string::npos) << bytes;
        EXPECT_EQ(bytes.find("?"), std::string::npos) << bytes;
        EXPECT_NE(bytes.find("\r\n"), std::string::npos);
        TKTextReader reader = OpenTextFile(log, file_kinds::Text);
        std::string text;
        while (!reader.Eof())
            text += reader.ReadLine() + "\n";
        EXPECT_NE(text.find("hoek 12\xC2\xB0 noord"), std::string::npos) << text;
    }
}

TEST(GEFImport, AccuracyAndDecimalCount)
{
    struct Case {
        double eps, value, accuracy;
    } cases[] = {{0.01, 1.25, 0.01}, {0.005, 1.2, 0.001}, {0.0, 3.0, 1.0}, {0.0, 0.1234567, 1e-6}};
    for (const Case& c : cases)
        EXPECT_NEAR(AccuracyOf(c.eps, c.value), c.accuracy, 1e-15) << c.value;
    EXPECT_EQ(DecimalCount(12.5), 1);
    EXPECT_EQ(DecimalCount(-3.0), 0);
}

TEST(GEFImport, HeaderValuesGoBackIntoTheOpenState)
{
    pylora::testing::TempDir dir;
    TKCPTData cpt;
    ASSERT_TRUE(cpt.ReadGEFFile(Write(
        dir, "p.gef",
        Cpt(kReport11 +
                "#STARTDATE= 2024, 3, 11\n#XYID= 31000, 100.5, 200.25, 0.1, 0.01\n#ZID= 0, -1.5, 0.01\n"
                "#MEASUREMENTTEXT= 8, eigen vlak, hoogtesysteem\n#MEASUREMENTVAR= 13, 1.5, m, voorgegraven\n"
                "#COLUMN= 2\n#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, MPa, qc, 2\n",
            "1 2\n"))));
    EXPECT_EQ(cpt.OwnLevelText, "eigen vlak");
    EXPECT_EQ(cpt.StartDate, "2024-3-11");
    EXPECT_THROW(cpt.PutGEFHeaderValues(), EGefError); // nothing open
    TGefFile g;
    TGefOpenState open(g);
    cpt.PutGEFHeaderValues();
    EXPECT_EQ(g.get_xyid_kaarttype(), 31000);
    EXPECT_NEAR(g.get_xyid_y(), 200.25, 1e-12);
    EXPECT_EQ(g.get_zid_hoogtetype(), 0);
    EXPECT_EQ(TKCPTData::GetRecordField(cpt.MeasurementTexts, 8, 2), "eigen vlak");
    EXPECT_EQ(g.get_startdate_jaar(), 2024);
    EXPECT_EQ(g.get_startdate_maand(), 3);
    EXPECT_EQ(g.get_startdate_dag(), 11);
    EXPECT_EQ(g.get_projectid_subproject(), "2");
    EXPECT_EQ(g.get_testid(), "S1");
    EXPECT_NEAR(g.get_measurementvar_waarde(13), 1.5, 1e-6);
    EXPECT_EQ(g.get_measurementvar_eenheid(13), "m");
    EXPECT_EQ(g.get_measurementtext_tekst(9), "NAP");
}

// ----- messages of the read ---------------------------------------------------------------------

bool AnyHas(const std::vector<std::string>& v, const std::string& what)
{
    for (const std::string& m : v)
        if (m.find(what) != std::string::npos) return true;
    return false;
}

std::string ReadText(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(GEFImport, WarningsComeWithASuccessfulRead)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    pylora::testing::TempDir dir;
    // #LASTSCAN= promises 3511 scans; the file holds 12.
    TKCPTDataList list;
    ASSERT_TRUE(list.ReadGEFFile(RealCopy(dir, "gef-file-to-map/header.gef"), false));
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.GetCPT(0)->GetRowCount(), 12);
    EXPECT_TRUE(
        AnyHas(list.ReadMessages,
               "Warning: #LASTSCAN= says 3511 scans, but the data block holds 12; the file may have been "
               "cut short"))
        << Joined(list.ReadMessages);

    // A ground level written with decimal commas, and scans before #FIRSTSCAN=.
    const std::string file = Write(dir, "comma.gef",
                                   Cpt(kReport11 + "#ZID= 31000, -0,09, 0,05\n#FIRSTSCAN= 2\n#COLUMN= 2\n"
                                                   "#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, MPa, qc, 2\n",
                                       "0.0 1\n1.0 2\n2.0 3\n"));
    TKCPTData cpt;
    ASSERT_TRUE(cpt.ReadGEFFile(file));
    EXPECT_NEAR(cpt.GroundLevel, -0.09, kLevelTol);
    ASSERT_EQ(cpt.GetRowCount(), 2);
    EXPECT_NEAR(cpt.GetLevel(1), -1.09, kLevelTol);
    EXPECT_TRUE(AnyHas(cpt.GEFReadMessages,
                       "#ZID= is written with decimal commas: '31000, -0,09, 0,05' is read "
                       "as 31000, -0.09, 0.05."))
        << Joined(cpt.GEFReadMessages);
    EXPECT_TRUE(AnyHas(cpt.GEFReadMessages, "#FIRSTSCAN= 2: the 1 scans before it in the data block are not "
                                            "imported"))
        << Joined(cpt.GEFReadMessages);
    TKCPTData clean;
    ASSERT_TRUE(
        clean.ReadGEFFile(Write(dir, "clean.gef",
                                Cpt(kReport11 + "#ZID= 31000, 1.0\n#COLUMN= 2\n#COLUMNINFO= 1, m, l, 1\n"
                                                "#COLUMNINFO= 2, MPa, qc, 2\n",
                                    "0.0 1\n1.0 2\n"))));
    // Nothing but that its levels are uncorrected: the file gives no inclination.
    EXPECT_EQ(clean.GEFReadMessages,
              std::vector<std::string>{"Note: the file has neither a corrected depth nor an inclination: the levels "
                                       "are its penetration lengths, uncorrected for any inclination of the cone."});
}

// An inclined CPT without a corrected depth: each length step counts with the cosine of its
// inclination, computed here from the file's own columns, and the summary says so.
TEST(GEFImport, AnInclinedCPTWithoutACorrectedDepthTakesItsDepthFromTheInclination)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    const std::string file = "pygef/cpt4.gef"; // length in column 1, resultant inclination in 5
    std::ifstream in(Real(file.c_str()));
    std::string line;
    bool data = false;
    double depth = 0.0, length = 0.0, cosine = 1.0;
    while (std::getline(in, line)) {
        if (!data) {
            data = line.rfind("#EOH", 0) == 0;
            continue;
        }
        std::vector<double> fields;
        std::stringstream row(line);
        for (std::string field; std::getline(row, field, ';');)
            if (!field.empty() && field != "\r") {
                // The file's points, whatever the locale.
                std::istringstream number(field);
                number.imbue(std::locale::classic());
                double value = 0.0;
                number >> value;
                fields.push_back(value);
            }
        if (fields.size() < 5) continue;
        if (std::fabs(fields[4] - 9999.0) > 1e-5) cosine = std::cos(std::fabs(fields[4]) * M_PI / 180.0);
        depth += std::max(fields[0] - length, 0.0) * cosine;
        length = std::max(length, fields[0]);
    }
    ASSERT_NEAR(length, 20.20, 1e-9);
    ASSERT_GT(length - depth, 0.04); // a real inclination: 4.5 cm over 20 m

    TKCPTDataList list;
    pylora::testing::TempDir dir;
    ASSERT_TRUE(list.ReadGEFFile(RealCopy(dir, file.c_str()), false));
    const TKCPTData& cpt = *list.GetCPT(0);
    EXPECT_NEAR(cpt.GetBottomLevel(), -4.25 - depth, 1e-6);
    EXPECT_TRUE(AnyHas(list.ReadMessages,
                       "Warning: the file has no corrected depth: the levels are derived from the penetration "
                       "length and the inclination (column 5), each length step times the cosine of its "
                       "inclination; the deepest scan lies at -24.405 m, 0.045 m above its penetration length."))
        << Joined(list.ReadMessages);
}

TEST(GEFImport, EveryRefusalNamesItsCause)
{
    const std::string twoColumns = "#COLUMN= 2\n#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, MPa, qc, 2\n";
    struct Case {
        const char* name;
        std::string text; // empty: no file
        bool acceptable;  // passes the project's check (SkipLevelTest)
        const char* cause;
    } cases[] = {
        {"span", Cpt(kReport11 + "#ZID= 31000, 0.0\n" + twoColumns, "0 1\n20000 2\n"), true,
         "its levels span 20000.00 m (from 0.00 to -20000.00), more than the 10000 m a CPT can span"},
        {"void_levels",
         Cpt(kReport11 + "#ZID= 31000, 0.0\n#COLUMNVOID= 1, -1\n" + twoColumns, "-1 1\n-1 2\n"), true,
         "none of its 2 rows has a valid level"},
        {"second_column",
         Cpt(kReport11 + "#ZID= 31000, 0.0\n#COLUMN= 2\n#COLUMNINFO= 1, m, l, 1\n"
                         "#COLUMNINFO= 2, MPa, fs, 3\n",
             "0 1\n1 2\n"),
         false, "its column 2 is not the cone resistance (quantity number 2)"},
        {"ground_level", Cpt(kReport11 + "#ZID= 31000, -0,09\n" + twoColumns, "0 1\n1 2\n"), false,
         "#ZID= can be read in two ways"},
        {"borehole", Cpt("#REPORTCODE= GEF-BORE-Report, 1, 0, 0\n" + twoColumns, "0 1\n"), false,
         "it is a borehole (GEF-BORE), no CPT"},
        {"missing", "", false, "it does not exist"},
    };
    pylora::testing::TempDir dir;
    for (const Case& c : cases) {
        const std::string file = c.text.empty() ? (dir / "missing.gef").string()
                                                : Write(dir, std::string(c.name) + ".gef", c.text);
        TKCPTData check;
        EXPECT_EQ(check.IsGEFFileAcceptable(file, true), c.acceptable) << c.name << "\n"
                                                                       << Joined(check.GEFErrors);
        TKCPTDataList list;
        EXPECT_FALSE(list.ReadGEFFile(file, false)) << c.name;
        EXPECT_EQ(list.Count(), 0);
        ASSERT_FALSE(list.ReadMessages.empty()) << c.name;
        const std::string& last = list.ReadMessages.back();
        EXPECT_EQ(last.rfind("The file " + std::filesystem::path(file).filename().string() +
                                 " is not imported as a CPT: ",
                             0),
                  0u)
            << last;
        EXPECT_NE(last.find(c.cause), std::string::npos) << c.name << "\n" << Joined(list.ReadMessages);
        // The reason also stands in the log beside a file that was read.
        const auto log = GEFImportErrorsFileName((dir / (std::string(c.name) + ".gef")).string());
        if (c.text.empty() || std::string(c.name) == "borehole")
            EXPECT_FALSE(std::filesystem::exists(log)) << c.name;
        else
            EXPECT_NE(ReadText(log).find(last), std::string::npos) << c.name << "\n" << ReadText(log);
    }
}

TEST(GEFImport, PorePressureOnlyWhenTheFileHasTheColumn)
{
    // Columns 1, 2, 3 and 4 (friction number): five columns after the read, no pore pressure.
    const std::string withoutU = "#COLUMN= 4\n#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, MPa, qc, 2\n"
                                 "#COLUMNINFO= 3, MPa, fs, 3\n#COLUMNINFO= 4, %, Rf, 4\n";
    const std::string withU = "#COLUMN= 3\n#COLUMNINFO= 1, m, l, 1\n#COLUMNINFO= 2, MPa, qc, 2\n"
                              "#COLUMNINFO= 3, MPa, u2, 6\n";
    struct Case {
        std::string columns, data;
        bool pressure;
        int count;
    } cases[] = {{withoutU, "0 1 0.01 1\n1 2 0.02 1\n", false, 5}, {withU, "0 1 0.1\n1 2 0.2\n", true, 4}};
    pylora::testing::TempDir dir;
    for (const Case& c : cases) {
        TKCPTDataList list;
        ASSERT_TRUE(list.ReadGEFFile(
            Write(dir, "u.gef", Cpt(kReport11 + "#ZID= 31000, 0.0\n" + c.columns, c.data)), false));
        const TKCPTData& cpt = *list.GetCPT(0); // a copy of the CPT the file was read into
        EXPECT_EQ(cpt.GetColumnCount(), c.count);
        EXPECT_EQ(cpt.WaterPressurePresent, c.pressure);
        // Five columns keep a place for the pore pressure: only a measured one counts.
        EXPECT_EQ(cpt.HasWaterPressure(), c.pressure);
        // Saved in the project and read back.
        TKTextWriter w = TKTextWriter::ToMemory();
        ASSERT_TRUE(list.GetCPT(0)->WriteToTextFile(w));
        TKCPTData back;
        TKTextReader r = TKTextReader::FromString(w.Text());
        ASSERT_TRUE(back.ReadFromTextFile(r, 1024)) << back.LastError;
        EXPECT_EQ(back.GetColumnCount(), c.count);
        EXPECT_EQ(back.WaterPressurePresent, c.pressure);
    }
}
