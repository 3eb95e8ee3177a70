/*
 * Owns borehole objects, numbers the new ones and scans them for the level range they span.
 * Boreholes added or duplicated take a fresh number from GetNextIndex, whereas AssignList keeps
 * the numbers of its source, so a copied list matches the original. The range methods walk the
 * list on each call and cache nothing; each begins with an extreme value that comes back unchanged
 * when no borehole contributes.
 */
#include "MKBoringDataList.h"

#include <algorithm>

TKBoringDataList::TKBoringDataList()
{
    ItemClass = [] { return std::make_unique<TKBoring>(); };
    ResetOptions();
}

TKBoringDataList::~TKBoringDataList() = default;

std::unique_ptr<TKBoringDataList> TKBoringDataList::CreateCopy(const TKBoringDataList* Source)
{
    auto list = std::make_unique<TKBoringDataList>();
    list->AssignList(Source);
    return list;
}

void TKBoringDataList::AddNew(int SourceIndex)
{
    if (SourceIndex == -1)
        AddItem(std::make_unique<TKBoring>());
    else
        AddItem(TKBoring::CreateCopy(GetBoring(SourceIndex)));
    // The borehole is already in the list when its number is asked for, whereas InsertCopy asks
    // before inserting.
    GetItem(Count() - 1)->SetIndex(GetNextIndex());
}

void TKBoringDataList::InsertCopy(int Index)
{
    auto copy = TKBoring::CreateCopy(GetBoring(Index));
    copy->SetIndex(GetNextIndex());
    InsertItem(Index, std::move(copy));
}

TKBoring* TKBoringDataList::GetBoring(int Index) const
{
    return &ItemAs<TKBoring>(Index);
}

void TKBoringDataList::ResetOptions()
{
    DrawingEnabled = true;
    SelectedIndex = -1;
}

void TKBoringDataList::AssignList(const TKBoringDataList* Source)
{
    // Source must be a different list, since this one is emptied before the first borehole is
    // copied.
    while (Count() > 0)
        DeleteItem(Count() - 1);
    if (!Source) return;
    for (int i = 0; i < Source->Count(); ++i) {
        const TKBoring* source = Source->GetBoring(i);
        auto copy = TKBoring::CreateCopy(source);
        copy->SetIndex(source->GetIndex());
        AddItem(std::move(copy));
    }
    DrawingEnabled = Source->DrawingEnabled;
    SelectedIndex = Source->SelectedIndex;
}

double TKBoringDataList::GetLowestLevel() const
{
    double lowest = 1e9;
    for (int i = 0; i < Count(); ++i) {
        const TKBoring& b = *GetBoring(i);
        const int n = b.GetLayerCount();
        // Layers count from 1, so n is the last layer.
        if (n > 0) lowest = std::min(lowest, b.GetBottomLevel(n));
    }
    return lowest;
}

double TKBoringDataList::GetHighestLevel() const
{
    double highest = -1e9;
    for (int i = 0; i < Count(); ++i) {
        const TKBoring& b = *GetBoring(i);
        if (b.GetLayerCount() > 0) highest = std::max(highest, b.GetTopLevel(1));
    }
    return highest;
}

double TKBoringDataList::GetHighestTop() const
{
    double highest = -1.7e308;
    // A borehole without layers takes part as 0.0: with tops -2.0 and -3.5 and one such borehole
    // the result is 0.0.
    for (int i = 0; i < Count(); ++i)
        highest = std::max(highest, GetBoring(i)->GetTopOfLayers());
    return highest;
}

double TKBoringDataList::GetLowestBottom() const
{
    // A borehole without layers has no bottom: it is passed over rather than failing the list.
    double lowest = 1.7e308;
    for (int i = 0; i < Count(); ++i) {
        const TKBoring& b = *GetBoring(i);
        if (b.GetLayerCount() > 0) lowest = std::min(lowest, b.GetBottomOfLayers());
    }
    return lowest;
}
