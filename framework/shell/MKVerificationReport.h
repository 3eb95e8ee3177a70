// Where the program's verification report is: a PDF beside the program (or in its "Manual"
// sub-folder) named after the product followed by "-Verification-Report" and anything, ".pdf";
// blanks and hyphens of the product name match any characters ("Pylora-Verification-Report
// 22.1.pdf" belongs to Pylora). Help > Verification Report opens it.
#pragma once

#include <string>

class TKVerificationReport {
public:
    TKVerificationReport() = delete;
    // The product name with every '-' and ' ' replaced by '*'.
    static std::string GetSearchPattern(const std::string& ProductName);
    // The first file (in name order) of Folder matching the pattern + "-Verification-Report*.pdf";
    // '' when none.
    static std::string FindReportFileIn(const std::string& Folder, const std::string& ProductName);
    // In Folder, else in Folder/Manual.
    static std::string FindReportFileBelow(const std::string& Folder, const std::string& ProductName);
    // FindReportFileBelow the program's folder.
    static std::string FindReportFile(const std::string& ProductName);
};
