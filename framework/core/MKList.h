// The owning, ordered list of model items that every model collection derives from.
//
// The list owns its items (std::unique_ptr): AddItem / InsertItem take ownership, RemoveItem /
// DeleteItem hand it back to the caller (who frees the item by dropping it), and destroying the
// list frees the items still in it. SelectedIndex stays on the same item through InsertItem,
// RemoveItem and DeleteItem and becomes -1 when the selected item goes (a new list has 0).
//
// Text form (WriteToFile / ReadFromFile): the count line, the number right-aligned in five
// characters followed by " = number of items", then every item's own text form.
//
// Concrete lists set ItemClass, implement AddNew and InsertCopy (AddNewThroughItemClass and
// InsertCopyThroughItemClass do the usual thing) and may add typed accessors (ItemAs<T>).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "MKCountLimits.h"
#include "MKException.h"
#include "MKObject.h"

class TKTextReader;
class TKTextWriter;

// A list operation refused ("Rename not possible because name "%s" already exists.").
PYLORA_EXCEPTION(EKList, Exception);
// A position outside the list ("List index out of bounds (%d)").
PYLORA_EXCEPTION(EListIndexError, EKList);

class TKList {
public:
    // Creates a new item of the class the list holds.
    using TItemClass = std::function<std::unique_ptr<TKObject>()>;

    TKList() = default;
    virtual ~TKList();
    TKList(const TKList&) = delete;
    TKList& operator=(const TKList&) = delete;

    // The class of the items; set by each concrete list's constructor.
    TItemClass ItemClass;
    // Position of the selected item; -1 means no selection.
    int SelectedIndex = 0;
    // The process decimal separator saved while ReadFromFile runs.
    char SavedDecimalSeparator = '.';

    int Count() const { return static_cast<int>(items_.size()); }
    bool Empty() const { return items_.empty(); }
    const std::vector<std::unique_ptr<TKObject>>& Items() const { return items_; }

    // The item at Index (0..Count-1); EListIndexError outside.
    TKObject* GetItem(int Index) const;
    // The item at Index as a T; EKList when it is of another class.
    template <class T> T& ItemAs(int Index) const
    {
        T* item = dynamic_cast<T*>(GetItem(Index));
        if (!item) throw EKList("List item " + std::to_string(Index) + " is of another class");
        return *item;
    }
    // A new item through ItemClass; EKList when the list has none.
    std::unique_ptr<TKObject> CreateItem() const;

    // Appends Item and returns its position; SelectedIndex unchanged.
    int AddItem(std::unique_ptr<TKObject> Item);
    // Inserts Item at Index (0..Count); a selection at or after Index moves along.
    void InsertItem(int Index, std::unique_ptr<TKObject> Item);
    // Takes the first entry holding Item out of the list and hands it back (null when absent).
    std::unique_ptr<TKObject> RemoveItem(const TKObject* Item);
    // RemoveItem, then frees Item.
    void RemoveAndFreeItem(const TKObject* Item);
    // From the last entry to the first: RemoveAndFreeItem; then the list is empty.
    void FreeAllItems();
    // Frees every item and empties the list.
    void ClearAll() { FreeAllItems(); }
    // Frees all items and then the list itself (nothing when there is no list).
    template <class L> static void FreeWithItems(std::unique_ptr<L>& List)
    {
        if (List) {
            List->ClearAll();
            List.reset();
        }
    }
    // Moves the entry at From to the position To; SelectedIndex is not changed.
    void Move(int From, int To);

    // Position of Item, -1 when absent.
    int IndexOfItem(const TKObject* Item) const;
    // The highest Index of all items + 1 (items numbered -1 count as -1); 0 for an empty list.
    int GetNextIndex() const;
    // The first item whose Index equals the argument; null when none.
    TKObject* FindByIndex(int Index) const;
    // Sets every item's Index to its position.
    void Renumber();
    // A name no item has (ignoring letter case), made from Name by appending " (k)".
    std::string GetUniqueName(const std::string& Name) const;
    // Every item named OldName (ignoring letter case) gets NewName; EKList when an item named
    // NewName exists (then nothing is renamed).
    void RenameItems(const std::string& OldName, const std::string& NewName);

    // Item Index gets the largest number among the item names + 1 (names are decimal integers;
    // another name raises EConvertError).
    virtual void NameByNextNumber(int Index);
    // Item Index gets the smallest number from 1 on that no item but the last has as name.
    virtual void NameByFirstFreeNumber(int Index);
    // Gives item Index a name no other item has, ignoring letter case (see the text form above).
    virtual void MakeNameUnique(int Index);
    // Item Index gets the base of Name, with " (m + 1)" when another item has the same base
    // (compared with letter case).
    virtual void SetUniqueName(int Index, const std::string& Name);
    // The first item whose name equals Name ignoring letter case; null when none.
    virtual TKObject* FindByName(const std::string& Name) const;

    // Appends a new item: SourceIndex -1 a fresh one with the item class's defaults, otherwise a
    // copy of the item at that position. The new item must be the last entry afterwards.
    virtual void AddNew(int SourceIndex) = 0;
    // Inserts a copy of the item at Index at that same position.
    virtual void InsertCopy(int Index) = 0;
    // The most items the list holds (null: no limit of its own); its editors add no item past it.
    virtual const TKCountLimit* CountLimit() const { return nullptr; }

    // Frees the selected item (when there is one) and sets SelectedIndex to -1.
    virtual void DeleteSelected();
    // Takes the entry at Index out of the list and hands it back; a selection after it moves
    // along, the selection of that entry becomes -1.
    virtual std::unique_ptr<TKObject> DeleteItem(int Index);

    // Reads the count line and that many items, appended after the items present; each item gets
    // its read position as Index. A count line that is no number raises the text-file error
    // unchanged; an item that fails raises EKObjectFileError (the items read before it stay, the
    // failing item is not kept).
    virtual void ReadFromFile(TKTextReader& F, int Version);
    // Writes the count line and every item.
    virtual void WriteToFile(TKTextWriter& F, int Version);
    // Strings cleared and filled with the lines WriteToFile writes.
    virtual void WriteToStrings(std::vector<std::string>& Strings, int Version);
    // Reads the list from the lines as ReadFromFile would from a file holding them (a list of
    // its own may take or clear lines of Strings).
    virtual void ReadFromStrings(std::vector<std::string>& Strings, int Version);

    // The count line: "    3 = number of items".
    static std::string CountLine(int Count);

protected:
    // AddNew through ItemClass: a new item, a copy (Assign) of item SourceIndex when that is not -1.
    void AddNewThroughItemClass(int SourceIndex);
    // InsertCopy through ItemClass and Assign.
    void InsertCopyThroughItemClass(int Index);

private:
    void CheckIndex(int Index) const;
    std::vector<std::unique_ptr<TKObject>> items_;
    // While ReadFromFile reads: the highest Index among the first readKnown_ items, which the
    // read does not number again, so that GetNextIndex looks only at the items after them.
    std::size_t readKnown_ = 0;
    int readHighest_ = 0;
};
