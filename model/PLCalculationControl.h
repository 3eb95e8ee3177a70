// What a bearing-pile or tension-pile calculation covers: the profiles (with their CPTs) and pile
// types that take part, the trajectory of pile tip levels of a design, the required net bearing
// capacity and, for a verification, the pile type and the CPT test level. Section
// "[PRELIMINARY DESIGN]" of the project file. The lists hold copies of the model's items with
// their numbers and names.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TKTextReader;
class TKTextWriter;
class TPLGlobals;
class TPLGeometry1DWithCPTList;
class TPLBearingPileTypeList;
class TPLTypeTPList;
class TPLBearingPileType;

class TPLCalcControlBPandTP {
public:
    TPLCalcControlBPandTP();
    ~TPLCalcControlBPandTP();
    TPLCalcControlBPandTP(const TPLCalcControlBPandTP&) = delete;
    TPLCalcControlBPandTP& operator=(const TPLCalcControlBPandTP&) = delete;

    double TrajectoryBegin = 0.0;
    double TrajectoryEnd = -1.0;
    double TrajectoryInterval = 0.25;
    std::int32_t NetBearingCapacity = 0;
    std::unique_ptr<TPLGeometry1DWithCPTList> SelectedProfiles;
    std::unique_ptr<TPLGeometry1DWithCPTList> UnselectedProfiles;
    std::unique_ptr<TPLBearingPileTypeList> SelectedBearingPileTypes;
    std::unique_ptr<TPLBearingPileTypeList> UnselectedBearingPileTypes;
    std::unique_ptr<TPLTypeTPList> SelectedTensionPileTypes;
    std::unique_ptr<TPLTypeTPList> UnselectedTensionPileTypes;
    std::int32_t BearingPileTypeNumber = -1;
    std::int32_t TensionPileTypeNumber = -1;
    TPLGlobals* Owner = nullptr; // not owned
    double CPTTestLevel = 0.0;

    // The defaults; Owner := the global project root.
    void SetDefaults();
    // Trajectory, capacity, test level, the six lists and both numbers; Owner becomes null.
    void Assign(const TPLCalcControlBPandTP* Source);

    void SetTrajectoryBegin(double Value) { TrajectoryBegin = Value; }
    void SetTrajectoryEnd(double Value) { TrajectoryEnd = Value; }
    void SetTrajectoryInterval(double Value) { TrajectoryInterval = Value; }
    void SetNetBearingCapacity(std::int32_t Value) { NetBearingCapacity = Value; }
    void SetBearingPileType(const TPLBearingPileType* PileType);
    void SetTensionPileType(const TPLBearingPileType* PileType);
    TPLBearingPileType* GetBearingPileType() const;
    TPLBearingPileType* GetTensionPileType() const;

    // The section body; reading needs the owner's calculation type and model (read before).
    // On a failure the control is as it was.
    void ReadFromFile(TKTextReader& F, TPLGlobals* Owner, int FileVersion);
    void WriteToFile(TKTextWriter& F) const;

    void Validate(std::string& Msg) const;
    // The ranges of begin, end and interval; within them, a trajectory of more levels than a
    // calculation has (TrajectoryLevelCount above kMaxTrajectoryLevels) is refused with its count.
    void ValidateTrajectory(std::string& Msg) const;

    void AddMissingTypes();
    void RefreshTypes();
    void RemoveObsoleteItems();
    void RemoveObsoleteProfiles();
    void RemoveObsoleteTypes();
    // EKList when a list already holds NewName.
    void RenameProfiles(const std::string& OldName, const std::string& NewName);
    void RenameTypes(const std::string& OldName, const std::string& NewName);
};
