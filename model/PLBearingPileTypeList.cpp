/*
 * Loads and saves a section made of a header and a run of type blocks, leaving the blocks,
 * numbering and default types to the base list. ReadFromSection runs ReadHeader, then
 * ReadItemsOfVersion, and itself restores only the main-graph index on failure, because the base
 * read already removes the items it added.
 */
#include "PLBearingPileTypeList.h"

#include <algorithm>

#include "MKNumbers.h"
#include "MKTextFile.h"

TPLBearingPileTypeList::TPLBearingPileTypeList() : TPLTypeListBase(tkBearingPile) {}

TPLBearingPileTypeList::~TPLBearingPileTypeList() = default;

void TPLBearingPileTypeList::Assign(const TPLBearingPileTypeList* Source)
{
    if (Source == this) return;
    if (Source) MainGraphType = Source->MainGraphType;
    AssignItems(Source);
}

void TPLBearingPileTypeList::ReadHeader(TKTextReader& F, int& ItemCount)
{
    // The first number is read before its meaning is known; the label decides. "0 : pile type
    // shown in main graph" sets the index to 0, "2 = number of items" sets the count to 2.
    const int first = F.ReadInteger();
    const std::string label = F.ReadToEoln();
    F.SkipLine();
    if (label.find("main") != std::string::npos) {
        MainGraphType = first;
        ItemCount = F.ReadlnInteger();
    } else
        ItemCount = first;
}

void TPLBearingPileTypeList::ReadItemsOfVersion(TKTextReader& F, int ItemCount, int FileVersion)
{
    ReadItemsOfKind(F, ItemCount, FileVersion, tkBearingPile);
}

void TPLBearingPileTypeList::ReadItems(TKTextReader& F, int ItemCount)
{
    ReadItemsOfVersion(F, ItemCount, 500);
}

void TPLBearingPileTypeList::ReadFromSection(TKTextReader& F, int FileVersion)
{
    const int savedMainGraphType = MainGraphType;
    try {
        int itemCount = 0;
        ReadHeader(F, itemCount);
        ReadItemsOfVersion(F, itemCount, FileVersion);
    } catch (...) {
        MainGraphType = savedMainGraphType;
        throw;
    }
}

void TPLBearingPileTypeList::Write(TKTextWriter& F)
{
    F.WriteLine(IntToStr(MainGraphType) + " : pile type shown in main graph");
    WriteItems(F, tkBearingPile);
}

void TPLBearingPileTypeList::AddDefaultTypes()
{
    AddDefaultTypesOfKind();
}

void TPLBearingPileTypeList::Validate(std::string& Messages)
{
    ValidateTypes(Messages, "FOUNDATION TYPES BEARING PILES", false);
}

double TPLBearingPileTypeList::GetMaxEquivalentDiameter() const
{
    // Lies below real diameters, so the first item replaces it.
    double result = -1.0E9;
    try {
        for (int i = 0; i < Count(); ++i)
            result = std::max(result, GetType(i).GetEquivalentBaseDiameter());
    } catch (const std::exception&) {
        return -1.0E9;
    }
    return result;
}
