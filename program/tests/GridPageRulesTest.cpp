// The grid pages' rules on plain table cells: pile names, the pile grid appended or replacing,
// storing refused without touching the model, the foundation plan's empty number cells and
// unknown names, slopes kept by identity when rows go, and the materials of the NEN table rows.
#include <filesystem>
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKTableGrid.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLGeometry1D.h"
#include "PLGridPageRules.h"
#include "PLMaterialsTableRules.h"
#include "PLLoads.h"
#include "PLMaterialTable.h"
#include "PLPileGrid.h"
#include "PLPositionList.h"
#include "PLProgramStartup.h"
#include "PLSlopes.h"
#include "PLTypeSFList.h"
#include "PyloraTest.h"

namespace fs = std::filesystem;

namespace {

// A number as the cells show it: with the process decimal separator (a comma under a Dutch locale).
std::string Num(std::string Text)
{
    // Replaces each point, so "-1.25" becomes "-1,25" under a comma; text without a point, such as
    // "1", comes back unchanged.
    std::replace(Text.begin(), Text.end(), '.', GetDecimalSeparator());
    return Text;
}

// Members are built in the order they are declared and destroyed in reverse: modules_ starts
// before the lists and project exist, and soils_ outlives project_, which points at it. Keep this
// order when adding members.
class GridPageRules : public ::testing::Test {
protected:
    void SetUp() override { project_.SoilList = &soils_; }
    // Appends a pile and fills in the last entry of the list. The grid point and the foundation
    // point get the same coordinates, and the returned reference lets a caller set further fields,
    // such as UseAlternatingLoads.
    TPLPosition& AddPile(TPLPositionPilesList& List, const std::string& Name, double X, double Y)
    {
        List.AddNew(-1);
        TPLPosition& p = List.GetPosition(List.Count() - 1);
        p.SetName(Name);
        p.X = p.FoundationX = X;
        p.Y = p.FoundationY = Y;
        p.Owner = &project_;
        return p;
    }
    // Grid rows count from 1 and the vector from 0, so element 0 is row 1.
    std::vector<std::string> Column(const TKTableGrid& Grid, int C) const
    {
        std::vector<std::string> v;
        for (int r = 1; r <= Grid.RowCount(); ++r)
            v.push_back(Grid.Cell(C, r));
        return v;
    }

    TPLProgramStartup modules_;
    TKSoilList soils_;
    TPLGlobals project_;
    TKTableGrid grid_;
};

} // namespace

TEST_F(GridPageRules, APileGridIsAppendedColumnByColumnOrReplacesThePiles)
{
    TPLPositionPilesList& piles = *project_.BearingPilePositions;
    AddPile(piles, "1", 0, 0);
    AddPile(piles, "2", 1, 0);
    TPLAddMatrix settings;
    settings.StartX = 10;
    settings.StartY = 20;
    settings.DistanceX = 2.0;
    settings.DistanceY = 1.5;
    settings.NumberX = 3;
    settings.NumberY = 2;
    settings.PileHead = -1.25;
    // 3 by 2 piles give 6, which is the number Generate returns; the two piles added by hand are
    // not counted.
    ASSERT_EQ(settings.Generate(piles, *project_.Profiles, false), 6);
    SetupPileColumns(grid_, false, lnEnglish);
    FillPileGrid(grid_, piles, false);
    const std::vector<std::string> names{"1", "2", "3", "4", "5", "6", "7", "8"};
    EXPECT_EQ(Column(grid_, bpName), names);
    // Y runs fastest: pile i stands at X = 10 + 2.0 * (i / 2) and Y = 20 + 1.5 * (i % 2), so i = 3
    // gives 12 and 21.5.
    const double expected[6][2] = {{10, 20}, {10, 21.5}, {12, 20}, {12, 21.5}, {14, 20}, {14, 21.5}};
    for (int i = 0; i < 6; ++i) {
        // The offset 2 skips the two piles added by hand. The grid row of the same pile is i + 3,
        // because rows count from 1.
        EXPECT_DOUBLE_EQ(piles.GetPosition(i + 2).X, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(piles.GetPosition(i + 2).Y, expected[i][1]) << i;
        EXPECT_EQ(grid_.Cell(bpPileHead, i + 3), Num("-1.25"));
    }
    // Storing the refilled table gives every pile its foundation point too.
    StorePileGrid(grid_, piles, &project_, false);
    // Index 7 is the last of the eight piles, the sixth of the grid: 10 + 2 * 2.0 = 14 and 20 +
    // 1.5 = 21.5.
    EXPECT_DOUBLE_EQ(piles.GetPosition(7).FoundationX, 14);
    EXPECT_DOUBLE_EQ(piles.GetPosition(7).FoundationY, 21.5);

    // With Replace all eight piles go before the six new ones come, so the count is 6 and not 14,
    // and the names start at "1" again.
    settings.Replace = true;
    settings.Generate(piles, *project_.Profiles, false);
    ASSERT_EQ(piles.Count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(piles.GetPosition(i).GetName(), std::to_string(i + 1));
    EXPECT_DOUBLE_EQ(piles.GetPosition(0).X, 10);
}

TEST_F(GridPageRules, PileNamesBecomeNumbersNoOtherRowHas)
{
    SetupPileColumns(grid_, false, lnEnglish);
    struct Case {
        std::vector<std::string> Names;
        int First, Last;
        std::vector<std::string> Expected;
    };
    // The rule goes from row First to row Last and sees the names it has already changed. For
    // three "1" rows, row 1 takes 2 because 1 is used elsewhere, row 2 takes 3 because row 3 still
    // has 1, and row 3 keeps 1 since no other row has it by then.
    const Case cases[] = {
        {{"A"}, 1, 1, {"1"}},                                 // the highest number, at least 1
        {{"1", "2", "A"}, 3, 3, {"1", "2", "3"}},             // the highest (2) is taken: one more
        {{"1", "5", "5"}, 3, 3, {"1", "5", "6"}},             // used by another row
        {{"1", "1", "1"}, 1, 3, {"2", "3", "1"}},             // three pasted "1" rows
        {{"7", "x", "y"}, 2, 3, {"7", "8", "9"}},
    };
    for (const Case& c : cases) {
        grid_.SetRowCount(static_cast<int>(c.Names.size()));
        for (int r = 1; r <= grid_.RowCount(); ++r)
            grid_.SetCell(bpName, r, c.Names[static_cast<std::size_t>(r - 1)]);
        // Rows outside First to Last keep their names: in "1", "5", "5" with 3 to 3, row 2 keeps
        // its 5 and row 3 moves to 6.
        ApplyPileNameRule(grid_, c.First, c.Last, false);
        EXPECT_EQ(Column(grid_, bpName), c.Expected) << c.Names.front() << c.Names.back();
    }
}

TEST_F(GridPageRules, AFailedPileStoreLeavesThePositions)
{
    TPLPositionPilesList& piles = *project_.TensionPilePositions;
    // Pile 1 uses alternating loads and pile 2 does not, which gives one row with open force cells
    // and one with locked ones.
    AddPile(piles, "1", 3, 4).UseAlternatingLoads = true;
    AddPile(piles, "2", 5, 6);
    SetupPileColumns(grid_, true, lnEnglish);
    FillPileGrid(grid_, piles, true);
    EXPECT_TRUE(grid_.IsCellEditable(tpMaxForce, 1));
    EXPECT_FALSE(grid_.IsCellEditable(tpMaxForce, 2)); // "No": the representative loads are locked
    EXPECT_FALSE(grid_.IsCellEditable(tpMinForce, 2));

    struct Case {
        int Column;
        std::string Text, Message;
    };
    // Each case spoils one cell of row 2: an empty number, text that is no number, the name row 1
    // already has, and a name of blanks, which counts as empty.
    const Case cases[] = {
        {tpLoadULS, "", "Empty cells are not allowed."},
        {tpX, "12,5x", "\"12,5x\" is not a floating point value"},
        {tpName, "1", "Name must be unique. Change name in column 1 row 1 or 2."},
        {tpName, " ", "Name may not be empty in column 1 row 2."},
    };
    for (const Case& c : cases) {
        // Refilled from the unchanged piles, so the bad text of the previous case is gone and one
        // error is tested at a time.
        FillPileGrid(grid_, piles, true);
        grid_.SetCell(c.Column, 2, c.Text);
        // Caught by hand because the message has to be compared; a store that does not throw
        // reaches ADD_FAILURE.
        try {
            StorePileGrid(grid_, piles, &project_, true);
            ADD_FAILURE() << c.Text;
        } catch (const EKTableError& e) {
            EXPECT_EQ(std::string(e.what()), c.Message);
        }
        // Fatal, as the next lines read index 1 and the loop must not go on with a shortened list.
        ASSERT_EQ(piles.Count(), 2);
        EXPECT_DOUBLE_EQ(piles.GetPosition(1).X, 5);
        EXPECT_EQ(piles.GetPosition(1).GetName(), "2");
    }

    // Empty rows go; a number beyond its range becomes the bound; "Yes" is the flag.
    FillPileGrid(grid_, piles, true);
    // Rows 3 and 4 are added empty and dropped by the store, so two piles remain. The pile head of
    // 5000 entered below is stored as 1000.
    grid_.SetRowCount(4);
    grid_.SetCell(tpPileHead, 2, "5000");
    grid_.SetCell(tpAlternating, 2, "Yes");
    grid_.SetCell(tpMaxForce, 2, "-250.5");
    StorePileGrid(grid_, piles, &project_, true);
    ASSERT_EQ(piles.Count(), 2);
    EXPECT_DOUBLE_EQ(piles.GetPosition(1).PileHeadLevel, 1000);
    EXPECT_TRUE(piles.GetPosition(1).UseAlternatingLoads);
    EXPECT_DOUBLE_EQ(piles.GetPosition(1).MaxForce, -250.5);
    EXPECT_EQ(piles.GetPosition(1).Owner, &project_);
}

TEST_F(GridPageRules, ThePileGridDialogsLimit)
{
    TPLAddMatrix s;
    // 10 * 20 = 200 new piles plus 5 existing ones make 205, over the limit of 200. With Replace
    // the 5 do not count, and exactly 200 is allowed.
    s.NumberX = 10;
    s.NumberY = 20;
    EXPECT_TRUE(PileGridTooLarge(s, 5, true));
    s.Replace = true;
    EXPECT_FALSE(PileGridTooLarge(s, 5, true));
    s.Replace = false;
    s.NumberX = s.NumberY = 15;
    EXPECT_TRUE(PileGridTooLarge(s, 0, true));
    EXPECT_FALSE(PileGridTooLarge(s, 0, false)); // the edit-all mode adds none (its counts are hidden)
    // The product is 10,000,000,000, beyond a 32-bit int, so the count must not be multiplied in
    // that type.
    s.NumberX = s.NumberY = 100000;             // no overflow
    EXPECT_TRUE(PileGridTooLarge(s, 0, true));
    EXPECT_EQ(TooManyPilesMessage(), "Too many piles! The maximum number of piles allowed is 200.");

    // Properties of a row into the settings and onto every pile.
    TPLPositionPilesList& piles = *project_.TensionPilePositions;
    AddPile(piles, "1", 0, 0);
    AddPile(piles, "2", 0, 0);
    SetupPileColumns(grid_, true, lnEnglish);
    FillPileGrid(grid_, piles, true);
    grid_.SetCell(tpPileHead, 2, "-2.50");
    grid_.SetCell(tpAlternating, 2, "Yes");
    grid_.SetCell(tpMaxForce, 2, "120");
    grid_.SetCell(tpMinForce, 2, "-30");
    grid_.SetCell(tpLoadULS, 2, "400");
    TPLAddMatrix props;
    props.UseAlternatingLoads = false;
    // The fourth argument decides whether the design loads of the row come along. With false,
    // LoadGT1 stays 0 although the cell holds 400; the second call with true takes them.
    TakeRowIntoSettings(grid_, 2, true, false, props);
    EXPECT_DOUBLE_EQ(props.LoadGT1, 0.0); // the grid keeps its own design loads
    TakeRowIntoSettings(grid_, 2, true, true, props);
    // The table was not stored, so the values reach the piles through props alone. Pile 1, whose
    // row was left as it was, gets the same values as pile 2.
    ApplySettingsToAll(piles, props, true);
    for (int i = 0; i < 2; ++i) {
        const TPLPosition& p = piles.GetPosition(i);
        EXPECT_DOUBLE_EQ(p.PileHeadLevel, -2.5);
        EXPECT_TRUE(p.UseAlternatingLoads);
        EXPECT_DOUBLE_EQ(p.MaxForce, 120);
        EXPECT_DOUBLE_EQ(p.MinForce, -30);
        EXPECT_DOUBLE_EQ(p.DesignLoadULS, 400);
    }
}

TEST_F(GridPageRules, TheFoundationPlanRefusesEmptyNumbersAndStoresUnknownNamesAsNone)
{
    project_.FoundationModel->Model = TPLModel::ShallowFoundations;
    // Two types, one load and one slope but no profile, so that the new row below meets both
    // filled and empty choice lists.
    project_.ShallowFoundationTypes->AddNew(-1);
    project_.ShallowFoundationTypes->AddNew(-1);
    project_.Loads->AddNew(-1);
    project_.Slopes->AddNew(-1);
    const std::string firstType = project_.ShallowFoundationTypes->GetItem(0)->GetName();
    SetupFoundationPlanColumns(grid_, project_, lnEnglish);
    grid_.SetRowCount(1);
    InitFoundationPlanRow(grid_, 1);
    EXPECT_EQ(grid_.Cell(fpName, 1), Num("1"));
    EXPECT_EQ(grid_.Cell(fpX, 1), Num("0.00"));
    EXPECT_EQ(grid_.Cell(fpY, 1), Num("0.00"));
    EXPECT_EQ(grid_.Cell(fpType, 1), firstType);
    EXPECT_EQ(grid_.Cell(fpAngle, 1), Num("0.00"));
    EXPECT_EQ(grid_.Cell(fpLoad, 1), project_.Loads->GetItem(0)->GetName());
    EXPECT_EQ(grid_.Cell(fpProfile, 1), ""); // no profiles
    // A slope exists, yet the new row starts with "None", whereas the type and load cells take the
    // first item of their lists.
    EXPECT_EQ(grid_.Cell(fpSlope, 1), "None");
    StoreFoundationPlanGrid(grid_, project_);
    TPLPositionSFList& plan = *project_.ShallowFoundationPositions;
    ASSERT_EQ(plan.Count(), 1);
    // The plan keeps the index of the type and not its name; -1 stands for none, as for the slope
    // in the next check.
    EXPECT_EQ(plan.GetPosition(0).FoundationTypeNumber, project_.ShallowFoundationTypes->GetItem(0)->GetIndex());
    EXPECT_EQ(plan.GetPosition(0).SlopeNumber, -1);

    // An empty number is refused, the plan stays.
    grid_.SetCell(fpX, 1, "7.5");
    // X holds a valid 7.5 and Angle is empty. FoundationX still being 0 afterwards shows that the
    // refused store did not write even the good cells of the row.
    grid_.SetCell(fpAngle, 1, "");
    EXPECT_THROW(StoreFoundationPlanGrid(grid_, project_), EKTableError);
    // FailedColumn names the cell that stopped the store, so a page can lead the user to it.
    EXPECT_EQ(grid_.FailedColumn, fpAngle);
    EXPECT_DOUBLE_EQ(plan.GetPosition(0).FoundationX, 0.0);

    // A name that no type has stores none; a renamed type shows its new name at the next fill.
    grid_.SetCell(fpAngle, 1, "200");
    grid_.SetCell(fpType, 1, "No such type");
    grid_.SetCell(fpSlope, 1, project_.Slopes->GetItem(0)->GetName());
    StoreFoundationPlanGrid(grid_, project_);
    EXPECT_EQ(plan.GetPosition(0).FoundationTypeNumber, -1);
    EXPECT_DOUBLE_EQ(plan.GetPosition(0).Angle, 180); // the bound
    EXPECT_EQ(plan.GetPosition(0).SlopeNumber, 0);
    // The position refers to its slope by number, so the renaming needs no change in the plan, and
    // the next fill looks up "Ditch". The type number is -1 by now and shows as an empty cell.
    project_.Slopes->GetItem(0)->SetName("Ditch");
    FillFoundationPlanGrid(grid_, project_);
    EXPECT_EQ(grid_.Cell(fpSlope, 1), "Ditch");
    EXPECT_EQ(grid_.Cell(fpType, 1), "");
}

TEST_F(GridPageRules, SlopesKeepTheirPositionsByIdentityWhenRowsGo)
{
    project_.FoundationModel->Model = TPLModel::ShallowFoundations;
    TPLSlopeList& slopes = *project_.Slopes;
    for (const char* name : {"First", "Second", "Third"}) {
        slopes.AddNew(-1);
        slopes.GetItem(slopes.Count() - 1)->SetName(name);
    }
    // Gives the slopes their numbers before the positions below refer to them as 0, 1 and 2.
    slopes.Renumber();
    TPLPositionSFList& plan = *project_.ShallowFoundationPositions;
    for (int s : {0, 1, 2}) {
        plan.AddNew(-1);
        TPLPosition& p = plan.GetPosition(plan.Count() - 1);
        p.SetName("F" + std::to_string(s));
        p.Owner = &project_;
        p.SlopeNumber = s;
    }
    SetupSlopeColumns(grid_, lnEnglish);
    FillSlopeGrid(grid_, slopes);
    // "First" leaves the table but not yet the model; "Second" moves to row 1 and "Third" to row
    // 2.
    grid_.DeleteRow(1);
    // A copy of "Third" added by the user is a new slope, not "Third" again.
    grid_.SetRowCount(3);
    // The copied row would also stand for the slope of row 2. MarkSlopeRowNew cuts that tie;
    // without it two rows would claim "Third" and the positions could not be matched to one of
    // them.
    grid_.CopyRow(2, 3, 1);
    grid_.SetCell(slName, 3, "Third copy");
    MarkSlopeRowNew(grid_, 3);
    grid_.SetCell(slHeight, 1, "1500");
    std::vector<std::string> messages;
    StoreSlopeGrid(grid_, project_, messages);
    ASSERT_EQ(slopes.Count(), 3);
    EXPECT_EQ(slopes.GetItem(0)->GetName(), "Second");
    // The height of 1500 entered above is stored as the bound of 1000.
    EXPECT_DOUBLE_EQ(slopes.GetSlope(0).SlopeHeight, 1000.0);
    // Numbers are translated by the slope each row stands for. F1 had number 1 and follows
    // "Second" to the first place, F2 follows "Third", and F0 loses its slope, is set to -1 and is
    // reported. Keeping the old numbers would have moved F1 to "Third".
    EXPECT_EQ(plan.GetPosition(0).SlopeNumber, -1);
    EXPECT_EQ(plan.GetPosition(1).GetSlope()->GetName(), "Second");
    EXPECT_EQ(plan.GetPosition(2).GetSlope()->GetName(), "Third");
    EXPECT_EQ(messages, std::vector<std::string>{"Slope \"First\" was deleted: position F0 has no nearby slope any more."});

    // A refused table changes nothing.
    FillSlopeGrid(grid_, slopes);
    grid_.SetCell(slLength, 2, "");
    // Emptied so that the message of the successful store does not mix with the refused one.
    messages.clear();
    EXPECT_THROW(StoreSlopeGrid(grid_, project_, messages), EKTableError);
    EXPECT_EQ(slopes.Count(), 3);
    EXPECT_EQ(plan.GetPosition(2).GetSlope()->GetName(), "Third");
}

TEST_F(GridPageRules, TheLoneFirstSlopeRowAndTheNextOne)
{
    SetupSlopeColumns(grid_, lnEnglish);
    grid_.SetRowCount(1);
    InitSlopeRow(grid_, 1);
    EXPECT_EQ(Column(grid_, slName), std::vector<std::string>{"New Slope"});
    EXPECT_EQ(grid_.Cell(slBermWidth, 1), Num("0.00"));
    EXPECT_EQ(grid_.Cell(slLength, 1), Num("0.00"));
    EXPECT_EQ(grid_.Cell(slHeight, 1), Num("0.00"));
    grid_.SetRowCount(2);
    grid_.CopyRow(1, 2, 1);
    // The copy has the same name as row 1, so a counter is added: "New Slope" becomes "New Slope
    // (1)".
    grid_.MakeNameUnique(slName, 2);
    EXPECT_EQ(grid_.Cell(slName, 2), "New Slope (1)");
}

namespace {

// A table file written by hand: the two columns of one cell differ.
fs::path WriteTable(const fs::path& Dir)
{
    const fs::path file = Dir / "NEN6740Table1.dat";
    // Binary mode keeps the written "\r\n" as it is; text mode on Windows would turn it into
    // "\r\r\n".
    std::ofstream f(file, std::ios::binary);
    // Each data line has three words for the soil, one for the property and two values. Loam
    // differs between the columns in all four properties, sand in Phi alone, and sand has no
    // Cohesion line.
    f << "Table of characteristic values\r\n"
      << std::string(78, '=') << "\r\nCOMPANY    : Test\r\n\r\nDATE       : 1-1-2026\r\nTIME       : 12:00:00\r\n"
      << "FILENAME   : NEN6740Table1.dat\r\nCREATED BY : Pylora version 1.0.0.0\r\n"
      << "==========================    BEGINNING OF DATA     ==========================\r\n"
      << "Loam VerySandy Stiff GamDry 17 19\r\nLoam VerySandy Stiff GamWet 18 20\r\n"
      << "Loam VerySandy Stiff Phi 25 30\r\nLoam VerySandy Stiff Cohesion 2 5\r\n"
      << "Sand Clean Loose GamDry 17 17\r\nSand Clean Loose GamWet 19 19\r\nSand Clean Loose Phi 30 32.5\r\n";
    return file;
}

} // namespace

TEST(MaterialTable, RowsGiveNamedTypedColouredMaterials)
{
    TPLProgramStartup modules;
    pylora::testing::TempDir dir;
    const TKNEN9997TableCharacValuesSoilProperties table(WriteTable(dir.path()).string());
    ASSERT_TRUE(table.TableRead);
    TPLMaterialTable row;
    // Row 15 leads to the "Loam VerySandy Stiff" lines of the file, and its name is put together
    // in shortened words.
    row.SetRow(15, TPLModel::BearingPiles, table);
    EXPECT_EQ(row.GetMaterialName(), "Loam, ve san, stiff");
    EXPECT_EQ(row.GetSoilType(), 6);
    const std::unique_ptr<TKSoil> soil = row.CreateSoil();
    EXPECT_EQ(soil->SoilColor, 0x74B67D);
    EXPECT_EQ(soil->SoilSoilType, 6);
    EXPECT_DOUBLE_EQ(soil->SoilDiameterD50, 0.0);

    // Bearing piles take the second column, the other models the first.
    struct Case {
        int Model;
        double GamDry, Phi, Cohesion;
    };
    // Digit 0 takes GamDry 19 and Phi 30 from the second column, digits 1 and 2 take 17 and 25
    // from the first. Cohesion is kept for digit 2 alone; the other two get 0 although the file
    // has 2 and 5.
    for (const Case& c : {Case{0, 19, 30, 0}, Case{1, 17, 25, 0}, Case{2, 17, 25, 2}}) {
        row.SetRow(15, ModelFromDigit(c.Model), table);
        EXPECT_DOUBLE_EQ(row.GamDry, c.GamDry) << c.Model;
        EXPECT_DOUBLE_EQ(row.Phi, c.Phi) << c.Model;
        EXPECT_DOUBLE_EQ(row.Cohesion, c.Cohesion) << c.Model;
    }
    // The file has no line for this row. The name does not depend on the file, while a value that
    // is not found is given as -1.
    row.SetRow(23, TPLModel::ShallowFoundations, table);
    EXPECT_EQ(row.GetMaterialName(), "Clay, organ, weak");
    EXPECT_DOUBLE_EQ(row.GamDry, -1.0); // not in the file
    row.SetRow(27, TPLModel::ShallowFoundations, table);          // outside: the keys stay
    EXPECT_EQ(row.GetMaterialName(), "Clay, organ, weak");

    TKSoilList soils;
    ASSERT_EQ(AddMaterialTableRows({7}, TPLModel::TensionPiles, table, soils), 1);
    // The same row twice in one call adds two materials. Names are made unique against the list as
    // it grows, hence "(1)" and "(2)" after the one already there.
    EXPECT_EQ(AddMaterialTableRows({7, 7}, TPLModel::TensionPiles, table, soils), 2);
    ASSERT_EQ(soils.Count(), 3);
    EXPECT_EQ(soils.GetSoil(0).GetName(), "Sand, clean, loose");
    EXPECT_EQ(soils.GetSoil(1).GetName(), "Sand, clean, loose (1)");
    EXPECT_EQ(soils.GetSoil(2).GetName(), "Sand, clean, loose (2)");
    EXPECT_DOUBLE_EQ(soils.GetSoil(2).SoilDiameterD50, 0.3);
    EXPECT_EQ(soils.GetSoil(2).SoilColor, 0x55FFFF);
    // Tension piles read the first column, so Phi is 30 and not 32.5.
    EXPECT_DOUBLE_EQ(soils.GetSoil(2).SoilPhi, 30);
}

TEST_F(GridPageRules, ProfilesFollowRenamedMaterialsEvenWhenTwoSwapTheirNames)
{
    project_.Profiles->AddNew(-1);
    project_.Profiles->AddNew(-1);
    TPLGeometry1D& first = *project_.Profiles->GetProfile(0);
    TPLGeometry1D& second = *project_.Profiles->GetProfile(1);
    first.SetLayerCount(2);
    first.SetMaterialName(0, "Clay");
    first.SetMaterialName(1, "Sand");
    second.SetLayerCount(1);
    second.SetMaterialName(0, "Clay");
    // Counts profiles that have the material in some layer, ignoring case; a missing profile list
    // counts as 0.
    EXPECT_EQ(CountProfilesUsing(project_.Profiles.get(), "clay"), 2);
    EXPECT_EQ(CountProfilesUsing(project_.Profiles.get(), "Peat"), 0);
    EXPECT_EQ(CountProfilesUsing(nullptr, "Clay"), 0);

    // Each layer is renamed once, by its name before the call. Applied one after the other, "Clay"
    // would become "Sand" and then "Clay" again, leaving both layers of the first profile as
    // "Clay".
    RenameMaterialsInProfiles(project_.Profiles.get(), {{"Clay", "Sand"}, {"Sand", "Clay"}});
    EXPECT_EQ(first.GetMaterialName(0), "Sand");
    EXPECT_EQ(first.GetMaterialName(1), "Clay");
    EXPECT_EQ(second.GetMaterialName(0), "Sand");
    // Works on the result of the swap, so it reaches layer 0 of both profiles, and the layer now
    // named "Clay" stays.
    RenameMaterialsInProfiles(project_.Profiles.get(), {{"Sand", "Site sand"}});
    EXPECT_EQ(first.GetMaterialName(0), "Site sand");
    EXPECT_EQ(second.GetMaterialName(0), "Site sand");
    EXPECT_EQ(first.GetMaterialName(1), "Clay");
}
