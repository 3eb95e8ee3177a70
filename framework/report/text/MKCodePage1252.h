// Conversion of the report's UTF-8 text to Windows-1252, the byte encoding of the PDF standard
// fonts (WinAnsiEncoding), of the RTF body text and of the plain-text export.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pylora::cp1252 {

// Decodes UTF-8 into code points. A byte that does not start a valid sequence is taken as a
// Windows-1252 character of its own, so no input byte is ever dropped.
std::vector<char32_t> DecodeUtf8(std::string_view text);

// The Windows-1252 byte of a code point, or -1 when the code page has no such character.
int FromCodePoint(char32_t cp);

// The code point of a Windows-1252 byte (the five unassigned bytes map to themselves).
char32_t ToCodePoint(unsigned char byte);

// UTF-8 text as Windows-1252 bytes; characters the code page lacks become `replacement`.
std::string FromUtf8(std::string_view text, char replacement = '?');

// Appends a code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

} // namespace pylora::cp1252
