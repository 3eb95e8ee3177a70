// The product's non-visual data module: what the project tree's commands do to the project,
// without a window. The main window's tree dispatcher calls it for
//   - the node-kind test (nodes are known by their fixed English captions);
//   - new, delete, rename and copy of the items of the project's lists (types, loads, profiles);
//   - importing CPT files into new profiles and adding an empty profile;
//   - editing a profile's CPT values (through a hook the window sets);
//   - the Import and Export commands of the pile-type node with their ".plp" file
//     (PLPileTypeFile.cpp).
//
//   TPLDataModule& dm = DataModule();                 // the process-wide instance
//   dm.SetProject(core.Project());                    // null: GlobalProjectRoot
//   if (TPLDataModule::IsNodeKind(caption, TPLDataModule::nkProfiles)) ...
//   auto* load = dm.AddListItem(*project.Loads);       // a copy of the last load, unique name
//   if (!dm.RenameListItem(list, "Old", "New")) ...    // refusal shown, caption goes back
//   int added = dm.ImportCPTFile("site.gef");          // profiles appended to the project
//   dm.ChooseFile = [](const TPLFileRequest& r) { ... return std::optional<std::string>(name); };
//   dm.OnBeforeImport = [](const std::string& file) { return versionOk(file); };
//   if (dm.ImportPileTypes() == TPLCommandResult::Done) ... // refresh the tree
//
// Messages and questions go through the shell's user interface (TKUserInterface): the window
// shows them as boxes, the tests answer them from a script. The module keeps no project data.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MKException.h"
#include "PLCountLimits.h"

class TKList;
class TKObject;
class TKCPTDataList;
class TKTextReader;
class TKUserInterface;
class TPLGlobals;
class TPLGeometry1DWithCPT;

// No project root to work on (neither set nor GlobalProjectRoot).
PYLORA_EXCEPTION(EPLDataModuleError, Exception);

// What a file dialog of the module asks the window for.
struct TPLFileRequest {
    enum class TMode { Open, Save };
    TMode Mode = TMode::Open;
    std::string Title;       // empty: the dialog's default title
    std::string Filter;      // "Pile type file (*.plp)|*.plp"
    std::string FileName;    // the proposed file
    std::string Folder;      // the folder the dialog opens in (empty: where it opens by itself)
    std::string DefaultExt;  // "plp"
    bool MustExist = false;     // open: the chosen file must exist
    bool AskOverwrite = false;  // save: ask before replacing an existing file
    // Save: the chosen type's extension is appended to a name that does not end in it, before
    // the replace question (the name asked about is the name written).
    bool TypeNamesFile = false;
    bool MultiSelect = false;
};
// The window's file dialog: the chosen file, or nothing when the user cancelled.
using TPLFileChooser = std::function<std::optional<std::string>(const TPLFileRequest&)>;

// What the import of one CPT file gave, for the summary of an import of several files.
struct TPLCPTFileReport {
    std::string FileName;
    bool Refused = false;            // nothing was imported
    bool KnownKind = true;           // ".cpt", ".son" or ".gef"
    int Added = 0;                   // profiles added
    std::vector<std::string> Names;  // their names, in order
    // Why the file was refused: the reader's errors and its reason, before anything else.
    std::vector<std::string> Reasons;
    // What the reader noticed that the user should know (rows left out, scans that differ from
    // the header, levels assumed, texts changed, profiles renamed).
    std::vector<std::string> Remarks;
    // Header records left out because they hold only the register's "-" ("not determined").
    int Placeholders = 0;
    // The messages as the single-file import error lists them.
    std::vector<std::string> Failure;
};

// How a command with a file dialog ended.
enum class TPLCommandResult {
    Cancelled, // the user cancelled the dialog, or the before-import check refused the file
    Done,      // the file was read or written
    Failed,    // the command failed; its message was shown
};

// A CPT file read by TPLDataModule::ReadCPTFileAhead.
struct TPLCPTFileRead {
    TPLCPTFileRead();
    ~TPLCPTFileRead();
    TPLCPTFileRead(const TPLCPTFileRead&) = delete;
    TPLCPTFileRead& operator=(const TPLCPTFileRead&) = delete;
    std::unique_ptr<TKCPTDataList> CPTs;
    bool Read = false;
    std::vector<std::string> Failure; // the check's messages, or the reason the read failed
};

class TPLDataModule {
public:
    // ---- Project-tree node kinds: the index of the fixed English caption ----
    enum TNodeKind : int {
        nkProjectProperties = 0, // "Project Properties"
        nkConstructionSequence = 1,
        nkSoil = 2,
        nkMaterials = 3,
        nkProfiles = 4,          // "Profiles"
        nkCalculation = 5,
        nkExcavation = 6,
        nkProfiles2 = 7,         // "Profiles": the same test as nkProfiles
        nkSlopes = 8,
        nkFoundation = 9,
        nkPileTypes = 10,        // the type node of the two pile models
        nkTypes = 11,            // the type node of shallow foundations
        nkFoundationPlan = 12,
        nkPileProperties = 13,
        nkLoads = 14,
        nkTopViewFoundation = 15,
        nkResults = 16,
        nkLoadSettlementCurve = 17, // "Load-Settlement Curve" or "Load-Rise Curve"
        nkDesign = 18,
        nkIntermediate = 19,
        nkReport = 20,
        nkDescription = 21,
    };
    static constexpr int kNodeKindCount = 22;
    // A type list holds at most this many types.
    static constexpr int kMaxTypeCount = count_limits::TypesOfAKind.Max;

    // UI null: the process's user interface (UserInterface()) at each call.
    explicit TPLDataModule(TKUserInterface* UI = nullptr);
    ~TPLDataModule();
    TPLDataModule(const TPLDataModule&) = delete;
    TPLDataModule& operator=(const TPLDataModule&) = delete;

    // The project root the commands work on; null: GlobalProjectRoot.
    void SetProject(TPLGlobals* Project) { project_ = Project; }
    // The project root; EPLDataModuleError when there is none.
    TPLGlobals& Project() const;
    TKUserInterface& UI() const;

    // ---- The node-kind test ----
    // Whether a node with this caption is of Kind (captions compared with letter case). A null
    // caption (no node) and a kind outside 0..21 are never of any kind.
    static bool IsNodeKind(const std::string* Caption, int Kind);
    static bool IsNodeKind(const std::string& Caption, int Kind) { return IsNodeKind(&Caption, Kind); }
    // The kind of a caption (the first matching kind; nkProfiles for "Profiles"); -1 for none.
    static int NodeKindOf(const std::string& Caption);

    // ---- List items ----
    // A new item of the list's item class appended to List; with items before it, it starts as a
    // copy of the last one; its name is made unique in the list and it gets the number
    // GetNextIndex(). A type gets the kind of its type list. Returns the new item.
    TKObject* AddListItem(TKList& List);
    // The same with the item made by ItemClass in place of the list's own class.
    TKObject* AddListItem(const std::function<std::unique_ptr<TKObject>()>& ItemClass, TKList& List);
    // Removes and frees the first item named Name (ignoring letter case); nothing for a null list
    // or a name no item has.
    void DeleteListItem(TKList* List, const std::string& Name);
    // Renames every item named OldName; a name another item has (ignoring letter case) is refused
    // with the warning "Rename not possible because name "%s" already exists." and False.
    // An empty NewName is refused with "Empty names are not allowed".
    bool RenameListItem(TKList& List, const std::string& OldName, const std::string& NewName);
    // Appends a copy of the item named Name with a unique name made from its name (for profiles
    // a new number; a type gets the list's kind); null when no item has that name.
    TKObject* CopyListItem(TKList& List, const std::string& Name);

    // ---- Profiles from CPT files ----
    // Imports one ".cpt", ".son" or ".gef" file (extension compared ignoring letter case) into
    // new profiles of the project: the number of profiles added (0 for another extension, with
    // no message). A file that cannot be read shows the import error (information box) and adds
    // nothing. What the reader noticed in a file it did read (rows dropped, texts changed,
    // fallbacks) is shown with the result as one information message and kept in
    // LastImportMessages.
    int ImportCPTFile(const std::string& FileName);
    // The same without any message: what happened goes to Report (also LastImportMessages).
    // ReadAhead: the file as ReadCPTFileAhead read it (on a thread of the import's), taken
    // instead of reading the file again; null: the file is read here.
    int ImportCPTFile(const std::string& FileName, TPLCPTFileReport& Report, TPLCPTFileRead* ReadAhead = nullptr);
    // Reads a ".gef" file as ImportCPTFile would (the GEF check and the reader, nothing of the
    // project): it needs no other object, so that files can be read on other threads while the
    // project takes the ones read before. Null for any other kind of file.
    static std::unique_ptr<TPLCPTFileRead> ReadCPTFileAhead(const std::string& FileName);
    // Void rows removed and levels rounded to millimetres in CPTs, then one profile per CPT, in
    // order, named by the project's unique form of the CPT's name; the profiles' CPTs take the
    // rows of CPTs over (the list keeps their header data, without rows). The number of CPTs.
    // CPTs the project cannot hold (more than its limit of CPTs together with the profiles it
    // has, a CPT over the limit of cone measurements) are refused together: none is added, 0,
    // and LastRefusal names the limit.
    int AddProfilesFromCPTs(TKCPTDataList& CPTs);
    // Why the last AddProfilesFromCPTs (or import) added nothing; empty when it was not refused.
    std::string LastRefusal;
    // Appends the profile "New Profile" (made unique) with a placeholder CPT of two rows (0 m and
    // -20 m). The caller then completes its layers (TPLCPTImport).
    TPLGeometry1DWithCPT* AddEmptyProfile();
    // "The selected file (<name>) is aborted, invalid or does not contain CPTS's." CR
    // "There are no CPTS's added to the list." and the GEF check messages, one per line.
    void ShowCPTImportError(const std::string& FileName, const std::vector<std::string>& CheckMessages);
    // The messages of the last import that read its file (ImportCPTFile, ImportPileTypesFrom):
    // what the reader noticed, rows left out, items renamed; empty when there were none.
    std::vector<std::string> LastImportMessages;

    // The CPT editor of a profile: the window's modal "Edit CPT Values" dialog on Item's own CPT;
    // True when it was closed with OK. Without the hook nothing is edited (False).
    std::function<bool(TPLGeometry1DWithCPT& Item)> OnEditCPTValues;
    bool EditCPTValues(TPLGeometry1DWithCPT& Item);

    // ---- Pile-type file commands (the file: PLPileTypeFile.cpp) ----
    // The window's file dialogs; without it the commands end as cancelled.
    TPLFileChooser ChooseFile;
    // Set by the main window before an import: checks the chosen file's version block and reports
    // an invalid file itself; False stops the import. Unassigned: the import goes on.
    std::function<bool(const std::string& FileName)> OnBeforeImport;
    // The hourglass while a file is written (true on, false off); optional.
    std::function<void(bool Busy)> OnBusy;

    // Import: the open dialog proposes the project's PileTypeFileName; the file's types are
    // appended to the type list of the current model; types renamed for a name clash are told in
    // one information message. On failure "File could not be read." and both pile type lists
    // (and their main-graph choices) are as they were before the import.
    TPLCommandResult ImportPileTypes();
    // The same with the file already chosen (no dialog).
    TPLCommandResult ImportPileTypesFrom(const std::string& FileName);
    // Export: the save dialog proposes PileTypeFileName; ".plp" appended when the chosen name has
    // another extension; on failure "File could not be saved.".
    TPLCommandResult ExportPileTypes();
    TPLCommandResult ExportPileTypesTo(const std::string& FileName);

    // Writes the file named by the project's PileTypeFileName: header, version block, both type
    // sections and the end line, through a temporary file renamed into place. False (nothing
    // written) for an existing file that is read-only or a folder; a folder that cannot be
    // written shows its reason and gives True (as the command expects; nothing written); a failed
    // write shows "Error writing pile type file" and gives False (the old file stays).
    bool WritePileTypeFile();
    // Reads the file named by PileTypeFileName and appends its types to the project's list of the
    // current model (files of version 1018 and older: always the bearing-pile list). True when the
    // reader returned a count of 0 or more. A file that cannot be read or holds a number that is
    // no integer shows "Pile type file not found or corrupted" and gives False; the types read by
    // the failing section are not kept.
    bool ReadPileTypeFile();
    // The question of the 100-type limit: FileCount becomes 100 - Existing (OK) or -1 (Cancel).
    void LimitImportCount(int& FileCount, int Existing, const std::string& FileName);
    // The two readers on the open file of version Version: the number of types read, -1 when the
    // user declined the reduced import.
    int ReadPileTypesSectioned(TKTextReader& F, int Version);
    int ReadPileTypesOld(TKTextReader& F, int Version);

private:
    // AddProfilesFromCPTs; Messages (when given) receive the rows left out and the renamed CPTs.
    int AddProfiles(TKCPTDataList& CPTs, std::vector<std::string>* Messages);

    TPLGlobals* project_ = nullptr;
    TKUserInterface* ui_ = nullptr;
    std::string readFileName_; // the file the readers work on (for the limit question)
    bool writeRefused_ = false; // the folder check of the last write refused the file
};

// The process-wide data module: created by the program start-up before the main window and freed
// at shut-down. DataModule() raises EPLDataModuleError when it does not exist.
void CreateDataModule();
void FreeDataModule() noexcept;
bool HasDataModule();
TPLDataModule& DataModule();
