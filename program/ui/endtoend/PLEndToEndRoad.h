// The main road of one model through the program's real main window, offscreen, as an engineer
// walks it: a project (an example or a new one through the wizard), CPT files imported into
// profiles, the undetermined layers given a material on the layers page, a type added and edited
// on its page, loads, positions (the pile grid dialog for piles), the calculation control, the
// calculation from the calculation page's Start with the stand-in kernel behind the wait window,
// the design results and load-settlement curve windows, the report built, previewed and
// exported, the project saved, closed and opened again. Every step goes through the pages and
// dialogs by clicks and typed keys.
//
// The window tests and the gallery both drive it; each step leaves the main window showing what
// the step did, so that a picture of the window tells the step.
//
//   TPLEndToEndMainForm form(TPLEndToEndModel::BearingPiles, kernelLibrary);
//   form.show();
//   form.OpenExample();
//   form.ImportCPTFiles(files);
//   TPLRunOutcome run = form.CalculateProject();
//
// The form owns the program's modules, a private settings store and a private folder for the
// project's files (removed with the form). Message boxes are answered by a recorder it owns
// (Boxes), modal dialogs from the event loop: nothing blocks. Failures of a step raise
// EPLEndToEndError naming the step.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QMdiArea>
#include <QMdiSubWindow>

#include "MKException.h"
#include "MKMessageDialog.h"
#include "PLMainForm.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"

class QTreeWidgetItem;
class TKObject;
class TKReportPreviewDlg;
class TPLBearingPileType;
class TPLCalculationForm;
class TPLDesignResultsDlg;
class TPLGlobals;
class TPLLoadSettlementCurveGraph;

PYLORA_EXCEPTION(EPLEndToEndError, Exception);

enum class TPLEndToEndModel : int { BearingPiles = 0, TensionPiles = 1, ShallowFoundations = 2 };

// "BearingPiles", "TensionPiles", "ShallowFoundations": the example's base name.
std::string EndToEndModelName(TPLEndToEndModel Model);

// The program's objects, made before the main window and freed after it.
class TPLEndToEndProgram {
protected:
    TPLEndToEndProgram();
    ~TPLEndToEndProgram();

    std::filesystem::path folder_;
    std::filesystem::path startFolder_; // the working folder before, given back at the end
    std::unique_ptr<TPLProgramStartup> modules_;
    std::unique_ptr<TKMessageDialogRecorder> boxes_;
};

class TPLEndToEndMainForm : private TPLEndToEndProgram, public TPLMainForm {
public:
    // KernelLibrary: the stand-in kernel's file (empty: the program folder's). Arguments: the
    // program's command line (a project file named relative to Folder, which is the working
    // folder, opens as the program starts, once a copy is there).
    TPLEndToEndMainForm(TPLEndToEndModel Model, const std::string& KernelLibrary,
                        const std::vector<std::string>& Arguments = {});
    ~TPLEndToEndMainForm() override;

    TPLEndToEndModel Model() const { return model_; }
    // The private folder of the project's files.
    const std::filesystem::path& Folder() const { return folder_; }
    // The message boxes shown so far (answered with their default).
    TKMessageDialogRecorder& Boxes() const { return *boxes_; }
    TPLGlobals& Project() const;

    // Lets the deferred steps of the windows run.
    static void Settle();
    // Selects the tree node of this caption (under Parent when given); the node.
    QTreeWidgetItem* SelectNode(const std::string& Caption, const std::string& Parent = std::string());

    // ---- The steps ----
    // A copy of the model's example opened through the main window.
    void OpenExample();
    // File New and the wizard: its model dialog answered with the model, its CPT import dialog
    // with CPTFiles; the new profiles are selected in the calculation control.
    void NewProjectThroughWizard(const std::vector<std::string>& CPTFiles);
    // The CPT files imported through the data module into new profiles, which are then selected
    // in the calculation control; the first new profile is shown. The number of profiles added.
    int ImportCPTFiles(const std::vector<std::string>& Files);
    // Layers the CPT classification left "Undetermined" get the material of the nearest
    // determined layer above (else below), chosen in the material column of each profile's
    // layers page; the profiles from FirstProfile on. The number of layers completed.
    int CompleteUndeterminedLayers(int FirstProfile);
    // A new type through the tree's New on the type node, edited on its page as a user does: for
    // piles a round steel pipe of 0.457 m outside, 12.5 mm wall; for shallow foundations a round
    // footing of 2.5 m.
    TPLBearingPileType& AddAndEditType();
    // Positions: for piles a grid of 3 x 2 at 2.5 m centres through the pile grid dialog of the
    // pile properties table (replacing the present piles); for shallow foundations a row added to
    // the foundation plan beside the last footing, on the last type and load. The number of
    // positions of the model.
    int PlacePositions();
    // A load through the tree's New on "Loads", its vertical design loads typed on its page
    // (shallow foundations; pile loads are on the positions). Null for the pile models.
    TKObject* AddLoad();
    // The calculation page (the tree's "Calculation").
    TPLCalculationForm* ShowCalculationPage();
    // The calculation control of the pile models on the calculation page: Profiles and Type
    // moved from the available to the selected ones, the trajectory interval typed.
    void SetCalculationOptions(const std::vector<std::string>& Profiles, const std::string& Type);
    // A verification of Type chosen on the calculation page (pile models).
    void ChooseVerification(const std::string& Type);
    // The calculation page's Start clicked; the wait window's title and the highest progress it
    // showed are kept. Failed when the run left no results (ErrorText: its error boxes and log).
    TPLRunOutcome CalculateProject();
    std::string WaitCaption;
    int WaitProgress = -1;
    // The result windows opened through their tree nodes under "Results".
    TPLDesignResultsDlg* OpenDesignResults();
    TPLLoadSettlementCurveGraph* OpenLoadSettlementCurve();
    // The open result window of that class (an MDI child), else null.
    template <class TWindow>
    TWindow* ResultWindow() const
    {
        for (QMdiSubWindow* sub : MdiArea()->subWindowList())
            if (auto* w = dynamic_cast<TWindow*>(sub->widget())) return w;
        return nullptr;
    }
    // The report built and shown in the print preview (owned by the caller, no parent).
    TKReportPreviewDlg* PreviewReport();
    // The previewed report saved through the preview's Save As as the file's format (by its
    // extension: ".pdf", ".rtf", ".txt"); the file written.
    std::filesystem::path SaveReportAs(TKReportPreviewDlg& Preview, const std::string& FileName);
    // The calculation report exported as text the way the batch run writes it; the file.
    std::filesystem::path ExportReportText();
    // Save As under Name in the folder, close, open again; the file.
    std::filesystem::path SaveCloseReopen(const std::string& Name);

    // ---- Overrides that keep a test run free of the user's machine ----
    void TerminateApplication(int) override {}
    bool ShowAgreement() override { return true; }
    bool IsAnotherInstanceRunning() override { return false; }
    std::string AskSaveFileName(const std::string& CurrentName) override;

private:
    TPLEndToEndModel model_;
};
