/*
 * Checks that interface texts follow the language cell, that EnglishText ignores it, and that
 * language names take their language as an argument instead.
 */
#include "MKStrings.h"

#include "PyloraTest.h"

namespace {

TEST(MKStrings, TextsChosenByTheInterfaceLanguage)
{
    const int saved = GetInterfaceLanguage();
    struct Case {
        int language;
        const char* newText;
        const char* cancel;
    };
    const Case cases[] = {
        {lnDutch, "Nieuw", "Annuleren"}, {lnEnglish, "New", "Cancel"}, {lnFrench, "Nouveau", "Annuler"}};
    for (const Case& c : cases) {
        SetInterfaceLanguageCell(c.language);
        EXPECT_EQ(UIText(SKNew), c.newText);
        EXPECT_EQ(UIText(SKButtonCancel), c.cancel);
        // The file read error is English whatever the cell holds.
        EXPECT_EQ(EnglishText(SKInputFileReadError), "InputFile ReadError");
    }
    // The cell outlives this test, so the earlier language is put back for whatever runs next.
    SetInterfaceLanguageCell(saved);
}

TEST(MKStrings, LanguageNames)
{
    // The index picks the language that is named, the second argument the language its name is
    // written in.
    EXPECT_EQ(SLText(LanguageNameText(0), lnDutch), "Nederlands");
    EXPECT_EQ(SLText(LanguageNameText(0), lnEnglish), "Dutch");
    EXPECT_EQ(SLText(LanguageNameText(3), lnGerman), "Französisch "); // the trailing blank is part of it
    EXPECT_EQ(SLText(LanguageNameText(4), lnFrench), "Non utilisé");
    EXPECT_THROW(LanguageNameText(5), ELanguageRangeError);
}

} // namespace
