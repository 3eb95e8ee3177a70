/*
 * Checks that texts are picked by the interface and output language cells, two process-wide values
 * holding a slot number. Setting a cell does not check the number; the range check comes when a
 * text is chosen.
 */
#include "MKLanguage.h"

#include "PyloraTest.h"

namespace {

// Restores both language cells after a test.
class LanguageCells : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetInterfaceLanguageCell(interface_);
        SetOutputLanguageCell(output_);
    }
    // Read when the fixture is built, before the test body changes the cells.
    int interface_ = GetInterfaceLanguage();
    int output_ = GetOutputLanguage();
};

const TSL kText{"nl", "en", "de", "fr", ""};

TEST_F(LanguageCells, ChoosesTheSlotOfEachCell)
{
    SetInterfaceLanguageCell(lnFrench);
    SetOutputLanguageCell(lnDutch);
    EXPECT_EQ(UIText(kText), "fr");
    EXPECT_EQ(OutputText(kText), "nl");
    EXPECT_EQ(EnglishText(kText), "en");
    SetInterfaceLanguageCell(lnSpare);
    EXPECT_EQ(UIText(kText), ""); // an empty spare slot stays empty
    // Comparing addresses proves that a reference to the slot comes back, not a copy.
    for (int lang = 0; lang < kLanguageCount; ++lang)
        EXPECT_EQ(&SLText(kText, lang), &kText[lang]);
}

TEST_F(LanguageCells, SlotOutsideTheRangeFailsWhenATextIsChosen)
{
    for (const int bad : {-1, 5, 1043}) {
        SCOPED_TRACE(bad);
        SetInterfaceLanguageCell(bad); // storing the value is not checked
        EXPECT_THROW(UIText(kText), ELanguageRangeError);
        EXPECT_THROW(SLText(kText, bad), ELanguageRangeError);
    }
}

TEST(MKLanguage, LocaleIdentifiers)
{
    struct Case {
        int language;
        int lcid;
    };
    // Numbers without a language of their own, here 4 and 7, give 2048.
    const Case cases[] = {{0, 1043}, {1, 1033}, {2, 1031}, {3, 1036}, {4, 2048}, {7, 2048}};
    for (const Case& c : cases)
        EXPECT_EQ(LanguageLocaleId(c.language), c.lcid) << c.language;
}

} // namespace
