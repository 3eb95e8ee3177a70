/*
 * Loads the standard soils of the characteristic values table into a soil collection and lists
 * their names. The loading variants all end in AddTableSoilsFromFile, and the name list is made by
 * loading a temporary collection the same way, so both follow the same table.
 */
#include "MKSoilNenTableHelper.h"

#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"

namespace {

// Folds only the letters A to Z; other bytes, such as those of accented UTF-8 letters, must match
// exactly.
bool SameTextIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace

void TKSoilNenTableHelper::AddTableSoilsFromFile(TKSoilList& SoilList, const std::string& FileName,
                                                 bool UseFirstValues)
{
    // Done before the table is read, so the list has this soil even when reading the file raises
    // an error.
    SoilList.AddUndeterminedSoil();
    const TKNEN9997TableCharacValuesSoilProperties table(FileName);
    table.AddStandardSoils(SoilList, UseFirstValues);
}

void TKSoilNenTableHelper::AddTableSoils(TKSoilList& SoilList, bool UseFirstValues)
{
    AddTableSoilsFromFile(SoilList, {}, UseFirstValues);
}

void TKSoilNenTableHelper::AddTableSoilsDefault(TKSoilList& SoilList)
{
    AddTableSoilsFromFile(SoilList, {}, false);
}

bool TKSoilNenTableHelper::ContainsName(const std::vector<std::string>& Names, const std::string& Name)
{
    for (const std::string& n : Names)
        if (SameTextIgnoringCase(n, Name)) return true;
    return false;
}

void TKSoilNenTableHelper::GetStandardSoilNames(std::vector<std::string>& Names, const std::string& FileName)
{
    Names.clear();
    TKSoilList soils;
    // The temporary collection borrows the program's soil definition, so the soil modules must be
    // started before names are asked for.
    soils.SetSoilDefinition(&ProgramSoilDefinition());
    AddTableSoilsFromFile(soils, FileName, false);
    // The list starts with "Undetermined", wherever the collection holds it (here it was added
    // first), then the standard soils in the table's order.
    const std::string undetermined = TKSoilList::UndeterminedSoilName();
    Names.push_back(undetermined);
    for (int i = 0; i < soils.Count(); ++i) {
        const std::string& name = soils.GetSoil(i).GetName();
        if (name != undetermined) Names.push_back(name);
    }
}
