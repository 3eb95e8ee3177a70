// Five-language texts and the two process-wide language cells.
//
// Every user-visible text is a TSL: five strings, one per language slot (0 Dutch, 1 English,
// 2 German, 3 French, 4 spare). A text is chosen at the moment of use:
//
//   UIText(SNew)             the slot of the interface language (windows, dialogs, messages)
//   OutputText(SSomething)   the slot of the output language (reports and report output)
//   SLText(text, Language)   an explicit slot (parameter registries take the slot as an argument)
//   EnglishText(text)        slot 1, for the few messages that are English whatever the cells hold
//
// A slot outside 0..4 raises ELanguageRangeError at the first text chosen with it. The cells
// start at 0 (Dutch); the program settings set them (SetInterfaceLanguageCell / SetOutputLanguageCell).
// Placeholders (%s, %d, %9.3f ...) in the chosen slot are filled by the caller (FormatPoint of
// MKNumbers); every slot of one TSL takes the same arguments in the same order.
#pragma once

#include <array>
#include <string>

#include "MKException.h"

// The language slots of a TSL.
enum TLanguage : int {
    lnDutch = 0,
    lnEnglish = 1,
    lnGerman = 2,
    lnFrench = 3,
    lnSpare = 4,
};

inline constexpr int kLanguageCount = 5;

// A five-language text.
using TSL = std::array<std::string, kLanguageCount>;

// A language slot outside 0..4.
PYLORA_EXCEPTION(ELanguageRangeError, Exception);

// The interface language cell: the slot used for everything the user sees on screen.
int GetInterfaceLanguage();
void SetInterfaceLanguageCell(int language);
// The output language cell: the slot used for reports and report output.
int GetOutputLanguage();
void SetOutputLanguageCell(int language);

// True for 0..4.
constexpr bool IsValidLanguage(int language)
{
    return language >= 0 && language < kLanguageCount;
}
// Raises ELanguageRangeError unless 0 <= language <= 4.
void CheckLanguage(int language);

// The slot `language` of `text`; ELanguageRangeError outside 0..4.
const std::string& SLText(const TSL& text, int language);
// The slot of the interface language.
const std::string& UIText(const TSL& text);
// The slot of the output language.
const std::string& OutputText(const TSL& text);
// Slot 1, English.
inline const std::string& EnglishText(const TSL& text)
{
    return text[lnEnglish];
}

// The Windows locale identifier that goes with a language slot: Dutch 1043, English 1033,
// German 1031, French 1036, the system default 2048 for the spare slot and anything else.
int LanguageLocaleId(int language);
