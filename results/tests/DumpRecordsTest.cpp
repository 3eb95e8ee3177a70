// The small parts of the results dump: the warning lines per file version, the settlement texts,
// foot-note entries without a diameter, and the bounds of the dynamic result arrays.
#include "DumpTestSupport.h"
#include "MPKCalculationWarnings.h"

using namespace dumptest;

namespace {

// Each version is written to memory and read straight back, so the writer and the reader have to
// agree on which lines a version holds. KernelWarning6 is set before writing but comes back true
// only from 1021 on; a 1016 dump, for example, reads it as false.
TEST(DumpWarnings, LinesPerFileVersion)
{
    // The expected counts do not simply grow: 1013 has 10 lines, 1014 drops to 9 and 1015 has 11,
    // so a new version needs its own entry.
    struct Case {
        int version;
        std::size_t lines;
    } cases[] = {{1004, 8},  {1005, 9},  {1012, 9},  {1013, 10}, {1014, 9},
                 {1015, 11}, {1016, 12}, {1021, 13}, {1024, 13}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        TPKCalculationWarnings w;
        w.KernelWarning6 = true;
        TKTextWriter M = TKTextWriter::ToMemory();
        w.WriteToDumpFile(M, c.version);
        EXPECT_EQ(M.Lines().size(), c.lines);
        TKTextReader F = TKTextReader::FromString(M.Text());
        TPKCalculationWarnings r;
        r.ReadFromDumpFile(F, c.version);
        EXPECT_EQ(r.KernelWarning6, c.version >= 1021);
        // Reaching the end shows that the reader took exactly as many lines as the writer put out.
        // One line too few or too many would shift whatever follows in a real dump.
        EXPECT_TRUE(F.SeekEof());
    }

    // Only 1 sets a flag; the plan warnings keep any integer.
    // The third line is skipped up to 1013, whatever it holds: a number, text or nothing.
    for (const char* skipped : {"1", "not a number : kernel note", ""}) {
        SCOPED_TRACE(skipped);
        // Ten lines, the number a 1013 dump has. The leading "2" must not set its flag, and "16
        // limited test" must give 16 with the trailing words ignored.
        TKTextReader F =
            TKTextReader::FromLines({"2", "1", skipped, "1", "0", "0", "0", "0", "16 limited test", "1"});
        TPKCalculationWarnings r;
        r.ReadFromDumpFile(F, 1013);
        EXPECT_FALSE(r.InstallationFactorAbove10);
        EXPECT_TRUE(r.InstallationFactorAbove1);
        EXPECT_TRUE(r.CPTDepthInsufficient);
        EXPECT_EQ(r.CPTPlanWarnings, 16);
        EXPECT_TRUE(r.KernelWarning5);
        EXPECT_TRUE(F.SeekEof());
    }
}

TEST(DumpDesignLevels, SettlementTextIsCutAtEquals)
{
    DumpFile f;
    f.WriteLines(1024, {"[PRELIMINARY DESIGN RESULTS]",
                        "1",
                        "1",
                        "  Pile type ",
                        "label",
                        "label",
                        "label",
                        "-12.5",
                        "1200",
                        "12.4 = mm STR/GEO",
                        "=",
                        "1 0 1",
                        "label",
                        "1",
                        "  CPT 1  ",
                        "1 2 3",
                        "1",
                        "CPT 1",
                        "4 5 6",
                        "0",
                        "[END OF PRELIMINARY DESIGN RESULTS]"});
    bool ok = false;
    auto d = f.Read(ok);
    ASSERT_TRUE(ok) << d->GetErrorMessage();
    EXPECT_EQ(d->PileTypeName, "  Pile type "); // a line, untrimmed
    ResultRecBP r;
    d->GetLevelResult(1, r);
    // The text is cut before the "=", not trimmed: "12.4 = mm STR/GEO" keeps the blank after 12.4,
    // and a bare "=" leaves an empty text.
    EXPECT_EQ(r.SettlementSTRGEO, "12.4 ");
    EXPECT_EQ(r.SettlementSLS, "");
    EXPECT_TRUE(r.EQUPassed);
    EXPECT_FALSE(r.STRGEOPassed);
    EXPECT_TRUE(r.SLSPassed);
    EXPECT_EQ(r.Forces[1].NameLS1B, "CPT 1");
    EXPECT_FALSE(r.Forces[1].Xi3Used); // the flag of the limit-state-2 line wins
    EXPECT_EQ(r.Forces[1].RcdLS2, 6.0);
}

TEST(DumpFootNotes, EntryWithoutDiameterKeepsZero)
{
    DumpFile f;
    // The entries also vary the notation: blanks around "=", a key in lower case, and a decimal
    // comma, where "0,55" must read as 0.55.
    f.WriteLines(1024,
                 {"[FOOTNOTE WARNINGS]", "[PILE TYPE]", "PileTypeNumber = 1", "warningfootnotectable7c = 1",
                  "[END OF PILE TYPE]", "[PILE TYPE]", "PileTypeNumber=2", "MaxDiameterAllowed=0,55",
                  "[END OF PILE TYPE]", "[END OF FOOTNOTE WARNINGS]"});
    bool ok = false;
    auto d = f.Read(ok);
    ASSERT_TRUE(ok) << d->GetErrorMessage();
    ASSERT_EQ(d->FootNoteWarnings.Count, 2);
    EXPECT_TRUE(d->FootNoteWarnings.Items[0].WarningFootNoteCTable7c);
    EXPECT_EQ(d->FootNoteWarnings.Items[0].MaxDiameterAllowed, 0.0);
    EXPECT_EQ(d->FootNoteWarnings.Items[1].MaxDiameterAllowed, 0.55);
}

TEST(DumpArrays, BoundsAndSize)
{
    TDumpArray<AlphaTUsedRec, 3> a;
    // Lengths are element counts with indices from zero, so 2, 3, 4 allow up to (1, 2, 3).
    a.SetLengths({2, 3, 4});
    a.At(1, 2, 3).AlphaTOverall = 1.5;
    EXPECT_EQ(a.At(1, 2, 3).AlphaTOverall, 1.5);
    EXPECT_EQ(a.At(1, 2, 2).AlphaTOverall, 0.0);
    EXPECT_THROW(a.At(2, 0, 0), EDumpRangeError);
    EXPECT_THROW(a.At(0, -1, 0), EDumpRangeError);
    EXPECT_FALSE(a.InRange(0, 3, 0));
    // This asks for 2^41 elements and has to be refused before any length changes.
    EXPECT_THROW(a.SetLengths({std::size_t{1} << 20, std::size_t{1} << 20, 2}), EDumpRangeError);
    EXPECT_EQ(a.Length(2), 4u) << "a refused size leaves the array as it was";
    // Far more than a million elements: only what is written takes memory.
    a.SetLengths({351, 101, 201});
    // The new lengths give 351 x 101 x 201 = 7,125,651 elements. Empty means nothing is stored,
    // and the value set earlier at (1, 2, 3) is dropped by the resize.
    EXPECT_TRUE(a.Empty());
    a.At(350, 100, 200).AlphaTOverall = 2.5;
    // Reading through a const reference cannot add elements, yet an unwritten place still gives a
    // zero record.
    const auto& c = a;
    EXPECT_EQ(c.At(350, 100, 200).AlphaTOverall, 2.5);
    EXPECT_EQ(c.At(349, 100, 200).AlphaTOverall, 0.0);
    EXPECT_TRUE(c.Empty() == false);
    a.Clear();
    EXPECT_TRUE(a.Empty());
    // Clear drops the lengths too, so even the first index is out of range.
    EXPECT_THROW(a.At(0, 0, 0), EDumpRangeError);
}

} // namespace
