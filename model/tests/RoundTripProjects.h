// Complete example projects of the three models, made in code with realistic values: three CPTs
// with plausible cone resistance and friction, the standard soils, profiles, types, positions,
// loads and the calculation control. The round-trip tests use them, and they are the projects
// shipped in examples/ (written by RoundTripTest with PYLORA_WRITE_EXAMPLES=<folder>).
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLPileGrid.h"
#include "PLPositionList.h"
#include "PLRunIdentification.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"

namespace roundtrip {

struct TLayer {
    const char* Material;
    // Tops must fall from one entry to the next, because the lookups walk down the table and stop
    // at the first layer whose successor starts lower. A layer ends where the next one begins; the
    // last one has no bottom.
    double Top;
    double Qc;            // [MPa] at the top of the layer
    double QcIncrease;    // [MPa/m] downwards
    double FrictionRatio; // [%]
};

// A layering typical of the western Netherlands: soft clay and peat over Pleistocene sand.
inline constexpr TLayer kLayers[] = {
    {"Clay, clean, weak", -0.5, 0.45, 0.05, 3.5},     {"Peat, mod pl, moderate", -2.5, 0.25, 0.0, 6.0},
    {"Clay, sl san, moderate", -4.5, 0.8, 0.08, 2.5}, {"Sand, clean, moderate", -12.0, 9.0, 1.6, 0.8},
    {"Sand, clean, stiff", -16.0, 18.0, 0.6, 0.7},
};

inline double QcAt(double Level, int Variant)
{
    int k = 0;
    // The index test comes first, so no entry past the table is read. A level exactly on a
    // boundary belongs to the lower layer, and a level above the first top stays in the first
    // layer.
    while (k + 1 < static_cast<int>(std::size(kLayers)) && Level <= kLayers[k + 1].Top)
        ++k;
    const TLayer& l = kLayers[k];
    const double base = l.Qc + l.QcIncrease * (l.Top - Level);
    // A repeatable ripple, different per CPT.
    const double ripple = 1.0 + 0.12 * std::sin(7.3 * Level + 1.7 * Variant) + 0.05 * std::sin(23.1 * Level);
    return std::round(base * ripple * 1000.0) / 1000.0;
}

// Uses the same layer walk as QcAt, so both must treat boundaries alike. The friction is a
// percentage of the rounded cone resistance that goes into the same row: 12.345 MPa at 0.8 % gives
// 0.09876, stored as 0.0988.
inline double FrictionAt(double Level, int Variant)
{
    int k = 0;
    while (k + 1 < static_cast<int>(std::size(kLayers)) && Level <= kLayers[k + 1].Top)
        ++k;
    return std::round(QcAt(Level, Variant) * kLayers[k].FrictionRatio / 100.0 * 10000.0) / 10000.0;
}

inline void FillCPT(TKCPTData& CPT, const std::string& Name, double X, double Y, double Bottom, int Variant)
{
    CPT.SetName(Name);
    CPT.SetColumnCount(3);
    CPT.FrictionPresent = true;
    CPT.GroundLevel = kLayers[0].Top;
    CPT.XLocal = X;
    CPT.YLocal = Y;
    CPT.XWorld = 94000.0 + X;
    CPT.YWorld = 436000.0 + Y;
    CPT.WaterLevel = -1.0;
    // Rounding instead of truncating keeps the last row when the division lands just under a whole
    // number. From -0.5 to -22.5 m there are 1100 steps of 0.02 m and so 1101 rows, both ends
    // included.
    const int rows = static_cast<int>(std::lround((kLayers[0].Top - Bottom) / 0.02)) + 1;
    for (int i = 0; i < rows; ++i) {
        // Each level is computed from the row index and not by repeated subtraction, so errors do
        // not add up. Rounding to the millimetre makes a row on a boundary compare equal to the
        // layer top; a tiny excess would put it in the layer above.
        const double level = std::round((kLayers[0].Top - 0.02 * i) * 1000.0) / 1000.0;
        // Only level, cone resistance and friction have values; the other two columns get the
        // CPT's own void markers.
        CPT.AddRow(level, QcAt(level, Variant), FrictionAt(level, Variant), CPT.WaterPressureVoid,
                   CPT.FrictionNumberVoid);
    }
}

// Adds a profile with its CPT at the end of the project's list and fills both under the same name.
// The project's SoilList must be set before, since the profile takes over that pointer.
inline void AddProfile(TPLGlobals& P, const std::string& Name, double X, double Y, double Bottom, int Variant)
{
    P.Profiles->AddNew(-1);
    TPLGeometry1DWithCPT& item = *P.Profiles->GetItem(P.Profiles->Count() - 1);
    item.SetName(Name);
    TPLGeometry1D& profile = *item.Profile;
    profile.SoilList = P.SoilList;
    profile.SetLayerCount(static_cast<int>(std::size(kLayers)));
    for (int k = 0; k < static_cast<int>(std::size(kLayers)); ++k) {
        profile.SetMaterialName(k, kLayers[k].Material);
        // Only the two sand layers (k = 3 and 4) shift with the variant, by 0.1 m each time:
        // variant 2 has its sand at -12.2 and -16.2 m. The layers above are the same in all
        // profiles.
        profile.SetTopLevel(k, kLayers[k].Top - 0.1 * Variant * (k > 2 ? 1 : 0));
        profile.SetOCRValue(k, 1.0);
    }
    profile.SetBottomLevel(Bottom);
    // Comes after all names and tops are set, so that it works on the finished layering.
    profile.RefreshLayerMaterials();
    profile.PhreaticLevel = -1.0;
    profile.X = X;
    profile.Y = Y;
    // Lies in the first sand layer, between about -12 and -16 m, in all three variants.
    profile.PileTipLevel = -14.0;
    // The compressible clay and peat reach down to the bearing sand (layer 3): negative skin
    // friction down to its top, positive skin friction from there.
    profile.TopPositiveSkinFriction = profile.GetTopLevel(3);
    profile.BottomNegativeSkinFriction = profile.GetTopLevel(3);
    profile.ExpectedGroundSettlement = 0.11;
    profile.TopTensionZone = -3.0;
    profile.PlacementDepth = -1.2;
    // Equal to the surface level, so these projects have no excavation.
    profile.ExcavationLevel = kLayers[0].Top;
    FillCPT(*item.CPT, Name, X, Y, Bottom, Variant);
}

// The soil definition of this program (the foundation module's parameters).
inline const TKSoilDefinition* FoundationDefinition()
{
    // Built once, on the first call, and kept until the program ends. Everyone who asks gets the
    // same pointer, so soil collections may hold on to it after the tests' local objects are gone.
    static const TKSoilDefinition definition = [] {
        TKSoilDefinition d;
        d.AddFoundationModule();
        return d;
    }();
    return &definition;
}

// Model 0 bearing piles, 1 tension piles, 2 shallow foundations.
inline std::unique_ptr<TPLGlobals> MakeProject(int Model, TKSoilList& Soils)
{
    // Steps that follow depend on earlier ones: the soils come before the profiles, the profiles
    // before the pile grids, types and loads before the shallow foundation positions, and
    // everything before the owner references. The project only points to Soils, so the caller must
    // keep that list alive as long as the project.
    auto p = std::make_unique<TPLGlobals>();
    Soils.SetSoilDefinition(FoundationDefinition());
    p->SoilList = &Soils;
    // A list that already has soils is left as it is; it should then contain the materials named
    // in kLayers. Which table soils are added depends on the model, so a list filled for one model
    // is not the same as one for another.
    if (Soils.Empty()) TKSoilNenTableHelper::AddTableSoils(Soils, Model != 0);
    p->FoundationModel->Model = ModelFromDigit(Model);
    p->SetDefaultCalculationType(ModelFromDigit(Model));
    p->RunIdentification->GeotechnicalConsultant = "Geotechniek Adviesbureau Noord";
    p->RunIdentification->DesignEngineerSuperstructure = "Constructiebureau Van Dijk";
    p->RunIdentification->Principal = "Gemeente Voorbeeldstad";
    p->RunIdentification->Location = "Havenkwartier, kavel 12";
    p->CalculationOptions->SetUnitWeightWater(9.81);

    AddProfile(*p, "CPT-01", 0.0, 0.0, -22.5, 0);
    AddProfile(*p, "CPT-02", 20.0, 0.0, -21.0, 1);
    AddProfile(*p, "CPT-03", 10.0, 15.0, -23.0, 2);
    p->Profiles->SetUnitWeightWater(9.81);

    p->BearingPileTypes->AddDefaultTypes();
    p->BearingPileTypes->SetMainGraphType(0);
    p->TensionPileTypes->AddDefaultTypes();
    p->ShallowFoundationTypes->AddNew(-1);
    TPLBearingPileType& footing = p->ShallowFoundationTypes->GetType(0);
    footing.SetName("Footing 3.0 x 3.0");
    footing.FoundationShape = fsRect;
    footing.FoundationWidth = 3.0;
    footing.FoundationLength = 3.0;
    p->ShallowFoundationTypes->AddNew(-1);
    TPLBearingPileType& strip = p->ShallowFoundationTypes->GetType(1);
    strip.SetName("Strip 0.8");
    strip.FoundationShape = fsStrip;
    strip.StripWidth = 0.8;
    strip.FoundationWidth = 0.8;
    strip.FoundationLength = 10.0;

    TPLAddMatrix grid;
    grid.StartX = 4.0;
    grid.StartY = 3.0;
    grid.DistanceX = 2.5;
    grid.DistanceY = 2.5;
    grid.PileHead = -1.0;
    grid.NumberX = 3;
    grid.NumberY = 3;
    grid.LoadGT1 = 850.0;
    grid.LoadGT2 = 640.0;
    grid.SuperLoad = 5.0;
    // Three by three piles give the 9 bearing pile positions the round-trip test counts. The
    // middle one, row 5, stands at 4 + 2.5 = 6.5 and 3 + 2.5 = 5.5; the bad-input test searches
    // the written file for exactly that row.
    grid.Generate(*p->BearingPilePositions, *p->Profiles, false);
    // The same grid is used again, so the start, distances, pile head and other settings carry
    // over. Two by three gives the 6 tension positions.
    grid.NumberX = 2;
    grid.LoadGT1 = 450.0;
    grid.LoadGT2 = 350.0;
    grid.MaxLoad = 380.0;
    grid.MinLoad = -60.0;
    grid.Generate(*p->TensionPilePositions, *p->Profiles, true);

    p->Loads->AddNew(-1);
    TPLLoad& column = p->Loads->GetLoad(0);
    column.SetName("Column load");
    // A column on soft clay near the surface: about 40 kPa under the 3.0 x 3.0 m footing.
    column.VerticalLoadULS = 350.0;
    column.VerticalLoadSLS = 280.0;
    column.HorizontalLoadULS = 15.0;
    column.HorizontalLoadSLS = 11.0;
    p->Loads->AddNew(-1);
    TPLLoad& wall = p->Loads->GetLoad(1);
    wall.SetName("Wall load");
    wall.VerticalLoadULS = 180.0;
    wall.VerticalLoadSLS = 140.0;
    // The index ties the parts together: F1 gets the footing, the column load and the first
    // profile, S1 the strip, the wall load and the second profile, turned by 90 degrees.
    for (int i = 0; i < 2; ++i) {
        p->ShallowFoundationPositions->AddNew(-1);
        TPLPosition& f = p->ShallowFoundationPositions->GetPosition(i);
        f.SetName(i == 0 ? "F1" : "S1");
        f.FoundationX = 6.0 + 8.0 * i;
        f.FoundationY = 5.0;
        f.Angle = i == 0 ? 0.0 : 90.0;
        f.SetFoundationType(&p->ShallowFoundationTypes->GetType(i));
        f.SetLoad(&p->Loads->GetLoad(i));
        f.SetProfile(p->Profiles->GetItem(i));
    }
    // Replaces, for shallow foundations only, the default calculation type set above.
    if (Model == 2) p->MainCalculationType = 0;

    TPLCalcControlBPandTP& c = *p->CalcControl;
    // With 0.5 m steps down to -18 m this gives 20 intervals for tension piles and 12 for the
    // other models. The bad-input test looks for the -12.00 in the file.
    c.TrajectoryBegin = Model == 1 ? -8.0 : -12.0;
    c.TrajectoryEnd = -18.0;
    c.TrajectoryInterval = 0.5;
    // The control holds copies of the profiles and not references. A later change to a project
    // profile does not reach its selected copy, so a test that needs both must change both.
    for (int i = 0; i < p->Profiles->Count(); ++i)
        c.SelectedProfiles->AddCopyOf(*p->Profiles->GetItem(i));
    // Picks the second and third default type of each list, so the selection differs from the
    // first entries and from the full list.
    for (int i = 0; i < 2; ++i) {
        c.SelectedBearingPileTypes->AddItem(
            TPLBearingPileType::CreateCopy(&p->BearingPileTypes->GetType(i + 1)));
        c.SelectedTensionPileTypes->AddItem(
            TPLBearingPileType::CreateCopy(&p->TensionPileTypes->GetType(i + 1)));
    }
    // Must stay last: it gives the items their reference to this project, and an item added after
    // it would go without.
    p->SetOwnerReferences();
    return p;
}

} // namespace roundtrip
