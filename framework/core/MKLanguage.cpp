/*
 * Picks one string of a five-slot text, by a slot the caller passes or by one of two process-wide
 * cells. UIText and OutputText both go through SLText, so the range check sits in one place and
 * runs at every choice made there.
 */
#include "MKLanguage.h"

namespace {

// The cells start at Dutch; the program settings move them to their defaults and preferences.
int gInterfaceLanguage = lnDutch;
int gOutputLanguage = lnDutch;

} // namespace

int GetInterfaceLanguage()
{
    return gInterfaceLanguage;
}
void SetInterfaceLanguageCell(int language)
{
    // Stored unchecked: a 7 is accepted here and raises at the next UIText.
    gInterfaceLanguage = language;
}
int GetOutputLanguage()
{
    return gOutputLanguage;
}
void SetOutputLanguageCell(int language)
{
    gOutputLanguage = language;
}

void CheckLanguage(int language)
{
    if (!IsValidLanguage(language))
        throw ELanguageRangeError("Range check error: language " + std::to_string(language) +
                                  " is not in 0..4");
}

const std::string& SLText(const TSL& text, int language)
{
    CheckLanguage(language);
    // The result refers into text and lives no longer than that TSL.
    return text[static_cast<std::size_t>(language)];
}

const std::string& UIText(const TSL& text)
{
    return SLText(text, gInterfaceLanguage);
}
const std::string& OutputText(const TSL& text)
{
    return SLText(text, gOutputLanguage);
}

int LanguageLocaleId(int language)
{
    switch (language) {
    case lnDutch:
        return 1043;
    case lnEnglish:
        return 1033;
    case lnGerman:
        return 1031;
    case lnFrench:
        return 1036;
    default:
        return 2048;
    }
}
