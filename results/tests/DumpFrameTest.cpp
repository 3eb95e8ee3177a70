// The frame of the results dump: the common header and its checks, date and time, the input echo
// of a real project, the end marker, and the reader's dispatch over a dump without results.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/stat.h>

#include "DumpTestSupport.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "PLCalculationOptions.h"
#include "PLFileLimits.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PyloraTest.h"

using pylora::testing::ReadAll;
using pylora::testing::WriteAll;

using namespace dumptest;

namespace {

constexpr double kOptionTol = 1e-12;

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(DumpFrame, HeaderEchoAndEndMarkerOnlyReadWithKindZero)
{
    DumpFile f;
    f.Write(1024, nullptr);
    const std::string text = ReadAll(f.path);
    EXPECT_EQ(
        text.rfind("Pylora DUMP FILE\r\n" + std::string(78, '=') + "\r\nCOMPANY    : Geo Consult BV\r\n\r\n",
                   0),
        0u);
    EXPECT_NE(text.find("\r\nCREATED BY : Pylora version "), std::string::npos);
    EXPECT_NE(
        text.find("\r\n==========================    BEGINNING OF DATA     ==========================\r\n"
                  "[DUMPFILE]\r\n[INPUT DATA]\r\n[VERSION]\r\n"),
        std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 19), "[END OF DUMPFILE]\r\n");

    bool ok = false;
    auto d = f.Read(ok);
    EXPECT_TRUE(ok) << d->GetErrorMessage();
    EXPECT_EQ(d->ResultKind, 0);
    EXPECT_EQ(d->LevelCount, 0);
    EXPECT_EQ(d->PileTypeCount, 0);
    EXPECT_EQ(d->TensionCPTCount, 0);
    EXPECT_EQ(d->DumpFileVersion, 1024);
    EXPECT_EQ(d->SectionMarkers[10], "[CALCULATION PARAMETERS TENSION PILES]");
    EXPECT_FALSE(d->IsOpen);
}

TEST(DumpFrame, DateAndTimeOfTheHeader)
{
    DumpFile f;
    f.Write(1024, nullptr);
    TKDumpFile d;
    d.FileName = f.path;
    d.ReadDateTime();
    EXPECT_EQ(d.DateText.size(), 10u) << d.DateText; // dd-mm-yyyy
    EXPECT_EQ(d.TimeText.size(), 8u) << d.TimeText;  // hh:mm:ss
    EXPECT_FALSE(d.IsOpen);

    // A DATE line ending one character after its colon gives an empty text; only nine lines count.
    std::string text = ReadAll(f.path);
    const std::size_t date = text.find("DATE       : ");
    text.replace(date, text.find("\r\n", date) - date, "DATE : ");
    text = ReplaceFirst(text, "[DUMPFILE]", "[DUMPFILE]\r\nTIME  : 23:59:59");
    WriteAll(f.path, text);
    d.ReadDateTime();
    EXPECT_EQ(d.DateText, "");
    EXPECT_EQ(d.TimeText.size(), 8u);
    EXPECT_NE(d.TimeText, "23:59:59");
}

// The header checks raise EDumpFileError with the file name; the object stays closed.
TEST(DumpFrame, HeaderChecks)
{
    DumpFile f;
    f.Write(1024, nullptr);
    const std::string good = ReadAll(f.path);
    struct Case {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"another program", ReplaceFirst(good, "CREATED BY : Pylora version", "CREATED BY : Sondix version"),
         "\"" + f.path + "\" is not a Pylora dumpfile"},
        {"no header", "[DUMPFILE]\r\n[VERSION]\r\nPylora=1024\r\n[END OF VERSION]\r\n",
         "\"" + f.path + "\" is not a valid dumpfile"},
        {"header without data", good.substr(0, good.find("[DUMPFILE]")),
         "\"" + f.path + "\" is not a valid dumpfile"},
        {"version text no number", ReplaceFirst(good, "Pylora version 1.", "Pylora version x."),
         "\"" + f.path + "\" is not a valid dumpfile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(f.path, c.bytes);
        TPLDumpFile d;
        d.FileName = f.path;
        try {
            d.ReadResults();
            ADD_FAILURE() << "no EDumpFileError";
        } catch (const EDumpFileError& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_FALSE(d.IsOpen);
    }

    // The product name in lower case is the product all the same; a newer version opens.
    WriteAll(f.path, ReplaceFirst(good, "CREATED BY : Pylora version", "CREATED BY : pylora version"));
    bool ok = false;
    EXPECT_TRUE(f.Read(ok) && ok);
    std::string newer =
        ReplaceFirst(good, "Pylora version " + DumpProductVersion(), "Pylora version 99.9.9.9");
    newer = ReplaceFirst(newer, "Pylora=1024", "Pylora=1099");
    WriteAll(f.path, newer);
    auto d = f.Read(ok);
    EXPECT_TRUE(ok) << d->GetErrorMessage();
    EXPECT_EQ(d->DumpFileVersion, 1099);

    // An empty identifier matches no file.
    TKCommonDumpFile plain;
    plain.FileName = f.path;
    EXPECT_THROW(plain.Open(TKDumpOpenMode::Read), EDumpFileError);
    TPLDumpFile unnamed;
    unnamed.FileName.clear();
    try {
        unnamed.ReadResults();
        ADD_FAILURE() << "no EDumpFileError";
    } catch (const EDumpFileError& e) {
        EXPECT_EQ(e.Message(), "Dump filename empty");
    }
}

TEST(DumpFrame, MissingFileAndMissingVersionBlock)
{
    DumpFile f;
    TPLDumpFile d;
    d.FileName = (f.dir / "nothing.pld").string();
    EXPECT_FALSE(d.ReadResults());
    EXPECT_NE(d.GetErrorMessage().find("nothing.pld"), std::string::npos) << d.GetErrorMessage();

    // Without a version block nothing is read: true, empty results, version -1.
    f.Write(
        1024,
        [](TPLDumpSectionWriter& w) {
            w.WriteCPTTestLevel({-1.5, -2.5, 0.1, true, 4});
        },
        true, false);
    bool ok = false;
    auto r = f.Read(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(r->DumpFileVersion, -1);
    EXPECT_EQ(r->CPTTestLevelValue1, 0.0);
}

// The end marker is appended after a run, also when the kernel wrote nothing; a failed write of
// the frame leaves the previous dump in place.
TEST(DumpFrame, EndMarkerAndAtomicWrites)
{
    DumpFile f;
    f.Write(1024, nullptr, false);
    EXPECT_EQ(ReadAll(f.path).find("[END OF DUMPFILE]"), std::string::npos);
    TPLDumpFile d;
    d.FileName = f.path;
    d.WriteEndMarker();
    const std::string done = ReadAll(f.path);
    EXPECT_EQ(done.substr(done.size() - 19), "[END OF DUMPFILE]\r\n");
    EXPECT_FALSE(d.IsOpen);

    {
        TPLDumpFile w;
        w.FileName = f.path;
        w.Open(TKDumpOpenMode::Rewrite);
        w.WriteHeader();
        // Destroyed without Close: the run's old dump stays as it was.
    }
    EXPECT_EQ(ReadAll(f.path), done);
    for (const auto& entry : std::filesystem::directory_iterator(f.dir.path()))
        EXPECT_EQ(entry.path().filename(), "case.pld");

    TPLDumpFile none;
    none.FileName = f.path;
    none.Open(TKDumpOpenMode::Rewrite);
    EXPECT_THROW(none.WriteInputEcho(), EDumpFileError); // no open project
}

// The marker table: letter case and surrounding blanks do not matter, other text on the line does.
TEST(DumpFrame, SectionMarkersAndResultKinds)
{
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        bool ok;
        int resultKind;
        double cptValue1;
    } cases[] = {
        {"kind 5: no data",
         {"[PRELIMINARY DESIGN RESULTS]", "5", "[RESULTS AT CPT TEST LEVEL]", "1.5", "2", "0", "0", "0"},
         true,
         4,
         1.5},
        {"kind 6 is not supported",
         {"[PRELIMINARY DESIGN RESULTS]", "6", "[RESULTS AT CPT TEST LEVEL]", "1.5", "2"},
         false,
         5,
         0.0},
        {"unknown kind reads nothing",
         {"[PRELIMINARY DESIGN RESULTS]", "12", "[RESULTS AT CPT TEST LEVEL]", "1.5", "2", "0", "0", "0"},
         true,
         11,
         1.5},
        {"verification design kind 2", {"[VERIFICATION DESIGN RESULTS]", "2"}, true, 1, 0.0},
        {"marker in other case with blanks",
         {"   [results at cpt test level]  ", "1.5", "2", "0", "0", "0"},
         true,
         0,
         1.5},
        {"marker with other text",
         {"[RESULTS AT CPT TEST LEVEL] x", "1.5", "2", "0", "0", "0"},
         true,
         0,
         0.0},
        {"text where the kind stands", {"[PRELIMINARY DESIGN RESULTS]", "one"}, false, 0, 0.0},
        {"design levels: none",
         {"[PRELIMINARY DESIGN RESULTS]", "1", "0", "Pile", "[RESULTS AT CPT TEST LEVEL]", "1.5", "2", "0",
          "0", "0"},
         true,
         0,
         1.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DumpFile f;
        f.WriteLines(1024, c.lines);
        bool ok = false;
        auto d = f.Read(ok);
        EXPECT_EQ(ok, c.ok) << d->GetErrorMessage();
        EXPECT_EQ(d->ResultKind, c.resultKind);
        EXPECT_EQ(d->CPTTestLevelValue1, c.cptValue1);
        EXPECT_EQ(d->GetErrorMessage().empty(), c.ok) << d->GetErrorMessage();
    }
}

TEST(DumpFrame, LastIntegerOfTheCPTTestLevelMayBeText)
{
    DumpFile f;
    f.WriteLines(1024, {"[RESULTS AT CPT TEST LEVEL]", "1.5", "2.5", "0.08", "1", "n/a"});
    bool ok = false;
    auto d = f.Read(ok);
    EXPECT_TRUE(ok) << d->GetErrorMessage();
    EXPECT_EQ(d->CPTTestLevelCount, -1);
    EXPECT_TRUE(d->CPTTestLevelVariationOk);
}

TEST(DumpFrame, FindPileTypeIndexComparesWithLetterCase)
{
    DumpFile f;
    f.Write(1024, [](TPLDumpSectionWriter& w) { w.WriteFixedSection(SamplePrel(3)); });
    bool ok = false;
    auto d = f.Read(ok);
    ASSERT_TRUE(ok) << d->GetErrorMessage();
    EXPECT_EQ(d->FindPileTypeIndex("Type 2"), 2);
    EXPECT_EQ(d->FindPileTypeIndex("type 2"), -1);
    EXPECT_THROW(d->GetPrelResult(101, 1, *std::make_unique<PrelResultRec>()), EDumpRangeError);
    ResultRecBP r;
    EXPECT_THROW(d->GetLevelResult(152, r), EDumpRangeError);
}

// The echo of a real project: its options are read back into the dump's own options, and the
// echo reads back into a private project root.
TEST(DumpFrame, EchoOfAProject)
{
    TKSoilStartup soilModules;
    TKSoilList soils;
    soils.AddNew(-1);
    soils.GetSoil(0).SetName("Clay");
    TPLGlobals project;
    project.SoilList = &soils;
    project.CalculationOptions->IsXi3Overruled = true;
    project.CalculationOptions->Xi3 = 1.15;
    project.CalculationOptions->ReciprocalRotationULS = 250;
    project.Loads->AddNew(-1);
    project.Loads->GetLoad(0).SetName("Wind");

    DumpFile f;
    {
        TPLDumpFile d;
        d.FileName = f.path;
        d.Open(TKDumpOpenMode::Rewrite);
        d.WriteHeader();
        GlobalProjectRoot = &project;
        d.WriteInputEcho();
        GlobalProjectRoot = nullptr;
        d.Close();
        TKTextWriter A = TKTextWriter::AppendFile(f.path);
        TPLDumpSectionWriter w(A);
        w.WriteCPTTestLevel({-3.5, -4.5, 0.1, true, 5});
        A.Commit();
        d.WriteEndMarker();
    }
    bool ok = false;
    auto d = f.Read(ok);
    ASSERT_TRUE(ok) << d->GetErrorMessage();
    EXPECT_TRUE(d->CalculationOptions->IsXi3Overruled);
    EXPECT_NEAR(d->CalculationOptions->Xi3, 1.15, kOptionTol);
    EXPECT_EQ(d->CalculationOptions->ReciprocalRotationULS, 250);
    EXPECT_EQ(d->CPTTestLevelCount, 5);

    TKSoilList privateSoils;
    TPLGlobals root;
    root.SoilList = &privateSoils;
    ASSERT_TRUE(TPLDumpFile::ReadInputEcho(f.path, root))
        << root.ReadErrorText << " " << root.ReadErrorDetail;
    ASSERT_EQ(root.Loads->Count(), 1);
    EXPECT_EQ(root.Loads->GetLoad(0).GetName(), "Wind");
    EXPECT_NEAR(root.CalculationOptions->Xi3, 1.15, kOptionTol);
}

} // namespace

// A results dump of 2 GB, a pipe or a link to a device is refused before anything is read, with
// the file and the limit or the kind of file named.
TEST(DumpFrame, AHugeDumpOrANonFileIsRefusedAtOnce)
{
    pylora::testing::TempDir dir;
    const std::string reasons[] = {"the file is larger than " + std::to_string(kMaxDumpFileBytes >> 20) + " MB",
                                   "it is a pipe, not a regular file",
                                   // The dump is written back by every run: a link is not followed.
                                   "the file is a symbolic link, which is not followed"};
    for (int m = 0; m < 3; ++m) {
        const std::filesystem::path file = dir / ("case" + std::to_string(m) + ".pld");
        if (m == 0) {
            std::ofstream(file, std::ios::binary) << "Pylora dump\r\n";
            std::filesystem::resize_file(file, std::uintmax_t(2) << 30);
        } else if (m == 1) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        } else {
            std::filesystem::create_symlink("/dev/zero", file);
        }
        TPLDumpFile d;
        d.FileName = file.string();
        try {
            d.Open(TKDumpOpenMode::Read);
            ADD_FAILURE() << m << " opened";
        } catch (const ETextFileOpenError& e) {
            EXPECT_EQ(e.Message(), "Cannot open file \"" + file.string() + "\": " + reasons[m]);
        }
        EXPECT_FALSE(d.IsOpen);
    }
}
