/*
 * Replaces what Windows-1252 cannot encode in a UTF-8 text with "?", leaving the text itself in
 * UTF-8, and builds the message that names the field concerned.
 */
#include "MKStorableText.h"

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKTextFile.h"

namespace {

const TSL SKReplacedUnstorable = {
    "Veld \"%s\" van %s: tekens die een projectbestand niet kan opslaan zijn vervangen door \"?\".",
    "Field \"%s\" of %s: characters a project file cannot store were replaced by \"?\".",
    "Field \"%s\" of %s: characters a project file cannot store were replaced by \"?\".",
    "Field \"%s\" of %s: characters a project file cannot store were replaced by \"?\".",
    "Field \"%s\" of %s: characters a project file cannot store were replaced by \"?\"."};

} // namespace

bool MakeStorable(std::string& Text)
{
    if (TKTextEncoding::CanEncodeWindows1252(Text)) return false;
    std::string out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size();) {
        char32_t cp = 0;
        const std::size_t n = TKTextEncoding::DecodeUtf8At(Text, i, cp);
        // No character decodes here, so a single byte is replaced and skipped, which keeps the
        // loop moving.
        if (n == 0) {
            out += '?';
            ++i;
            continue;
        }
        // One "?" stands for the whole character, however many bytes it takes: the three bytes of
        // U+2192 become one "?", while the euro sign keeps its three.
        if (TKTextEncoding::Windows1252Byte(cp) < 0)
            out += '?';
        else
            out.append(Text, i, n);
        i += n;
    }
    Text = std::move(out);
    return true;
}

std::string StorableTextMessage(std::string_view Field, std::string_view Source)
{
    return FormatPoint(UIText(SKReplacedUnstorable), {std::string(Field), std::string(Source)});
}
