// Small complete projects of the three models for the kernel tests, made in code: two CPTs with
// plausible cone resistance and sleeve friction, profiles of the standard soils, the default
// pile types, a few positions, loads and the calculation control.
#pragma once

#include <cmath>
#include <memory>
#include <string>

#include "MKSoilList.h"
#include "MKSoilNenTableHelper.h"
#include "MKVersionInfo.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLPositionList.h"
#include "PLRunIdentification.h"
#include "PLSlopes.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"

namespace kdoc {

// The program's version information, as the start-up object in main makes it (the document's
// file identification carries the version).
class VersionScope {
public:
    // Creates the version information only when none exists yet and remembers that in created_, so
    // a scope inside another one, or inside a program that already made it, leaves the owner's
    // copy alone.
    VersionScope()
    {
        if (!HasVersionInfo()) {
            CreateVersionInfo();
            created_ = true;
        }
    }
    ~VersionScope()
    {
        // Only the scope that made the information frees it; an inner scope ending earlier must
        // not take it away from the outer one.
        if (created_) FreeVersionInfo();
    }
    // A copy would carry created_ along, and both objects would then free the same version
    // information.
    VersionScope(const VersionScope&) = delete;
    VersionScope& operator=(const VersionScope&) = delete;

private:
    bool created_ = false;
};

// Clay and peat over sand; qc [MPa] rises in the sand, friction ratio by layer.
inline double Qc(double Level, int Variant)
{
    // Each variant step raises the resistance by 5 %, so two CPTs with the same layers still give
    // different capacities.
    const double v = 1.0 + 0.05 * Variant;
    // Levels are negative downwards and a level exactly on a boundary belongs to the layer below.
    // The boundaries -3 and -11 must stay equal to those in Friction and to the layer tops in
    // AddProfile.
    if (Level > -3.0) return 0.5 * v;
    if (Level > -11.0) return 0.3 * v;
    // Rises 1.2 MPa per metre below -11: at -14 variant 0 gives 8.0 + 1.2 * 3 = 11.6 and variant 1
    // gives 12.18. A deeper pile tip thus meets a stronger sand, which the capacity comparisons
    // count on.
    return (8.0 + 1.2 * (-11.0 - Level)) * v;
}

inline double Friction(double Level, int Variant)
{
    const double ratio = Level > -3.0 ? 0.035 : Level > -11.0 ? 0.06 : 0.008;
    // Sleeve friction in MPa, kept to four decimals: at -14 variant 1 gives 12.18 * 0.008 =
    // 0.09744, stored as 0.0974.
    return std::round(Qc(Level, Variant) * ratio * 10000.0) / 10000.0;
}

inline void AddProfile(TPLGlobals& P, const std::string& Name, double X, double Y, int Variant)
{
    P.Profiles->AddNew(-1);
    // The new item is taken from the end of the list, so this relies on AddNew(-1) appending.
    TPLGeometry1DWithCPT& item = *P.Profiles->GetItem(P.Profiles->Count() - 1);
    item.SetName(Name);
    TPLGeometry1D& profile = *item.Profile;
    profile.SoilList = P.SoilList;
    const char* materials[3] = {"Clay, clean, weak", "Peat, mod pl, moderate", "Sand, clean, moderate"};
    const double tops[3] = {-0.5, -3.0, -11.0};
    profile.SetLayerCount(3);
    for (int k = 0; k < 3; ++k) {
        profile.SetMaterialName(k, materials[k]);
        profile.SetTopLevel(k, tops[k]);
        profile.SetOCRValue(k, 1.0);
    }
    profile.SetBottomLevel(-20.0);
    // Comes after the soil list and the material names are set, as the layers are so far known by
    // name only.
    profile.RefreshLayerMaterials();
    profile.PhreaticLevel = -1.0;
    profile.X = X;
    profile.Y = Y;
    // The tip stands 3 m into the sand; positive friction starts at the top of the sand and
    // negative friction ends at the base of the clay.
    profile.PileTipLevel = -14.0;
    profile.TopPositiveSkinFriction = -11.0;
    profile.BottomNegativeSkinFriction = -3.0;
    profile.TopTensionZone = -3.0;
    profile.PlacementDepth = 1.2;
    profile.ExcavationLevel = -0.5;
    TKCPTData& cpt = *item.CPT;
    cpt.SetName(Name);
    cpt.SetColumnCount(3);
    cpt.FrictionPresent = true;
    cpt.GroundLevel = -0.5;
    cpt.XLocal = X;
    cpt.YLocal = Y;
    // 196 rows, from ground level -0.5 down to -20.0, the bottom of the profile.
    for (int i = 0; i <= 195; ++i) {
        // Rounding to millimetres removes the binary error of 0.1 * i, so that row 105 is exactly
        // -11.0 and falls in the sand when Qc and Friction compare it.
        const double level = std::round((-0.5 - 0.1 * i) * 1000.0) / 1000.0;
        // Water pressure and friction number are not measured here, so their void values are
        // passed.
        cpt.AddRow(level, Qc(level, Variant), Friction(level, Variant), cpt.WaterPressureVoid,
                   cpt.FrictionNumberVoid);
    }
}

inline void AddPile(TPLPositionPilesList& List, const std::string& Name, double X, double Y, double Uls,
                    double Sls, double MaxForce)
{
    List.AddNew(-1);
    TPLPosition& p = List.GetPosition(List.Count() - 1);
    p.SetName(Name);
    p.X = X;
    p.Y = Y;
    p.PileHeadLevel = -1.0;
    p.DesignLoadULS = Uls;
    p.DesignLoadSLS = Sls;
    p.Surcharge = 5.0;
    // Zero for the bearing piles of MakeProject; the tension piles get their largest force here,
    // while the smallest is the same for every pile.
    p.MaxForce = MaxForce;
    p.MinForce = -20.0;
}

// Model 0 bearing piles, 1 tension piles, 2 shallow foundations; design unless Verification.
inline std::unique_ptr<TPLGlobals> MakeProject(int Model, TKSoilList& Soils, bool Verification = false)
{
    auto p = std::make_unique<TPLGlobals>();
    // The project points to the caller's list, which must therefore outlive it. It is set before
    // AddProfile, which hands the same pointer to each profile.
    p->SoilList = &Soils;
    // A list that already holds soils is used as it is, even if it was filled for another model.
    if (Soils.Empty()) TKSoilNenTableHelper::AddTableSoils(Soils, Model != 0);
    p->FoundationModel->Model = ModelFromDigit(Model);
    p->SetDefaultCalculationType(ModelFromDigit(Model));
    p->RunIdentification->GeotechnicalConsultant = "Adviesbureau Noord";
    AddProfile(*p, "CPT-01", 0.0, 0.0, 0);
    AddProfile(*p, "CPT-02", 12.0, 0.0, 1);
    p->Profiles->SetUnitWeightWater(9.81);
    // Pile types, footings and positions of all three models are filled whatever Model is; it
    // decides only the soils added, the model and the default calculation type.
    p->BearingPileTypes->AddDefaultTypes();
    p->TensionPileTypes->AddDefaultTypes();

    p->ShallowFoundationTypes->AddNew(-1);
    TPLBearingPileType& footing = p->ShallowFoundationTypes->GetType(0);
    footing.SetName("Footing 2x3");
    footing.FoundationShape = fsRect;
    footing.FoundationWidth = 2.0;
    footing.FoundationLength = 3.0;
    p->ShallowFoundationTypes->AddNew(-1);
    TPLBearingPileType& strip = p->ShallowFoundationTypes->GetType(1);
    strip.SetName("Strip 0.8");
    strip.FoundationShape = fsStrip;
    strip.StripWidth = 0.8;

    AddPile(*p->BearingPilePositions, "1", 2.0, 2.0, 850.0, 640.0, 0.0);
    AddPile(*p->BearingPilePositions, "2", 4.5, 2.0, 800.0, 600.0, 0.0);
    AddPile(*p->TensionPilePositions, "1", 2.0, 2.0, 450.0, 350.0, 380.0);
    AddPile(*p->TensionPilePositions, "2", 4.5, 2.0, 420.0, 330.0, 360.0);

    p->Loads->AddNew(-1);
    TPLLoad& column = p->Loads->GetLoad(0);
    column.SetName("Column load");
    column.VerticalLoadULS = 1450.0;
    column.VerticalLoadSLS = 1150.0;
    column.EccentricityLatitudinalSLS = 0.3;
    column.EccentricityLongitudinalULS = 0.1;
    p->Loads->AddNew(-1);
    TPLLoad& wall = p->Loads->GetLoad(1);
    wall.SetName("Wall load");
    wall.VerticalLoadULS = 180.0;
    wall.VerticalLoadSLS = 140.0;
    p->Slopes->AddNew(-1);
    for (int i = 0; i < 2; ++i) {
        p->ShallowFoundationPositions->AddNew(-1);
        TPLPosition& f = p->ShallowFoundationPositions->GetPosition(i);
        f.SetName(i == 0 ? "F1" : "S1");
        f.FoundationX = 6.0 + 8.0 * i;
        f.FoundationY = 5.0;
        f.Angle = i == 0 ? 0.0 : 90.0;
        // Index i pairs the footing with the column load and the strip with the wall load, so both
        // lists must be filled in that order before this loop.
        f.SetFoundationType(&p->ShallowFoundationTypes->GetType(i));
        f.SetLoad(&p->Loads->GetLoad(i));
        f.SetProfile(p->Profiles->GetItem(0)); // both on the first profile
    }

    TPLCalcControlBPandTP& c = *p->CalcControl;
    // From -10 in the peat to -16 in the sand in steps of 0.5 m, well above the end of the CPTs at
    // -20; the test level -14 is one of the steps.
    c.TrajectoryBegin = -10.0;
    c.TrajectoryEnd = -16.0;
    c.TrajectoryInterval = 0.5;
    c.NetBearingCapacity = 900;
    c.CPTTestLevel = -14.0;
    for (int i = 0; i < p->Profiles->Count(); ++i)
        c.SelectedProfiles->AddCopyOf(*p->Profiles->GetItem(i));
    for (int i = 0; i < 2; ++i) {
        c.SelectedBearingPileTypes->AddItem(
            TPLBearingPileType::CreateCopy(&p->BearingPileTypes->GetType(i + 1)));
        c.SelectedTensionPileTypes->AddItem(
            TPLBearingPileType::CreateCopy(&p->TensionPileTypes->GetType(i + 1)));
    }
    // The single pile type is a pointer into the project's own list, apart from the selected
    // copies; a test that wants no pile type has to clear both.
    c.SetBearingPileType(&p->BearingPileTypes->GetType(1));
    c.SetTensionPileType(&p->TensionPileTypes->GetType(1));
    // Replaces the default calculation type set above, which otherwise stays.
    if (Verification) {
        p->MainCalculationType = 1;
        p->SubCalculationType = 1; // "Complete" for the pile models; sub type 1 for shallow foundations too
    }
    // Done last, when all lists and selections are filled.
    p->SetOwnerReferences();
    return p;
}

} // namespace kdoc
