// The shallow-foundation types of a project (section "[TYPES - SHALLOW FOUNDATIONS]" of the
// ".pli" file).
//
// Section content: the count line, then the type blocks. The project reader calls
// ReadFromFile(F, FileVersion) for the lines after the section header (all or nothing); the
// writer calls WriteToFile(F).
#pragma once

#include "PLBearingPileTypeListBase.h"

class TPLTypeSFList : public TPLTypeListBase {
public:
    TPLTypeSFList();
    ~TPLTypeSFList() override;

    void Assign(const TPLTypeSFList* Source);

    // The count line and that many shallow-foundation blocks; each item's number becomes its
    // position in the list. On failure the list is as it was.
    void ReadFromFile(TKTextReader& F, int FileVersion) override;
    // The count line and every item as a shallow foundation (Version is not used).
    void WriteToFile(TKTextWriter& F, int Version) override;
    void WriteToFile(TKTextWriter& F) { WriteToFile(F, 0); }
};
