// The borehole code table and the search for shared data files.
#include <fstream>

#include "MKBortekDefinition.h"
#include "MKTextFile.h"
#include "PyloraTest.h"

namespace {

// Writes the file, making its folder first.
void WriteFile(const std::filesystem::path& p, const std::string& text)
{
    std::filesystem::create_directories(p.parent_path());
    pylora::testing::WriteAll(p, text);
}

// Restores the default search folders when a test ends.
struct FoldersGuard {
    // As a destructor it also runs when a failed ASSERT leaves the test early, so temporary
    // folders do not stay in the global search list.
    ~FoldersGuard() { SetDataFileFolders({}); }
};

} // namespace

// The file is written to the last folder first and to the first folder last. Each new copy must
// win over those already there, which proves the order step by step.
TEST(GEFBortekDefinition, FindDataFileSearchesTheThreeFoldersInOrder)
{
    pylora::testing::TempDir tmp;
    FoldersGuard guard;
    const auto shared = tmp / "shared", system = tmp / "system", program = tmp / "program";
    SetDataFileFolders({shared, system, program});
    std::string path;
    EXPECT_FALSE(FindDataFile("QVBortekNL.dat", path));
    EXPECT_EQ(path, "");
    WriteFile(program / "QVBortekNL.dat", "[Codes]\r\n");
    ASSERT_TRUE(FindDataFile("QVBortekNL.dat", path));
    EXPECT_EQ(path, (program / "QVBortekNL.dat").string());
    WriteFile(system / "QVBortekNL.dat", "[Codes]\r\n");
    ASSERT_TRUE(FindDataFile("QVBortekNL.dat", path));
    EXPECT_EQ(path, (system / "QVBortekNL.dat").string());
    WriteFile(shared / "QVBortekNL.dat", "[Codes]\r\n");
    ASSERT_TRUE(FindDataFile("QVBortekNL.dat", path));
    EXPECT_EQ(path, (shared / "QVBortekNL.dat").string());
    // A folder of that name is no file.
    std::filesystem::create_directories(shared / "GEFBORENL.DAT");
    EXPECT_FALSE(FindDataFile("GEFBORENL.DAT", path));
}

TEST(GEFBortekDefinition, CodesAreSortedAndTheMarkerIsFoundIgnoringCase)
{
    pylora::testing::TempDir tmp;
    struct Case {
        const char* text;
        bool hasCodes;
    } cases[] = {
        {"ZUI=zuigboring\r\n[Codes]\r\nacK=x\r\n", true},
        {"[CODES]\r\nPUL=pulsboring\r\n", true},
        {" [Codes] \r\nPUL=pulsboring\r\n", false},
        {"PUL=pulsboring\n", false},
    };
    for (const Case& c : cases) {
        // The same file is overwritten for each case. The marker counts in either case of letters,
        // but not with blanks around it.
        WriteFile(tmp / "t.dat", c.text);
        TKBortekDefinition d((tmp / "t.dat").string());
        EXPECT_EQ(d.HasCodes, c.hasCodes) << c.text;
    }
    WriteFile(tmp / "t.dat", "ZUI=zuigboring\r\n[Codes]\r\nacK=x\r\nBES=y\r\n");
    TKBortekDefinition d((tmp / "t.dat").string());
    // Plain ASCII order would be BES, ZUI, [Codes], acK. The order expected here ignores case and
    // has the bracket before the letters. The marker is kept as an entry and sorted along with the
    // codes.
    ASSERT_EQ(d.Codes.size(), 4u);
    EXPECT_EQ(d.Codes[0], "[Codes]");
    EXPECT_EQ(d.Codes[1], "acK=x");
    EXPECT_EQ(d.Codes[2], "BES=y");
    EXPECT_EQ(d.Codes[3], "ZUI=zuigboring");
    // Contains compares the whole line, code and text together, ignoring case.
    EXPECT_TRUE(d.Contains("ack=X"));
}

TEST(GEFBortekDefinition, MissingFileIsNoErrorAndTheShippedTableLoads)
{
    pylora::testing::TempDir tmp;
    FoldersGuard guard;
    // None of these folders exists yet, so the search finds nothing. The global object is still
    // created, only empty, and users need not test for null between Create and Free.
    SetDataFileFolders({tmp / "a", tmp / "b", tmp / "c"});
    CreateBortekDefinition();
    ASSERT_NE(BortekDefinition, nullptr);
    EXPECT_TRUE(BortekDefinition->Codes.empty());
    EXPECT_FALSE(BortekDefinition->HasCodes);
    FreeBortekDefinition();
    EXPECT_EQ(BortekDefinition, nullptr);

    SetDataFileFolders({pylora::testing::SourceDir() / "data"});
    CreateBortekDefinition();
    EXPECT_TRUE(BortekDefinition->HasCodes);
    EXPECT_TRUE(BortekDefinition->Contains("PUL=pulsboring"));
    FreeBortekDefinition();

    // A file that is there but cannot be read (here a folder) is passed on.
    std::filesystem::create_directories(tmp / "a");
    // The path is handed over directly, without the search. Something that exists but cannot be
    // read throws, unlike the missing file above.
    EXPECT_THROW(TKBortekDefinition((tmp / "a").string()), ETextFileError);
}
