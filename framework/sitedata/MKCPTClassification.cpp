/*
 * Classifies the averaged intervals of a CPT by friction number and cone resistance, and merges
 * neighbours of one class into soil layers. Each method has a rule list ordered from the highest
 * borderline down; Classify walks it and returns a rule index, from which FillLayers takes the
 * soil name. InterpretCPT checks the rules, fills the layers and fits them to the CPT. For the NEN
 * rule with the stress option on, it then repeats this on a copy whose qc is corrected for the
 * stresses that the first result gives.
 */
#include "MKCPTClassification.h"

#include <cmath>

#include "MKCPTData.h"
#include "MKCPTLayers.h"
#include "MKCPTRuleCheck.h"
#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKRegistry.h"
#include "MKSoil.h"
#include "MKSoilList.h"

namespace {

// Puts one text in all five entries of a TSL, so the message reads the same whichever entry is
// shown.
TSL Same(const char* text)
{
    return {text, text, text, text, text};
}

const TSL kHintCollect = Same("Use Tools|CPT Interpretation Model dialog to provide the user defined rules.");
const TSL kHintInterpret = Same("Use Tools|CPT Interpretation Model dialog to provide them.");
const TSL kRulesEmpty = Same("The CPT Classification Parameters are empty.");
const TSL kEmptySoilName = Same("The CPT Classification Parameters contains an empty soil name for rule ");
const TSL kInvalidSoilName =
    Same("The CPT Classification Parameters contains an invalid soil name for rule ");

// One borderline as a row of constants. PointsCount tells how many of the three points are in use;
// the rest are zero and must not be read as points.
struct TBuiltInRule {
    int SoilNamePosition; // in the table's classification soil names
    int PointsCount;
    double Points[3][2]; // (friction ratio %, qc MPa)
};

// NEN rule: every borderline rises four decades of qc over 10 % friction ratio.
constexpr TBuiltInRule kNENRules[] = {
    {0, 2, {{0, 24.92}, {10, 249200}}},       {1, 2, {{0, 13.11}, {10, 131100}}},
    {2, 2, {{0, 8.594}, {10, 85940}}},        {3, 2, {{0, 4.606}, {10, 46060}}},
    {4, 2, {{0, 2.498}, {10, 24980}}},        {5, 2, {{0, 1.124}, {10, 11240}}},
    {6, 2, {{0, 0.5165}, {10, 5165}}},        {7, 2, {{0, 0.2921}, {10, 2921}}},
    {8, 2, {{0, 0.1391}, {10, 1391}}},        {9, 2, {{0, 0.06761}, {10, 676.1}}},
    {10, 2, {{0, 0.0201}, {10, 201}}},        {11, 2, {{0, 0.003959}, {10, 39.59}}},
    {12, 2, {{0, 0.00005799}, {10, 0.5799}}}, {13, 2, {{0, 0.000008}, {10, 0.08}}},
};

// Broken lines of three points. The soil positions index the same name list as the NEN rules, so
// the numbers skip the soils this method does not tell apart.
constexpr TBuiltInRule kCURRules[] = {
    {2, 3, {{0, 2.908}, {1.2, 7.7}, {2.3, 27.51}}},
    {3, 3, {{0.2, 1.099}, {1.65, 2.908}, {3, 13.01}}},
    {4, 3, {{0.5, 0.2648}, {2.45, 1.099}, {3.95, 6.629}}},
    {7, 3, {{1.6, 0.1567}, {3.45, 0.5599}, {5.05, 4.229}}},
    {9, 3, {{4.1, 0.047}, {5.95, 0.168}, {7.55, 1.27}}},
    {12, 3, {{7, 0.01567}, {9, 0.05599}, {10, 0.2181}}},
};

constexpr TBuiltInRule kThreeTypeRules[] = {
    {2, 2, {{0, 0.5}, {10, 5000}}},
    {8, 2, {{0, 0.01}, {10, 100}}},
    {13, 2, {{0, 0.00002}, {10, 0.2}}},
};

// Practically flat lines: qc rises by 0.001 over 10 % friction ratio, so friction hardly matters.
// A qc of 2 lies under the line at 4 and above the one at 1, and gets the second rule.
constexpr TBuiltInRule kQcOnlyRules[] = {
    {15, 2, {{0, 4.0}, {10, 4.001}}},
    {16, 2, {{0, 1.0}, {10, 1.001}}},
    {17, 2, {{0, 0.1}, {10, 0.101}}},
};
// Every built-in method is one the rule list holds and its readers take back.
static_assert(std::size(kNENRules) <= TKCPTSoilTypeList::kMaxRules && std::size(kCURRules) <= TKCPTSoilTypeList::kMaxRules &&
              std::size(kThreeTypeRules) <= TKCPTSoilTypeList::kMaxRules &&
              std::size(kQcOnlyRules) <= TKCPTSoilTypeList::kMaxRules);

// Turns a constant table into rules, keeping the table order because Classify depends on it. The
// list is not cleared first, so it has to be empty on entry.
template <std::size_t N>
void FillRules(TKCPTSoilTypeList& list, const TBuiltInRule (&rules)[N], const std::vector<std::string>& names)
{
    for (std::size_t r = 0; r < N; ++r) {
        TKCPTSoilType& rule = *list.GetRule(list.AddNewRule(-1));
        rule.SetName("Rule " + std::to_string(r + 1));
        // at() throws std::out_of_range when the name list is too short. The qc-only rules reach
        // position 17, so a table has to supply at least 18 names.
        rule.SoilName = names.at(static_cast<std::size_t>(rules[r].SoilNamePosition));
        rule.PointsCount = rules[r].PointsCount;
        for (int i = 0; i < rules[r].PointsCount; ++i) {
            // Coordinate 1 is the friction ratio and 2 the qc; SetPoint counts points from 1, the
            // table from 0.
            rule.SetPoint(1, i + 1, rules[r].Points[i][0]);
            rule.SetPoint(2, i + 1, rules[r].Points[i][1]);
        }
    }
}

// Number of averaged intervals whose boundaries are present (0 when the CPT was not averaged).
int AveragedIntervals(const TKCPTData& CPT)
{
    const int n = CPT.LayerCount;
    // Boundaries are used from index 1, so n intervals ask for n + 2 entries: with n = 5 the
    // indices 0 to 6 must exist.
    if (n < 1 || static_cast<int>(CPT.LayerBoundaries.size()) < n + 2) return 0;
    return n;
}

double Boundary(const TKCPTData& CPT, int k)
{
    return CPT.LayerBoundaries[static_cast<std::size_t>(k)];
}

// The layers of a layer set down to the water level, prepared once for the effective stress.
class TStressColumn {
public:
    // Goes down the layers once and stores for each the effective weight it adds and the sum of
    // those above it. At can then find the stress at a level from one row, without summing again.
    TStressColumn(const TKCPTLayers& Layers, const TKSoilList& SoilList)
    {
        const int n = Layers.GetLayerCount();
        // Valid stays false here, so At answers -1 and SoilOf null.
        if (Layers.CPT == nullptr || n == 0) return;
        PL = Layers.CPT->WaterLevel;
        // Layers count from 1; row 0 is a filler that keeps the indices equal.
        Rows.resize(static_cast<std::size_t>(n) + 1);
        double sum = 0.0;
        bool complete = true;
        for (int i = 1; i <= n; ++i) {
            TRow& row = Rows[static_cast<std::size_t>(i)];
            row.Top = Layers.GetTopLevel(i);
            row.Bottom = Layers.GetBottomLevel(i);
            row.Soil = SoilList.FindSoil(Layers.GetMaterialName(i));
            // Below a layer without a soil the sum is unknown, so the lower rows get -1 instead of
            // a stress that is too small.
            row.SumAbove = complete ? sum : -1.0;
            if (row.Soil == nullptr) {
                complete = false;
                continue;
            }
            const double dry = row.Soil->SoilGamDry;
            // Under water the pore pressure carries part of the weight, so the water's unit weight
            // is taken off to get the effective weight.
            const double wet = row.Soil->SoilGamWet - TKCPTClassification::kWaterUnitWeight;
            const double h = row.Top - row.Bottom;
            if (row.Bottom > PL) {
                row.Part = dry * h;
                row.Kind = TRow::kDry;
            } else if (row.Top <= PL) {
                row.Part = wet * h;
                row.Kind = TRow::kWet;
            } else {
                // The water level cuts this layer. With top 1, bottom -2, water level 0, dry
                // weight 17 and effective wet weight 10, Above is 17, Below is 20 and Part is 37.
                row.Above = (row.Top - PL) * dry;
                row.Below = (PL - row.Bottom) * wet;
                row.Part = row.Above + row.Below;
                row.Kind = TRow::kHoldsWater;
            }
            sum += row.Part;
        }
        Valid = true;
    }

    const TKSoil* SoilOf(int layer) const
    {
        // A layer number from LayerAtLevel can lie outside the rows, as in a gap; the answer is
        // then null, which CorrectQcForStress takes as "leave this row alone".
        return (Valid && layer >= 1 && layer < static_cast<int>(Rows.size()))
                   ? Rows[static_cast<std::size_t>(layer)].Soil
                   : nullptr;
    }

    // The vertical effective stress at level z, or -1 when it cannot be told: no column, z outside
    // it or in a gap, or a soil missing in this layer or above.
    double At(const TKCPTLayers& Layers, double z) const
    {
        if (!Valid) return -1.0;
        const int n = static_cast<int>(Rows.size()) - 1;
        if (z > Rows[1].Top + 0.0001 || z < Rows[static_cast<std::size_t>(n)].Bottom) return -1.0;
        int m = Layers.LayerAtLevel(z);
        if (m < 1 && z > Layers.GetStoredTopLevel(1)) m = 1; // just above the top
        if (m < 1) return -1.0;                              // in a gap between layers
        const TRow& row = Rows[static_cast<std::size_t>(m)];
        if (row.Soil == nullptr || row.SumAbove < 0.0) return -1.0;
        const double sum = row.SumAbove;
        const double h = row.Top - row.Bottom;
        switch (row.Kind) {
        case TRow::kDry:
        case TRow::kWet:
            // Linear within the layer: with top 0, bottom -4, Part 40 and 20 from above, level -1
            // gives 20 + 1/4 * 40 = 30. A layer without height adds nothing and would divide by
            // zero.
            return h > 0.0 ? sum + (row.Top - z) / h * row.Part : sum;
        default:
            break;
        }
        if (z >= PL) {
            // The dry part is too thin to divide by its height.
            if (std::fabs(row.Top - PL) < 0.0001) return sum;
            return sum + (row.Top - z) / (row.Top - PL) * row.Above;
        }
        // The same guard for a layer that ends practically at the water level.
        if (std::fabs(PL - row.Bottom) < 0.0001) return sum + row.Above + row.Below;
        // The whole dry part plus a share of the wet part. In the layer with Above 17 and Below 20
        // from 0 to -2, level -1 gives 17 + 1/2 * 20 = 27 on top of the sum.
        return sum + row.Above + (PL - z) / (PL - row.Bottom) * row.Below;
    }

private:
    struct TRow {
        enum TKind { kDry, kWet, kHoldsWater };
        double Top = 0.0, Bottom = 0.0;
        const TKSoil* Soil = nullptr;
        double Part = 0.0, Above = 0.0, Below = 0.0;
        double SumAbove = -1.0; // the parts of the layers above; -1 when one of them has no soil
        TKind Kind = kDry;
    };
    std::vector<TRow> Rows;
    double PL = 0.0;
    bool Valid = false;
};

std::unique_ptr<TKCPTClassification>& Instance()
{
    static std::unique_ptr<TKCPTClassification> instance;
    return instance;
}

} // namespace

TKCPTClassification::TKCPTClassification(const std::string& TableFile)
{
    InSecondPass = false;
    TableFound = false;
    StressDependent = false;
    for (auto& list : RuleLists)
        list = std::make_unique<TKCPTSoilTypeList>();

    // The default names hold unless the table is read; when its constructor throws, none of the
    // assignments in the try block has run.
    std::vector<std::string> soilNames =
        TKNEN9997TableCharacValuesSoilProperties::DefaultClassificationSoilNames();
    TableFileName =
        TableFile.empty() ? TKNEN9997TableCharacValuesSoilProperties::DefaultFileName() : TableFile;
    try {
        const TKNEN9997TableCharacValuesSoilProperties table(TableFileName);
        TableFound = table.TableRead;
        TableFileName = table.FileName;
        soilNames = table.ClassificationSoilNames;
    } catch (const ETable1Error& e) {
        // A table file that exists but is malformed is reported like a missing one.
        TableFound = false;
        TableError = e.Message();
    }
    // The rules copy the soil names, so this has to wait until the table has been tried.
    BuildBuiltInRules(soilNames);

    // Set before the three reads: a failure in the user rules changes Method to the NEN rule, and
    // ReadDefaultMethod falls back on whatever Method then holds.
    Method = kUserDefined;
    ReadUserRulesFromRegistry();
    ReadDefaultMethod();
    ReadStressDependentModel();
}

TKCPTClassification::~TKCPTClassification() = default;

const std::vector<TSL>& TKCPTClassification::MethodNames()
{
    static const std::vector<TSL> names = {Same("NEN rule"), Same("CUR rule"), Same("3-type rule"),
                                           Same("qc only rule"), Same("User defined")};
    return names;
}

// Throws for an index outside the methods. The list can be changed even through a const
// classification, because constness does not pass through the owning pointer.
TKCPTSoilTypeList& TKCPTClassification::GetRuleList(int Index) const
{
    if (Index < 0 || Index >= kMethodCount)
        throw ECPTClassificationError("Invalid classification method " + std::to_string(Index));
    return *RuleLists[static_cast<std::size_t>(Index)];
}

void TKCPTClassification::BuildBuiltInRules(const std::vector<std::string>& SoilNames)
{
    FillRules(*RuleLists[kThreeTypeRule], kThreeTypeRules, SoilNames);
    FillRules(*RuleLists[kQcOnlyRule], kQcOnlyRules, SoilNames);
    FillRules(*RuleLists[kCURRule], kCURRules, SoilNames);
    FillRules(*RuleLists[kNENRule], kNENRules, SoilNames);
}

// Returns the error text, empty on success, and keeps it in UserRulesError as well. The
// constructor can thus go on when the stored rules are bad.
std::string TKCPTClassification::ReadUserRulesFromRegistry()
{
    UserRulesError.clear();
    try {
        UserRules().ReadFromRegistry();
    } catch (const Exception& e) {
        // Rules read before the failure must not remain as half a set; the NEN rule takes over so
        // that a usable method is selected.
        UserRules().ClearRules();
        Method = kNENRule;
        UserRulesError = e.Message();
    }
    return UserRulesError;
}

std::string TKCPTClassification::ReadUserRulesFromFile(TKTextReader& F, int Version)
{
    try {
        // Only a failed rule check is turned into a returned text. Other exceptions, such as those
        // of reading the file, go on to the caller, and UserRulesError is not touched.
        UserRules().ReadFromFile(F, Version);
    } catch (const ECPTRuleCheckError& e) {
        UserRules().ClearRules();
        Method = kNENRule;
        return e.Message();
    }
    return {};
}

void TKCPTClassification::ReadDefaultMethod()
{
    try {
        TKRegistry registry(TKRegistryRoot::CurrentUser);
        if (registry.OpenKey(TKCPTSoilTypeList::kPreferencesKey, true)) {
            const std::int32_t value = registry.ReadIntegerDefault("Default Method", 0);
            registry.CloseKey();
            // Tested before the cast to eight bits, where 256 would turn into a valid-looking 0. A
            // value that is absent reads as 0 and passes.
            if (value < 0 || value > kUserDefined)
                DefaultMethod = Method;
            else
                DefaultMethod = static_cast<std::uint8_t>(value);
        }
    } catch (const Exception&) {
        DefaultMethod = Method;
    }
}

// Unlike the reading counterpart this catches nothing, so a registry exception reaches the caller.
void TKCPTClassification::WriteDefaultMethod() const
{
    TKRegistry registry(TKRegistryRoot::CurrentUser);
    if (registry.OpenKey(TKCPTSoilTypeList::kPreferencesKey, true)) {
        registry.WriteInteger("Default Method", DefaultMethod);
        registry.CloseKey();
    }
}

void TKCPTClassification::ReadStressDependentModel()
{
    try {
        TKRegistry registry(TKRegistryRoot::CurrentUser);
        if (registry.OpenKey(TKCPTSoilTypeList::kPreferencesKey, true)) {
            // Exactly 1 switches the option on; an absent value or another number switches it off.
            StressDependent = registry.ReadIntegerDefault("Stress dependent model", 0) == 1;
            registry.CloseKey();
        }
    } catch (const Exception&) {
        // The option stays as it was.
    }
}

void TKCPTClassification::WriteStressDependentModel() const
{
    TKRegistry registry(TKRegistryRoot::CurrentUser);
    if (registry.OpenKey(TKCPTSoilTypeList::kPreferencesKey, true)) {
        registry.WriteInteger("Stress dependent model", StressDependent ? 1 : 0);
        registry.CloseKey();
    }
}

// Builds one borderline for each rule of the current method, in rule order, so an index that
// Classify returns is also an index into the rule list.
std::vector<TKCPTBorderline> TKCPTClassification::Borderlines() const
{
    const TKCPTSoilTypeList& rules = GetRuleList(Method);
    std::vector<TKCPTBorderline> lines;
    lines.reserve(static_cast<std::size_t>(rules.Count()));
    for (int i = 0; i < rules.Count(); ++i)
        lines.emplace_back(*rules.GetRule(i));
    return lines;
}

// Builds all borderlines anew at each call. A loop over intervals should build them once and use
// the overload below, as FillLayers does.
int TKCPTClassification::Classify(const TKCPTData& CPT, int k) const
{
    return Classify(CPT, k, Borderlines());
}

int TKCPTClassification::Classify(const TKCPTData& CPT, int k, const std::vector<TKCPTBorderline>& Lines)
{
    using TOrder = TKCPTBorderline::TOrder;
    const double q = CPT.GetSmoothedMeanQc(k);
    const double r = CPT.GetSmoothedMeanFrictionNumber(k);
    const std::size_t count = Lines.size();
    // Has to come before Lines[0] and before count - 1, which would wrap round for an empty list.
    if (count == 0) return -1;
    // The first rule whose borderline lies at or below q; the last rule's answer stands.
    const double logQ = std::log10(q);
    std::size_t i = 0;
    TOrder order = Lines[0].CompareQc(r, q, logQ);
    while (order == TOrder::Above && i < count - 1)
        order = Lines[++i].CompareQc(r, q, logQ);
    // With the 3-type rules, friction 0 and qc 0.1, the first line at 0.5 is above and the second
    // at 0.01 is not, so the answer is 1. A point below all the lines gives -1, undetermined.
    return order == TOrder::AtMost ? static_cast<int>(i) : -1;
}

// Throws at the first rule that cannot be used. Both pointers are optional: SoilNames collects the
// names in rule order, duplicates included, and SoilList makes it test that each name is a known
// soil.
void TKCPTClassification::CheckRules(const TKSoilList* SoilList, std::vector<std::string>* SoilNames,
                                     bool ForInterpret) const
{
    const TKCPTSoilTypeList& rules = GetRuleList(Method);
    std::string hint;
    // The hint sends the user to the dialog for user-defined rules, so the built-in methods go
    // without it.
    if (Method == kUserDefined) hint = "\r\n" + UIText(ForInterpret ? kHintInterpret : kHintCollect);
    if (rules.Count() == 0) throw ECPTClassificationError(UIText(kRulesEmpty) + hint);
    for (int i = 0; i < rules.Count(); ++i) {
        const std::string& name = rules.GetRule(i)->SoilName;
        if (name.empty())
            throw ECPTClassificationMaterialError(UIText(kEmptySoilName) + std::to_string(i + 1) + ". " +
                                                  hint);
        if (SoilNames) SoilNames->push_back(name);
        if (SoilList && SoilList->FindSoil(name) == nullptr)
            throw ECPTClassificationMaterialError(UIText(kInvalidSoilName) + std::to_string(i + 1) + " (" +
                                                  name + ")." + hint);
    }
}

// Writes one layer for each run of intervals with the same class. The result is true when the
// write position reached kMaxLayers; with fewer than two intervals nothing is touched, not even
// cleared.
bool TKCPTClassification::FillLayers(const TKCPTData& CPT, TKLayers& Layers, bool ClearFirst) const
{
    const int N = AveragedIntervals(CPT);
    if (N < 2) return false;
    const TKCPTSoilTypeList& rules = GetRuleList(Method);
    const std::string undetermined = TKSoilList::UndeterminedSoilName();
    auto materialName = [&](int c) { return c < 0 ? undetermined : rules.GetRule(c)->SoilName; };
    const std::vector<TKCPTBorderline> lines = Borderlines();

    int c = Classify(CPT, 1, lines);
    int s = 1;
    if (ClearFirst) Layers.ClearLayers();
    int j = 1;
    // A ground level that was never given is no level to start from.
    if (TKCPTData::IsValidValue(CPT.GroundLevel, CPTVoidValue) && Boundary(CPT, 1) < CPT.GroundLevel) {
        // The stretch between ground level and the first boundary has no measurements, so it
        // becomes an undetermined layer and the classified ones start at 2.
        Layers.SetTopLevel(1, CPT.GroundLevel);
        Layers.SetBottomLevel(1, Boundary(CPT, 1));
        Layers.SetMaterialIndex(1, 2);
        Layers.SetMaterialName(1, undetermined);
        j = 2;
    }
    for (;;) {
        // s is the first interval of the run and k looks for the first one of another class. With
        // classes 3, 3, 5 the run starts at 1 and stops at k = 3, so the layer reaches from
        // boundary 1 to boundary 3 and the next starts there.
        int k = s;
        int ck;
        do {
            ++k;
            ck = Classify(CPT, k, lines);
        } while (ck == c && k < N);
        Layers.SetTopLevel(j, Boundary(CPT, s));
        Layers.SetBottomLevel(j, Boundary(CPT, k));
        // Index 2 stands for undetermined and the rules follow from 3, so rule 0 gets 3.
        Layers.SetMaterialIndex(j, c < 0 ? 2 : c + 3);
        Layers.SetMaterialName(j, materialName(c));
        ++j;
        // j is already the next free position, so at most kMaxLayers - 1 layers are written. That
        // leaves room for one more in FitLayersToCPT.
        if (k == N || j == TKLayers::kMaxLayers) break;
        s = k;
        c = ck;
    }
    return j >= TKLayers::kMaxLayers;
}

bool TKCPTClassification::InterpretCPTCollectSoilNames(const TKCPTData& CPT, TKLayers& Layers,
                                                       std::vector<std::string>& SoilNames)
{
    // Collected in a local list first, so the caller's SoilNames stays as it was when CheckRules
    // throws.
    std::vector<std::string> names;
    CheckRules(nullptr, &names, false);
    SoilNames.insert(SoilNames.end(), names.begin(), names.end());
    const bool limit = FillLayers(CPT, Layers, false);
    FitLayersToCPT(CPT, Layers);
    return limit;
}

bool TKCPTClassification::InterpretCPT(TKCPTData& CPT, TKLayers& Layers, const TKSoilList& SoilList)
{
    // Clears InSecondPass on every way out, exceptions included; a flag left on would suppress the
    // second pass of the next interpretation.
    struct TPassReset {
        bool& Flag;
        ~TPassReset() { Flag = false; }
    } reset{InSecondPass};
    // Checked before FillLayers clears anything, so unusable rules leave the existing layers in
    // place.
    CheckRules(&SoilList, nullptr, true);
    if (AveragedIntervals(CPT) < 2) return false;
    const bool limit = FillLayers(CPT, Layers, true);
    FitLayersToCPT(CPT, Layers);
    // The nested call from SecondPass finds InSecondPass set and stops here, which keeps the
    // recursion one level deep.
    if (Method == kNENRule && StressDependent && !InSecondPass) SecondPass(CPT, Layers, SoilList);
    return limit;
}

// Uses the layers of the first pass to estimate the stresses, corrects the qc of a copy with them
// and classifies that copy. The measured values in CPT keep their values.
void TKCPTClassification::SecondPass(TKCPTData& CPT, TKLayers& Layers, const TKSoilList& SoilList)
{
    auto* cptLayers = dynamic_cast<TKCPTLayers*>(&Layers);
    std::unique_ptr<TKCPTLayers> temporary;
    if (cptLayers == nullptr) {
        // A plain layer set: the pass works on a CPT layer set and hands the result back.
        temporary = std::make_unique<TKCPTLayers>();
        temporary->AssignLayers(&Layers);
        cptLayers = temporary.get();
    }
    cptLayers->FillUndeterminedEnds();
    std::unique_ptr<TKCPTData> copy = TKCPTData::CreateCopy(&CPT);
    // The layers must not keep pointing at the copy, which dies with this function. Declared after
    // the copy, this guard is destroyed before it, also when an exception passes through.
    struct TRestore {
        TKCPTLayers& L;
        TKCPTData& C;
        ~TRestore() { L.CPT = &C; }
    } restore{*cptLayers, CPT};
    cptLayers->CPT = copy.get();
    CorrectQcForStress(*copy, *cptLayers, SoilList);
    // Classify reads averaged values, so without a new averaging the corrected qc would have no
    // effect.
    copy->BuildAveragedLayers(copy->DepthRange);
    // Must be set before the nested call, which would otherwise start a second pass of its own,
    // without end.
    InSecondPass = true;
    InterpretCPT(*copy, *cptLayers, SoilList);
    CPT.IsInterpretationModelStressDependent = true;
    if (temporary) Layers.AssignLayers(temporary.get());
}

// Closes the gaps between the layer set and the CPT's top and bottom with undetermined layers.
// Gaps within the level tolerance are left, and so are those for which no layer is free.
void TKCPTClassification::FitLayersToCPT(const TKCPTData& CPT, TKLayers& Layers) const
{
    if (AveragedIntervals(CPT) < 1) return;
    const double top = Boundary(CPT, 1);
    const double bottom = CPT.GetBottomLevel();
    const std::string undetermined = TKSoilList::UndeterminedSoilName();
    int n = Layers.GetLayerCount();
    if (n == 0) {
        // Nothing classified: one undetermined layer over the whole CPT.
        if (top - bottom > TKLayers::kLevelTolerance) {
            Layers.SetTopLevel(1, top);
            Layers.SetBottomLevel(1, bottom);
            Layers.SetMaterialIndex(1, -1);
            Layers.SetMaterialName(1, undetermined);
        }
        return;
    }
    if (top - Layers.GetTopLevel(1) > TKLayers::kLevelTolerance && n < TKLayers::kMaxLayers) {
        // Moves from the last layer to the first, because each write goes one place down and would
        // otherwise overwrite a layer not yet moved.
        for (int i = n; i >= 1; --i) {
            Layers.SetTopLevel(i + 1, Layers.GetStoredTopLevel(i));
            Layers.SetBottomLevel(i + 1, Layers.GetStoredBottomLevel(i));
            Layers.SetMaterialIndex(i + 1, Layers.GetMaterialIndex(i));
            Layers.SetMaterialName(i + 1, Layers.GetMaterialName(i));
        }
        Layers.SetTopLevel(1, top);
        // Layer 2 is the former first layer, so the new one ends exactly where that begins.
        Layers.SetBottomLevel(1, Layers.GetStoredTopLevel(2));
        Layers.SetMaterialIndex(1, -1);
        Layers.SetMaterialName(1, undetermined);
        // The test of the bottom below needs the new count, both to find the last layer and to
        // respect the maximum.
        ++n;
    }
    if (Layers.GetBottomLevel(n) - bottom > TKLayers::kLevelTolerance && n < TKLayers::kMaxLayers) {
        Layers.SetTopLevel(n + 1, Layers.GetStoredBottomLevel(n));
        Layers.SetBottomLevel(n + 1, bottom);
        Layers.SetMaterialIndex(n + 1, -1);
        Layers.SetMaterialName(n + 1, undetermined);
    }
}

double TKCPTClassification::GetVerticalEffectiveStress(const TKCPTLayers& Layers, const TKSoilList& SoilList,
                                                       double Level) const
{
    // The column is built anew at each call; for many levels it is cheaper to build one and reuse
    // it, as CorrectQcForStress does.
    const TStressColumn column(Layers, SoilList);
    return column.At(Layers, Level);
}

void TKCPTClassification::CorrectQcForStress(TKCPTData& CPT, const TKCPTLayers& Layers,
                                             const TKSoilList& SoilList) const
{
    const TStressColumn column(Layers, SoilList);
    for (int row = 1; row <= CPT.GetRowCount() - 1; ++row) {
        const double level = CPT.GetLevel(row);
        const double qc = CPT.GetQc(row);
        const int layer = Layers.LayerAtLevel(level);
        const TKSoil* soil = column.SoilOf(layer);
        if (soil == nullptr) continue;
        const int type = soil->SoilSoilType;
        // Soils of other types keep their measured qc.
        if (type != 0 && type != 1 && type != 6) continue;
        // A scaled void value would no longer equal the void marker and would pass for a
        // measurement.
        if (!TKCPTData::IsValidValue(qc, CPT.QcVoid) || !TKCPTData::IsValidValue(level, CPT.LevelVoid)) continue;
        const double s = column.At(Layers, level);
        // Scales qc to a reference stress of 100: at stress 50 a qc of 10 becomes 10 * 2^0.67,
        // about 15.9, and at 200 about 6.3. The test keeps out both the -1 of an unknown stress
        // and a division by zero.
        if (s > 0.0) CPT.SetQc(row, qc * std::pow(100.0 / s, 0.67));
    }
}

void CreateCPTClassification(const std::string& TableFileName)
{
    // The new object is complete before the old one is destroyed, so an exception keeps the old
    // one. After success, references taken from CPTClassification earlier are no longer valid.
    Instance() = std::make_unique<TKCPTClassification>(TableFileName);
}

void FreeCPTClassification() noexcept
{
    Instance().reset();
}

bool HasCPTClassification()
{
    return Instance() != nullptr;
}

TKCPTClassification& CPTClassification()
{
    // Throws instead of dereferencing a null pointer when called before CreateCPTClassification or
    // after FreeCPTClassification.
    if (!Instance())
        throw ECPTClassificationMissing(
            "The CPT classification does not exist: the site data modules were not started");
    return *Instance();
}
