// What the three type lists share (PLBearingPileTypeList.h, PLTypeTPList.h, PLTypeSFList.h): an
// owning TKList of TPLBearingPileType items of one kind, with adding and inserting that number the
// new item and give it the list's kind, lookups by number and by name, copying, the default
// types, validation and reading a run of type blocks that leaves the list as it was on failure.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "MKList.h"
#include "PLBearingPileType.h"

class TPLTypeListBase : public TKList {
public:
    ~TPLTypeListBase() override;

    // The kind of the list's items (0 bearing piles, 1 tension piles, 2 shallow foundations).
    int ListKind() const { return listKind_; }

    // The item at Index (0..Count-1; EListIndexError outside).
    TPLBearingPileType& GetType(int Index) const { return ItemAs<TPLBearingPileType>(Index); }
    TPLBearingPileType* GetTypePtr(int Index) const;

    // Index -1 appends a type with default values, a valid Index a copy of that item; the new
    // last item gets the number GetNextIndex() and the list's kind and is returned. Any other
    // Index adds nothing and returns null.
    TPLBearingPileType* AddNewType(int Index);
    void AddNew(int Index) override { AddNewType(Index); }
    // A copy of the item at Index inserted before it, numbered GetNextIndex() and given the
    // list's kind; null (nothing inserted) when Index denotes no item.
    TPLBearingPileType* InsertCopyType(int Index);
    void InsertCopy(int Index) override { InsertCopyType(Index); }

    // The item whose number equals Number; null when none.
    TPLBearingPileType* FindByNumber(int Number) const;
    // The first item named Name, ignoring letter case; null when none.
    TPLBearingPileType* FindType(const std::string& Name) const;

    // Own items freed (last to first), then a copy of every item of Source in order (nothing
    // copied for a null Source).
    void AssignItems(const TPLTypeListBase* Source);

    // MakeNameUnique(i) for every item i whose name an earlier item has (with letter case).
    void MakeNamesUnique();

    // Reads Count type blocks of the list's kind, appended after the present items and numbered
    // GetNextIndex(). On any failure the items read so far are freed and the error passes on:
    // the list is as it was.
    void ReadItemsOfKind(TKTextReader& F, int Count, int FileVersion, int Kind);

protected:
    explicit TPLTypeListBase(int listKind);

    // The four square Rect types 220, 250, 290 and 320 mm of the list's kind.
    void AddDefaultTypesOfKind();
    // The validation text, framed by Title when it is not empty; SetKinds sets each item's kind
    // to the list's kind first.
    void ValidateTypes(std::string& Messages, const char* Title, bool SetKinds);
    // Writes the count line and every item as Kind.
    void WriteItems(TKTextWriter& F, int Kind);

private:
    // Appends Item with the next free number: one more than the highest among the types before
    // it (Highest, none when empty) and its own.
    TPLBearingPileType* AppendNumbered(std::unique_ptr<TPLBearingPileType> Item, std::optional<int> Highest);

    int listKind_;
};
