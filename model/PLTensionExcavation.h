// The excavation record of the project root: two values, copied with the root and not stored
// in the input file.
#pragma once

class TPLTensionExcavation {
public:
    TPLTensionExcavation() = default;
    TPLTensionExcavation(const TPLTensionExcavation&) = delete;
    TPLTensionExcavation& operator=(const TPLTensionExcavation&) = delete;

    double Level = 0.0;
    double Width = 0.0;

    // Both values; nothing for a null Source.
    void Assign(const TPLTensionExcavation* Source)
    {
        if (!Source) return;
        Level = Source->Level;
        Width = Source->Width;
    }
};
