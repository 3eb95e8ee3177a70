// The result commands of the main window end to end offscreen: the Results menu per model, the
// tree's result nodes before and after a calculation with the stand-in kernel, the result
// windows found again, the report's pictures, and "Send To".
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <future>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMimeData>
#include <QFileDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeWidgetItem>

#include <sys/stat.h>

#include "MKCommandLine.h"
#include "MKFrameForm.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKProgramSettings.h"
#include "MKReportOutputs.h"
#include "MKReportPreviewDlg.h"
#include "MKReportSelectionDlg.h"
#include "MKReportTreeView.h"
#include "MKReportViewForm.h"
#include "MKSettingsStore.h"
#include "MKShellStartup.h"
#include "MPLReportDumpFile.h"
#include "MPLReportExport.h"
#include "MPLReportOptionsDlg.h"
#include "MPLReportSettings.h"
#include "PLCalculationControl.h"
#include "PLDesignResultsDlg.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGlobals.h"
#include "PLInputForm.h"
#include "PLLoadSettlementCurveGraph.h"
#include "PLMainForm.h"
#include "PLMainFormCore.h"
#include "PLMainGraph.h"
#include "PLProgramStartup.h"
#include "PLProjectTreeViewForm.h"
#include "PLReportExport.h"
#include "PLReportPictures.h"
#include "PLResultCommands.h"
#include "PLResultWindows.h"
#include "PyloraReportRoads.h"
#include "PyloraTest.h"
#include "UIPrintDialog.h"

namespace fs = std::filesystem;

namespace {

void Settle()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

class TestMainForm : public TPLMainForm {
public:
    TestMainForm() : TPLMainForm(TKCommandLine(std::vector<std::string>{})) {}
    void TerminateApplication(int) override {}
    bool ShowAgreement() override { return true; }
    bool IsAnotherInstanceRunning() override { return false; }
};

class ResultCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        TKSettingsStore::SetFolders(dir_.path() / "user", dir_.path() / "machine");
        root_ = fs::canonical(dir_.path());
        for (const char* e : {"BearingPiles.pli", "TensionPiles.pli", "ShallowFoundations.pli"})
            fs::copy_file(pylora::testing::SourceDir() / "examples" / e, root_ / e);
        modules_ = std::make_unique<TPLProgramStartup>();
        shell_ = std::make_unique<TKShellStartup>();
        ProgramSettings().IsEulaAccepted = true;
        ProgramSettings().ProjectOnStartup = 0;
        RegisterResultWindows();
    }
    void TearDown() override
    {
        TPLMainForm::OnCreated = nullptr;
        TPLInputForm::ResetPageFactories();
        UnloadKernelLibrary();
        SetKernelLibraryPath("");
        shell_.reset();
        modules_.reset();
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    }
    void Open(TestMainForm& Form, const char* Example)
    {
        ASSERT_TRUE(Form.Core().OpenProject((root_ / Example).string()));
        Form.ProductCore().KernelLibraryPath = PYLORA_STANDIN_KERNEL;
        Settle();
    }
    void Calculate(TestMainForm& Form)
    {
        const TPLRunOutcome run = Form.ProductCore().RunCalculation();
        ASSERT_FALSE(run.Failed) << run.ErrorText;
        Form.UpdateMenuState();
        Settle();
    }
    template <class W>
    W* Child(TestMainForm& Form)
    {
        for (QMdiSubWindow* sub : Form.MdiArea()->subWindowList())
            if (auto* w = dynamic_cast<W*>(sub->widget())) return w;
        return nullptr;
    }
    int ChildCount(TestMainForm& Form) { return static_cast<int>(Form.MdiArea()->subWindowList().size()); }

    pylora::testing::TempDir dir_;
    fs::path root_;
    std::unique_ptr<TPLProgramStartup> modules_;
    std::unique_ptr<TKShellStartup> shell_;
};

} // namespace

TEST_F(ResultCommands, MenuStatePerModelAndTheLoadRiseNodeOfTensionPiles)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Settle();
    TPLResultCommands* c = ResultCommandsOf(form);
    ASSERT_TRUE(c);
    EXPECT_TRUE(form.menuBar()->actions().contains(c->ResultsMenu->menuAction()));
    EXPECT_FALSE(c->ResultsMenu->isEnabled()); // no project

    struct Case {
        const char* Example;
        bool CurveBefore, DesignBefore, CurveAfter;
    } cases[] = {
        {"BearingPiles.pli", false, true, true},
        {"TensionPiles.pli", false, true, false},
        {"ShallowFoundations.pli", false, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Example);
        Open(form, k.Example);
        EXPECT_TRUE(c->ResultsMenu->isEnabled());
        EXPECT_EQ(c->LoadSettlementCurveItem->isEnabled(), k.CurveBefore);
        EXPECT_EQ(c->DesignItem->isEnabled(), k.DesignBefore);
        EXPECT_FALSE(c->ReportItem->isEnabled());
        EXPECT_FALSE(c->IntermediateItem->isEnabled());
        if (!k.DesignBefore) continue; // shallow foundations: nothing more to see after a run
        Calculate(form);
        EXPECT_EQ(c->LoadSettlementCurveItem->isEnabled(), k.CurveAfter);
        EXPECT_TRUE(c->ReportItem->isEnabled());
        if (std::string(k.Example) != "TensionPiles.pli") continue;

        // Tension piles: the menu item is disabled, yet the tree's node opens the curve window
        // (which says that a design calculation has no curve to draw, or draws it).
        ASSERT_TRUE(form.ProjectTree()->FindNode("Load-Rise Curve"));
        boxes.Requests.clear();
        form.ProjectTree()->SelectNodeByCaption("Load-Rise Curve");
        Settle();
        bool opened = Child<TPLLoadSettlementCurveGraph>(form) != nullptr;
        for (const std::string& m : boxes.Messages())
            opened = opened || m.find("No results available to draw!") != std::string::npos;
        EXPECT_TRUE(opened);
    }
}

TEST_F(ResultCommands, ResultNodesBeforeAndAfterTheCalculationOfTheBearingPileExample)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Open(form, "BearingPiles.pli");
    TPLResultCommands& c = *ResultCommandsOf(form);
    const int before = ChildCount(form);

    // No results yet: each node says so and opens nothing.
    c.ResultNode(TPLResultNode::Design);
    c.ResultNode(TPLResultNode::Report);
    c.ResultNode(TPLResultNode::LoadSettlementCurve);
    ASSERT_EQ(boxes.Messages().size(), 3u);
    EXPECT_EQ(boxes.Messages()[0], "No Design Results available.");
    EXPECT_EQ(boxes.Messages()[1], "No Report available.");
    EXPECT_EQ(boxes.Messages()[2], "No Load-Settlement Curve data available.");
    EXPECT_EQ(ChildCount(form), before);

    Calculate(form);
    boxes.Requests.clear();
    const std::uint64_t generation = form.Core().ProjectGeneration();
    c.ResultNode(TPLResultNode::Design);
    Settle();
    TPLDesignResultsDlg* design = Child<TPLDesignResultsDlg>(form);
    ASSERT_TRUE(design);
    EXPECT_TRUE(design->ResultsRead);
    EXPECT_EQ(design->Kind(), 1); // indication of the bearing capacity
    EXPECT_EQ(design->DesignResultsPageControl->currentWidget(), design->ChartTabSheet);
    EXPECT_GT(design->CPTComboBox->count(), 1);
    // Opened again: the same window.
    c.ResultNode(TPLResultNode::Design);
    Settle();
    int designs = 0;
    for (QMdiSubWindow* sub : form.MdiArea()->subWindowList())
        designs += dynamic_cast<TPLDesignResultsDlg*>(sub->widget()) != nullptr;
    EXPECT_EQ(designs, 1);

    // The curve window opens over the maximised design window maximised too, filling the area
    // (a maximised window given its own size had no frame and covered a part of the area until
    // the area next changed size).
    c.ResultNode(TPLResultNode::LoadSettlementCurve);
    TPLLoadSettlementCurveGraph* curve = Child<TPLLoadSettlementCurveGraph>(form);
    ASSERT_TRUE(curve);
    auto* curveWindow = qobject_cast<QMdiSubWindow*>(curve->parentWidget());
    ASSERT_TRUE(curveWindow);
    EXPECT_TRUE(curveWindow->isMaximized());
    EXPECT_EQ(curveWindow->size(), form.MdiArea()->viewport()->size());

    // The report keeps the open project: same root, the input pages still on it.
    c.ResultNode(TPLResultNode::Report);
    Settle();
    EXPECT_EQ(form.Core().ProjectGeneration(), generation);
    EXPECT_TRUE(form.isEnabled());

    // A cut dump counts as no results.
    const std::string dump = Globals().GetDumpFileName();
    std::string text;
    {
        std::ifstream in(dump, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    { std::ofstream(dump, std::ios::binary) << text.substr(0, text.size() / 2); }
    form.UpdateMenuState();
    EXPECT_FALSE(c.ReportItem->isEnabled());
    boxes.Requests.clear();
    c.ResultNode(TPLResultNode::Report);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0], "The results are not current and cannot be used. Please recalculate this project.");
}

// A preliminary design leaves the curve nothing to draw: the window says so and closes with its
// frame, and the File menu offers no output of an empty window (the frame used to stay on view,
// empty and active, and its export wrote a drawing without the curve).
TEST_F(ResultCommands, TheCurveWindowWithoutAVerificationClosesWithItsFrame)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.resize(1000, 700);
    form.show();
    Open(form, "BearingPiles.pli");
    Calculate(form);
    const int before = ChildCount(form);
    boxes.Requests.clear();
    ResultCommandsOf(form)->ResultNode(TPLResultNode::LoadSettlementCurve);
    Settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(boxes.Messages().size(), 1u);
    EXPECT_EQ(boxes.Messages()[0],
              "No results available to draw!\rPerform a complete verification calculation first.");
    EXPECT_EQ(Child<TPLLoadSettlementCurveGraph>(form), nullptr);
    EXPECT_EQ(ChildCount(form), before);
    for (QMdiSubWindow* sub : form.MdiArea()->subWindowList())
        EXPECT_TRUE(sub->widget() && sub->widget()->isVisible()) << sub->windowTitle().toStdString();
    form.UpdateMenuState();
    EXPECT_FALSE(dynamic_cast<TPLLoadSettlementCurveGraph*>(form.ActiveChildForm()));
}

TEST_F(ResultCommands, TheTopViewIsCopiedExportedPrintedAndPreviewedFromTheMainWindow)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.resize(1000, 700);
    form.show();
    Open(form, "BearingPiles.pli");
    auto* view = dynamic_cast<TPLMainGraph*>(form.InputForm()->CurrentPage());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(form.ActivePrintableGraph(), view);
    form.UpdateMenuState();
    EXPECT_TRUE(form.FilePrintActiveWindowItem->isEnabled());
    EXPECT_TRUE(form.FilePreviewActiveWindowItem->isEnabled());
    EXPECT_TRUE(form.FileExportItem->isEnabled());

    QApplication::clipboard()->clear();
    form.HandleFileCopyActiveWindowToClipboard();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasImage());

    // Export: the file dialog answered with a name; print: a PDF printer; preview: rejected.
    const fs::path wmf = root_ / "Plan.wmf", pdf = root_ / "Plan.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    QPrinter* previousPrinter = TKPrinterHelper::SetPrinter(&printer);
    bool previewed = false;
    int printDialogs = 0, exportsComplete = 0;
    const TKGraphForm::TDialogHook previous = TKGraphForm::SetDialogHook([&](QDialog& d) {
        if (auto* files = dynamic_cast<QFileDialog*>(&d)) {
            files->selectFile(QString::fromStdString(wmf.string()));
            return int(QDialog::Accepted);
        }
        if (dynamic_cast<TKPrintPreviewFrameDlg*>(&d) && view->IsPreviewing()) {
            previewed = true;
            return int(QDialog::Rejected);
        }
        exportsComplete += dynamic_cast<TKExportCompleteForm*>(&d) != nullptr;
        return int(QDialog::Accepted);
    });
    // The program's print dialog prints to the PDF printer as it stands.
    const TUIPrintDialog::TExecHook previousPrint = TUIPrintDialog::SetExecHook([&](QDialog& d) {
        EXPECT_NE(dynamic_cast<TUIPrintDialogWindow*>(&d), nullptr);
        ++printDialogs;
        return int(QDialog::Accepted);
    });
    form.HandleFileExport();
    form.HandleFilePrintActiveWindow();
    form.HandleFilePreviewActiveWindow();
    TUIPrintDialog::SetExecHook(previousPrint);
    TKGraphForm::SetDialogHook(previous);
    TKPrinterHelper::SetPrinter(previousPrinter);
    EXPECT_GT(fs::exists(wmf) ? fs::file_size(wmf) : 0u, 100u);
    EXPECT_EQ(printDialogs, 1);
    EXPECT_GT(fs::exists(pdf) ? fs::file_size(pdf) : 0u, 500u);
    EXPECT_TRUE(previewed);
    // The metafile is followed by the "Export complete" dialog, not by a message.
    EXPECT_EQ(exportsComplete, 1);
    EXPECT_TRUE(boxes.Messages().empty()) << boxes.Messages().front();
}

TEST_F(ResultCommands, ARunOpensTheDesignResultsOrElseTheReport)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Open(form, "BearingPiles.pli");
    Calculate(form);
    EXPECT_TRUE(Child<TPLDesignResultsDlg>(form));
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(form.ProjectTree()->SelectedNode()), "Design");
    EXPECT_FALSE(FindReportViewForm(&form));
    // A second run brings the same window forward.
    Calculate(form);
    int designs = 0;
    for (QMdiSubWindow* sub : form.MdiArea()->subWindowList())
        designs += dynamic_cast<TPLDesignResultsDlg*>(sub->widget()) != nullptr;
    EXPECT_EQ(designs, 1);

    // Shallow foundations have no design item: the report is shown and its page number focused.
    Open(form, "ShallowFoundations.pli");
    ASSERT_FALSE(ResultCommandsOf(form)->DesignItem->isEnabled());
    Calculate(form);
    EXPECT_EQ(TPLProjectTreeViewForm::Caption(form.ProjectTree()->SelectedNode()), "Report");
    EXPECT_TRUE(FindReportViewForm(&form)) << ::testing::PrintToString(boxes.Messages());
    EXPECT_FALSE(form.FocusReportPage);
}

// The report window is one of the child windows: the Window menu lists it, Tile arranges it, and
// File > Print Preview Active Window previews the report, not the window behind it.
TEST_F(ResultCommands, TheReportWindowIsAChildWindowThatTheWindowMenuAndTheActiveWindowCommandsReach)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Open(form, "ShallowFoundations.pli");
    Calculate(form);
    TKReportViewForm* report = FindReportViewForm(&form);
    ASSERT_TRUE(report) << ::testing::PrintToString(boxes.Messages());
    auto* sub = qobject_cast<QMdiSubWindow*>(report->parentWidget());
    ASSERT_TRUE(sub);
    EXPECT_TRUE(form.MdiArea()->subWindowList().contains(sub));
    EXPECT_EQ(form.ActiveChildForm(), report);
    form.WindowMenuClick();
    bool listed = false;
    for (QAction* item : form.WindowItems)
        listed = listed || (item->isVisible() && item->text().contains(sub->windowTitle()));
    EXPECT_TRUE(listed) << sub->windowTitle().toStdString();

    bool previewed = false;
    const auto previous = ReportPreviewShowHook;
    ReportPreviewShowHook = [&](TKReportPreviewDlg&) { previewed = true; };
    ASSERT_TRUE(form.FilePreviewActiveWindowItem->isEnabled());
    form.FilePreviewActiveWindowItem->trigger();
    ReportPreviewShowHook = previous;
    EXPECT_TRUE(previewed);

    ASSERT_TRUE(form.WindowTileItem->isEnabled());
    form.WindowTileItem->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_TRUE(form.MdiArea()->viewport()->rect().contains(sub->geometry())) << "tiled inside the area";
    // Its own close key closes the child window with it.
    sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(FindReportViewForm(&form));
    EXPECT_FALSE(form.MdiArea()->subWindowList().contains(sub));
}

TEST_F(ResultCommands, TheReportOfTheBearingPileExampleHoldsItsTopViewPictures)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    // One example here; the batch test checks the PDF of every example with pdfimages.
    for (const char* example : {"BearingPiles.pli"}) {
        SCOPED_TRACE(example);
        Open(form, example);
        Calculate(form);
        std::vector<std::string> asked;
        int answered = 0;
        const std::string pdf = ExportCalculationReport(
            (root_ / example).string(), kReportExportPdf, nullptr, {},
            [&](TKReportDumpFile& Doc, TReportPicture& Picture, const std::string& Id) {
                AnswerPictureRequest(Doc, Picture, Id);
                asked.push_back(Id);
                answered += !Picture.Empty();
            });
        EXPECT_GE(answered, 2);
        EXPECT_NE(std::find(asked.begin(), asked.end(), kTopViewPlanId), asked.end());
        std::ifstream in(pdf, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::size_t images = 0;
        for (std::size_t at = bytes.find("/Subtype /Image"); at != std::string::npos;
             at = bytes.find("/Subtype /Image", at + 1))
            ++images;
        EXPECT_GE(images, 2u);
    }
}

namespace {

// The image objects of a PDF file, dictionary and stream, in file order.
std::vector<std::string> PdfImageObjects(const fs::path& File)
{
    std::ifstream in(File, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<std::string> images;
    for (std::size_t at = bytes.find("/Subtype /Image"); at != std::string::npos;
         at = bytes.find("/Subtype /Image", at + 1))
        images.push_back(bytes.substr(at, bytes.find("endstream", at) - at));
    return images;
}

} // namespace

// A pass that keeps no picture (the first pass for the table of contents, the pages laid out
// again for the report window and the preview) asks for each picture's size alone: every road
// draws each picture once, sized as the drawing is, and the preview's Save As writes the
// export's pictures.
TEST_F(ResultCommands, EveryRoadDrawsEachPictureOnceSizedAsItsSizeWasAskedFor)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Open(form, "BearingPiles.pli");
    Calculate(form);
    TKReportDumpFile& doc = *form.ReportDocument();
    const auto answer = doc.OnPictureRequest;
    std::map<std::string, int> drawn;
    std::map<std::string, std::pair<int, int>> sized, drawnSize;
    doc.OnPictureRequest = [&](TKReportDumpFile& Doc, TReportPicture& Picture, const std::string& Id) {
        answer(Doc, Picture, Id);
        const std::pair<int, int> size = Picture.Empty() ? std::make_pair(0, 0) : std::make_pair(Picture.Width, Picture.Height);
        if (Doc.PictureSizesOnly()) {
            EXPECT_TRUE(Picture.Data.empty()) << Id;
            sized[Id] = size;
        } else {
            ++drawn[Id];
            drawnSize[Id] = size;
        }
    };
    auto check = [&](const char* Road) {
        SCOPED_TRACE(Road);
        EXPECT_GE(drawn.size(), 3u);
        for (const auto& [id, count] : drawn) {
            EXPECT_EQ(count, 1) << id;
            if (sized.count(id)) {
                EXPECT_EQ(sized[id], drawnSize[id]) << id;
            }
        }
        EXPECT_FALSE(sized.empty());
        drawn.clear();
        sized.clear();
        drawnSize.clear();
    };
    const fs::path exported = root_ / "Exported.pdf";
    form.PrepareReportDocument(TReportRoad::DesktopExport);
    doc.ExportToFile(exported.string());
    check("export");
    const std::vector<std::string> images = PdfImageObjects(exported);
    EXPECT_GE(images.size(), 3u);

    const fs::path saved = root_ / "Saved.pdf";
    ReportPreviewShowHook = [&](TKReportPreviewDlg& dialog) { dialog.SaveAs(saved.string(), 2); };
    form.HandleFilePrintPreviewReport();
    ReportPreviewShowHook = nullptr;
    check("preview");
    EXPECT_EQ(PdfImageObjects(saved), images);

    form.ShowReport("", "Report");
    Settle();
    ASSERT_TRUE(FindReportViewForm(&form));
    check("report window");
    doc.OnPictureRequest = answer;
}

// The batch report draws its pictures ahead of their sections beside its own thread: each is
// taken from there (none drawn again on request), the file's images are those drawn on request,
// and a drawing that fails ahead fails the export as it would on request, leaving no file.
TEST_F(ResultCommands, TheBatchReportTakesThePicturesDrawnAheadAndTheyAreThoseDrawnOnRequest)
{
    TKMessageDialogRecorder boxes;
    {
        TestMainForm form;
        Open(form, "BearingPiles.pli");
        Calculate(form);
    }
    const std::string input = (root_ / "BearingPiles.pli").string();
    TPLBatchReportPictures pictures;
    const TReportPictureProvider provider = GetReportPictureProvider();
    const TReportPictureAhead ahead = GetReportPictureAhead();
    ASSERT_TRUE(ahead);
    int onRequest = 0, askedAhead = 0;
    SetReportPictureProvider([&](TKReportDumpFile& Doc, TReportPicture& Picture, const std::string& Id) {
        provider(Doc, Picture, Id);
        if (!Doc.PictureSizesOnly()) ++onRequest;
    });
    SetReportPictureAhead([&](TKReportDumpFile& Doc, const std::string& Id) {
        ++askedAhead;
        return ahead(Doc, Id);
    });
    const fs::path drawnAhead = root_ / "Ahead.pdf";
    ExportProjectReport(input, 2, {}, drawnAhead.string());
    EXPECT_GE(askedAhead, 3);
    EXPECT_EQ(onRequest, 0);

    SetReportPictureAhead({});
    const fs::path drawnOnRequest = root_ / "OnRequest.pdf";
    ExportProjectReport(input, 2, {}, drawnOnRequest.string());
    EXPECT_EQ(onRequest, askedAhead);
    const std::vector<std::string> images = PdfImageObjects(drawnOnRequest);
    EXPECT_GE(images.size(), 3u);
    EXPECT_EQ(PdfImageObjects(drawnAhead), images);

    SetReportPictureAhead([](TKReportDumpFile&, const std::string&) {
        std::promise<TReportPicture> failed;
        failed.set_exception(std::make_exception_ptr(std::runtime_error("The drawing failed")));
        return failed.get_future();
    });
    const fs::path failed = root_ / "Failed.pdf";
    try {
        ExportProjectReport(input, 2, {}, failed.string());
        ADD_FAILURE() << "the export did not fail";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "The drawing failed");
    }
    EXPECT_FALSE(fs::exists(failed));
    SetReportPictureAhead(ahead);
    SetReportPictureProvider(provider);
}

TEST_F(ResultCommands, SendToCopiesTheSettingsFileIntoAPrivateFolder)
{
    const fs::path settings = root_ / "Site.pls";
    { std::ofstream(settings) << "[Report]\r\n"; }
    // A file of that name in the shared temporary folder stays as it is.
    const fs::path shared = fs::temp_directory_path() / "Site.pls";
    const bool sharedExisted = fs::exists(shared);
    const std::string copy = CopyToPrivateTempFolder(settings.string());
    const fs::path folder = fs::path(copy).parent_path();
    EXPECT_EQ(fs::path(copy).filename(), "Site.pls");
    EXPECT_NE(folder, fs::temp_directory_path());
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "[Report]\r\n");
    EXPECT_EQ(fs::exists(shared), sharedExisted);
    fs::remove_all(folder);

    EXPECT_THROW(CopyToPrivateTempFolder((root_ / "Missing.pls").string()), std::exception);
}

namespace {

// Answers the first modal dialog of class D that comes on view.
template <class D>
void AnswerDialog(std::function<void(D&)> Answer)
{
    // The report selection builds the whole report before it shows: under the sanitizers on a
    // busy machine that takes a while, so the answer waits up to a minute for its dialog.
    auto* timer = new QTimer;
    const auto deadline = std::make_shared<QElapsedTimer>();
    deadline->start();
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, Answer] {
        auto* dlg = dynamic_cast<D*>(QApplication::activeModalWidget());
        if (!dlg || !dlg->isVisible()) {
            if (deadline->elapsed() > 60000) timer->deleteLater();
            return;
        }
        timer->stop();
        timer->deleteLater();
        Answer(*dlg);
    });
    timer->start(5);
}

// The text of every page of a report built now, and the number the first page carries.
std::string RenderedText(TKReportDumpFile& Doc, int* FirstPage = nullptr)
{
    const TReportPages pages = TestDoc::RenderPages(Doc);
    std::string text;
    for (const TReportPage& p : pages.Pages)
        for (const TReportItem& item : p.Items)
            if (const auto* t = std::get_if<TReportTextItem>(&item)) text += t->Text + "\n";
    if (FirstPage && !pages.Pages.empty()) *FirstPage = pages.Pages.front().PageNumber;
    return text;
}

} // namespace

TEST_F(ResultCommands, ReportSelectionAndOptionsFromTheResultsMenuShapeTheNextReport)
{
    TKMessageDialogRecorder boxes;
    TestMainForm form;
    form.show();
    Open(form, "BearingPiles.pli");
    TPLResultCommands& c = *ResultCommandsOf(form);
    EXPECT_FALSE(c.ReportOptionsItem->isEnabled());
    EXPECT_FALSE(c.ReportSelectionItem->isEnabled());
    Calculate(form);
    // The two items stand in the Results menu, with their hints, enabled with results.
    // (The report item itself is one of the four that show results: it is not in the menu.)
    const QList<QAction*> items = c.ResultsMenu->actions();
    EXPECT_TRUE(items.contains(c.ReportOptionsItem));
    EXPECT_TRUE(items.contains(c.ReportSelectionItem));
    EXPECT_FALSE(items.contains(c.ReportItem));
    EXPECT_EQ(c.ReportOptionsItem->text().toStdString(), "Report Options...");
    EXPECT_EQ(c.ReportSelectionItem->text().toStdString(), "Report Selection...");
    EXPECT_EQ(c.ReportOptionsItem->statusTip().toStdString(), "Input of report options");
    EXPECT_EQ(c.ReportSelectionItem->statusTip().toStdString(), "Make a selection of items to be shown in the report");
    EXPECT_TRUE(c.ReportOptionsItem->isEnabled());
    EXPECT_TRUE(c.ReportSelectionItem->isEnabled());

    // The product's settings are the program's: the CPTs are numbered until the user says no.
    TPLReportSettings& settings = ProductReportSettings();
    EXPECT_TRUE(settings.UseNumberingForCPTs);
    form.PrepareReportDocument(TReportRoad::ResultsWindow);
    std::string text = RenderedText(*c.ReportDocument());
    EXPECT_NE(text.find("1:CPT"), std::string::npos);

    // Report Options: no numbering, pages from 5; OK with the mouse.
    bool answered = false;
    AnswerDialog<TPLReportOptionsDlg>([&](TPLReportOptionsDlg& d) {
        answered = true;
        d.UseNumberingForCPTsCheckBox()->click();
        d.StartPageNumEdit()->setFocus();
        d.StartPageNumEdit()->selectAll();
        QTest::keyClicks(d.StartPageNumEdit(), "5");
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    });
    c.ReportOptionsItem->trigger();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(settings.UseNumberingForCPTs);
    EXPECT_EQ(settings.StartPageNumber, 5);
    form.PrepareReportDocument(TReportRoad::ResultsWindow);
    int first = 0;
    text = RenderedText(*c.ReportDocument(), &first);
    EXPECT_EQ(text.find("1:CPT"), std::string::npos);
    EXPECT_EQ(first, 5);

    // Report Selection: the input chapter left out; the report follows.
    answered = false;
    std::string leftOut;
    AnswerDialog<TKReportSelectionDlg>([&](TKReportSelectionDlg& d) {
        answered = true;
        TKReportTreeView* tree = d.ReportTree();
        // The chapters hang under the report's one root item.
        QTreeWidgetItem* root = tree->topLevelItemCount() == 1 ? tree->topLevelItem(0) : nullptr;
        QTreeWidgetItem* chapter = root ? root->child(1) : tree->topLevelItem(1);
        if (chapter) {
            leftOut = chapter->text(0).toStdString();
            chapter->setCheckState(0, Qt::Unchecked);
        }
        QTest::mouseClick(d.OkButton(), Qt::LeftButton);
    });
    c.ReportSelectionItem->trigger();
    ASSERT_TRUE(answered);
    ASSERT_FALSE(leftOut.empty()) << "no chapter to leave out";
    EXPECT_FALSE(settings.DeselectionList.empty());
    EXPECT_FALSE(settings.IsTotalContentSelected);
    form.PrepareReportDocument(TReportRoad::ResultsWindow);
    const std::string title = leftOut.substr(leftOut.find(' ') + 1); // without its number
    text = RenderedText(*c.ReportDocument());
    EXPECT_EQ(text.find(title), std::string::npos) << title;
    EXPECT_TRUE(boxes.Messages().empty()) << ::testing::PrintToString(boxes.Messages());
}
