/*
 * Copies, reads and writes the list of shallow foundation types by handing that kind to the
 * routines of the base list.
 */
#include "PLTypeSFList.h"

#include "MKTextFile.h"

TPLTypeSFList::TPLTypeSFList() : TPLTypeListBase(tkShallowFoundation) {}

TPLTypeSFList::~TPLTypeSFList() = default;

void TPLTypeSFList::Assign(const TPLTypeSFList* Source)
{
    AssignItems(Source);
}

void TPLTypeSFList::ReadFromFile(TKTextReader& F, int FileVersion)
{
    const int itemCount = F.ReadlnInteger();
    const int before = Count();
    ReadItemsOfKind(F, itemCount, FileVersion, tkShallowFoundation);
    // Numbers the items this read has added by position: after 2 existing ones, 3 new ones get 2,
    // 3 and 4.
    for (int i = before; i < Count(); ++i)
        GetType(i).SetIndex(i);
}

void TPLTypeSFList::WriteToFile(TKTextWriter& F, int /*Version*/)
{
    WriteItems(F, tkShallowFoundation);
}
