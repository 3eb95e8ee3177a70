// The bearing-pile types of a project (section "[TYPES - BEARING PILES]" of the ".pli" file and
// the ".plp" pile-type file).
//
// Section content:
//   0 : pile type shown in main graph
//       2 = number of items
//   <the type blocks, written as bearing piles>
//
// The project reader calls, for the section's lines after its header line:
//   BearingPileTypes.ReadFromSection(F, FileVersion);          // header + items, all or nothing
// (the same as ReadHeader followed by ReadItemsOfVersion); the writer calls
//   BearingPileTypes.Write(F);
// between "[TYPES - BEARING PILES]" and "[END OF TYPES - BEARING PILES]".
#pragma once

#include <string>

#include "PLBearingPileTypeListBase.h"

class TPLBearingPileTypeList : public TPLTypeListBase {
public:
    TPLBearingPileTypeList();
    ~TPLBearingPileTypeList() override;

    // The index in the list of the type shown in the main graph; -1 = none.
    int MainGraphType = -1;
    void SetMainGraphType(int Index) { MainGraphType = Index; }

    // MainGraphType and a copy of every item of Source (null: no items).
    void Assign(const TPLBearingPileTypeList* Source);

    // The header: "<n> : pile type shown in main graph" and the count line; the older form is the
    // count line alone (a first line whose label does not contain "main"), which leaves
    // MainGraphType unchanged.
    void ReadHeader(TKTextReader& F, int& ItemCount);
    // ItemCount bearing-pile blocks of file version FileVersion (all or nothing).
    virtual void ReadItemsOfVersion(TKTextReader& F, int ItemCount, int FileVersion);
    // ReadItemsOfVersion with file version 500.
    virtual void ReadItems(TKTextReader& F, int ItemCount);
    // ReadHeader and ReadItemsOfVersion; on failure the list and MainGraphType are as they were.
    void ReadFromSection(TKTextReader& F, int FileVersion);
    // The two header lines and every item as a bearing pile.
    virtual void Write(TKTextWriter& F);
    // The four default types Rect 220x220, Rect 250x250, Rect 290x290, Rect 320x320.
    virtual void AddDefaultTypes();

    // "FOUNDATION TYPES BEARING PILES" CR, the messages, CR; empty when all is valid.
    void Validate(std::string& Messages);
    // The largest equivalent base diameter of the items; -1.0E9 for an empty list.
    double GetMaxEquivalentDiameter() const;
};
