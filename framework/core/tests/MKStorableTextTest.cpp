// Text made storable in Windows-1252 where it enters the model, and the names of list items
// compared with one case rule.
#include <gtest/gtest.h>

#include "MKLanguage.h"
#include "MKStorableText.h"
#include "MKTextFile.h"
#include "MKUtils.h"

TEST(StorableText, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    struct Case {
        std::string In;
        std::string Out;
        bool Changed;
    } const cases[] = {
        {"Havenkwartier", "Havenkwartier", false},
        {"Caf\u00E9 \u20AC 5 \u2013 \u0160", "Caf\u00E9 \u20AC 5 \u2013 \u0160", false}, // all in the code page
        {"\u0141\u00F3d\u017A", "?\u00F3d?", true},                                    // Ł and ź are not
        {"a\uFFFDb", "a?b", true},                    // the mark of an earlier lossy conversion
        {"x\xFFy", "x?y", true},                      // a byte that is no UTF-8
        {"\xF0\x9F\x8F\x97 site", "? site", true},    // a character outside the basic plane
        {"", "", false},
    };
    for (const Case& c : cases) {
        std::string text = c.In;
        EXPECT_EQ(MakeStorable(text), c.Changed) << c.In;
        EXPECT_EQ(text, c.Out);
        EXPECT_TRUE(TKTextEncoding::CanEncodeWindows1252(text));
    }
    SetInterfaceLanguageCell(lnEnglish);
    EXPECT_EQ(StorableTextMessage("Location name", "\"a.gef\""),
              "Field \"Location name\" of \"a.gef\": characters a project file cannot store were replaced by \"?\".");
}

TEST(StorableText, NamesCompareIgnoringCaseOfEveryCodePageLetter)
{
    EXPECT_TRUE(SameNameIgnoringCase("\u00C9b\u00E8ne", "\u00E9B\u00C8NE"));
    EXPECT_TRUE(SameNameIgnoringCase("\u0152uvre \u0160 \u017D \u0178", "\u0153UVRE \u0161 \u017E \u00FF"));
    EXPECT_FALSE(SameNameIgnoringCase("Clay", "Clay "));
    EXPECT_FALSE(SameNameIgnoringCase("\u00D7", "\u00F7")); // multiplication and division signs
    EXPECT_LT(CompareNamesIgnoringCase("clay", "Peat"), 0);
    EXPECT_GT(CompareNamesIgnoringCase("\u00E9", "E"), 0);
    EXPECT_EQ(CompareNamesIgnoringCase("x\xFF", "x\xFF"), 0);
    EXPECT_NE(CompareNamesIgnoringCase("x\xFF", "x\u00FF"), 0); // a stray byte is no letter
}
