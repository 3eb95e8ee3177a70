/*
 * Moves soil materials between a collection and an editable table, and carries changed names on to
 * the layers of the profiles. SetupMaterialColumns lays out the columns first, FillMaterialGrid
 * then writes one row per material, and StoreMaterialGrid reads the rows back. A hidden column
 * ties each row to its material by the place in the collection, so the collection must not be
 * reordered or shortened between filling and storing. The column numbers follow from the order of
 * the parameter names, which all functions take from the same list.
 */
#include "PLMaterialsTableRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>

#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilParameters.h"
#include "MKUtils.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"

const TSL SPLMaterialNotApplicable{"N.A.", "N.A.", "N.A.", "N.A.", "N.A."};
const TSL SPLMaterialInUse{"Materiaal %s wordt gebruikt door %d profiel(en).", "Material %s is in use by %d profile(s).",
                           "Material %s is in use by %d profile(s).", "Material %s is in use by %d profile(s).",
                           "Material %s is in use by %d profile(s)."};
const TSL SPLEmptySoilType{"Leeg soiltype is niet toegestaan.", "Empty soiltype is not allowed.",
                           "Empty soiltype is not allowed.", "Empty soiltype is not allowed.",
                           "Empty soiltype is not allowed."};
const TSL SPLRowWord{"rij ", "row ", "row ", "row ", "row "};

namespace {

const TKParameters& S()
{
    return SoilParameters();
}

// The soil types the table offers, by their codes.
constexpr int kOfferedTypes[] = {0, 1, 2, 6, 3, 4};

// The position in this list is the soil type's code, so the order must not change. Codes 5 to 7
// have a name but are not among the offered types.
const char* const kTypeNames[] = {"Gravel", "Sand", "Loam", "Clay", "Peat", "Tertiaryclay", "Sandy Loam", "Clayey Sand"};

std::string TypeName(int Code)
{
    return Code >= 0 && Code < 8 ? kTypeNames[Code] : "";
}

// The name must match exactly, letter case included. An empty cell gives -1, which
// StoreMaterialGrid refuses.
int TypeCode(const std::string& Name)
{
    for (int c = 0; c < 8; ++c)
        if (Name == kTypeNames[c])
            return c;
    return -1;
}

bool IsOffered(int Code)
{
    return std::find(std::begin(kOfferedTypes), std::end(kOfferedTypes), Code) != std::end(kOfferedTypes);
}

// A language outside 0 to 4 takes the nearest slot; a parameter without set information gives an
// empty list.
std::vector<std::string> OptionTexts(const std::string& Parameter, int Language)
{
    std::vector<std::string> texts;
    if (const TParameterSetInfoType* info = S().GetSetInfo(Parameter))
        for (const auto& item : info->Items)
            texts.push_back(item.Captions[static_cast<std::size_t>(std::clamp(Language, 0, 4))]);
    return texts;
}

// The enumeration's stored value (option value - 1) of an option text; -1 when none.
int OptionValueOf(const std::string& Parameter, const std::string& Text)
{
    // The captions of every language are compared, so a cell still reads back when it was filled
    // in another language. The option with value 1 is stored as 0.
    if (const TParameterSetInfoType* info = S().GetSetInfo(Parameter))
        for (const auto& item : info->Items)
            for (const std::string& caption : item.Captions)
                if (!caption.empty() && caption == Text)
                    return item.Value - 1;
    return -1;
}

std::string OptionTextOf(const std::string& Parameter, int Stored)
{
    if (const TParameterSetInfoType* info = S().GetSetInfo(Parameter))
        for (const auto& item : info->Items)
            if (item.Value == Stored + 1)
                return UIText(item.Captions);
    return {};
}

// Names in order ignoring letter case.
bool NameBefore(const std::string& A, const std::string& B)
{
    // The characters are taken as unsigned because tolower is undefined for negative values other
    // than EOF.
    return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](unsigned char x, unsigned char y) {
        return std::tolower(x) < std::tolower(y);
    });
}

bool IsUndetermined(const TKSoil& Soil)
{
    return SameTextAscii(Soil.GetName(), TKSoilList::UndeterminedSoilName());
}

} // namespace

const std::vector<std::string>& MaterialParameters()
{
    // Built once, at the first call; the order of the names fixes the column numbers for the rest
    // of the run.
    static const std::vector<std::string> names = [] {
        TKSoilDefinition d;
        d.AddFoundationModule();
        return d.Names();
    }();
    return names;
}

int MaterialColumn(const std::string& Parameter)
{
    const auto& names = MaterialParameters();
    const auto at = std::find(names.begin(), names.end(), Parameter);
    // The first parameter stands in column 2, after the identity column. 0 means that there is no
    // such column, and callers test for it.
    return at == names.end() ? 0 : static_cast<int>(at - names.begin()) + 2;
}

int MaterialModuleOfModel(int Model)
{
    // Every model other than 1 and 2 gets module 8, unknown numbers included.
    return Model == 1 ? 9 : Model == 2 ? 10 : 8;
}

std::vector<std::string> OfferedSoilTypeNames()
{
    std::vector<std::string> names;
    for (int c : kOfferedTypes)
        names.push_back(TypeName(c));
    return names;
}

void SetupMaterialColumns(TKTableGrid& Grid, int Language)
{
    const auto& names = MaterialParameters();
    Grid.SetColumnCount(static_cast<int>(names.size()) + 1);
    Grid.SetTextColumn(kMaterialIdentityColumn, 10, false, false, false, true);
    Grid.Column(kMaterialIdentityColumn).Visible = false;
    Grid.Column(kMaterialIdentityColumn).Caption = "Identifier";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int c = static_cast<int>(i) + 2;
        const std::string& name = names[i];
        auto& col = Grid.Column(c);
        const TParameterValueType type = S().GetValueType(name);
        // The three special columns are recognised by name before the value type is looked at, so
        // their type cannot lead them into a general branch.
        if (name == "SoilName") {
            Grid.SetTextColumn(c, 25, false, false, false, false);
            Grid.Column(c).MaxLength = 25;
            Grid.NameColumn = c;
        } else if (name == "SoilColor") {
            Grid.SetTextColumn(c, 10, false, false, false, true);
            col.ReadOnly = true;
        } else if (name == "SoilSoilType") {
            Grid.SetComboColumn(c, OfferedSoilTypeNames());
            // Empty must be possible here because FillMaterialRow leaves the cell blank for a soil
            // type that is not offered.
            col.EmptyAllowed = true;
        } else if (type == ptBoolean) {
            Grid.SetCheckColumn(c);
        } else if (type == ptEnumeration) {
            Grid.SetComboColumn(c, OptionTexts(name, Language));
        } else {
            Grid.SetColumnFromParameter(c, S(), name, false, false, false, false);
        }
        std::string caption = S().GetDisplayCaption(name, Language);
        std::replace(caption.begin(), caption.end(), '@', ' ');
        col.Caption = name == "SoilColor" ? std::string(" ") : ColumnHeadingText(caption, S().GetUnit(name, Language), 2);
    }
    // An empty number cell is no error: StoreMaterialGrid then leaves the material's value as it
    // was.
    Grid.CheckEmptyCells = false;
}

void ShowMaterialModule(TKTableGrid& Grid, int Module)
{
    TKSoilDefinition d;
    // Modules outside 7 to 10 are shown as module 8.
    d.AddModule(static_cast<std::uint8_t>(Module >= 7 && Module <= 10 ? Module : 8));
    const auto& names = MaterialParameters();
    // Only the visibility changes. Hidden columns keep their cells, and StoreMaterialGrid reads
    // them like the visible ones.
    for (std::size_t i = 0; i < names.size(); ++i)
        Grid.Column(static_cast<int>(i) + 2).Visible = d.Contains(names[i]);
}

int CountProfilesUsing(const TPLGeometry1DWithCPTList* Profiles, const std::string& Name)
{
    if (!Profiles)
        return 0;
    int n = 0;
    for (int i = 0; i < Profiles->Count(); ++i) {
        const TPLGeometry1D* profile = Profiles->GetProfile(i);
        if (!profile)
            continue;
        for (int l = 0; l < profile->GetLayerCount(); ++l)
            if (SameTextAscii(profile->GetMaterialName(l), Name)) {
                ++n;
                // One matching layer is enough: a profile with the material in three layers still
                // counts once.
                break;
            }
    }
    return n;
}

std::string MaterialInUseMessage(const std::string& Name, int Count)
{
    // In English, Clay with a count of 2 gives "Material 'Clay' is in use by 2 profile(s)."
    return FormatPoint(UIText(SPLMaterialInUse), {"'" + Name + "'", Count});
}

void FillMaterialRow(TKTableGrid& Grid, int Row, const TKSoil& Soil)
{
    const auto& names = MaterialParameters();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int c = static_cast<int>(i) + 2;
        const std::string& name = names[i];
        const TParameterValueType type = S().GetValueType(name);
        const double value = Soil.GetValueByName(name, false);
        std::string text;
        if (name == "SoilName")
            text = Soil.GetName();
        else if (name == "SoilColor")
            text = std::to_string(Soil.SoilColor);
        else if (name == "SoilSoilType")
            text = IsOffered(Soil.SoilSoilType) ? TypeName(Soil.SoilSoilType) : std::string();
        else if (type == ptBoolean)
            text = value > 0 ? "1" : "0";
        else if (type == ptEnumeration)
            text = OptionTextOf(name, static_cast<int>(std::trunc(value)));
        else
            text = Trim(S().FormatValue(name, value));
        Grid.SetCell(c, Row, text);
    }
    // Must come last, since it reads the soil type, D50 and cone resistance type cells written
    // above.
    UpdateMaterialRowCells(Grid, Row);
}

// Brings the cells that depend on another cell of the row in line with it: D50 with the soil type,
// the maximum cone resistance with its type. It works from the cell texts alone, so it also suits
// a row edited after filling.
void UpdateMaterialRowCells(TKTableGrid& Grid, int Row)
{
    const int type = MaterialColumn("SoilSoilType"), d50 = MaterialColumn("SoilDiameterD50");
    if (type && d50) {
        const int code = TypeCode(Grid.Cell(type, Row));
        // Only gravel (0) and sand (1) have a D50. An empty or unknown type gives -1 and is
        // treated like a fine soil.
        const bool grains = code == 0 || code == 1;
        if (!grains) {
            Grid.SetCell(d50, Row, UIText(SPLMaterialNotApplicable));
        } else if (Grid.Cell(d50, Row) == UIText(SPLMaterialNotApplicable)) {
            // Coming back from a fine soil, the cell takes the D50 of a newly made soil, not the
            // number it held before. A number already present stays.
            const TKSoil fresh;
            Grid.SetCell(d50, Row, Trim(S().FormatValue("SoilDiameterD50", fresh.SoilDiameterD50)));
        }
        Grid.SetCellEditable(d50, Row, grains);
    }
    const int coneType = MaterialColumn("SoilMaxConeResistType"), cone = MaterialColumn("SoilMaxConeResist");
    if (coneType && cone) {
        // The option stored as 0 fixes the cone resistance; with any other option the cell can be
        // edited.
        const std::string standard = OptionTextOf("SoilMaxConeResistType", 0);
        Grid.SetCellEditable(cone, Row, Grid.Cell(coneType, Row) != standard);
    }
}

void MarkMaterialRowNew(TKTableGrid& Grid, int Row)
{
    // An empty identity does not read as a number, so StoreMaterialGrid adds the row as a new
    // material. Row numbers outside the table are ignored.
    if (Row >= 1 && Row <= Grid.RowCount())
        Grid.SetCell(kMaterialIdentityColumn, Row, "");
}

void FillMaterialGrid(TKTableGrid& Grid, const TKSoilList& Soils, const TPLGeometry1DWithCPTList* Profiles,
                      bool UsedOnly, const std::vector<std::string>& StandardNames)
{
    // Each material is paired with its place in the collection before sorting, because afterwards
    // the row number no longer tells it.
    std::vector<std::pair<const TKSoil*, int>> rows;
    for (int i = 0; i < Soils.Count(); ++i) {
        const TKSoil& soil = Soils.GetSoil(i);
        if (IsUndetermined(soil))
            continue;
        if (UsedOnly && CountProfilesUsing(Profiles, soil.GetName()) == 0)
            continue;
        rows.emplace_back(&soil, i);
    }
    // The stable sort keeps names that differ only in letter case in the order of the collection.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return NameBefore(a.first->GetName(), b.first->GetName()); });
    Grid.SetRowCount(static_cast<int>(rows.size()));
    const int name = MaterialColumn("SoilName");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        Grid.SetCell(kMaterialIdentityColumn, row, std::to_string(rows[r].second));
        FillMaterialRow(Grid, row, *rows[r].first);
        // Standard materials are recognised by name, so their name cell is locked; this leaves
        // their other cells as FillMaterialRow set them.
        const bool standard = std::any_of(StandardNames.begin(), StandardNames.end(), [&](const std::string& s) {
            return SameTextAscii(s, rows[r].first->GetName());
        });
        Grid.SetCellEditable(name, row, !standard);
    }
}

// Works in two stages: all rows are read into separate soils, and only then is the collection
// changed, so an exception for a bad cell leaves it untouched. DeleteMissing removes each material
// without a row, except undetermined ones. After a fill with UsedOnly that would include the
// unused materials the table left out.
void StoreMaterialGrid(TKTableGrid& Grid, TKSoilList& Soils, TPLGeometry1DWithCPTList* Profiles, bool DeleteMissing)
{
    Grid.CheckTable();
    const auto& names = MaterialParameters();
    const int typeColumn = MaterialColumn("SoilSoilType");
    struct TRow {
        int Source = -1; // place in the collection, -1 for a new material
        std::unique_ptr<TKSoil> Soil;
    };
    std::vector<TRow> rows;
    std::map<int, int> used; // source place -> row
    for (int r = 1; r <= Grid.RowCount(); ++r) {
        TRow row;
        int source = -1;
        // A place counts only once: if two rows both hold 4, the first updates material 4 and the
        // second becomes a new material. Unreadable or out-of-range identities also make a new
        // one.
        if (TryStrToInt(Trim(Grid.Cell(kMaterialIdentityColumn, r)), source) && source >= 0 && source < Soils.Count() &&
            used.emplace(source, r).second)
            row.Source = source;
        // Starting from a copy preserves the values of cells that are skipped below.
        row.Soil = row.Source >= 0 ? TKSoil::CreateCopy(&Soils.GetSoil(row.Source)) : std::make_unique<TKSoil>();
        if (TypeCode(Grid.Cell(typeColumn, r)) < 0 || !IsOffered(TypeCode(Grid.Cell(typeColumn, r)))) {
            // The failing cell is recorded in the grid before throwing, so that the caller can
            // find it.
            Grid.FailedColumn = typeColumn;
            Grid.FailedRow = r;
            throw EKTableError(UIText(SPLEmptySoilType) + "(" + UIText(SPLRowWord) + std::to_string(r) + ")");
        }
        for (std::size_t i = 0; i < names.size(); ++i) {
            const int c = static_cast<int>(i) + 2;
            const std::string& name = names[i];
            const std::string cell = Grid.Cell(c, r);
            const TParameterValueType type = S().GetValueType(name);
            if (name == "SoilName") {
                row.Soil->SetName(Trim(cell));
            } else if (name == "SoilColor") {
                int colour = 0;
                if (TryStrToInt(cell, colour))
                    row.Soil->SoilColor = colour;
            } else if (name == "SoilSoilType") {
                row.Soil->SoilSoilType = static_cast<std::int8_t>(TypeCode(cell));
            } else if (type == ptBoolean) {
                row.Soil->SetValueByName(name, 9999, cell == "1" ? 1.0 : 0.0);
            } else if (type == ptEnumeration) {
                // A text that is none of the options gives -1, and the value stays as it was.
                const int value = OptionValueOf(name, cell);
                if (value >= 0)
                    row.Soil->SetValueByName(name, 9999, value);
            } else if (cell == UIText(SPLMaterialNotApplicable) || Trim(cell).empty()) {
                // Not applicable to the soil type (D50 of a fine soil) or left empty: the value stays.
            } else {
                // The cell is checked before its number is taken.
                Grid.CheckCellValue(c, r, true);
                row.Soil->SetValueByName(name, 9999, Grid.GetCellFloat(c, r));
            }
        }
        rows.push_back(std::move(row));
    }
    // Every row read: now the collection.
    std::vector<std::pair<std::string, std::string>> renames;
    // Existing materials are updated first, while the places noted in the rows still hold;
    // removing and adding come after.
    for (TRow& row : rows)
        if (row.Source >= 0) {
            TKSoil& target = Soils.GetSoil(row.Source);
            // The names must be compared before Assign overwrites the old one. A change of letter
            // case alone also counts as a rename.
            if (target.GetName() != row.Soil->GetName())
                renames.emplace_back(target.GetName(), row.Soil->GetName());
            target.Assign(*row.Soil);
        }
    bool hadUndetermined = false;
    for (int i = 0; i < Soils.Count(); ++i)
        hadUndetermined = hadUndetermined || IsUndetermined(Soils.GetSoil(i));
    // Going from the end keeps the remaining places valid, since a removal shifts only the
    // materials behind it. Undetermined materials stay because the table never lists them.
    if (DeleteMissing)
        for (int i = Soils.Count() - 1; i >= 0; --i)
            if (!used.count(i) && !IsUndetermined(Soils.GetSoil(i)))
                Soils.RemoveAndFreeItem(&Soils.GetSoil(i));
    for (TRow& row : rows)
        if (row.Source < 0)
            Soils.AddSoil(row.Soil);
    if (hadUndetermined)
        Soils.AddUndeterminedSoil();
    // The layers follow the names; through names no material has, so that two materials that
    // swapped their names keep their layers apart.
    if (Profiles)
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t k = 0; k < renames.size(); ++k) {
                // Swapping Sand and Clay first parks the Sand layers under number 0 and the Clay
                // layers under 1, then names them Clay and Sand. Renaming directly would turn Sand
                // into Clay and then all of them into Sand.
                const std::string parked = "\x01" + std::to_string(k);
                const std::string& from = pass == 0 ? renames[k].first : parked;
                const std::string& to = pass == 0 ? parked : renames[k].second;
                for (int i = 0; i < Profiles->Count(); ++i)
                    if (TPLGeometry1D* profile = Profiles->GetProfile(i))
                        profile->RenameMaterial(from, to);
            }
}
