/*
 * Holds model items in a vector of unique_ptr, with a selected position beside it. InsertItem,
 * RemoveItem and DeleteItem shift that position along with the entries; AddItem and Move leave it
 * alone. The naming methods scan the items' names and derive a number from them. Reading has the
 * derived list's AddNew append each item and then fills that item from the text, while a running
 * highest index keeps GetNextIndex cheap for an AddNew that asks for it.
 */
#include "MKList.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKStrings.h"
#include "MKTextFile.h"
#include "MKUtils.h"

TKList::~TKList() = default;

void TKList::CheckIndex(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw EListIndexError("List index out of bounds (" + std::to_string(Index) + ")");
}

TKObject* TKList::GetItem(int Index) const
{
    CheckIndex(Index);
    // The list keeps ownership. The pointer survives growth of the vector, which moves only the
    // unique_ptrs, and dies with the item.
    return items_[static_cast<std::size_t>(Index)].get();
}

std::unique_ptr<TKObject> TKList::CreateItem() const
{
    if (!ItemClass) throw EKList("The list has no item class");
    std::unique_ptr<TKObject> item = ItemClass();
    if (!item) throw EKList("The item class created no item");
    return item;
}

int TKList::AddItem(std::unique_ptr<TKObject> Item)
{
    items_.push_back(std::move(Item));
    return Count() - 1;
}

void TKList::InsertItem(int Index, std::unique_ptr<TKObject> Item)
{
    // Index may equal Count() here, which appends; CheckIndex would refuse that.
    if (Index < 0 || Index > Count())
        throw EListIndexError("List index out of bounds (" + std::to_string(Index) + ")");
    items_.insert(items_.begin() + Index, std::move(Item));
    if (SelectedIndex != -1 && SelectedIndex >= Index) ++SelectedIndex;
}

std::unique_ptr<TKObject> TKList::RemoveItem(const TKObject* Item)
{
    const int index = IndexOfItem(Item);
    if (index < 0) return nullptr;
    // Moved out before the erase, which would otherwise destroy the item together with its entry.
    std::unique_ptr<TKObject> taken = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    if (index == SelectedIndex)
        SelectedIndex = -1;
    else if (SelectedIndex != -1 && index < SelectedIndex)
        --SelectedIndex;
    return taken;
}

void TKList::RemoveAndFreeItem(const TKObject* Item)
{
    RemoveItem(Item).reset();
}

void TKList::FreeAllItems()
{
    // Going from the end means no erase has to shift later entries, and RemoveItem keeps
    // SelectedIndex right at each step.
    for (int i = Count() - 1; i >= 0; --i)
        RemoveAndFreeItem(items_[static_cast<std::size_t>(i)].get());
    items_.clear();
}

void TKList::Move(int From, int To)
{
    if (From == To) return;
    CheckIndex(From);
    CheckIndex(To);
    std::unique_ptr<TKObject> item = std::move(items_[static_cast<std::size_t>(From)]);
    items_.erase(items_.begin() + From);
    // To is the position in the finished list: moving 1 to 3 in a b c d leaves a c d after the
    // erase, and b goes in at 3, giving a c d b.
    items_.insert(items_.begin() + To, std::move(item));
}

int TKList::IndexOfItem(const TKObject* Item) const
{
    if (!Item) return -1;
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == Item) return static_cast<int>(i);
    return -1;
}

int TKList::GetNextIndex() const
{
    if (items_.empty()) return 0;
    // The stored highest is used only during a read, and only while the items it covers are still
    // there; otherwise the scan starts at the first item. Starting from that item's Index rather
    // than 0 makes a list of items all numbered -1 give 0.
    const bool known = readKnown_ > 0 && readKnown_ <= items_.size();
    int highest = known ? readHighest_ : items_.front()->GetIndex();
    for (std::size_t i = known ? readKnown_ : 0; i < items_.size(); ++i)
        highest = std::max(highest, items_[i]->GetIndex());
    return highest + 1;
}

TKObject* TKList::FindByIndex(int Index) const
{
    for (const auto& item : items_)
        if (item->GetIndex() == Index) return item.get();
    return nullptr;
}

void TKList::Renumber()
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        items_[i]->SetIndex(static_cast<int>(i));
}

TKObject* TKList::FindByName(const std::string& Name) const
{
    for (const auto& item : items_)
        if (SameNameIgnoringCase(item->GetName(), Name)) return item.get();
    return nullptr;
}

std::string TKList::GetUniqueName(const std::string& Name) const
{
    std::string result = Name;
    // Each round takes off the suffix the round before put on: with "Beam" and "Beam (1)" taken, k
    // = 0 makes "Beam (1)", then k = 1 cuts " (1)" and makes "Beam (2)".
    for (int k = 0; FindByName(result); ++k) {
        const std::string suffix = " (" + std::to_string(k) + ")";
        const std::size_t p = result.find(suffix);
        if (p != std::string::npos) result.erase(p);
        result += " (" + std::to_string(k + 1) + ")";
    }
    return result;
}

void TKList::RenameItems(const std::string& OldName, const std::string& NewName)
{
    // Tested before the loop, so a refusal leaves every name as it was.
    if (FindByName(NewName)) throw EKList(FormatPoint(UIText(SKRenameNameExists), {NewName}));
    for (const auto& item : items_)
        if (SameNameIgnoringCase(item->GetName(), OldName)) item->SetName(NewName);
}

void TKList::NameByNextNumber(int Index)
{
    TKObject* target = GetItem(Index);
    int highest = 0;
    // Unnamed items are skipped, but the target's own number counts: names 2, 5 and an unnamed
    // target give 6.
    for (const auto& item : items_)
        if (!item->GetName().empty()) highest = std::max(highest, StrToInt(item->GetName()));
    target->SetName(std::to_string(highest + 1));
}

void TKList::NameByFirstFreeNumber(int Index)
{
    TKObject* target = GetItem(Index);
    std::set<int> used;
    // The last entry is left out whatever Index is, which suits an item just appended: 1, 2, 4 and
    // a new last one give 3.
    for (std::size_t i = 0; i + 1 < items_.size(); ++i)
        if (!items_[i]->GetName().empty()) used.insert(StrToInt(items_[i]->GetName()));
    int n = 1;
    while (used.count(n))
        ++n;
    target->SetName(std::to_string(n));
}

void TKList::MakeNameUnique(int Index)
{
    TKObject* target = GetItem(Index);
    // An unnamed item borrows the name of the one before it, or of the one after it when it is
    // first, and is then numbered in that family.
    if (target->GetName().empty()) {
        if (Index > 0)
            target->SetName(GetItem(Index - 1)->GetName());
        else if (Count() > 1)
            target->SetName(GetItem(1)->GetName());
        else
            target->SetName(UIText(SKNew));
    }
    const std::string base = RemoveNameSuffix(target->GetName());
    bool found = false;
    int highest = 0;
    for (int i = 0; i < Count(); ++i) {
        if (i == Index) continue;
        const std::string& name = items_[static_cast<std::size_t>(i)]->GetName();
        if (SameNameIgnoringCase(RemoveNameSuffix(name), base)) {
            found = true;
            highest = std::max(highest, GetNameSuffixNumber(name));
        }
    }
    // Without another item of the same base the name stays whole, its own suffix included;
    // SetUniqueName cuts it to the base in that case.
    if (found) target->SetName(base + " (" + std::to_string(highest + 1) + ")");
}

void TKList::SetUniqueName(int Index, const std::string& Name)
{
    TKObject* target = GetItem(Index);
    const std::string base = RemoveNameSuffix(Name);
    bool found = false;
    int highest = 0;
    for (int i = 0; i < Count(); ++i) {
        if (i == Index) continue;
        const std::string& name = items_[static_cast<std::size_t>(i)]->GetName();
        if (RemoveNameSuffix(name) == base) {
            found = true;
            highest = std::max(highest, GetNameSuffixNumber(name));
        }
    }
    target->SetName(found ? base + " (" + std::to_string(highest + 1) + ")" : base);
}

void TKList::DeleteSelected()
{
    // The range test matters because a new list has SelectedIndex 0 while it is still empty.
    if (SelectedIndex >= 0 && SelectedIndex < Count()) {
        DeleteItem(SelectedIndex).reset();
        SelectedIndex = -1;
    }
}

std::unique_ptr<TKObject> TKList::DeleteItem(int Index)
{
    CheckIndex(Index);
    std::unique_ptr<TKObject> taken = std::move(items_[static_cast<std::size_t>(Index)]);
    items_.erase(items_.begin() + Index);
    if (Index == SelectedIndex)
        SelectedIndex = -1;
    else if (SelectedIndex != -1 && SelectedIndex > Index)
        --SelectedIndex;
    return taken;
}

std::string TKList::CountLine(int Count)
{
    return FormatPoint("%5d = number of items", {Count});
}

void TKList::WriteToFile(TKTextWriter& F, int Version)
{
    F.WriteLine(CountLine(Count()));
    for (const auto& item : items_)
        item->SafeWriteToFile(F, Version);
}

void TKList::ReadFromFile(TKTextReader& F, int Version)
{
    // Read before the scope below switches to '.', or the '.' itself would be saved.
    SavedDecimalSeparator = GetDecimalSeparator();
    TDecimalSeparatorScope point('.');
    const int n = F.ReadlnInteger();
    // Each item added gets the next index, which a list of many items would look for among all
    // of them every time: the highest index of the items before it is kept as the read goes.
    struct TReadHint {
        // Runs on every way out, exceptions included: a highest index kept after the read would go
        // stale with the next change to the list.
        TKList& List;
        ~TReadHint() { List.readKnown_ = 0; }
    } hint{*this};
    readKnown_ = 0;
    // Items already present are scanned once, with readKnown_ at 0 so that GetNextIndex does look
    // at all of them.
    if (!items_.empty()) {
        readHighest_ = GetNextIndex() - 1;
        readKnown_ = items_.size();
    }
    for (int i = 0; i < n; ++i) {
        const int before = Count();
        // AddNew is the derived list's own, so the count is checked before items_.back() is taken
        // for the new item.
        AddNew(-1);
        if (Count() != before + 1) throw EKList("AddNew did not append one item");
        TKObject* item = items_.back().get();
        try {
            item->SafeReadFromFile(F, Version);
        } catch (...) {
            // The item that could not be read is not kept; the items read before it stay.
            items_.pop_back();
            throw;
        }
        // Overwrites any Index that AddNew or the text gave; i counts from 0 for this read, not
        // from the item's position in the list.
        item->SetIndex(i);
        // With no known items, readHighest_ may be left over from an earlier read, so i replaces
        // it. With items up to 6 present, reading i = 0 keeps 6.
        readHighest_ = readKnown_ == 0 ? i : std::max(readHighest_, i);
        readKnown_ = items_.size();
    }
}

void TKList::WriteToStrings(std::vector<std::string>& Strings, int Version)
{
    // Cleared first, so Strings is empty when WriteToFile throws.
    Strings.clear();
    TKTextWriter W = TKTextWriter::ToMemory();
    WriteToFile(W, Version);
    W.Commit();
    Strings = W.Lines();
}

void TKList::ReadFromStrings(std::vector<std::string>& Strings, int Version)
{
    TKTextReader F = TKTextReader::FromLines(Strings);
    ReadFromFile(F, Version);
}

void TKList::AddNewThroughItemClass(int SourceIndex)
{
    std::unique_ptr<TKObject> item = CreateItem();
    // Copied before it is added: a bad SourceIndex raises with the list unchanged, and the new
    // item is freed.
    if (SourceIndex != -1) item->Assign(*GetItem(SourceIndex));
    AddItem(std::move(item));
}

void TKList::InsertCopyThroughItemClass(int Index)
{
    std::unique_ptr<TKObject> item = CreateItem();
    item->Assign(*GetItem(Index));
    // The copy takes position Index and the source moves to Index + 1, with the selection if it
    // was selected.
    InsertItem(Index, std::move(item));
}
