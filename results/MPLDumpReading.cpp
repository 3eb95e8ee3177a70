/*
 * Turns lines of the dump into words, quoted texts and checked numbers for the section readers. A
 * reader compares marker lines with SameTextTrimmed, fetches a table with ReadTable, cuts each row
 * with SplitRow and picks its columns by position. Content that does not fit raises
 * EDumpFormatError, which the section frame turns into a recorded failure. The functions keep no
 * state of their own; only the reader's position in the text moves on.
 */
#include "MPLDumpReading.h"

#include "MKFileBlock.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "MKUtils.h"

namespace dumpread {

namespace {

char Lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Cuts blanks and control characters such as tab and carriage return from both ends. The result
// points into the caller's text and must not outlive it.
std::string_view TrimView(std::string_view s)
{
    std::size_t b = 0;
    std::size_t e = s.size();
    // Without the unsigned cast, bytes above 127 would be negative where char is signed and would
    // be trimmed as if they were blanks.
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

} // namespace

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool SameTextTrimmed(std::string_view a, std::string_view b)
{
    return SameText(TrimView(a), TrimView(b));
}

void ReadTable(TKTextReader& F, std::vector<std::string>& Rows)
{
    std::vector<std::string> columns;
    TKFileBlock::ReadTableBlock(F, columns, Rows, false);
    // The extra line read here is lost to the caller, so a section reader must not expect it to
    // hold data.
    if (!F.Eof()) F.ReadLine();
}

// Splitting at the quotes leaves text outside them at even positions and quoted text at odd ones.
// For 1 2 'A' 3 'B' the words are 1 and 2 and the texts A and B; the 3 is dropped, because only
// item 0 is split into words.
TRow SplitRow(const std::string& Row)
{
    TRow row;
    std::vector<std::string> items;
    SplitEscapedList(Row, '\'', items);
    if (!items.empty()) SplitWords(items[0], row.Words);
    for (std::size_t i = 1; i < items.size(); i += 2)
        row.Texts.push_back(items[i]);
    return row;
}

const std::string& WordText(const TRow& Row, std::size_t I)
{
    if (I >= Row.Words.size())
        throw EDumpFormatError("the row has " + std::to_string(Row.Words.size()) + " words, at least " +
                               std::to_string(I + 1) + " expected");
    return Row.Words[I];
}

std::int32_t WordInt(const TRow& Row, std::size_t I)
{
    const std::string& w = WordText(Row, I);
    int value = 0;
    if (!TryStrToInt(w, value))
        throw EDumpFormatError("'" + w + "' (word " + std::to_string(I + 1) + ") is not an integer");
    return value;
}

double WordFloat(const TRow& Row, std::size_t I)
{
    const std::string& w = WordText(Row, I);
    double value = 0.0;
    if (!TryStrToFloatAnySeparator(w, value))
        throw EDumpFormatError("'" + w + "' (word " + std::to_string(I + 1) + ") is not a number");
    return value;
}

// Unlike a missing word, a missing text is no error, so optional texts at the end of a row may be
// left out.
std::string QuotedText(const TRow& Row, std::size_t I)
{
    return I < Row.Texts.size() ? Row.Texts[I] : std::string();
}

// The name is dropped without a check, so callers depend on the order of the lines.
std::string ReadValue(TKTextReader& F)
{
    std::string name;
    std::string value;
    SplitNameValueTrimmed(F.ReadLine(), name, value);
    return value;
}

double ReadValueFloat(TKTextReader& F)
{
    const std::string value = ReadValue(F);
    double result = 0.0;
    if (!TryStrToFloatAnySeparator(value, result)) throw EDumpFormatError("'" + value + "' is not a number");
    return result;
}

std::int32_t ReadValueInt(TKTextReader& F)
{
    const std::string value = ReadValue(F);
    int result = 0;
    if (!TryStrToInt(value, result)) throw EDumpFormatError("'" + value + "' is not an integer");
    return result;
}

// Both bounds are allowed. When Last is below First, as in 1..0 for an empty table, each index is
// rejected.
void CheckIndex(long long Index, long long First, long long Last, const char* What)
{
    if (Index < First || Index > Last)
        throw EDumpFormatError(std::string(What) + " " + std::to_string(Index) + " is outside " +
                               std::to_string(First) + ".." + std::to_string(Last));
}

} // namespace dumpread
