/*
 * Holds the calculation options of one project, writes them as labelled text lines, reads them
 * back from files of many product versions and checks them per foundation model. WriteToFile and
 * ReadFromFile are two halves of one format: lines are known only by their position, so a line
 * added or moved in one needs the same change in the other, with a version test in the reader.
 * SetUnitWeightWater is the one path that tells a listener of a change, and Assign and
 * ReadFromFile both go through it. Reading does no range checks beyond what conversion needs;
 * Validate does these separately and gathers its findings into one text.
 */
#include "PLCalculationOptions.h"

#include <cmath>
#include <limits>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "PLInputFileEvents.h"
#include "PLStrings.h"
#include "PLValidation.h"

namespace {

// Gives the flag twice, as the digit in front and as a word behind: a set flag with label " : Use
// compaction = " becomes "1 : Use compaction = TRUE". Only the digit counts when the line is read
// back, because ReadFlag takes the number and leaves the rest.
std::string FlagLine(bool flag, const char* label)
{
    return std::string(flag ? "1" : "0") + label + (flag ? "TRUE" : "FALSE");
}

// The decimals passed here limit what survives a save: a factor written with two decimals loses
// its third one when the project is read again.
std::string RealLine(double value, int width, int decimals, const char* label)
{
    return StrReal(value, width, decimals) + label;
}

// Right-aligns the number in 12 characters, so 100 is preceded by nine spaces.
std::string IntegerLine(std::int32_t value, const char* label)
{
    return FormatPoint("%12d", {value}) + label;
}

// Any number other than 0 counts as set, so 2 or -1 gives true just as 1 does. The word behind the
// label is not looked at.
bool ReadFlag(TKTextReader& F)
{
    return F.ReadlnInteger() != 0;
}

// Passes over lines without reading a number from them, so their content cannot raise a number
// error, unlike obsolete lines that are taken with ReadlnDouble.
void SkipLines(TKTextReader& F, int count)
{
    for (int i = 0; i < count; ++i)
        F.SkipLine();
}

// A pre-1022 rotation line holds the allowed rotation r itself; the reciprocal is 1/r, truncated.
// A rotation of 0 cannot be converted: the default reciprocal is kept and reported.
std::int32_t ReadOldRotation(TKTextReader& F, std::int32_t defaultReciprocal, const char* limitState)
{
    // For example, 0.003 gives 333.33 and is stored as 333, while 0.0000000001 gives 10000000000,
    // which does not fit in 32 bits and is refused.
    const double r = F.ReadlnDouble();
    // Tested before the division, so that a zero is replaced by the default and reading goes on,
    // instead of ending in the range error below.
    if (r == 0.0) {
        ReportReadMessage(FormatPoint(UIText(SPLZeroRotationReplaced), {limitState, defaultReciprocal}));
        return defaultReciprocal;
    }
    const double reciprocal = std::trunc(1.0 / r);
    // The test must come before the cast, since converting a double outside the integer range is
    // undefined in C++. The isfinite part is needed for NaN, for which both comparisons are false.
    if (!std::isfinite(reciprocal) || reciprocal > std::numeric_limits<std::int32_t>::max() ||
        reciprocal < std::numeric_limits<std::int32_t>::min())
        throw ECalculationOptionsError("Range check error: the allowed rotation " + FloatToStrPoint(r) +
                                       " has no reciprocal within the integer range");
    return static_cast<std::int32_t>(reciprocal);
}

// A flag line and, when the flag is set, its value line.
void ReadFlagAndValueIfSet(TKTextReader& F, bool& flag, double& value)
{
    // When the flag is 0 there is no value line, and the value keeps what it held before the call.
    // Reading a value regardless would take the next option's line and shift everything after it.
    flag = ReadFlag(F);
    if (flag) value = F.ReadlnDouble();
}

// The limits go in as maximum first, then minimum: 100, 0.01 means from 0.01 up to 100. Each check
// gets its own empty string, whose text is then added to the messages gathered so far.
void AddRange(std::string& all, const char* name, const char* unit, double value, double max, double min)
{
    std::string msg;
    CheckRealRange(name, unit, msg, value, max, min);
    all += msg;
}

// Same order of limits as AddRange, but CheckIntegerRange takes the value first and the message
// last, so the two calls cannot be copied from each other.
void AddIntRange(std::string& all, const char* name, const char* unit, std::int32_t value, std::int32_t max,
                 std::int32_t min)
{
    std::string msg;
    CheckIntegerRange(value, name, unit, max, min, msg);
    all += msg;
}

void AddFlag(std::string& all, const char* name, bool flag)
{
    AddIntRange(all, name, "", flag ? 1 : 0, 1, 0);
}

} // namespace

TPLCalculationOptions::TPLCalculationOptions()
{
    SetDefaults();
}

// Replaces the whole object, handler included, and does not call DoChange. A listener that must
// outlive a reset has to be attached again with SetOnChange.
void TPLCalculationOptions::SetDefaults()
{
    // The tagged constructor is needed here: the public one calls SetDefaults itself, so using it
    // would recurse without end.
    const TPLCalculationOptions defaults{TMemberDefaults{}};
    *this = defaults; // OnChange of the defaults is empty
}

void TPLCalculationOptions::Assign(const TPLCalculationOptions* Source)
{
    // Leaving early on self-assignment also means that no change is reported then.
    if (!Source || Source == this) return;
    // The handler is set aside because the member-wise copy below overwrites OnChange with that of
    // Source.
    TChangeEvent handler = std::move(OnChange);
    const double unitWeightWater = Source->UnitWeightWater;
    *this = *Source;
    // Must come before the setter call, or the handler copied from Source would be told about a
    // change in this object.
    OnChange = std::move(handler);
    // The copy has already stored this value; the call is made for its notification. It comes
    // last, so the handler finds all options already taken over.
    SetUnitWeightWater(unitWeightWater);
}

// Notifies even when the new value equals the old one. Writing to the public field directly
// changes the value without any notification.
void TPLCalculationOptions::SetUnitWeightWater(double Value)
{
    UnitWeightWater = Value;
    DoChange();
}

// The new handler runs before this returns, so whatever it uses must be ready by then. An empty
// handler detaches the listener and nothing is called.
void TPLCalculationOptions::SetOnChange(TChangeEvent Handler)
{
    OnChange = std::move(Handler);
    DoChange();
}

// Calls the handler directly, on the caller's stack. A handler that calls SetUnitWeightWater on
// the sender comes back in here, so it needs a stop of its own.
void TPLCalculationOptions::DoChange()
{
    if (OnChange) OnChange(*this);
}

void TPLCalculationOptions::GetRigidityText(std::string& Text) const
{
    if (SuperstructureRigidity == 0)
        Text = "Non-rigid";
    else if (SuperstructureRigidity == 1)
        Text = "Rigid";
}

// The lines follow the layout that ReadFromFile expects for the current product version, with none
// of the obsolete lines of older files.
void TPLCalculationOptions::WriteToFile(TKTextWriter& F) const
{
    // Starts empty because GetRigidityText leaves it alone for values other than 0 and 1; the line
    // then ends after the equals sign.
    std::string rigidity;
    GetRigidityText(rigidity);
    F.WriteLine(IntToStr(SuperstructureRigidity) + " : Superstructure rigidity = " + rigidity);
    F.WriteLine(RealLine(MaxSettlementULS, 12, 3, " : Max. allowed settlement [m]; lim. state STR/GEO"));
    F.WriteLine(IntegerLine(ReciprocalRotationULS,
                            " : Reciprocal max. allowed rel. rotation [m/m]; lim. state STR/GEO"));
    F.WriteLine(RealLine(MaxSettlementSLS, 12, 3, " : Max. allowed settlement [m]; serv. lim. state"));
    F.WriteLine(IntegerLine(ReciprocalRotationSLS,
                            " : Reciprocal max. allowed rel. rotation [m/m]; serv. lim. state"));
    F.WriteLine(FlagLine(IsXi3Overruled, " : Factor xi3 NEN overruled = "));
    // From here up to the area, a value line exists only when its flag is set. A user value whose
    // flag is off is therefore not saved, and the reader relies on the same condition.
    if (IsXi3Overruled) F.WriteLine(RealLine(Xi3, 12, 2, " : Factor xi3 user defined"));
    F.WriteLine(FlagLine(IsXi4Overruled, " : Factor xi4 NEN overruled = "));
    if (IsXi4Overruled) F.WriteLine(RealLine(Xi4, 12, 2, " : Factor xi4 user defined"));
    F.WriteLine(FlagLine(IsGammaBOverruled, " : Gamma b NEN overruled = "));
    if (IsGammaBOverruled) F.WriteLine(RealLine(GammaB, 12, 2, " : Factor gamma b user defined"));
    F.WriteLine(FlagLine(IsGammaFnkOverruled, " : Gamma fnk NEN overruled = "));
    if (IsGammaFnkOverruled) F.WriteLine(RealLine(GammaFnk, 12, 2, " : Factor gamma fnk user defined"));
    F.WriteLine(FlagLine(IsAreaOverruled, " : Area overruled = "));
    if (IsAreaOverruled) F.WriteLine(RealLine(Area, 12, 2, " : Area [m2] user defined"));
    F.WriteLine(FlagLine(IsQbMaxOverruled, " : Qb;max overruled = "));
    // From Qb;max on, the value is written whether or not its flag is set, so a user value that is
    // switched off survives saving and reading.
    F.WriteLine(RealLine(QbMax, 12, 2, " : Qb;max user defined"));
    F.WriteLine(FlagLine(IsQczaLowOverruled, " : Qc;z;a Low overruled = "));
    F.WriteLine(RealLine(QczaLow, 12, 2, " : Qc;z;a Low user defined"));
    F.WriteLine(FlagLine(IsQczaHighOverruled, " : Qc;z;a High overruled = "));
    F.WriteLine(RealLine(QczaHigh, 12, 2, " : Qc;z;a High user defined"));
    F.WriteLine(FlagLine(SuppressQcIIIReduction, " : Suppress qcIII reduction = "));
    F.WriteLine(FlagLine(OverruleExcavation, " : Overrule excavation = "));
    F.WriteLine(FlagLine(UsePileGroup, " : Use pile group = "));
    F.WriteLine(FlagLine(WriteIntermediateResults, " : Write intermediate results = "));
    F.WriteLine(FlagLine(UseInteractionModel, " : Use interaction model = "));
    F.WriteLine(FlagLine(IsGammaGammaULSOverruled, " : Is gamma;gamma overruled (LS EQU/STR/GEO) = "));
    F.WriteLine(RealLine(GammaGammaULS, 12, 2, " : Factor gamma;gamma (LS EQU/STR/GEO) user defined"));
    F.WriteLine(FlagLine(IsGammaCohOverruled, " : Is gamma;coh overruled = "));
    F.WriteLine(RealLine(GammaCoh, 12, 2, " : Factor gamma;coh user defined"));
    F.WriteLine(FlagLine(IsGammaPhiOverruled, " : Is gamma;phi overruled = "));
    F.WriteLine(RealLine(GammaPhi, 12, 2, " : Factor gamma;phi user defined"));
    F.WriteLine(FlagLine(IsGammaFundrOverruled, " : Is gamma;fundr overruled = "));
    F.WriteLine(RealLine(GammaFundr, 12, 2, " : Factor gamma;fundr user defined"));
    F.WriteLine(FlagLine(IsGammaGammaSLSOverruled, " : Is gamma;gamma (SLS) overruled = "));
    F.WriteLine(RealLine(GammaGammaSLS, 12, 2, " : Factor gamma;gamma (SLS) user defined"));
    F.WriteLine(FlagLine(IsGammaCcOverruled, " : Is gamma;Cc overruled = "));
    F.WriteLine(RealLine(GammaCc, 12, 2, " : Factor gamma;Cc user defined"));
    F.WriteLine(FlagLine(IsGammaCaOverruled, " : Is gamma;Ca overruled = "));
    F.WriteLine(RealLine(GammaCa, 12, 2, " : Factor gamma;Ca user defined"));
    F.WriteLine(FlagLine(RectangularBothSides, " : Keep length constant when optimizing dimensions = "));
    F.WriteLine(FlagLine(UseFivePercentLimit,
                         " : Use the 5% limit instead of the 20% limit to determine the inclination = "));
    F.WriteLine(RealLine(LoadFactorULSToSLS, 6, 4,
                         " : LoadFactor between limitstate 1 and limitstate"
                         " 2 for the determination of maximum vertical load option"));
    F.WriteLine(RealLine(UnitWeightWater, 12, 2, " : Unit weight water [kN/m3]"));
    F.WriteLine(FlagLine(UseCompaction, " : Use compaction = "));
    F.WriteLine(FlagLine(IsGammaVarOverruled, " : Gamma var overruled = "));
    F.WriteLine(RealLine(GammaVar, 12, 2, " : Factor gamma var user defined"));
    F.WriteLine(FlagLine(IsGammaStOverruled, " : Gamma st overruled = "));
    F.WriteLine(RealLine(GammaSt, 12, 2, " : Factor gamma st user defined"));
    F.WriteLine(FlagLine(IsGammaGammaTPOverruled, " : Gamma gamma overruled = "));
    F.WriteLine(RealLine(GammaGammaTP, 12, 2, " : Factor gamma_gamma user defined"));
    F.WriteLine(RealLine(Surcharge, 12, 2, " : Surcharge [kN/m2]"));
    F.WriteLine(FlagLine(UsePiezometricLevels, " : Use Piezometric levels = "));
    F.WriteLine(FlagLine(UseAlmereRules, " : Use Almere rules = "));
    F.WriteLine(FlagLine(UseExtraAlmereRules, " : Use Extra Almere rules = "));
    F.WriteLine(FlagLine(IsEeaGemOverruled, " : Eea;gem overruled = "));
    F.WriteLine(RealLine(EeaGem, 3, 2, " : Eea;gem user defined"));
    // Gamma s stands at the very end, apart from gamma b, and the reader takes it there in its
    // step 21.
    F.WriteLine(FlagLine(IsGammaSOverruled, " : Gamma s for NEN overruled = "));
    F.WriteLine(RealLine(GammaS, 12, 2, " : Factor Gamma s for NEN user defined"));
}

// Fields are filled one by one as lines are read, so an exception halfway leaves the earlier ones
// changed. Because lines missing from older files leave their fields alone, a caller that wants
// defaults there must call SetDefaults first. A version of -1 falls below every bound and so
// follows the oldest layout.
void TPLCalculationOptions::ReadFromFile(TKTextReader& F, int Version)
{
    const int V = Version;
    // 1. An old extra rigidity line, superseded by the next one.
    if (V <= 1003) SuperstructureRigidity = F.ReadlnByte("superstructure rigidity", 1);
    // 2., 3.
    SuperstructureRigidity = F.ReadlnByte("superstructure rigidity", 1);
    MaxSettlementULS = F.ReadlnDouble();
    // 4., 5. Rotations: from 1022 on the reciprocal itself, before that the rotation.
    if (V >= 1022)
        ReciprocalRotationULS = F.ReadlnInteger();
    else
        ReciprocalRotationULS = ReadOldRotation(F, 100, "STR/GEO");
    MaxSettlementSLS = F.ReadlnDouble();
    if (V >= 1022)
        ReciprocalRotationSLS = F.ReadlnInteger();
    else
        ReciprocalRotationSLS = ReadOldRotation(F, 300, "SLS");
    // 6. Two obsolete pairs.
    if (V < 1006) {
        // Each pair takes one line or two, depending on its flag, so the flags must be read; a
        // fixed number of skipped lines would not do.
        for (int i = 0; i < 2; ++i) {
            double dropped = 0.0;
            bool flag = false;
            ReadFlagAndValueIfSet(F, flag, dropped);
        }
    }
    // 7. xi3 and xi4 (before 1003 a single ksi that is no longer used).
    if (V <= 1002) {
        bool oldKsi = false;
        double dropped = 0.0;
        // Read only to move past the lines. The old factor is not carried over, and the user is
        // told so only if it was switched on.
        ReadFlagAndValueIfSet(F, oldKsi, dropped);
        if (oldKsi)
            ReportReadMessage(UIText(SPLModelBearingPiles) + ", " + UIText(SPLModelTensionPiles) + ": " +
                              UIText(SPLOldKsiNotUsed));
        // These resets last only for files before 1001. Versions 1001 and 1002 also hold separate
        // xi3 and xi4 lines further down, and step 20 then replaces the values set here.
        IsXi3Overruled = false;
        IsXi4Overruled = false;
        Xi3 = 1.0;
        Xi4 = 1.0;
    } else {
        // For versions 1003 to 1005 this pair is not final either: step 20 reads xi3 and xi4 once
        // more, and the later lines win.
        ReadFlagAndValueIfSet(F, IsXi3Overruled, Xi3);
        ReadFlagAndValueIfSet(F, IsXi4Overruled, Xi4);
    }
    // 8. gamma b (before 1003 a single gamma mb that is no longer used).
    if (V <= 1002) {
        bool oldGammaMb = false;
        double dropped = 0.0;
        ReadFlagAndValueIfSet(F, oldGammaMb, dropped);
        if (oldGammaMb) ReportReadMessage(UIText(SPLModelBearingPiles) + ": " + UIText(SPLOldGammaMbNotUsed));
        IsGammaBOverruled = false;
        // As with xi3 and xi4, this reset of gamma s stands only before 1001; from that version
        // on, step 21 reads it from the file. Gamma b has no later line and stays at 1.0.
        IsGammaSOverruled = false;
        GammaB = 1.0;
        GammaS = 1.0;
    } else {
        ReadFlagAndValueIfSet(F, IsGammaBOverruled, GammaB);
    }
    // 9.
    ReadFlagAndValueIfSet(F, IsGammaFnkOverruled, GammaFnk);
    ReadFlagAndValueIfSet(F, IsAreaOverruled, Area);
    // 10. qb;max and qc;z;a, values always present.
    if (V >= 1023) {
        // Flag and value are read unconditionally, in line with the writer. ReadFlagAndValueIfSet
        // would leave the value line of a cleared flag unread and misplace all that follows.
        IsQbMaxOverruled = ReadFlag(F);
        QbMax = F.ReadlnDouble();
        IsQczaLowOverruled = ReadFlag(F);
        QczaLow = F.ReadlnDouble();
        IsQczaHighOverruled = ReadFlag(F);
        QczaHigh = F.ReadlnDouble();
    }
    // 11.
    SuppressQcIIIReduction = ReadFlag(F);
    OverruleExcavation = ReadFlag(F);
    UsePileGroup = ReadFlag(F);
    WriteIntermediateResults = ReadFlag(F);
    UseInteractionModel = ReadFlag(F);
    // 12. The shallow-foundation factors.
    if (V >= 1009) {
        IsGammaGammaULSOverruled = ReadFlag(F);
        GammaGammaULS = F.ReadlnDouble();
        IsGammaCohOverruled = ReadFlag(F);
        GammaCoh = F.ReadlnDouble();
        IsGammaPhiOverruled = ReadFlag(F);
        GammaPhi = F.ReadlnDouble();
        IsGammaFundrOverruled = ReadFlag(F);
        GammaFundr = F.ReadlnDouble();
        IsGammaGammaSLSOverruled = ReadFlag(F);
        GammaGammaSLS = F.ReadlnDouble();
        IsGammaCcOverruled = ReadFlag(F);
        GammaCc = F.ReadlnDouble();
        IsGammaCaOverruled = ReadFlag(F);
        GammaCa = F.ReadlnDouble();
    }
    // 13., 14.
    RectangularBothSides = ReadFlag(F);
    UseFivePercentLimit = ReadFlag(F);
    LoadFactorULSToSLS = F.ReadlnDouble();
    // Fires OnChange in the middle of reading: a handler sees the options above already read, but
    // the tension-pile and Almere options below still with their former values.
    SetUnitWeightWater(F.ReadlnDouble());
    // 15. Five obsolete reals.
    if (V < 1006)
        for (int i = 0; i < 5; ++i)
            (void)F.ReadlnDouble();
    // 16. Tension piles and the Almere rules.
    UseCompaction = ReadFlag(F);
    IsGammaVarOverruled = ReadFlag(F);
    GammaVar = F.ReadlnDouble();
    IsGammaStOverruled = ReadFlag(F);
    GammaSt = F.ReadlnDouble();
    IsGammaGammaTPOverruled = ReadFlag(F);
    GammaGammaTP = F.ReadlnDouble();
    Surcharge = F.ReadlnDouble();
    UsePiezometricLevels = ReadFlag(F);
    UseAlmereRules = ReadFlag(F);
    UseExtraAlmereRules = ReadFlag(F);
    // 17.
    if (V < 1020) SkipLines(F, 10);
    // Comes on top of the ten lines above: a file before 1017 passes eleven lines here, one of
    // 1017 to 1019 ten, and later ones none.
    if (V < 1017) SkipLines(F, 1);
    // 18. Eea;gem: a line that cannot be read is passed over.
    for (int line = 0; line < 2; ++line) {
        // Marked before each attempt, since a failed read may stop anywhere. Going back and
        // skipping one line consumes exactly that line, so the lines after it still match their
        // fields. The option concerned keeps its value, and the other of the two is still tried.
        const TKTextReader::Mark start = F.Tell();
        try {
            if (line == 0)
                IsEeaGemOverruled = ReadFlag(F);
            else
                EeaGem = F.ReadlnDouble();
        } catch (const ETextFileError&) {
            F.Seek(start);
            F.SkipLine();
        }
    }
    // 19.
    if (V < 1020) SkipLines(F, 2);
    // 20. xi3 and xi4 of the versions 1001 to 1005, values always present.
    if (V >= 1001 && V <= 1005) {
        // Takes precedence over what step 7 read or reset for these versions.
        IsXi3Overruled = ReadFlag(F);
        Xi3 = F.ReadlnDouble();
        IsXi4Overruled = ReadFlag(F);
        Xi4 = F.ReadlnDouble();
    }
    // 21.
    if (V >= 1001) {
        IsGammaSOverruled = ReadFlag(F);
        GammaS = F.ReadlnDouble();
    }
    // 22.
    if (V >= 1006 && V <= 1019) SkipLines(F, 2);
}

// Replaces Messages rather than adding to it. Shallow foundations get only the first block,
// bearing piles the first and the second, and tension piles only the last. Options that a model
// does not check may be out of range without a message.
void TPLCalculationOptions::Validate(TPLModel Model, std::string& Messages) const
{
    std::string all;
    if (Model == TPLModel::BearingPiles || Model == TPLModel::ShallowFoundations) {
        AddIntRange(all, "Superstructure rigidity", "", SuperstructureRigidity, 1, 0);
        AddRange(all, "Max. allowed settlement; lim. state STR/GEO", "m", MaxSettlementULS, 100, 0);
        AddIntRange(all, "Reciprocal max. allowed rel. rotation; lim. state STR/GEO", "m/m",
                    ReciprocalRotationULS, 10000, 1);
        AddRange(all, "Max. allowed settlement; serv. lim. state", "m", MaxSettlementSLS, 100, 0);
        AddIntRange(all, "Reciprocal max. allowed rel. rotation; serv. lim. state", "m/m",
                    ReciprocalRotationSLS, 10000, 1);
        AddFlag(all, "Write intermediate results", WriteIntermediateResults);
        AddFlag(all, "Use interaction model", UseInteractionModel);
        AddFlag(all, "Overrule Gamma gamma (LS EQU/STR/GEO)", IsGammaGammaULSOverruled);
        AddFlag(all, "Overrule Gamma coh", IsGammaCohOverruled);
        AddFlag(all, "Overrule Gamma phi", IsGammaPhiOverruled);
        AddFlag(all, "Overrule Gamma fundr", IsGammaFundrOverruled);
        AddFlag(all, "Overrule Gamma gamma (SLS)", IsGammaGammaSLSOverruled);
        AddFlag(all, "Overrule Gamma Cc", IsGammaCcOverruled);
        AddFlag(all, "Overrule Gamma Ca", IsGammaCaOverruled);
        // The value counts only when its flag is set, so a value left behind a cleared flag does
        // not hold up the calculation. The other overruled factors follow the same rule.
        if (IsGammaGammaULSOverruled)
            AddRange(all, "Gamma gamma (LS EQU/STR/GEO)", "", GammaGammaULS, 100, 0.01);
        if (IsGammaCohOverruled) AddRange(all, "Gamma coh", "", GammaCoh, 100, 0.01);
        if (IsGammaPhiOverruled) AddRange(all, "Gamma phi", "", GammaPhi, 100, 0.01);
        if (IsGammaFundrOverruled) AddRange(all, "Gamma fundr", "", GammaFundr, 100, 0.01);
        if (IsGammaGammaSLSOverruled) AddRange(all, "Gamma gamma (SLS)", "", GammaGammaSLS, 100, 0.01);
        if (IsGammaCcOverruled) AddRange(all, "Gamma Cc", "", GammaCc, 100, 0.01);
        if (IsGammaCaOverruled) AddRange(all, "Gamma Ca", "", GammaCa, 100, 0.01);
    }
    if (Model == TPLModel::BearingPiles) {
        AddFlag(all, "Overrule Factor xi3", IsXi3Overruled);
        AddFlag(all, "Overrule Factor xi4", IsXi4Overruled);
        AddFlag(all, "Overrule Gamma mb", IsGammaBOverruled);
        AddFlag(all, "Overrule Gamma s", IsGammaSOverruled);
        AddFlag(all, "Overrule Gamma fnk", IsGammaFnkOverruled);
        AddFlag(all, "Overrule Eea;gem", IsEeaGemOverruled);
        AddFlag(all, "Overrule Area", IsAreaOverruled);
        AddFlag(all, "Overrule Qb;max", IsQbMaxOverruled);
        AddFlag(all, "Overrule Qc;z;a Low", IsQczaLowOverruled);
        AddFlag(all, "Overrule Qc;z;a High", IsQczaHighOverruled);
        if (IsXi3Overruled) AddRange(all, "Factor xi3", "", Xi3, 10, 0.01);
        if (IsXi4Overruled) AddRange(all, "Factor xi4", "", Xi4, 10, 0.01);
        if (IsGammaBOverruled) AddRange(all, "Gamma mb", "", GammaB, 100, 1);
        if (IsGammaSOverruled) AddRange(all, "Gamma s", "", GammaS, 100, 1);
        // Unlike the other factors, gamma fnk may be zero or negative, down to -100.
        if (IsGammaFnkOverruled) AddRange(all, "Gamma fnk", "", GammaFnk, 100, -100);
        if (IsEeaGemOverruled) AddRange(all, "Eea;gem", "", EeaGem, 100000000000.0, 1);
        if (IsAreaOverruled) AddRange(all, "Area", "m2", Area, 10000, 0);
        if (IsQbMaxOverruled) AddRange(all, "Qb;max", "MPa", QbMax, 100, 0);
        if (IsQczaLowOverruled) AddRange(all, "Qc;z;a Low", "MPa", QczaLow, 100, 0);
        if (IsQczaHighOverruled) AddRange(all, "Qc;z;a High", "MPa", QczaHigh, 100, 0);
        // The two limits are compared only when nothing has been reported so far, including by the
        // first block, so a limit already out of range does not bring a second message.
        if (all.empty() && (IsQczaLowOverruled || IsQczaHighOverruled)) {
            // A limit that is not overruled takes part with its default, not with its field, which
            // may hold a user value that is switched off. With only the high limit overruled to
            // 10, the comparison is 10 against 12; with only the low one set to 14, it is 15
            // against 14.
            const double high = IsQczaHighOverruled ? QczaHigh : 15.0;
            const double low = IsQczaLowOverruled ? QczaLow : 12.0;
            std::string msg;
            CheckLargerThan("qc;z;a High", "qc;z;a Low", msg, high, low);
            all += msg;
        }
        AddFlag(all, "Suppress qcIII reduction", SuppressQcIIIReduction);
        AddFlag(all, "Overrule excavation", OverruleExcavation);
        AddFlag(all, "Use pile group", UsePileGroup);
        AddFlag(all, "Write intermediate results", WriteIntermediateResults);
        AddFlag(all, "Use Almere rules", UseAlmereRules);
        AddFlag(all, "Use extra Almere rules", UseExtraAlmereRules);
    } else if (Model == TPLModel::TensionPiles) {
        AddRange(all, "Unit weight water", "kN/m3", UnitWeightWater, 20, 0.01);
        AddRange(all, "Surcharge", "kN/m2", Surcharge, 10000000, 0);
        AddFlag(all, "Use Piezometric levels", UsePiezometricLevels);
        AddIntRange(all, "Superstructure rigidity", "", SuperstructureRigidity, 1, 0);
        AddFlag(all, "Overrule Factor xi3", IsXi3Overruled);
        if (IsXi3Overruled) AddRange(all, "Factor xi3", "", Xi3, 10, 0.01);
        AddFlag(all, "Overrule Factor xi4", IsXi4Overruled);
        if (IsXi4Overruled) AddRange(all, "Factor xi4", "", Xi4, 10, 0.01);
        AddFlag(all, "Overrule Gamma var", IsGammaVarOverruled);
        if (IsGammaVarOverruled) AddRange(all, "Gamma var", "", GammaVar, 100, 0.01);
        AddFlag(all, "Overrule Gamma st", IsGammaStOverruled);
        if (IsGammaStOverruled) AddRange(all, "Gamma st", "", GammaSt, 100, 0.01);
        AddFlag(all, "Overrule Gamma gamma", IsGammaGammaTPOverruled);
        if (IsGammaGammaTPOverruled) AddRange(all, "Gamma gamma", "", GammaGammaTP, 100, 0.01);
        AddFlag(all, "Overrule excavation", OverruleExcavation);
        AddFlag(all, "Write intermediate results", WriteIntermediateResults);
        AddFlag(all, "Use compaction", UseCompaction);
    }
    // The title and the closing carriage return are added only when there are messages, so a
    // caller can test for an empty string.
    Messages = all.empty() ? std::string() : "CALCULATION OPTIONS\r" + all + "\r";
}
