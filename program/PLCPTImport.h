// New soil profiles from CPTs: the limit of the CPT import dialog, the import of the chosen files
// through the data module, the completion of new profiles from their CPTs (layers from the CPT
// classification, position, phreatic level, pile tip level, skin-friction or tension-zone levels
// and one common excavation level) and the adjustment of a profile after its CPT was edited.
//
//   TPLCPTImport import(*core.Project(), ui);
//   if (!import.CPTOpenDialogCanClose(files)) keep the dialog open;   // warning shown
//   int added = import.ImportCPTs(DataModule(), files);                // completed profiles
//   ...
//   double g = cpt.GetLevel(1), b = cpt.GetBottomLevel();              // before the CPT editor
//   if (DataModule().EditCPTValues(item)) import.AdjustProfileToEditedCPT(item, g, b);
//
// Messages go through the shell's user interface. Non-visual: the main window calls it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "MKCPTData.h"
#include "PLCountLimits.h"
#include "PLDataModule.h"

class TKUserInterface;
class TPLGeometry1DWithCPT;
class TPLGlobals;

class TPLCPTImport {
public:
    // The most CPTs (profiles) a project holds.
    static constexpr int kMaxCPTs = count_limits::ProjectCPTs.Max;
    // The most layers a profile takes from an interpretation.
    static constexpr int kMaxInterpretedLayers = count_limits::CalculationLayers.Max;
    // Two levels closer than this are equal (adjustment after editing).
    static constexpr double kLevelTolerance = 1e-5;
    // The phreatic level of a new profile: "not set".
    static constexpr double kPhreaticLevelNotSet = 1000.0;

    TPLCPTImport(TPLGlobals& Project, TKUserInterface& UI);

    // ---- The import dialog ----
    // What the window's CPT import dialog shows: title "Import CPTs from file", the CPT filter,
    // several files, existing ones only.
    static TPLFileRequest ImportDialogRequest();
    // The warning that refuses the selection, or empty when ExistingProfiles plus the CPTs of
    // Files (GetCPTCountOfFile) stay within 350.
    static std::string TooManyCPTsText(int ExistingProfiles, const std::vector<std::string>& Files);
    // The dialog's close query: False (after the warning) when the selection is refused.
    bool CPTOpenDialogCanClose(const std::vector<std::string>& Files);

    // Each chosen file through the data module; the new profiles completed and added to the
    // calculation control's unselected profiles. What the user should know (files refused with
    // their reasons, the reader's remarks, levels to check and the phreatic levels assumed, rows
    // that cannot be right, layers thinner than the CPT's minimum layer thickness, undetermined
    // layers with their causes and what they need, CPTs further apart than the CPT plan check
    // allows, among themselves and from the positions and CPTs the project had) is told once,
    // at the end, in one summary (the log window, and the log file beside the project when it has
    // a file). The number of profiles added (0 for no files: the dialog was cancelled).
    //
    // Several files are imported under the user interface's wait window: the file being read
    // and then the profiles being completed named above its bar, which moves per file and per
    // profile, and Cancel. A cancelled import adds nothing: the profiles of the files read so far
    // and the standard materials the completion added go again, the project is as it was before
    // (Cancelled; 0, and no summary). So does an import that fails on its way.
    int ImportCPTs(TPLDataModule& Module, const std::vector<std::string>& Files);
    // The last ImportCPTs was cancelled in its wait window.
    bool Cancelled = false;
    // The threads that read the chosen GEF files ahead while the project takes the files read
    // before (the reading is most of an import): -1, as many as the machine has processors
    // beside this one (at most four); 0, none: every file is read in its turn.
    int ReadAheadThreads = -1;
    // The summary of the last ImportCPTs ('' lines when it had nothing to tell).
    std::vector<std::string> LastSummary;
    // The log file the last summary was written to (empty: none).
    std::string LastSummaryFile;
    // Where the summary of a project's import is kept: its input file's name with the extension
    // ".import.log" (empty for no name).
    static std::string SummaryFileName(const std::string& InputFileName);
    // Writes Lines there (replacing an earlier summary as a whole); the file's name, or empty when
    // it could not be written.
    static std::string WriteSummaryFile(const std::string& InputFileName, const std::vector<std::string>& Lines);
    // The tree's "New" on "Profiles": an empty profile, completed and added to the calculation
    // control; null when none could be added.
    TPLGeometry1DWithCPT* AddEmptyProfile(TPLDataModule& Module);

    // Completes the profiles from FirstNew to the end of the project's profile list. An error of
    // the CPT classification ends the completion at that profile (False, its message in
    // StopMessage); the profiles completed before it keep what they received and the common
    // excavation level. Nothing is shown: what the engineer should know (an interpretation with
    // too many layers among it) is in the remarks below, which the import's summary tells.
    // The CPTs from FirstNew on are those the data module added (held as stored).
    bool CreateProfilesFromCPTs(int FirstNew);
    // The classification's message when it ended the last completion (empty when it did not), and
    // the profile at which it did (-1).
    std::string StopMessage;
    int StoppedAt = -1;

    // After the CPT editor closed with OK: OldGroundLevel is the level of the CPT's first row and
    // OldBottomLevel its bottom level before the edit.
    void AdjustProfileToEditedCPT(TPLGeometry1DWithCPT& Item, double OldGroundLevel, double OldBottomLevel);

    // Called when the project's soil list received the standard materials (the materials
    // toolbox shows the list again).
    std::function<void()> OnSoilListChanged;

    // Set by the New Wizard, which places one pile after the import for the pile models: the
    // summary then says where that pile stands.
    bool WizardPlacesPile = false;
    // The summary's line when the trajectory of pile tip levels the New Wizard set cannot be
    // calculated (Begin at or below End, both as set): the limits and the CPT that ends highest.
    // Empty when it can.
    static std::string WizardTrajectoryRemark(const TPLGlobals& Project, double Begin, double End);
    // The trajectory the New Wizard proposes within the allowed levels (begin at most MaxBegin,
    // end at least MinEnd): whole metres, one below the highest begin, where they fit; else whole
    // metres inside the limits; else centimetres inside them. False when no trajectory fits
    // (MaxBegin not above MinEnd): Begin and End are then the whole metres of the first rule.
    static bool WizardTrajectory(double MaxBegin, double MinEnd, double& Begin, double& End);

    // The remarks the last completion made: per profile (index in the project's list) the levels
    // an engineer should check, and the remarks on the project as a whole.
    std::vector<std::pair<int, std::string>> ProfileRemarks;
    std::vector<std::string> ProjectRemarks;

private:
    // Why a new profile keeps a layer of its own instead of the interpretation of its CPT.
    struct TKeptLayers {
        enum TKind { kNone, kTooMany, kNotCopied, kTooShort };
        TKind Kind = kNone;
        int Interpreted = 0; // the layers the interpretation gave
    };
    void RemarkOnLevels(int FirstNew, int Completed);
    // Layer (0-based) of profile Index is Undetermined: why, and what the engineer can do.
    void RemarkOnUndeterminedLayer(int Index, int Layer, double Top, double Bottom, const TKeptLayers& Kept);
    void RemarkOnExcavationLevel(int FirstNew);
    void RemarkOnSamplingGaps(int Index, const TKCPTData& CPT);
    void RemarkOnRows(int Index, const TKCPTData& CPT, const std::vector<TKCPTData::TImplausibleRows>& Rows);
    void RemarkOnThinLayers(int Index);
    void RemarkOnDistances(int FirstNew, int Completed);
    void RemarkOnUndeterminedLayers(int FirstNew, int Completed);
    void RemarkOnWizardPile();
    std::vector<std::string> Summary(const std::vector<TPLCPTFileReport>& Reports, int FirstNew) const;

    // The profiles from Count on and the soils not named in Soils go: what an import that did not
    // end added.
    void TakeBack(int Count, const std::vector<std::string>& Soils);

    TPLGlobals& project_;
    TKUserInterface& ui_;
    // Asked before each new profile is completed (the profile, the count); false stops the
    // completion as cancelled (completionCancelled_).
    std::function<bool(int Done, int Count)> completing_;
    bool completionCancelled_ = false;
    // The profiles (indices) of the last completion whose phreatic level was assumed below the
    // surface, the file giving no water level.
    std::vector<int> assumedPhreatic_;
    // The implausible rows of the CPTs of the last completion (from its first new profile on),
    // found while each CPT was at hand for its interpretation.
    std::vector<std::vector<TKCPTData::TImplausibleRows>> implausible_;
    // Per profile of the last completion (from its first new profile on).
    std::vector<TKeptLayers> kept_;
    // The interpretation rule of the last completion.
    std::uint8_t method_ = 0;
};
