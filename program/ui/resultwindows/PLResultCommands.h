// The main window's result commands: the Results menu ("&Load-Settlement Curve", "&Design",
// "&Intermediate", "&Report", enabled by the menu-state rules), the project tree's result nodes,
// the result windows as single MDI children found again by name, the report with its pictures,
// and "File, Send To".
//
//   TPLMainForm::OnCreated = [](TPLMainForm& F) { InstallResultCommands(F); };   // at start-up
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QObject>

#include "MPLReportBasis.h"
#include "PLMenuState.h"

class QAction;
class QMenu;
class TKForm;
class TPLMainForm;
class TPLReportDumpFile;

class TPLResultCommands : public QObject {
public:
    explicit TPLResultCommands(TPLMainForm& Form);
    ~TPLResultCommands() override;

    QMenu* ResultsMenu = nullptr;
    QAction* LoadSettlementCurveItem = nullptr;
    QAction* DesignItem = nullptr;
    QAction* IntermediateItem = nullptr;
    QAction* ReportOptionsItem = nullptr;
    QAction* ReportSelectionItem = nullptr;
    QAction* ReportItem = nullptr;
    QAction* SendToItem = nullptr;

    // The menu items by the rules of the menu state.
    void UpdateMenuState();
    // A result node of the project tree chosen.
    void ResultNode(TPLResultNode Node);
    // The result windows; each is found again when it is open. False when the outdated-results
    // question was answered No (the tree then selects "Calculation").
    bool OpenResultsLoadSettlementCurve();
    bool OpenResultsDesign();
    bool OpenResultsIntermediate();
    bool OpenResultsReport();
    // "Report Selection..." and "Report Options...": the report's choices; after OK an open
    // report is built again with them.
    void ReportSelection();
    void ReportOptions();
    // "File, Send To": the project settings file written and copied into a private folder.
    std::string SendTo();

    TPLReportDumpFile* ReportDocument() const { return report_.get(); }
    // The open child window of that object name, else null.
    TKForm* FindChild(const char* ObjectName) const;

    // Whether the report on view still agrees with the project, and the text of its mark when
    // it does not: the input changed since the calculation it shows, or a setting it was laid
    // out with (CurrentReportBasis: title block, report choices, page setup, output language)
    // changed since it was built; the text names that setting.
    // Empty while it agrees.
    std::string ReportStaleText();
    // The report on view is marked when it no longer agrees (runs after every menu update).
    void CheckReportView();

private:
    // The project's input as its file would hold it now, from the data marker on, as a digest
    // (nullopt when it cannot be written).
    std::optional<std::uint64_t> InputDigest();
    // Outdated, when given, tells whether the results were outdated (asked once).
    bool ConfirmOutdated(bool* Outdated = nullptr);
    // After a report dialog: the report shown again when Rebuild, the menus updated.
    void AfterReportDialog(bool Rebuild);
    void ShowChild(TKForm* Form);

    TPLMainForm& form_;
    std::unique_ptr<TPLReportDumpFile> report_;
    // What the report on view was built from.
    struct TReportBasis {
        std::optional<std::uint64_t> Input;
        TPLReportBasis Settings;
        bool Outdated = false;  // the input differed from the calculation already
    } reportBasis_;
    bool checkPending_ = false; // a comparison waits for the command's menu updates to end
};

// Makes the commands of a main window (a child object of it) and returns them.
TPLResultCommands* InstallResultCommands(TPLMainForm& Form);
// The commands of a main window, null when none were installed.
TPLResultCommands* ResultCommandsOf(const TPLMainForm& Form);

// Copies SettingsFile, under its own name, into a new folder only the user can enter (mode 0700)
// under the temporary location; returns the copy's path. A missing file or a failed copy raises
// with the file named, leaving no folder behind.
std::string CopyToPrivateTempFolder(const std::string& SettingsFile);
// A new folder only the user can enter (mode 0700) under the temporary location, in which Write
// makes the file of this name; returns the file's path. A failure of Write leaves no folder.
std::string WriteToPrivateTempFolder(const std::string& FileName, const std::function<void(const std::string& Path)>& Write);
