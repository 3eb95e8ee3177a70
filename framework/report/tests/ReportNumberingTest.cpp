// Paragraph numbers, the section list's order and uniqueness, and the selection walk.
#include "PyloraTest.h"

#include "MKReportSection.h"
#include "ReportTestBuilder.h"

namespace {

using reporttest::TEnglish;

// The next number raises the given level of the last section's number by one and drops the deeper
// levels: 1.2.3.4.5 at level 2 becomes 1.3. A list without sections gives 1 at every level down to
// the one asked for.
TEST(ReportNumbering, NextNumberIncrementAndJoin)
{
    struct Case {
        const char* last; // "" = empty list
        int level;
        const char* expected;
    };
    const Case cases[] = {
        {"", 1, "1"},
        {"", 3, "1.1.1"},
        {"2.3", 1, "3"},
        {"2.3", 2, "2.4"},
        {"2.3", 3, "2.3.1"},
        {"2", 3, "2"}, // a zero level in between ends the number
        {"1.9", 2, "1.10"},
        {"1.2.3.4.5", 5, "1.2.3.4.6"},
        {"1.2.3.4.5", 2, "1.3"},
    };
    for (const Case& c : cases) {
        TKReportSectionList list;
        // An empty text adds no section at all, so that case asks a list with nothing in it.
        if (*c.last) list.AddNewSection(-1)->Numbering.SetNumber(c.last);
        EXPECT_EQ(list.GetNextNumber(c.level), c.expected) << c.last << " level " << c.level;
    }
    EXPECT_EQ(TKReportSectionNumbering::JoinNumber({1, 0, 1, 0, 0}), "1");
    // Levels the text does not have come back as zero, and zero is what ends a number when it is
    // joined again.
    EXPECT_EQ(TKReportSectionNumbering::SplitNumber("2.10.3"),
              (TKReportSectionNumbering::TLevels{2, 10, 3, 0, 0}));
    EXPECT_EQ(TKReportSectionNumbering::SplitNumber("1.2.3.4.5.6")[4], 5); // a sixth level is ignored
    EXPECT_EQ(TKReportSectionNumbering::LevelCount(" "), 0);
    // A number has five levels, so 6 is out of range.
    EXPECT_THROW(TKReportSectionNumbering::IncrementNumber("1", 6), EReportRangeError);
    EXPECT_THROW(TKReportSectionNumbering::SplitNumber("1..2"), EReportSectionNumberingError);
}

TEST(ReportNumbering, IllegalNumbersAreRefusedAndTheOldOneKept)
{
    TEnglish english;
    struct Case {
        const char* text;
        const char* message; // nullptr: accepted
    };
    // A level may not begin with 0, which refuses 1.05 as well as 1.0, while a zero after another
    // digit, as in 10.20, is fine.
    const Case cases[] = {
        {"1.0", "0 is not a legal paragraph number"},
        {"1.05", "0 is not a legal paragraph number"},
        {"2.0.1", "0 is not a legal paragraph number"},
        {"0", "0 is not a legal paragraph number"},
        {"0.1", "0 is not a legal paragraph number"},
        {"1a", "Illegal character in paragraph number"},
        {"1 .2", "Illegal character in paragraph number"},
        {"10.20", nullptr},
        {"3.1.4", nullptr},
    };
    for (const Case& c : cases) {
        TKReportSectionNumbering n;
        // A legal number is set first, so that each refusal can be shown to leave it unchanged.
        n.SetNumber("7.7");
        if (c.message) {
            try {
                n.SetNumber(c.text);
                ADD_FAILURE() << c.text << " accepted";
            } catch (const EReportSectionNumberingError& e) {
                EXPECT_EQ(e.Message(), c.message) << c.text;
            }
            EXPECT_EQ(n.Text(), "7.7") << c.text;
        } else {
            EXPECT_NO_THROW(n.SetNumber(c.text));
            EXPECT_EQ(n.Text(), c.text);
        }
    }
    // The message follows the interface language, so the same refusal now reads in Dutch.
    SetInterfaceLanguageCell(lnDutch);
    TKReportSectionNumbering n;
    try {
        n.SetNumber("1.0");
        ADD_FAILURE();
    } catch (const EReportSectionNumberingError& e) {
        EXPECT_EQ(e.Message(), "0 is geen geldig paragraaf nummer");
    }
}

// Levels compare as numbers, so 1.9 comes before 1.10, where a comparison of the texts would put
// 1.10 first. A number comes before those below it: 1, then 1.1.
TEST(ReportNumbering, SortsNumericallyAndFindsDuplicates)
{
    TKReportSectionList list;
    for (const char* number : {"2", "1.10", "1.9", "1", "1.1", "1.2.1"})
        list.AddNewSection(-1)->Numbering.SetNumber(number);
    list.SortByNumber();
    std::vector<std::string> order;
    for (int i = 0; i < list.Count(); ++i)
        order.push_back(list.GetSection(i)->Numbering.Text());
    EXPECT_EQ(order, (std::vector<std::string>{"1", "1.1", "1.2.1", "1.9", "1.10", "2"}));
    EXPECT_TRUE(list.HasUniqueNumbers());
    list.AddNewSection(-1)->Numbering.SetNumber("1.9");
    // The second 1.9 was appended after 2; sorting makes the equal numbers neighbours. Both lists
    // with sections are sorted here before they are asked about duplicates.
    list.SortByNumber();
    EXPECT_FALSE(list.HasUniqueNumbers());

    TKReportSectionList single;
    EXPECT_TRUE(single.HasUniqueNumbers());
}

TEST(ReportNumbering, CopiesCarryTheNumberAndFreshItemNumbers)
{
    TKReportSectionList list;
    TKReportSection* a = list.AddSection(1, "A", "Alpha", kSectionTable, "F");
    a->KeepLines = 9;
    // An existing index copies that section and appends the copy. KeepLines is not carried over:
    // the copy has 4, not the 9 set above.
    TKReportSection* copy = list.AddNewSection(0);
    EXPECT_EQ(copy->Numbering.Text(), "1");
    EXPECT_EQ(copy->Id, "A");
    EXPECT_EQ(copy->Kind, kSectionTable);
    EXPECT_EQ(copy->FormatId, ""); // not copied
    EXPECT_EQ(copy->KeepLines, 4);
    EXPECT_EQ(copy->GetIndex(), 1);
    list.InsertCopy(0);
    // GetIndex is not the place in the list: the copy stands first but has 2, as the third section
    // made, and the original has moved to place 1.
    EXPECT_EQ(list.GetSection(0)->GetIndex(), 2);
    EXPECT_EQ(list.GetSection(1), a);
    // All three sections have the id A by now; the search ignores case and returns the first in
    // list order.
    EXPECT_EQ(list.FindById("a"), list.GetSection(0));
    // An index with no section returns null instead of throwing.
    EXPECT_EQ(list.AddNewSection(17), nullptr);
}

TEST(ReportNumbering, SelectionWalk)
{
    TKReportSectionList list;
    list.AddSection(1, "Intro", "Intro", kSectionTextLines);   // 1
    list.AddSection(1, "Piles", "Piles", kSectionTable);       // 2
    list.AddSection(2, "Types", "Types", kSectionTable);       // 2.1
    list.AddSection(2, "Tips", "Tips", kSectionTable);         // 2.2
    list.AddSection(3, "TipsMore", "", kSectionTable);         // 2.2.1, untitled
    list.AddSection(3, "Picture", "Picture", kSectionPicture); // 2.2.2
    list.AddSection(1, "Orphan", "", kSectionTextLines);       // 3, untitled at level 1
    auto walk = [&] {
        std::vector<std::string> ids;
        TKReportSection* s = nullptr;
        // The same pointer carries the walk: each call looks for the next section after the one it
        // holds and replaces it.
        for (bool found = list.FindFirstSelected(s); found; found = list.FindNextSelected(s))
            ids.push_back(s->Id);
        return ids;
    };
    // No list, and an empty list: no filter.
    EXPECT_EQ(walk().size(), 7u);
    TReportIdList selection;
    list.SelectionList = &selection;
    EXPECT_EQ(walk().size(), 7u);

    selection = {"tips", "Picture"};
    // TipsMore has no title, so it goes along with Tips before it. Orphan has none either, but at
    // level 1 it does not continue the selected Picture.
    EXPECT_EQ(walk(), (std::vector<std::string>{"Tips", "TipsMore", "Picture"}));
    selection = {"Types", "Picture"};
    EXPECT_EQ(walk(), (std::vector<std::string>{"Types", "Picture"})); // the continuation follows 2.2
    list.OmitPictures = true;
    EXPECT_EQ(walk(), (std::vector<std::string>{"Types"}));
    // This lifts only the selection; OmitPictures is still on, which leaves 6 of the 7 sections.
    list.IgnoreSelection = true;
    EXPECT_EQ(walk().size(), 6u); // everything but the picture
}

} // namespace
