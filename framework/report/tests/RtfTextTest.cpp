// The RTF reader of the program's status text, on documents written by hand from the grammar.
#include "MKRtfText.h"
#include "PyloraTest.h"

TEST(RtfText, Cases)
{
    struct Case {
        const char* Rtf;
        const char* Text;
    };
    const Case cases[] = {
        {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}{\colortbl;\red0\green0\blue0;}\f0\fs20 Hello\par World}
)", "Hello\nWorld"},
        {R"({\rtf1 Caf\'e9 \'80 5})", "Caf\xC3\xA9 \xE2\x82\xAC 5"},
        {R"({\rtf1\uc1 Gr\u246?n\tab x})", "Gr\xC3\xB6n\tx"},
        {R"({\rtf1 a{\*\generator Writer;}b\{c\}\\d})", "ab{c}\\d"},
        {R"({\rtf1{\info{\title T}}Body\line next})", "Body\nnext"},
        {"{\\rtf1 unclosed {group", "unclosed group"},
        {"plain", "plain"},
        {"", ""},
        {"{\\rtf1 cut at the end \\'", "cut at the end "},
        {R"({\rtf1\uc0 \u8364 euro})", "\xE2\x82\xAC" "euro"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfToPlainText(c.Rtf), c.Text) << c.Rtf;
}
