// The "[TABLE]" block of the CPT text block ("[TABLE]", "DataCount=", column and data sub-blocks,
// "[END OF TABLE]") and the wording of block read errors, as the CPT reader and writer use them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "MKException.h"
#include "MKTextFile.h"

// A malformed "[TABLE]" block.
PYLORA_EXCEPTION(ECPTTableBlockError, Exception);

namespace cpttable {

void WriteTableBlock(TKTextWriter& F, const std::vector<std::string>& Columns,
                     const std::vector<std::string>& Rows);
// Clears Columns and Rows and reads one block; NoCount for old tables without a count line.
// Raises ECPTTableBlockError "Error reading [TABLE] block: \r<reason>".
void ReadTableBlock(TKTextReader& F, std::vector<std::string>& Columns, std::vector<std::string>& Rows,
                    bool NoCount);
// Number of fields of a data row (blank-separated, single quotes enclose a field).
int CountColumns(std::string_view Row);
// "Error while reading the <block>-block: <message>."
std::string GetReadErrorMessage(std::string_view BlockName, std::string_view Message);

} // namespace cpttable
