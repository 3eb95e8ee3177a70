/*
 * Turns a one-based row number into keys, characteristic values and finally a soil material.
 * SetRow stores the row's keys and reads the values from the model's table column; names, soil
 * type and colour are worked out from those keys on demand, and CreateSoil copies the lot into a
 * new TKSoil. SetRow therefore has to come first: before it, an object describes Gravel with zero
 * values. AddMaterialTableRows runs that sequence for a list of rows and passes each result to the
 * target list.
 */
#include "PLMaterialTable.h"

#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKSoil.h"
#include "MKSoilList.h"

namespace {

using TTable = TKNEN9997TableCharacValuesSoilProperties;

// Zero-based indexes: Main into kMain, Sub into both kSub and kSubShort, Consistency into
// kConsistency. A row's position in kRows is its number, so reordering the rows changes what
// callers get.
struct TRowKeys {
    int Main, Sub, Consistency;
};

// Main type, sub type, consistency of the 26 rows.
constexpr TRowKeys kRows[TPLMaterialTable::kRowCount] = {
    {0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 1, 0}, {0, 1, 1}, {0, 1, 2}, {1, 2, 0}, {1, 2, 1}, {1, 2, 2},
    {1, 0, 1}, {1, 1, 0}, {2, 3, 3}, {2, 3, 1}, {2, 3, 2}, {2, 4, 2}, {3, 2, 3}, {3, 2, 1}, {3, 2, 2},
    {3, 3, 3}, {3, 3, 1}, {3, 3, 2}, {3, 4, 2}, {3, 5, 3}, {3, 5, 1}, {4, 6, 3}, {4, 7, 1},
};

const char* const kMain[] = {"Gravel", "Sand", "Loam", "Clay", "Peat"};
const char* const kSub[] = {"slightly silty", "very silty", "clean", "slightly sandy",
                            "very sandy", "organic", "not preloaded", "moderate preloaded"};
// Same order as kSub, because one SubType indexes both arrays.
const char* const kSubShort[] = {"sl sil", "ve sil", "clean", "sl san", "ve san", "organ", "not pl", "mod pl"};
const char* const kConsistency[] = {"loose", "moderate", "stiff", "weak", "modstiff"};

template <std::size_t N> std::string Pick(const char* const (&Names)[N], int Index)
{
    // The key fields are public, so an index may lie outside the array; it then gives an empty
    // name.
    return Index >= 0 && Index < static_cast<int>(N) ? Names[Index] : "";
}

} // namespace

void TPLMaterialTable::SetRow(int Row, TPLModel Model, const TTable& Table)
{
    // Row 15 reads kRows[14], {2, 4, 2}, which is very sandy loam, stiff. For a row out of range
    // the values below are still read, with the keys the object already had.
    if (Row >= 1 && Row <= kRowCount) {
        const TRowKeys& k = kRows[Row - 1];
        MainType = k.Main;
        SubType = k.Sub;
        Consistency = k.Consistency;
    }
    const int column = ValueColumn(Model);
    auto value = [&](int Parameter) { return Table.GetValue(MainType, SubType, Consistency, column, Parameter); };
    GamDry = value(TTable::tpGamDry);
    GamWet = value(TTable::tpGamWet);
    Phi = value(TTable::tpPhi);
    if (Model == TPLModel::ShallowFoundations) {
        Cohesion = value(TTable::tpCohesion);
        Fundrained = value(TTable::tpFundrained);
        Cc = value(TTable::tpCc);
        Ca = value(TTable::tpCa);
    } else {
        // Clears what an earlier call for shallow foundations may have left in the same object.
        Cohesion = Fundrained = Cc = Ca = 0.0;
    }
}

int TPLMaterialTable::GetSoilType() const
{
    switch (MainType) {
    case 1: return 1;
    // Row 15 (sub type 4) gives 6, rows 12 to 14 give 2. Clay with sub type 4, row 22, stays 3.
    case 2: return SubType == 4 ? 6 : 2;
    case 3: return 3;
    case 4: return 4;
    default: return 0;
    }
}

std::string TPLMaterialTable::GetMainTypeName() const { return Pick(kMain, MainType); }
std::string TPLMaterialTable::GetSubTypeName() const { return Pick(kSub, SubType); }
std::string TPLMaterialTable::GetSubTypeShortName() const { return Pick(kSubShort, SubType); }
std::string TPLMaterialTable::GetConsistencyName() const { return Pick(kConsistency, Consistency); }

std::string TPLMaterialTable::GetMaterialName() const
{
    return GetMainTypeName() + ", " + GetSubTypeShortName() + ", " + GetConsistencyName();
}

std::int32_t TPLMaterialTable::SoilTypeColor(int SoilType)
{
    switch (SoilType) {
    case 0: return 0xACACAC;
    case 1: return 0x55FFFF;
    case 2: return 0x5984DD;
    case 3: return 0x91A500;
    case 4: return 0x5AD7DA;
    // Soil type 6 has no case of its own and gets this colour.
    default: return 0x74B67D;
    }
}

std::unique_ptr<TKSoil> TPLMaterialTable::CreateSoil() const
{
    auto soil = std::make_unique<TKSoil>();
    const int type = GetSoilType();
    soil->SoilGamDry = GamDry;
    soil->SoilGamWet = GamWet;
    soil->SoilSoilType = static_cast<std::int8_t>(type);
    soil->SoilColor = SoilTypeColor(type);
    soil->SoilDiameterD50 = type == 0 ? 1.2 : type == 1 ? 0.3 : 0.0;
    soil->SoilPhi = Phi;
    // This and the next three values are zero unless SetRow was called for shallow foundations.
    soil->SoilCohesion = Cohesion;
    soil->SoilCu = Fundrained;
    soil->SoilCcIndex = Cc;
    soil->SoilCa = Ca;
    soil->CalculatePorosityAndVoidRatio();
    soil->SetName(GetMaterialName());
    return soil;
}

int AddMaterialTableRows(const std::vector<int>& Rows, TPLModel Model, const TTable& Table, TKSoilList& Target)
{
    int added = 0;
    for (int row : Rows) {
        // Tested here because SetRow would leave the new object at its default keys, and row 0 or
        // 27 would be added as a gravel.
        if (row < 1 || row > TPLMaterialTable::kRowCount)
            continue;
        TPLMaterialTable m;
        m.SetRow(row, Model, Table);
        std::unique_ptr<TKSoil> soil = m.CreateSoil();
        // Replaces the plain name from CreateSoil. Soils added earlier in this loop are already in
        // Target, so a repeated row gets a name of its own.
        soil->SetName(Target.GetUniqueName(m.GetMaterialName()));
        if (Target.AddSoil(soil))
            ++added;
    }
    return added;
}
