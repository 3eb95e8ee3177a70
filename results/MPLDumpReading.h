// Reading helpers shared by the section readers of the results dump (not part of the interface).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "MKException.h"

class TKTextReader;

// A section line that does not match what its reader expects.
PYLORA_EXCEPTION(EDumpFormatError, Exception);

namespace dumpread {

// Letter case ignored (A-Z only); the first form trims both sides first.
bool SameTextTrimmed(std::string_view a, std::string_view b);
bool SameText(std::string_view a, std::string_view b);

// One "[TABLE]" block (its "DataCount=" line required), then the line after its closing line.
// A block of 0 rows ends at its count line; its "[END OF TABLE]" line is then that further line.
void ReadTable(TKTextReader& F, std::vector<std::string>& Rows);

// A data row: the blank-separated words before the first quoted text, and every quoted text
// (escape codes undone, trimmed).
struct TRow {
    std::vector<std::string> Words;
    std::vector<std::string> Texts;
};
TRow SplitRow(const std::string& Row);

// Word I (0-based) of a row as an integer or a number ("." or ","); EDumpFormatError when the
// row has too few words or the word is no number.
std::int32_t WordInt(const TRow& Row, std::size_t I);
double WordFloat(const TRow& Row, std::size_t I);
const std::string& WordText(const TRow& Row, std::size_t I);
// Quoted text I of the row ('' when the row holds fewer).
std::string QuotedText(const TRow& Row, std::size_t I);

// The trimmed value of a name=value line.
std::string ReadValue(TKTextReader& F);
double ReadValueFloat(TKTextReader& F);
std::int32_t ReadValueInt(TKTextReader& F);

// An index checked against First..Last; EDumpFormatError naming What otherwise.
void CheckIndex(long long Index, long long First, long long Last, const char* What);

} // namespace dumpread
