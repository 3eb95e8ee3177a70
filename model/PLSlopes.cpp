/*
 * Copies, reads and writes slopes, and numbers the ones added to their list. Copies of a slope go
 * through Assign, which takes over the source's number too; AddNew and InsertCopy therefore
 * renumber the new item once it is in the list.
 */
#include "PLSlopes.h"

#include "MKNumbers.h"
#include "MKTextFile.h"
#include "PLValidation.h"

std::unique_ptr<TPLSlope> TPLSlope::CreateCopy(const TPLSlope& Source)
{
    auto slope = std::make_unique<TPLSlope>();
    slope->Assign(Source);
    return slope;
}

void TPLSlope::SetDefaults()
{
    SetName("Slope (1)");
    BermWidth = 0.0;
    SlopeLength = 0.0;
    SlopeHeight = 0.0;
}

void TPLSlope::SetName(const std::string& Value)
{
    CheckStorableName("slope", Value);
    TKObject::SetName(Value);
}

void TPLSlope::Assign(const TKObject& Source)
{
    // The cast and then SetName, which can refuse the name, come before the other values, so a
    // failure leaves this slope unchanged.
    const auto* slope = dynamic_cast<const TPLSlope*>(&Source);
    if (!slope) throw EKList("Invalid type cast: the source of a slope is no slope");
    if (slope == this) return;
    SetName(slope->GetName());
    SetIndex(slope->GetIndex());
    BermWidth = slope->BermWidth;
    SlopeLength = slope->SlopeLength;
    SlopeHeight = slope->SlopeHeight;
}

void TPLSlope::ReadFromFile(TKTextReader& F, int Version)
{
    TKObject::ReadFromFile(F, Version);
    BermWidth = F.ReadlnDouble();
    SlopeLength = F.ReadlnDouble();
    SlopeHeight = F.ReadlnDouble();
}

void TPLSlope::WriteToFile(TKTextWriter& F, int Version)
{
    TKObject::WriteToFile(F, Version);
    // Two decimals are kept: 1.234 is written as "  1.23" and reads back as 1.23.
    F.WriteLine(StrReal(BermWidth, 6, 2) + " : Berm width");
    F.WriteLine(StrReal(SlopeLength, 6, 2) + " : Slope length");
    F.WriteLine(StrReal(SlopeHeight, 6, 2) + " : Slope height");
}

TPLSlopeList::TPLSlopeList()
{
    ItemClass = [] { return std::make_unique<TPLSlope>(); };
}

void TPLSlopeList::Assign(const TPLSlopeList* Source)
{
    // This test must precede FreeAllItems, or a self-assignment would delete the items it is about
    // to copy. A null source leaves the list empty.
    if (Source == this) return;
    FreeAllItems();
    if (!Source) return;
    for (int i = 0; i < Source->Count(); ++i)
        AddItem(TPLSlope::CreateCopy(Source->GetSlope(i)));
}

void TPLSlopeList::AddNew(int SourceIndex)
{
    // -1 asks for a default slope, a valid position for a copy; other values add nothing.
    if (SourceIndex == -1)
        AddItem(std::make_unique<TPLSlope>());
    else if (SourceIndex >= 0 && SourceIndex < Count())
        AddItem(TPLSlope::CreateCopy(GetSlope(SourceIndex)));
    else
        return;
    GetItem(Count() - 1)->SetIndex(GetNextIndex());
}

void TPLSlopeList::InsertCopy(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    InsertItem(Index, TPLSlope::CreateCopy(GetSlope(Index)));
    // Position Index now holds the copy, and the original has moved up one place.
    GetItem(Index)->SetIndex(GetNextIndex());
}
