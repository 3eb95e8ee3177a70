/*
 * Holds the data of one place in the foundation plan and turns its stored reference numbers into
 * objects. The getters look a number up in the lists of Owner, and the setters store the number of
 * the object given, or -1 for null. Without an Owner nothing is found, so a copy, which loses its
 * Owner, needs one before its references, validation or drawing work. The Kind passed to reading
 * and validation selects the fields: 0 and 1 use the pile coordinates and loads, 2 the foundation
 * coordinates, angle and references.
 */
#include "PLPosition.h"

#include "MKTextFile.h"
#include "MKUtils.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeList.h"
#include "MKGraphSurface.h"
#include "PLTypeDrawing.h"
#include "PLFoundationModel.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLSlopes.h"
#include "PLTypeSFList.h"
#include "PLTypeTPList.h"
#include "PLValidation.h"

TPLPosition::TPLPosition()
{
    SetDefaults();
}

TPLPosition::~TPLPosition() = default;

// A null Source gives a position with the default values, whose Owner is the global root; a real
// Source gives a copy whose Owner is null.
std::unique_ptr<TPLPosition> TPLPosition::CreateCopy(const TPLPosition* Source)
{
    auto p = std::make_unique<TPLPosition>();
    if (Source) p->Assign(*Source);
    return p;
}

std::unique_ptr<TKObject> TPLPosition::NewInstance() const
{
    return std::make_unique<TPLPosition>();
}

// Resets every field but the number the position has in its list, which stays as it is.
void TPLPosition::SetDefaults()
{
    RowSpacing = -1.0;
    X = Y = PileHeadLevel = 0.0;
    DesignLoadULS = DesignLoadSLS = Surcharge = 0.0;
    MaxForce = MinForce = 0.0;
    UseAlternatingLoads = false;
    IsEdgePile = true;
    FoundationX = FoundationY = 0.0;
    FoundationTypeNumber = -1;
    Angle = 0.0;
    LoadNumber = ProfileNumber = SlopeNumber = -1;
    // A new position resolves its references through the global root until a list or reader sets
    // another Owner.
    Owner = GlobalProjectRoot;
    TKObject::SetName("0");
}

void TPLPosition::SetName(const std::string& value)
{
    TKObject::SetName(Trim(value));
}

void TPLPosition::Assign(const TKObject& Source)
{
    // A source of another class goes to the base class alone, and then Owner and the fields below
    // stay as they were.
    const auto* s = dynamic_cast<const TPLPosition*>(&Source);
    if (!s) {
        TKObject::Assign(Source);
        return;
    }
    if (s != this) {
        SetName(s->GetName());
        SetIndex(s->GetIndex());
        RowSpacing = s->RowSpacing;
        X = s->X;
        Y = s->Y;
        PileHeadLevel = s->PileHeadLevel;
        DesignLoadULS = s->DesignLoadULS;
        DesignLoadSLS = s->DesignLoadSLS;
        Surcharge = s->Surcharge;
        MaxForce = s->MaxForce;
        MinForce = s->MinForce;
        UseAlternatingLoads = s->UseAlternatingLoads;
        IsEdgePile = s->IsEdgePile;
        FoundationX = s->FoundationX;
        FoundationY = s->FoundationY;
        FoundationTypeNumber = s->FoundationTypeNumber;
        Angle = s->Angle;
        LoadNumber = s->LoadNumber;
        ProfileNumber = s->ProfileNumber;
        SlopeNumber = s->SlopeNumber;
    }
    // The reference numbers were copied but mean something only within one project, so they find
    // nothing until the receiver sets Owner.
    Owner = nullptr;
}

// An empty result stands for no owner or no model, so callers can compare it with a model without
// testing pointers first.
std::optional<TPLModel> TPLPosition::OwnerModel() const
{
    if (!Owner || !Owner->FoundationModel) return std::nullopt;
    return Owner->FoundationModel->Model;
}

// The same number can exist in each of the three type lists; the owner's current model decides
// which is searched. Changing the model can therefore change the type a position finds.
TPLBearingPileType* TPLPosition::GetFoundationType() const
{
    if (!Owner || !Owner->FoundationModel) return nullptr;
    switch (Owner->FoundationModel->Model) {
    case TPLModel::BearingPiles:
        return Owner->BearingPileTypes->FindByNumber(FoundationTypeNumber);
    case TPLModel::TensionPiles:
        return Owner->TensionPileTypes->FindByNumber(FoundationTypeNumber);
    case TPLModel::ShallowFoundations:
        return Owner->ShallowFoundationTypes->FindByNumber(FoundationTypeNumber);
    default:
        return nullptr;
    }
}

void TPLPosition::SetFoundationType(const TPLBearingPileType* Type)
{
    FoundationTypeNumber = Type ? Type->GetIndex() : -1;
}

TPLLoad* TPLPosition::GetLoad() const
{
    return Owner ? dynamic_cast<TPLLoad*>(Owner->Loads->FindByIndex(LoadNumber)) : nullptr;
}

TPLGeometry1DWithCPT* TPLPosition::GetProfile() const
{
    return Owner && Owner->Profiles
               ? dynamic_cast<TPLGeometry1DWithCPT*>(Owner->Profiles->FindByIndex(ProfileNumber))
               : nullptr;
}

TPLSlope* TPLPosition::GetSlope() const
{
    return Owner ? dynamic_cast<TPLSlope*>(Owner->Slopes->FindByIndex(SlopeNumber)) : nullptr;
}

void TPLPosition::SetLoad(const TPLLoad* Load)
{
    LoadNumber = Load ? Load->GetIndex() : -1;
}

void TPLPosition::SetProfile(const TPLGeometry1DWithCPT* Item)
{
    ProfileNumber = Item ? Item->GetIndex() : -1;
}

void TPLPosition::SetSlope(const TPLSlope* Slope)
{
    SlopeNumber = Slope ? Slope->GetIndex() : -1;
}

// Each getter resolves the number and its setter stores it again. If load 4 no longer exists,
// GetLoad finds nothing and LoadNumber becomes -1. Owner must be set: without it all four
// references are lost.
void TPLPosition::UpdateReferences()
{
    SetFoundationType(GetFoundationType());
    SetLoad(GetLoad());
    SetProfile(GetProfile());
    SetSlope(GetSlope());
}

// With a smallest CPT X of 100 the position lands at X = 95. Owner, the references and the list
// number are not touched.
void TPLPosition::SetDefaultsFromProfiles(const TPLGeometry1DWithCPTList& Profiles)
{
    if (Profiles.Empty()) {
        X = Y = PileHeadLevel = 0.0;
    } else {
        X = Profiles.GetMinCPTX() - 5.0;
        Y = Profiles.GetMinCPTY() - 5.0;
        PileHeadLevel = Profiles.GetMaxLayerTopLevel();
    }
    TKObject::SetName("1");
}

double TPLPosition::GetEquivalentBaseDiameter() const
{
    const std::optional<TPLModel> model = OwnerModel();
    // An empty model equals neither value, so a position without owner also returns 0 here.
    if (model != TPLModel::BearingPiles && model != TPLModel::TensionPiles) return 0.0;
    const TPLBearingPileType* type = GetFoundationType();
    return type ? type->GetEquivalentBaseDiameter() : 0.0;
}

// The values stand one to a line, so the order of the reads is the file format. Owner must be set,
// and its shallow foundation types read, before a position of Kind 2.
bool TPLPosition::ReadOld(TKTextReader& F, int Kind, int Version)
{
    SetName(F.ReadLine());
    if (Kind == 2) {
        FoundationX = F.ReadlnDouble();
        FoundationY = F.ReadlnDouble();
        const int t = F.ReadlnInteger();
        FoundationTypeNumber = -1;
        // The file gives the type as a place in the list, while the field holds the type's number.
        // With types numbered 3 and 8, a 1 in the file is stored as 8; a place outside the list
        // leaves -1. The load, profile and slope below are stored as read.
        if (t >= 0 && Owner && t < Owner->ShallowFoundationTypes->Count())
            SetFoundationType(&Owner->ShallowFoundationTypes->GetType(t));
        Angle = F.ReadlnDouble();
        LoadNumber = F.ReadlnInteger();
        ProfileNumber = F.ReadlnInteger();
        SlopeNumber = F.ReadlnInteger();
        return true;
    }
    X = F.ReadlnDouble();
    Y = F.ReadlnDouble();
    PileHeadLevel = F.ReadlnDouble();
    if (Kind == 0) {
        DesignLoadULS = F.ReadlnDouble();
        DesignLoadSLS = F.ReadlnDouble();
        Surcharge = F.ReadlnDouble();
    } else {
        MaxForce = F.ReadlnDouble();
        MinForce = F.ReadlnDouble();
        UseAlternatingLoads = F.ReadlnInteger() == 1;
        // Tension piles have the two design loads from version 1012 on; a record of version 1011
        // ends before them and keeps the values already set.
        if (Version >= 1012) {
            DesignLoadULS = F.ReadlnDouble();
            DesignLoadSLS = F.ReadlnDouble();
        }
    }
    return true;
}

// Messages is replaced, and stays empty when no check reports anything. A position without a name
// gets that one message and no further checks.
void TPLPosition::Validate(int Kind, std::string& Messages) const
{
    Messages.clear();
    if (GetName().empty()) {
        Messages = "Each position must have a name!\r";
        return;
    }
    std::string m;
    // Takes the limits as minimum, maximum, in the order they are read, and passes them on as
    // maximum, minimum.
    auto real = [&](const char* caption, const char* unit, double value, double min, double max) {
        CheckRealRange(caption, unit, m, value, max, min);
        Messages += m;
    };
    auto integer = [&](const char* caption, int value, int min, int max) {
        CheckIntegerRange(value, caption, "", max, min, m);
        Messages += m;
    };
    auto designLoads = [&] {
        real("Design value of load on pile; serv. lim. state EQU/STR/GEO", "kN", DesignLoadULS, 0, 100000);
        real("Design value of load on pile; serv. lim. state", "kN", DesignLoadSLS, 0, 100000);
    };
    if (Kind == 0 || Kind == 1) {
        real("X-coordinate", "m", X, -10000000, 100000000);
        real("Y-coordinate", "m", Y, -10000000, 100000000);
        real("Pile head level", "m", PileHeadLevel, -1000, 1000);
    }
    if (Kind == 0) {
        designLoads();
        real("Surcharge", "kN/m2", Surcharge, 0, 100000);
    } else if (Kind == 1) {
        real("Maximum load on pile", "kN", MaxForce, -100000, 100000);
        real("Minimum load on pile", "kN", MinForce, -100000, 100000);
        // The order of the two forces and a zero maximum matter only with alternating loads.
        if (UseAlternatingLoads) {
            if (MaxForce < MinForce) Messages += " The MaxForce is smaller than the MinForce\r";
            if (MaxForce == 0) Messages += " The MaxForce is 0 which is not allowed\r";
        }
        designLoads();
    } else if (Kind == 2) {
        real("X-coordinate", "m", FoundationX, -10000000, 100000000);
        real("Y-coordinate", "m", FoundationY, -10000000, 100000000);
        if (!Owner) {
            Messages += " - The position belongs to no project\r";
        } else {
            if (FoundationTypeNumber == -1) {
                Messages += " - A matching foundation type has to be selected!\r";
            } else {
                TPLBearingPileType* type = Owner->ShallowFoundationTypes->FindByNumber(FoundationTypeNumber);
                // A number that finds no type becomes place -1, below the minimum of 0, so the
                // range check reports a dangling reference. The load and the profile are checked
                // in the same way.
                const int place = type ? Owner->ShallowFoundationTypes->IndexOfItem(type) : -1;
                integer("Matching foundation type", place, 0, Owner->ShallowFoundationTypes->Count() - 1);
                if (type) {
                    // Type is shared by the positions that refer to it, and its Kind is set here
                    // because its own validation follows.
                    type->Kind = 2;
                    type->Validate(m);
                    Messages += m;
                }
            }
            real("Angle", "deg.", Angle, 0, 180);
            if (LoadNumber == -1) {
                Messages += " - A matching load has to be selected!\r";
            } else {
                const TPLLoad* load = GetLoad();
                integer("Matching load", load ? Owner->Loads->IndexOfItem(load) : -1, 0,
                        Owner->Loads->Count() - 1);
            }
            if (ProfileNumber == -1) {
                Messages += " - A matching profile has to be selected!\r";
            } else {
                const TPLGeometry1DWithCPT* item = GetProfile();
                integer("Matching profile", item ? Owner->Profiles->IndexOfItem(item) : -1, 0,
                        Owner->Profiles->Count() - 1);
                if (item) {
                    item->Profile->Validate(Owner->FoundationModel->Model, m);
                    Messages += m;
                }
            }
            const TPLSlope* slope = GetSlope();
            // The slope is optional: the range starts at -1, so a position without one passes.
            integer("Nearby slope", slope ? Owner->Slopes->IndexOfItem(slope) : -1, -1,
                    Owner->Slopes->Count() - 1);
        }
    }
    if (!Messages.empty()) Messages = GetName() + " : \r" + Messages;
}

void TPLPosition::Draw(TKGraphSurface& Graph, bool ShowLabel, const std::string& Label, TColor Colour,
                       bool LimitSize) const
{
    TPLBearingPileType* type = GetFoundationType();
    if (!type) return;
    // A type was found, so owner and model exist here and the substitute value is not reached.
    switch (OwnerModel().value_or(ModelFromDigit(-1))) {
    case TPLModel::BearingPiles:
    case TPLModel::TensionPiles:
        // These two are set on the shared type just before it is drawn, because other positions
        // with the same type overwrite them. RowSpacing limits the label's width.
        type->LabelMaxWidth = RowSpacing;
        type->ForegroundColor = Colour;
        DrawFoundationType(Graph, *type, ShowLabel, Label, X, Y, Angle, nullptr, LimitSize);
        break;
    case TPLModel::ShallowFoundations:
        DrawFoundationType(Graph, *type, ShowLabel, Label, FoundationX, FoundationY, Angle, GetLoad(), LimitSize);
        break;
    default:
        break;
    }
}
