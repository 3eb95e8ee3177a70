// Damaged result sections: the read fails with a message naming what and where, the fields read
// before stay, and nothing is written outside the result arrays.
#include "DumpTestSupport.h"
#include "PyloraDumpLines.h"

using namespace dumptest;
using namespace pylora::testing::dump;

namespace {

// A good section read before the damaged one.
const Lines kBefore = {"[RESULTS AT CPT TEST LEVEL]", "1.5", "2.5", "0.1", "1", "3"};

// One level block of the design results with Cpts force entries (file version 1024).
Lines LevelBlock(int cpts, const std::string& level = "-12.5")
{
    // Ten lines open the block, and the CPT count is the last of them, at index 9. The
    // parameterised test relies on that place when it overwrites the count, so a line added before
    // it moves the target.
    Lines l = {"label",   "label", "label", level,   "1200",
               "12 = mm", "4",     "1 1 0", "label", std::to_string(cpts)};
    // Both groups list the same CPTs with three lines for each, so LevelBlock(1) is 10 + 2 * 3 + 1
    // = 17 lines long and LevelBlock(0) is 11.
    for (int group = 0; group < 2; ++group)
        for (int j = 1; j <= cpts; ++j)
            l = l + Lines{"CPT " + std::to_string(j), "1.5 2.5 3.5", "1"};
    return l + Lines{"[END OF ITERATION]"};
}

// A "[TABLE]" block with named columns.
Lines Table(const Lines& columns, const Lines& rows)
{
    Lines l = {"[TABLE]", "DataCount=" + std::to_string(rows.size())};
    // With no rows the column and data parts are left out, and the block shrinks to its opening
    // marker, DataCount=0, the end marker and an empty line.
    if (!rows.empty())
        l = l + Lines{"[COLUMN INDICATION]"} + columns + Lines{"[END OF COLUMN INDICATION]", "[DATA]"} +
            rows + Lines{"[END OF DATA]"};
    return l + Lines{"[END OF TABLE]", ""};
}

// The rows of the cases carry one field for each of these names, with a quoted text counted as one
// field even when it holds a blank, as in 'CPT 1'. A fixed row therefore has 10 fields and an
// iteration row 12.
const Lines kFixedColumns = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10"};
const Lines kIterationColumns = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10", "c11", "c12"};
const Lines kInfoKsiColumns = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10"};
const Lines kKsiColumns = {"c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8", "c9", "c10"};

// These 14 lines must read well before a fault further down can be reached. The verification test
// below finds the 300 again as Summary.RotationReqSLS.
Lines SummaryBlocks()
{
    return {"label", "0.1",  "0.2", "100", "200", "label", "label",
            "0.15",  "0.05", "1",   "100", "2",   "300",   "label"};
}

// The pile-verification block with a CPT table of the given rows.
Lines PileBlock(const std::string& rigidity, const Lines& sondRows)
{
    Lines l = {"label", rigidity, "2", "2"};
    l = l + Table({"a", "b", "c", "d", "e", "f", "g"}, sondRows);
    l = l + Lines{"0.9", "1", "100", "200"};
    for (int i = 0; i < 8; ++i)
        l.push_back("1");
    for (int i = 0; i < 16; ++i)
        l.push_back("0.5");
    // The fields are the index, the label, the shaft value and the point value. The gt1b row
    // repeats index 1 after GT1B, so a reader that ignored letter case and let the later row win
    // would show 30 and 40 where the test expects 10 and 20.
    l = l + Table({"a", "b", "c", "d"}, {"1 GT1B 10 20", "1 gt1b 30 40", "2 GT2 50 60"});
    return l + Lines{"0", "0", "1", "2"};
}

Lines SFFoundation(const std::string& firstValue)
{
    Lines l = {"label", "1", "2", "1", "0"};
    l.push_back(firstValue);
    // firstValue and the 21 values added here make 22 numbers, so a text such as "wide" breaks the
    // run at its start.
    for (int k = 2; k <= 22; ++k)
        l.push_back("0.5");
    return l + Lines{"0", "label"};
}

// message is searched as a substring, so it can hold just the part that tells this fault from
// others. name also becomes part of the test's name and must stay unique.
struct Case {
    const char* name;
    Lines section;
    const char* message; // a part of the error message
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"kind 6", {"[PRELIMINARY DESIGN RESULTS]", "6"}, "result kind 6"},
        {"levels above 151", {"[PRELIMINARY DESIGN RESULTS]", "1", "152", "Pile"}, "number of levels 152"},
        {"negative level count", {"[PRELIMINARY DESIGN RESULTS]", "1", "-1", "Pile"}, "number of levels -1"},
        {"CPTs of a level above 350", Lines{"[PRELIMINARY DESIGN RESULTS]", "1", "1", "Pile"} + LevelBlock(0),
         "CPTs of a level 351"},
        {"text where a number is expected",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "1", "1", "Pile"} + LevelBlock(1, "level"), "level"},
        {"short file", {"[PRELIMINARY DESIGN RESULTS]", "1", "2", "Pile", "label"}, "design results"},
        {"iteration pile types above 100",
         {"[PRELIMINARY DESIGN RESULTS]", "2", "101", "1", "1"},
         "number of pile types 101"},
        // The largest legal counts size nothing: what fails is the missing pile blocks.
        {"iteration largest counts without blocks", {"[PRELIMINARY DESIGN RESULTS]", "2", "100", "151", "350"},
         "0 pile blocks, 100 expected"},
        {"iteration level index above the count",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "2", "1", "2", "2"} + Pile("A") +
             Lines{"[ITERATION RESULTS]"} +
             Table(kIterationColumns, {"3 1 -12 800 400 1200 1200 90 150 1050 0.5 'CPT 1'"}),
         "level index 3"},
        {"fixed CPT index above the count",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "3", "1", "2"} + Pile("A") + Lines{"[FIXED RESULTS]"} +
             Table(kFixedColumns, {"3 -12 800 400 1200 1200 90 150 0.5 'CPT 3'"}),
         "CPT index 3"},
        {"fixed row with text for an integer",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "3", "1", "2"} + Pile("A") + Lines{"[FIXED RESULTS]"} +
             Table(kFixedColumns, {"1 -12 800 400 big 1200 90 150 0.5 'CPT 1'"}),
         "'big'"},
        {"fixed results with a pile block too few",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "3", "2", "1"} + Pile("A") + Lines{"[FIXED RESULTS]"} +
             Table(kFixedColumns, {"1 -12 800 400 1200 1200 90 150 0.5 'CPT 1'"}) +
             Lines{"[END OF PRELIMINARY DESIGN RESULTS]"},
         "1 pile blocks, 2 expected"},
        {"more pile blocks than declared",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "4", "1", "1"} + Pile("A") + Pile("B"), "pile block 2"},
        {"damaged table",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "3", "1", "1"} + Pile("A") +
             Lines{"[FIXED RESULTS]", "[TABLE]", "DataCount=1", "[COLUMN INDICATION]", "a"},
         "[TABLE]"},
        {"average factors CPT index above 350",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "3", "1", "1"} + Pile("A") +
             Lines{"[NEN AVERAGE PILE FACTORS]"} +
             Table({"a", "b", "c", "d", "e"}, {"351 0.01 0.01 0.7 'CPT'"}),
         "CPT index 351"},
        {"tension counts above the limits",
         {"[PRELIMINARY DESIGN RESULTS]", "7", "351", "1", "1"},
         "number of CPTs 351"},
        {"tension result table before its info table",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "7", "1", "1", "1", "[RESULTS BASED ON KSI3]"} +
             Table(kKsiColumns, {"1 1 -5 1 2 3 4 5 6 7"}),
         "before its info table"},
        {"tension overall table before its info table",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "8", "1", "1", "1", "[OVERALL RESULTS]"} +
             Table(kKsiColumns, {"1 1 -5 1 2 3 4 5 6 ksi3"}),
         "before its info table"},
        {"tension pile group outside the count",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "7", "1", "1", "1", "[PILE GROUPS]"} +
             Table({"a", "b"}, {"2 'P1'"}),
         "pile group number 2"},
        {"tension info row CPT outside the count",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "7", "1", "1", "1", "[RESULT INFO KSI]"} +
             Table(kInfoKsiColumns, {"1 2 1 1 3 1 1 1 'a' 'b'"}),
         "CPT index 2"},
        {"tension info reference outside the info table",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "9", "1", "1", "1", "[RESULT INFO KSI]"} +
             Table(kInfoKsiColumns, {"1 1 1 1 3 1 1 1 'a' 'b'"}) + Lines{"[RESULTS BASED ON KSI4]"} +
             Table(kKsiColumns, {"2 1 -5 1 2 3 4 5 6 7"}),
         "info reference 2"},
        {"tension level index outside the levels",
         Lines{"[PRELIMINARY DESIGN RESULTS]", "7", "1", "1", "1", "[RESULT INFO KSI]"} +
             Table(kInfoKsiColumns, {"1 1 1 1 3 1 1 1 'a' 'b'"}) + Lines{"[RESULTS BASED ON KSI3]"} +
             Table(kKsiColumns, {"1 4 -5 1 2 3 4 5 6 7"}),
         "level index 4"},
        {"tension parameters with text",
         {"[CALCULATION PARAMETERS TENSION PILES]", "1.2", "x", "1.4"},
         "tension-pile"},
        {"pile verification with a damaged summary",
         Lines{"[VERIFICATION RESULTS]", "label", "0.1", "zero"} + PileBlock("1", {}), "summary (part 1)"},
        {"pile verification with too many CPT rows",
         Lines{"[VERIFICATION RESULTS]"} + SummaryBlocks() + PileBlock("1", Lines(351, "1 1 2 3 4 5 'CPT'")),
         "at most 350"},
        {"verification design with a damaged block",
         Lines{"[VERIFICATION DESIGN RESULTS]", "1", "1", "Pile"} + LevelBlock(1) +
             PileBlock("1", {"1 1 2 3 4 5"}),
         "[TABLE]"},
        {"verification design with a block head not positive",
         Lines{"[VERIFICATION DESIGN RESULTS]", "1", "1", "Pile"} + LevelBlock(1) + PileBlock("0", {}),
         "must be positive"},
        {"tension verification with a damaged summary", Lines{"[VERIFICATION RESULTS TP]", "label", "x"},
         "summary (part 1)"},
        {"shallow foundations above 200",
         Lines{"[VERIFICATION RESULTS SF]"} + SummaryBlocks() + Lines{"label", "201"},
         "foundation elements 201"},
        {"shallow-foundation block with text",
         Lines{"[VERIFICATION RESULTS SF]"} + SummaryBlocks() + Lines{"label", "2"} + SFFoundation("0.5") +
             SFFoundation("wide"),
         "shallow-foundation"},
        {"calculation warnings with text",
         {"[CALCULATION WARNINGS]", "1", "0", "yes"},
         "CALCULATION WARNINGS"},
    };
    return cases;
}

class DumpBadInput : public ::testing::TestWithParam<Case> {};

TEST_P(DumpBadInput, FailsAndKeepsWhatWasRead)
{
    const Case& c = GetParam();
    DumpFile f;
    // A copy, since the shared case is const. Index 13 is the CPT count: four lines stand before
    // the level block and the count is at index 9 within it. That block holds no CPT entries, so
    // the message has to come from the count itself.
    Lines section = c.section;
    // The CPT count above 350 is put into the level block here.
    if (std::string(c.name) == "CPTs of a level above 350") section[13] = "351";
    // If the reader went on past the damage, this last section would replace 1.5 and 3 with 9.5
    // and 0, which the checks below would catch.
    f.WriteLines(1024, kBefore + section + Lines{"[RESULTS AT CPT TEST LEVEL]", "9.5", "9.5", "0", "0", "0"});
    // Starts as true, so a Read that left it alone would not pass for a failure.
    bool ok = true;
    auto d = f.Read(ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(d->CPTTestLevelValue1, 1.5) << "the section after the damaged one is not read";
    EXPECT_EQ(d->CPTTestLevelCount, 3);
    EXPECT_NE(d->GetErrorMessage().find(c.message), std::string::npos) << d->GetErrorMessage();
    EXPECT_NE(d->GetErrorMessage().find("line "), std::string::npos) << d->GetErrorMessage();
    EXPECT_FALSE(d->IsOpen);
}

// Test names may hold only letters, digits and underscores and must differ, so other characters
// become underscores: "short file" turns into short_file. Two case names that differ just in
// punctuation would clash.
INSTANTIATE_TEST_SUITE_P(Sections, DumpBadInput, ::testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n;
    // isalnum is undefined for a negative char, hence the cast.
    for (char ch : std::string(info.param.name))
        n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
});

// Foot-note blocks never fail the dump; a block whose entry the pile-type number removed ends
// the foot notes there.
TEST(DumpBadInputFootNotes, FailingBlockDoesNotFailTheDump)
{
    DumpFile f;
    // Three blocks go in and one entry comes out. The second repeats pile type 1, and its D flag
    // must not reach the first entry; the third has no number at all. The good section behind them
    // shows that reading goes on after the foot notes.
    f.WriteLines(1024, {"[FOOTNOTE WARNINGS]", "[PILE TYPE]", "PileTypeNumber=1", "WarningFootNoteCTable7c=1",
                        "[END OF PILE TYPE]", "[PILE TYPE]", "PileTypeNumber=1", "WarningFootNoteDTable7c=1",
                        "[END OF PILE TYPE]", "[PILE TYPE]", "MaxDiameterAllowed=0,5", "[END OF PILE TYPE]",
                        "[END OF FOOTNOTE WARNINGS]", "[RESULTS AT CPT TEST LEVEL]", "1.5", "2.5", "0.1", "1",
                        "3"});
    bool ok = false;
    auto d = f.Read(ok);
    EXPECT_TRUE(ok) << d->GetErrorMessage();
    // Stops here on a wrong count, since the next lines index entry 0.
    ASSERT_EQ(d->FootNoteWarnings.Count, 1);
    EXPECT_TRUE(d->FootNoteWarnings.Items[0].WarningFootNoteCTable7c);
    EXPECT_FALSE(d->FootNoteWarnings.Items[0].WarningFootNoteDTable7c);
    EXPECT_EQ(d->CPTTestLevelCount, 3);
    EXPECT_EQ(d->GetErrorMessage(), "");

    // A very large pile type number must neither fail the read nor size the list: one block gives
    // one entry.
    f.WriteLines(1024, {"[FOOTNOTE WARNINGS]", "[PILE TYPE]", "PileTypeNumber=100000000",
                        "[END OF PILE TYPE]", "[END OF FOOTNOTE WARNINGS]"});
    d = f.Read(ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(d->FootNoteWarnings.Count, 1);
}

// A pile-verification block whose head is not positive does not fail "[VERIFICATION RESULTS]";
// the limit-state rows with a label in another letter case are ignored.
TEST(DumpBadInputVerification, HeadNotPositiveAndLowerCaseLabel)
{
    DumpFile f;
    // The same head of 0 fails the design verification in the table of cases; here the read
    // succeeds and the tables after the head are still taken.
    f.WriteLines(1024, Lines{"[VERIFICATION RESULTS]"} + SummaryBlocks() +
                           PileBlock("0", {"1 1 2 3 4 5 'CPT A'"}) + Lines{"[END OF VERIFICATION RESULTS]"});
    bool ok = false;
    auto d = f.Read(ok);
    EXPECT_TRUE(ok) << d->GetErrorMessage();
    const TVerificationResults& v = d->VerificationResults;
    EXPECT_EQ(v.RigidityCode, 0);
    EXPECT_EQ(v.SondResults[1].CPTName, "CPT A");
    EXPECT_EQ(v.ShaftLS1B[1], 10.0);
    EXPECT_EQ(v.PointLS1B[1], 20.0);
    EXPECT_EQ(v.ShaftLS2[2], 50.0);
    // The block ends with 0, 0, 1 and 2, and the fourth of them lands at index 4.
    EXPECT_EQ(v.NegSkinFriction[4], 2.0);
    EXPECT_EQ(v.Summary.RotationReqSLS, 300);
}

// The shallow-foundation texts keep their first 45 characters.
TEST(DumpBadInputVerification, LongShallowFoundationTextIsCut)
{
    TVerificationSFResults v = SampleSFVerification();
    // The 44 letters take bytes 1 to 44 and the next character bytes 45 and 46, so a cut at 45
    // bytes would split it. The expected text is 45 characters in 46 bytes, with "tail" dropped.
    v.SFText1 = std::string(44, 'a') + "\xC3\xA9" + "tail"; // 45th character is two bytes
    DumpFile f;
    // The text passes through the section writer and back through the reader, so the check covers
    // the round trip and does not say which side cuts.
    f.Write(1024, [&](TPLDumpSectionWriter& w) { w.WriteSFVerification(v); });
    bool ok = false;
    auto d = f.Read(ok);
    ASSERT_TRUE(ok) << d->GetErrorMessage();
    EXPECT_EQ(d->VerificationSFResults.SFText1, std::string(44, 'a') + "\xC3\xA9");
}

} // namespace
