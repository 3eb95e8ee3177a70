// Positions and position lists: the table rows, old and new section forms, bad tables, naming,
// enclosed piles, row spacing, bounds and validation.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MKFileBlock.h"
#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKSoilSingletons.h"
#include "MKTextFile.h"
#include "PLBearingPileTypeList.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLPositionList.h"
#include "PLTypeSFList.h"

namespace {

constexpr double kCoordTol = 1e-9;

std::string Table(const std::vector<std::string>& Columns, const std::vector<std::string>& Rows,
                  bool WithCount)
{
    std::string t = "[TABLE]\r\n";
    // Leaving this line out gives the form that version 1015 reads and version 1024 refuses.
    if (WithCount) t += "DataCount=" + std::to_string(Rows.size()) + "\r\n";
    t += "[COLUMN INDICATION]\r\n";
    for (const auto& c : Columns)
        t += c + "\r\n";
    t += "[END OF COLUMN INDICATION]\r\n[DATA]\r\n";
    for (const auto& r : Rows)
        t += r + "\r\n";
    t += "[END OF DATA]\r\n[END OF TABLE]\r\n[END OF POSITIONS - BEARING PILES]\r\n";
    return t;
}

} // namespace

// The value -1 stands for "none" in the reference numbers and for "not computed" in RowSpacing. A
// pile counts as an edge pile until DetermineEdgePiles finds it enclosed.
TEST(Positions, NewPositionDefaults)
{
    TPLPosition p;
    EXPECT_EQ(p.GetName(), "0");
    EXPECT_EQ(p.RowSpacing, -1);
    EXPECT_TRUE(p.IsEdgePile);
    EXPECT_EQ(p.FoundationTypeNumber, -1);
    EXPECT_EQ(p.LoadNumber, -1);
    EXPECT_EQ(p.ProfileNumber, -1);
    EXPECT_EQ(p.SlopeNumber, -1);
}

TEST(Positions, BearingPileRowAndReadBack)
{
    TPLPositionPilesList list;
    list.AddNew(-1);
    TPLPosition& p = list.GetPosition(0);
    // The name is written between single quotes, so a quote inside it has to be escaped: P'1
    // becomes 'P\q 1' in the row, and reading turns it back.
    p.SetName("P'1");
    p.X = 12.5;
    p.Y = -3;
    p.PileHeadLevel = -0.5;
    p.DesignLoadULS = 800;
    p.DesignLoadSLS = 600;
    // The loads for tension, which the kernel document carries for a bearing pile too.
    p.MaxForce = 15;
    p.MinForce = -20;
    p.UseAlternatingLoads = true;
    TKTextWriter w = TKTextWriter::ToMemory();
    list.WriteTable(w, 0);
    const std::vector<std::string> lines = w.Lines();
    // Guards the access to lines[16]. Three lines come before the eleven column names and two
    // after them, so the first data row is the seventeenth line.
    ASSERT_GE(lines.size(), 17u);
    EXPECT_EQ(lines[1], "DataCount=1");
    EXPECT_EQ(lines[16],
              "     1     12.50     -3.00     -0.50      0.00 1     15.00    -20.00    800.00    600.00 'P\\q 1'");

    TPLPositionPilesList back;
    // WriteTable stops at the end of the table and doesn't write the section's closing line, so it
    // is added here for the reader to find.
    TKTextReader r = TKTextReader::FromString(w.Text() + "[END OF POSITIONS - BEARING PILES]\r\n");
    back.ReadTable(r, 1024, nullptr);
    ASSERT_EQ(back.Count(), 1);
    const TPLPosition& q = back.GetPosition(0);
    EXPECT_EQ(q.GetName(), "P'1");
    EXPECT_NEAR(q.X, 12.5, kCoordTol);
    EXPECT_NEAR(q.Y, -3, kCoordTol);
    EXPECT_NEAR(q.MaxForce, 15, kCoordTol);
    EXPECT_NEAR(q.MinForce, -20, kCoordTol);
    EXPECT_TRUE(q.UseAlternatingLoads);
    EXPECT_NEAR(q.PileHeadLevel, -0.5, kCoordTol);
    EXPECT_NEAR(q.DesignLoadULS, 800, kCoordTol);
    EXPECT_NEAR(q.DesignLoadSLS, 600, kCoordTol);
    // The row carries the number 1, but the index after reading is 0: the file counts from one and
    // the list from zero.
    EXPECT_EQ(q.GetIndex(), 0);
    // The section's end line is left to the file reader, which checks that it follows.
    EXPECT_EQ(r.ReadLine(), "[END OF POSITIONS - BEARING PILES]");

    // The section kind is checked, and one that a pile list doesn't have is refused.
    EXPECT_THROW(list.WriteTable(w, 2), EPLPositionBPListException);
}

TEST(Positions, TableVersionsColumnsByNameAndBadFields)
{
    // Y stands before X here, so values assigned by place instead of by column name would come out
    // swapped: 2.0 and 1.5 in the first row.
    const std::vector<std::string> columns = {"index", "Y", "X", "PileHeadLevel", "PileName"};
    const std::vector<std::string> rows = {"     1      2.00      1,50     -1.00 'A'",
                                           "     2      4.00      3.00   -1.00 'B'"};
    // 1015: no count line; columns in another order, "Surcharge" missing, a comma separator.
    TPLPositionPilesList old;
    TKTextReader r = TKTextReader::FromString(Table(columns, rows, false));
    old.ReadTable(r, 1015, nullptr);
    ASSERT_EQ(old.Count(), 2);
    EXPECT_NEAR(old.GetPosition(0).X, 1.5, kCoordTol);
    EXPECT_NEAR(old.GetPosition(0).Y, 2.0, kCoordTol);
    // A column that the table lacks leaves the field at 0 and is no error.
    EXPECT_EQ(old.GetPosition(1).Surcharge, 0.0);
    EXPECT_EQ(old.GetPosition(1).GetIndex(), 1);

    // 1024 needs the count line.
    TPLPositionPilesList strict;
    // The same text as above; only the version differs. The failure comes before any position is
    // added.
    TKTextReader r2 = TKTextReader::FromString(Table(columns, rows, false));
    EXPECT_THROW(strict.ReadTable(r2, 1024, nullptr), EFileBlockError);
    EXPECT_EQ(strict.Count(), 0);

    // A field that is no number: nothing is added.
    TPLPositionPilesList bad;
    // This position was there before the reading and must be all that is left afterwards. The
    // first row of the table is valid, so a reader that added rows one by one would leave two.
    bad.AddNew(-1);
    TKTextReader r3 = TKTextReader::FromString(
        Table(columns, {"     1      2.00      1.50     -1.00 'A'", "     2      4.00      x3     -1.00 'B'"},
              true));
    // EXPECT_THROW would check the type alone; the message matters here as well. FAIL leaves the
    // test at once if nothing is thrown.
    try {
        bad.ReadTable(r3, 1024, nullptr);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        // The cell, and where its row stands in the file.
        EXPECT_NE(std::string(e.what()).find("Row 2, column \"X\""), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("(file \"<text>\", line 12)"), std::string::npos) << e.what();
    }
    EXPECT_EQ(bad.Count(), 1);
}

// In this form each value has a line of its own, with any text after the number ignored. Version
// 1012 adds two lines for the design loads.
TEST(Positions, FixedLinesOfTensionPilesByVersion)
{
    const std::string body1011 =
        "1 count\r\nT1\r\n10.0 x\r\n20.0 y\r\n-1.0 head\r\n300 max\r\n-50 min\r\n1 alt\r\n";
    for (int version : {1011, 1012}) {
        std::string text = body1011;
        if (version == 1012) text += "250 uls\r\n200 sls\r\n";
        text += "[END OF POSITIONS - TENSION PILES (CUR)]\r\n";
        TKTextReader r = TKTextReader::FromString(text);
        TPLPositionPilesList list;
        list.ReadFixedLines(r, version, nullptr, 1);
        ASSERT_EQ(list.Count(), 1);
        const TPLPosition& p = list.GetPosition(0);
        EXPECT_EQ(p.GetName(), "T1");
        EXPECT_NEAR(p.MaxForce, 300, kCoordTol);
        EXPECT_NEAR(p.MinForce, -50, kCoordTol);
        EXPECT_TRUE(p.UseAlternatingLoads);
        EXPECT_NEAR(p.DesignLoadULS, version == 1012 ? 250 : 0, kCoordTol) << version;
        // Shows that the right number of lines was used. Reading the design loads in version 1011
        // would swallow this closing line, and skipping them in 1012 would leave "250 uls" here.
        EXPECT_EQ(r.ReadLine(), "[END OF POSITIONS - TENSION PILES (CUR)]") << version;
    }
}

// The next name is the highest number among the names plus one: 1, 7 and A give 8, while F1 and S1
// both count as 0 and give 1. Gaps are not filled, so 2 to 6 stay unused in the first case.
TEST(Positions, NamingByNextNumber)
{
    // Names that are not numbers ("A", footings' "F1") count as 0 in both lists.
    TPLPositionPilesList piles;
    TPLPositionSFList footings;
    struct TCase {
        TPLPositionListBase* List;
        std::vector<const char*> Names;
        const char* Next;
    };
    for (const TCase& c : {TCase{&piles, {"1", "7", "A"}, "8"}, TCase{&footings, {"F1", "S1"}, "1"},
                           TCase{&footings, {"2", "F3"}, "3"}}) {
        TPLPositionListBase& list = *c.List;
        // The footing list serves two cases, so the names of the first must not count in the
        // second. The indices start from 0 again as well, as the last check of the loop expects.
        list.FreeAllItems();
        for (const char* name : c.Names) {
            list.AddNew(-1);
            list.GetPosition(list.Count() - 1).SetName(name);
        }
        // Added after the named ones and still carrying its default name when NameByNextNumber
        // runs on it.
        list.AddNew(-1);
        const int last = list.Count() - 1;
        EXPECT_NO_THROW(list.NameByNextNumber(last));
        EXPECT_EQ(list.GetPosition(last).GetName(), c.Next);
        EXPECT_EQ(list.GetPosition(last).GetIndex(), last);
    }
}

TEST(Positions, AddedAndCopiedFootingsBelongToTheProject)
{
    TKSoilStartup soilModules;
    // The search below is for an English phrase; in another language its absence would prove
    // nothing.
    SetInterfaceLanguageCell(lnEnglish);
    TPLGlobals project;
    project.FoundationModel->Model = TPLModel::ShallowFoundations;
    TPLPositionSFList& list = *project.ShallowFoundationPositions;
    list.AddNew(-1);
    // Called once, while the list holds a single position. The three added afterwards get their
    // owner from the list itself, which is what the loop checks.
    project.SetOwnerReferences();
    list.GetPosition(0).SetName("F1");
    list.AddNew(0);     // a copy appended
    list.InsertCopy(0); // a copy inserted
    list.AddNew(-1);    // a new default one
    ASSERT_EQ(list.Count(), 4);
    for (int i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list.GetPosition(i).Owner, &project) << i;
        std::string m;
        list.GetPosition(i).Validate(2, m);
        EXPECT_EQ(m.find("belongs to no project"), std::string::npos) << i << ": " << m;
    }
    // Numbers stay unique; the copies keep the name until the table makes it unique.
    EXPECT_EQ(list.GetPosition(0).GetIndex(), 2);
    EXPECT_EQ(list.GetPosition(2).GetIndex(), 1);
    EXPECT_EQ(list.GetPosition(2).GetName(), "F1");
}

TEST(Positions, EnclosedPilesOfAThreeByThreeGrid)
{
    TPLPositionPilesList list;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            list.AddNew(-1);
            list.GetPosition(list.Count() - 1).X = i;
            list.GetPosition(list.Count() - 1).Y = j;
        }
    // The distance 1.5 lies between the diagonal spacing, sqrt(2) = 1.41, and the next pile in a
    // row at 2. So the centre sees all its eight neighbours and no pile sees beyond the adjacent
    // ones.
    list.DetermineEdgePiles(1.5);
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(list.GetPosition(k).IsEdgePile, k != 4) << k; // (1, 1) is the centre
    // Lower left corner: E, N and NE; lower side middle: W, E, N, NW, NE.
    EXPECT_TRUE(TPLPositionPilesList::IsNotEnclosed(true, true, false, false, true, false, false, false));
    EXPECT_TRUE(TPLPositionPilesList::IsNotEnclosed(true, true, true, false, true, true, false, false));
    // Three neighbours, as for the corner above, yet this pile is enclosed: the directions decide,
    // not the number of neighbours.
    EXPECT_FALSE(TPLPositionPilesList::IsNotEnclosed(true, true, false, false, false, false, true, false));
    // Opposite diagonals have different codes: up and to the right gives 5, down and to the left
    // 7.
    EXPECT_EQ(TPLPositionPilesList::DirectionCode(0, 0, 1, 1), 5);
    EXPECT_EQ(TPLPositionPilesList::DirectionCode(0, 0, -1, -1), 7);
}

TEST(Positions, RowSpacingAndBounds)
{
    TPLPositionPilesList list;
    // The second pile is 0.05 off the line of the first but still counts as the same row. The
    // spacing is the difference in X, exactly 2.0; the true distance of 2.0006 would fail the
    // tolerance. The third pile has no neighbour in its row and keeps -1.
    const double xy[][2] = {{0, 0}, {2, 0.05}, {1, 5}};
    for (const auto& c : xy) {
        list.AddNew(-1);
        list.GetPosition(list.Count() - 1).X = c[0];
        list.GetPosition(list.Count() - 1).Y = c[1];
    }
    list.ComputeRowSpacings();
    EXPECT_NEAR(list.GetPosition(0).RowSpacing, 2.0, kCoordTol);
    EXPECT_NEAR(list.GetPosition(1).RowSpacing, 2.0, kCoordTol);
    EXPECT_EQ(list.GetPosition(2).RowSpacing, -1.0);
    // The largest X is 2, and a margin of 1 is added.
    EXPECT_NEAR(list.GetMaxX(), 3.0, kCoordTol); // no type: no diameter
    EXPECT_NEAR(list.GetLowestPileHeadLevel(), 0.0, kCoordTol);
    TPLPositionPilesList empty;
    // With nothing to compare, the start value of the search comes back, so callers have to expect
    // 1e9 for an empty list.
    EXPECT_EQ(empty.GetLowestPileHeadLevel(), 1e9);

    TPLPositionSFList sf;
    // This footing has no type, so it has no bounds and is passed over. What remains is the start
    // value of the search with the margin of 1, although the list is not empty.
    sf.AddNew(-1);
    EXPECT_EQ(sf.GetMaxX(), -1e9 + 1);
    EXPECT_EQ(sf.GetMinY(), 1e9 - 1);
}

// Width and length differ, and so do the centre coordinates, so a swap of either pair would show.
// At 0 degrees the width of 2 gives 10 +/- 1 in X and the length of 4 gives 20 +/- 2 in Y; a
// quarter turn exchanges the half sizes.
TEST(Positions, FootprintBoundsPutTheWidthAlongXAtAngleZero)
{
    TPLBearingPileType footing;
    footing.FoundationShape = fsRect;
    footing.FoundationLength = 4.0;
    footing.FoundationWidth = 2.0;
    struct Case {
        double angle, hx, hy;
    } const cases[] = {{0, 1.0, 2.0}, {90, 2.0, 1.0}, {180, 1.0, 2.0}, {-90, 2.0, 1.0}};
    for (const Case& c : cases) {
        double maxX = 0, minX = 0, maxY = 0, minY = 0;
        GetFoundationBounds(footing, maxX, minX, maxY, minY, 10.0, 20.0, c.angle);
        EXPECT_NEAR(maxX, 10.0 + c.hx, kCoordTol) << c.angle;
        EXPECT_NEAR(minX, 10.0 - c.hx, kCoordTol) << c.angle;
        EXPECT_NEAR(maxY, 20.0 + c.hy, kCoordTol) << c.angle;
        EXPECT_NEAR(minY, 20.0 - c.hy, kCoordTol) << c.angle;
    }
}

TEST(Positions, AStripIsBoundedByASquareOfItsWidth)
{
    // A strip of 0.8 m widens a drawing by its width, not by 800 m.
    TPLBearingPileType strip;
    strip.FoundationShape = fsStrip;
    strip.StripWidth = 0.8;
    for (double angle : {0.0, 30.0, 90.0}) {
        double maxX = 0, minX = 0, maxY = 0, minY = 0;
        GetFoundationBounds(strip, maxX, minX, maxY, minY, 5.0, -3.0, angle);
        // A turned square is widest at 45 degrees, where it measures its diagonal. At 30 degrees
        // it is 0.8 * (cos 30 + sin 30) = 1.09 m, between the limits of 0.8 and 1.13.
        EXPECT_LE(maxX - minX, 0.8 * std::sqrt(2.0) + kCoordTol) << angle;
        EXPECT_GE(maxX - minX, 0.8 - kCoordTol) << angle;
        EXPECT_NEAR((maxY + minY) / 2, -3.0, kCoordTol) << angle;
    }
}

TEST(Positions, PileValidation)
{
    TPLPosition p;
    p.UseAlternatingLoads = true;
    // A maximum of 0 with a minimum of 10 breaks two rules at once, and both are reported: being
    // smaller than the minimum comes first, being zero second.
    p.MaxForce = 0;
    p.MinForce = 10;
    p.X = -2e7;
    std::string m;
    p.Validate(1, m);
    const std::size_t range = m.find("X-coordinate");
    const std::size_t smaller = m.find(" The MaxForce is smaller than the MinForce\r");
    const std::size_t zero = m.find(" The MaxForce is 0 which is not allowed\r");
    // Searching backwards from place 0 finds the text only at the very start, so this checks the
    // heading, which holds the default name "0".
    EXPECT_EQ(m.rfind("0 : \r", 0), 0u);
    ASSERT_NE(range, std::string::npos);
    ASSERT_NE(smaller, std::string::npos);
    ASSERT_NE(zero, std::string::npos);
    EXPECT_LT(range, smaller);
    EXPECT_LT(smaller, zero);

    TPLPositionPilesList many;
    for (int i = 0; i < 201; ++i)
        many.AddNew(-1);
    // The missing name goes unreported; the message about the number of positions is the one
    // expected here.
    many.GetPosition(0).SetName("");
    many.Validate(0, m);
    EXPECT_EQ(m.find("Each position"), std::string::npos);
    EXPECT_NE(m.find("Number of positions"), std::string::npos);
}

TEST(Positions, ShallowFoundationReferences)
{
    TKSoilStartup soilModules;
    SetInterfaceLanguageCell(lnEnglish);
    TPLGlobals project;
    project.FoundationModel->Model = TPLModel::ShallowFoundations;
    project.Loads->AddNew(-1);
    // Two loads make 0 to 1 the valid range in the message further down.
    project.Loads->AddNew(-1);
    project.ShallowFoundationTypes->AddNew(-1);
    project.ShallowFoundationPositions->AddNew(-1);
    project.SetOwnerReferences();
    TPLPosition& p = project.ShallowFoundationPositions->GetPosition(0);
    p.SetName("F1");
    std::string m;
    p.Validate(2, m);
    EXPECT_EQ(m.rfind("F1 : \r", 0), 0u) << m;
    EXPECT_NE(m.find(" - A matching foundation type has to be selected!\r"), std::string::npos);
    EXPECT_NE(m.find(" - A matching load has to be selected!\r"), std::string::npos);
    EXPECT_NE(m.find(" - A matching profile has to be selected!\r"), std::string::npos);
    // A slope is optional, so leaving it unselected gives no message, unlike the type, load and
    // profile.
    EXPECT_EQ(m.find("Nearby slope"), std::string::npos);

    // No load has this number, so the lookup finds nothing and the message shows -1, not 7.
    // UpdateReferences then stores that -1 in the position.
    p.LoadNumber = 7; // a deleted load
    p.Angle = 180.5;
    p.Validate(2, m);
    EXPECT_NE(m.find("Matching load (-1 ) is outside its limits (0 - 1)"), std::string::npos) << m;
    EXPECT_NE(m.find("Angle (180.5 deg.)"), std::string::npos) << m;
    p.UpdateReferences();
    EXPECT_EQ(p.LoadNumber, -1);

    // Table round trip by place in the owner's lists.
    p.SetLoad(&project.Loads->GetLoad(1));
    p.SetFoundationType(&project.ShallowFoundationTypes->GetType(0));
    TKTextWriter w = TKTextWriter::ToMemory();
    // Both the writing and the reading get the project, because the table holds places in its
    // lists and these have to be turned back into indices.
    project.ShallowFoundationPositions->WriteTable(w, &project);
    TPLPositionSFList back;
    TKTextReader r = TKTextReader::FromString(w.Text() + "[END OF POSITIONS - SHALLOW FOUNDATIONS]\r\n");
    back.ReadTable(r, 1024, &project);
    ASSERT_EQ(back.Count(), 1);
    EXPECT_EQ(back.GetPosition(0).LoadNumber, project.Loads->GetLoad(1).GetIndex());
    EXPECT_EQ(back.GetPosition(0).FoundationTypeNumber,
              project.ShallowFoundationTypes->GetType(0).GetIndex());
    // The profile was never chosen, and "none" has to survive the round trip too.
    EXPECT_EQ(back.GetPosition(0).ProfileNumber, -1);
}

// The position is put 5 m before the smallest coordinates, and each direction is searched
// separately: X is 10 - 5 from the first CPT, Y is 3 - 5 from the second. The name changes from
// the default "0" to "1".
TEST(Positions, DefaultsFromProfiles)
{
    TPLGeometry1DWithCPTList profiles;
    profiles.AddNew(-1);
    profiles.AddNew(-1);
    profiles.GetCPT(0)->XLocal = 10;
    profiles.GetCPT(0)->YLocal = 7;
    profiles.GetCPT(1)->XLocal = 25;
    profiles.GetCPT(1)->YLocal = 3;
    TPLPosition p;
    p.SetDefaultsFromProfiles(profiles);
    EXPECT_NEAR(p.X, 5, kCoordTol);
    EXPECT_NEAR(p.Y, -2, kCoordTol);
    EXPECT_EQ(p.GetName(), "1");
}
