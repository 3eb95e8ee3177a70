/*
 * Binds the list routines of the base class to the one kind tkTensionPile and adds MainGraphType,
 * the index that stands before the count line in the project section.
 */
#include "PLTypeTPList.h"

#include "MKNumbers.h"
#include "MKTextFile.h"

TPLTypeTPList::TPLTypeTPList() : TPLTypeListBase(tkTensionPile) {}

TPLTypeTPList::~TPLTypeTPList() = default;

void TPLTypeTPList::Assign(const TPLTypeTPList* Source)
{
    if (Source == this) return;
    // A null Source leaves MainGraphType alone but is still passed on to AssignItems.
    if (Source) MainGraphType = Source->MainGraphType;
    AssignItems(Source);
}

void TPLTypeTPList::ReadFromSection(TKTextReader& F, int FileVersion)
{
    // MainGraphType is set before the count and the blocks are parsed, so a throw from either
    // would leave the new index beside the old items.
    const int savedMainGraphType = MainGraphType;
    try {
        MainGraphType = F.ReadlnInteger();
        const int itemCount = F.ReadlnInteger();
        ReadItemsOfVersion(F, itemCount, FileVersion);
    } catch (...) {
        MainGraphType = savedMainGraphType;
        throw;
    }
}

void TPLTypeTPList::ReadHeader(TKTextReader& F, int& ItemCount)
{
    ItemCount = F.ReadlnInteger();
}

void TPLTypeTPList::ReadItemsOfVersion(TKTextReader& F, int ItemCount, int FileVersion)
{
    ReadItemsOfKind(F, ItemCount, FileVersion, tkTensionPile);
}

void TPLTypeTPList::Write(TKTextWriter& F, int Kind)
{
    F.WriteLine(IntToStr(MainGraphType) + " : pile type shown in main graph");
    WriteItems(F, Kind);
}

void TPLTypeTPList::AddDefaultTypes()
{
    AddDefaultTypesOfKind();
}

void TPLTypeTPList::Validate(std::string& Messages)
{
    ValidateTypes(Messages, "FOUNDATION TYPES TENSION PILES", true);
}
