// The tension-pile types of a project (section "[TYPES - TENSION PILES (CUR)]" of the ".pli"
// file and the ".plp" pile-type file).
//
// Section content: "<n> : pile type shown in main graph", the count line, the type blocks.
// The project reader calls ReadFromSection(F, FileVersion) for the lines after the section
// header (all or nothing); the writer calls Write(F, 1).
#pragma once

#include <string>

#include "PLBearingPileTypeListBase.h"

class TPLTypeTPList : public TPLTypeListBase {
public:
    TPLTypeTPList();
    ~TPLTypeTPList() override;

    // The index in the list of the type shown in the main graph; -1 = none.
    int MainGraphType = -1;
    void SetMainGraphType(int Index) { MainGraphType = Index; }

    void Assign(const TPLTypeTPList* Source);

    // MainGraphType from the first line, the count from the second, then the items; on failure
    // the list and MainGraphType are as they were.
    void ReadFromSection(TKTextReader& F, int FileVersion);
    // The ".plp" header: one count line; MainGraphType unchanged.
    void ReadHeader(TKTextReader& F, int& ItemCount);
    // ItemCount tension-pile blocks (all or nothing).
    void ReadItemsOfVersion(TKTextReader& F, int ItemCount, int FileVersion);
    // The two header lines and every item written as Kind (the project passes 1).
    void Write(TKTextWriter& F, int Kind);
    // The four default types Rect 220x220 .. Rect 320x320 of kind 1.
    void AddDefaultTypes();
    // Sets every item's kind to 1, then "FOUNDATION TYPES TENSION PILES" CR, the messages, CR.
    void Validate(std::string& Messages);
};
