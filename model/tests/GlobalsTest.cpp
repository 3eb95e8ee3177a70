// The project root: construction, copies, lookups and the conversion between the pile models.
#include <gtest/gtest.h>

#include "MKCPTDataList.h"
#include "MKLocationMap.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"

// A new root is complete except for its soil list, which stays null until the caller points it at
// a list of its own. The calls after construction are checked on the same object, so each one
// starts from what the previous one left.
TEST(Globals, NewProjectAndCalculationTypes)
{
    TPLGlobals p;
    EXPECT_EQ(p.FoundationModel->Model, TPLModel::BearingPiles);
    EXPECT_EQ(p.MainCalculationType, 0);
    EXPECT_EQ(p.SubCalculationType, 2);
    EXPECT_EQ(p.SoilList, nullptr);
    ASSERT_NE(p.LocationMap, nullptr);
    EXPECT_EQ(p.ReadFileVersion, 0);
    // Spot checks along the table of section names. An entry inserted or removed between two of
    // them shifts the later ones and shows up here.
    EXPECT_EQ(p.SectionNames[1], "[INPUT DATA]");
    EXPECT_EQ(p.SectionNames[35], "[END OF CPT LIST]");
    EXPECT_EQ(p.SectionNames[39], "");
    p.SetDefaultCalculationType(TPLModel::ShallowFoundations);
    EXPECT_EQ(p.SubCalculationType, 5);
    // The 1 set by hand shows that the call resets the main type as well: it goes back to 0, and
    // the sub type goes from the 5 of shallow foundations to 2.
    p.MainCalculationType = 1;
    p.SetDefaultCalculationType(TPLModel::TensionPiles);
    EXPECT_EQ(p.MainCalculationType, 0);
    EXPECT_EQ(p.SubCalculationType, 2);
    p.SetDefaultCalculationType(ModelFromDigit(7));
    EXPECT_EQ(p.SubCalculationType, 2);
    // With no positions in the project the result is a huge number that depends on the model, so a
    // caller can't test for "none" with one value.
    EXPECT_EQ(p.GetLowestPileHeadLevel(TPLModel::ShallowFoundations), 1.7e308);
    EXPECT_EQ(p.GetLowestPileHeadLevel(TPLModel::BearingPiles), 1e9);
    EXPECT_EQ(GetInputFileVersion(), 1024);
}

TEST(Globals, TypeListOfTheModel)
{
    TPLGlobals p;
    // The position in this array is the model's digit: 0 bearing piles, 1 tension piles, 2 shallow
    // foundations. Digit 3 has no type list, hence the null.
    const TKList* expected[] = {p.BearingPileTypes.get(), p.TensionPileTypes.get(),
                                p.ShallowFoundationTypes.get(), nullptr};
    for (int model = 0; model < 4; ++model) {
        p.FoundationModel->Model= ModelFromDigit(model);
        EXPECT_EQ(p.GetTypeList(), expected[model]) << model;
    }
}

TEST(Globals, CopySharesTheSoilsAndCopiesTheRest)
{
    // Declared before the soil list so that it is destroyed after it.
    TKSoilStartup soilModules;
    TKSoilList soils;
    TPLGlobals source;
    source.SoilList = &soils;
    source.FoundationModel->Model = TPLModel::TensionPiles;
    source.Loads->AddNew(-1);
    source.Loads->AddNew(-1);
    // Index 7 differs from the load's position 1, so a copy that renumbered its items would be
    // noticed.
    source.Loads->GetLoad(1).SetIndex(7);
    source.TensionPileTypes->AddDefaultTypes();
    source.CalculationOptions->Xi4 = 2.5;
    source.CalculationOptions->UnitWeightWater = 10.25;
    source.SubCalculationType = 3;
    source.LocationMap->FileName = "map.png";
    source.ReadFileVersion = 1019;
    // The CPT list is the exception among the copied parts: this item must not turn up in the
    // copy.
    source.CPTList->AddNew(-1);

    auto copy = TPLGlobals::CreateCopy(&source);
    // The copy points at the same soil list, so that list has to outlive both roots.
    EXPECT_EQ(copy->SoilList, &soils);
    EXPECT_EQ(copy->FoundationModel->Model, TPLModel::TensionPiles);
    ASSERT_EQ(copy->Loads->Count(), 2);
    EXPECT_EQ(copy->Loads->GetLoad(1).GetIndex(), 7);
    EXPECT_EQ(copy->TensionPileTypes->Count(), 4);
    EXPECT_EQ(copy->CalculationOptions->Xi4, 2.5);
    EXPECT_EQ(copy->CalculationOptions->UnitWeightWater, 10.25);
    EXPECT_EQ(copy->SubCalculationType, 3);
    EXPECT_EQ(copy->LocationMap->FileName, "map.png");
    EXPECT_EQ(copy->ReadFileVersion, 1019);
    EXPECT_EQ(copy->CPTList->Count(), 0);
    copy.reset();
    EXPECT_EQ(source.Loads->Count(), 2); // the copy owned its own items

    // A null source gives a root with default contents, not a null result.
    auto empty = TPLGlobals::CreateCopy(nullptr);
    EXPECT_EQ(empty->FoundationModel->Model, TPLModel::BearingPiles);
    EXPECT_EQ(empty->Loads->Count(), 0);
}

TEST(Globals, ConvertModelDataFillsOnlyAnEmptyTarget)
{
    TPLGlobals p;
    p.BearingPileTypes->AddDefaultTypes();
    // Both pile lists would have four types after a default fill. The changed name proves that the
    // types came from the source list.
    p.BearingPileTypes->GetType(1).SetName("Special");
    // The target model is the first argument and the source model the second.
    p.ConvertModelData(TPLModel::TensionPiles, TPLModel::BearingPiles);
    ASSERT_EQ(p.TensionPileTypes->Count(), 4);
    EXPECT_EQ(p.TensionPileTypes->GetType(1).GetName(), "Special");
    EXPECT_EQ(p.TensionPileTypes->GetType(3).GetName(), p.BearingPileTypes->GetType(3).GetName());

    p.TensionPileTypes->GetType(0).SetName("Changed");
    p.ConvertModelData(TPLModel::BearingPiles, TPLModel::TensionPiles); // the bearing-pile list is not empty: unchanged
    EXPECT_EQ(p.BearingPileTypes->Count(), 4);
    EXPECT_EQ(p.BearingPileTypes->GetType(0).GetName(), "Rect 220x220");

    TPLGlobals q;
    q.BearingPileTypes->AddDefaultTypes();
    // Shallow foundations as target, a model onto itself and shallow foundations as source: none
    // of the three may add types.
    q.ConvertModelData(TPLModel::ShallowFoundations, TPLModel::BearingPiles);
    q.ConvertModelData(TPLModel::BearingPiles, TPLModel::BearingPiles);
    q.ConvertModelData(TPLModel::TensionPiles, TPLModel::ShallowFoundations);
    EXPECT_EQ(q.TensionPileTypes->Count(), 0);
    EXPECT_EQ(q.ShallowFoundationTypes->Count(), 0);
}

TEST(Globals, SetTypeKindsFollowsTheModel)
{
    TPLGlobals p;
    p.BearingPileTypes->AddDefaultTypes();
    p.ShallowFoundationTypes->AddNew(-1);
    p.FoundationModel->Model = TPLModel::TensionPiles;
    // The kind follows the project's model in the lists of other models too: with tension piles
    // chosen, both lists get 1.
    p.SetTypeKinds();
    EXPECT_EQ(p.BearingPileTypes->GetType(0).Kind, 1);
    EXPECT_EQ(p.ShallowFoundationTypes->GetType(0).Kind, 1);
}
