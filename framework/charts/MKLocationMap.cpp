#include "MKLocationMap.h"

#include "MKList.h"
#include "MKNumbers.h"
#include "MKStorableText.h"
#include "MKTextFile.h"

void TKLocationMap::Assign(const TKObject& Source)
{
    const auto* map = dynamic_cast<const TKLocationMap*>(&Source);
    if (!map) throw EKList("Invalid type cast: the source of a location map is no location map");
    if (map == this) return;
    FileName = map->FileName;
    Left = map->Left;
    Top = map->Top;
    Right = map->Right;
    Bottom = map->Bottom;
}

void TKLocationMap::ReadFromText(TKTextReader& F)
{
    FileName = F.ReadLine();
    Left = F.ReadlnDouble();
    Top = F.ReadlnDouble();
    Right = F.ReadlnDouble();
    Bottom = F.ReadlnDouble();
}

void TKLocationMap::WriteToText(TKTextWriter& F) const
{
    // A picture in a folder whose name the file cannot store: stored with "?" for those
    // letters, which the reader finds again (FindStoredFileName).
    std::string name = FileName;
    if (!F.IsMemory()) MakeStorable(name);
    F.WriteLine(name);
    for (double v : {Left, Top, Right, Bottom})
        F.WriteLine(StrReal(v, 12, 3));
}
