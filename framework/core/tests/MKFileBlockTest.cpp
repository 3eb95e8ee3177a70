/*
 * Tests reading and writing of [TABLE] blocks in text files, and the helpers that split rows, find
 * columns, cut out sub-blocks and locate the input data. Most tests read from text in memory; one
 * uses a data file. Blocks are read in sequence from one reader, so several tests also check which
 * line comes next after a call. Output lists often start with a "stale" entry to show that they
 * are replaced rather than extended. Error texts are compared in full, with file name and line
 * number.
 */
#include "MKFileBlock.h"

#include "MKTextFile.h"
#include "PyloraTest.h"
#include "MKFileLimits.h"

namespace {

using Lines = std::vector<std::string>;

const std::string kPrefix = "Error reading [TABLE] block: ";

// The message of the EFileBlockError that reading `text` raises ("" when none); the rows read as
// views into the reader's text give the same rows, or the same message.
std::string ReadError(const std::string& text, bool noCount = false)
{
    // Stays empty when the first read succeeds, so the comparisons below also catch the case where
    // just one of the two reads fails.
    std::string viewed;
    std::vector<std::string_view> views;
    // Declared outside the try block because the views point into this reader's text and are
    // compared after the second read.
    TKTextReader G = TKTextReader::FromString(text);
    try {
        Lines columns;
        TKFileBlock::ReadTableBlock(G, columns, views, noCount);
    } catch (const EFileBlockError& e) {
        viewed = e.Message();
    }
    TKTextReader F = TKTextReader::FromString(text);
    Lines columns, rows;
    try {
        TKFileBlock::ReadTableBlock(F, columns, rows, noCount);
    } catch (const EFileBlockError& e) {
        EXPECT_EQ(viewed, e.Message());
        return e.Message();
    }
    EXPECT_EQ(viewed, "");
    EXPECT_EQ(Lines(views.begin(), views.end()), rows);
    return "";
}

TEST(MKFileBlock, ReadsTheBlocksOfAFileWithQuotedFieldsAndAnEmptyTable)
{
    TKTextReader F = OpenTextFile(pylora::testing::DataDir() / "MKFileBlock_tables.txt", file_kinds::Text);
    Lines columns{"stale"}, rows{"stale"};
    TKFileBlock::ReadTableBlock(F, columns, rows, false);
    EXPECT_EQ(columns, (Lines{"index", "X", "Y", "Name"}));
    ASSERT_EQ(rows.size(), 2u);
    Lines fields;
    TKFileBlock::SplitDataRow(rows[0], fields);
    EXPECT_EQ(fields, (Lines{"0", "1.00", "2.00", "Pile 12"}));
    // The reader is left directly behind the block's end line.
    EXPECT_EQ(F.ReadLine(), "[END OF POSITIONS]");

    // The empty table: nothing after its count line is read.
    TKFileBlock::ReadTableBlock(F, columns, rows, false);
    // Both lists still held the first table's four columns and two rows, so being empty means they
    // were cleared.
    EXPECT_TRUE(columns.empty());
    EXPECT_TRUE(rows.empty());
    // With a count of 0 the table's own end line is left for the caller, unlike after a table with
    // rows.
    EXPECT_EQ(F.ReadLine(), "[END OF TABLE]");
    EXPECT_EQ(F.ReadLine(), "[END OF SLOPES]");
}

TEST(MKFileBlock, WritesAndReadsBack)
{
    const Lines columns{"z", "qc"};
    {
        TKTextWriter W = TKTextWriter::ToMemory();
        // Without rows the column names are not written, even though they are passed in.
        TKFileBlock::WriteTableBlock(W, columns, {});
        EXPECT_EQ(W.Text(), "[TABLE]\r\nDataCount=0\r\n[END OF TABLE]\r\n");
    }
    const Lines rows{"   -1.000    2.500", "   -1.020    2.750", "   -1.040    3.125"};
    TKTextWriter W = TKTextWriter::ToMemory();
    TKFileBlock::WriteTableBlock(W, columns, rows);
    EXPECT_EQ(W.Lines(),
              (Lines{"[TABLE]", "DataCount=3", "[COLUMN INDICATION]", "z", "qc", "[END OF COLUMN INDICATION]",
                     "[DATA]", rows[0], rows[1], rows[2], "[END OF DATA]", "[END OF TABLE]"}));
    // The extra line shows that reading stops right after [END OF TABLE] and takes nothing that
    // follows.
    TKTextReader F = TKTextReader::FromString(W.Text() + "after\r\n");
    Lines c, r;
    TKFileBlock::ReadTableBlock(F, c, r, false);
    EXPECT_EQ(c, columns);
    EXPECT_EQ(r, rows);
    EXPECT_EQ(F.ReadLine(), "after");
}

TEST(MKFileBlock, ReadErrors)
{
    const std::string body = "[COLUMN INDICATION]\r\na\r\nb\r\n[END OF COLUMN INDICATION]\r\n[DATA]\r\n";
    struct Case {
        const char* why;
        std::string text;
        std::string message; // after the prefix
    };
    // Every message says where the block begins in the file (or, when there is none, where the
    // search ended); the texts are read as file "<text>".
    const std::string at1 = "\rThe block begins in file \"<text>\", line 1.";
    // For the text that has a junk line before the block.
    const std::string at2 = "\rThe block begins in file \"<text>\", line 2.";
    // In the first row a space after "[TABLE]" is enough to keep the line from opening a block.
    // The row with odd quotes shows that checking goes on after the first fault: row 1 has one
    // quote, row 2 is correct, and row 3 has three fields for two columns. Rows are numbered from
    // 1, and both faults end up in one message.
    const Case cases[] = {
        {"no block", "[TABLE] \r\nDataCount=1\r\n",
         "Start of block not found. Expected: [TABLE]; the file \"<text>\" ends after line 2"},
        {"empty text", "", "Start of block not found. Expected: [TABLE]; the file \"<text>\" is empty"},
        {"wrong count name", "[TABLE]\r\nCount=2\r\n", "DataCount not found." + at1},
        {"count no number", "junk\r\n[TABLE]\r\nDataCount=two\r\n", "DataCount not found." + at2},
        {"count missing at end", "[TABLE]\r\n", "DataCount not found." + at1},
        {"cut block", "[TABLE]\r\nDataCount=1\r\n" + body + "1 2\r\n[END OF DATA]\r\n",
         "End of block not found. Expected: [END OF TABLE]; the file \"<text>\" ends after line 9" + at1},
        {"cut block without its last line end", "[TABLE]\r\nDataCount=1\r\n" + body + "1 2",
         "End of block not found. Expected: [END OF TABLE]; the file \"<text>\" ends after line 8" + at1},
        {"no columns", "[TABLE]\r\nDataCount=1\r\n[DATA]\r\n1\r\n[END OF DATA]\r\n[END OF TABLE]\r\n",
         "Start of block not found. Expected: [COLUMN INDICATION]" + at1},
        {"no data end", "[TABLE]\r\ndatacount=1\r\n" + body + "1 2\r\n[END OF TABLE]\r\n",
         "End of block not found. Expected: [END OF DATA]" + at1},
        {"odd quotes and field counts",
         "[TABLE]\r\nDataCount=3\r\n" + body + "1 'x\r\n1 2\r\n1 2 3\r\n[END OF DATA]\r\n[END OF TABLE]\r\n",
         "Unexpected: number of quotes (1) are not even in row 1 of [DATA] block.\r\n"
         "Number of columns (3) in [DATA] block row 3 differs from number of lines in [COLUMN INDICATION] "
         "block (2).\r\nThe block begins in file \"<text>\", line 1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ReadError(c.text), kPrefix + c.message);
    }
    // Accepted forms: any letter case of the name, a row made of quoted text and numbers.
    EXPECT_EQ(
        ReadError("[TABLE]\r\ndatacount=1\r\n" + body + "'Pile 12' 3\r\n[END OF DATA]\r\n[END OF TABLE]\r\n"),
        "");
    // Without count line the rows are not checked.
    EXPECT_EQ(ReadError("[TABLE]\r\n" + body + "1 2 3\r\n'odd\r\n[END OF DATA]\r\n[END OF TABLE]\r\n", true),
              "");
}

// The scan for "[TABLE]" stops at the end line of the section that holds the block: a damaged
// "[TABLE]" line does not take the block of the next section.
TEST(MKFileBlock, TheScanStopsAtTheSectionsEnd)
{
    const std::string text = "[POSITIONS]\r\n[TABEL]\r\nDataCount=0\r\n[END OF TABLE]\r\n[END OF POSITIONS]\r\n"
                             "[OTHER]\r\n[TABLE]\r\nDataCount=1\r\n[COLUMN INDICATION]\r\nz\r\n"
                             "[END OF COLUMN INDICATION]\r\n[DATA]\r\n7\r\n[END OF DATA]\r\n[END OF TABLE]\r\n";
    Lines c, r;
    TKTextReader F = TKTextReader::FromString(text);
    // Takes the [POSITIONS] line, so the scan begins inside the section.
    F.ReadLine();
    try {
        TKFileBlock::ReadTableBlock(F, c, r, false, nullptr, "[END OF POSITIONS]");
        ADD_FAILURE() << "the block of [OTHER] was read";
    } catch (const EFileBlockError& e) {
        EXPECT_EQ(e.Message(), kPrefix + "Start of block not found. Expected: [TABLE] before [END OF POSITIONS] "
                                         "(file \"<text>\", line 5)");
    }
    EXPECT_TRUE(r.empty());
    // The end line is found trimmed and in any letter case; a section with its block reads it.
    TKTextReader G = TKTextReader::FromString("[TABEL]\r\n  [End of Positions] \r\n" + text);
    EXPECT_THROW(TKFileBlock::ReadTableBlock(G, c, r, false, nullptr, "[END OF POSITIONS]"), EFileBlockError);
    // The same text from [OTHER] on: here the block comes before the section's end line and is
    // read.
    TKTextReader H = TKTextReader::FromString(text.substr(text.find("[OTHER]")));
    TKFileBlock::ReadTableBlock(H, c, r, false, nullptr, "[END OF OTHER]");
    EXPECT_EQ(r, Lines{"7"});
}

TEST(MKFileBlock, NoCountIgnoresACountLine)
{
    // The count says 9 and there are two rows. With noCount set the number has no effect, and the
    // rows run to [END OF DATA].
    TKTextReader F = TKTextReader::FromString(
        "junk\r\n[TABLE]\r\nDataCount=9\r\n[COLUMN INDICATION]\r\nz\r\n[END OF COLUMN INDICATION]\r\n"
        "[DATA]\r\n1\r\n2\r\n[END OF DATA]\r\n[END OF TABLE]\r\n");
    Lines c, r;
    TKFileBlock::ReadTableBlock(F, c, r, true);
    EXPECT_EQ(c, Lines{"z"});
    EXPECT_EQ(r, (Lines{"1", "2"}));
    EXPECT_TRUE(F.Eof());
}

TEST(MKFileBlock, SplitsRows)
{
    struct Case {
        const char* row;
        Lines fields;
    };
    // Only spaces separate words: a tab inside a word stays, as in "1\t2", while tabs and other
    // control characters at the ends are dropped. Quoted text is one field, trimmed, and an empty
    // pair of quotes still counts as a field. A quote also ends the word before it, so x'y z'
    // gives two fields. After a quote that is never closed the rest is split as ordinary words.
    const Case cases[] = {
        {"'Pile 12'   1.5  2", {"Pile 12", "1.5", "2"}},
        {"  1   2  ", {"1", "2"}},
        {"1 '' 2", {"1", "", "2"}},
        {"1 '  padded  ' x'y z'", {"1", "padded", "x", "y z"}},
        {"", {}},
        {"a 'open b", {"a", "open", "b"}},
        {"\t1\t2 3\t", {"1\t2", "3"}},
        {"x", {"x"}},
        {" \r1  -2.5e-3\x01", {"1", "-2.5e-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Lines fields{"stale"};
        TKFileBlock::SplitDataRow(c.row, fields);
        EXPECT_EQ(fields, c.fields);
        // The count has to match the split, since rows are judged by their number of columns.
        EXPECT_EQ(TKFileBlock::CountColumns(c.row), static_cast<int>(c.fields.size()));
        // A row without quotes is counted by its words alone, to the same count.
        if (std::string_view(c.row).find('\'') == std::string_view::npos) {
            EXPECT_EQ(TKFileBlock::CountUnquotedColumns(c.row), static_cast<int>(c.fields.size()));
        }
    }
}

TEST(MKFileBlock, CheckRowsAndColumns)
{
    Lines errors{"stale"};
    // The quoted text counts as one column, so both rows have two. A successful check also empties
    // the error list.
    EXPECT_TRUE(TKFileBlock::CheckRows({"a", "b"}, {"1 2", "'x y' 3"}, &errors));
    EXPECT_TRUE(errors.empty());
    // The second row has a single quote and the third has one column instead of two. The error
    // list may be null when only the result matters.
    EXPECT_FALSE(TKFileBlock::CheckRows({"a", "b"}, {"1 2", "'x y 3", "1"}, nullptr));
    // Letter case is ignored and the last match wins: "X" fits positions 0 and 2, and 2 is
    // returned.
    EXPECT_EQ(IndexOfColumn({"X", "Y", "x"}, "X"), 2);
    EXPECT_EQ(IndexOfColumn({"X", "Y"}, "y"), 1);
    EXPECT_EQ(IndexOfColumn({"X", "Y"}, "Z"), -1);
}

TEST(MKFileBlock, ExtractSubBlockDropsEverythingUpToTheEndMarker)
{
    Lines lines{"before", "[A]", "1", "2", "[END A]", "rest"};
    Lines target{"stale"};
    // The lines between the markers go to the target. The markers and everything before them are
    // removed from the source, so "before" is lost and only "rest" remains.
    ExtractSubBlock(lines, target, "[A]", "[END A]");
    EXPECT_EQ(target, (Lines{"1", "2"}));
    EXPECT_EQ(lines, Lines{"rest"});
    // The first call removed the start marker, so the same call now fails.
    EXPECT_THROW(ExtractSubBlock(lines, target, "[A]", "[END A]"), EFileBlockError);
}

TEST(MKFileBlock, ReadErrorMessages)
{
    struct Case {
        const char* block;
        const char* message;
        const char* text;
    };
    // The cause is trimmed and the sentence ends in exactly one full stop, whether or not the
    // cause brings its own. An empty cause also drops the colon. The block name is used as given,
    // with its brackets if it has them.
    const Case cases[] = {
        {"SOIL", "bad value", "Error while reading the SOIL-block: bad value."},
        {"SOIL", "", "Error while reading the SOIL-block."},
        {"[MODEL]", "Belgian model is not supported anymore.",
         "Error while reading the [MODEL]-block: Belgian model is not supported anymore."},
        {"CPT", "  cause\r\n", "Error while reading the CPT-block: cause."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TKFileBlock::GetReadErrorMessage(c.block, c.message), c.text);
}

TEST(MKFileBlock, FindsTheInputData)
{
    struct Case {
        const char* text;
        bool found;
        bool atEnd;
        const char* next; // the next line when not at the end
    };
    // The second row is found and at the end at once, because the marker is the last line. In the
    // third, [END OF INPUT DATA] stops the search and sets atEnd although the line "more" can
    // still be read.
    const Case cases[] = {
        {"header\r\n  [INPUT DATA]  \r\nfirst\r\n", true, false, "first"},
        {"header\r\n[INPUT DATA]", true, true, nullptr},
        {"header\r\n[END OF INPUT DATA]\r\nmore\r\n", false, true, "more"},
        {"header\r\nother\r\n", false, true, nullptr},
        {"", false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TKTextReader F = TKTextReader::FromString(c.text);
        bool atEnd = false;
        EXPECT_EQ(TKFileBlock::FindInputDataBlock(F, atEnd), c.found);
        EXPECT_EQ(atEnd, c.atEnd);
        // A null next means there is no following line to check.
        if (c.next) {
            EXPECT_EQ(F.ReadLine(), c.next);
        }
    }
}

} // namespace
