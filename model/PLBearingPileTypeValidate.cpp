// Validation of one foundation type and the geometric values derived from it: equivalent
// diameters, base height, the effective size of a shallow foundation and the half footprint of a
// pile in the top view.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "PLBearingPileType.h"
#include "PLValidation.h"

namespace {

using T = TPLBearingPileType;

// Ties a field to its message texts through a pointer to member, so one loop can check the whole
// table on a given object. The lower limit is 0 for each row and is therefore not stored.
struct TRangeCheck {
    double TPLBearingPileType::*Field;
    const char* Name;
    const char* Unit;
    double Max;
};

// Every shape dimension in declaration order with its name, unit and upper limit.
const TRangeCheck kShapeRanges[] = {
    {&T::RoundDiameter, "Diameter", "m", 100},
    {&T::RectWidth, "Width", "m", 100},
    {&T::RectLength, "Length", "m", 100},
    {&T::RoundEnlBaseDiameter, "Base diameter", "m", 100},
    {&T::RoundEnlPileDiameter, "Pile diameter", "m", 100},
    {&T::RoundEnlBaseHeight, "Base height", "m", 100},
    {&T::RectEnlBaseWidth, "Base width", "m", 100},
    {&T::RectEnlBaseLength, "Base length", "m", 100},
    {&T::RectEnlBaseHeight, "Base height", "m", 100},
    {&T::RectEnlShaftWidth, "Shaft width", "m", 100},
    {&T::RectEnlShaftLength, "Shaft length", "m", 100},
    {&T::TaperDiameter, "Diameter", "m", 100},
    {&T::TaperIncrease, "Increase in diameter", "m/m", 10},
    {&T::HollowExternalDiameter, "External diameter", "m", 100},
    {&T::HollowInternalDiameter, "Internal diameter", "m", 100},
    {&T::HolOpenExternalDiameter, "External diameter", "m", 100},
    {&T::HolOpenInternalDiameter, "Internal diameter", "m", 100},
    {&T::LostTipBaseDiameter, "Base diameter", "m", 100},
    {&T::LostTipPileDiameter, "Pile diameter", "m", 100},
    {&T::DrivenBaseBaseDiameter, "Base diameter", "m", 100},
    {&T::DrivenBasePileDiameter, "Pile diameter", "m", 100},
    {&T::DrivenBaseBaseHeight, "Base height", "m", 100},
    {&T::SectionWidth, "Width", "m", 100},
    {&T::SectionLength, "Length", "m", 100},
    {&T::HShapedHeight, "Height H-shape", "m", 100},
    {&T::HShapedWidth, "Width H-shape", "m", 100},
    {&T::HShapedWebThickness, "Thickness web", "m", 100},
    {&T::HShapedFlangeThickness, "Thickness flange", "m", 100},
    {&T::UserCircumference, "Circumference of pile", "m", 100},
    {&T::UserArea, "Pile Area", "m2", 100},
};

// Kept apart from the range checks because those accept 0 as a value; a zero is an error only in a
// dimension that the chosen shape uses.
struct TNotZeroCheck {
    double TPLBearingPileType::*Field;
    const char* Name;
};

// The dimensions of the chosen shape that must not be zero.
std::vector<TNotZeroCheck> NotZeroChecks(int shape)
{
    // The names appear in the messages and need not match those in kShapeRanges: the H-shape
    // height is "Height H-shape" there and "H-Shape height" here.
    switch (shape) {
    case psRound:
        return {{&T::RoundDiameter, "Diameter"}};
    case psRect:
        return {{&T::RectWidth, "Width"}, {&T::RectLength, "Length"}};
    case psRoundEnl:
        return {{&T::RoundEnlBaseDiameter, "Base diameter"},
                {&T::RoundEnlPileDiameter, "Pile diameter"},
                {&T::RoundEnlBaseHeight, "Base height"}};
    case psRectEnl:
        return {{&T::RectEnlBaseWidth, "Base width"},
                {&T::RectEnlBaseLength, "Base length"},
                {&T::RectEnlBaseHeight, "Base height"},
                {&T::RectEnlShaftWidth, "Shaft width"},
                {&T::RectEnlShaftLength, "Shaft length"}};
    case psTaper:
        // A zero increase is reported too, so a straight pile does not pass as a tapered one.
        return {{&T::TaperDiameter, "Diameter"}, {&T::TaperIncrease, "Increase in diameter"}};
    case psHollow:
        return {{&T::HollowExternalDiameter, "External diameter"},
                {&T::HollowInternalDiameter, "Internal diameter"}};
    case psHolOpen:
        return {{&T::HolOpenExternalDiameter, "External diameter"},
                {&T::HolOpenInternalDiameter, "Internal diameter"}};
    case psLostTip:
        return {{&T::LostTipBaseDiameter, "Base diameter"}, {&T::LostTipPileDiameter, "Pile diameter"}};
    case psDrivenBase:
        return {{&T::DrivenBaseBaseDiameter, "Base diameter"},
                {&T::DrivenBasePileDiameter, "Pile diameter"},
                {&T::DrivenBaseBaseHeight, "Base height"}};
    case psSection:
        return {{&T::SectionWidth, "Width"}, {&T::SectionLength, "Length"}};
    case psHShaped:
        return {{&T::HShapedHeight, "H-Shape height"},
                {&T::HShapedWidth, "H-Shape width"},
                {&T::HShapedWebThickness, "Thickness web"},
                {&T::HShapedFlangeThickness, "Thickness flange"}};
    case psUser:
        return {{&T::UserCircumference, "Circumference"}, {&T::UserArea, "Cross section "}};
    // An unknown shape has no dimensions to test; ValidateShape has already reported it through
    // the range check on Shape.
    default:
        return {};
    }
}

// Appends the message of one check.
class TMessages {
public:
    // Keeps a reference, so the caller's string must outlive this object and may be extended
    // directly between two checks, as Validate does with the shape messages. msg_ is not cleared
    // here: appending it is right only as long as each check function overwrites it.
    explicit TMessages(std::string& text) : text_(text) {}
    void Integer(int value, const char* name, int min, int max, const char* unit = "")
    {
        // The limits go in as max before min, the reverse of this method's own parameters. Both
        // are integers, so a swap would compile.
        CheckIntegerRange(value, name, unit, max, min, msg_);
        text_ += msg_;
    }
    void Real(double value, const char* name, double min, double max, const char* unit = "")
    {
        // CheckRealRange takes its arguments in another order than CheckIntegerRange: texts and
        // message first, then value, max and min.
        CheckRealRange(name, unit, msg_, value, max, min);
        text_ += msg_;
    }
    void NotZero(double value, const char* name)
    {
        CheckNotZero(name, msg_, value);
        text_ += msg_;
    }

private:
    std::string& text_;
    std::string msg_;
};

// 1.13 a sqrt(b'/a) with a the shorter side and b' the longer one limited to 1.5 a; false when the
// shorter side is (nearly) zero.
bool EquivalentRectangleDiameter(double p, double q, double& result)
{
    // Sorting the sides first makes the result independent of which one is called width or length.
    const double a = std::min(p, q);
    const double b = std::max(p, q);
    // Guards the division by a below. result is left untouched, so the caller has to look at the
    // return value before using it.
    if (a <= 1.0E-5) return false;
    // Length beyond 1.5 times the short side adds nothing. 0.25 x 0.25 gives 1.13 * 0.25 = 0.2825;
    // 0.2 x 0.5 is treated as 0.2 x 0.3 and gives 1.13 * 0.2 * sqrt(1.5), about 0.277.
    const double limited = std::min(b, 1.5 * a);
    result = 1.13 * a * std::sqrt(limited / a);
    return true;
}

// For callers with no other size to fall back on; the shaft diameter uses the form above instead,
// because it can fall back on the base.
double EquivalentRectangleDiameterOrZero(double p, double q)
{
    double result = 0.0;
    return EquivalentRectangleDiameter(p, q, result) ? result : 0.0;
}

} // namespace

void TPLBearingPileType::ValidateShape(std::string& Messages) const
{
    // Clears its argument, which is why Validate passes a separate string and appends it
    // afterwards; handing over Messages itself would lose the texts collected so far.
    Messages.clear();
    TMessages m(Messages);
    m.Integer(Shape, "Shape", 0, 11);
    // The dimensions of the shapes not chosen are checked as well, so a negative value left in one
    // of them is still reported. The loop after this one looks at the chosen shape only: a Rect
    // width of 0 passes 0..100 here and is caught there.
    for (const TRangeCheck& c : kShapeRanges)
        m.Real(this->*c.Field, c.Name, 0, c.Max, c.Unit);
    for (const TNotZeroCheck& c : NotZeroChecks(Shape))
        m.NotZero(this->*c.Field, c.Name);
}

void TPLBearingPileType::Validate(std::string& Messages) const
{
    Messages.clear();
    // A nameless type gets this single message and no further checks, since the heading added at
    // the end is built from the name.
    if (GetName().empty()) {
        Messages = "Each type must have a name!\r";
        return;
    }
    TMessages m(Messages);
    std::string shapeMessages;
    // Only the fields of the type's own kind are checked; a bearing pile with a bad tension factor
    // gives no message here.
    switch (Kind) {
    case tkBearingPile:
        // The upper limit 27 is the last row of kPileTypeCodes and has to follow that table when
        // it grows.
        m.Integer(PileType, "Pile type", 0, 27);
        m.Integer(SandExecutionPileType, "Pile type for execution factor sand/gravel", 0, 27);
        m.Integer(ClayExecutionKind, "Pile type for execution factor clay/loam/peat", 0, 1);
        m.Integer(PileClassPileType, "Pile type for pile class factor", 0, 27);
        m.Integer(LoadSettlementCurve, "Pile type for load-settlement curve", 0, 2);
        m.Integer(Material, "Material", 0, 3);
        m.Integer(SlipLayer, "Slip Layer", 0, 4);
        m.Real(SandExecutionFactor, "Execution factor sand/gravel", 0, 9);
        m.Real(ClayExecutionFactor, "Execution factor clay/loam/peat", 0, 9);
        m.Real(PileClassFactor, "Pile class factor", 0, 9);
        m.Real(ElasticityModulus, "Elasticity modulus", 0, 1.0E25, "kN/m2");
        m.Real(ElasticityModulusTP, "Elasticity modulus", 0, 1.0E25, "kN/m2");
        m.Real(CharacteristicAdhesion, "Characteristic adhesion", 0, 1000, "kN/m2");
        ValidateShape(shapeMessages);
        Messages += shapeMessages;
        m.Integer(OverruleBeta, "Overrule Factor beta", 0, 1);
        m.Integer(OverruleS, "Overrule Factor s", 0, 1);
        // The factors are checked whether or not their overrule flags are set, so a value out of
        // range is reported even while it is switched off. The same holds for the qc;III
        // percentage below.
        m.Real(FactorBeta, "Factor beta", 0, 10);
        m.Real(FactorS, "Factor s", 0, 10);
        m.Integer(UsePre2016AlphaP, "Use Pre 2016 AlphaP Factor", 0, 1);
        m.Integer(UserDefinedAsOverig, "User Defined piletype as Overig", 0, 1);
        m.Integer(UseManualQc3Reduction, "Use manual reduction qc;III", 0, 1);
        m.Real(Qc3ReductionPercentage, "Reduction perc. qc;III", 0, 100);
        break;
    case tkTensionPile:
        m.Integer(TensionPileType, "Pile type for execution factor sand/gravel", 0, 27);
        m.Real(TensionSandExecutionFactor, "Execution factor sand/gravel", 0, 9);
        m.Integer(TensionClayExecutionKind, "Pile type for execution factor clay/loam/peat", 0, 1);
        m.Real(TensionClayExecutionFactor, "Execution factor clay/loam/peat", 0, 9);
        m.Integer(TensionMaterial, "Material", 0, 3);
        m.Real(UnitWeightPileMaterial, "Unit weight pile material", 0, 1000, "kN/m3");
        m.Real(UnitWeightFillingMaterial, "Unit weight filling material", 0, 100000, "kN/m3");
        ValidateShape(shapeMessages);
        Messages += shapeMessages;
        break;
    case tkShallowFoundation:
        // Shallow foundations have their own shape field and dimensions, so ValidateShape and the
        // pile's Shape play no part in this case.
        m.Integer(FoundationShape, "Shape", 0, 2);
        m.Integer(FoundationKind, "Foundation type", 0, 1);
        m.Real(FoundationDiameter, "Diameter", 0, 1000, "m");
        m.Real(FoundationWidth, "Width", 0, 1000, "m");
        m.Real(FoundationLength, "Length", 0, 1000, "m");
        m.Real(StripWidth, "Width", 0, 1000, "m");
        // As with piles, the ranges cover the fields of each foundation shape, but the zero test
        // covers only the chosen one: a strip may leave its diameter at 0.
        switch (FoundationShape) {
        case fsRound:
            m.NotZero(FoundationDiameter, "Diameter");
            break;
        case fsRect:
            m.NotZero(FoundationWidth, "Width");
            m.NotZero(FoundationLength, "Length");
            break;
        case fsStrip:
            m.NotZero(StripWidth, "Width");
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    // The heading is added only when there is something to report, so an empty string keeps
    // meaning valid. ValidateTypes relies on this when it decides whether to add its title.
    if (!Messages.empty()) Messages = "Foundation Type : " + GetName() + "\r" + Messages;
}

double TPLBearingPileType::GetEquivalentBaseDiameter() const
{
    // Shapes with a separate base use the base dimensions, not the shaft. Hollow shapes count with
    // their external diameter, open-ended or closed, and a tapered pile with its stored diameter,
    // without the increase.
    switch (Shape) {
    case psRound:
        return RoundDiameter;
    case psRect:
        return EquivalentRectangleDiameterOrZero(RectWidth, RectLength);
    case psRoundEnl:
        return RoundEnlBaseDiameter;
    case psRectEnl:
        return EquivalentRectangleDiameterOrZero(RectEnlBaseWidth, RectEnlBaseLength);
    case psTaper:
        return TaperDiameter;
    case psHollow:
        return HollowExternalDiameter;
    case psHolOpen:
        return HolOpenExternalDiameter;
    case psLostTip:
        return LostTipBaseDiameter;
    case psDrivenBase:
        return DrivenBaseBaseDiameter;
    case psSection:
        return EquivalentRectangleDiameterOrZero(SectionWidth, SectionLength);
    case psHShaped:
        // The diameter of the circle with the area of the enclosing rectangle, from pi * d * d / 4
        // = height * width. 0.3 x 0.3 gives about 0.339; web and flange thickness have no
        // influence.
        return 2.0 * std::sqrt(HShapedHeight * HShapedWidth / std::numbers::pi);
    case psUser:
        // Derived from the circumference alone, as UserArea is not consulted: 1.2 m gives about
        // 0.382 m.
        return UserCircumference / std::numbers::pi;
    default:
        return 0.0;
    }
}

double TPLBearingPileType::GetEquivalentShaftDiameter() const
{
    // Four shapes have shaft dimensions of their own; for the others the shaft is as wide as the
    // base.
    switch (Shape) {
    case psRoundEnl:
        return RoundEnlPileDiameter;
    case psRectEnl: {
        double result = 0.0;
        // With a shaft side of 1.0E-5 or less the formula gives no value, and the base diameter is
        // used in place of a zero.
        return EquivalentRectangleDiameter(RectEnlShaftWidth, RectEnlShaftLength, result)
                   ? result
                   : GetEquivalentBaseDiameter();
    }
    case psLostTip:
        return LostTipPileDiameter;
    case psDrivenBase:
        return DrivenBasePileDiameter;
    default:
        return GetEquivalentBaseDiameter();
    }
}

double TPLBearingPileType::GetBaseHeight() const
{
    // A lost tip also has its own base diameter but no height field, so it gives 0 like the shapes
    // without an enlarged base.
    switch (Shape) {
    case psRoundEnl:
        return RoundEnlBaseHeight;
    case psRectEnl:
        return RectEnlBaseHeight;
    case psDrivenBase:
        return DrivenBaseBaseHeight;
    default:
        return 0.0;
    }
}

namespace {

double OneWhenNotPositive(double value)
{
    // Turns zero and negative sizes into 1 m and leaves small positive ones alone: 0 becomes 1,
    // 0.4 stays 0.4.
    return value <= 0.0 ? 1.0 : value;
}

} // namespace

double TPLBearingPileType::GetFoundationWidth() const
{
    // A pile gives 0, which a shallow foundation cannot return for a zero size, because that
    // becomes 1.
    if (Kind != tkShallowFoundation) return 0.0;
    switch (FoundationShape) {
    case fsRound:
        // The side of the square with the area of the circle: a diameter of 2 gives sqrt(3.1416),
        // about 1.772. GetFoundationLength repeats the expression, and the two must stay equal for
        // the square to hold.
        return OneWhenNotPositive(
            std::sqrt(std::numbers::pi * FoundationDiameter * FoundationDiameter / 4.0));
    case fsRect:
        return OneWhenNotPositive(FoundationWidth);
    case fsStrip:
        return OneWhenNotPositive(StripWidth);
    default:
        return 1.0;
    }
}

double TPLBearingPileType::GetFoundationLength() const
{
    if (Kind != tkShallowFoundation) return 0.0;
    switch (FoundationShape) {
    case fsRound:
        return OneWhenNotPositive(
            std::sqrt(std::numbers::pi * FoundationDiameter * FoundationDiameter / 4.0));
    case fsRect:
        return OneWhenNotPositive(FoundationLength);
    // A strip has no length field and counts as a piece of 1 m.
    case fsStrip:
        return 1.0;
    default:
        return 1.0;
    }
}

void TPLBearingPileType::GetHalfExtents(const TPixelsToWorld& PixelsToWorld, double& HalfX,
                                        double& HalfY) const
{
    // Set first so that a shallow foundation, which skips the call below, yields zeros and not the
    // caller's old values.
    HalfX = 0.0;
    HalfY = 0.0;
    if (Kind == tkBearingPile || Kind == tkTensionPile) GetPileHalfExtents(PixelsToWorld, HalfX, HalfY);
}

void TPLBearingPileType::GetPileHalfExtents(const TPixelsToWorld& PixelsToWorld, double& HalfX,
                                            double& HalfY) const
{
    double x = 0.0;
    double y = 0.0;
    // The cases collect full sizes in x and y, and the halving is done once at the end; a case
    // that stored half sizes would be halved twice.
    switch (Shape) {
    case psRound:
        x = y = RoundDiameter;
        break;
    case psRect:
        x = RectWidth;
        y = RectLength;
        break;
    case psRoundEnl:
        x = y = RoundEnlBaseDiameter;
        break;
    case psRectEnl:
        x = RectEnlBaseWidth;
        y = RectEnlBaseLength;
        break;
    case psTaper:
        x = y = TaperDiameter;
        break;
    case psHollow:
        x = y = HollowExternalDiameter;
        break;
    case psHolOpen:
        x = y = HolOpenExternalDiameter;
        break;
    case psLostTip:
        x = y = LostTipBaseDiameter;
        break;
    case psDrivenBase:
        x = y = DrivenBaseBaseDiameter;
        break;
    case psSection:
        x = SectionWidth;
        y = SectionLength;
        break;
    case psHShaped:
        // Width runs along x and height along y, in line with width and length of the rectangular
        // shapes.
        x = HShapedWidth;
        y = HShapedHeight;
        break;
    case psUser: {
        // A user-defined section has no outline: it is drawn as a symbol of at least 1.5 m or
        // 30 screen pixels.
        double size = 1.5;
        // Without a conversion function the size stays 1.5 m. At 0.1 m per pixel 30 pixels are 3
        // m, giving half extents of 1.5; at 0.02 they are 0.6 m, so 1.5 m wins and the halves are
        // 0.75.
        if (PixelsToWorld) size = std::max(size, PixelsToWorld(30.0));
        x = y = size;
        break;
    }
    // An unknown shape keeps x and y at 0 and so has no extent.
    default:
        break;
    }
    HalfX = x / 2.0;
    HalfY = y / 2.0;
}
