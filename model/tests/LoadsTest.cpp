// Loads and slopes: defaults, copies that keep their numbers, numbering of new items, validation.
#include <string>

#include <gtest/gtest.h>

#include "MKTextFile.h"
#include "PLLoads.h"
#include "PLSlopes.h"

TEST(Loads, NewLoadIsValid)
{
    TPLLoad load;
    EXPECT_EQ(load.GetName(), "Load (1)");
    EXPECT_EQ(load.AngleOfLoad, 90.0);
    EXPECT_EQ(load.VerticalLoadSLS, 0.0);
    // The text starts non-empty so that the empty result proves Validate replaces the string
    // instead of appending to it.
    std::string msg = "stale";
    load.Validate(msg);
    EXPECT_EQ(msg, "");
}

TEST(Loads, Validation)
{
    struct Case {
        const char* what;
        void (*change)(TPLLoad&);
        std::string expected;
    };
    const Case cases[] = {
        {"an empty name hides every other message",
         [](TPLLoad& l) {
             // The angle of 400 would be reported on its own, so the single expected message shows
             // that a missing name ends the check of that load.
             l.SetName("");
             l.AngleOfLoad = 400;
         },
         "Each load must have a name!\r"},
        {"angle 90.5", [](TPLLoad& l) { l.AngleOfLoad = 90.5; },
         " - Angle in horizontal area (90.5 deg) is outside its limits (0 - 90)\r"},
        {"two values in field order",
         [](TPLLoad& l) {
             // The fields are set in the opposite order to the expected text, because messages
             // follow the order of the checks, not of the assignments.
             l.VerticalLoadSLS = -1;
             l.EccentricityToFoundationLevelULS = 101;
         },
         " - Initial excentricity to foundation level; lim. state EQU/STR/GEO (101 m) is outside its limits "
         "(-100 - "
         "100)\r - Design load perpendicular to foundation area; serv. lim. state (-1 kN) is outside its "
         "limits (0 - "
         "10000000)\r"},
    };
    for (const Case& c : cases) {
        TPLLoad load;
        c.change(load);
        std::string msg;
        load.Validate(msg);
        EXPECT_EQ(msg, c.expected) << c.what;
    }
}

TEST(Loads, ListValidationCountsFirst)
{
    TPLLoadList list;
    std::string msg;
    list.Validate(msg);
    // A count has no unit, which leaves the space before the bracket in "(0 )". The heading and
    // the extra closing \r surround the item messages.
    EXPECT_EQ(msg, "LOADS\r - Number of loads (0 ) is outside its limits (1 - 200)\r\r");
    for (int i = 0; i < 201; ++i)
        list.AddNew(-1);
    list.GetLoad(3).AngleOfLoad = 100; // not reported: the count is already wrong
    list.Validate(msg);
    EXPECT_EQ(msg, "LOADS\r - Number of loads (201 ) is outside its limits (1 - 200)\r\r");
    list.GetItem(200);
    // Deleting from the end keeps load 3 and its wrong angle in place. At 200 the count is within
    // its limits again, so the loads themselves get checked.
    while (list.Count() > 200)
        list.DeleteItem(list.Count() - 1);
    list.Validate(msg);
    EXPECT_EQ(msg, "LOADS\r - Angle in horizontal area (100 deg) is outside its limits (0 - 90)\r\r");
}

TEST(Loads, CopiesKeepNumbersAndNewItemsGetTheNextOne)
{
    TPLLoadList list;
    list.AddNew(-1);
    list.AddNew(-1);
    list.AddNew(-1);
    // The numbers are now 0, 1 and 5. The next load must get 6, the highest number plus one, and
    // not 3, the count.
    list.GetLoad(2).SetIndex(5);
    list.GetLoad(1).VerticalLoadULS = 12;
    list.AddNew(1); // a copy of load 1
    EXPECT_EQ(list.GetLoad(3).GetIndex(), 6);
    EXPECT_EQ(list.GetLoad(3).VerticalLoadULS, 12);
    // The copy lands in front of its source and takes the next free number, so the order becomes
    // 7, 0, 1, 5, 6.
    list.InsertCopy(0);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.GetLoad(0).GetIndex(), 7);
    EXPECT_EQ(list.GetLoad(1).GetIndex(), 0);

    TPLLoadList copy;
    // The target holds one load beforehand, so a count of 5 and not 6 after Assign proves that the
    // old content is dropped.
    copy.AddNew(-1);
    copy.Assign(&list);
    ASSERT_EQ(copy.Count(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(copy.GetLoad(i).GetIndex(), list.GetLoad(i).GetIndex());
    // Assigning null empties the list.
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Count(), 0);
}

TEST(Loads, ReadNumbersItemsInFileOrder)
{
    TPLLoadList list;
    list.AddNew(-1);
    list.AddNew(-1);
    // This number does not survive the file: the reader numbers by position, so the load comes
    // back as 0.
    list.GetLoad(0).SetIndex(9);
    list.GetLoad(1).SetName("Second");
    list.GetLoad(1).HorizontalLoadSLS = 7.25;
    TKTextWriter W = TKTextWriter::ToMemory();
    list.WriteToFile(W, 1024);
    TKTextReader R = TKTextReader::FromString(W.Text());
    TPLLoadList back;
    back.ReadFromFile(R, 1024);
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.GetLoad(0).GetIndex(), 0);
    EXPECT_EQ(back.GetLoad(1).GetIndex(), 1);
    EXPECT_EQ(back.GetLoad(1).GetName(), "Second");
    EXPECT_EQ(back.GetLoad(1).HorizontalLoadSLS, 7.25);
}

TEST(Slopes, WideValueStillReadsBack)
{
    TPLSlopeList list;
    list.AddNew(-1);
    EXPECT_EQ(list.GetSlope(0).GetName(), "Slope (1)");
    // With two decimals this takes seven characters in a column of six. The field must grow, since
    // cutting it would change the value read back.
    list.GetSlope(0).BermWidth = 1234.5;
    // -3.125 is exact in binary and lies halfway between two written values. The expected -3.13
    // means halves are rounded away from zero, where rounding to even would give -3.12.
    list.GetSlope(0).SlopeLength = -3.125;
    TKTextWriter W = TKTextWriter::ToMemory();
    list.WriteToFile(W, 1024);
    const auto lines = W.Lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "1234.50 : Berm width");
    EXPECT_EQ(lines[3], " -3.13 : Slope length");
    EXPECT_EQ(lines[4], "  0.00 : Slope height");
    TKTextReader R = TKTextReader::FromString(W.Text());
    TPLSlopeList back;
    back.ReadFromFile(R, 1024);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.GetSlope(0).BermWidth, 1234.5);
    EXPECT_EQ(back.GetSlope(0).SlopeLength, -3.13);
}
