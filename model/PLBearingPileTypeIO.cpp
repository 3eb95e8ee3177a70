// The text form of one foundation type: the lines of each kind, the reader with its file-version
// branches and its conversions of old pile type codes, and the check that resets a pile type
// whose code no longer allows its shape.
#include <vector>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "PLBearingPileType.h"
#include "PLBearingPileTypeTables.h"
#include "PLInputFileEvents.h"
#include "PLStrings.h"

namespace {

// Labels in the file are written with English names whatever the interface language is, so the
// text does not depend on who saves it.
constexpr int kEnglish = lnEnglish;

// One dimension line of the shape block.
struct TDimensionLine {
    // A pointer to member lets WriteShape and ReadShape walk the same table, one storing through
    // it and the other reading through it.
    double TPLBearingPileType::*Field;
    const char* Label;
    // Used by the writer alone; ReadShape takes the number as it stands in the file.
    int Decimals;
};

using T = TPLBearingPileType;

// The dimensions of each shape in the order of the shape block.
std::vector<TDimensionLine> ShapeBlock(int shape)
{
    // The order of the entries is the file format, for reading as well as writing. Swapping,
    // adding or removing an entry makes existing files load their numbers into the wrong members
    // or lose step with the lines that follow.
    switch (shape) {
    case psRound:
        return {{&T::RoundDiameter, " : Diameter [m)", 3}};
    case psRect:
        return {{&T::RectWidth, " : Width [m)", 3}, {&T::RectLength, " : Length [m)", 3}};
    case psRoundEnl:
        return {{&T::RoundEnlBaseDiameter, " : Base diameter [m)", 3},
                {&T::RoundEnlPileDiameter, " : Pile diameter [m)", 3},
                {&T::RoundEnlBaseHeight, " : Base height [m)", 3}};
    case psRectEnl:
        return {{&T::RectEnlBaseWidth, " : Base width [m)", 3},
                {&T::RectEnlBaseLength, " : Base length [m)", 3},
                {&T::RectEnlBaseHeight, " : Base height [m)", 3},
                {&T::RectEnlShaftWidth, " : Shaft width [m)", 3},
                {&T::RectEnlShaftLength, " : Shaft length [m)", 3}};
    case psTaper:
        return {{&T::TaperDiameter, " : Diameter [m)", 3},
                {&T::TaperIncrease, " : Increase in diameter [m/m)", 3}};
    // The two hollow shapes use four decimals, as the wall is the small difference between two
    // diameters: 0.3239 would end up as 0.324 with three.
    case psHollow:
        return {{&T::HollowExternalDiameter, " : External diameter [m)", 4},
                {&T::HollowInternalDiameter, " : Internal diameter [m)", 4}};
    case psHolOpen:
        return {{&T::HolOpenExternalDiameter, " : External diameter [m)", 4},
                {&T::HolOpenInternalDiameter, " : Internal diameter [m)", 4}};
    case psLostTip:
        return {{&T::LostTipBaseDiameter, " : Base diameter [m)", 3},
                {&T::LostTipPileDiameter, " : Pile diameter [m)", 3}};
    case psDrivenBase:
        return {{&T::DrivenBaseBaseDiameter, " : Base diameter [m)", 3},
                {&T::DrivenBasePileDiameter, " : Pile diameter [m)", 3},
                {&T::DrivenBaseBaseHeight, " : Base height [m)", 3}};
    case psSection:
        return {{&T::SectionWidth, " : Width [m)", 3}, {&T::SectionLength, " : Length [m)", 3}};
    case psHShaped:
        return {{&T::HShapedHeight, " : Height H-shape [m)", 3},
                {&T::HShapedWidth, " : Width H-shape [m)", 3},
                {&T::HShapedWebThickness, " : Thickness web [m)", 4},
                {&T::HShapedFlangeThickness, " : Thickness flange [m)", 4}};
    case psUser:
        return {{&T::UserCircumference, " : Circumference of pile [m)", 3},
                {&T::UserArea, " : Pile area [m)", 3}};
    default:
        // A code outside the list has no dimension lines, so the shape line stands alone in the
        // file and the reader moves straight on to what comes after the block.
        return {};
    }
}

// ---- Writing ---------------------------------------------------------------------------------------------

void WriteCode(TKTextWriter& F, int value, const std::string& label)
{
    // The code is padded to two positions and the label brings its own " : ", so code 4 gives " 4
    // : Shape = ..." and code 12 lines up with it.
    F.WriteLine(FormatPoint("%2d", {value}) + label);
}

void WriteReal(TKTextWriter& F, double value, int width, int decimals, const char* label)
{
    F.WriteLine(StrReal(value, width, decimals) + label);
}

// Elasticity moduli: " 2.000E+0007".
void WriteModulus(TKTextWriter& F, double value, const char* label)
{
    F.WriteLine(StrReal(value, 12) + label);
}

// Gives lines such as "1 : Factor beta overruled = TRUE". The leading digit is what counts on
// reading; the word at the end is there for people who open the file.
void WriteFlag(TKTextWriter& F, bool value, const char* label)
{
    F.WriteLine(std::string(value ? "1" : "0") + label + (value ? "TRUE" : "FALSE"));
}

void WriteNameKind(TKTextWriter& F, bool userDefined)
{
    F.WriteLine(userDefined ? " 1 : User defined name" : " 0 : Program defined name");
}

// ---- Reading ---------------------------------------------------------------------------------------------

// The integer at the start of the next line (the number of its line in `line`); the rest of
// that line is skipped.
int ReadInt(TKTextReader& F, std::size_t* line = nullptr)
{
    const int value = F.ReadInteger();
    // The number is taken between reading the value and skipping the rest of the line, so that an
    // error message can point at the line that held the value and not at the next one.
    if (line) *line = F.LineNumber();
    F.SkipLine();
    return value;
}

double ReadReal(TKTextReader& F)
{
    return F.ReadlnDouble();
}

// A code after conversion must fit its byte field; `line` is the line it was read from.
std::uint8_t ToByte(int value, const char* what, const TKTextReader& F, std::size_t line)
{
    // The range is tested before the cast, because a cast alone would wrap 256 to 0 and turn a bad
    // value into a valid looking code. The test covers the byte range only, not whether the code
    // occurs in a table.
    if (value < 0 || value > 255)
        throw EPLBearingPileTypeError("The " + std::string(what) + " " + std::to_string(value) + " (" +
                                      F.WhereLine(line) + ") is no valid value");
    return static_cast<std::uint8_t>(value);
}

// For codes whose numbering did not change between versions; those that need converting go through
// ReadInt, a mapping and then ToByte.
std::uint8_t ReadByte(TKTextReader& F, const char* what)
{
    std::size_t line = 0;
    const int value = ReadInt(F, &line);
    return ToByte(value, what, F, line);
}

// The code numbers of the versions between 590 and 1009 shifted to the current table.
int ShiftIntermediateCode(int v, int version)
{
    // The steps build on each other and must stay in this order. Code 14 from version 1001 becomes
    // 15, then 23, then 25; code 15 from version 1005 skips the first step and becomes 23, then
    // 25; code 23 from version 1008 becomes 25. Codes below 14 never move, and from version 1009
    // on nothing changes.
    if (version <= 1001 && v >= 14) v += 1;
    if (version <= 1006 && v >= 15) v += 8;
    if (version <= 1008 && v >= 23) v += 2;
    return v;
}

// Used for versions up to 590, where the numbering had another order, so a shift is not enough: 3
// becomes 12 while 4 becomes 1. A number outside the list, negative ones included, ends as 25 and
// therefore never fails in ToByte.
int MapOldPileTypeCode(int v)
{
    switch (v) {
    case 0:
        return 0;
    case 1:
        return 4;
    case 2:
        return 11;
    case 3:
        return 12;
    case 4:
        return 1;
    case 5:
        return 2;
    case 6:
        return 3;
    default:
        return 25;
    }
}

// This line of the old files has a numbering of its own, apart from that of the pile type. 0 to 4
// are kept, 5 to 10 move up by three (7 becomes 10), and the rest becomes 27.
int MapOldSandExecutionCode(int v)
{
    if (v >= 0 && v <= 4) return v;
    switch (v) {
    case 5:
        return 8;
    case 6:
        return 9;
    case 7:
        return 10;
    case 8:
        return 11;
    case 9:
        return 12;
    case 10:
        return 13;
    default:
        return 27;
    }
}

// A third old numbering, for the pile class line: 1 becomes 2 and 4 becomes 10. The result 0 for
// old code 0 is provisional, since ReadFromFile may refine it once the material is known.
int MapOldPileClassCode(int v)
{
    switch (v) {
    case 0:
        return 0;
    case 1:
        return 2;
    case 2:
        return 7;
    case 3:
        return 8;
    case 4:
        return 10;
    case 5:
        return 11;
    case 6:
        return 12;
    case 7:
        return 13;
    default:
        return 27;
    }
}

// Applies to tension piles up to version 1006. The results are already numbers of the current
// table, so they must not be shifted again for version 1008. Old codes 4 and 8 both end as 25, so
// the difference between them is not kept.
int ConvertOldTensionPileCode(int v)
{
    switch (v) {
    case 0:
        return 0;
    case 1:
        return 1;
    case 2:
        return 2;
    case 3:
        return 3;
    case 4:
        return 25;
    case 5:
        return 7;
    case 6:
        return 10;
    case 7:
        return 11;
    case 8:
        return 25;
    case 9:
        return 26;
    default:
        return 25;
    }
}

// These two codes decide whether extra lines are present in the file. Writer and reader must agree
// on them, otherwise the reader takes a factor line for the next code.
bool IsUserCode(int code)
{
    return code == kPileTypeUserVibrating || code == kPileTypeUserLowVibrating;
}

// Sends two messages, first the model the type belongs to and then the text itself, so the order
// of the calls matters to the user.
void ReportCombination(const TSL& modelName, const std::string& message)
{
    ReportReadMessage(UIText(modelName));
    ReportReadMessage(message);
}

} // namespace

// ---- Writing
// -------------------------------------------------------------------------------------------------

void TPLBearingPileType::WriteShape(TKTextWriter& F) const
{
    // The shape code goes first because the reader needs it to know which dimension lines follow.
    WriteCode(F, Shape, " : Shape = " + GetShapeName(Shape, kEnglish));
    for (const TDimensionLine& d : ShapeBlock(Shape))
        WriteReal(F, this->*d.Field, 12, d.Decimals, d.Label);
}

// The order of lines here must match ReadFromFile. Optional lines depend on a code written before
// them, so the reader can tell from that code whether to expect them. A new line also needs a
// version test in the reader, or files already saved no longer load.
void TPLBearingPileType::WriteToFile(TKTextWriter& F, TPLTypeKind WriteKind)
{
    // The name has no label after it, since the reader takes the whole line as the name.
    F.WriteLine(GetName());
    switch (WriteKind) {
    case tkBearingPile: {
        WriteCode(F, PileType, " : Pile type = " + GetPileTypeName(PileType, kEnglish));
        // For the other pile types these lines are left out; the reader derives the same members
        // from the pile type.
        if (IsUserCode(PileType)) {
            WriteCode(F, SandExecutionPileType,
                      " : Pile type for execution factor sand/gravel = " +
                          GetPileTypeName(SandExecutionPileType, kEnglish));
            if (SandExecutionPileType == kPileTypeUserValue)
                WriteReal(F, SandExecutionFactor, 12, 4, " : Execution factor sand/gravel [-)");
            WriteCode(F, ClayExecutionKind,
                      " : Pile type for execution factor clay/loam/peat = " +
                          GetClayExecutionChoiceName(ClayExecutionKind, kEnglish));
            if (ClayExecutionKind == 1)
                WriteReal(F, ClayExecutionFactor, 12, 4, " : Execution factor clay/loam/peat [-)");
            WriteCode(F, PileClassPileType,
                      " : Pile type for pile class factor = " + GetPileTypeName(PileClassPileType, kEnglish));
            if (PileClassPileType == kPileTypeUserValue)
                WriteReal(F, PileClassFactor, 12, 4, " : Pile class factor [-)");
            WriteCode(F, LoadSettlementCurve,
                      " : Pile type for load-settlement curve = " +
                          GetLoadSettlementCurveName(LoadSettlementCurve, kEnglish));
            WriteCode(F, Material, " : Material = " + GetMaterialName(Material, kEnglish));
            // The modulus line exists only for a user defined material; the reader makes the same
            // test on the material code it has just read.
            if (Material == pmUserDefined)
                WriteModulus(F, ElasticityModulus, " : Elasticity modulus [kN/m2]");
        }
        WriteCode(F, SlipLayer, " : Slip Layer = " + GetSlipLayerName(SlipLayer, kEnglish));
        // Without this line the reader fills the adhesion from GetCharacteristicAdhesion.
        if (SlipLayer == slUserDefined)
            WriteReal(F, CharacteristicAdhesion, 12, 2, " : Characteristic adhesion [kN/m2]");
        WriteShape(F);
        WriteFlag(F, OverruleBeta, " : Factor beta overruled = ");
        // The value follows its flag only when the flag is set; with "0" the next line is already
        // the flag for factor s.
        if (OverruleBeta) WriteReal(F, FactorBeta, 12, 2, " : Factor beta user defined");
        WriteFlag(F, OverruleS, " : Factor s overruled = ");
        if (OverruleS) WriteReal(F, FactorS, 12, 2, " : Factor s user defined");
        WriteFlag(F, UsePre2016AlphaP, " : Use Pre 2016 Alpha P Factor = ");
        WriteFlag(F, UserDefinedAsOverig, " : User Defined piletype as Overig = ");
        WriteFlag(F, UseManualQc3Reduction, " : Use manual reduction for qc;III = ");
        // Unlike the beta and s values, the percentage is written even when its flag is off, and
        // the reader expects it in both cases.
        WriteReal(F, Qc3ReductionPercentage, 6, 2, " : Reduction percentage qc;III");
        break;
    }
    case tkTensionPile: {
        WriteCode(F, TensionPileType,
                  " : Pile type for execution factor sand/gravel = " +
                      GetPileTypeName(TensionPileType, kEnglish));
        // Both branches write the same member and differ only in the label, so the reader needs a
        // single test with IsUserCode.
        if (TensionPileType == kPileTypeUserVibrating)
            WriteReal(F, TensionSandExecutionFactor, 12, 4, " : Execution factor sand/gravel, vibrating [-]");
        else if (TensionPileType == kPileTypeUserLowVibrating)
            WriteReal(F, TensionSandExecutionFactor, 12, 4,
                      " : Execution factor sand/gravel, non vibrating [-]");
        WriteCode(F, TensionClayExecutionKind,
                  " : Pile type for execution factor clay/peat/loam = " +
                      GetClayExecutionKindName(TensionClayExecutionKind, kEnglish));
        if (TensionClayExecutionKind == 1)
            WriteReal(F, TensionClayExecutionFactor, 12, 4, " : Execution factor clay/peat/loam [-]");
        WriteCode(F, TensionMaterial, " : Material = " + GetMaterialName(TensionMaterial, kEnglish));
        // Two lines depend on this one test, weight first and modulus second.
        if (TensionMaterial == pmUserDefined) {
            WriteReal(F, UnitWeightPileMaterial, 12, 2, " : Unit weight pile material [kN/m3]");
            WriteModulus(F, ElasticityModulusTP, " : Elasticity modulus [kN/m2]");
        }
        // Does not depend on the material, so it stands outside the test above.
        WriteReal(F, UnitWeightFillingMaterial, 12, 2, " : Unit weight filling material [kN/m3]");
        WriteShape(F);
        break;
    }
    case tkShallowFoundation: {
        WriteCode(F, FoundationKind,
                  " : Foundation type = " + GetFoundationKindName(FoundationKind, kEnglish));
        WriteCode(F, FoundationShape, " : Shape = " + GetFoundationShapeName(FoundationShape, kEnglish));
        switch (FoundationShape) {
        case fsRound:
            WriteReal(F, FoundationDiameter, 12, 3, " : Diameter [m)");
            break;
        case fsRect:
            WriteReal(F, FoundationWidth, 12, 3, " : Width [m)");
            WriteReal(F, FoundationLength, 12, 3, " : Length [m)");
            break;
        case fsStrip:
            WriteReal(F, StripWidth, 12, 3, " : Width [m)");
            break;
        // An unknown shape gets no dimension line, and the reader expects none for it either.
        default:
            break;
        }
        break;
    }
    default:
        throw EPLBearingPileTypeError("Unknown foundation type kind " + std::to_string(int(WriteKind)));
    }
    // Closes the block of each of the three kinds, which is why it stands after the switch.
    WriteNameKind(F, UserDefinedName);
}

bool TPLBearingPileType::WriteItem(TKTextWriter& F, int WriteKind)
{
    // Tested before the cast so that a wrong kind leaves no trace in the file; WriteToFile finds
    // out only after it has written the name line.
    if (WriteKind < tkBearingPile || WriteKind > tkShallowFoundation)
        throw EPLBearingPileTypeError("Unknown foundation type kind " + std::to_string(WriteKind));
    WriteToFile(F, static_cast<TPLTypeKind>(WriteKind));
    return true;
}

// ---- Reading
// -------------------------------------------------------------------------------------------------

void TPLBearingPileType::ReadShape(TKTextReader& F)
{
    // Shape must be set before the loop, since it selects the table. Dimensions of other shapes
    // keep the values they had.
    Shape = ReadByte(F, "pile shape");
    for (const TDimensionLine& d : ShapeBlock(Shape))
        this->*d.Field = ReadReal(F);
}

void TPLBearingPileType::ReadFromFile(TKTextReader& F, int ReadKind, int FileVersion)
{
    // The last branch below takes whatever is neither bearing nor tension pile, so other kinds
    // have to be refused here.
    if (ReadKind < tkBearingPile || ReadKind > tkShallowFoundation)
        throw EPLBearingPileTypeError("Unknown foundation type kind " + std::to_string(ReadKind));
    Kind = static_cast<std::uint8_t>(ReadKind);

    // The name line is taken whole; it must be storable when the project is written again.
    const std::string nameLine = F.ReadLine();
    // Stops at the first character that cannot be stored. The message uses LineNumber() minus one
    // because ReadLine has already moved past the name.
    if (auto bad = TKTextEncoding::FindUnencodable(nameLine))
        throw EPLBearingPileTypeError(FormatPoint(UIText(SPLNameNotStorable),
                                                  {"\"" + nameLine + "\"", TKTextEncoding::Describe(*bad)}) +
                                      " (" + F.Name() + ", line " + std::to_string(F.LineNumber() - 1) + ")");
    // The qualified name runs the base class version directly, whatever a derived class may
    // define.
    TKObject::SetName(nameLine);

    // Holds the line of the last code read through ReadInt, so ToByte can name the right line even
    // though the reader has moved on.
    std::size_t where = 0;
    if (Kind == tkBearingPile) {
        int v = ReadInt(F, &where);
        // The number is converted before anything tests it, because the constants used below
        // belong to the current table. Code 2 becomes 11 in a file of version 590, and code 14
        // becomes 25 in one of version 1001.
        v = FileVersion > 590 ? ShiftIntermediateCode(v, FileVersion) : MapOldPileTypeCode(v);
        PileType = ToByte(v, "pile type", F, where);
        if (IsUserCode(PileType)) {
            v = ReadInt(F, &where);
            v = FileVersion > 590 ? ShiftIntermediateCode(v, FileVersion) : MapOldSandExecutionCode(v);
            SandExecutionPileType = ToByte(v, "pile type for execution factor sand/gravel", F, where);
            if (SandExecutionPileType == kPileTypeUserValue) SandExecutionFactor = ReadReal(F);
            ClayExecutionKind = ReadByte(F, "pile type for execution factor clay/loam/peat");
            if (ClayExecutionKind == 1) ClayExecutionFactor = ReadReal(F);
            // The raw number is kept in r because the material correction below has to know what
            // the file said, not what it was mapped to.
            const int r = ReadInt(F, &where);
            v = FileVersion > 590 ? ShiftIntermediateCode(r, FileVersion) : MapOldPileClassCode(r);
            PileClassPileType = ToByte(v, "pile type for pile class factor", F, where);
            if (PileClassPileType == kPileTypeUserValue) PileClassFactor = ReadReal(F);
            LoadSettlementCurve = ReadByte(F, "load-settlement curve");
            Material = ReadByte(F, "material");
            if (Material == pmUserDefined)
                ElasticityModulus = ReadReal(F);
            else if (FileVersion <= 590 && r == 0) {
                if (Material == pmConcrete)
                    PileClassPileType = 0;
                else if (Material == pmSteel)
                    PileClassPileType = 1;
                else if (Material == pmTimber)
                    PileClassPileType = 5;
            }
        } else {
            // The file has no lines for these members when the pile type is not a user code, so
            // they are filled from the pile type, which must already be stored at this point.
            SandExecutionPileType = static_cast<std::uint8_t>(GetSandExecutionPileType());
            ClayExecutionKind = static_cast<std::uint8_t>(GetClayExecutionPileType());
            PileClassPileType = static_cast<std::uint8_t>(GetPileClassFactorPileType());
            LoadSettlementCurve = static_cast<std::uint8_t>(GetLoadSettlementCurveOfPileType(PileType));
            Material = static_cast<std::uint8_t>(GetMaterialKind());
        }
        // Serves both branches, and so comes after the pile type, the material and any modulus
        // line have been stored.
        ElasticityModulus = GetElasticityModulus();
        SlipLayer = ReadByte(F, "slip layer");
        if (SlipLayer == slUserDefined)
            CharacteristicAdhesion = ReadReal(F);
        else
            CharacteristicAdhesion = GetCharacteristicAdhesion();
        ReadShape(F);
        // Each version test matches lines that were added to the format later. In older files the
        // lines are absent, nothing is read and the members keep the values they had. Version
        // 1010, for example, has the line for UsePre2016AlphaP but not the three after it.
        if (FileVersion > 611) {
            OverruleBeta = ReadInt(F) != 0;
            if (OverruleBeta) FactorBeta = ReadReal(F);
            OverruleS = ReadInt(F) != 0;
            if (OverruleS) FactorS = ReadReal(F);
        }
        if (FileVersion > 1009) UsePre2016AlphaP = ReadInt(F) != 0;
        if (FileVersion > 1010) {
            UserDefinedAsOverig = ReadInt(F) != 0;
            UseManualQc3Reduction = ReadInt(F) != 0;
            Qc3ReductionPercentage = ReadReal(F);
        }
        std::string message;
        // Needs both the converted pile type and the shape, so it can run only after ReadShape. An
        // empty message means that the combination is allowed.
        CheckShapeCombination(message);
        if (!message.empty()) {
            ReportCombination(SPLModelBearingPiles, message);
            PileType = kPileTypeUserVibrating;
        }
    } else if (Kind == tkTensionPile) {
        int v = ReadInt(F, &where);
        // Up to version 1006 the full mapping applies; versions 1007 and 1008 need only the last
        // shift, so 24 becomes 26. The two must exclude each other: old code 9 is mapped to 26 and
        // would otherwise go on to 28.
        if (FileVersion <= 1006)
            v = ConvertOldTensionPileCode(v);
        else if (FileVersion <= 1008 && v >= 23)
            v += 2;
        TensionPileType = ToByte(v, "pile type", F, where);
        if (IsUserCode(TensionPileType)) TensionSandExecutionFactor = ReadReal(F);
        TensionClayExecutionKind = ReadByte(F, "pile type for execution factor clay/peat/loam");
        if (TensionClayExecutionKind == 1) TensionClayExecutionFactor = ReadReal(F);
        v = ReadInt(F, &where);
        // Material 2 of these old files has number 3 in the current list. The other material
        // numbers are taken over unchanged.
        if (FileVersion <= 1006 && v == 2) v = 3;
        TensionMaterial = ToByte(v, "material", F, where);
        if (TensionMaterial == pmUserDefined) {
            UnitWeightPileMaterial = ReadReal(F);
            // Up to version 1014 there is no modulus line, so 2.0E7 kN/m2 is filled in. The
            // conditional expression calls ReadReal only when the line exists.
            ElasticityModulusTP = FileVersion > 1014 ? ReadReal(F) : 2.0E7;
        }
        if (FileVersion > 1017) UnitWeightFillingMaterial = ReadReal(F);
        // Called once the material and its optional lines are stored; the results replace what the
        // two members held.
        UnitWeightPileMaterial = GetUnitWeightPileMaterial();
        ElasticityModulusTP = GetElasticityModulusTP();
        // Old tension files number the shapes differently: 2 is the open hollow shape and 5 the
        // other hollow one. ReadShape would pick the wrong table, so each case sets the current
        // code itself and reads the dimensions in the order ShapeBlock uses.
        if (FileVersion <= 1006) {
            const int oldShape = ReadInt(F);
            switch (oldShape) {
            case 0:
                Shape = psRound;
                RoundDiameter = ReadReal(F);
                break;
            case 1:
                Shape = psRect;
                RectWidth = ReadReal(F);
                RectLength = ReadReal(F);
                break;
            case 2:
                Shape = psHolOpen;
                HolOpenExternalDiameter = ReadReal(F);
                HolOpenInternalDiameter = ReadReal(F);
                break;
            case 3:
                Shape = psHShaped;
                HShapedHeight = ReadReal(F);
                HShapedWidth = ReadReal(F);
                HShapedWebThickness = ReadReal(F);
                HShapedFlangeThickness = ReadReal(F);
                break;
            case 4:
                Shape = psUser;
                UserCircumference = ReadReal(F);
                UserArea = ReadReal(F);
                break;
            case 5:
                Shape = psHollow;
                HollowExternalDiameter = ReadReal(F);
                HollowInternalDiameter = ReadReal(F);
                break;
            default:
                break;
            }
        } else
            ReadShape(F);
        std::string message;
        CheckShapeCombination(message);
        if (!message.empty()) {
            ReportCombination(SPLModelTensionPiles, message);
            TensionPileType = kPileTypeUserVibrating;
        }
    } else {
        // Files up to version 1001 have no line for the foundation type and get 0.
        FoundationKind = 0;
        if (FileVersion > 1001) FoundationKind = ReadByte(F, "foundation type");
        FoundationShape = ReadByte(F, "foundation shape");
        switch (FoundationShape) {
        case fsRound:
            FoundationDiameter = ReadReal(F);
            break;
        case fsRect:
            FoundationWidth = ReadReal(F);
            FoundationLength = ReadReal(F);
            break;
        case fsStrip:
            StripWidth = ReadReal(F);
            break;
        default:
            break;
        }
    }
    // Before version 520 the line does not exist and the name counts as user defined. Later only
    // the number 1 means user defined; any other number means a name given by the program.
    UserDefinedName = FileVersion >= 520 ? ReadInt(F) == 1 : true;
}

bool TPLBearingPileType::ReadItem(TKTextReader& F, int ReadKind, int FileVersion)
{
    // Failure is reported by exception, so the result is true whenever the call returns.
    ReadFromFile(F, ReadKind, FileVersion);
    return true;
}

// ---- Shape and pile type
// -------------------------------------------------------------------------------------

bool TPLBearingPileType::IsShapeAllowed(int Code, int Shape)
{
    // Both bounds are checked before the table is indexed, because codes from a file are only
    // known to fit a byte. A code equal to kPileTypeCodeCount is already outside and gives false,
    // as does an unknown shape.
    if (Code < 0 || Code >= kPileTypeCodeCount || Shape < 0 || Shape >= kPileShapeCount) return false;
    // Shapes is a bit mask with one bit per shape code; the shape is allowed when its bit is set
    // for this pile type.
    return (PLTypeTables::kPileTypeCodes[Code].Shapes & PLTypeTables::ShapeBit(Shape)) != 0;
}

void TPLBearingPileType::CheckShapeCombination(std::string& Message) const
{
    // Cleared first, so text left from an earlier call cannot pass for a refusal. Callers test
    // only whether the message is empty.
    Message.clear();
    // Shallow foundations have no pile type to compare with and leave the message empty.
    if (Kind != tkBearingPile && Kind != tkTensionPile) return;
    const int code = Kind == tkBearingPile ? PileType : TensionPileType;
    if (IsShapeAllowed(code, Shape)) return;
    // The message is meant for the user, so the names follow the interface language here and not
    // the English of the file.
    const int language = GetInterfaceLanguage();
    Message = FormatCombinationMessage(GetPileTypeName(code, language), GetShapeName(Shape, language));
}

std::string TPLBearingPileType::FormatCombinationMessage(const std::string& PileTypeName,
                                                         const std::string& ShapeName)
{
    // Only the two names vary with the language; the sentence around them is fixed. "\r" separates
    // its three lines.
    return "The combination of piletype " + PileTypeName + " and pileshape " + ShapeName +
           " is no longer allowed." + "\r" +
           "The type is therefore reset to User Defined and all parameters to 0." + "\r" +
           "Please review this type using Pile Types.";
}
