// The GEF reader on real files as site-investigation companies deliver them, on small fixtures
// of its error cases, and on the reading rules for sloppy files.
#include <cmath>
#include <fstream>
#include <sstream>

#include "GEFFile.h"
#include "MKCPTData.h"
#include "MKFileLimits.h"
#include "PyloraBadFiles.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;

namespace {

// Checks TGefFile along the path its users take: read a file or a text, let test_gef judge the
// header, the data or the CPT report, then ask for values. Reading succeeds for many damaged
// files; the faults come out in test_gef, which leaves messages and a level behind. Messages takes
// those messages out, so the order of tests and Messages calls matters. Small cases start from the
// header SmallCpt builds and change it with Replace. Tables of cases drive the parameterized
// tests, and the real files come from a shared folder that each such test asks for first.
constexpr double kValueTol = 1e-9; // numbers as written in the file, read with from_chars
constexpr double kCoordTol = 1e-6;

std::filesystem::path Real(const std::string& rel)
{
    return pylora::testing::SharedDir() / "testdata/gef" / rel;
}
// These fixtures belong to the tests themselves, so no check for the shared folder is needed.
std::filesystem::path Fixture(const std::string& name)
{
    return pylora::testing::DataDir() / "gef" / name;
}

// Empties the message queue of g: get_error_code hands out one code after another and gives 0 when
// none is left. A second call returns only what was added since, so a test that needs the messages
// twice keeps the result.
std::vector<std::string> Messages(TGefFile& g)
{
    std::vector<std::string> out;
    while (int code = g.get_error_code())
        out.push_back(g.get_error_text(code));
    return out;
}

// A match on part of a message is enough, so the cases need not repeat the whole text.
bool AnyContains(const std::vector<std::string>& v, const std::string& what)
{
    for (const std::string& s : v)
        if (s.find(what) != std::string::npos) return true;
    return false;
}

// Used for the output of a failed check, one message per line.
std::string Join(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& m : v)
        s += m + "\n";
    return s;
}

// A minimal valid CPT header; `extra` goes before #EOH=, the data after it.
std::string SmallCpt(const std::string& extra, const std::string& data, const std::string& eol = "\n")
{
    std::string h = "#GEFID= 1, 1, 0" + eol + "#FILEOWNER= t" + eol + "#FILEDATE= 2026, 1, 2" + eol +
                    "#PROJECTID= CPT, 1" + eol + "#COMPANYID= c, 1, 31" + eol + "#TESTID= T" + eol +
                    "#PROCEDURECODE= GEF-CPT-Report, 1, 1, 2" + eol + "#COLUMN= 3" + eol +
                    "#COLUMNINFO= 1, m, l, 1" + eol + "#COLUMNINFO= 2, MPa, qc, 2" + eol +
                    "#COLUMNINFO= 3, MPa, fs, 3" + eol + "#ZID= 31000, 0.5" + eol +
                    "#MEASUREMENTTEXT= 9, MV, level" + eol + extra;
    // `extra` comes straight before #EOH=, so it has to bring its own line end, in the same style
    // as eol.
    return h + "#EOH=" + eol + data;
}

// `s` with the first occurrence of `from` replaced by `to`.
std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    // When `from` is not found, s comes back unchanged. The texts to replace therefore have to
    // follow the wording of SmallCpt to the letter, blanks included.
    std::size_t at = s.find(from);
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
}

} // namespace

// ----- real files -----------------------------------------------------------------------------

struct RealCase {
    const char* file;
    int columns;
    int scans;
    double first[3]; // columns 1..3 of scan 1
    double last[3];  // columns 1..3 of the last scan
    // Whether each of the tests "Header", "Data" and "GEF-CPT-Report" must pass.
    bool header, data, cpt;
};

// Void values such as -999999 or 9999 stand here as they are in the file, because get_data does
// not filter them out. The borehole and the dissipation test have sound headers and data but are
// no CPT report, hence their last false.
const RealCase kRealCases[] = {
    {"pygef/cpt.gef", 10, 1004, {0.0, -999999, -999999}, {20.05, 14.766, 14.808}, true, true, true},
    {"pygef/cpt2.gef", 8, 1039, {0.0, 0.0017, 0.0}, {10.38, 12.6132, 0.0695}, true, true, true},
    {"pygef/cpt3.gef", 3, 5939, {-0.005, 0.02, 0.0002}, {-29.695, 24.45, 0.1823}, true, true, true},
    {"pygef/cpt4.gef",
     5,
     2021,
     {0.0, 0.0, 0.000553334},
     {20.20, 26.9762420654, 0.1568971127},
     true,
     true,
     true},
    {"pygef/cpt5_height_system_00001.gef",
     5,
     2021,
     {0.0, 0.0, 0.000553334},
     {20.20, 26.9762420654, 0.1568971127},
     true,
     true,
     true},
    {"pygef/cpt_class_high.gef", 7, 1516, {0.0, -9999, -9999}, {30.3, 10.17, -9999}, true, true, true},
    {"pygef/example.gef", 9, 1484, {0.0, 9999, 9999}, {29.66, 16.46, 0.094}, true, true, true},
    {"gef-file-to-map/header.gef", 9, 12, {0.0, -0.0039, 0.0030}, {0.11, 0.0875, 0.0048}, true, true, true},
    {"pygef/example_bore.gef", 9, 102, {7.40, 12.50, -9999.99}, {152.00, 153.00, 290.00}, true, true, false},
    {"open-geotechniek-studio/dissipatietest.gef",
     4,
     8,
     {0.0, 0.520, 0.3000},
     {3600.0, 0.498, 0.0700},
     true,
     true,
     false},
};

class GEFRealFile : public ::testing::TestWithParam<RealCase> {};

// Runs once for each row of kRealCases. The first and last scan are both checked, so a scan lost
// or added on the way shows up in the values as well as in the count.
TEST_P(GEFRealFile, ReadsColumnsScansAndValues)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    const RealCase& c = GetParam();
    TGefFile g;
    ASSERT_EQ(g.read_gef(Real(c.file)), 1) << c.file;
    // The part after << is evaluated only when the check fails. A passing check therefore leaves
    // the messages in the queue.
    EXPECT_EQ(g.test_gef("Header"), c.header ? 1 : 0) << Join(Messages(g));
    EXPECT_EQ(g.test_gef("Data"), c.data ? 1 : 0) << Join(Messages(g));
    EXPECT_EQ(g.test_gef("GEF-CPT-Report"), c.cpt ? 1 : 0) << Join(Messages(g));
    // Warnings are allowed in real files; only a fatal level would make them unusable.
    EXPECT_FALSE(TGefLevel::IsFatal(g.get_error_level_all()));
    ASSERT_EQ(g.get_column(), c.columns);
    ASSERT_EQ(g.get_nr_scans(), c.scans);
    EXPECT_EQ(g.get_lastscan(), c.scans);
    for (int col = 1; col <= 3; ++col) {
        // Columns and scans count from 1 in TGefFile, but the arrays of the case start at 0, hence
        // col - 1.
        EXPECT_NEAR(g.get_data(col, 1), c.first[col - 1], kValueTol) << c.file << " column " << col;
        EXPECT_NEAR(g.get_data(col, c.scans), c.last[col - 1], kValueTol) << c.file << " column " << col;
    }
    // One past the last scan, one past the last column and column 0 each throw.
    EXPECT_THROW(g.get_data(1, c.scans + 1), EGefError);
    EXPECT_THROW(g.get_data(c.columns + 1, 1), EGefError);
    EXPECT_THROW(g.get_data(0, 1), EGefError);
}

// A test name may hold only letters, digits and underscores, so other characters become
// underscores. The stem leaves out folder and extension: "pygef/cpt.gef" is named cpt. Two rows
// with the same stem in different folders would give the same name twice, which GoogleTest
// rejects.
INSTANTIATE_TEST_SUITE_P(Files, GEFRealFile, ::testing::ValuesIn(kRealCases), [](const auto& info) {
    std::string n = std::filesystem::path(info.param.file).stem().string();
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// One file checked record by record. The getters give texts as UTF-8 whatever the encoding of the
// file was.
TEST(GEFRealFiles, HeaderRecordsOfAWindows1252File)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    TGefFile g;
    ASSERT_EQ(g.read_gef(Real("pygef/cpt.gef")), 1);
    EXPECT_EQ(g.get_testid(), "CPTU17.8 + 83BITE");
    EXPECT_EQ(g.get_projectid_type(), "CPT");
    EXPECT_EQ(g.get_projectid_nummer(), "1801726");
    EXPECT_EQ(g.get_projectid_subproject(), "");
    EXPECT_EQ(g.get_companyid_naam(), "Mos Grondmechanica B.V");
    EXPECT_EQ(g.get_companyid_nummer(), "24257098");
    EXPECT_EQ(g.get_companyid_landcode(), 31);
    EXPECT_EQ(g.get_filedate_jaar(), 2019);
    EXPECT_EQ(g.get_filedate_maand(), 2);
    EXPECT_EQ(g.get_filedate_dag(), 13);
    EXPECT_EQ(g.get_gefid_release(), 1);
    EXPECT_EQ(g.get_gefid_versie(), 1);
    EXPECT_EQ(g.get_zid_hoogtetype(), 31000);
    EXPECT_NEAR(g.get_zid_z(), -0.09, kCoordTol);
    EXPECT_NEAR(g.get_zid_epsz(), 0.05, kCoordTol);
    EXPECT_EQ(g.get_xyid_kaarttype(), 31000);
    EXPECT_NEAR(g.get_xyid_x(), 79578.38, kCoordTol);
    EXPECT_NEAR(g.get_xyid_y(), 424838.97, kCoordTol);
    // This file carries a #REPORTCODE= and no #PROCEDURECODE=. The flag tells whether a record is
    // there, so it is asked before the values.
    EXPECT_EQ(g.get_procedurecode_flag(), 0);
    ASSERT_EQ(g.get_reportcode_flag(), 1);
    EXPECT_EQ(g.get_reportcode_code(), "GEF-CPT-Report");
    EXPECT_EQ(g.get_reportcode_update(), 2);
    EXPECT_EQ(g.get_reportcode_isoref(), "gefcr112.pdf");
    // The byte 0xEB is Windows-1252 "ë": the file is no valid UTF-8, so it is decoded as Windows-1252.
    EXPECT_EQ(g.get_measurementvar_grootheid(3), "netto oppervlakte co\xC3\xAB"
                                                 "ffici\xC3\xAB"
                                                 "nt van de conuspunt");
    EXPECT_NEAR(g.get_measurementvar_waarde(12), 4.0, kValueTol);
    EXPECT_EQ(g.get_measurementtext_tekst(5), "Sondeerrups 1; 12400 kg; geen ankers");
    EXPECT_EQ(g.get_measurementtext_toelichting(5), "sondeerequipment");
    // The column number and the quantity number are two things: column 10 holds quantity 11.
    EXPECT_EQ(g.get_columninfo_nummer(10), 11);
    EXPECT_EQ(g.get_columninfo_eenheid(4), "MPa");
    EXPECT_EQ(g.get_columninfo_grootheid(4), "Plaatselijke wrijving");
    // Column 1 has no void; each #COLUMNVOID applies to its own column.
    EXPECT_EQ(g.get_columnvoid_flag(1), 0);
    EXPECT_EQ(g.get_columnvoid_flag(2), 1);
    EXPECT_NEAR(g.get_columnvoid(2), -999999.0, kValueTol);
    // Columns that cannot exist give flag 0 here, whereas get_data throws for them.
    EXPECT_EQ(g.get_columnvoid_flag(0), 0);
    EXPECT_EQ(g.get_columnvoid_flag(-3), 0);
    EXPECT_EQ(g.get_starttime_uur(), 10);
    EXPECT_EQ(g.ColumnSeparator(), ';');
    EXPECT_EQ(g.RecordSeparator(), '!');
}

// Three files with different habits of writing: accuracies left out, a code with leading zeros,
// and CR LF line ends.
TEST(GEFRealFiles, SpacedKeywordsMissingDeltasAndOldCodes)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    TGefFile g;
    ASSERT_EQ(g.read_gef(Real("pygef/cpt3.gef")), 1);
    EXPECT_EQ(g.get_procedurecode_code(), "CPT-Report");
    EXPECT_EQ(g.get_procedurecode_release(), 1);
    EXPECT_EQ(g.get_procedurecode_versie(), 0);
    // The record counts as present although its accuracies are missing; these are then 0.0, as is
    // that of #ZID=.
    EXPECT_EQ(g.get_xyid_flag(), 1);
    EXPECT_NEAR(g.get_xyid_x(), 110885.0, kCoordTol);
    EXPECT_NEAR(g.get_xyid_epsx(), 0.0, kCoordTol);
    EXPECT_NEAR(g.get_zid_z(), 1.24, kCoordTol);
    EXPECT_NEAR(g.get_zid_epsz(), 0.0, kCoordTol);
    EXPECT_EQ(g.get_testid(), "A01-1");
    EXPECT_EQ(g.get_projectname(), "OVERSTORTEN WESTPOORTWEG");
    EXPECT_EQ(g.ColumnSeparator(), ' ');

    TGefFile h;
    ASSERT_EQ(h.read_gef(Real("pygef/cpt5_height_system_00001.gef")), 1);
    // Leading zeros do not matter: the code is read as the number 1.
    EXPECT_EQ(h.get_zid_hoogtetype(), 1); // "00001"

    TGefFile k;
    ASSERT_EQ(k.read_gef(Real("pygef/cpt_class_high.gef")), 1); // CR LF line ends
    EXPECT_EQ(k.get_xyid_kaarttype(), 0);
    EXPECT_EQ(k.get_language(), "NL");
    EXPECT_NEAR(k.get_starttime_seconde(), 0.0, kValueTol);
    EXPECT_EQ(k.get_columninfo_nummer(5), 135);
    EXPECT_EQ(k.get_reportcode_code(), "GEF-CPT-Report");
}

TEST(GEFRealFiles, LastScanThatDisagreesWithTheDataIsAWarning)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    TGefFile g;
    ASSERT_EQ(g.read_gef(Real("gef-file-to-map/header.gef")), 1);
    EXPECT_EQ(g.test_gef("Header"), 1);
    // The announced 3511 scans do not fail the test. The 12 that are there are usable, so the
    // difference is only a data warning.
    EXPECT_EQ(g.test_gef("Data"), 1);
    EXPECT_EQ(g.get_error_level_all(), TGefLevel::DataWarning);
    auto m = Messages(g);
    EXPECT_TRUE(AnyContains(m, "#LASTSCAN= says 3511 scans, but the data block holds 12")) << Join(m);
}

TEST(GEFRealFiles, BoreholeTextFields)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    TGefFile g;
    ASSERT_EQ(g.read_gef(Real("pygef/example_bore.gef")), 1);
    EXPECT_EQ(g.gbr_is_gbr(), 1);
    EXPECT_EQ(g.get_reportcode_code(), "GEF-BORE-Report");
    EXPECT_EQ(g.get_measurementcode_code(), "Onbekend");
    EXPECT_EQ(g.get_companyid_naam(), "IF Technology");
    EXPECT_EQ(g.get_companyid_nummer(), "");
    EXPECT_EQ(g.get_measurementtext_tekst(13), "Westerlo Boringen B.V., Helmond");
    EXPECT_EQ(g.get_measurementtext_toelichting(13), "boorbedrijf");
    EXPECT_EQ(g.get_measurementtext_tekst(31), "LUC");
    // The text fields behind the numbers are counted apart from the numeric columns, from 1 in
    // each scan.
    ASSERT_EQ(g.get_columntext_text_flag(1), 1);
    EXPECT_EQ(g.get_columntext_nr_fields(1), 2);
    EXPECT_EQ(g.get_columntext_text_field(1, 1), "NBE");
    EXPECT_EQ(g.get_columntext_text_field(1, 2), "GM");
    EXPECT_EQ(g.get_columntext_text_field_flag(1, 3), 0);
    // Scan 1 has only two text fields. The additional strings are those after the second.
    EXPECT_EQ(g.gbr_get_nr_additional_strings(1), 0);
    // Scan 46: 'Zg3';'GR';'ZUGO';'SZG';'FN5';'spreiding M300-800'
    EXPECT_NEAR(g.get_data(1, 46), 79.0, kValueTol);
    EXPECT_EQ(g.get_columntext_nr_fields(46), 6);
    // 6 fields less the first two leave 4, so additional string 1 is field 3, 'ZUGO', and number 4
    // is field 6.
    EXPECT_EQ(g.gbr_get_nr_additional_strings(46), 4);
    EXPECT_EQ(g.gbr_get_additional_string(46, 1), "ZUGO");
    EXPECT_EQ(g.gbr_get_additional_string(46, 4), "spreiding M300-800");
    // 'TGR BR' keeps its blank inside the quotes.
    bool found = false;
    // Looks through the scans instead of naming one; it is enough that the blank did not split the
    // field somewhere.
    for (int s = 1; s <= g.get_nr_scans(); ++s)
        if (g.get_columntext_text_field(s, 2) == "TGR BR") found = true;
    EXPECT_TRUE(found);
}

// Each of these files is read without trouble, so read_gef gives 1; it is test_gef that explains
// why the contents cannot be used.
TEST(GEFRealFiles, FilesThatCannotBeImportedSayWhy)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    {
        // A dissipation test presented as a CPT: the time is in column 1.
        TGefFile g;
        ASSERT_EQ(g.read_gef(Real("open-geotechniek-studio/dissipatietest.gef")), 1);
        EXPECT_EQ(g.test_gef("GEF-CPT-Report"), 0);
        auto m = Messages(g);
        EXPECT_TRUE(AnyContains(m, "dissipation test")) << Join(m);
        // The message about the kind of test comes in place of the one about column 2, which would
        // send the user after the wrong cause.
        EXPECT_FALSE(AnyContains(m, "Column 2 must hold")) << Join(m);
    }
    {
        // Ten columns announced, three described and three values per scan; no company.
        TGefFile g;
        ASSERT_EQ(g.read_gef(Real("pygef/cpt_voids.gef")), 1);
        EXPECT_EQ(g.test_gef("Header"), 0);
        // Messages empties the queue after each test, so every check sees only what its own test
        // reported.
        EXPECT_TRUE(AnyContains(Messages(g), "no #COMPANYID="));
        EXPECT_EQ(g.test_gef("Data"), 0);
        EXPECT_TRUE(TGefLevel::IsFatal(g.get_error_level_all()));
        auto m = Messages(g);
        EXPECT_TRUE(AnyContains(m, "Scan 1 holds 3 values where #COLUMN= announces 10")) << Join(m);
        EXPECT_EQ(g.test_gef("GEF-CPT-Report"), 0);
        EXPECT_TRUE(AnyContains(Messages(g), "Column 4 of the 10 columns")) << Join(m);
    }
    {
        // No file owner, file date, project, company or column count.
        TGefFile g;
        ASSERT_EQ(g.read_gef(Real("pygef/cpt_pre_excavated.gef")), 1);
        EXPECT_EQ(g.test_gef("Header"), 0);
        EXPECT_TRUE(TGefLevel::IsFatal(g.get_error_level_all()));
        auto m = Messages(g);
        // One run of the header test names every one of these records; it does not stop at the
        // first that is missing.
        for (const char* kw : {"#FILEOWNER=", "#FILEDATE=", "#PROJECTID=", "#COMPANYID=", "#COLUMN="})
            EXPECT_TRUE(AnyContains(m, std::string("no ") + kw)) << kw << "\n" << Join(m);
    }
}

// ----- error fixtures -------------------------------------------------------------------------

struct ErrorCase {
    const char* file;
    // The result of read_gef: 0 when the file cannot be read or is no GEF file, 1 when the fault
    // is found only by a test.
    int read;
    const char* test; // the test that fails
    int level;        // get_error_level_all after it
    const char* message;
};

// The truncated header still reads with 1, because the file does start as a GEF file. In the data
// block '1,30' is refused as a number, whereas header records with decimal commas can be
// understood; see kNumberRecordCases.
const ErrorCase kErrorCases[] = {
    {"not_gef.txt", 0, "Header", TGefLevel::FileFatal, "it is no GEF file"},
    {"missing.gef", 0, "Header", TGefLevel::FileFatal, "could not be read"},
    {"truncated_header.gef", 1, "Header", TGefLevel::FileFatal, "does not end with \"#EOH=\""},
    {"too_few_values.gef", 1, "Data", TGefLevel::DataFatal, "Error in line 20: Scan 2 holds 2 values"},
    {"non_numeric.gef", 1, "Data", TGefLevel::DataFatal,
     "Error in line 20: Scan 2, column 2: '1,30' is no number"},
};

class GEFErrorFixture : public ::testing::TestWithParam<ErrorCase> {};

// After a failed read the header test is run all the same: it must fail and give the reason of the
// read.
TEST_P(GEFErrorFixture, FailsItsTestWithAMessage)
{
    const ErrorCase& c = GetParam();
    TGefFile g;
    EXPECT_EQ(g.read_gef(Fixture(c.file)), c.read);
    // For a fault in the data the header has to pass first, which shows that the test fails on the
    // data alone.
    if (std::string(c.test) == "Data") {
        EXPECT_EQ(g.test_gef("Header"), 1);
    }
    EXPECT_EQ(g.test_gef(c.test), 0);
    EXPECT_EQ(g.get_error_level_all(), c.level);
    auto m = Messages(g);
    EXPECT_TRUE(AnyContains(m, c.message)) << Join(m);
    // Messages has taken everything, so the queue answers 0.
    EXPECT_EQ(g.get_error_code(), 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GEFErrorFixture, ::testing::ValuesIn(kErrorCases), [](const auto& info) {
    std::string n = std::filesystem::path(info.param.file).stem().string();
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Asks for values without running test_gef. Only the unreadable cell throws; column 3 of the same
// scan still gives its number.
TEST(GEFFile, UnreadableValueIsAnErrorOfTheQueryToo)
{
    TGefFile g;
    ASSERT_EQ(g.read_gef(Fixture("non_numeric.gef")), 1);
    EXPECT_NEAR(g.get_data(2, 1), 1.20, kValueTol);
    EXPECT_THROW(g.get_data(2, 2), EGefError);
    EXPECT_NEAR(g.get_data(3, 2), 0.011, kValueTol);
}

TEST(GEFFile, ErrorLogHoldsWarningsButNoNotes)
{
    pylora::testing::TempDir tmp;
    // A duplicate #TESTID is a note; a #LASTSCAN that disagrees a data warning.
    TGefFile g;
    ASSERT_EQ(g.read_gef_bytes(SmallCpt("#TESTID= second\n#LASTSCAN= 5\n", "0 1 2\n0.1 1.1 2.1\n"), "x.gef"),
              1);
    // Of two equal records the first one counts.
    EXPECT_EQ(g.get_testid(), "T");
    EXPECT_EQ(g.test_gef("Header"), 1);
    // A note is the mildest finding here and does not fail the header test.
    EXPECT_EQ(g.get_error_level_all(), TGefLevel::HeaderNote);
    EXPECT_EQ(g.test_gef("Data"), 1);
    EXPECT_EQ(g.get_error_level_all(), TGefLevel::DataWarning);
    ASSERT_EQ(g.write_error_log(tmp / "x.log"), 1);
    std::string log = ReadAll(tmp / "x.log");
    EXPECT_NE(log.find("#LASTSCAN= says 5 scans, but the data block holds 2"), std::string::npos) << log;
    EXPECT_EQ(log.find("more than once"), std::string::npos) << log;
    // The log is written with CR LF line ends on every platform.
    EXPECT_NE(log.find("\r\n"), std::string::npos);
    auto m = Messages(g);
    // Writing the log does not take messages out of the queue: the note, which the log leaves out,
    // and the warning are both still there.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_TRUE(AnyContains(m, "Note in line 14: #TESTID= occurs more than once; the one in line 6 is used"))
        << Join(m);
    // A folder that does not exist gives 0 and no exception.
    EXPECT_EQ(g.write_error_log(tmp / "no-such-folder" / "x.log"), 0);
}

// A copy cut short: inside its last scan, the complete scans before it are read and the cut is
// said with where the file ends; at a line end, the scans are whole and only #LASTSCAN= differs.
// A damaged scan that a line end closes, or the only scan, stays an error.
TEST(GEFFile, AFileCutInsideItsLastScanKeepsTheCompleteScans)
{
    struct Case {
        const char* What;
        const char* Data;
        int Scans;       // read
        bool Fatal;      // the data test fails
        const char* Says; // a message that must be there
        const char* Never; // one that must not
    };
    const Case cases[] = {
        {"cut inside a scan", "0 1 2\n0.1 1.1 2.1\n0.2 1.2", 2, false,
         "Warning in line 18: The file ends inside scan 3, which holds 2 of the 3 values #COLUMN= announces: the "
         "file may have been cut short; scan 3 is left out and the 2 complete scans before it are read.",
         "Error"},
        {"cut inside a number", "0 1 2\n0.1 1.1 2.1\n0.2 1.2 -", 2, false, "The file ends inside scan 3",
         "Error"},
        {"short last scan closed by a line end", "0 1 2\n0.1 1.1 2.1\n0.2 1.2\n", 3, true,
         "Scan 3 holds 2 values where #COLUMN= announces 3", "ends inside"},
        {"cut at a line end", "0 1 2\n0.1 1.1 2.1\n", 2, false,
         "#LASTSCAN= says 4 scans, but the data block holds 2; the file may have been cut short", "ends inside"},
        {"short scan before others", "0 1 2\n0.1 1.1\n0.2 1.2 2.2\n", 3, true,
         "Scan 2 holds 2 values where #COLUMN= announces 3", "ends inside"},
        {"the only scan short", "0 1", 1, true, "Scan 1 holds 2 values", "ends inside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TGefFile g;
        // #LASTSCAN= says 4, which fits none of the cases. A file that is cut short therefore gets
        // the warning about the number of scans as well.
        ASSERT_EQ(g.read_gef_bytes(SmallCpt("#LASTSCAN= 4\n", c.Data), "cut.gef"), 1);
        EXPECT_EQ(g.test_gef("Data"), c.Fatal ? 0 : 1);
        // When the test fails, the damaged scan is still counted: a short third scan closed by a
        // line end gives 3. When the file ends inside it, it is left out and 2 remain.
        EXPECT_EQ(g.get_nr_scans(), c.Scans);
        const auto m = Messages(g);
        EXPECT_TRUE(AnyContains(m, c.Says)) << Join(m);
        EXPECT_FALSE(AnyContains(m, c.Never)) << Join(m);
        if (!c.Fatal) {
            EXPECT_TRUE(AnyContains(m, "but the data block holds 2")) << Join(m);
            // Column 3 of scan 2 is the last value before the cut, so this shows that the scan in
            // front of it stayed whole.
            EXPECT_NEAR(g.get_data(3, 2), 2.1, kValueTol);
        }
    }
}

TEST(GEFFile, NothingReadFailsEveryTest)
{
    TGefFile g;
    // Without a read there is no fallback to an empty file: the test fails with a fatal level.
    EXPECT_EQ(g.test_gef("Data"), 0);
    EXPECT_TRUE(TGefLevel::IsFatal(g.get_error_level_all()));
    EXPECT_TRUE(AnyContains(Messages(g), "No GEF file has been read"));
    // Counting scans is allowed without a file and gives 0.
    EXPECT_EQ(g.get_nr_scans(), 0);
    // A test name that is not known fails with its own message, so a typing error in a caller does
    // not pass for a good file.
    EXPECT_EQ(g.test_gef("Nonsense"), 0);
    EXPECT_TRUE(AnyContains(Messages(g), "Unknown GEF test 'Nonsense'"));
    EXPECT_EQ(g.get_error_text(999), "");
}

// ----- reading rules for sloppy files ---------------------------------------------------------

struct LayoutCase {
    const char* name;
    // Uses the same line ends as eol, because SmallCpt puts both into one header.
    std::string extra; // header records before #EOH=
    std::string data;
    std::string eol;
};

// Every row writes the same two scans, 0.00 1.20 0.010 and 0.02 1.30 0.011, in another layout. A
// new row has to keep these values, since the test compares with fixed numbers.
const LayoutCase kLayoutCases[] = {
    {"blanks", "", "0.00 1.20 0.010\n0.02 1.30 0.011\n", "\n"},
    {"tabs_and_blank_lines", "", "\n0.00\t1.20\t 0.010\n\n\n0.02\t1.30\t0.011\n\n", "\n"},
    {"crlf", "#COLUMNSEPARATOR= ;\r\n", "0.00;1.20;0.010\r\n0.02;1.30;0.011\r\n", "\r\n"},
    {"lone_cr", "#COLUMNSEPARATOR= ;\r", "0.00;1.20;0.010\r0.02;1.30;0.011\r", "\r"},
    {"trailing_separator", "#COLUMNSEPARATOR=;\n", "0.00; 1.20; 0.010;\n0.02 ;1.30 ;0.011 ;\n", "\n"},
    {"record_separator_last_missing", "#COLUMNSEPARATOR= ;\n#RECORDSEPARATOR= !\n",
     "0.00;1.20;0.010;!\n0.02;1.30;0.011", "\n"},
    {"records_on_one_line", "#COLUMNSEPARATOR= ;\n#RECORDSEPARATOR= !\n", "0.00;1.20;0.010!0.02;1.30;0.011!",
     "\n"},
    {"fixed_width_e_notation", "",
     "  0.0000e+000  1.2000E+000  1.0000e-002\n  2.0000e-002 +1.3000e+000  1.1e-2\n", "\n"},
    {"lower_case_keywords", "#columnseparator = ;\n#recordseparator = !\n",
     "0.00;1.20;0.010;!\n0.02;1.30;0.011;!\n", "\n"},
};

class GEFLayout : public ::testing::TestWithParam<LayoutCase> {};

// Each layout must be read without even a note, so that users get no message about a harmless way
// of writing.
TEST_P(GEFLayout, ReadsTwoScans)
{
    const LayoutCase& c = GetParam();
    TGefFile g;
    ASSERT_EQ(g.read_gef_bytes(SmallCpt(c.extra, c.data, c.eol)), 1);
    EXPECT_EQ(g.test_gef("Header"), 1) << Join(Messages(g));
    EXPECT_EQ(g.test_gef("Data"), 1) << Join(Messages(g));
    EXPECT_EQ(g.test_gef("GEF-CPT-Report"), 1) << Join(Messages(g));
    // The messages behind << are fetched only on failure, so the three tests above have not
    // emptied anything when they pass.
    EXPECT_EQ(g.get_error_level_all(), TGefLevel::None) << Join(Messages(g));
    ASSERT_EQ(g.get_nr_scans(), 2);
    EXPECT_NEAR(g.get_data(1, 1), 0.0, kValueTol);
    EXPECT_NEAR(g.get_data(2, 1), 1.2, kValueTol);
    EXPECT_NEAR(g.get_data(3, 1), 0.010, kValueTol);
    EXPECT_NEAR(g.get_data(1, 2), 0.02, kValueTol);
    EXPECT_NEAR(g.get_data(2, 2), 1.3, kValueTol);
    EXPECT_NEAR(g.get_data(3, 2), 0.011, kValueTol);
    // The header depends on the line ends too: with lone CR the height and the reference level
    // must still come out as records of their own.
    EXPECT_EQ(g.get_zid_flag(), 1);
    EXPECT_NEAR(g.get_zid_z(), 0.5, kValueTol);
    EXPECT_EQ(g.get_measurementtext_tekst(9), "MV");
}

INSTANTIATE_TEST_SUITE_P(Rules, GEFLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ----- numbers in header records ------------------------------------------------------------

std::vector<double> ZValues(const TGefFile& g)
{
    // An empty result means that the record was not taken. The functions below do the same, so one
    // test can compare records with different numbers of values.
    if (g.get_zid_flag() != 1) return {};
    return {g.get_zid_z(), g.get_zid_epsz()};
}
std::vector<double> XYValues(const TGefFile& g)
{
    if (g.get_xyid_flag() != 1) return {};
    return {g.get_xyid_x(), g.get_xyid_y(), g.get_xyid_epsx(), g.get_xyid_epsy()};
}
std::vector<double> PreExcavationValue(const TGefFile& g)
{
    if (g.get_measurementvar_flag(13) != 1) return {};
    return {g.get_measurementvar_waarde(13)};
}
std::vector<double> QcVoidValue(const TGefFile& g)
{
    // Column 2 is the qc column in the header of SmallCpt.
    if (g.get_columnvoid_flag(2) != 1) return {};
    return {g.get_columnvoid(2)};
}
std::vector<double> SecondValue(const TGefFile& g)
{
    if (g.get_starttime_flag() != 1) return {};
    return {g.get_starttime_seconde()};
}

struct NumberRecordCase {
    const char* name;
    std::string records; // added to a header that writes no other number
    int level;           // of the worst header message
    const char* message; // part of one header message
    // Picks the getters that belong to the record, so that each row says for itself which values
    // are compared.
    std::vector<double> (*read)(const TGefFile&);
    std::vector<double> expected; // empty: the record is not taken
};

// A record is repaired only when its commas leave one reading. "31000, -0,09, 0,05" has five
// parts, which fit three numbers in one way: 31000, -0.09 and 0.05. "31000, 79578,38, 424838,97"
// also has five parts, but these fit a code, X, Y and two accuracies as they stand, so the record
// is not taken. For #ZID= such doubt is fatal; for #XYID= it is a warning and the import goes on
// without coordinates.
const NumberRecordCase kNumberRecordCases[] = {
    {"zid_points", "#ZID= 31000, -0.09, 0.05\n", TGefLevel::None, "", ZValues, {-0.09, 0.05}},
    {"zid_decimal_commas",
     "#ZID= 31000, -0,09, 0,05\n",
     TGefLevel::HeaderWarning,
     "Warning in line 13: #ZID= is written with decimal commas: '31000, -0,09, 0,05' is read as 31000, "
     "-0.09, "
     "0.05.",
     ZValues,
     {-0.09, 0.05}},
    // Height 0 with accuracy 9, or height -0.09: refused, as every level hangs from it.
    {"zid_decimal_comma_or_accuracy",
     "#ZID= 31000, -0,09\n",
     TGefLevel::HeaderFatal,
     "#ZID= can be read in two ways",
     ZValues,
     {}},
    {"zid_whole_numbers_accuracy_0", "#ZID= 31000, 2, 0\n", TGefLevel::None, "", ZValues, {2.0, 0.0}},
    {"zid_whole_numbers_in_a_header_with_points",
     "#ZID= 31000, 1, 1\n#MEASUREMENTVAR= 13, 1.500000, m\n",
     TGefLevel::None,
     "",
     ZValues,
     {1.0, 1.0}},
    {"zid_extra_field",
     "#ZID= 31000, 1.25, 0.01, 7\n",
     TGefLevel::HeaderFatal,
     "#ZID= has more fields than the height system code, the height and its accuracy. The header cannot be "
     "read without it: '31000, 1.25, 0.01, 7'.",
     ZValues,
     {}},
    {"zid_text",
     "#ZID= 31000, NAP, 0.01\n",
     TGefLevel::HeaderFatal,
     "#ZID= holds 'NAP' where a number must stand",
     ZValues,
     {}},
    {"xyid_decimal_commas",
     "#XYID= 31000, 79578,38, 424838,97, 0,02, 0,02\n",
     TGefLevel::HeaderWarning,
     "is read as 31000, 79578.38, 424838.97, 0.02, 0.02.",
     XYValues,
     {79578.38, 424838.97, 0.02, 0.02}},
    {"xyid_whole_numbers_in_a_header_with_points",
     "#XYID= 31000, 70320, 418547, 1, 1\n#ZID= 31000, 1.14, 0.01\n",
     TGefLevel::None,
     "",
     XYValues,
     {70320, 418547, 1, 1}},
    // Y 38 with accuracies 424838 and 97, or X and Y with decimal commas.
    {"xyid_decimal_commas_or_accuracies",
     "#XYID= 31000, 79578,38, 424838,97\n",
     TGefLevel::HeaderWarning,
     "#XYID= can be read in two ways",
     XYValues,
     {}},
    {"xyid_ambiguous_in_a_header_with_decimal_commas",
     "#XYID= 31000, 79578,38, 424838,97\n#ZID= 31000, 1,25, 0,01\n",
     TGefLevel::HeaderWarning,
     "#XYID= can be read in two ways",
     XYValues,
     {}},
    {"xyid_text",
     "#XYID= 31000, 1.0, x\n",
     TGefLevel::HeaderWarning,
     "#XYID= holds 'x' where a number must stand (the coordinate system code, X, Y and their accuracies). "
     "The "
     "record is ignored: '31000, 1.0, x'.",
     XYValues,
     {}},
    {"measurementvar_decimal_comma",
     "#MEASUREMENTVAR= 13, 1,5, m, voorboordiepte\n",
     TGefLevel::HeaderWarning,
     "#MEASUREMENTVAR= 13 has its value written with a decimal comma: '1,5' is read as 1.5.",
     PreExcavationValue,
     {1.5}},
    {"measurementvar_decimal_comma_without_unit",
     "#MEASUREMENTVAR= 13, 1,5\n",
     TGefLevel::HeaderWarning,
     "'1,5' is read as 1.5",
     PreExcavationValue,
     {1.5}},
    {"measurementvar_text",
     "#MEASUREMENTVAR= 13, veel, m\n",
     TGefLevel::HeaderWarning,
     "has no number as its value",
     PreExcavationValue,
     {}},
    {"columnvoid_decimal_comma",
     "#COLUMNVOID= 2, -9999,000000\n",
     TGefLevel::HeaderWarning,
     "is read as 2, -9999.000000.",
     QcVoidValue,
     {-9999.0}},
    {"columnvoid_extra_fields",
     "#COLUMNVOID= 2, -9999, 0, 1\n",
     TGefLevel::HeaderFatal,
     "#COLUMNVOID= has more fields than the column number and its void value",
     QcVoidValue,
     {}},
    {"starttime_decimal_comma",
     "#STARTTIME= 10, 43, 50,5\n",
     TGefLevel::HeaderWarning,
     "is read as 10, 50.5.",
     SecondValue,
     {50.5}},
};

// GoogleTest finds this function by the type of the case and uses it to show the parameter;
// without it the raw bytes of the struct would be printed. It has to stay in the same namespace as
// NumberRecordCase.
void PrintTo(const NumberRecordCase& c, std::ostream* os)
{
    *os << c.records;
}

class GEFNumberRecord : public ::testing::TestWithParam<NumberRecordCase> {};

TEST_P(GEFNumberRecord, GivesTheRightNumberOrSaysWhyNot)
{
    const NumberRecordCase& c = GetParam();
    TGefFile g;
    ASSERT_EQ(g.read_gef_bytes(Replace(SmallCpt(c.records, "0 1 2\n"), "#ZID= 31000, 0.5\n", "")), 1);
    // Only a fatal finding fails the header test; with a warning the record may be ignored and the
    // file still passes.
    EXPECT_EQ(g.test_gef("Header"), c.level == TGefLevel::HeaderFatal ? 0 : 1);
    EXPECT_EQ(g.get_error_level_all(), c.level);
    auto m = Messages(g);
    // A row without a message asks for no messages at all, not merely for no check.
    if (*c.message == '\0')
        EXPECT_TRUE(m.empty()) << Join(m);
    else
        EXPECT_TRUE(AnyContains(m, c.message)) << Join(m);
    const std::vector<double> read = c.read(g);
    // The sizes are asserted before the loop, so that it does not index past the end of the
    // expected values.
    ASSERT_EQ(read.size(), c.expected.size()) << Join(m);
    for (std::size_t k = 0; k < read.size(); ++k)
        EXPECT_NEAR(read[k], c.expected[k], kCoordTol) << k;
}

INSTANTIATE_TEST_SUITE_P(Records, GEFNumberRecord, ::testing::ValuesIn(kNumberRecordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Joining 1 and 5 to one value must not shift the fields behind it. The unit stays "m", and the
// quantity as the last field keeps its own comma.
TEST(GEFFile, ValueWithADecimalCommaKeepsItsUnitAndQuantity)
{
    TGefFile g;
    ASSERT_EQ(
        g.read_gef_bytes(SmallCpt("#MEASUREMENTVAR= 13, 1,5, m, voorboordiepte, na graven\n", "0 1 2\n")), 1);
    EXPECT_EQ(g.get_measurementvar_eenheid(13), "m");
    EXPECT_EQ(g.get_measurementvar_grootheid(13), "voorboordiepte, na graven");
}

TEST(GEFFile, DecodesUtf8AndWindows1252WithoutLosingBytes)
{
    // The text is split after \xAB because a hex escape in C++ takes in every hex digit that
    // follows, and the "e" of "ente" is one. The same holds for \xEB below.
    const std::string utf8 = SmallCpt("#MEASUREMENTTEXT= 1, Gem\xC3\xAB"
                                      "ente, opdrachtgever\n",
                                      "0 1 2\n");
    const std::string cp1252 = SmallCpt("#MEASUREMENTTEXT= 1, Gem\xEB"
                                        "ente, opdrachtgever\n",
                                        "0 1 2\n");
    // Byte 0x81 has no character in Windows-1252. It becomes U+0081, in UTF-8 the two bytes C2 81,
    // so that no byte of the file is lost.
    const std::string undefined = SmallCpt("#MEASUREMENTTEXT= 1, x\x81y, opdrachtgever\n", "0 1 2\n");
    TGefFile g;
    ASSERT_EQ(g.read_gef_bytes(utf8), 1);
    EXPECT_EQ(g.get_measurementtext_tekst(1), "Gem\xC3\xAB"
                                              "ente");
    // The same object reads one text after another; each read replaces the one before.
    ASSERT_EQ(g.read_gef_bytes(cp1252), 1);
    EXPECT_EQ(g.get_measurementtext_tekst(1), "Gem\xC3\xAB"
                                              "ente");
    ASSERT_EQ(g.read_gef_bytes(undefined), 1);
    EXPECT_EQ(g.get_measurementtext_tekst(1), "x\xC2\x81y"); // U+0081 keeps the byte
    ASSERT_EQ(g.read_gef_bytes("\xEF\xBB\xBF" + utf8), 1);   // a byte-order mark is skipped
    EXPECT_EQ(g.get_gefid_release(), 1);
}

TEST(GEFFile, StrictAboutRequiredRecordsAndColumnCount)
{
    // Each text still starts with #GEFID=, so the read gives 1 and the fault is left to the header
    // test. A record that is present but incomplete, such as a date with only the year, fails just
    // as a missing one does.
    struct Case {
        std::string text;
        const char* message;
    } cases[] = {
        {"#GEFID= 1, 1, 0\n#EOH=\n", "no #COLUMN="},
        {Replace(SmallCpt("", ""), "#COLUMN= 3", "#COLUMN= x"), "#COLUMN= must hold"},
        {Replace(SmallCpt("", ""), "#FILEDATE= 2026, 1, 2", "#FILEDATE= 2026"),
         "#FILEDATE= must hold the year, month and day"},
    };
    for (const Case& c : cases) {
        TGefFile g;
        ASSERT_EQ(g.read_gef_bytes(c.text), 1);
        EXPECT_EQ(g.test_gef("Header"), 0) << c.text;
        EXPECT_TRUE(TGefLevel::IsFatal(g.get_error_level_all()));
        EXPECT_TRUE(AnyContains(Messages(g), c.message)) << c.message;
    }
}

// Each case changes the valid report of SmallCpt in one respect. Report errors fail the test,
// while a report without a height only draws a warning. The reference level in #MEASUREMENTTEXT= 9
// is asked for from release 1.1 but not from 1.0, so the same header passes once its code says 1,
// 0, 0.
TEST(GEFFile, CptReportRules)
{
    struct Case {
        std::string text;
        int pass;
        int level;
        const char* message;
    } cases[] = {
        // A report code that names a borehole: no CPT.
        {Replace(SmallCpt("", "0 1 2\n"), "#PROCEDURECODE= GEF-CPT-Report", "#REPORTCODE= GEF-BORE-Report"),
         0, TGefLevel::ReportError, "names another kind of GEF file"},
        // Release 1.1 without the reference level.
        {Replace(SmallCpt("", "0 1 2\n"), "#MEASUREMENTTEXT= 9", "#MEASUREMENTTEXT= 10"), 0,
         TGefLevel::ReportError, "#MEASUREMENTTEXT= 9"},
        // Release 1.0 needs none.
        {Replace(Replace(SmallCpt("", "0 1 2\n"), "#MEASUREMENTTEXT= 9", "#MEASUREMENTTEXT= 10"),
                 "Report, 1, 1, 2", "Report, 1, 0, 0"),
         1, TGefLevel::None, ""},
        // Without #ZID: a warning only.
        {Replace(SmallCpt("", "0 1 2\n"), "#ZID= 31000, 0.5", "#COMMENT= no height"), 1,
         TGefLevel::ReportWarning, "no #ZID="},
        // Columns 1 and 2 swapped.
        {Replace(Replace(SmallCpt("", "0 1 2\n"), "1, m, l, 1", "1, m, l, 2"), "2, MPa, qc, 2",
                 "2, MPa, qc, 1"),
         0, TGefLevel::ReportError,
         "Column 1 must hold the penetration length (quantity number 1), but it holds "
         "quantity 2"},
    };
    for (const Case& c : cases) {
        TGefFile g;
        ASSERT_EQ(g.read_gef_bytes(c.text), 1);
        EXPECT_EQ(g.test_gef("GEF-CPT-Report"), c.pass) << c.text;
        // The level is checked along with the result, because a pass with a warning and a pass
        // without one both give 1.
        EXPECT_EQ(g.get_error_level_all(), c.level) << c.text;
        if (*c.message) {
            EXPECT_TRUE(AnyContains(Messages(g), c.message)) << c.message;
        }
    }
}

// Case and blanks do not matter, a CPT report is known without its GEF prefix, and "xCPT-Mx" shows
// that the code may stand inside other text. A code without its last part, such as "GEF-BORE",
// gives 0 like an empty one.
TEST(GEFFile, CodeKinds)
{
    struct Case {
        const char* code;
        int kind;
    } cases[] = {
        {"GEF-CPT-Report", 4},
        {"GEF - CPT - Report", 4},
        {" cpt-report ", 4},
        {"GEF-CPT-A", 6},
        {"xCPT-Mx", 5},
        {"GEF-BORE-Report", 1},
        {"GEF-BORE-A", 2},
        {"gef-bore-m", 3},
        {"GEF-TAMBRI-INVOER", 7},
        {"GEF-BORE", 0},
        {"", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TGefFile::CodeKind(c.code), c.kind) << c.code;
}

TEST(GEFFile, WritingBackChangesTheState)
{
    TGefFile g;
    ASSERT_EQ(g.read_gef_bytes(SmallCpt("", "0 1 2\n")), 1);
    // SmallCpt has no #XYID=, so this setter adds a record, while set_zid and set_testid replace
    // values that were read.
    g.set_xyid(31000, 1.5, 2.5, 0.1, 0.2);
    g.set_zid(0, -1.25, 0.01);
    g.set_startdate(2024, 3, 11);
    g.set_projectid("CPT", "12", "a");
    g.set_objectid(7);
    g.set_language("UK");
    g.set_testid("S2");
    // The value is handed over as a float. 1.5 is exact in binary, so it still meets the narrow
    // tolerance when it is compared as a double below; a value such as 0.1 would not.
    g.set_measurementvar(13, 1.5f, "m", "voorgegraven diepte");
    g.set_measurementtext(9, "NAP", "vast horizontaal vlak");
    g.set_reporttext(202, "x", "");
    g.set_analysistext(1, "y", "z");
    EXPECT_NEAR(g.get_xyid_epsy(), 0.2, kValueTol);
    EXPECT_EQ(g.get_zid_hoogtetype(), 0);
    EXPECT_EQ(g.get_startdate_flag(), 1);
    EXPECT_EQ(g.get_startdate_dag(), 11);
    EXPECT_EQ(g.get_projectid_subproject(), "a");
    EXPECT_EQ(g.get_objectid(), 7);
    EXPECT_EQ(g.get_language(), "UK");
    EXPECT_EQ(g.get_testid(), "S2");
    EXPECT_NEAR(g.get_measurementvar_waarde(13), 1.5, kValueTol);
    EXPECT_EQ(g.get_measurementtext_tekst(9), "NAP");
    EXPECT_EQ(g.get_reporttext_flag(202), 1);
    EXPECT_EQ(g.get_analysistext_toelichting(1), "z");
    // Clears what was read and what was set alike: the flag of the test name and the number of
    // scans go back to 0.
    g.free_gef();
    EXPECT_EQ(g.get_testid_flag(), 0);
    EXPECT_EQ(g.get_nr_scans(), 0);
}

TEST(GEFFile, TextFieldItemsAndSoilCodeSplits)
{
    // Each character of the last argument is a separator by itself. The quote in front and the
    // quote and blank together leave no empty items, so Zg1 is item 1 and GR item 2.
    EXPECT_EQ(TGefFile::get_columntext_text_field_item("'Zg1' GR", 1, "' "), "Zg1");
    EXPECT_EQ(TGefFile::get_columntext_text_field_item("'Zg1' GR", 2, "' "), "GR");
    EXPECT_EQ(TGefFile::get_columntext_text_field_item_flag("'Zg1' GR", 3, "' "), 0);
    EXPECT_EQ(TGefFile::get_columntext_text_field_item_flag("", 1, "' "), 0);
    // A split starts at each small letter, and a digit stays with the letter before it: Kz3g2
    // becomes K, z3 and g2. A code in capitals only, such as NBE, stays whole, and quotes around a
    // code are dropped.
    struct Case {
        const char* code;
        const char* split;
    } cases[] = {{"Kz3g2", "K z3 g2"}, {"Zg1", "Z g1"}, {"Z", "Z"}, {"'Zs1'", "Z s1"},
                 {"Zk", "Z k"},        {"NBE", "NBE"},  {"", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(TGefFile::gbr_NEN5104_splits(c.code), c.split) << c.code;
}

TEST(GEFFile, CodeTextsDescribeCodes)
{
    pylora::testing::TempDir tmp;
    {
        // Binary mode keeps the \r\n of the text as written; in text mode Windows would add
        // another \r.
        std::ofstream out(tmp / "GEFBORENL.DAT", std::ios::binary);
        out << "; test\r\n[Main]\r\nZ=zand\r\nK=klei\r\n[Admixture]\r\nz=zandig\r\ng=grindig\r\n"
               "[Degree]\r\n1=zwak\r\n2=matig\r\n3=sterk\r\n[Codes]\r\nGR=grijs\r\nGM=geen monster\r\n";
    }
    TGefFile g;
    // Without a table a code comes back as it is, so the caller always has something to show.
    EXPECT_EQ(g.gbr_code2text("Zg1", ", "), "Zg1"); // nothing loaded yet
    ASSERT_EQ(g.load_codetexts(tmp / "GEFBORENL.DAT"), 1);
    // K gives klei; z3 puts the degree before the admixture, sterk and zandig; g2 gives matig
    // grindig. The second argument is set between the parts.
    EXPECT_EQ(g.gbr_code2text("Kz3g2", ", "), "klei, sterk zandig, matig grindig");
    EXPECT_EQ(g.gbr_code2text("'Zg1'", ", "), "zand, zwak grindig");
    // Codes separated by a blank are translated one by one, and one that is not known, TGR, stays
    // in the text.
    EXPECT_EQ(g.gbr_code2text("TGR GR", ", "), "TGR, grijs");
    EXPECT_EQ(g.gbr_code2text("gm", "; "), "geen monster");
    // The Z is known but x is not. The whole code comes back rather than half a translation.
    EXPECT_EQ(g.gbr_code2text("Zx9", ", "), "Zx9");
    g.free_codetexts();
    EXPECT_EQ(g.gbr_code2text("GR", ", "), "GR");
    EXPECT_EQ(g.load_codetexts(tmp / "missing.DAT"), 0);
}

TEST(GEFFile, ShippedCodeTextFilesLoad)
{
    for (const char* lang : {"NL", "UK"}) {
        TGefFile g;
        auto path = pylora::testing::SourceDir() / "data" / (std::string("GEFBORE") + lang + ".DAT");
        ASSERT_EQ(g.load_codetexts(path), 1) << path;
        EXPECT_EQ(g.gbr_code2text("GM", ", ").empty(), false);
        // Any text other than the code itself shows that the table was used, so the check holds
        // for both languages.
        EXPECT_NE(g.gbr_code2text("Zg1", ", "), "Zg1") << lang;
    }
    TGefFile nl;
    ASSERT_EQ(nl.load_codetexts(pylora::testing::SourceDir() / "data/GEFBORENL.DAT"), 1);
    EXPECT_EQ(nl.gbr_code2text("GM", ", "), "geen monster");
}

TEST(GEFFile, LargeFileReadsLikeASmallOne)
{
    pylora::testing::TempDir tmp;
    std::string data;
    int scans = 0;
    // 5u << 20 is 5 242 880 bytes, so the reader is tried on far more than the few lines of the
    // other cases.
    while (data.size() < (5u << 20)) {
        data += std::to_string(scans) + ".01 1.25 " + std::to_string(scans % 7) + ".5\n";
        ++scans;
    }
    {
        // The block closes the stream, and so writes its last bytes, before the file is read.
        std::ofstream out(tmp / "large.gef", std::ios::binary);
        out << SmallCpt("", data);
    }
    TGefFile g;
    ASSERT_EQ(g.read_gef(tmp / "large.gef"), 1);
    EXPECT_EQ(g.test_gef("Data"), 1) << Join(Messages(g));
    ASSERT_EQ(g.get_nr_scans(), scans);
    // The scans were numbered from 0 when they were written, so scan number `scans` holds scans -
    // 1 in its whole part.
    EXPECT_NEAR(g.get_data(1, scans), (scans - 1) + 0.01, kValueTol);
    EXPECT_NEAR(g.get_data(3, scans), ((scans - 1) % 7) + 0.5, kValueTol);
    g.free_gef();
    EXPECT_EQ(g.get_nr_scans(), 0);
}

TEST(GEFFile, AFileChangedWhileItIsReadIsRefused)
{
    // A sync client rewriting a file on a share: its size when it was opened is not what can be
    // read. Once the bytes are read the parse no longer depends on the file.
    pylora::testing::TempDir tmp;
    std::string data;
    while (data.size() < (5u << 20))
        data += "12.345 6.789 0.0123\n";
    const std::string text = SmallCpt("", data);
    struct Case {
        std::uintmax_t newSize;
        std::string message;
    } cases[] = {
        {text.size() / 2,
         "became shorter while it was read (" + std::to_string(text.size() / 2) + " of its "},
        {text.size() + 100,
         "became longer than its " + std::to_string(text.size()) + " bytes while it was read"},
    };
    for (const Case& c : cases) {
        const auto path = tmp / "changing.gef";
        {
            // Written anew for each case, because the case before has changed the size of the
            // file.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
        }
        TKBoundedFile file = TKBoundedFile::Open(path, file_kinds::CPTFile);
        // The change comes after the opening and before the reading. One case leaves half of the
        // file, the other adds 100 bytes at its end.
        std::filesystem::resize_file(path, c.newSize);
        TGefFile g;
        // Neither the half file nor the longer one is read in part: the result is 0 and no scans
        // are kept.
        EXPECT_EQ(g.read_gef_opened(file), 0);
        EXPECT_EQ(g.test_gef("Header"), 0);
        EXPECT_EQ(g.get_error_level_all(), TGefLevel::FileFatal);
        auto m = Messages(g);
        EXPECT_TRUE(AnyContains(m, c.message)) << Join(m);
        EXPECT_EQ(g.get_nr_scans(), 0);
    }
}

// A GEF file is opened through the opener, as a CPT file: what it refuses (too large, a pipe, a
// folder, a link to a file over the limit) is refused before anything is read, the reader and the
// import's acceptance check saying why with the limit or what the name is; a file swapped under
// its name after it was opened is not what is read.
TEST(GEFFile, ABadFileIsRefusedUnreadWithItsReasonAndASwappedOneIsNotRead)
{
    using namespace pylora::testing;
    TempDir tmp;
    const auto path = tmp / "cpt.gef";
    for (const TBadFileCase& c : kBadFiles) {
        SCOPED_TRACE(c.What);
        // Puts the bad thing under the same path each time and gives back the reason the opener is
        // expected to name.
        const std::string why = MakeBadFile(path, c.Made, file_kinds::CPTFile);
        const std::string expected = "Cannot open file \"" + path.string() + "\": " + why + ".";
        // A count of bytes read so far. The difference at the end of the loop shows that the
        // refusal came before the contents were read.
        const std::uint64_t before = BytesRead();
        TGefFile g;
        EXPECT_EQ(g.read_gef(path), 0);
        EXPECT_EQ(g.read_gef_header(path), 0);
        EXPECT_EQ(g.test_gef("Header"), 0);
        // The whole list is compared: two refused reads and a failed test must leave this one
        // message, not one for each.
        EXPECT_EQ(Messages(g), std::vector<std::string>{"Error: " + expected});
        // The acceptance check of the import takes its own way to the file, so it has to name the
        // same reason in GEFErrors.
        TKCPTData cpt;
        EXPECT_FALSE(cpt.IsGEFFileAcceptable(path.string(), true));
        EXPECT_TRUE(AnyContains(cpt.GEFErrors, expected)) << Join(cpt.GEFErrors);
        EXPECT_LT(BytesRead() - before, kReadWhileRefused);
    }
    // The last case may have left a folder here, and remove_all also takes one that is not empty.
    std::filesystem::remove_all(path);

    // The stream is a temporary that ends with this statement, so the file is closed and complete
    // before it is opened on the next line.
    std::ofstream(path, std::ios::binary) << SmallCpt("", "1.0 2.0 0.01\n2.0 3.0 0.02\n");
    TKBoundedFile opened = TKBoundedFile::Open(path, file_kinds::CPTFile);
    std::ofstream(tmp / "other.gef", std::ios::binary) << "not a GEF file at all\n";
    // The name now leads to the other file, but `opened` still holds the first one. The two scans
    // read below can only come from that.
    std::filesystem::rename(tmp / "other.gef", path);
    TGefFile g;
    EXPECT_EQ(g.read_gef_opened(opened), 1);
    EXPECT_EQ(g.get_nr_scans(), 2);
}
