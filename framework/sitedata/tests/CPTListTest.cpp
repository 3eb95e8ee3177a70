// The CPT list: the ".cpt" and ".SON" imports, the "[NUMBER OF CPTS]" block and the operations
// over all CPTs.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MKCPTDataList.h"
#include "MKFileUtils.h"
#include "MKLanguage.h"
#include "PyloraTest.h"

namespace {

using pylora::testing::DataDir;
using pylora::testing::TempDir;

// Feeds the CPT list with texts and files built here or taken from the test data, and compares the
// CPTs, error texts and messages that come out. Block and NumberBlock compose the project text,
// which is read directly or put behind a file header by WriteCPTFile for the ".cpt" import. The
// GEF tests work on copies in a temporary directory, since an import leaves a log beside its file.
// ImportOutcome turns all that such an import leaves into one comparable value.
constexpr double kLevelTol = 1e-9;

// A CPT block with the required tags, a water level when given, and one row.
std::string Block(const std::string& name, const char* waterLevel = nullptr, bool timeOrder = true)
{
    std::string b = "[CPTNAME]\r\n" + name +
                    "\r\n[END OF CPTNAME]\r\n[EXCAVATION TYPE]\r\n1 : Before\r\n"
                    "[GROUNDLEVEL]\r\n0.5\r\n[PRE EXCAVATION]\r\n0.0\r\n";
    // Leaving this tag out gives a block that lacks a required tag but is otherwise complete.
    if (timeOrder) b += "[TIMEORDER TYPE]\r\n2 : x\r\n";
    if (waterLevel) b += std::string("[WATERLEVEL]\r\n") + waterLevel + "\r\n";
    // The count line must agree with the single data row; the row has one value for each of the
    // columns z and qc.
    b += "[MEASURED DATA]\r\n[TABLE]\r\nDataCount=1\r\n[COLUMN INDICATION]\r\nz\r\nqc\r\n[END OF COLUMN "
         "INDICATION]\r\n"
         "[DATA]\r\n-1.0 2.0\r\n[END OF DATA]\r\n[END OF TABLE]\r\n[END OF MEASURED DATA]\r\n";
    return b;
}

// The count line follows from the number of blocks. Every block but the last is closed by the NEXT
// tag and the last by the END tag, so an empty list gives only the marker, a 0 and the dashes.
// Another first line can be passed to test how the marker is recognised.
std::string NumberBlock(const std::vector<std::string>& blocks, const std::string& first = "[NUMBER OF CPTS]")
{
    std::string t = first + "\r\n" + std::to_string(blocks.size()) + "\r\n" + std::string(38, '-') + "\r\n";
    for (std::size_t i = 0; i < blocks.size(); ++i)
        t += blocks[i] +
             (i + 1 < blocks.size() ? "[NEXT OF NUMBER OF CPTS]\r\n" : "[END OF NUMBER OF CPTS]\r\n");
    return t;
}

TEST(CPTList, BlockReadsEveryCPT)
{
    TKCPTDataList list;
    // The name S1 occurs twice to force a rename, and only the second block lacks a water level,
    // so a value found there must come from the first.
    TKTextReader r = TKTextReader::FromString(
        NumberBlock({Block("S1", "-2.5"), Block("S1"), Block("S2", "-1.0")}), "project");
    ASSERT_TRUE(list.ReadCPTBlock(r, 1024)) << list.ErrorText;
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetCPT(0)->GetName(), "S1");
    EXPECT_EQ(list.GetCPT(1)->GetName(), "S1 (1)"); // made unique
    // A block without the optional water level keeps the one the block before it gave.
    EXPECT_NEAR(list.GetCPT(1)->WaterLevel, -2.5, kLevelTol);
    EXPECT_NEAR(list.GetCPT(2)->WaterLevel, -1.0, kLevelTol);
    EXPECT_EQ(list.GetCPT(2)->GetIndex(), 2);
    EXPECT_EQ(list.GetCPT(0)->TopView, nullptr);
    EXPECT_EQ(list.SelectedIndex, -1);
}

// Runs good and damaged blocks through ReadCPTBlock. Missing tags are reported in ReadMessages and
// format errors in ErrorText, and a text that is cut short can give both. CPTs completed before
// the failure stay in the list: when the second block lacks a tag, the count is 1.
TEST(CPTList, BlockCases)
{
    struct Case {
        const char* What;
        std::string Text;
        bool Result;
        int Count;
        std::string ErrorText; // prefix
        std::vector<std::string> Messages;
    };
    const Case cases[] = {
        {"no CPTs", NumberBlock({}), true, 0, "", {}},
        {"lower case marker", NumberBlock({Block("A")}, "  [number of cpts]  "), true, 1, "", {}},
        {"no marker", "[NUMBER OF CPT]\r\n1\r\n", false, 0, "", {"[NUMBER OF CPTS]"}},
        {"negative count",
         "[NUMBER OF CPTS]\r\n-1\r\n---\r\n",
         false,
         0,
         "Error while reading the [NUMBER OF CPTS]-block: Negative number of CPTs not allowed.",
         {}},
        {"count no number",
         "[NUMBER OF CPTS]\r\nmany\r\n---\r\n",
         false,
         0,
         "Error while reading the [NUMBER OF CPTS]-block: ",
         {}},
        {"second lacks a required tag",
         NumberBlock({Block("A"), Block("B", nullptr, false)}),
         false,
         1,
         "",
         {"[TIMEORDER TYPE]"}},
        {"cut short between tags",
         NumberBlock({Block("A")}).substr(0, 120),
         false,
         0,
         "Error while reading the [NUMBER OF CPTS]-block: CPT 'A': the file ends in CPT 1 of 1; the file "
         "\"<text>\" ends after line 8.",
         {"[TIMEORDER TYPE]", "[GROUNDLEVEL]", "[PRE EXCAVATION]", "[MEASURED DATA]"}},
        {"cut short in the table",
         NumberBlock({Block("A")}).substr(0, 330),
         false,
         0,
         "Error while reading the [MEASURED DATA]-block: ",
         {"[MEASURED DATA]"}},
        {"empty text", "", false, 0, "", {"[NUMBER OF CPTS]"}},
    };
    for (const Case& k : cases) {
        TKCPTDataList list;
        // No source name is given here, which is why the expected error text calls the file
        // "<text>".
        TKTextReader r = TKTextReader::FromString(k.Text);
        EXPECT_EQ(list.ReadCPTBlock(r, 1024), k.Result) << k.What;
        EXPECT_EQ(list.Count(), k.Count) << k.What;
        // An empty prefix would match any text, so a case without an expected error needs its own
        // comparison.
        if (k.ErrorText.empty())
            EXPECT_EQ(list.ErrorText, "") << k.What;
        else
            EXPECT_EQ(list.ErrorText.rfind(k.ErrorText, 0), 0u) << k.What << ": " << list.ErrorText;
        // The messages must match completely and in order, unlike the error text.
        EXPECT_EQ(list.ReadMessages, k.Messages) << k.What;
    }
}

// Writes two CPTs to memory and reads them back into a second list, so the writer and the reader
// must agree on the format.
TEST(CPTList, WrittenBlockReadsBack)
{
    TKCPTDataList a;
    for (const char* name : {"N1", "N2"}) {
        a.AddNew(-1);
        TKCPTData* c = a.GetCPT(a.Count() - 1);
        c->SetName(name);
        c->SetColumnCount(3);
        c->AddRow(-1.0, 2.0, 0.05, 0, 0);
        c->WaterLevel = -0.75;
    }
    TKTextWriter w = TKTextWriter::ToMemory();
    ASSERT_TRUE(a.WriteCPTBlock(w));
    // Lines counts from 0: the marker, the number of CPTs and then the dashes that NumberBlock
    // imitates.
    EXPECT_EQ(w.Lines()[2], std::string(38, '-'));
    TKCPTDataList b;
    TKTextReader r = TKTextReader::FromString(w.Text());
    ASSERT_TRUE(b.ReadCPTBlock(r, 1024)) << b.ErrorText;
    ASSERT_EQ(b.Count(), 2);
    EXPECT_EQ(b.GetCPT(1)->GetName(), "N2");
    // Friction goes through its written decimal form, hence a wider tolerance than for levels.
    EXPECT_NEAR(b.GetCPT(1)->GetFriction(1), 0.05, 1e-6);
    EXPECT_NEAR(b.GetCPT(0)->WaterLevel, -0.75, kLevelTol);
}

// Puts a file header in front of the body. The version in it decides which table layout the reader
// expects, so old formats can be tested by passing another version.
void WriteCPTFile(const std::filesystem::path& path, const std::string& version, const std::string& body)
{
    TKTextWriter w = TKTextWriter::CreateFile(path);
    WriteFileHeader(w, path.filename().string(), "CPT file", "Lab", "Pylora", version);
    w.Write(body);
    w.Commit();
}

TEST(CPTList, CPTFiles)
{
    TempDir dir;
    WriteCPTFile(dir / "site.cpt", "10.3", NumberBlock({Block("A", "-1.5"), Block("B")}));
    {
        TKCPTDataList list;
        list.FileName = (dir / "site").string();
        ASSERT_TRUE(list.ReadCPTFile()) << list.ErrorText;
        // The import adds the missing extension and leaves the completed name in FileName.
        EXPECT_EQ(list.FileName, (dir / "site.cpt").string());
        ASSERT_EQ(list.Count(), 2);
        // Block B has no water level of its own and takes the -1.5 of block A, just as in a
        // project block.
        EXPECT_NEAR(list.GetCPT(1)->WaterLevel, -1.5, kLevelTol);
    }
    {
        // Version 10.1 (1010): tables without a count line, "[MEASURED DATA]" optional.
        std::string old = NumberBlock({Block("A")});
        // The 13 characters are the 11 of "DataCount=1" and the line end; removing fewer would
        // leave a stray line in the table.
        old.erase(old.find("DataCount=1\r\n"), 13);
        WriteCPTFile(dir / "old.cpt", "10.1", old);
        TKCPTDataList list;
        list.FileName = (dir / "old.cpt").string();
        ASSERT_TRUE(list.ReadCPTFile()) << list.ErrorText;
        EXPECT_EQ(list.GetCPT(0)->GetRowCount(), 1);
    }
    {
        // The body is valid, so the refusal can only come from the absent file header.
        TKTextWriter w = TKTextWriter::CreateFile(dir / "bare.cpt");
        w.Write(NumberBlock({Block("A")}));
        w.Commit();
        TKCPTDataList list;
        list.FileName = (dir / "bare.cpt").string();
        EXPECT_FALSE(list.ReadCPTFile());
        EXPECT_EQ(list.Count(), 0);
        EXPECT_NE(list.ErrorText.find("File header not found"), std::string::npos) << list.ErrorText;
    }
    // The sizes are 2^31 and 2^32 bytes. The first does not fit a signed 32-bit number and the
    // second becomes 0 in an unsigned one, so a size check in 32 bits would let them pass. The
    // constants are widened before the shift for the same reason.
    for (const std::uint64_t size : {std::uint64_t(2) << 30, std::uint64_t(4) << 30}) {
        // A file beyond the limit is refused before it is read, the limit named (not a failed
        // allocation).
        WriteCPTFile(dir / "huge.cpt", "10.3", NumberBlock({Block("A")}));
        // Growing the file keeps its valid start and adds zero bytes, so the header alone gives no
        // ground for refusal.
        std::filesystem::resize_file(dir / "huge.cpt", size);
        TKCPTDataList list;
        list.FileName = (dir / "huge.cpt").string();
        EXPECT_FALSE(list.ReadCPTFile());
        EXPECT_EQ(list.Count(), 0);
        EXPECT_NE(list.ErrorText.find("the file is larger than 1024 MB"), std::string::npos) << list.ErrorText;
    }
    // Neither of these files exists. The import then returns false without an error text, so a
    // caller can't rely on ErrorText to recognise every refusal.
    for (const char* name : {"missing.cpt", "site.txt"}) {
        TKCPTDataList list;
        list.FileName = (dir / name).string();
        EXPECT_FALSE(list.ReadCPTFile()) << name;
        EXPECT_TRUE(list.ErrorText.empty()) << name;
    }
}

TEST(CPTList, SonFileReadsPastAFailedSection)
{
    // The message compared below depends on the interface language.
    SetInterfaceLanguageCell(lnEnglish);
    TKCPTDataList list;
    ASSERT_TRUE(list.ReadSONFile((DataDir() / "son_sections.son").string()));
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetCPT(0)->GetName(), "S01");
    EXPECT_NEAR(list.GetCPT(0)->GroundLevel, 1.2, kLevelTol);
    EXPECT_EQ(list.GetCPT(0)->GetRowCount(), 3);
    EXPECT_EQ(list.GetCPT(0)->GetColumnCount(), 3);
    EXPECT_EQ(list.GetCPT(1)->GetName(), "S03");
    // The index counts the CPTs that were read, not the sections in the file: section 3 becomes
    // index 1 because section 2 dropped out.
    EXPECT_EQ(list.GetCPT(1)->GetIndex(), 1);
    EXPECT_EQ(list.ReadMessages, std::vector<std::string>{"CPT section 2 (S02) could not be read."});
    SetInterfaceLanguageCell(lnDutch);
}

TEST(CPTList, SonFileCases)
{
    TempDir dir;
    // Returns the full path, so that a file can be created right inside the table of cases.
    auto write = [&](const std::string& name, const std::string& text) {
        TKTextWriter w = TKTextWriter::CreateFile(dir / name);
        w.Write(text);
        w.Commit();
        return (dir / name).string();
    };
    // Eight lines come before the line with the number of sections. The short header case stops
    // just ahead of that number and is refused without a message.
    const std::string header = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n";
    // The name stands on the second line of a section and the row at its end holds a single
    // number, so the section fails while the next one can still be tried.
    const std::string bad = "x\r\nBAD\r\n0.0\r\n0\r\n1\r\n-2.50\r\n";
    struct Case {
        const char* What;
        std::string File;
        bool Result;
        int Count;
        std::size_t Messages;
    };
    // A file with 0 sections is a success with an empty list, whereas a file in which every
    // section fails is refused, with one message for each section.
    const Case cases[] = {
        {"no sections", write("none.SON", header + "0\r\n"), true, 0, 0},
        {"every section fails", write("bad.son", header + "2\r\n" + bad + bad), false, 0, 2},
        {"short header", write("short.son", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n"), false, 0, 0},
        // A text that ends inside a section: one message for the one fault.
        {"cut short", write("cut.son", header + "2\r\nx\r\nS9\r\n0.0\r\n0\r\n3\r\n1 2\r\n"), false, 0, 1},
        // A damaged count promising far more sections than the text holds: one message, no
        // endless reading.
        {"count beyond the text", write("huge.son", header + "2000000000\r\n"), false, 0, 1},
        {"wrong extension", write("s.txt", header + "0\r\n"), false, 0, 0},
        {"missing file", (dir / "absent.son").string(), false, 0, 0},
    };
    for (const Case& k : cases) {
        TKCPTDataList list;
        EXPECT_EQ(list.ReadSONFile(k.File), k.Result) << k.What;
        EXPECT_EQ(list.Count(), k.Count) << k.What;
        EXPECT_EQ(list.ReadMessages.size(), k.Messages) << k.What;
    }
    TKCPTDataList list;
    // Text where the third line of a section needs a number is not collected as a message: the
    // exception leaves ReadSONFile and the caller has to catch it.
    EXPECT_THROW(list.ReadSONFile(write("num.son", header + "1\r\nx\r\nS\r\nhigh\r\n")),
                 ETextFileFormatError);
}

// Checks the extents, the nearest CPT, copying and the clean-up on one list that grows along the
// way, so later expectations depend on the earlier steps.
TEST(CPTList, OperationsOverAllCPTs)
{
    TKCPTDataList list;
    EXPECT_EQ(list.FindNearestCPT(0, 0), nullptr);
    // On an empty list each minimum is a huge positive number and each maximum a huge negative
    // one, so callers must check Count before using them as an extent.
    EXPECT_EQ(list.GetMinGraphX(), 1e9);
    EXPECT_EQ(list.GetMaxGraphX(), -1e9);
    EXPECT_EQ(list.GetMaxGraphTop(), -1.7e308);
    EXPECT_EQ(list.GetMinGraphBottom(), 1.7e308);

    for (double x : {0.0, 20.0}) {
        list.AddNew(-1);
        TKCPTData* c = list.GetCPT(list.Count() - 1);
        c->LocalXCrossSection = x;
        c->SetColumnCount(2);
        c->AddRowLevelQc(-1.0, 1.0);
        c->AddRowLevelQc(-5.0, 2.0);
    }
    list.GetCPT(1)->GroundLevel = -0.5; // the other one has no ground level
    EXPECT_EQ(list.GetCPT(1)->GetIndex(), 1);
    EXPECT_DOUBLE_EQ(list.GetMinGraphX(), 0.0);
    // The graph of a CPT reaches 10 to the right of its position, so the CPT at 20 ends at 30.
    EXPECT_DOUBLE_EQ(list.GetMaxGraphX(), 30.0);
    // The ground level -0.5 lies above the first row at -1.0 and sets the top; the CPT without a
    // ground level only offers its -1.0.
    EXPECT_DOUBLE_EQ(list.GetMaxGraphTop(), -0.5);
    EXPECT_DOUBLE_EQ(list.GetMinGraphBottom(), -5.0);
    // The graphs cover 0 to 10 and 20 to 30. From 15 both are 5 away; from 18 the distances are 8
    // and 2. Level -2.0 lies within both CPTs, so height adds nothing.
    EXPECT_EQ(list.FindNearestCPT(15.0, -2.0), list.GetCPT(0)); // equal distances: the first
    EXPECT_EQ(list.FindNearestCPT(18.0, -2.0), list.GetCPT(1));
    // The point is 3 to the left of the column and 4 above its top at -1.0, which gives the square
    // root of 9 + 16.
    EXPECT_DOUBLE_EQ(list.GetCPT(0)->DistanceToColumn(-3.0, 3.0), 5.0);

    list.InsertCopy(0);
    ASSERT_EQ(list.Count(), 3);
    // From here on position and index differ: the CPT at position 0 has index 2, the number of
    // CPTs there were before the copy.
    EXPECT_EQ(list.GetCPT(0)->GetIndex(), 2);
    EXPECT_DOUBLE_EQ(list.GetCPT(1)->LocalXCrossSection, 0.0);
    // AddNew with a position takes over the rows of the CPT there, two in this case, while -1 gave
    // a CPT without rows.
    list.AddNew(2);
    EXPECT_EQ(list.GetCPT(3)->GetIndex(), 3);
    EXPECT_EQ(list.GetCPT(3)->GetRowCount(), 2);

    list.GetCPT(0)->AddRowLevelQc(CPTVoidValue, 1.0);
    list.GetCPT(0)->AddRowLevelQc(-5.12345, 1.0);
    list.RemoveVoidRows();
    list.RoundLevels();
    // Two copied rows and two added ones, less the row with the void level, leave three; the
    // rounded level is therefore found in row 3.
    EXPECT_EQ(list.GetCPT(0)->GetRowCount(), 3);
    EXPECT_DOUBLE_EQ(list.GetCPT(0)->GetLevel(3), -5.123);
}

} // namespace

namespace {

TEST(CPTList, GEFImports)
{
    PYLORA_REQUIRE_SHARED("testdata/gef/pygef/cpt.gef");
    const std::string gef = (pylora::testing::SharedDir() / "testdata/gef/pygef/cpt.gef").string();
    TempDir dir;
    // The import writes its log next to the file: work on a copy.
    std::filesystem::copy_file(gef, dir / "cpt.gef");
    const std::string copy = (dir / "cpt.gef").string();

    TKCPTDataList list;
    EXPECT_TRUE(list.CheckGEFFile(copy, true)) << (list.GEFMessages.empty() ? "" : list.GEFMessages[0]);
    ASSERT_TRUE(list.ReadGEFFile(copy, true));
    // The check before the read adds no CPT of its own.
    ASSERT_EQ(list.Count(), 1);
    EXPECT_GT(list.GetCPT(0)->GetRowCount(), 0);
    EXPECT_TRUE(list.GetCPT(0)->EquivalentQcWanted);
    EXPECT_EQ(list.GetCPT(0)->GetIndex(), 0);

    // The content is the same valid GEF text, so only the extension can cause the refusal. Refused
    // files leave the CPT already in the list alone.
    std::filesystem::copy_file(gef, dir / "cpt.txt");
    EXPECT_FALSE(list.ReadGEFFile((dir / "cpt.txt").string(), false));
    EXPECT_FALSE(list.CheckGEFFile((dir / "absent.gef").string(), false));
    EXPECT_EQ(list.Count(), 1);
}

} // namespace

namespace {

// Reads in binary mode so that line ends count in the comparison of two logs.
std::string FileText(const std::filesystem::path& File)
{
    std::ifstream in(File, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Copying through rdbuf does not change the state of the input stream, so this tests whether
    // the file could be opened. An empty file gives an empty text, which differs from no file at
    // all.
    return in ? text.str() : "<no file>";
}

// What an import leaves: its result, messages, the CPTs (every row exactly, the rest as stored
// in a project file) and the errors file beside it.
struct TImportOutcome {
    std::string Text;
    std::vector<double> Rows;
    bool operator==(const TImportOutcome&) const = default;
};

// Call this straight after an import and before the next one on the same file, because it reads
// the log and then deletes it.
TImportOutcome ImportOutcome(TKCPTDataList& List, bool Read, const std::filesystem::path& File)
{
    TImportOutcome out;
    out.Text = Read ? "read\n" : "refused\n";
    for (const std::string& line : List.GEFMessages)
        out.Text += "check: " + line + "\n";
    for (const std::string& line : List.ReadMessages)
        out.Text += "read: " + line + "\n";
    for (int i = 0; i < List.Count(); ++i) {
        TKCPTData& cpt = *List.GetCPT(i);
        for (int r = 1; r <= cpt.GetRowCount(); ++r) {
            const TCPTRec& row = cpt.GetRow(r);
            // Rows are kept as numbers because the written text could round away a small
            // difference.
            out.Rows.insert(out.Rows.end(), {row.Level, row.Qc, row.Friction, row.WaterPressure, row.FrictionNumber});
        }
        TKTextWriter w = TKTextWriter::ToMemory();
        out.Text += cpt.WriteToTextFile(w) ? w.Text() : "<not written>";
        // These two are added explicitly, so that a difference shows whether or not the written
        // CPT holds them.
        out.Text += "electric " + std::to_string(cpt.IsElectric) + " kind " + std::to_string(cpt.GEFKind) + "\n";
    }
    const std::filesystem::path log = GEFImportErrorsFileName(File.string());
    out.Text += "log:\n" + FileText(log);
    // Without this the next import of the file could be credited with an old log. Removing a log
    // that was never written is no error.
    std::filesystem::remove(log);
    return out;
}

// The check and the read in one pass give what the two calls give, for every GEF file at hand:
// CPTs of every layout, files with warnings, boreholes and files the check or the read refuses.
TEST(CPTList, CheckAndReadInOnePassIsTheTwoCalls)
{
    PYLORA_REQUIRE_SHARED("testdata/gef");
    std::vector<std::filesystem::path> files;
    for (const std::filesystem::path& root : {pylora::testing::SharedDir() / "testdata/gef", DataDir() / "gef"}) {
        // With an error code a missing directory yields no files instead of an exception.
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && SameTextAscii(it->path().extension().string(), ".gef"))
                files.push_back(it->path());
    }
    // Guards against a pass in which hardly any file was compared.
    ASSERT_GE(files.size(), 4U);
    TempDir dir;
    int read = 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        // The same file for both, so that the logs name the same file.
        const std::filesystem::path file = dir / (std::to_string(i) + ".gef");
        // The running number keeps files with equal names from different directories apart.
        std::filesystem::copy_file(files[i], file);
        for (bool skipLevelTest : {true, false}) {
            SCOPED_TRACE(files[i].string() + (skipLevelTest ? " (level test skipped)" : ""));
            TKCPTDataList two, one;
            bool twoRead = two.CheckGEFFile(file.string(), skipLevelTest);
            // The read only follows a check that passed, which is the order the single call has to
            // reproduce, including for files the check refuses.
            if (twoRead) twoRead = two.ReadGEFFile(file.string(), true);
            // Taken before the second import, which uses the same log name.
            const TImportOutcome expected = ImportOutcome(two, twoRead, file);
            const bool oneRead = one.CheckAndReadGEFFile(file.string(), skipLevelTest, true);
            const TImportOutcome got = ImportOutcome(one, oneRead, file);
            EXPECT_EQ(got.Text, expected.Text);
            // The rows must be exactly equal, without a tolerance, since both ways should do the
            // same arithmetic.
            EXPECT_TRUE(got.Rows == expected.Rows);
            // A file counts once for each setting of the level test, so a total above 4 needs at
            // least three different files that import.
            read += oneRead ? 1 : 0;
        }
    }
    EXPECT_GT(read, 4); // most of them are CPTs that import
    TKCPTDataList list;
    EXPECT_FALSE(list.CheckAndReadGEFFile((dir / "absent.gef").string(), true, true));
    EXPECT_EQ(list.Count(), 0);
}

} // namespace
