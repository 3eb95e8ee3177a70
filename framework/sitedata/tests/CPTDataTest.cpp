// The CPT record: defaults, rows, void values, copies and the GEF header records.
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "MKCPTData.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "PyloraTest.h"

namespace {

// Checks a CPT record from outside: its defaults, row edits, numbered header records, copies, row
// loans, fingerprints and row sharing. Rows count from 1, and the row array carries an extra
// element 0, so it is one longer than the row count. The tests build their records in memory and
// send text through memory writers and readers, so they need no files. The sharing tests at the
// end start from one set of rows rounded to the stored decimals, and compare arrays byte by byte
// to show that a change reaches only the record it was made on.
constexpr double kLevelTol = 1e-9;

TEST(CPTData, NewCPTHasDefaults)
{
    TKCPTData cpt;
    EXPECT_EQ(cpt.GetName(), "CPT (1)");
    EXPECT_EQ(cpt.GetRowCount(), 0);
    EXPECT_EQ(cpt.GetColumnCount(), 0);
    EXPECT_EQ(cpt.GetRows().size(), 1u);
    EXPECT_EQ(cpt.GroundLevel, CPTVoidValue);
    EXPECT_EQ(cpt.WaterLevel, CPTVoidValue);
    EXPECT_EQ(cpt.XWorld, CPTVoidValue);
    EXPECT_EQ(cpt.YWorld, CPTVoidValue);
    EXPECT_EQ(cpt.InterpretationModel, 5);
    EXPECT_NEAR(cpt.DepthRange, 0.1, kLevelTol);
    EXPECT_EQ(cpt.GetLevel(0), CPTVoidValue);
    ASSERT_NE(cpt.TopView, nullptr);
    EXPECT_EQ(cpt.TopView->Kind, 2);
    EXPECT_EQ(cpt.TopView->Color, 0xFF0000);
    // Only the shape is checked, ten characters with a dash after the fourth, so the test holds
    // for whatever date the record carries.
    EXPECT_EQ(cpt.FileDate.size(), 10u);
    EXPECT_EQ(cpt.FileDate[4], '-');
}

} // namespace

namespace {

TEST(CPTData, IsValidValueTolerance)
{
    // The two offsets bracket the tolerance: 0.000005 from the void value still counts as void,
    // 0.001 from it is a measured value.
    EXPECT_FALSE(TKCPTData::IsValidValue(CPTVoidValue + 0.000005, CPTVoidValue));
    EXPECT_TRUE(TKCPTData::IsValidValue(CPTVoidValue + 0.001, CPTVoidValue));
    EXPECT_TRUE(TKCPTData::IsValidValue(0.0, CPTVoidValue));
}

TEST(CPTData, ColumnPresence)
{
    TKCPTData cpt;
    cpt.SetColumnCount(4);
    EXPECT_TRUE(cpt.HasFriction());
    EXPECT_TRUE(cpt.HasWaterPressure());
    EXPECT_FALSE(cpt.HasFrictionNumber());
    // The flag alone is enough here: the column count stays at 4.
    cpt.FrictionNumberPresent = true;
    EXPECT_TRUE(cpt.HasFrictionNumber());
}

TEST(CPTData, SetNameCutsLongNames)
{
    TKCPTData cpt;
    // 96 + 3 + 21 = 120 characters go in and 98 come out: the blanks at the cut are dropped before
    // the two dots are added.
    std::string name = std::string(96, 'a') + "   " + std::string(21, 'b');
    cpt.SetName(name);
    EXPECT_EQ(cpt.GetName(), std::string(96, 'a') + "..");
    cpt.SetName("  S01  ");
    EXPECT_EQ(cpt.GetName(), "S01");
}

TEST(CPTData, RowOperations)
{
    TKCPTData cpt;
    cpt.AddRow(-1.0, 1.0, 0.1, 0.01, 1.5);
    // The columns not given must get the record's own void values; a 0 would pass IsValidValue as
    // a measurement.
    cpt.AddRowLevelQc(-3.2, 4.5);
    ASSERT_EQ(cpt.GetRowCount(), 2);
    EXPECT_EQ(cpt.GetFriction(2), cpt.FrictionVoid);
    EXPECT_EQ(cpt.GetWaterPressure(2), cpt.WaterPressureVoid);
    EXPECT_EQ(cpt.GetFrictionNumber(2), cpt.FrictionNumberVoid);

    cpt.InsertRow(cpt.GetRowCount() + 5, -5.0, 5.0, 0, 0, 0); // beyond the end: appended
    EXPECT_EQ(cpt.GetRowCount(), 3);
    EXPECT_DOUBLE_EQ(cpt.GetLevel(3), -5.0);
    // Inserting at 1 puts the row before the first one, so the row at -1.0 moves to number 2 and
    // the later rows move up with it.
    cpt.InsertRow(1, 0.0, 0.5, 0, 0, 0);
    ASSERT_EQ(cpt.GetRowCount(), 4);
    EXPECT_DOUBLE_EQ(cpt.GetLevel(1), 0.0);
    EXPECT_DOUBLE_EQ(cpt.GetLevel(2), -1.0);
    EXPECT_EQ(cpt.GetRows().size(), 5u);

    cpt.DeleteRow(2);
    EXPECT_EQ(cpt.GetRowCount(), 3);
    EXPECT_DOUBLE_EQ(cpt.GetLevel(2), -3.2);
    // Three rows are left, so the last index is 3: both 4 and 5 lie outside and must throw.
    EXPECT_THROW(cpt.DeleteRow(4), std::out_of_range);
    EXPECT_THROW(cpt.GetLevel(5), std::out_of_range);

    // Rows gained by growing from 3 to 5 hold a cone resistance of 0.0, not the void value, so
    // they read as measured until they are filled.
    cpt.SetRowCount(5);
    EXPECT_EQ(cpt.GetRows().size(), 6u);
    EXPECT_EQ(cpt.GetQc(5), 0.0);
    cpt.ClearRows();
    EXPECT_EQ(cpt.GetRowCount(), 0);
    EXPECT_EQ(cpt.GetRows().size(), 1u);
    EXPECT_EQ(cpt.GetLevel(0), CPTVoidValue);
}

TEST(CPTData, CreateCopyCopiesTheRecordButNoTopView)
{
    TKCPTData source;
    source.SetName("S1");
    source.SetColumnCount(3);
    source.AddRow(-1.0, 2.0, 0.02, 0, 0);
    source.GroundLevel = 1.25;
    source.WaterLevel = -0.5;
    source.TimeOrderType = 4;
    source.QcColor = 0x123456;
    source.MeasurementVars = {"12, 2, -, cone type"};
    // Set to true so that the false expected of the copy shows that CreateCopy does not take these
    // two flags over.
    source.HasCorrectedDepth = true;
    source.UseFixedMaxQc = true;
    source.BuildAveragedLayers(0.1);

    auto copy = TKCPTData::CreateCopy(&source);
    // A record made by the constructor does have a TopView, so code that takes a copy must not
    // rely on one being there.
    EXPECT_EQ(copy->TopView, nullptr);
    EXPECT_EQ(copy->GetName(), "S1");
    EXPECT_EQ(copy->GetRowCount(), 1);
    EXPECT_DOUBLE_EQ(copy->GetFriction(1), 0.02);
    EXPECT_DOUBLE_EQ(copy->GroundLevel, 1.25);
    EXPECT_DOUBLE_EQ(copy->WaterLevel, -0.5);
    EXPECT_EQ(copy->TimeOrderType, 4);
    EXPECT_EQ(copy->QcColor, 0x123456u);
    EXPECT_TRUE(copy->FrictionPresent);
    EXPECT_FALSE(copy->WaterPressurePresent);
    EXPECT_FALSE(copy->IsElectric); // cone type 2: mechanical
    EXPECT_EQ(copy->MeasurementVars, source.MeasurementVars);
    EXPECT_EQ(copy->LayerCount, source.LayerCount);
    EXPECT_FALSE(copy->HasCorrectedDepth);
    EXPECT_FALSE(copy->UseFixedMaxQc);

    // A null source is allowed and gives a record with the default name, again without a TopView.
    auto fresh = TKCPTData::CreateCopy(nullptr);
    EXPECT_EQ(fresh->TopView, nullptr);
    EXPECT_EQ(fresh->GetName(), "CPT (1)");
}

// The import's working copy may borrow a CPT's rows: it reads them as a copy would, and the CPT
// gets them back as they were, its element 0 with them.
TEST(CPTData, ARowLoanReadsTheRowsAndGivesThemBack)
{
    TKCPTData source;
    source.SetName("S1");
    source.SetColumnCount(4);
    source.AddRow(-1.0, 2.0, 0.02, 0.001, 0);
    source.AddRow(-1.02, 2.5, 0.03, 0.002, 0);
    source.AddRow(-1.04, 3.0, 0.04, 0.003, 0);
    source.GroundLevel = 1.25;
    source.SetLevel(0, 42.0); // element 0 as a reader may leave it
    const TCPTRecArr before = source.GetRows();
    // Both the saved rows and the reference copy have to be taken before the loan, because the
    // source has no rows while it lasts.
    const std::unique_ptr<TKCPTData> reference = TKCPTData::CreateCopy(&source);
    {
        // The loan lasts as long as this object: the end of the block returns the rows, which is
        // why the checks on the source follow it.
        const TKCPTData::TRowLoan loan(source);
        const TKCPTData& copy = loan.Copy();
        EXPECT_EQ(source.GetRowCount(), 0);
        EXPECT_EQ(copy.GetName(), "S1");
        EXPECT_DOUBLE_EQ(copy.GroundLevel, 1.25);
        ASSERT_EQ(copy.GetRowCount(), 3);
        ASSERT_EQ(copy.GetRows().size(), reference->GetRows().size());
        for (std::size_t i = 0; i < copy.GetRows().size(); ++i) {
            const TCPTRec &a = copy.GetRows()[i], &b = reference->GetRows()[i];
            // Comparing bytes is stricter than comparing values: 0.0 and -0.0 would already count
            // as different.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << "row " << i;
        }
    }
    ASSERT_EQ(source.GetRowCount(), 3);
    ASSERT_EQ(source.GetRows().size(), before.size());
    EXPECT_EQ(std::memcmp(source.GetRows().data(), before.data(), before.size() * sizeof(TCPTRec)), 0);
    EXPECT_EQ(source.GetLevel(0), 42.0);
}

TEST(CPTData, RecordFields)
{
    std::vector<std::string> vars = {"12, 2, -, cone type"};
    EXPECT_EQ(TKCPTData::GetRecordField(vars, 12, 2), "2");
    EXPECT_EQ(TKCPTData::GetRecordField(vars, 12, 3), "-");
    EXPECT_EQ(TKCPTData::GetRecordField(vars, 12, 4), "cone type");
    // Field 1 is the record's number, so this record has fields 1 to 4. A field beyond them gives
    // "-", as does an absent record below, and neither can be told from a dash written in the
    // record.
    EXPECT_EQ(TKCPTData::GetRecordField(vars, 12, 6), "-");
    EXPECT_EQ(TKCPTData::GetRecordField(vars, 7, 2), "-");
    EXPECT_DOUBLE_EQ(TKCPTData::GetRecordFloat(vars, 12, -1.0, 2), 2.0);
    // Field 3 is "-", which is no number, so the default -1.0 comes back.
    EXPECT_DOUBLE_EQ(TKCPTData::GetRecordFloat(vars, 12, -1.0, 3), -1.0);

    // Positions count from 1: the comma at 3 follows a backslash and is passed over, the one at 5
    // separates. 0 means no separator, and a comma that ends the text gives 0 too.
    EXPECT_EQ(TKCPTData::FindFieldSeparator("a\\,b,c"), 5);
    EXPECT_EQ(TKCPTData::FindFieldSeparator("abc,"), 0);
    EXPECT_EQ(TKCPTData::FindFieldSeparator("abc"), 0);
    std::vector<std::string> escaped = {"3, a\\,b, c"};
    EXPECT_EQ(TKCPTData::GetRecordField(escaped, 3, 2), "a\\,b");

    std::vector<std::string> bad = {"x, 1"};
    // A record whose number cannot be read throws; it is not skipped as one that merely has
    // another number.
    EXPECT_THROW(TKCPTData::GetRecordField(bad, 1, 2), EConvertError);

    std::vector<std::string> texts;
    // The text goes to field 3, so the missing field 2 is written empty to keep the position
    // right.
    TKCPTData::AddRecord(texts, 9, "Fixed Horizontal Level", 3);
    EXPECT_EQ(texts.back(), "9, , Fixed Horizontal Level");

    std::vector<std::string> rec = {"5,  a ,b , c, d"};
    // The new text and the fields around it are trimmed, and the record is joined again with a
    // comma and one blank.
    EXPECT_TRUE(TKCPTData::ReplaceRecordField(rec, 5, " X ", 3));
    EXPECT_EQ(rec[0], "5, a, X, c, d");
    EXPECT_FALSE(TKCPTData::ReplaceRecordField(rec, 6, "X", 2));
    std::vector<std::string> shortRec = {"4, a"};
    TKCPTData::ReplaceRecordField(shortRec, 4, "Z", 4);
    EXPECT_EQ(shortRec[0], "4,  a, , Z"); // the last field is kept as it stands
}

TEST(CPTData, FixedHorizontalLevelAndElectric)
{
    TKCPTData cpt;
    EXPECT_EQ(cpt.GetFixedHorizontalLevelText(), "-");
    // An empty text must not leave an empty record 9 behind.
    cpt.SetFixedHorizontalLevelText("");
    EXPECT_TRUE(cpt.MeasurementTexts.empty());
    cpt.SetFixedHorizontalLevelText("NAP");
    ASSERT_EQ(cpt.MeasurementTexts.size(), 1u);
    EXPECT_EQ(cpt.MeasurementTexts[0], "9, NAP");
    EXPECT_EQ(cpt.GetFixedHorizontalLevelText(), "NAP");
    cpt.SetFixedHorizontalLevelText("TAW");
    EXPECT_EQ(cpt.MeasurementTexts[0], "9, TAW");

    EXPECT_TRUE(cpt.GetIsElectricCPT()); // no measurement variables: the flag as it is
    cpt.SetFrictionMeasured(true);
    EXPECT_EQ(cpt.MeasurementVars[0], "6, 1");
    EXPECT_TRUE(cpt.GetIsElectricCPT()); // variable 12 absent
    // The record is added directly, past any setter, so the flag can only follow when
    // GetIsElectricCPT is called: that call also stores its answer in IsElectric, as the last
    // check shows.
    cpt.MeasurementVars.push_back("12, 1, -, cone");
    EXPECT_FALSE(cpt.GetIsElectricCPT());
    EXPECT_FALSE(cpt.IsElectric);
}

} // namespace

// A fingerprint writer gets the rows as their digest: the same for rows alike, another for any
// value or row changed, and small whatever the rows.
TEST(CPTData, AFingerprintWriterGetsTheRowsAsTheirDigest)
{
    auto print = [](TKCPTData& cpt) {
        TKTextWriter F = TKTextWriter::ForFingerprint();
        EXPECT_TRUE(cpt.WriteToTextFile(F));
        return F.Text();
    };
    auto text = [](TKCPTData& cpt) {
        TKTextWriter F = TKTextWriter::ToMemory();
        EXPECT_TRUE(cpt.WriteToTextFile(F));
        return F.Text();
    };
    TKCPTData a, b;
    for (TKCPTData* cpt : {&a, &b}) {
        cpt->SetColumnCount(5);
        // With 3000 rows the full text is long enough for the factor of 20 below to fail if the
        // rows were written out one by one.
        for (int i = 0; i < 3000; ++i)
            cpt->AddRow(-0.001 * i, 5.0 + 0.001 * (i % 97), 0.05, 0.01, 1.0);
    }
    const std::string printed = print(a);
    EXPECT_EQ(print(b), printed);
    EXPECT_LT(printed.size() * 20, text(a).size());
    struct Case {
        const char* What;
        std::function<void(TKCPTData&)> Change;
    };
    // The changes touch a row in the middle, the last row and the number of rows, so a digest over
    // only part of the rows would be caught.
    const Case cases[] = {
        {"a cone resistance", [](TKCPTData& c) { c.SetQc(1500, c.GetQc(1500) + 0.001); }},
        {"the last friction number", [](TKCPTData& c) { c.SetFrictionNumber(3000, 1.5); }},
        {"a row more", [](TKCPTData& c) { c.AddRow(-3.5, 1.0, 0.01, 0.0, 1.0); }},
        {"a row less", [](TKCPTData& c) { c.DeleteRow(3000); }},
    };
    for (const Case& c : cases) {
        TKCPTData changed;
        changed.Assign(a);
        // The unchanged copy must print the same first; only then does the difference after the
        // change come from the change itself.
        EXPECT_EQ(print(changed), printed) << c.What;
        c.Change(changed);
        EXPECT_NE(print(changed), printed) << c.What;
    }
}

namespace {

// Rows with every column, as the file keeps them.
void FillSharedRows(TKCPTData& CPT)
{
    CPT.SetName("S1");
    CPT.SetColumnCount(5);
    for (int i = 0; i < 40; ++i)
        CPT.AddRow(-0.02 * i, 2.0 + 0.125 * i, 0.015, 0.001 * i, 0.75);
    // Without this rounding the rows would not be sure to come back from text byte for byte, nor
    // would later rounding leave them untouched.
    CPT.RoundToStoredDecimals();
}

bool SameBytes(const TCPTRecArr& A, const TCPTRecArr& B)
{
    // The sizes are compared first because memcmp reads A's length from both arrays and would run
    // past the end of a shorter B.
    return A.size() == B.size() && std::memcmp(A.data(), B.data(), A.size() * sizeof(TCPTRec)) == 0;
}

} // namespace

// A copy holds the rows of its source until one of them changes a row: the change is its own,
// whichever of the two makes it and whatever the change.
TEST(CPTData, ACopySharesTheRowsUntilEitherChangesOne)
{
    // Each entry has to alter the bytes of the rows. The rounding and void-row entries therefore
    // first set a value that gives them work; that setter already separates the rows, so the
    // second call runs on an array no longer shared.
    struct Change {
        const char* What;
        std::function<void(TKCPTData&)> Apply;
    } const changes[] = {
        {"SetQc", [](TKCPTData& c) { c.SetQc(3, 9.0); }},
        {"AddRow", [](TKCPTData& c) { c.AddRow(-1.0, 1.0, 0.01, 0.0, 1.0); }},
        {"InsertRow", [](TKCPTData& c) { c.InsertRow(2, -0.03, 1.0, 0.01, 0.0, 1.0); }},
        {"DeleteRow", [](TKCPTData& c) { c.DeleteRow(7); }},
        {"SetRowCount", [](TKCPTData& c) { c.SetRowCount(12); }},
        {"RemoveVoidRows", [](TKCPTData& c) { c.SetQc(4, c.QcVoid); c.RemoveVoidRows(); }},
        {"RoundLevels", [](TKCPTData& c) { c.SetLevel(5, -0.10004); c.RoundLevels(); }},
        {"RoundToStoredDecimals", [](TKCPTData& c) { c.SetFriction(6, 0.1234567); c.RoundToStoredDecimals(); }},
    };
    for (const Change& change : changes)
        for (const bool onCopy : {true, false}) {
            SCOPED_TRACE(std::string(change.What) + (onCopy ? " on the copy" : " on the source"));
            TKCPTData source;
            FillSharedRows(source);
            const std::unique_ptr<TKCPTData> copy = TKCPTData::CreateCopy(&source);
            ASSERT_TRUE(copy->SharesRowsWith(source));
            // Held by value: a reference would follow the change when the source is the record
            // being changed.
            const TCPTRecArr before = source.GetRows();
            TKCPTData& changed = onCopy ? *copy : source;
            TKCPTData& kept = onCopy ? source : *copy;
            change.Apply(changed);
            EXPECT_FALSE(kept.SharesRowsWith(changed));
            EXPECT_TRUE(SameBytes(kept.GetRows(), before));
            EXPECT_EQ(kept.GetRowCount(), 40);
            EXPECT_FALSE(SameBytes(changed.GetRows(), before));
        }

    // What changes nothing leaves the rows shared: rounding rows that are rounded already.
    TKCPTData source;
    FillSharedRows(source);
    // The source goes through both roundings first, so the copy's calls find nothing to alter. A
    // call that took its own array before looking for work would fail the last check.
    source.RoundToStoredDecimals();
    source.RoundLevels();
    const std::unique_ptr<TKCPTData> copy = TKCPTData::CreateCopy(&source);
    copy->RoundLevels();
    copy->RoundToStoredDecimals();
    copy->RemoveVoidRows();
    EXPECT_TRUE(copy->SharesRowsWith(source));
}

// A CPT read while a donor offers a CPT of its name with the same rows takes the donor's array;
// rows that differ in one value, or a CPT of another name, keep what was read.
TEST(CPTData, ACPTReadBesideAnEqualOfferedOneTakesItsRows)
{
    TKCPTData open;
    FillSharedRows(open);
    TKTextWriter w = TKTextWriter::ToMemory();
    ASSERT_TRUE(open.WriteToTextFile(w));
    const std::string text = w.Text();
    auto read = [&text](TKCPTData& cpt) {
        TKTextReader r = TKTextReader::FromString(text);
        ASSERT_TRUE(cpt.ReadFromTextFile(r, 1024)) << cpt.LastError;
    };
    TKCPTData differing;
    FillSharedRows(differing);
    // Same name, but row 17 had 0.016 here: one differing value must be enough to refuse the rows.
    differing.SetWaterPressure(17, 0.5);
    TKCPTData renamed;
    FillSharedRows(renamed);
    renamed.SetName("S2");

    TKCPTData alone;
    read(alone);
    // If reading did not give back the same bytes, no offered record could match, and the sharing
    // checks below would fail for the wrong reason.
    ASSERT_TRUE(SameBytes(alone.GetRows(), open.GetRows())) << "the fixture reads back as it is";
    {
        // The reader is not handed the donor: it takes effect by being alive. The matching record
        // stands last, so the search must go on past one with the right name but other rows.
        const TCPTRowDonor donor({&differing, &renamed, &open});
        TKCPTData shared;
        read(shared);
        EXPECT_TRUE(shared.SharesRowsWith(open));
        EXPECT_EQ(donor.SharedCount(), 1);
    }
    // Offered alone, neither record may lend its rows, and what was read must stay as it is.
    for (TKCPTData* offered : {&differing, &renamed}) {
        const TCPTRowDonor donor({offered});
        TKCPTData own;
        read(own);
        EXPECT_FALSE(own.SharesRowsWith(*offered));
        EXPECT_TRUE(SameBytes(own.GetRows(), alone.GetRows()));
        EXPECT_EQ(donor.SharedCount(), 0);
    }
    // Both donors' scopes have ended, so a reading now keeps its own array even though an equal
    // record is still open.
    TKCPTData after;
    read(after);
    EXPECT_FALSE(after.SharesRowsWith(open));
}
