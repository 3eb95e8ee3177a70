// The settings of the pile-grid generator and the grid they define: a regular rectangular grid
// of pile positions with its start, centre-to-centre distances and counts, the properties every
// generated position gets, and whether the grid replaces the present positions. The settings are
// kept beside the project in a ".plm" file of 17 lines:
//
//   [Matrix settings]
//          -5.00 : StartX
//   ...
//              3 : NumberX            (line 7, NumberY, repeats the label of line 6)
//    1 : with Replace
//   ...
//   <the relative profile's name>
#pragma once

#include <string>

#include "PLCountLimits.h"

class TPLGlobals;
class TPLGeometry1DWithCPTList;
class TPLPositionPilesList;

class TPLAddMatrix {
public:
    TPLAddMatrix() = default;

    // The most piles in either direction, as the grid dialog's count edits take them.
    static constexpr int kMaxCount = count_limits::PlanPositions.Max;

    double StartX = 0.0;
    double StartY = 0.0;
    double DistanceX = 1.0;
    double DistanceY = 1.0;
    int NumberX = 1;
    int NumberY = 1;
    double PileHead = 0.0;
    double SuperLoad = 0.0; // [kN/m2]
    double LoadGT1 = 0.0;   // [kN]
    double LoadGT2 = 0.0;   // [kN]
    double MaxLoad = 0.0;   // [kN], tension positive
    double MinLoad = 0.0;   // [kN]
    bool Replace = false;
    bool UseRelative = false;
    std::string RelativeProfile;
    bool UseAlternatingLoads = true;

    void SetDefaults();
    // Every field; nothing for null.
    void Assign(const TPLAddMatrix* Source);
    // Start 5 m before the smallest CPT coordinates of the project's profiles (the global root's
    // when none is given); nothing without a project or without profiles.
    void SetStartFromProfiles(const TPLGlobals* Project = nullptr);

    void SetStartX(double Value) { StartX = Value; }
    void SetStartY(double Value) { StartY = Value; }
    void SetDistanceX(double Value) { DistanceX = Value; }
    void SetDistanceY(double Value) { DistanceY = Value; }
    void SetNumberX(int Value) { NumberX = Value; }
    void SetNumberY(int Value) { NumberY = Value; }

    // FileName with its extension replaced by ".plm" (appended when it has none).
    static std::string SettingsFileName(const std::string& FileName);
    // A missing file changes nothing; a file that ends after line 12 reads with the tension-pile
    // and relative-position fields 0, false and empty, and one that ends among lines 13 to 17
    // keeps the lines it holds (the others as for line 12). Never raises: ErrorText holds a
    // failure (with the file and line), and the settings are then as they were: a value that is
    // no number or no finite number, a pile count outside 1..kMaxCount, a file cut before line 13.
    void ReadSettings(const std::string& FileName, std::string& ErrorText);
    // Writes the 17 lines (through a temporary file); never raises: ErrorText holds a failure.
    void WriteSettings(const std::string& FileName, std::string& ErrorText) const;

    // The grid into Positions: with Replace the present positions go first; for i over NumberX
    // (outer) and j over NumberY one position at offset + start + (i DistanceX, j DistanceY),
    // named by the next free number. The offset is the position of RelativeProfile when
    // UseRelative is set and that profile exists, else (0, 0). TensionPiles gives the positions
    // the alternating flag and the representative loads instead of the surcharge. The number of
    // positions added.
    int Generate(TPLPositionPilesList& Positions, const TPLGeometry1DWithCPTList& Profiles,
                 bool TensionPiles) const;
};
