/*
 * Decides whether a new item name is acceptable and keeps deep copies of a list for a later undo.
 * CheckListRename cleans the name first and then asks ListNameExists about the cleaned form. The
 * snapshot works apart from these, copying items on the way in and again on the way out.
 */
#include "MKListDialogRules.h"

#include "MKCharacters.h"
#include "MKList.h"
#include "MKObject.h"
#include "MKUtils.h"

const TSL SKListEmptyName{"Lege namen zijn niet toegestaan.", "Empty names are not allowed.",
                          "Empty names are not allowed.", "Empty names are not allowed.",
                          "Empty names are not allowed."};
const TSL SKListNameNotUnique{"Hernoemen niet mogelijk: namen moeten uniek zijn",
                              "Cannot rename item: names must be unique.", "Cannot rename item: names must be unique.",
                              "Cannot rename item: names must be unique.", "Cannot rename item: names must be unique."};

// With an index that fits no item, such as -1, every item is compared.
bool ListNameExists(const TKList& List, int SelectedIndex, const std::string& Name)
{
    for (int i = 0; i < List.Count(); ++i)
        if (i != SelectedIndex && List.GetItem(i)->GetName() == Name) return true;
    return false;
}

TKRenameCheck CheckListRename(const TKList& List, int SelectedIndex, const std::string& Text, int MaxLength,
                              std::string& Name)
{
    Name = Trim(Text);
    if (Name.empty()) return TKRenameCheck::Empty;
    // A limit of zero or less means none. The cut can end on a blank, hence the second trim: "Pile
    // cap" cut to 5 is "Pile ", then "Pile".
    if (MaxLength > 0 && CharacterCount(Name) > MaxLength) Name = TrimSpaces(LeftCharacters(Name, MaxLength));
    return ListNameExists(List, SelectedIndex, Name) ? TKRenameCheck::Duplicate : TKRenameCheck::Accepted;
}

TKListSnapshot::TKListSnapshot(const TKList& List) : selectedIndex_(List.SelectedIndex)
{
    for (int i = 0; i < List.Count(); ++i) {
        const TKObject* item = List.GetItem(i);
        auto copy = item->NewInstance();
        copy->Assign(*item);
        items_.push_back(std::move(copy));
    }
}

// Defined here because unique_ptr needs the complete TKObject, which the header only declares.
TKListSnapshot::~TKListSnapshot() = default;

void TKListSnapshot::Restore(TKList& List) const
{
    List.FreeAllItems();
    for (const auto& item : items_) {
        // Copying again leaves the snapshot whole, so it can be restored more than once.
        auto copy = item->NewInstance();
        copy->Assign(*item);
        List.AddItem(std::move(copy));
    }
    List.SelectedIndex = selectedIndex_;
}
