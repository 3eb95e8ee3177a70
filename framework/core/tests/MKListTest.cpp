/*
 * Exercises TKList through small test types: reading and writing its text form, keeping the
 * selection on its item, and giving items unique names or numbers. A read takes a count line, then
 * for each item adds a new one through the virtual AddNew and lets it read itself, so the test
 * item can record what the list looked like at that moment. The list owns its items; the raw
 * pointers used here are usable only while the item is alive. The fixture puts back the interface
 * language and the decimal separator, which belong to the process.
 */
#include "MKList.h"

#include <fstream>
#include <iterator>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "PyloraTest.h"
#include "MKFileLimits.h"

namespace {

using pylora::testing::ReadAll;

using Names = std::vector<std::string>;

// An item that records the decimal separator in force while it is read.
class TTestItem : public TKObject {
public:
    char SeparatorDuringRead = 0;
    // The list it is read into, when it is to record the list's next index during its read.
    const TKList* Owner = nullptr;
    // -2 means not recorded: -1 is the index of an unnumbered item and 0 is a next index the list
    // can return.
    int NextIndexDuringRead = -2;
    std::unique_ptr<TKObject> NewInstance() const override { return std::make_unique<TTestItem>(); }
    void ReadFromFile(TKTextReader& F, int Version) override
    {
        SeparatorDuringRead = GetDecimalSeparator();
        if (Owner) NextIndexDuringRead = Owner->GetNextIndex();
        TKObject::ReadFromFile(F, Version);
    }
};

class TTestList : public TKList {
public:
    TTestList()
    {
        ItemClass = [] { return std::make_unique<TTestItem>(); };
    }
    explicit TTestList(const Names& names) : TTestList()
    {
        for (const auto& n : names)
            Add(n);
    }
    TKObject* Add(const std::string& name)
    {
        auto item = std::make_unique<TTestItem>();
        item->SetName(name);
        // The pointer is taken before the move, since item is null afterwards; the list owns the
        // object.
        TKObject* raw = item.get();
        AddItem(std::move(item));
        return raw;
    }
    void AddNew(int SourceIndex) override { AddNewThroughItemClass(SourceIndex); }
    void InsertCopy(int Index) override { InsertCopyThroughItemClass(Index); }
    Names GetNames() const
    {
        Names n;
        for (const auto& item : Items())
            n.push_back(item->GetName());
        return n;
    }
};

// Keeps the interface language and the decimal separator of the process as they were.
class MKListTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        SetInterfaceLanguageCell(language_);
        SetDecimalSeparator(separator_);
    }
    int language_ = GetInterfaceLanguage();
    char separator_ = GetDecimalSeparator();
};

// The count is right-aligned in five columns, so 3 gets four blanks in front; a six-digit count
// widens the line instead of being cut.
TEST_F(MKListTest, CountLine)
{
    EXPECT_EQ(TKList::CountLine(0), "    0 = number of items");
    EXPECT_EQ(TKList::CountLine(3), "    3 = number of items");
    EXPECT_EQ(TKList::CountLine(99999), "99999 = number of items");
    EXPECT_EQ(TKList::CountLine(123456), "123456 = number of items");

    TTestList empty;
    TKTextWriter W = TKTextWriter::ToMemory();
    empty.WriteToFile(W, 1024);
    EXPECT_EQ(W.Text(), "    0 = number of items\r\n");
    TKTextReader F = TKTextReader::FromString(W.Text());
    empty.ReadFromFile(F, 1024);
    EXPECT_EQ(empty.Count(), 0);
}

TEST_F(MKListTest, FileRoundTripIsByteExact)
{
    const auto fixture = pylora::testing::DataDir() / "MKList_three.txt";
    TTestList list;
    TKTextReader F = OpenTextFile(fixture, file_kinds::Text);
    list.ReadFromFile(F, 1024);
    EXPECT_EQ(list.GetNames(), (Names{"Clay", "Sand, silty", "Peat (2)"}));
    // The fixture's blanks around the second name are not kept; write the names back padded.
    list.GetItem(1)->SetName("  Sand, silty  ");
    pylora::testing::TempDir dir;
    TKTextWriter W = TKTextWriter::CreateFile(dir / "out.txt");
    list.WriteToFile(W, 1024);
    W.Commit();
    EXPECT_EQ(ReadAll(dir / "out.txt"), ReadAll(fixture));
}

// New items go behind the old ones and are numbered from 0 within this read: old keeps 9, A gets 0
// and B gets 1, so indexes do not follow positions.
TEST_F(MKListTest, ReadAppendsAndNumbersTheItems)
{
    TTestList list({"old"});
    list.GetItem(0)->SetIndex(9);
    SetDecimalSeparator(',');
    TKTextReader F = TKTextReader::FromString("2 = number of items\nA\nB\nrest\n");
    list.ReadFromFile(F, 1024);
    EXPECT_EQ(list.GetNames(), (Names{"old", "A", "B"}));
    EXPECT_EQ(list.GetItem(0)->GetIndex(), 9);
    EXPECT_EQ(list.GetItem(1)->GetIndex(), 0);
    EXPECT_EQ(list.GetItem(2)->GetIndex(), 1);
    EXPECT_EQ(list.ItemAs<TTestItem>(1).SeparatorDuringRead, '.');
    EXPECT_EQ(list.SavedDecimalSeparator, ',');
    EXPECT_EQ(GetDecimalSeparator(), ',');
    EXPECT_EQ(F.ReadLine(), "rest");

    TKTextReader G = TKTextReader::FromString("-4 = number of items\nX\n");
    list.ReadFromFile(G, 1024);
    EXPECT_EQ(list.Count(), 3);
}

// The next index while a list is read, and after it, is the highest of all items + 1, however
// many the read adds (the read keeps the highest of the items before the new one).
TEST_F(MKListTest, NextIndexDuringAndAfterARead)
{
    class TOwnedList : public TTestList {
    public:
        // Setting Owner here works because the list calls AddNew before the new item reads its
        // line; set any later, NextIndexDuringRead would stay -2.
        void AddNew(int SourceIndex) override
        {
            TTestList::AddNew(SourceIndex);
            ItemAs<TTestItem>(Count() - 1).Owner = this;
        }
    };
    TOwnedList list;
    list.Add("old")->SetIndex(9);
    list.Add("older")->SetIndex(3);
    std::string text = "12 = number of items\n";
    for (int i = 0; i < 12; ++i)
        text += "item\n";
    TKTextReader F = TKTextReader::FromString(text);
    list.ReadFromFile(F, 1024);
    // Positions 0 and 1 hold 9 and 3, so the twelve new items take positions 2 to 13 and get
    // indexes 0 to 11. The next index follows the highest, first 9 + 1 = 10, and moves on only
    // once the item at position 12 holds 10.
    ASSERT_EQ(list.Count(), 14);
    EXPECT_EQ(list.ItemAs<TTestItem>(2).NextIndexDuringRead, 10);  // old, older, the new one (-1)
    EXPECT_EQ(list.ItemAs<TTestItem>(12).NextIndexDuringRead, 10); // the ten before it hold 0..9
    EXPECT_EQ(list.ItemAs<TTestItem>(13).NextIndexDuringRead, 11); // and now one holds 10
    EXPECT_EQ(list.GetNextIndex(), 12);
    list.GetItem(0)->SetIndex(40);
    EXPECT_EQ(list.GetNextIndex(), 41);

    // A read that fails leaves the list counting all its items again.
    TKTextReader G = TKTextReader::FromString("3 = number of items\ny\n");
    // One of the three promised items is read before the text ends; it stays at position 14, which
    // the next lines use.
    EXPECT_THROW(list.ReadFromFile(G, 1024), Exception);
    list.GetItem(14)->SetIndex(77);
    EXPECT_EQ(list.GetNextIndex(), 78);
}

// A bad count line fails before any item is added and raises a text file error. Running out of
// lines fails in the middle: A was complete and stays, the item that could not be read is gone.
TEST_F(MKListTest, BadInput)
{
    SetDecimalSeparator(',');
    struct Case {
        const char* why;
        const char* text;
        Names after; // the names after the failed read, starting from {"old"}
        bool countError;
    };
    const Case cases[] = {
        {"count is no number", "abc = number of items\nA\n", {"old"}, true},
        {"count with a fraction", "2.5 = number of items\nA\n", {"old"}, true},
        {"empty text", "", {"old"}, true},
        {"fewer items than counted", "3 = number of items\nA\n", {"old", "A"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        TTestList list({"old"});
        TKTextReader F = TKTextReader::FromString(c.text);
        if (c.countError) {
            EXPECT_THROW(list.ReadFromFile(F, 1024), ETextFileError);
        } else {
            try {
                list.ReadFromFile(F, 1024);
                ADD_FAILURE() << "no error";
            } catch (const EKObjectFileError& e) {
                EXPECT_EQ(e.Message(), "InputFile ReadError");
            }
        }
        EXPECT_EQ(list.GetNames(), c.after);
        EXPECT_EQ(list.SelectedIndex, 0);
        EXPECT_EQ(GetDecimalSeparator(), ','); // restored on every exit
    }
}

// SelectedIndex is a position, so the list shifts it when items come or go before it. With 5
// selected, deleting 2 gives 4, inserting at 5 gives 6 because the item itself moves up, and
// inserting at 6 changes nothing. Deleting the selected item gives -1, and a selection of -1 stays
// -1.
TEST_F(MKListTest, SelectionFollowsTheItem)
{
    struct Case {
        const char* op;
        int arg;
        int selectedBefore;
        int selectedAfter;
    };
    const Case cases[] = {
        {"delete", 2, 5, 4},  {"delete", 5, 5, -1}, {"delete", 6, 5, 5},   {"delete", 2, -1, -1},
        {"insert", 5, 5, 6},  {"insert", 6, 5, 5},  {"insert", 0, -1, -1}, {"remove", 2, 5, 4},
        {"remove", 5, 5, -1}, {"remove", 7, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " " + std::to_string(c.arg));
        TTestList list({"0", "1", "2", "3", "4", "5", "6", "7"});
        TKObject* selected = c.selectedBefore >= 0 ? list.GetItem(c.selectedBefore) : nullptr;
        list.SelectedIndex = c.selectedBefore;
        const std::string op = c.op;
        if (op == "delete") {
            std::unique_ptr<TKObject> taken = list.DeleteItem(c.arg);
            EXPECT_EQ(taken->GetName(), std::to_string(c.arg)); // handed back, not freed
        } else if (op == "insert") {
            list.InsertItem(c.arg, std::make_unique<TTestItem>());
        } else {
            EXPECT_NE(list.RemoveItem(list.GetItem(c.arg)), nullptr);
        }
        EXPECT_EQ(list.SelectedIndex, c.selectedAfter);
        if (c.selectedAfter >= 0) {
            EXPECT_EQ(list.GetItem(list.SelectedIndex), selected);
        }
    }
}

// SelectedIndex starts at 0 even on an empty list, so DeleteSelected has to cope with a position
// that has no item. After a deletion the selection is -1, which turns a second call into nothing
// and keeps a and c.
TEST_F(MKListTest, DeleteSelectedAndFreeing)
{
    TTestList fresh;
    EXPECT_EQ(fresh.SelectedIndex, 0);
    fresh.DeleteSelected(); // nothing on a new, empty list
    EXPECT_EQ(fresh.SelectedIndex, 0);

    TTestList list({"a", "b", "c"});
    list.SelectedIndex = 1;
    list.DeleteSelected();
    EXPECT_EQ(list.GetNames(), (Names{"a", "c"}));
    EXPECT_EQ(list.SelectedIndex, -1);
    list.DeleteSelected();
    EXPECT_EQ(list.Count(), 2);

    EXPECT_EQ(list.RemoveItem(nullptr), nullptr);
    list.RemoveAndFreeItem(list.GetItem(0));
    EXPECT_EQ(list.GetNames(), Names{"c"});
    EXPECT_THROW(list.GetItem(1), EListIndexError);
    EXPECT_THROW(list.GetItem(-1), EListIndexError);

    // FreeWithItems takes the owning pointer itself and leaves it null, so a second call finds no
    // list.
    auto owned = std::make_unique<TTestList>(Names{"x", "y"});
    TKList::FreeWithItems(owned);
    EXPECT_EQ(owned, nullptr);
    TKList::FreeWithItems(owned); // nothing without a list
    list.ClearAll();
    EXPECT_TRUE(list.Empty());
}

// AddNew(-1) appends an unnamed item and AddNew(0) appends a copy of the first, giving a, b,
// blank, a; InsertCopy(1) then puts a second b beside the first. Move(0, 4) counts the target
// after the item is taken out, so 4 is the last place of five and 5 is out of range.
TEST_F(MKListTest, AddNewInsertCopyAndMove)
{
    TTestList list({"a", "b"});
    list.AddNew(-1);
    list.AddNew(0);
    list.InsertCopy(1);
    EXPECT_EQ(list.GetNames(), (Names{"a", "b", "b", "", "a"}));
    list.Move(0, 4);
    EXPECT_EQ(list.GetNames(), (Names{"b", "b", "", "a", "a"}));
    EXPECT_THROW(list.Move(0, 5), EListIndexError);
}

// Names are compared without letter case and without a numeric suffix that follows a blank. The
// new suffix is the highest one in use plus one, a bare name counting as 0: Clay (1) and Clay (7)
// lead to Clay (8), and a single Clay leads to Clay (1).
TEST_F(MKListTest, MakeNameUnique)
{
    SetInterfaceLanguageCell(lnEnglish);
    struct Case {
        Names names;
        int index;
        const char* expected;
    };
    const Case cases[] = {
        {{"Clay", "clay (2)", "Sand", "CLAY"}, 3, "CLAY (3)"},
        {{"Clay", "Sand", "Peat (4)"}, 2, "Peat (4)"}, // no other Peat: stays, suffix and all
        {{"Clay", ""}, 1, "Clay (1)"},                 // takes the name before it
        {{"", "Sand"}, 0, "Sand (1)"},                 // the first takes the name after it
        {{""}, 0, "New"},
        {{"Clay(3)", "Clay(3)"}, 1, "Clay(3) (1)"}, // no suffix without the blank
        {{"Clay (1)", "Clay (7)", "Clay"}, 2, "Clay (8)"},
    };
    for (const Case& c : cases) {
        TTestList list(c.names);
        list.MakeNameUnique(c.index);
        EXPECT_EQ(list.GetItem(c.index)->GetName(), c.expected);
    }
    // With no neighbour to borrow from, an unnamed item gets the word for new in the interface
    // language.
    SetInterfaceLanguageCell(lnDutch);
    TTestList one({""});
    one.MakeNameUnique(0);
    EXPECT_EQ(one.GetItem(0)->GetName(), "Nieuw");
    SetInterfaceLanguageCell(lnFrench);
    TTestList two({""});
    two.MakeNameUnique(0);
    EXPECT_EQ(two.GetItem(0)->GetName(), "Nouveau");
}

// CLAY stays as it is beside Clay, unlike in MakeNameUnique. The suffix of the given name is
// dropped first: Peat (7) becomes Peat when that is free and Peat (1) when it is taken.
TEST_F(MKListTest, SetUniqueNameComparesWithLetterCase)
{
    struct Case {
        Names names;
        const char* name;
        const char* expected;
    };
    const Case cases[] = {
        {{"Clay", "clay (2)", "Sand", "x"}, "CLAY", "CLAY"},
        {{"Clay", "Clay (2)", "x"}, "Clay", "Clay (3)"},
        {{"Sand", "x"}, "Peat (7)", "Peat"},
        {{"Peat", "x"}, "Peat (7)", "Peat (1)"},
    };
    for (const Case& c : cases) {
        TTestList list(c.names);
        const int last = list.Count() - 1;
        list.SetUniqueName(last, c.name);
        EXPECT_EQ(list.GetItem(last)->GetName(), c.expected) << c.name;
    }
}

// For 1, 3, 5 the first free number is 2; the next number is the highest plus one, and there the
// last entry's own 5 does count, giving 6.
TEST_F(MKListTest, NumberNames)
{
    struct Case {
        Names names;
        const char* firstFree;
        const char* next;
    };
    const Case cases[] = {
        {{"1", "3", "2", ""}, "4", "4"},
        {{"1", "3", ""}, "2", "4"},
        {{"1", "3", "5"}, "2", "6"}, // the last entry itself is left out of the free-number search
        {{""}, "1", "1"},
    };
    for (const Case& c : cases) {
        TTestList a(c.names);
        a.NameByFirstFreeNumber(a.Count() - 1);
        EXPECT_EQ(a.GetItem(a.Count() - 1)->GetName(), c.firstFree);
        // A second list, since the first method has already renamed the last item.
        TTestList b(c.names);
        b.NameByNextNumber(b.Count() - 1);
        EXPECT_EQ(b.GetItem(b.Count() - 1)->GetName(), c.next);
    }
    TTestList bad({"1", "Clay", ""});
    EXPECT_THROW(bad.NameByNextNumber(2), EConvertError);
    EXPECT_THROW(bad.NameByFirstFreeNumber(2), EConvertError);
}

TEST_F(MKListTest, NamesAndNumbers)
{
    TTestList list({"Soil", "b", "Zand \xC3\x89\xC3\xA9n"});
    EXPECT_EQ(list.FindByName("SOIL"), list.GetItem(0));
    EXPECT_EQ(list.FindByName("zand \xC3\xA9\xC3\x89N"), list.GetItem(2)); // accented letters too
    EXPECT_EQ(list.FindByName("Soi"), nullptr);
    EXPECT_EQ(list.GetUniqueName("soil"), "soil (1)");
    list.Add("Soil (1)");
    EXPECT_EQ(list.GetUniqueName("Soil"), "Soil (2)");
    EXPECT_EQ(list.GetUniqueName("free"), "free");

    try {
        // No item is called a, yet the call fails: the new name is checked whether or not the old
        // one exists, and B matches b.
        list.RenameItems("a", "B");
        FAIL() << "no error";
    } catch (const EKList& e) {
        EXPECT_EQ(e.Message(), "Rename not possible because name \"B\" already exists.");
    }
    EXPECT_EQ(list.GetItem(1)->GetName(), "b");
    list.Add("SOIL");
    // Both Soil and SOIL match, so one call renames the items at 0 and 4.
    list.RenameItems("soil", "Clay");
    EXPECT_EQ(list.GetItem(0)->GetName(), "Clay");
    EXPECT_EQ(list.GetItem(4)->GetName(), "Clay");

    EXPECT_EQ(TTestList().GetNextIndex(), 0);
    TTestList numbered({"a", "b", "c"});
    EXPECT_EQ(numbered.GetNextIndex(), 0); // all -1
    numbered.GetItem(1)->SetIndex(7);
    EXPECT_EQ(numbered.GetNextIndex(), 8);
    EXPECT_EQ(numbered.FindByIndex(7), numbered.GetItem(1));
    EXPECT_EQ(numbered.FindByIndex(3), nullptr);
    numbered.Renumber();
    EXPECT_EQ(numbered.GetItem(2)->GetIndex(), 2);
    EXPECT_EQ(numbered.IndexOfItem(numbered.GetItem(2)), 2);
}

TEST_F(MKListTest, StringsRoundTrip)
{
    TTestList list({"a", "b"});
    Names lines{"stale"};
    list.WriteToStrings(lines, 1024);
    EXPECT_EQ(lines, (Names{"    2 = number of items", "a", "b"}));
    TTestList copy;
    copy.ReadFromStrings(lines, 1024);
    EXPECT_EQ(copy.GetNames(), (Names{"a", "b"}));
    Names broken{"x"};
    EXPECT_THROW(copy.ReadFromStrings(broken, 1024), ETextFileFormatError);
}

} // namespace
