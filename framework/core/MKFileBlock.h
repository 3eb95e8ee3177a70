// Table blocks of input files, the scan for the input data and the wording of block read errors.
//
// A table block:
//   [TABLE]
//   DataCount=<rows>
//   [COLUMN INDICATION]          (this and the rest up to [END OF DATA] only when there are rows)
//   <one column name per line>
//   [END OF COLUMN INDICATION]
//   [DATA]
//   <one row per line: fields separated by blanks, a field with blanks in single quotes>
//   [END OF DATA]
//   [END OF TABLE]
// Marker lines are compared exactly (no trimming, letter case counts).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "MKException.h"

class TKTextReader;
class TKTextWriter;

// A failure while reading a table block ("Error reading [TABLE] block: " + cause; a text that
// ends too soon is named with its last line).
PYLORA_EXCEPTION(EFileBlockError, Exception);

class TKFileBlock {
public:
    // Writes the block above.
    static void WriteTableBlock(TKTextWriter& F, const std::vector<std::string>& Columns,
                                const std::vector<std::string>& Rows);
    // The same with Count rows made one at a time: Row(i, Line) puts row i into Line (empty).
    static void WriteTableBlock(TKTextWriter& F, const std::vector<std::string>& Columns, std::size_t Count,
                                const std::function<void(std::size_t, std::string&)>& Row);
    // The same with the rows made a run at a time: Rows(First, Count, Out) writes rows First ..
    // First + Count - 1 at Out, each ended by CR LF and none longer than RowRoom bytes, and gives
    // the end of what it wrote. The rows are plain ASCII and go to the file as they stand, a run
    // of many rows in one write.
    static void WriteTableBlockRuns(TKTextWriter& F, const std::vector<std::string>& Columns,
                                    std::size_t Count, std::size_t RowRoom,
                                    const std::function<char*(std::size_t, std::size_t, char*)>& Rows);

    // Clears Columns and Rows and reads one block from the current position. Without NoCount the
    // "DataCount=" line must follow "[TABLE]"; a count of 0 or less ends the read right after it
    // (the rest of the block, its end marker, is left for the caller), and the rows are checked.
    // With NoCount (old files without the count line) every line up to "[END OF TABLE]" is read
    // and the rows are not checked. Failures raise EFileBlockError; the lists then hold what was
    // read before the failure. The message ends with where the block begins (file and line);
    // RowPlaces, when given, receives where each row stands ("file "x", line 12").
    // SectionEnd, when given, is the end line of the section that holds the block: the scans for
    // "[TABLE]" and for "[END OF TABLE]" stop there (trimmed, letter case ignored), so that a
    // section whose block is damaged fails where it ends instead of reading a later section.
    static void ReadTableBlock(TKTextReader& F, std::vector<std::string>& Columns,
                               std::vector<std::string>& Rows, bool NoCount,
                               std::vector<std::string>* RowPlaces = nullptr,
                               const std::string& SectionEnd = std::string());
    // The same with the rows as views into F's text, without a copy of each: they stay valid while
    // F lives (and is not moved).
    static void ReadTableBlock(TKTextReader& F, std::vector<std::string>& Columns,
                               std::vector<std::string_view>& Rows, bool NoCount,
                               std::vector<std::string>* RowPlaces = nullptr,
                               const std::string& SectionEnd = std::string());

    // True when every row has an even number of single quotes and as many fields as there are
    // columns; the messages (one per failing row) replace the content of Errors when given.
    static bool CheckRows(const std::vector<std::string>& Columns, const std::vector<std::string>& Rows,
                          std::vector<std::string>* Errors);

    // The number of fields of Row (see SplitDataRow).
    static int CountColumns(std::string_view Row);
    // The same for a row without quotes (its blank-separated words).
    static int CountUnquotedColumns(std::string_view Row);

    // Fields cleared and filled with the fields of Row: blank-separated words outside single
    // quotes, the trimmed text between a pair of quotes as one field.
    static void SplitDataRow(const std::string& Row, std::vector<std::string>& Fields);

    // "Error while reading the " + BlockName + "-block" [+ ": " + trimmed Message] + ".".
    static std::string GetReadErrorMessage(const std::string& BlockName, const std::string& Message);

    // Reads trimmed lines until "[INPUT DATA]" (True). AtEnd becomes True at "[END OF INPUT DATA]"
    // or when the text has ended (also right after "[INPUT DATA]").
    static bool FindInputDataBlock(TKTextReader& F, bool& AtEnd);
};

// Moves the lines between StartMarker and the first EndMarker after it into Target (cleared first)
// and removes everything from the top of Lines down to and including the end marker.
// A missing marker raises EFileBlockError ("Start of block not found. Expected: " + marker, or
// "End of block not found. Expected: " + marker).
void ExtractSubBlock(std::vector<std::string>& Lines, std::vector<std::string>& Target,
                     const std::string& StartMarker, const std::string& EndMarker);

// "[COLUMN INDICATION]", the names, "[END OF COLUMN INDICATION]".
void WriteColumnBlock(TKTextWriter& F, const std::vector<std::string>& Columns);
// "[DATA]", the rows, "[END OF DATA]".
void WriteDataBlock(TKTextWriter& F, const std::vector<std::string>& Rows);
void WriteDataBlock(TKTextWriter& F, std::size_t Count,
                    const std::function<void(std::size_t, std::string&)>& Row);

// The position of the column named Name ignoring letter case (the last when several match); -1.
int IndexOfColumn(const std::vector<std::string>& Columns, const std::string& Name);
