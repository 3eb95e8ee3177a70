// The plain text of an RTF document, for the windows that show a text file written as RTF
// ("Status.rtf" beside the program). Paragraphs (\par), line breaks (\line) and tabs (\tab)
// become "\n" and "\t"; "\'hh" is a Windows-1252 character and "\uN" a Unicode one (its
// fallback character skipped); font, colour and style tables, document information, pictures
// and every "\*" destination are left out. The result is UTF-8. Braces that do not match are
// tolerated (an unclosed group ends with the text).
#pragma once

#include <string>
#include <string_view>

std::string RtfToPlainText(std::string_view Rtf);
