/*
 * Keeps an owning list of foundation types in which added, inserted and read items get a number
 * above those in use and the kind of the list. Adding and reading both go through AppendNumbered,
 * which is told the highest number so far; inserting and the default types ask GetNextIndex
 * instead. Reading undoes its own additions when a block fails.
 */
#include "PLBearingPileTypeListBase.h"

#include <algorithm>

#include "MKNumbers.h"
#include "MKTextFile.h"
#include "PLCountLimits.h"
#include "PLValidation.h"

TPLTypeListBase::TPLTypeListBase(int listKind) : listKind_(listKind)
{
    ItemClass = [] { return std::make_unique<TPLBearingPileType>(); };
}

TPLTypeListBase::~TPLTypeListBase() = default;

TPLBearingPileType* TPLTypeListBase::GetTypePtr(int Index) const
{
    if (Index < 0 || Index >= Count()) return nullptr;
    return &GetType(Index);
}

TPLBearingPileType* TPLTypeListBase::AddNewType(int Index)
{
    std::unique_ptr<TPLBearingPileType> item;
    if (Index == -1)
        item = std::make_unique<TPLBearingPileType>();
    else if (const TPLBearingPileType* source = GetTypePtr(Index))
        item = TPLBearingPileType::CreateCopy(source);
    else
        return nullptr;
    // GetNextIndex() - 1 turns the next free number back into the highest one in use, which
    // AppendNumbered expects. An empty list has none, hence nullopt.
    return AppendNumbered(std::move(item),
                          Count() > 0 ? std::optional<int>(GetNextIndex() - 1) : std::nullopt);
}

TPLBearingPileType* TPLTypeListBase::AppendNumbered(std::unique_ptr<TPLBearingPileType> Item,
                                                    std::optional<int> Highest)
{
    // The raw pointer is taken first because Item is null once it has been moved into the list.
    TPLBearingPileType* added = Item.get();
    const int own = added->GetIndex();
    AddItem(std::move(Item));
    // A copy of number 4 in a list whose highest is 6 becomes 7. In an empty list the item's own
    // number alone counts.
    added->SetIndex(std::max(Highest.value_or(own), own) + 1);
    added->Kind = static_cast<std::uint8_t>(listKind_);
    return added;
}

TPLBearingPileType* TPLTypeListBase::InsertCopyType(int Index)
{
    const TPLBearingPileType* source = GetTypePtr(Index);
    if (!source) return nullptr;
    std::unique_ptr<TPLBearingPileType> item = TPLBearingPileType::CreateCopy(source);
    TPLBearingPileType* inserted = item.get();
    InsertItem(Index, std::move(item));
    // The copy still carries its source's number; the next free one is computed with it in the
    // list, which changes nothing because the source holds the same number.
    inserted->SetIndex(GetNextIndex());
    inserted->Kind = static_cast<std::uint8_t>(listKind_);
    return inserted;
}

TPLBearingPileType* TPLTypeListBase::FindByNumber(int Number) const
{
    return dynamic_cast<TPLBearingPileType*>(FindByIndex(Number));
}

TPLBearingPileType* TPLTypeListBase::FindType(const std::string& Name) const
{
    return dynamic_cast<TPLBearingPileType*>(FindByName(Name));
}

void TPLTypeListBase::AssignItems(const TPLTypeListBase* Source)
{
    // Without this test, assigning a list to itself would free the items before they could be
    // copied.
    if (Source == this) return;
    FreeAllItems();
    if (!Source) return;
    for (int i = 0; i < Source->Count(); ++i)
        AddItem(TPLBearingPileType::CreateCopy(&Source->GetType(i)));
}

void TPLTypeListBase::MakeNamesUnique()
{
    // Only earlier items are compared, so the first holder keeps its name. Names are fetched anew
    // for each j, so a renamed item is checked under its new name against the remaining ones.
    for (int i = 0; i < Count(); ++i)
        for (int j = 0; j < i; ++j)
            if (GetItem(j)->GetName() == GetItem(i)->GetName()) MakeNameUnique(i);
}

void TPLTypeListBase::ReadItemsOfKind(TKTextReader& F, int ItemCount, int FileVersion, int Kind)
{
    const int before = Count();
    // The highest number so far is kept as the read goes, not looked for among all types for
    // each type added.
    std::optional<int> highest = before > 0 ? std::optional<int>(GetNextIndex() - 1) : std::nullopt;
    try {
        for (int i = 0; i < ItemCount; ++i) {
            TPLBearingPileType* item = AppendNumbered(std::make_unique<TPLBearingPileType>(), highest);
            item->ReadItem(F, Kind, FileVersion);
            // Taken after ReadItem, so a number changed by the read counts too: with an item left
            // at 9, the next one gets at least 10.
            highest = std::max(highest.value_or(item->GetIndex()), item->GetIndex());
        }
    } catch (...) {
        // The item whose read failed is already in the list, so it goes as well. Deleting from the
        // end leaves the earlier items in place.
        while (Count() > before)
            DeleteItem(Count() - 1);
        throw;
    }
}

void TPLTypeListBase::AddDefaultTypesOfKind()
{
    for (const double side : {0.22, 0.25, 0.29, 0.32}) {
        auto item = std::make_unique<TPLBearingPileType>();
        item->Kind = static_cast<std::uint8_t>(listKind_);
        TPLBearingPileType* added = item.get();
        AddItem(std::move(item));
        added->Shape = psRect;
        added->RectWidth = side;
        added->RectLength = side;
        // The shape and sides are set before this, since the label is asked of the item itself;
        // 0.22 gives "Rect 220x220".
        added->SetName(added->GetShapeLabel(psRect));
        added->SetIndex(GetNextIndex());
    }
}

void TPLTypeListBase::ValidateTypes(std::string& Messages, const char* Title, bool SetKinds)
{
    CheckIntegerRange(Count(), "Number of types", "", count_limits::TypesOfAKind.Max, 1, Messages);
    if (Count() >= 1 && Count() <= 100) {
        for (int i = 0; i < Count(); ++i) {
            TPLBearingPileType& type = GetType(i);
            if (SetKinds) type.Kind = static_cast<std::uint8_t>(listKind_);
            // Validate clears the string it gets, so handing it Messages would wipe the texts of
            // the count check and of earlier types.
            std::string typeMessages;
            type.Validate(typeMessages);
            Messages += typeMessages;
        }
    }
    if (!Messages.empty()) Messages = std::string(Title) + "\r" + Messages + "\r";
}

void TPLTypeListBase::WriteItems(TKTextWriter& F, int Kind)
{
    F.WriteLine(CountLine(Count()));
    for (int i = 0; i < Count(); ++i)
        GetType(i).WriteItem(F, Kind);
}
