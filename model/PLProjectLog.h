// The project log file (".log" beside the project): the validation writes its messages there
// instead of calculating, and the main window shows the log.
//
//   <the file header, title "LOG FILE FOR PYLORA">
//   [LOG FILE]
//   ERRORS:
//   <one line per message line>
//   INPUT WARNINGS:
//   <one line per warning>
//   [END OF LOG FILE]
//
// The "ERRORS:" and "INPUT WARNINGS:" blocks are written only when they have content. The file is
// written through a temporary file and replaces an earlier log.
#pragma once

#include <string>
#include <vector>

class TPLProjectLog {
public:
    // Message texts may hold CR, LF or CR LF line ends; each line becomes a line of the file.
    // False with ErrorText when the file cannot be written (an earlier log then stays as it was).
    static bool WriteLogFile(const std::string& FileName, const std::string& Errors,
                             const std::vector<std::string>& InputWarnings, std::string& ErrorText);
    // The lines of a message text (CR, LF and CR LF end a line; a last empty line is dropped).
    static std::vector<std::string> SplitMessageLines(const std::string& Text);
};
