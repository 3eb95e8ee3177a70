#include <gtest/gtest.h>

#include "MKRangeMessages.h"
#include "PyloraLanguage.h"

// A column is named in a message as its heading reads: the unit line left out, a hyphenated word
// across two lines joined whole, other lines joined by a blank.
TEST(RangeMessages, AHeadingReadsAsOneCaption)
{
    struct Case {
        const char* Heading;
        const char* Caption;
    };
    const Case cases[] = {
        {"Gamma-\nunsat\n[kN/m³]", "Gamma-unsat"},
        {"Top\n[m]", "Top"},
        {"Pile head\nlevel\n[m]", "Pile head level"},
        {"Name", "Name"},
        {"[m]", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(HeadingCaptionText(c.Heading), c.Caption) << c.Heading;
}

TEST(RangeMessages, TheEditSaysWhatItTookAndNamesTheFieldWhenItHasOne)
{
    const pylora::testing::InterfaceLanguage english(lnEnglish);
    EXPECT_EQ(ValueClampedMessage("95", "Kappa", "0.00", "90.00", "90.00"),
              "The value 95 of Kappa lies outside the range 0.00 to 90.00 and has been changed to 90.00.");
    EXPECT_EQ(ValueClampedMessage("-7", "", "1", "4", "1"),
              "The value -7 lies outside the range 1 to 4 and has been changed to 1.");
    EXPECT_EQ(CellOutOfRangeMessage("-3", "\"Gamma-unsat\"", 4, "0.01", "100.00"),
              "The value -3 in column \"Gamma-unsat\" row 4 lies outside the range 0.01 to 100.00.");
    // The same places in the other language.
    const pylora::testing::InterfaceLanguage dutch(lnDutch);
    EXPECT_EQ(ValueClampedMessage("95", "Kappa", "0,00", "90,00", "90,00"),
              "De waarde 95 van Kappa ligt buiten het bereik 0,00 tot 90,00 en is gewijzigd in 90,00.");
}
