// The window-free rules of the shell's editors: the numeric edit's range and texts, the
// clipboard grid text, the table cell and table checks, and the list dialog's names.
#include <map>

#include "MKCharacters.h"
#include "MKList.h"
#include "MKListDialogRules.h"
#include "MKNumEditRules.h"
#include "MKNumbers.h"
#include "MKObject.h"
#include "MKParameters.h"
#include "MKTableGrid.h"
#include "MKTransferGrid.h"
#include "PyloraTest.h"

namespace {

// The messages of these rules in English for one test.
class EnglishTexts {
public:
    // The language in force is stored in the initialiser list, before the body switches to
    // English. The destructor puts it back however the test ends, so a failed check or an
    // exception can't leave later tests in another language. Tests that compare message texts word
    // for word need this object alive until their last check.
    EnglishTexts() : saved_(GetInterfaceLanguage()) { SetInterfaceLanguageCell(lnEnglish); }
    ~EnglishTexts() { SetInterfaceLanguageCell(saved_); }

private:
    int saved_;
};

}  // namespace

// Each row gives a type with a requested length, number of digits and range, then the four values
// that NarrowRange must leave in the same struct. The range may only shrink to what fits the edit,
// and the length is adjusted as well.
TEST(NarrowRange, ToWhatTheEditCanShow)
{
    struct Case {
        TValueTypeSet type; int length, digit; double min, max;
        int narrowedLength, narrowedDigit; double narrowedMin, narrowedMax;
    };
    // A minus sign takes one place: AsInt with length 3 runs from -99 to 999. Length 12 drops to
    // 9, since a tenth digit could pass the 32-bit limit, and length 0 with -5 to 5 grows to the 2
    // places "-5" needs. AsFixed gets one place more for the separator: 6 becomes 7, which holds
    // 9999.99. Length 3 with 11 digits keeps 2 of them, so that 9.99 still has a digit in front.
    const Case cases[] = {
        {AsInt, 3, 2, -1000, 1000, 3, 2, -99, 999},
        {AsInt, 12, 2, -1e12, 1e12, 9, 2, -99999999, 999999999},
        {AsInt, 0, 2, -5, 5, 2, 2, -5, 5},
        {AsFixed, 6, 2, 0, 1e6, 7, 2, 0, 9999.99},
        {AsFixed, 12, 2, -1e20, 1e20, 13, 2, -999999999.99, 9999999999.99},
        {AsFixed, 3, 11, 0, 1e6, 4, 2, 0, 9.99},
        {AsExpo, 12, 2, -1e300, 1e300, 12, 2, -1e99, 1e99},
        {AsExpo, 12, 4, -1e300, 1e300, 12, 4, -1e300, 1e300},
        {AsGeneral, 1, 9, -1, 1, 4, 4, -1, 1},
    };
    for (const auto& c : cases) {
        TKNumEditRange r{c.type, c.length, c.digit, c.min, c.max};
        NarrowRange(r);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " length " << c.length);
        EXPECT_EQ(r.MaxLength, c.narrowedLength);
        EXPECT_EQ(r.MaxDigit, c.narrowedDigit);
        // The tolerance is relative, because the bounds run from 0 to 1e300. For an expected bound
        // of 0 it becomes 0, so that bound must match exactly.
        EXPECT_NEAR(r.MinValue, c.narrowedMin, std::abs(c.narrowedMin) * 1e-12);
        EXPECT_NEAR(r.MaxValue, c.narrowedMax, std::abs(c.narrowedMax) * 1e-12);
    }
}

// Text is judged while it is being typed, so beginnings such as "-" or "1.5e" must pass although
// they are not yet numbers. NumTextToValue then has to cope with those same texts.
TEST(NumEditText, WhatMayBeTypedAndItsValue)
{
    struct Case { TValueTypeSet type; const char* text; bool valid; };
    // For AsInt the limit is the largest 32-bit value: 2147483647 passes and 2147483648 does not.
    // A sign is good only at the start or right after the E, a second separator is refused, and
    // AsFixed takes no exponent.
    const Case cases[] = {
        {AsInt, "", true},       {AsInt, "-", true},        {AsInt, "+12", true},   {AsInt, "1-", false},
        {AsInt, "1.5", false},   {AsInt, "2147483647", true}, {AsInt, "2147483648", false},
        {AsFixed, "1.5", true},  {AsFixed, "1.5.", false},  {AsFixed, "1a", false}, {AsFixed, "-.5", true},
        {AsFixed, "1,5", false}, {AsFixed, "1e3", false},
        {AsExpo, "1.5E-3", true}, {AsExpo, "1.5e", true},   {AsExpo, "1.5E-3.2", false}, {AsExpo, "1E12345", false},
        {AsGeneral, "2.5E+10", true},
    };
    for (const auto& c : cases) EXPECT_EQ(IsValidNumText(c.type, c.text, '.'), c.valid) << c.type << " " << c.text;
    // The separator passed in is the only one accepted: with a comma, "1,5" is valid and "1.5" is
    // not, the reverse of the cases above.
    EXPECT_TRUE(IsValidNumText(AsFixed, "1,5", ','));
    EXPECT_FALSE(IsValidNumText(AsFixed, "1.5", ','));

    EXPECT_DOUBLE_EQ(NumTextToValue(AsExpo, "1.5E-3", '.'), 1.5e-3);
    EXPECT_DOUBLE_EQ(NumTextToValue(AsFixed, "+2,25", ','), 2.25);
    // An unfinished exponent makes the whole text count as 0, not as the 1.5 in front of it. A
    // lone sign gives 0 too.
    EXPECT_DOUBLE_EQ(NumTextToValue(AsExpo, "1.5e", '.'), 0);
    EXPECT_DOUBLE_EQ(NumTextToValue(AsInt, "-", '.'), 0);
    EXPECT_EQ(FormatNumValue(AsInt, 2.5, 3, 0, '.'), "2");
    // The value is rounded to the 2 decimals asked for, 9999.994 to 9999,99, which exactly fills
    // the 7 places.
    EXPECT_EQ(FormatNumValue(AsFixed, 9999.994, 7, 2, ','), "9999,99");
}

// PasteText splits the text into lines and fields and hands each cell to OnSetCell. The map
// therefore holds just the cells that were written, which lets the test tell a skipped cell from
// one written empty.
TEST(TransferGrid, PastesLinesIntoRowsAndFieldsIntoColumns)
{
    std::map<std::pair<int, int>, std::string> cells;
    TKTransferGrid grid;
    grid.OnSetCell = [&](int row, int column, const std::string& text) { cells[{row, column}] = text; };
    grid.UseBlock = true;
    grid.FirstRow = 5;
    grid.FirstCol = 2;
    // The paste starts at row 5, column 2. The empty line in the middle uses up row 6 without
    // writing a cell, so "c" lands in row 7.
    grid.PasteText("a\tb\r\n\r\nc", false);
    EXPECT_EQ(cells, (std::map<std::pair<int, int>, std::string>{{{5, 2}, "a"}, {{5, 3}, "b"}, {{7, 2}, "c"}}));
    // The paste sets LastRow and LastCol to the block it covered. LastCol follows the widest line,
    // here "a" and "b" in columns 2 and 3, not the last line with its single field.
    EXPECT_EQ(grid.LastRow, 7);
    EXPECT_EQ(grid.LastCol, 3);
    // Lines ended by LF alone, as other programs on this system copy them, give the same rows.
    cells.clear();
    grid.PasteText("a\tb\n\nc\n", false);
    EXPECT_EQ(cells, (std::map<std::pair<int, int>, std::string>{{{5, 2}, "a"}, {{5, 3}, "b"}, {{7, 2}, "c"}}));
    EXPECT_EQ(grid.LastRow, 7);

    // The first field dropped; a read-only column takes its field without being written; a
    // trailing TAB gives an empty field; a CR LF at the very end adds no line.
    cells.clear();
    grid.OnGetColumnFlags = [](int column, int& flags) { flags = column == 3 ? TKTransferGrid::kColumnReadOnly : 0; };
    grid.FirstRow = 1;
    // With true as second argument the leading "1" is dropped and 2.5 goes to column 2. The 3 is
    // used up by read-only column 3, 4 goes to column 4, and the empty field after the last TAB
    // clears column 5, which also counts for LastCol.
    grid.PasteText("1\t2.5\t3\t4\t\r\n", true);
    EXPECT_EQ(cells, (std::map<std::pair<int, int>, std::string>{{{1, 2}, "2.5"}, {{1, 4}, "4"}, {{1, 5}, ""}}));
    EXPECT_EQ(grid.LastRow, 1);
    EXPECT_EQ(grid.LastCol, 5);
}

// The length is checked before the first cell is written, so a refused paste leaves the table as
// it was. The limit lies between 127998 characters, still accepted, and 127999.
TEST(TransferGrid, TooMuchTextWritesNothing)
{
    EnglishTexts english;
    int written = 0;
    TKTransferGrid grid;
    grid.OnSetCell = [&](int, int, const std::string&) { ++written; };
    EXPECT_THROW(grid.PasteText(std::string(127999, 'x'), false), EKTransferGridError);
    EXPECT_EQ(written, 0);
    try {
        grid.PasteText(std::string(130000, '1'), false);
    } catch (const EKTransferGridError& e) {
        EXPECT_STREQ(e.what(), "Copy buffer too small");
    }
    // The longest accepted text has no TAB or line end, so it is one field and gives exactly one
    // write.
    grid.PasteText(std::string(127998, 'x'), false);
    EXPECT_EQ(written, 1);
}

// BuildText asks the callbacks for headings and cells and joins them with TABs, ending each line,
// the last one too, with CR LF. Cell texts are row * 10 + column, so 21 in the result shows that
// row 2, column 1 was asked for.
TEST(TransferGrid, CopiesTheBlockWithItsHeadings)
{
    TKTransferGrid grid;
    // Line breaks inside a heading must come out as spaces, since a raw one would split the
    // heading line into two rows when the text is pasted.
    grid.OnGetHeading = [](int column, std::string& text) { text = column == 1 ? "Top\nlevel\r[m]" : "Soil"; };
    grid.OnGetCell = [](int row, int column, std::string& text) { text = std::to_string(row * 10 + column); };
    grid.UseBlock = true;
    grid.FirstRow = 3;
    grid.LastRow = 2;  // bounds in either order
    grid.FirstCol = 1;
    grid.LastCol = 2;
    EXPECT_EQ(grid.BuildText(), "Top level [m]\tSoil\r\n21\t22\r\n31\t32\r\n");
    grid.IncludeHeadings = false;
    // Without UseBlock the bounds set above no longer count: the copy covers RowCount by ColCount
    // cells, starting at row 0 and column 0. That one cell gives 0 * 10 + 0 = "0".
    grid.UseBlock = false;
    grid.RowCount = 1;
    grid.ColCount = 1;
    EXPECT_EQ(grid.BuildText(), "0\r\n");
}

namespace {

// A 3 by 3 table, with columns and rows counted from 1: a float column with 2 decimals from 0 to
// 100, a whole-number column from -10 to 10, and a text column of 25 characters.
TKTableGrid RangeTable()
{
    TKTableGrid t;
    t.SetColumnCount(3);
    t.SetRowCount(3);
    t.SetFloatColumn(1, 6, 2, 0, 100, false, false, false, false);
    t.SetIntColumn(2, 3, -10, 10, false, false, false, false);
    t.SetTextColumn(3, 25, false, false, false, false);
    return t;
}

}  // namespace

// The steps build on one table and their order matters: a value refused in one step is still in
// its cell when CheckTable runs later. EndCellEdit checks the one cell just typed, CheckTable the
// whole table, and both report through EKTableError with FailedColumn and FailedRow set.
TEST(TableGrid, CellChecksRefuseOutOfRangeParseAndEmpty)
{
    EnglishTexts english;
    // The separator is fixed to a point because the messages print the range as "0.00 to 100.00".
    // Typed input may still use a comma, as the case "1,5" shows.
    TDecimalSeparatorScope point('.');
    TKTableGrid t = RangeTable();
    // A typed value outside the range is refused and kept as typed, with the cell and the range.
    struct Case { int column; const char* typed; const char* kept; const char* message; };
    // An empty message means that no error is expected. Accepted numbers are rewritten with the
    // decimals of their column, so "100" becomes "100.00", and the bounds themselves are allowed.
    // The 12 must stay the last value typed in column 2, as the table check below relies on it.
    const Case cases[] = {
        {1, "150", "150", "The value 150 in column 1 row 1 lies outside the range 0.00 to 100.00."},
        {1, "-1", "-1", "The value -1 in column 1 row 1 lies outside the range 0.00 to 100.00."},
        {1, "1,5", "1.50", ""},
        {1, "100", "100.00", ""},
        {1, "", "", ""},
        {2, "", "", ""},
        {2, "12", "12", "The value 12 in column 2 row 1 lies outside the range -10 to 10."},
        {3, "abc", "abc", ""},
    };
    for (const auto& c : cases) {
        t.SetCell(c.column, 1, c.typed);
        std::string message;
        try {
            EXPECT_FALSE(t.EndCellEdit(c.column, 1).Beep) << c.typed;
        } catch (const EKTableError& e) {
            message = e.what();
            EXPECT_EQ(t.FailedColumn, c.column);
            EXPECT_EQ(t.FailedRow, 1);
        }
        EXPECT_EQ(message, c.message) << c.typed;
        EXPECT_EQ(t.Cell(c.column, 1), c.kept) << c.typed;
    }
    // OK runs the table checks: the kept value (12 in column 2, typed above) is named again.
    t.SetCell(1, 2, "5");
    try {
        t.CheckTable();
        ADD_FAILURE() << "no error";
    } catch (const EKTableError& e) {
        EXPECT_STREQ(e.what(), "The value 12 in column 2 row 1 lies outside the range -10 to 10.");
    }
    // Replacing the refused 12 by the upper bound 10 settles that cell, and the table passes.
    t.SetCell(2, 1, "10");
    EXPECT_NO_THROW(t.CheckTable());
    // A value the program wrote is its own: the checks leave it to the store.
    t.SetCell(1, 3, "500");
    EXPECT_NO_THROW(t.CheckTable());
    t.SetCell(1, 3, "500");
    // KeepOutOfRange makes the check treat this 500 like a value typed by the user and refused, so
    // the table that passed a moment ago now fails.
    t.KeepOutOfRange(1, 3);
    EXPECT_THROW(t.CheckTable(), EKTableError);
    t.SetCellEditable(1, 3, false);  // a cell the user can no longer edit is not held against him
    EXPECT_NO_THROW(t.CheckTable());
    // A store after the checks writes a bound silently.
    t.SetCell(1, 2, "150");
    // With true as third argument the value is corrected instead of refused: 150 becomes the
    // nearest bound, written as "100.00", and Changed tells the caller that the cell differs from
    // what was entered.
    EXPECT_TRUE(t.CheckCellValue(1, 2, true).Changed);
    EXPECT_EQ(t.Cell(1, 2), "100.00");

    t.SetCell(1, 3, "abc");
    t.SetCellEditable(1, 3, true);
    try {
        t.EndCellEdit(1, 3);
        ADD_FAILURE() << "no error";
    } catch (const EKTableError& e) {
        EXPECT_STREQ(e.what(), "\"abc\" is not a floating point value");
    }
    // Text that is no number is cleared from the cell, unlike a number outside the range, which
    // stays for the user to correct.
    EXPECT_EQ(t.Cell(1, 3), "");
}

// Ordered alone allows equal neighbours, Strict does not, and Decreasing reverses the direction.
// An error is reported at the second cell of the failing pair.
TEST(TableGrid, OrderChecksNameTheFailingCell)
{
    EnglishTexts english;
    TKTableGrid t;
    t.RowNumberColumn = true;
    t.SetColumnCount(3);
    t.SetRowCount(3);
    for (int r = 1; r <= 3; ++r) t.SetCell(1, r, std::to_string(r));
    const char* values[] = {"1", "2", "2"};
    for (int r = 1; r <= 3; ++r) t.SetCell(2, r, values[r - 1]);
    t.Column(2).Ordered = true;
    EXPECT_NO_THROW(t.CheckTable());
    t.Column(2).Strict = true;
    try {
        t.CheckTable();
        ADD_FAILURE() << "no error";
    } catch (const EKTableError& e) {
        // With RowNumberColumn set, this message counts columns from the one after the row
        // numbers: grid column 2 is named as column 1. FailedColumn keeps the grid's own number,
        // 2.
        EXPECT_STREQ(e.what(), "Value not strictly increasing in column 1 row 3.");
    }
    EXPECT_EQ(t.FailedColumn, 2);
    EXPECT_EQ(t.FailedRow, 3);

    // Column 2 must pass again, or its error in row 3 would be met before column 3 is looked at.
    t.Column(2).Strict = false;
    t.Column(3).Ordered = true;
    t.Column(3).Decreasing = true;
    t.SetCell(3, 1, "5");
    t.SetCell(3, 2, "6");
    // The rise from 5 to 6 in a decreasing column already fails in row 2, so the "x" in row 3 must
    // not be the cell that is reported.
    t.SetCell(3, 3, "x");
    EXPECT_THROW(t.CheckTable(), EKTableError);
    EXPECT_EQ(t.FailedRow, 2);
}

// The table is changed step by step so that a different check fails each time. The last step shows
// the order: row 3 breaks both the empty-cell rule and the name rule, and the empty-cell error is
// the one reported.
TEST(TableGrid, EmptyCellsAndNames)
{
    EnglishTexts english;
    TKTableGrid t;
    t.RowNumberColumn = true;
    t.SetColumnCount(3);
    t.SetRowCount(3);
    t.NameColumn = 2;
    t.CheckEmptyCells = true;
    t.LastRowMayBeEmpty = true;
    // "Sand" and " sand " count as the same name, since case and blanks at the ends are ignored.
    const char* names[] = {"Sand", " sand ", ""};
    for (int r = 1; r <= 3; ++r) {
        t.SetCell(1, r, std::to_string(r));
        t.SetCell(2, r, names[r - 1]);
        t.SetCell(3, r, r < 3 ? "1" : "");
    }
    t.SetRowCount(2);  // the blank last row gone: the names clash
    try {
        t.CheckTable();
        ADD_FAILURE() << "no error";
    } catch (const EKTableError& e) {
        EXPECT_STREQ(e.what(), "Name must be unique. Change name in column 2 row 1 or 2.");
    }
    t.SetRowCount(3);  // a blank last row passes the empty-cell check, but not the name check
    t.SetCell(1, 3, "3");
    // This ends the clash between rows 1 and 2, which leaves the empty name in row 3 as the only
    // name error.
    t.SetCell(2, 2, "Clay");
    try {
        t.CheckTable();
        ADD_FAILURE() << "no error";
    } catch (const EKTableError& e) {
        EXPECT_STREQ(e.what(), "Name may not be empty in column 2 row 3.");
    }
    t.LastRowMayBeEmpty = false;
    try {
        t.CheckTable();
        ADD_FAILURE() << "no error";
    } catch (const EKTableError& e) {
        EXPECT_STREQ(e.what(), "Empty cells are not allowed.");
    }
    EXPECT_EQ(t.FailedColumn, 2);
    EXPECT_EQ(t.FailedRow, 3);
}

// Both functions change only the given row and take the highest number in use plus one, without
// filling gaps.
TEST(TableGrid, UniqueNamesAndIds)
{
    TKTableGrid t;
    t.SetColumnCount(2);
    t.SetRowCount(3);
    t.SetCell(1, 1, "Clay");
    t.SetCell(1, 2, "clay (3)");
    t.SetCell(1, 3, "Clay");
    // "clay (3)" counts as a numbered "Clay" in spite of its case, so the new name gets 4,
    // although 1 and 2 are free.
    t.MakeNameUnique(1, 3);
    EXPECT_EQ(t.Cell(1, 3), "Clay (4)");
    t.SetCell(2, 1, "4");
    t.SetCell(2, 2, "x");
    t.SetCell(2, 3, "4");
    EXPECT_EQ(t.GetHighestId(2), 4);
    t.MakeIdUnique(2, 3);
    EXPECT_EQ(t.Cell(2, 3), "5");
    // "x" is no number: GetHighestId passed over it, and here it is replaced. Row 3 has just
    // become 5, so this row gets 6.
    t.MakeIdUnique(2, 2);
    EXPECT_EQ(t.Cell(2, 2), "6");
}

// Names are compared by letter, not by byte, and accented letters ignore case as plain ones do.
// MakeNameUnique must follow the same comparison as CheckNames, or it would leave a name that the
// check refuses.
TEST(TableGrid, NamesWithAccentsFollowTheModelsComparison)
{
    EnglishTexts english;
    std::string e25;
    for (int i = 0; i < 25; ++i) e25 += "\u00E9";
    struct Case {
        std::string first, second;
        bool clash;
    };
    // The sharp s is not expanded to SS, so that pair does not clash. substr(0, 48) keeps 24 whole
    // letters, and the capital added after them differs from the first name only in case. In the
    // last pair a 26th letter is enough to make the names different.
    const Case cases[] = {
        {"\u00C9oliet", "\u00E9oliet", true},
        {"klei\u00EFg zand", "KLEI\u00CFG ZAND", true},
        {"Stra\u00DFe", "STRASSE", false},
        {e25, e25.substr(0, 48) + "\u00C9", true},
        {e25, e25 + "\u00E9", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.second);
        TKTableGrid t;
        t.SetColumnCount(1);
        t.SetRowCount(2);
        t.NameColumn = 1;
        t.SetCell(1, 1, c.first);
        t.SetCell(1, 2, c.second);
        if (c.clash) {
            EXPECT_THROW(t.CheckNames(), EKTableError);
            t.MakeNameUnique(1, 2);
            EXPECT_EQ(t.Cell(1, 2), c.second + " (1)");
        } else {
            EXPECT_NO_THROW(t.CheckNames());
        }
    }

    // A column of 25 characters takes 25 letters, accented ones too, and never half of one.
    TKTableGrid t;
    t.SetColumnCount(1);
    t.SetRowCount(1);
    t.Column(1).MaxLength = 25;
    t.SetCell(1, 1, e25 + "\u00E9\u00E9");
    EXPECT_EQ(t.Cell(1, 1), e25);
    t.SetCell(1, 1, "Klei\u00EFg zand, zeer stijf en nat");
    EXPECT_EQ(t.Cell(1, 1), "Klei\u00EFg zand, zeer stijf e");
}

namespace {

class Item : public TKObject {
public:
    std::unique_ptr<TKObject> NewInstance() const override { return std::make_unique<Item>(); }
};

class ItemList : public TKList {
public:
    // ItemClass is set on construction because AddNew and InsertCopy both make their items through
    // it.
    ItemList()
    {
        ItemClass = [] { return std::make_unique<Item>(); };
    }
    void AddNew(int SourceIndex) override { AddNewThroughItemClass(SourceIndex); }
    void InsertCopy(int Index) override { InsertCopyThroughItemClass(Index); }
};

}  // namespace

// CheckListRename judges a typed name for the item at an index counted from 0, here 1, "Clay". The
// second half checks that a snapshot undoes changes to the list.
TEST(ListDialogRules, RenameAndUndo)
{
    ItemList list;
    for (const char* name : {"Sand", "Clay", "Peat"}) {
        auto item = std::make_unique<Item>();
        item->SetName(name);
        list.AddItem(std::move(item));
    }
    // The last field is the name handed back, trimmed and cut to 25 letters; it is filled in for a
    // duplicate too. Unlike the table's name check, this one tells "sand" from "Sand".
    struct Case { const char* text; TKRenameCheck result; const char* name; };
    const Case cases[] = {
        {"Clay", TKRenameCheck::Accepted, "Clay"},       // its own name
        {"sand", TKRenameCheck::Accepted, "sand"},       // differs from another only in case
        {"Sand", TKRenameCheck::Duplicate, "Sand"},
        {"   ", TKRenameCheck::Empty, ""},
        {"  Loam  ", TKRenameCheck::Accepted, "Loam"},
        {"A name of thirty characters..", TKRenameCheck::Accepted, "A name of thirty characte"},
        {"Klei\u00EFg zand, zeer stijf en nat", TKRenameCheck::Accepted, "Klei\u00EFg zand, zeer stijf e"},
        {"\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9",
         TKRenameCheck::Accepted,
         "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9"},
    };
    for (const auto& c : cases) {
        std::string name;
        EXPECT_EQ(CheckListRename(list, 1, c.text, 25, name), c.result) << c.text;
        EXPECT_EQ(name, c.name);
    }

    // The snapshot has to be taken before the changes and can't lean on the list's own items: one
    // is renamed, the order is changed, and then all are freed before Restore.
    const TKListSnapshot snapshot(list);
    list.GetItem(0)->SetName("Changed");
    list.Move(0, 2);
    list.FreeAllItems();
    snapshot.Restore(list);
    // This check must stop the test, as the lines below read items 0 and 2 and need them to exist.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->GetName(), "Sand");
    EXPECT_EQ(list.GetItem(2)->GetName(), "Peat");
}

// The @ marks a line break, the & is dropped, and the unit goes in brackets on a line of its own.
// The last argument limits the lines: with 2, "level" gives way so that the unit still fits.
// Without a unit no line is added.
TEST(TableGrid, ColumnHeadings)
{
    EXPECT_EQ(ColumnHeadingText("Top@&level", "m", 3), "Top\nlevel\n[m]");
    EXPECT_EQ(ColumnHeadingText("Top@level", "m", 2), "Top\n[m]");
    EXPECT_EQ(ColumnHeadingText(" Name ", "", 1), "Name");
    EXPECT_EQ(ColumnHeadingText("a@b@c", "kN", 4), "a\nb\nc\n[kN]");
}

// The letter ending a format picks the column's kind: f, d and e give the Float, Int and Expo
// masks, s a text column and b no mask. In "12.2f" the 2 after the point gives the decimals, and
// in "20s" the 20 becomes MaxLength. Of the four flags, the first sets Strict, the second Ordered
// and the fourth EmptyAllowed.
TEST(TableGrid, ColumnsFromParameterDefinitions)
{
    TKParameters p;
    p.Add("SoilGamDry", "0.01", "100.00", "0.01", "12.2f");
    p.Add("Count", "1", "50", "1", "4d");
    p.Add("Modulus", "1", "1E9", "1", "12.3e");
    p.Add("Label", "", "", "", "20s");
    p.AddBoolean("Drained", "0", "b");
    TKTableGrid t;
    t.SetColumnCount(5);
    t.SetColumnFromParameter(1, p, "SoilGamDry", false, true, false, false);
    t.SetColumnFromParameter(2, p, "Count", false, false, false, true);
    t.SetColumnFromParameter(3, p, "Modulus", false, false, false, false);
    t.SetColumnFromParameter(4, p, "Label", false, false, false, false);
    t.SetColumnFromParameter(5, p, "Drained", true, false, false, false);
    EXPECT_EQ(t.Column(1).Mask, TKColumnMask::Float);
    EXPECT_EQ(t.Column(1).ButtonType, TKButtonType::None);
    EXPECT_EQ(t.Column(1).Decimals, 2);
    EXPECT_DOUBLE_EQ(t.Column(1).Maximum, 100.0);
    EXPECT_TRUE(t.Column(1).Ordered);
    EXPECT_EQ(t.Column(2).Mask, TKColumnMask::Int);
    EXPECT_DOUBLE_EQ(t.Column(2).Minimum, 1.0);
    EXPECT_TRUE(t.Column(2).EmptyAllowed);
    EXPECT_EQ(t.Column(3).Mask, TKColumnMask::Expo);
    EXPECT_TRUE(t.Column(4).IsTextColumn);
    EXPECT_EQ(t.Column(4).MaxLength, 20);
    EXPECT_EQ(t.Column(5).Mask, TKColumnMask::None);
    EXPECT_TRUE(t.Column(5).Strict);
}
