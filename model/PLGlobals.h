// The project root: one object that owns everything a project consists of and reads and
// writes the project input file ".pli" (PLInputFile.cpp).
//
//   TPLGlobals project;                       // an empty project: bearing piles, design
//   project.SoilList = &SoilCollection();     // the soil collection is shared, never owned
//   project.Loads->AddNew(-1);
//   project.WriteInputFileNamed("case.pli");  // false with WriteErrorText on failure
//
//   std::string error;                        // opening: a failed read changes nothing
//   auto opened = TPLGlobals::ReadProjectFile("case.pli", SoilCollection(), error);
//
// Items of the lists refer to items of other lists by number (their TKObject index), never by
// pointer; list readers number items 0, 1, 2 ... in file order.
//
// Sections and where they are read and written: see PLInputFile.cpp (ReadSectionBody and
// WriteInputData); each section's content belongs to the class of the part that holds it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "MKException.h"
#include "PLCalculationType.h"
#include "PLFoundationModel.h"

class TKTextReader;
class TKTextWriter;
class TKFileVersion;
class TKSoilList;
class TKCPTDataList;
class TKList;
class TPLRunIdentification;
class TPLFoundationModel;
class TPLSlopeList;
class TPLLoadList;
class TPLBearingPileTypeList;
class TPLTypeTPList;
class TPLTypeSFList;
class TPLCalculationOptions;
class TPLTensionExcavation;
class TKLocationMap;
class TPLGeometry1DWithCPTList;
class TPLPositionPilesList;
class TPLPositionSFList;
class TPLCalcControlBPandTP;

// Profiles and CPTs that do not match: passes to the caller of ReadInputFile.
PYLORA_EXCEPTION(ECPTProfileReadError, Exception);
// A section of the input file that cannot be taken as it stands.
PYLORA_EXCEPTION(EPLInputFileError, Exception);

// The title-block texts an input echo holds (the three lines of its run identification).
struct TPLEchoTitleBlock {
    std::string Title1, Title2, ProjectId;
};

// The product version of the input files this program writes (the "Pylora" entry of the
// version block); every older version is read.
int GetInputFileVersion();

// Indexes of the section table (TPLGlobals::SectionNames).
enum TPLSectionIndex : int {
    siInputData = 1,
    siSoilCollection = 2,
    siRunIdentification = 4,
    siModel = 5,
    siProfiles = 6,
    siUserClassification = 7,
    siSlopes = 8,
    siTypesBearingPiles = 9,
    siTypesTensionPiles = 10,
    siTypesShallowFoundations = 11,
    siLoads = 12,
    siPositionsBearingPiles = 13,
    siPositionsTensionPiles = 14,
    siPositionsShallowFoundations = 15,
    siCalculationOptions = 16,
    siCalculationType = 17,
    siPreliminaryDesign = 18,
    siCPTList = 19,
    siEndOfRunIdentification = 20, // the end markers of 4 .. 19 follow in order up to 35
    siLocationMap = 36,
    siEndOfLocationMap = 37,
    siEndOfInputData = 38,
};
inline constexpr int kSectionCount = 40;

class TPLGlobals {
public:
    // An empty project: model 0, design with sub type 2, default options, empty lists and an
    // empty location map.
    TPLGlobals();
    ~TPLGlobals();
    TPLGlobals(const TPLGlobals&) = delete;
    TPLGlobals& operator=(const TPLGlobals&) = delete;

    // A deep copy of Source sharing its soil list; a null Source gives an empty project. Not
    // copied: FileVersion, CPTList, MissingSections, Calculating, PileTypeFileName and the
    // error texts.
    static std::unique_ptr<TPLGlobals> CreateCopy(const TPLGlobals* Source);

    // ---- The parts of the project ----
    std::unique_ptr<TPLRunIdentification> RunIdentification;
    std::unique_ptr<TKFileVersion> FileVersion; // the version block of the last file read
    std::unique_ptr<TPLFoundationModel> FoundationModel;
    TKSoilList* SoilList = nullptr;                     // not owned
    std::unique_ptr<TKCPTDataList> CPTList;             // the CPTs as read from "[CPT LIST]"
    std::unique_ptr<TPLGeometry1DWithCPTList> Profiles; // each paired with its own CPT
    std::unique_ptr<TPLSlopeList> Slopes;
    std::unique_ptr<TPLBearingPileTypeList> BearingPileTypes;
    std::unique_ptr<TPLTypeTPList> TensionPileTypes;
    std::unique_ptr<TPLTypeSFList> ShallowFoundationTypes;
    std::unique_ptr<TPLLoadList> Loads;
    std::unique_ptr<TPLPositionPilesList> BearingPilePositions;
    std::unique_ptr<TPLPositionPilesList> TensionPilePositions;
    std::unique_ptr<TPLPositionSFList> ShallowFoundationPositions;
    std::unique_ptr<TPLCalculationOptions> CalculationOptions;
    std::unique_ptr<TPLCalcControlBPandTP> CalcControl; // selection, trajectory, verification type
    std::unique_ptr<TPLTensionExcavation> TensionExcavation;
    std::unique_ptr<TKLocationMap> LocationMap; // may be null

    // ---- State ----
    std::array<std::string, kSectionCount> SectionNames;
    std::vector<std::string> MissingSections;
    // The last read changed values of the file to open it (a name shortened, a rule left out, a
    // text made storable): the project differs from its file, a change to save.
    bool ReadRepairedValues = false;
    bool Calculating = false;
    std::uint8_t MainCalculationType = 0; // 0 design, 1 verification
    std::uint8_t SubCalculationType = 2;
    std::uint8_t CPTTimeOrderType = 0;
    std::string PileTypeFileName;
    std::int32_t ReadFileVersion = 0; // -1: the file has no product line; 0: nothing read
    std::string ReadErrorText;
    std::string WriteErrorText;
    // The cause behind ReadErrorText / WriteErrorText (file, line, reason), for logs.
    std::string ReadErrorDetail;
    std::string WriteErrorDetail;
    // The pairings of the last read that went by place against the CPT name a profile was saved
    // with (each also a read message): the report's remarks carry them.
    struct TPairingByPlace {
        std::string Profile, SavedCPT, PairedCPT;
    };
    std::vector<TPairingByPlace> PairingsByPlace;

    // ---- Lookups and small operations ----
    // The type list of the current model; null for a model byte above 2.
    TKList* GetTypeList() const;
    // Sets the kind of every type of the three lists to the current model byte.
    void SetTypeKinds();
    // Main type 0; sub type 2 for models 0 and 1, 5 for model 2, unchanged above 2.
    void SetDefaultCalculationType(TPLModel Model);
    // The lowest pile head level of the model's pile plan (1e9 for an empty plan); 1.7e308
    // for a model other than 0 and 1.
    double GetLowestPileHeadLevel(TPLModel Model) const;
    // True when the location map's picture exists, also after it was found (and stored) in the
    // folder of the current input file.
    bool FindLocationMapPicture();
    // Converts the types of OldModel into the empty type list of NewModel (pile models only).
    void ConvertModelData(TPLModel NewModel, TPLModel OldModel);
    // The change handler of the calculation options (unit weight of water to the profiles).
    void CalculationOptionsChanged();
    // The root's items made before it was theirs take it as their owner, and every profile (of
    // the project and both calculation-control lists) takes the root's soil list as its own.
    void SetOwnerReferences();
    // Every profile's layers find their materials in the root's soil list (when it has one), not
    // in the collection a profile was made with: a private root reads nothing shared.
    void BindProfilesToSoilList();
    // Writes CPTTimeOrderType into the CPT of every profile.
    void ApplyTimeOrderToCPTs();
    // Every profile's MatchingCPTName := the name of its CPT.
    void CopyCPTNamesToProfiles();
    // Appends a copy of every model profile that neither calculation-control list holds (by
    // name, ignoring case) to the unselected list.
    void AddNewProfilesToCalcControl();
    // Every profile and its CPT held as the input file holds them: their values rounded to the
    // decimals the file keeps, the profile's bottom at its CPT's and in the pile models the CPT
    // at its profile's position (as reading derives both). New and completed profiles thus
    // calculate as they will after a save.
    void RoundProfilesToStoredDecimals();
    // The same, where the CPTs at the positions [FirstRoundedCPT, EndRoundedCPT) of Profiles are
    // held as stored already (an import rounds them as they enter the list): they are left as
    // they are, as rounding them again gives back the same values. BottomLevels, when given,
    // holds the bottom level (GetBottomLevel) of each of these CPTs, in order.
    void RoundProfilesToStoredDecimals(int FirstRoundedCPT, int EndRoundedCPT,
                                       const std::vector<double>* BottomLevels = nullptr);
    // FitProfileBottomToCPT for every profile of the project and of the calculation control's
    // lists: the file holds no bottom level, so reading derives it from the CPT as the import does.
    // BottomLevels, when given, holds the bottom levels of the CPTs of Profiles from position
    // FirstKnown on.
    void FitProfileBottomsToCPTs(int FirstKnown = 0, const std::vector<double>* BottomLevels = nullptr);
    // Entries of List named like a model profile are assigned from it; entries that no model
    // profile names are removed.
    static void SyncProfileList(TPLGeometry1DWithCPTList& List,
                                const TPLGeometry1DWithCPTList& ModelProfiles);
    void SyncCalcControlProfiles();
    // EKList when a list of the calculation control already holds NewName.
    void RenameCalcControlTypes(const std::string& OldName, const std::string& NewName);
    void RenameCalcControlProfiles(const std::string& OldName, const std::string& NewName);

    // ---- Validation (PLProjectValidation.cpp) ----
    // The messages of every part; written as the errors of the project log when there are any.
    bool Validate();
    void CheckRigidSuperstructure(std::string& Msg) const;
    void CheckTrajectory(const TPLGeometry1DWithCPTList& Profiles, std::string& Msg, double Begin, double End,
                         double Interval, double PileDiameter) const;

    // ---- The project input file (PLInputFile.cpp) ----
    // Reads the file named by the process globals' input file name into this fresh root.
    // EDllBelgianModelError and ECPTProfileReadError pass to the caller; any other failure
    // inside a section becomes ReadErrorText and False.
    bool ReadInputFile();
    bool ReadInputFileNamed(const std::string& FileName);
    // The same on the file's text in memory; FileName stands for the file in messages and rules.
    bool ReadInputText(std::string_view Text, const std::string& FileName);
    // Reads the input echo of the results dump (the input file name with ".pld").
    void ReadDumpFileInput();
    // Reads an input echo (or any input file) into this private root and leaves the state every
    // root shares (the title block, the user-defined classification rules) as it found it, also
    // on failure; EchoTitles, when given, receives the title-block texts the echo holds.
    bool ReadPrivateInputFileNamed(const std::string& FileName, TPLEchoTitleBlock* EchoTitles = nullptr);
    // The same from a text already open (a dump read once for its echo and its results); the
    // text is read from its start and left where the input ends.
    bool ReadPrivateInputFrom(TKTextReader& Text, const std::string& FileName,
                              TPLEchoTitleBlock* EchoTitles = nullptr);
    // Header and body to the process globals' input file name, through a temporary file
    // renamed into place; False with WriteErrorText "Error writing file: " + name.
    bool WriteInputFile();
    bool WriteInputFileNamed(const std::string& FileName);
    // The body, from "[INPUT DATA]" to "[END OF INPUT DATA]"; also the input echo of the
    // results dump.
    void WriteInputData(TKTextWriter& F);

    // Opens a project without touching the open one: FileName is read into a fresh root whose
    // soils go to a private list; only on success the shared soil collection receives them and
    // the new root is returned (its profiles' layers then refer to the new soils; roots that
    // still refer to the old soils must be dropped or refreshed by the caller). On failure null,
    // ErrorText set, the shared soils, title-block texts, user-defined classification rules and
    // everything else as they were. EDllBelgianModelError and ECPTProfileReadError pass (with
    // the same guarantee).
    static std::unique_ptr<TPLGlobals> ReadProjectFile(const std::string& FileName, TKSoilList& SharedSoils,
                                                       std::string& ErrorText);
    // The same on the file's text in memory, read as if it were FileName.
    static std::unique_ptr<TPLGlobals> ReadProjectText(std::string_view Text, const std::string& FileName,
                                                       TKSoilList& SharedSoils, std::string& ErrorText);

    // Dispatches one section header line; False stops the read.
    bool ReadSection(TKTextReader& F, const std::string& Line, int FileVersion);
    void InitSectionNames();
    void InitMissingSections();
    void RemoveMissingSection(const std::string& Name);
    void LinkProfilesToCPTs();
    void AfterRead();
    // In the pile models every CPT's local position is its profile's.
    void PlaceCPTsAtProfiles();
    // Shortens every item name longer than 10 characters (TrimPositionName), reporting each
    // through the read-message relay. A shortened name that another item of the list already has
    // (letter case ignored: an earlier item's name as it now stands, or a later item's name of at
    // most 10 characters) is made unique as base + " (n)", within 10 characters.
    void TrimPositionNames(TKList& PositionList);
    // The name as read: while it is longer than 10 characters the characters 4 to 8 (counted
    // from 1) are removed, so the result has at most 10 and a shorter name is never changed.
    static std::string TrimPositionName(const std::string& Name);
    // Fills an empty soil list with the standard soils.
    void AddDefaultSoils();
    void WriteBearingPilePositions(TKTextWriter& F);
    void WriteTensionPilePositions(TKTextWriter& F);
    void WriteShallowFoundationPositions(TKTextWriter& F);

private:
    bool ReadInputFrom(TKTextReader& F, const std::string& FileName);
    static std::unique_ptr<TPLGlobals> ReadProject(const std::string& FileName, const std::string_view* Text,
                                                   TKSoilList& SharedSoils, std::string& ErrorText);
    void ReadSectionBody(TKTextReader& F, int Index, int FileVersion, bool& Result);
    // Header, Body, end marker.
    template <class Body> void WriteSection(TKTextWriter& F, int Index, Body&& body);
};

// The project's calculation model; bearing piles, a new project's model, when the project or its
// model is missing.
TPLModel ModelOf(const TPLGlobals& Project);
TPLModel ModelOf(const TPLGlobals* Project);

// The root of the open project, set by the main window; null while no project is open. Not
// owned. The default soils added when writing follow its model.
extern TPLGlobals* GlobalProjectRoot;
