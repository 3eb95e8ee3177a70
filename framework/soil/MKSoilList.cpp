/*
 * Keeps soil materials in an owning list and moves them between memory, files and clipboard text.
 * Add appends without checks, while AddSoil refuses blank and duplicate names before it calls Add.
 * The list stores one definition pointer and hands it to soils as they are created, read or passed
 * to AddSoil; SetSoilDefinition renews it in those already present. ReadFromText checks the header
 * line and then calls ReadFromFile, which empties the list first, so a failed read does not bring
 * the old soils back.
 */
#include "MKSoilList.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKSoilErrors.h"
#include "MKSoilStrings.h"
#include "MKTextFile.h"
#include "MKUtils.h"

namespace {

constexpr const char* kCollectionHeader = "[SOIL COLLECTION]";
constexpr const char* kCollectionEnd = "[END OF SOIL COLLECTION]";
// 255 * 65536 + 255 * 256 + 255, the full value for blue, green and red.
constexpr std::int32_t kWhite = 16777215;

// CompareText: names compared ignoring letter case, by the rule of every list of the model.
int CompareText(std::string_view a, std::string_view b)
{
    return CompareNamesIgnoringCase(a, b);
}

// "soil 2 of 3 ("Clay"), line 14 of file "x.pli"": where a soil failed to read.
std::string ReadLocation(int position, int count, const TKSoil& soil, const TKTextReader& F, bool atLine)
{
    std::string where = "soil " + std::to_string(position + 1) + " of " + std::to_string(count);
    if (!soil.GetName().empty()) where += " (\"" + soil.GetName() + "\")";
    if (atLine)
        where += ", line " + std::to_string(F.LineNumber() > 1 ? F.LineNumber() - 1 : 1) + " of \"" +
                 F.Name() + "\"";
    else
        where += ", at the end of \"" + F.Name() + "\"";
    return where;
}

// Raises Error, its message the reader's own, with the place nested in it: a caller that shows
// the nested errors (the project reader's detail) names the soil and the line.
template <class E> [[noreturn]] void ThrowWithPlace(const E& Error, const std::string& Where)
{
    try {
        // std::throw_with_nested captures the exception being handled at that moment. Throwing the
        // place first makes it that one; otherwise the reader's error, still being handled by the
        // caller, would be nested instead. What leaves derives from E, so handlers for E still
        // catch it.
        throw std::runtime_error(Where);
    } catch (...) {
        std::throw_with_nested(Error);
    }
}

} // namespace

TKSoilList::TKSoilList()
{
    ItemClass = [] { return std::make_unique<TKSoil>(); };
}

std::string TKSoilList::UndeterminedSoilName()
{
    return UIText(SKSoilUndetermined);
}

int TKSoilList::Add(std::unique_ptr<TKSoil> soil)
{
    return AddItem(std::move(soil));
}

void TKSoilList::AddNew(int SourceIndex)
{
    AddNewSoil(SourceIndex);
}

TKSoil* TKSoilList::AddNewSoil(int sourceIndex)
{
    std::unique_ptr<TKSoil> soil;
    if (sourceIndex == -1)
        soil = std::make_unique<TKSoil>();
    else if (sourceIndex >= 0 && sourceIndex < Count())
        soil = TKSoil::CreateCopy(&GetSoil(sourceIndex));
    else
        return nullptr;
    TKSoil* added = soil.get();
    Add(std::move(soil));
    // Count already includes the new soil, so the third soil gets GetDefaultColor(3). In a copy
    // this replaces the colour of the source.
    added->SoilColor = static_cast<std::int32_t>(GetDefaultColor(Count()));
    added->SetDefinition(definition_);
    return added;
}

void TKSoilList::InsertCopy(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    auto copy = TKSoil::CreateCopy(&GetSoil(Index));
    TKSoil* inserted = copy.get();
    // With three soils and Index 1, the copy lands at 1, the original moves to 2 and the copy gets
    // GetDefaultColor(4).
    InsertItem(Index, std::move(copy));
    inserted->SoilColor = static_cast<std::int32_t>(GetDefaultColor(Count()));
}

int TKSoilList::IndexOfName(std::string_view name) const
{
    // A soil without a name is therefore never found, even when the list holds one.
    if (name.empty()) return -1;
    // By the items' names; only the item found is checked to be a soil.
    for (int i = 0; i < Count(); ++i)
        if (SameNameIgnoringCase(GetItem(i)->GetName(), name)) {
            static_cast<void>(GetSoil(i));
            return i;
        }
    return -1;
}

TKSoil* TKSoilList::FindSoil(std::string_view name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? nullptr : &GetSoil(i);
}

bool TKSoilList::AddSoil(std::unique_ptr<TKSoil>& soil)
{
    if (!soil || Trim(soil->GetName()).empty()) throw ESoilListError("Soil has no name");
    // Done before the duplicate check, so a refused soil also goes back to the caller with the
    // list's definition.
    soil->SetDefinition(definition_);
    if (IndexOfName(soil->GetName()) >= 0) return false;
    Add(std::move(soil));
    return true;
}

void TKSoilList::SetSoilDefinition(const TKSoilDefinition* definition)
{
    definition_ = definition;
    for (int i = 0; i < Count(); ++i)
        GetSoil(i).SetDefinition(definition);
}

std::vector<const TKSoil*> TKSoilList::SortedByName() const
{
    std::vector<const TKSoil*> soils;
    for (int i = 0; i < Count(); ++i)
        soils.push_back(&GetSoil(i));
    // Stable, so names that compare equal keep their list order. "Undetermined" is sorted like any
    // other name here, unlike in SortByName.
    std::stable_sort(soils.begin(), soils.end(), [](const TKSoil* a, const TKSoil* b) {
        return CompareText(a->GetName(), b->GetName()) < 0;
    });
    return soils;
}

void TKSoilList::SortByName()
{
    // Remembered by address because positions change. DeleteItem hands the items over without
    // freeing them, so the address stays valid.
    const TKObject* selected =
        (SelectedIndex >= 0 && SelectedIndex < Count()) ? GetItem(SelectedIndex) : nullptr;
    const std::string undetermined = UndeterminedSoilName();
    std::vector<std::unique_ptr<TKObject>> soils;
    while (Count() > 0)
        soils.push_back(DeleteItem(Count() - 1));
    // The items were taken from the end; this restores list order, which the stable sort keeps for
    // equal names.
    std::reverse(soils.begin(), soils.end());
    std::stable_sort(soils.begin(), soils.end(), [&](const auto& a, const auto& b) {
        const bool au = CompareText(a->GetName(), undetermined) == 0;
        const bool bu = CompareText(b->GetName(), undetermined) == 0;
        if (au != bu) return bu; // "Undetermined" after everything else
        return CompareText(a->GetName(), b->GetName()) < 0;
    });
    int newSelected = -1;
    for (auto& soil : soils) {
        // Count before the append is the position the soil will take. Sand, Undetermined, Clay
        // becomes Clay, Sand, Undetermined, so a selected Sand moves from 0 to 1.
        if (soil.get() == selected) newSelected = Count();
        AddItem(std::move(soil));
    }
    if (selected != nullptr) SelectedIndex = newSelected;
}

void TKSoilList::AddUndeterminedSoil()
{
    const std::string name = UndeterminedSoilName();
    std::unique_ptr<TKSoil> soil;
    const int i = IndexOfName(name);
    if (i < 0) {
        soil = std::make_unique<TKSoil>();
        soil->SetDefinition(definition_);
        soil->SetName(name);
        soil->SoilGamDry = 0.01;
        soil->SoilGamWet = 0.02;
        soil->SoilColor = kWhite;
    } else {
        // Taken out first, since AddSoil would otherwise find the name present and refuse the
        // soil. The cast relies on IndexOfName having checked this item through GetSoil.
        std::unique_ptr<TKObject> item = DeleteItem(i);
        soil.reset(static_cast<TKSoil*>(item.release()));
        soil->SoilColor = kWhite;
    }
    AddSoil(soil);
}

void TKSoilList::AddMissingSoils(const TKSoilList& source)
{
    const std::string undetermined = UndeterminedSoilName();
    const int n = source.Count();
    for (int i = 0; i < n; ++i) {
        const TKSoil& soil = source.GetSoil(i);
        // Copies added earlier in the loop count as present, so of two source soils with the same
        // name only the first is taken.
        if (soil.GetName() == undetermined || FindSoil(soil.GetName()) != nullptr) continue;
        auto copy = TKSoil::CreateCopy(&soil);
        AddSoil(copy);
    }
}

std::string TKSoilList::GetReadError() const
{
    for (int i = 0; i < Count(); ++i)
        if (!GetSoil(i).GetReadError().empty()) return GetSoil(i).GetReadError();
    return {};
}

void TKSoilList::WriteToFile(TKTextWriter& F, int Version)
{
    F.WriteLine(kCollectionHeader);
    TKList::WriteToFile(F, Version);
    F.WriteLine(kCollectionEnd);
}

void TKSoilList::ReadFromFile(TKTextReader& F, int Version)
{
    TDecimalSeparatorScope point('.');
    // Comes before the count is read, so a bad count line leaves the list empty.
    ClearAll();
    const int n = F.ReadlnInteger(); // a count line that is no number fails as the file's own error
    for (int i = 0; i < n; ++i) {
        auto owned = std::make_unique<TKSoil>();
        TKSoil* soil = owned.get();
        // Count + 1 because the soil is not in the list yet: the first gets GetDefaultColor(1), as
        // in AddNewSoil. Set before the reading, so a colour stored by the reader replaces it.
        soil->SoilColor = static_cast<std::int32_t>(GetDefaultColor(Count() + 1));
        soil->SetDefinition(definition_);
        AddItem(std::move(owned)); // in file order, "Undetermined" where the file has it
        try {
            soil->SafeReadFromFile(F, Version);
        } catch (const EConvertError& e) {
            // Built before the removal, which frees the soil that supplies the name.
            const std::string where = ReadLocation(i, n, *soil, F, true);
            RemoveAndFreeItem(soil);
            ThrowWithPlace(EConvertError(e.what()), where);
        } catch (const ESoilRangeError& e) {
            const std::string where = ReadLocation(i, n, *soil, F, true);
            RemoveAndFreeItem(soil);
            ThrowWithPlace(ESoilRangeError(e.what()), where);
        } catch (const EKObjectFileError& e) {
            const std::string where = ReadLocation(i, n, *soil, F, false);
            RemoveAndFreeItem(soil);
            ThrowWithPlace(EKObjectFileError(e.what()), where);
        }
        soil->SetIndex(i);
    }
}

void TKSoilList::ReadFromStrings(std::vector<std::string>& Strings, int Version)
{
    if (Strings.empty()) return;
    if (Strings.front() != kCollectionHeader) {
        Strings.clear();
        return;
    }
    Strings.erase(Strings.begin());
    TKList::ReadFromStrings(Strings, Version);
}

std::string TKSoilList::WriteToText(int Version)
{
    TKTextWriter w = TKTextWriter::ToMemory("soil collection");
    WriteToFile(w, Version);
    return w.Text();
}

bool TKSoilList::ReadFromText(std::string_view text, int Version)
{
    TKTextReader r = TKTextReader::FromString(text, "soil collection");
    // Eof is tested first, so empty text never reaches ReadLine. The header must match exactly,
    // and this happens before ReadFromFile clears the list, so other text leaves the soils
    // untouched.
    if (r.Eof() || r.ReadLine() != kCollectionHeader) return false;
    ReadFromFile(r, Version);
    return true;
}
