// Texts of the report engine in the five language slots (0 Dutch, 1 English, 2 German,
// 3 French, 4 spare copy of English), the report string table and the style tags.
#pragma once

#include <array>
#include <string>

#include "MKLanguage.h"

// Printed texts are chosen by the output language (GetOutputLanguage), messages by the
// interface language (GetInterfaceLanguage).

// Row `row` (0..31) of the report string table in language slot `slot`; rows the engine does
// not use are empty. Raises EReportRangeError outside 0..31, ELanguageRangeError outside 0..4.
std::string ReportStringTable(int row, int slot);

// Rows of the report string table.
enum TReportStringRow : int {
    kRsTableOfContents = 0,
    kRsDeveloperName = 1,
    kRsPage = 2,
    kRsReportContent = 3,
    kRsPageText = 4,
    kRsPicture = 5,
    kRsReportFor = 6,
    kRsDevelopedBy = 7,
    kRsCompany = 8,
    kRsDateOfReport = 9,
    kRsTimeOfReport = 10,
    kRsReportWithVersion = 11,
    kRsDateOfCalculation = 12,
    kRsTimeOfCalculation = 13,
    kRsCalculatedWithVersion = 14,
    kRsFileName = 15,
    kRsEndOfReport = 16,
    kRsProjectIdentification = 17,
    kRsNoContents = 18,
    kRsClipboardMemory = 22,
    kRsUnknownExportFormat = 23,
    kRsExportReport = 24,
    kRsFilterPdf = 25,
    kRsFilterText = 27,
    kRsFilterRtf = 29,
    kRsFilterAll = 31,
};

// Messages of the engine that are not in the string table.
enum TReportMessage : int {
    kReportMsgZeroNumber = 0,  // "0 is not a legal paragraph number"
    kReportMsgIllegalChar = 1, // "Illegal character in paragraph number"
    kReportMsgAborted = 2,     // "Generation of report aborted by user"
    kReportMsgPaperWidth = 3,  // "Available paper width (%d mm) is not enough for ..."
    kReportMsgNoPrinter = 4,   // "No printer attached. ..."
    kReportMsgNotUnique = 5,   // "Paragraph numbers of report are not unique, ..."
    kReportMsgOverlap = 6,     // "Overlapping merged columns in ReportFormat"
    kReportMsgNotReadable = 7, // "Result could not be read."
    kReportMsgWriteError = 8,  // "OutputFile Write Error"
};
std::string ReportText(TReportMessage message, int slot);

// The style tags inside report lines, index 0..9: "<b>", "</b>", "<i>", "</i>", "<u>", "</u>",
// "<s>", "</s>", "<r>", "</r>" (bold, italic, underline, strike-out, red colour; on / off).
inline constexpr std::array<const char*, 10> kReportStyleTags = {"<b>",  "</b>", "<i>",  "</i>", "<u>",
                                                                 "</u>", "<s>",  "</s>", "<r>",  "</r>"};
