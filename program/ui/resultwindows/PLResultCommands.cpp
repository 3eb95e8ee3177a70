#include "PLResultCommands.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string_view>

#include <QAction>
#include <QTimer>
#include <QPointer>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <sys/stat.h>
#include <unistd.h>

#include "MKCommandTable.h"
#include "MKException.h"
#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKTextFile.h"
#include "MKReportViewForm.h"
#include "MKTextView.h"
#include "MKWindowUtils.h"
#include "MKReportOutputs.h"
#include "MPLReportBasis.h"
#include "MPLReportDumpFile.h"
#include "MPLReportOptionsDlg.h"
#include "MPLReportSettings.h"
#include "PLDesignResultsDlg.h"
#include "PLLoadSettlementCurveGraph.h"
#include "PLMainForm.h"
#include "PLMainFormCore.h"
#include "PLProjectTreeViewForm.h"
#include "PLReportPictures.h"
#include "PLResultWindowStrings.h"
#include "PLTreeActions.h"
#include "MKProjectFiles.h"

namespace fs = std::filesystem;

PYLORA_EXCEPTION(EPLSendToError, Exception);

namespace {

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}

template <typename F>
void Guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

TPLResultNode NodeOf(TPLTreeEffect Effect)
{
    switch (Effect) {
    case TPLTreeEffect::Design: return TPLResultNode::Design;
    case TPLTreeEffect::Intermediate: return TPLResultNode::Intermediate;
    case TPLTreeEffect::Report: return TPLResultNode::Report;
    default: return TPLResultNode::LoadSettlementCurve;
    }
}

} // namespace

TPLResultCommands::TPLResultCommands(TPLMainForm& Form) : QObject(&Form), form_(Form)
{
    setObjectName("ResultCommands");
    ResultsMenu = new QMenu(Q(UIText(SPLResultsMenu)), &form_);
    ResultsMenu->setObjectName("ResultsMenu");
    // The four items that show results are not in the menu: the tree's result nodes and the run
    // reach the windows, and the items' enabled state is the availability the tree's rules read.
    // They stay with the main window (a hidden action would be a disabled one), where the
    // report's short cut works.
    TKCommandTable& commands = form_.Commands();
    auto item = [&](QAction*& Action, const TSL& Text, const TSL& Hint, const char* Name, auto Handler) {
        Action = new QAction(Q(UIText(Text)), &form_);
        Action->setObjectName(Name);
        TKCustomMainForm::SetActionHint(Action, UIText(Hint));
        form_.addAction(Action);
        commands.Declare(Name, TKPageEffect::Leaves, [this, Handler] { (this->*Handler)(); });
        commands.Bind(Action, Name);
    };
    item(LoadSettlementCurveItem, SPLResultsCurveItem, SPLResultsCurveHint, "ResultsLoadSettlementCurveItem",
         &TPLResultCommands::OpenResultsLoadSettlementCurve);
    item(DesignItem, SPLResultsDesignItem, SPLResultsDesignHint, "ResultsDesignItem",
         &TPLResultCommands::OpenResultsDesign);
    item(IntermediateItem, SPLResultsIntermediateItem, SPLResultsIntermediateHint, "ResultsIntermediateItem",
         &TPLResultCommands::OpenResultsIntermediate);
    item(ReportOptionsItem, SPLResultsReportOptionsItem, SPLResultsReportOptionsHint, "ResultsReportOptionsItem",
         &TPLResultCommands::ReportOptions);
    item(ReportSelectionItem, SPLResultsReportSelectionItem, SPLResultsReportSelectionHint, "ResultsReportSelectionItem",
         &TPLResultCommands::ReportSelection);
    // The report's options and selection are the menu's own items.
    ResultsMenu->addAction(ReportOptionsItem);
    ResultsMenu->addAction(ReportSelectionItem);
    item(ReportItem, SPLResultsReportItem, SPLResultsReportHint, "ResultsReportItem",
         &TPLResultCommands::OpenResultsReport);
    ReportItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    form_.menuBar()->insertMenu(form_.ToolsMenu->menuAction(), ResultsMenu);

    SendToItem = new QAction(Q(UIText(SPLSendToItem)), &form_);
    SendToItem->setObjectName("FileSendToItem");
    // Send To reads the page's input into the copy it writes.
    commands.Declare("FileSendTo", TKPageEffect::Leaves, [this] { SendTo(); });
    commands.Bind(SendToItem, "FileSendTo");
    if (form_.FileExitItem) form_.FileMenu->insertAction(form_.FileExitItem, SendToItem);

    // The report of the project, its pictures drawn from the report's own project root.
    report_ = std::make_unique<TPLReportDumpFile>();
    report_->OnPictureRequest = [](TKReportDumpFile& Doc, TReportPicture& Picture, const std::string& Id) {
        try {
            AnswerPictureRequest(Doc, Picture, Id);
        } catch (const std::exception&) {
            Picture = TReportPicture{};
        }
    };
    form_.SetReportDocument(report_.get());

    form_.TreeActions().OnResultNode = [this](TPLTreeEffect Effect, QTreeWidgetItem*) {
        Guarded([&] { ResultNode(NodeOf(Effect)); });
    };
    form_.OnMenuStateUpdated = [this] { UpdateMenuState(); };
    UpdateMenuState();
}

TPLResultCommands::~TPLResultCommands() = default;

void TPLResultCommands::UpdateMenuState()
{
    const TPLMenuState m = ComputeMenuState(GetAvailability(form_.ProductCore()));
    ResultsMenu->setEnabled(m.ResultsMenu);
    LoadSettlementCurveItem->setEnabled(m.LoadSettlementCurve);
    DesignItem->setEnabled(m.Design);
    IntermediateItem->setEnabled(m.Intermediate);
    ReportItem->setEnabled(m.Report);
    ReportOptionsItem->setEnabled(m.Report);
    ReportSelectionItem->setEnabled(m.Report);
    SendToItem->setEnabled(form_.Core().ProjectOpen);
    CheckReportView();
}

std::optional<std::uint64_t> TPLResultCommands::InputDigest()
{
    return form_.Core().InputFingerprint();
}

std::string TPLResultCommands::ReportStaleText()
{
    if (!form_.Core().ProjectOpen || !form_.ProductCore().Project()) return UIText(SPLReportStaleClosed);
    if (reportBasis_.Outdated || InputDigest() != reportBasis_.Input) return UIText(SPLReportStaleInput);
    const std::string field = ReportBasisDifference(reportBasis_.Settings, CurrentReportBasis());
    return field.empty() ? std::string() : ReportBasisStaleText(field);
}

void TPLResultCommands::CheckReportView()
{
    // The comparison writes the project's fingerprint: it is made once for the menu updates of
    // one command, after them.
    TKReportViewForm* view = FindReportViewForm(&form_);
    if (!view || checkPending_) return;
    checkPending_ = true;
    QTimer::singleShot(0, this, [this] {
        checkPending_ = false;
        // Not while an output runs (the main window is disabled): its end updates the menus.
        TKReportViewForm* open = FindReportViewForm(&form_);
        if (open && form_.isEnabled()) open->CheckStale();
    });
}

void TPLResultCommands::ResultNode(TPLResultNode Node)
{
    TPLMainFormCore& core = form_.ProductCore();
    const TPLAvailability a = GetAvailability(core);
    const TPLResultNodeDecision d = DecideResultNode(Node, a, ComputeMenuState(a));
    switch (d.Action) {
    case TPLResultNodeAction::OpenLoadSettlementCurve: OpenResultsLoadSettlementCurve(); break;
    case TPLResultNodeAction::OpenDesign: OpenResultsDesign(); break;
    case TPLResultNodeAction::OpenIntermediate: OpenResultsIntermediate(); break;
    case TPLResultNodeAction::OpenReport: OpenResultsReport(); break;
    case TPLResultNodeAction::Information: ShowMessageDialog(d.Text, TMsgDlgType::mtInformation, mbOK); break;
    case TPLResultNodeAction::NotCurrent: core.ShowResultsNotCurrent(); break;
    }
}

bool TPLResultCommands::ConfirmOutdated(bool* Outdated)
{
    if (form_.Core().ConfirmOutdatedResults(Outdated)) return true;
    form_.SelectCalculationNode();
    return false;
}

TKForm* TPLResultCommands::FindChild(const char* ObjectName) const
{
    for (QMdiSubWindow* sub : form_.MdiArea()->subWindowList())
        if (auto* f = dynamic_cast<TKForm*>(sub->widget()); f && f->objectName() == ObjectName) return f;
    return nullptr;
}

void TPLResultCommands::ShowChild(TKForm* Form)
{
    TKWindowUtils::BringToFront(Form);
}

bool TPLResultCommands::OpenResultsLoadSettlementCurve()
{
    if (!ConfirmOutdated()) return false;
    if (TKForm* open = FindChild("LoadSettlementCurveGraph")) {
        ShowChild(open);
        if (auto* graph = dynamic_cast<TPLLoadSettlementCurveGraph*>(open)) graph->SetInputMode(1);
        return true;
    }
    auto* graph = new TPLLoadSettlementCurveGraph;
    QMdiSubWindow* sub = form_.AddChildWindow(graph);
    // Over a maximised window the new one opens maximised as well; a size of its own would leave
    // it maximised without a frame on a part of the area.
    if (!sub->isMaximized()) sub->resize(760, 560);
    ShowChild(graph);
    return true;
}

bool TPLResultCommands::OpenResultsDesign()
{
    if (!ConfirmOutdated()) return false;
    if (TKForm* open = FindChild("DesignResultsDlg")) {
        ShowChild(open);
        return true;
    }
    auto* design = new TPLDesignResultsDlg;
    QMdiSubWindow* sub = form_.AddChildWindow(design);
    sub->showMaximized();
    ShowChild(design);
    return true;
}

bool TPLResultCommands::OpenResultsIntermediate()
{
    if (!ConfirmOutdated()) return false;
    if (TKForm* open = FindChild("IntermediateResultsView")) {
        ShowChild(open);
    } else {
        auto* view = new TKTextView;
        view->setObjectName("IntermediateResultsView");
        const std::string file = Globals().GetProjectFileName(TKFileRole::Intermediate);
        view->setWindowTitle(Q(UIText(SPLIntermediateCaption) + fs::path(file).filename().string()));
        view->Clear();
        view->LoadFile(file);
        form_.AddChildWindow(view);
        ShowChild(view);
    }
    form_.UpdateMenuState();
    return true;
}

bool TPLResultCommands::OpenResultsReport()
{
    // The report is built from the results dump into the report's own project root; its pictures
    // are drawn on copies of that root, so the open project is never replaced while the report is
    // built and the input pages keep working on it.
    bool outdated = false;
    if (!ConfirmOutdated(&outdated)) return false;
    // What the report is built from, for its stale mark.
    const bool fresh = FindReportViewForm(&form_) == nullptr;
    if (fresh) {
        try {
            reportBasis_.Input = InputDigest();
            reportBasis_.Settings = CurrentReportBasis();
            reportBasis_.Outdated = outdated;
        } catch (const std::exception&) {
            reportBasis_ = {};
            reportBasis_.Outdated = true;
        }
    }
    form_.setEnabled(false);
    struct TMark {
        TPLResultCommands& Commands;
        ~TMark()
        {
            TKReportViewForm* view = FindReportViewForm(&Commands.form_);
            if (!view || view->StaleCheck) {
                Commands.CheckReportView();
                return;
            }
            view->StaleCheck = [c = &Commands] { return c->ReportStaleText(); };
            // Refresh: the report is built again (after the window is gone, outside its button).
            view->OnRefresh = [c = &Commands, v = QPointer<TKReportViewForm>(view)] {
                QTimer::singleShot(0, &c->form_, [c, v] {
                    if (v) v->close();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    try {
                        c->OpenResultsReport();
                    } catch (const std::exception& e) {
                        TKWindowUtils::ShowException(e);
                    }
                });
            };
            // Built just now from the project as it stands (the main window was disabled): only
            // results older than the input mark it.
            view->SetStale(Commands.reportBasis_.Outdated ? UIText(SPLReportStaleInput) : std::string());
        }
    } mark{*this};
    try {
        form_.ShowReport("", "Report");
    } catch (const EReportDumpFileError& e) {
        form_.setEnabled(true);
        ShowMessageDialog(e.what(), TMsgDlgType::mtWarning, mbOK);
        return true;
    } catch (...) {
        form_.setEnabled(true);
        throw;
    }
    form_.setEnabled(true);
    form_.ActivateReportWindow();
    return true;
}

void TPLResultCommands::ReportSelection()
{
    const bool open = FindReportViewForm(&form_) != nullptr;
    form_.HandleReportSelection();
    // OK closed the report on view (the settings changed): it is built again with them.
    AfterReportDialog(open && !FindReportViewForm(&form_));
}

void TPLResultCommands::ReportOptions()
{
    const bool open = FindReportViewForm(&form_) != nullptr;
    TPLReportOptionsDlg dlg(&form_);
    dlg.SetProductSettings(&ProductReportSettings());
    if (dlg.exec() == QDialog::Accepted) form_.ReportSettingsChanged();
    AfterReportDialog(open && !FindReportViewForm(&form_));
}

void TPLResultCommands::AfterReportDialog(bool Rebuild)
{
    if (Rebuild) OpenResultsReport();
    UpdateMenuState();
}

std::string TPLResultCommands::SendTo()
{
    if (!form_.Core().ProjectOpen) return {};
    // The settings of now go into the copy handed on, never into the project's own settings
    // file: that one is written by a save alone, beside its input file and under the project's
    // lock, so that a change the user then declines never reaches the disk.
    const std::string& settings = Globals().SettingsFileName;
    if (fs::path(settings).filename().empty())
        throw EPLSendToError("The project has no settings file name yet.");
    const std::string copy = WriteToPrivateTempFolder(
        fs::path(settings).filename().string(), [this](const std::string& Path) { form_.Core().WriteSettingsFileTo(Path); });
    ShowMessageDialog(copy, TMsgDlgType::mtInformation, mbOK);
    return copy;
}

TPLResultCommands* InstallResultCommands(TPLMainForm& Form)
{
    if (TPLResultCommands* existing = ResultCommandsOf(Form)) return existing;
    return new TPLResultCommands(Form);
}

TPLResultCommands* ResultCommandsOf(const TPLMainForm& Form)
{
    return Form.findChild<TPLResultCommands*>("ResultCommands", Qt::FindDirectChildrenOnly);
}

namespace {

std::string MakePrivateTempFolder()
{
    // mkdtemp makes the folder with mode 0700 and a name no one else can have taken.
    std::string templ = (fs::path(GetTempDirectory()) / "pylora-send-XXXXXX").string();
    if (!::mkdtemp(templ.data()))
        throw EPLSendToError("No private folder could be made in \"" + GetTempDirectory() + "\".");
    return templ;
}

} // namespace

std::string WriteToPrivateTempFolder(const std::string& FileName, const std::function<void(const std::string& Path)>& Write)
{
    const std::string folder = MakePrivateTempFolder();
    const fs::path target = fs::path(folder) / fs::path(FileName).filename();
    try {
        Write(target.string());
    } catch (...) {
        RemoveFolderTree(folder);
        throw;
    }
    return target.string();
}

std::string CopyToPrivateTempFolder(const std::string& SettingsFile)
{
    std::error_code ec;
    if (SettingsFile.empty() || !fs::is_regular_file(SettingsFile, ec))
        throw EPLSendToError("The project settings file \"" + SettingsFile + "\" does not exist.");
    // mkdtemp makes the folder with mode 0700 and a name no one else can have taken.
    std::string templ = (fs::path(GetTempDirectory()) / "pylora-send-XXXXXX").string();
    if (!::mkdtemp(templ.data()))
        throw EPLSendToError("No private folder could be made in \"" + GetTempDirectory() + "\".");
    const fs::path target = fs::path(templ) / fs::path(SettingsFile).filename();
    if (!CopyToNewName(SettingsFile, target)) {
        RemoveFolderTree(templ);
        throw EPLSendToError("The project settings file \"" + SettingsFile + "\" could not be copied to \"" +
                             target.string() + "\".");
    }
    return target.string();
}
