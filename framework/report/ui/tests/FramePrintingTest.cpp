// Framed drawings: the page frame printed into a PDF file (checked by qpdf and pdftotext), the
// no-printer message, the margin question, the frame preview, the print dialog's scale lists and
// printable items, the page setup dialog's pages and margin texts, and the frame form's exports.
#include <algorithm>
#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTabBar>
#include <QTest>
#include <QUrl>
#include <QLabel>

#include "ExportReaders.h"
#include "MKCompanyData.h"
#include "MKFrameForm.h"
#include "MKFrameUIStrings.h"
#include "MKGlobals.h"
#include "MKLanguage.h"
#include "MKMessageDialog.h"
#include "MKPageFrame.h"
#include "MKPageSetupDlg.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKProjectFiles.h"
#include "MKProjectSettings.h"
#include "MKWindowUtils.h"
#include "PyloraTest.h"
#include "UIPrintDialog.h"

using namespace pylora::testing;

namespace {

// A PDF printer writing into the test's folder is the current printer while it lives; the
// desktop's printer list is answered by `installed`.
struct PdfPrinter {
    QPrinter printer{QPrinter::HighResolution};
    // Null or not, this is whatever SetPrinter handed back, and it goes back unchanged when the
    // object ends.
    QPrinter* previous;
    explicit PdfPrinter(const std::filesystem::path& file)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        printer.setPageSize(QPageSize(QPageSize::A4));
        // The helper now holds the address of this object's own member, so the object must stay
        // where it is for as long as anything prints through the helper. Nested instances must end
        // in reverse order, or the wrong printer becomes current again.
        previous = TKPrinterHelper::SetPrinter(&printer);
    }
    // The body of a destructor runs before the members are destroyed, so the helper has let go of
    // the printer member by the time that member dies.
    ~PdfPrinter() { TKPrinterHelper::SetPrinter(previous); }
};

// English on screen and on paper while it lives, as the program starts.
struct EnglishTexts {
    // Both languages are read in the member initialisers, before the constructor body switches
    // them. Reading them after the switch would save English and lose the caller's choice.
    int ui = GetInterfaceLanguage(), output = GetOutputLanguage();
    EnglishTexts()
    {
        SetInterfaceLanguageCell(lnEnglish);
        SetOutputLanguageCell(lnEnglish);
    }
    ~EnglishTexts()
    {
        SetInterfaceLanguageCell(ui);
        SetOutputLanguageCell(output);
    }
};

// No printer on the desktop and the program's own printer current, while it lives.
struct NoPrinter {
    NoPrinter() { TKPrinterHelper::SetPrinterCheck([] { return false; }); }
    // Clears the check and does not bring back an earlier one, so instances should not be nested.
    ~NoPrinter() { TKPrinterHelper::SetPrinterCheck(nullptr); }
};

// Runs every window of the frame form, the print dialog and the page setup with an answer.
struct DialogAnswers {
    // A test fills in just the answers it needs. Where one is left empty the hook falls back: the
    // frame form's windows are rejected, the print dialog and the page setup are accepted.
    std::function<int(QDialog&)> Frame, Print, PageSetup;
    TKFrameForm::TDialogHook savedFrame;
    TUIPrintDialog::TExecHook savedPrint;
    TKPageSetupDialog::TExecHook savedPageSetup;
    // The object names of the windows in the order they were asked to run. A window opened from
    // inside another's answer comes after it, because the name is stored before the answer is
    // called.
    std::vector<std::string> Shown;
    DialogAnswers()
    {
        // The hooks capture this object and look at Frame, Print and PageSetup at the moment of
        // each call. An answer can therefore be set after construction, even from inside another
        // answer, but the object must not be copied or moved.
        savedFrame = TKFrameForm::SetDialogHook([this](QDialog& d) {
            Shown.push_back(d.objectName().toStdString());
            return Frame ? Frame(d) : int(QDialog::Rejected);
        });
        savedPrint = TUIPrintDialog::SetExecHook([this](QDialog& d) {
            Shown.push_back(d.objectName().toStdString());
            return Print ? Print(d) : int(QDialog::Accepted);
        });
        savedPageSetup = TKPageSetupDialog::SetExecHook([this](QDialog& d) {
            Shown.push_back(d.objectName().toStdString());
            return PageSetup ? PageSetup(d) : int(QDialog::Accepted);
        });
    }
    // Puts the earlier hooks back, which also ends the use of the captured object. Without this a
    // later test would call into a dead object.
    ~DialogAnswers()
    {
        TKFrameForm::SetDialogHook(std::move(savedFrame));
        TUIPrintDialog::SetExecHook(std::move(savedPrint));
        TKPageSetupDialog::SetExecHook(std::move(savedPageSetup));
    }
};

TKProjectSettings TitleSettings()
{
    TKProjectSettings s;
    s.Title1 = "Bearing piles Block A";
    s.Title2 = "Foundation plan";
    s.Title3 = "Phase 1";
    s.ProjectId = "P-2031";
    s.AnnexNum = "7";
    s.DrawnBy = "JB";
    // With a fixed date stamp the printed text is the same on each day, so a test can search the
    // PDF for "2026-12-01".
    s.UseCurrentDate = false;
    s.DateStamp = "2026-12-01";
    return s;
}

TKCompanyData SampleCompany()
{
    TKCompanyData c;
    c.Clear();
    c.Name1 = "Ground Works";
    c.Name2 = "Engineering";
    c.City = "Sampletown";
    return c;
}

// A frame form with a drawing that records the area it was given.
struct DrawnForm {
    // The settings and the company are declared before the form because the form keeps pointers to
    // them. Members are destroyed in reverse order, so the form goes first and never points at
    // dead data.
    TKProjectSettings settings = TitleSettings();
    TKCompanyData company = SampleCompany();
    TKFrameForm form;
    std::vector<QRectF> areas;
    DrawnForm()
    {
        form.Settings = &settings;
        form.Company = &company;
        // Each call adds one rectangle, so the size of the list tells how often the drawing was
        // asked for. The line and the text give the page real content; the text is looked up again
        // in the printed PDF.
        form.OnDrawContent = [this](QPainter& p, const QRectF& area) {
            areas.push_back(area);
            p.setPen(QPen(Qt::blue, 4));
            p.drawLine(area.topLeft(), area.bottomRight());
            p.drawText(area.center(), "PILE CONTENT");
        };
        form.SetTitle("Top view of the foundation plan");
    }
};

// Prints a whole framed drawing and judges the file from outside: qpdf checks the structure and
// the page count, pdftotext the words. qpdf is required for the test, whereas the text check is
// left out when pdftotext is not there.
TEST(FramePrinting, FramedPrintIntoPdfPassesQpdfAndCarriesTheTitleBlock)
{
    EnglishTexts english;
    PYLORA_REQUIRE_PROGRAM("qpdf");
    TempDir dir;
    const auto file = dir.path() / "framed.pdf";
    PdfPrinter pdf(file);
    DialogAnswers answers;
    DrawnForm d;
    // No Print answer was set, so the print dialog counts as closed with OK and the print goes on
    // to the file of the current printer.
    d.form.PrintActionExecute();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(RunCommand("qpdf --check " + Quoted(file)).ExitCode, 0);
    // The expected text includes the line break that the command writes after the number.
    EXPECT_EQ(RunCommand("qpdf --show-npages " + Quoted(file)).Output, "1\n");
    // One page must ask for the drawing once. This is an ASSERT because the first entry is read
    // below, and reading it from an empty list would be undefined.
    ASSERT_EQ(d.areas.size(), 1u);
    // Landscape A4 (page 1 of the defaults) with its drawing inside the rims.
    const QRectF sheet = TKPrinterHelper::SheetRect();
    EXPECT_GT(sheet.width(), sheet.height());
    EXPECT_TRUE(sheet.contains(d.areas[0]));
    EXPECT_EQ(answers.Shown, std::vector<std::string>{"UIPrintDialog"});
    if (HaveProgram("pdftotext")) {
        // The final dash makes pdftotext write to standard output, where RunCommand picks it up.
        const CommandResult text = RunCommand("pdftotext -layout " + Quoted(file) + " -");
        for (const char* s : {"Bearing piles Block A", "Foundation plan", "P-2031", "Ground Works", "Sampletown", "2026-12-01",
                              "drw.", "JB", "Annex", "A4", "Top view of the foundation plan", "PILE CONTENT"})
            EXPECT_NE(text.Output.find(s), std::string::npos) << s << "\n" << text.Output;
    }
}

TEST(FramePrinting, WithoutAnInstalledPrinterAPdfFileIsThePrinter)
{
    EnglishTexts english;
    NoPrinter none;
    TKMessageDialogRecorder recorder;
    DialogAnswers answers;
    TempDir dir;
    const std::filesystem::path pdf = dir.path() / "sheet.pdf";
    bool offered = false;
    answers.Print = [&](QDialog& d) {
        auto& w = dynamic_cast<TUIPrintDialogWindow&>(d);
        // The dialog offers a PDF file, under a name of its own until one is typed.
        offered = w.PrintToFileCheck->isChecked() && !w.OutputFileEdit->text().isEmpty();
        // Set after the proposal was read above. The other way round, the check would see the
        // test's own name and pass without any proposal from the dialog.
        w.OutputFileEdit->setText(QString::fromStdString(pdf.string()));
        return int(QDialog::Accepted);
    };
    DrawnForm d;
    d.form.PrintAction->trigger();
    EXPECT_TRUE(offered);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(RunCommand("qpdf --check " + Quoted(pdf)).ExitCode, 0);
    d.form.PreviewAction->trigger();
    // The preview has no answer of its own here, so it is recorded and rejected at once. The list
    // shows that both windows were reached without a printer.
    EXPECT_EQ(answers.Shown, (std::vector<std::string>{"UIPrintDialog", "PrintPreviewFrameDlg"}));
    // The streamed part is evaluated only when the expectation fails, thus only when there is a
    // message; front() is not called on an empty list.
    EXPECT_TRUE(recorder.Messages().empty()) << recorder.Messages().front();
    EXPECT_FALSE(d.form.MakePicture(50).isNull());
    // The exports need no printer either.
    d.form.AskExportFileName = false;
    d.form.ExportFileName = (dir.path() / "plot.wmf").string();
    d.form.ExportWMFActionExecute();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "plot.wmf"));
}

TEST(FramePrinting, MarginsOutsideThePrintableAreaAskFirst)
{
    EnglishTexts english;
    TempDir dir;
    // One answer to the margin question with what must follow from it: the value AdjustFrameRims
    // returns, whether PrintFrame prints, and the right rim of the frame.
    struct Case {
        int answer;
        int result;
        bool printed;
        int rimRight;  // after the question
    };
    // A PDF page has no unprintable edge but asks for a millimetre or two right and bottom: a right
    // margin of 0 does not fit.
    TKPrinterHelper::SetOrientation(0);
    const int minimumRight = TKPrinterHelper::GetMinimumMarginsMM().Right;
    // With a minimum of 0 a right margin of 0 would fit and no question would come up, so the
    // cases below would prove nothing.
    ASSERT_GE(minimumRight, 1);
    // Cancel returns 3 and prints nothing, No returns 2 and prints with the rim still 0, Yes
    // returns 1 and prints with the rim raised to the minimum. Rims count tenths of a millimetre
    // and the minimum whole ones, so a minimum of 2 would give a rim of 20.
    for (const Case c : {Case{mrCancel, 3, false, 0}, Case{mrNo, 2, true, 0}, Case{mrYes, 1, true, minimumRight * 10}}) {
        SCOPED_TRACE(c.answer);
        // A file for each answer, so that the result of one round cannot satisfy or spoil the
        // existence check of another.
        const auto file = dir.path() / ("m" + std::to_string(c.answer) + ".pdf");
        PdfPrinter pdf(file);
        TKMessageDialogRecorder recorder;
        recorder.Answers = {c.answer};
        TKPageFrame frame;
        TKPrinterHelper::SetFrameRims(frame, 0, 10, 0, 10, 10);
        EXPECT_EQ(TKPrinterHelper::AdjustFrameRims(frame, true), c.result);
        EXPECT_EQ(frame.RimRight, c.rimRight);
        ASSERT_EQ(recorder.Requests.size(), 1u);
        EXPECT_EQ(recorder.Requests[0].Msg,
                  "Margins do not fit inside the printable area of the\nselected printer. Do you want to adjust the "
                  "margins automatically ?\n(Use \"File - Page Setup\" to change margins permanently)");
        EXPECT_EQ(recorder.Requests[0].Buttons, mbYes | mbNo | mbCancel);

        // Printing with the same answer.
        TKProjectSettings s;
        // Page 1 of the default settings is landscape. The case is about a portrait sheet, the
        // orientation for which the minimum was measured, so it has to be set.
        s.SetPageOrientation(1, 0);
        s.SetPageMarginRight(1, 0);
        // The settings still hold a right margin of 0 even where Yes has raised the frame's own
        // rim above, so PrintFrame has to ask again and needs an answer of its own.
        TKMessageDialogRecorder again;
        again.Answers = {c.answer};
        EXPECT_EQ(TKPrinterHelper::PrintFrame(nullptr, frame, "job", nullptr, s), c.printed);
        EXPECT_EQ(std::filesystem::exists(file), c.printed);
    }
}

// Follows one preview from opening to closing, twice. While it is open the preview sets the shared
// frame up from the project settings; after closing, the frame must have the rims it had before,
// whichever way the window was closed.
TEST(FramePrinting, FramePreviewZoomsAndLeavesTheRimsAsTheyWere)
{
    EnglishTexts english;
    TempDir dir;
    PdfPrinter pdf(dir.path() / "unused.pdf");
    DrawnForm d;
    d.form.RefreshFrame();
    d.form.DrawingFrame.RimLeft = 123;  // rims of the window's own choosing
    // A copy, taken after the odd value 123 went in. A preview that rebuilt the rims from the
    // settings on closing, and did not put the old ones back, would lose the 123 and fail the
    // comparison.
    const TKFrameRims before = d.form.DrawingFrame.Rims();
    TKPrintPreviewFrameDlg dlg;
    dlg.Settings = &d.settings;
    dlg.FrameControl = &d.form.DrawingFrame;
    int pageSetups = 0;
    // Stands in for the page setup dialog: it changes the stored left margin of page 1 and leaves
    // it to the preview to pick that up.
    dlg.OnPageSetup = [&](TKPrintPreviewDlg&) {
        ++pageSetups;
        d.settings.SetPageMarginLeft(1, 25);
    };
    dlg.show();
    QApplication::processEvents();
    EXPECT_FALSE(dlg.PrintSpeedButton->isEnabled());
    EXPECT_TRUE(dlg.PageSetupSpeedButton->isEnabled());
    // Landscape page 1: the base picture is 71 x 50 (A4 turned).
    EXPECT_EQ(dlg.BaseWidth, 71);
    // The short side is 50 and the long side follows from the A4 ratio: 50 x 297 / 210 = 70.7,
    // rounded to 71.
    EXPECT_EQ(dlg.BaseHeight, 50);
    dlg.Zoom = 1.0;
    // Two steps lead from 1.0 down to 0.25, which the third click below shows to be the lower
    // limit.
    dlg.ZoomOutButtonClick();
    dlg.ZoomOutButtonClick();
    EXPECT_DOUBLE_EQ(dlg.Zoom, 0.25);
    // The zoom has its limits: a step beyond one does nothing, and its button is off.
    dlg.ZoomOutButtonClick();
    EXPECT_DOUBLE_EQ(dlg.Zoom, 0.25);
    EXPECT_FALSE(dlg.ZoomOutSpeedButton->isEnabled());
    // Far more clicks than there are steps, so the surplus ones show that the zoom stops exactly
    // at the limit and does not run past it.
    for (int i = 0; i < 20; ++i) dlg.ZoomInButtonClick();
    EXPECT_DOUBLE_EQ(dlg.Zoom, TKPrintPreviewDlg::kMaxZoom);
    EXPECT_FALSE(dlg.ZoomInSpeedButton->isEnabled());
    dlg.Zoom = 0.25;
    // Zoom is set directly here and not through a button, so the layout is asked for explicitly
    // before the placement is read.
    dlg.LayoutPage();
    const TKPreviewPlacement p = dlg.Placement();
    const QSize client = dlg.PageScrollBox->viewport()->size();
    // At the smallest zoom the page is narrower than the viewport and is centred: half of the
    // width left over, in whole pixels.
    EXPECT_EQ(p.Left, (client.width() - p.Width) / 2);
    dlg.PageSetupSpeedButton->click();
    // click() runs the handler before it returns, so the count is already right here. The repaint
    // is only queued, and the next processEvents is what carries it out.
    EXPECT_EQ(pageSetups, 1);
    QApplication::processEvents();
    // The preview drew the frame with the new margin; the drawing was asked for.
    EXPECT_EQ(d.form.DrawingFrame.RimBottom, 250);
    EXPECT_FALSE(d.areas.empty());
    QTest::keyClick(&dlg, Qt::Key_Escape);  // Escape closes the preview
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(d.form.DrawingFrame.Rims(), before);

    // And so does its Close button.
    dlg.show();
    QApplication::processEvents();
    ASSERT_TRUE(dlg.CloseSpeedButton->isVisible());
    // A mouse click goes to the widget as a real event at its centre, so the button has to be
    // shown first; the ASSERT above makes sure of it.
    QTest::mouseClick(dlg.CloseSpeedButton, Qt::LeftButton);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(d.form.DrawingFrame.Rims(), before);
}

// Opens the preview from the form and, from inside it, the print dialog, once with printing
// allowed and once without. The checks on the buttons have to be made inside the answers, since
// the windows are gone when the action returns.
TEST(FramePrinting, FramePreviewOffersPrintingOnlyWhenAllowed)
{
    EnglishTexts english;
    TempDir dir;
    PdfPrinter pdf(dir.path() / "from-preview.pdf");
    for (bool allow : {true, false}) {
        SCOPED_TRACE(allow);
        DialogAnswers answers;
        bool printButton = false;
        // Starts as the opposite of what is expected, so the check below fails if the print dialog
        // was never reached.
        bool dialogPreview = true;
        answers.Frame = [&](QDialog& dlg) {
            auto& preview = static_cast<TKPrintPreviewFrameDlg&>(dlg);
            preview.show();
            QApplication::processEvents();
            printButton = preview.PrintSpeedButton->isEnabled();
            // Set while the preview's own answer is running. This works because the print hook
            // looks at Print when the dialog is executed, not when the hook was installed.
            answers.Print = [&](QDialog& print) {
                dialogPreview = print.findChild<QPushButton*>("Preview")->isEnabled();
                // Cancelling ends the print there; the question is only which buttons are enabled.
                return int(QDialog::Rejected);
            };
            if (printButton) preview.PrintSpeedButton->click();
            preview.close();
            return int(QDialog::Accepted);
        };
        DrawnForm d;
        d.form.AllowPrintFromPreview = allow;
        // A handler that does nothing. Without a handler the print dialog's Preview button would
        // be off in any case, and the check above could not tell that the open preview is the
        // cause.
        d.form.OnPrintDialogPreview = [](TUIPrintDialog&) {};
        d.form.PreviewActionExecute();
        EXPECT_EQ(printButton, allow);
        // During the preview the print dialog offers no Preview button.
        if (allow) {
            EXPECT_FALSE(dialogPreview);
        }
        EXPECT_TRUE(d.form.UsePrintDialogPreview);
    }
}

// A drawing of 100 m x 50 m for the print dialog's scales.
class PlanDrawing : public TUIPrintGraphControl {
public:
    // Pixels over dpi gives inches of paper, times 0.0254 gives metres, and the 100 m of the plan
    // over that is the scale. For example 2540 pixels at 254 dpi are 0.254 m, so the scale is 1 :
    // 393.7.
    double PageFitScaleX(double w, double, double dpi) const override { return 100.0 / (w / dpi * 0.0254); }
    // The same sum with the height: 0.254 m of paper for 50 m gives 1 : 196.9. AxesShareUnit keeps
    // its default of false, so each axis has a list starting from its own page fit.
    double PageFitScaleY(double, double h, double dpi) const override { return 50.0 / (h / dpi * 0.0254); }
    void SetPrintableItemIndex(int i) override { Item = i; }
    void SetPrintRasterGrid(bool on) override { Raster = on; }
    void SetScaleMode(int m) override { Mode = m; }
    void SetManualScaleX(double s) override { ManualX = s; }
    void SetManualScaleY(double s) override { ManualY = s; }
    // -1 is neither a list entry nor a scale mode, so a value that was never handed over shows up
    // in the checks.
    int Item = -1, Mode = -1;
    bool Raster = true;
    double ManualX = 0, ManualY = 0;
};

// A print to file proposes the name an export of the report proposes: the project's PDF report
// is the run's, which the next calculation replaces or removes.
TEST(PrintDialog, APrintToFileProposesNoNameARunTakes)
{
    // The globals may already exist, depending on which tests ran earlier. They are created and
    // freed here only if they were missing; otherwise just the file name is borrowed and returned.
    const bool had = HasGlobals();
    if (!had) CreateGlobals();
    const std::string before = Globals().GetInputFileName();
    Globals().InputFileName = "/data/site/KadeNoord.pli";
    TUIPrintDialog dlg;
    // The proposal is built from the project's file name at the time of the call, so it has to be
    // taken before the old name is put back.
    const std::string proposed = dlg.DefaultOutputFileName();
    Globals().InputFileName = before;
    if (!had) FreeGlobals();
    EXPECT_NE(proposed, TKProjectFiles("/data/site/KadeNoord.pli").Of(TKFileRole::ReportPdf).string());
    EXPECT_EQ(proposed, "/data/site/KadeNoord report.pdf");
}

// Takes one dialog component through its window, its results and Execute. The steps build on each
// other: the lists filled by CreateWindow are compared with the combos, and the settings changed
// later are checked by filling the lists anew.
TEST(PrintDialog, ScaleListsPrintableItemsAndTheFramesOrientation)
{
    EnglishTexts english;
    TempDir dir;
    PdfPrinter pdf(dir.path() / "dlg.pdf");
    PlanDrawing plan;
    TKPageFrame frame;  // landscape
    TUIPrintDialog dlg;
    dlg.GraphControl = &plan;
    dlg.FrameControl = &frame;
    for (int i = 1; i <= 6; ++i) dlg.SetPrintableItem(i, "Axes " + std::to_string(i));
    dlg.SetPrintableItem(7, "");
    // Stored without complaint but not shown, since the list ends at the empty seventh entry; the
    // combo below holds 6 entries, not 7 or 8.
    dlg.SetPrintableItem(8, "beyond the end");
    EXPECT_THROW(dlg.SetPrintableItem(21, "x"), EUIPrintDialogRangeError);
    dlg.SetPrintableItemIndex(2);
    dlg.ScaleOptions = soScaleNone;

    // Portrait on purpose, the opposite of the frame, so that the check below proves that creating
    // the window turned the printer.
    TKPrinterHelper::SetOrientation(0);
    // The window has no parent, so the test owns it. It refers back to the dialog component, which
    // is declared earlier and therefore outlives it.
    std::unique_ptr<QDialog> window(dlg.CreateWindow());
    auto* w = static_cast<TUIPrintDialogWindow*>(window.get());
    EXPECT_EQ(TKPrinterHelper::GetOrientation(), 1);  // the frame's orientation
    EXPECT_EQ(w->PrintableItemsCombo->count(), 6);
    EXPECT_EQ(w->PrintableItemsCombo->currentIndex(), 2);
    EXPECT_FALSE(w->PreviewButton->isEnabled());
    ASSERT_EQ(dlg.ScaleX.size(), 10u);
    // The list starts at the first round scale not below the page-fit scale.
    EXPECT_GE(dlg.ScaleX.front(), dlg.PageFitScaleX);
    // Counted from 1, unlike the combo index: 1 here is the entry that the combo has at index 0.
    EXPECT_EQ(dlg.PageFitIndexX, 1);
    EXPECT_FALSE(w->ScaleXCombo->isEnabled());
    EXPECT_EQ(w->ScaleXCombo->currentIndex(), -1);
    // Manual selects the page-fit entry in each list.
    w->ManualRadio->click();
    EXPECT_TRUE(w->ScaleXCombo->isEnabled());
    EXPECT_EQ(w->ScaleXCombo->currentIndex(), 0);
    EXPECT_EQ(w->ScaleXCombo->itemText(0).toStdString(), dlg.ScaleTextsX[0]);
    w->ScaleXCombo->setCurrentIndex(3);
    w->DisableRasterCheck->setChecked(true);
    // Does two things at once: it stores the choices in the component and hands them on to the
    // drawing, so both are checked after it.
    w->ReadControls();
    EXPECT_EQ(dlg.ScaleOptions, soScaleManual);
    EXPECT_DOUBLE_EQ(plan.ManualX, dlg.ScaleX[3]);
    // The component and the drawing number the manual mode differently: soScaleManual is 2, while
    // the drawing is told 3.
    EXPECT_EQ(plan.Mode, 3);
    EXPECT_FALSE(plan.Raster);
    EXPECT_EQ(plan.Item, 2);

    // A first scale of 100 starts the X list there whatever the page fit.
    dlg.SetFirstScaleSelectionX(100);
    dlg.SetFirstScaleSelectionY(0.0005);  // ignored
    EXPECT_DOUBLE_EQ(dlg.FirstScaleSelectionY(), -1.0);
    dlg.SetNumScaleSelectionsX(51);       // ignored
    // Replaces the default of 10, which 51 has left in place because it lies outside 1..50.
    dlg.SetNumScaleSelectionsX(4);
    dlg.FillScaleLists();
    // The base values 1, 2, 5 repeat in each decade: from 100 they give 100, 200 and 500, and the
    // fourth entry opens the next decade at 1000.
    EXPECT_EQ(dlg.ScaleX, (std::vector<double>{100, 200, 500, 1000}));
    EXPECT_EQ(dlg.ScaleTextsX[0], "1 : 100");

    // OK: whatever orientation the printer was given, the frame's stays.
    DialogAnswers answers;
    // Plays a user who chooses portrait in the window. Execute has to set the frame's orientation
    // after the window closes, not just before it opens.
    answers.Print = [](QDialog&) {
        TKPrinterHelper::SetOrientation(0);
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(dlg.Execute());
    EXPECT_EQ(TKPrinterHelper::GetOrientation(), 1);
    answers.Print = [](QDialog&) { return int(QDialog::Rejected); };
    EXPECT_FALSE(dlg.Execute());
}

// Edits two pages through one set of fields. Changing the tab first stores the fields of the page
// being left and then loads the other, so a field that cannot be read has to stop the change.
TEST(PageSetupDialog, TabsItemsAndMarginTexts)
{
    EnglishTexts english;
    TempDir dir;
    PdfPrinter pdf(dir.path() / "ps.pdf");
    TKPageSetupDialog dlg;
    EXPECT_EQ(dlg.Version(), "TKPageSetupDialog v1.00");
    dlg.SetMeasurements(pmMillimeters);
    // Pages with a caption get a tab: two captions give two tabs, and the dialog without captions
    // further down hides its tab bar.
    dlg.Pages.SetPageCaption(1, "Plots");
    dlg.Pages.SetPageCaption(2, "Reports");
    for (int i = 1; i <= 6; ++i) dlg.Pages.SetPrintAxesItem(i, "Axes " + std::to_string(i));
    dlg.Pages.SetPrintAxesVisible(1, true);
    dlg.Pages.SetMarginLeft(1, 10);
    dlg.Pages.SetOrientation(2, 1);
    std::unique_ptr<QDialog> window(dlg.CreateWindow());
    auto* w = static_cast<TKPageSetupWindow*>(window.get());
    EXPECT_EQ(w->PageTabs->count(), 2);
    EXPECT_EQ(w->PrintAxesCombo->count(), 6);
    EXPECT_EQ(w->LeftEdit->text().toStdString(), "10.0mm");
    EXPECT_FALSE(w->PrintAxesCombo->isHidden());

    // Typed values survive a tab change; page 2 shows its own values and hides the print axes.
    w->LeftEdit->setText("12,5mm");
    w->PageTabs->setCurrentIndex(1);
    // A decimal comma and a unit are both accepted when read; when the page is shown again, the
    // text comes back with a point, as "12.5mm".
    EXPECT_DOUBLE_EQ(dlg.Pages.GetMarginLeft(1), 12.5);
    EXPECT_TRUE(w->LandscapeRadio->isChecked());
    EXPECT_TRUE(w->PrintAxesCombo->isHidden());
    w->PageTabs->setCurrentIndex(0);
    EXPECT_EQ(w->LeftEdit->text().toStdString(), "12.5mm");

    // A margin that is no number: a message naming the field; the page stays.
    TKMessageDialogRecorder recorder;
    w->TopEdit->setText("abc");
    w->PageTabs->setCurrentIndex(1);
    EXPECT_EQ(w->PageTabs->currentIndex(), 0);
    // OK is refused for the same reason as the tab change. The window keeps its result of Rejected
    // and a second message is added, hence the count of 2.
    w->accept();
    EXPECT_EQ(w->result(), QDialog::Rejected);
    ASSERT_EQ(recorder.Messages().size(), 2u);
    EXPECT_EQ(recorder.Messages()[0], "The Top margin \"abc\" is not a number.");

    // Autofit raises the margins below the printer's minimum (a PDF page asks 1 mm right).
    w->TopEdit->setText("10");
    w->RightEdit->setText("0");
    w->Autofit();
    TKPrinterHelper::SetOrientation(0);
    const int minimumRight = TKPrinterHelper::GetMinimumMarginsMM().Right;
    EXPECT_GE(minimumRight, 1);
    EXPECT_EQ(w->RightEdit->text().toStdString(), FormatPageMargin(minimumRight, false));

    // In inches.
    TKPageSetupDialog inches;
    inches.SetMeasurements(pmInches);
    std::unique_ptr<QDialog> w2(inches.CreateWindow());
    // Inches are shown with two decimals and the inch sign: 10 mm would be 10 / 25.4 = 0.394, so
    // 0.39.
    EXPECT_EQ(static_cast<TKPageSetupWindow*>(w2.get())->LeftEdit->text().toStdString(), "0.39\"");
    EXPECT_TRUE(static_cast<TKPageSetupWindow*>(w2.get())->PageTabs->isHidden());
}

// Works the project's page setup through its window: an accepted run must store the edits of both
// pages and leave untouched margins alone, a rejected run must store nothing.
TEST(PageSetupDialog, ProjectPageSetupStoresBothPages)
{
    EnglishTexts english;
    TempDir dir;
    PdfPrinter pdf(dir.path() / "ps.pdf");
    DialogAnswers answers;
    TKProjectSettings s;
    answers.PageSetup = [](QDialog& d) {
        auto& w = static_cast<TKPageSetupWindow&>(d);
        EXPECT_EQ(w.PageTabs->tabText(0).toStdString(), "Plots");
        EXPECT_EQ(w.PageTabs->tabText(1).toStdString(), "Reports");
        EXPECT_EQ(w.PrintAxesCombo->itemText(5).toStdString(), "Axes bottom");
        w.PrintAxesCombo->setCurrentIndex(4);
        w.PortraitRadio->setChecked(true);
        w.LeftEdit->setText("22");
        // Leaving page 1 is what stores its three edits; from here on the same fields belong to
        // page 2.
        w.PageTabs->setCurrentIndex(1);
        w.BottomEdit->setText("17.5mm");
        w.accept();
        // The hook replaces exec(), so nothing else closes the window. Returning its own result,
        // and not a fixed Accepted, makes the test fail if accept() turned a field down.
        return w.result();
    };
    ASSERT_TRUE(ExecuteProjectPageSetup(s, nullptr));
    EXPECT_EQ(s.GetPagePrintAxes(1), 4);
    EXPECT_EQ(s.GetPageOrientation(1), 0);
    EXPECT_DOUBLE_EQ(s.GetPageMarginLeft(1), 22);
    EXPECT_DOUBLE_EQ(s.GetPageMarginBottom(2), 17.5);
    EXPECT_DOUBLE_EQ(s.GetPageMarginTop(1), 30);  // unchanged

    answers.PageSetup = [](QDialog& d) {
        static_cast<TKPageSetupWindow&>(d).LeftEdit->setText("99");
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(ExecuteProjectPageSetup(s, nullptr));
    // Still the 22 of the accepted run: the 99 was typed into the window but never reached the
    // settings.
    EXPECT_DOUBLE_EQ(s.GetPageMarginLeft(1), 22);
}

TEST(FrameForm, LegendsLabelsAndTheDrafterFields)
{
    EnglishTexts english;
    TempDir dir;
    PdfPrinter pdf(dir.path() / "f.pdf");
    const int savedOutput = GetOutputLanguage();
    // Only the output language changes, so the legends on paper turn Dutch while the caption of
    // the group on screen must remain English.
    SetOutputLanguageCell(lnDutch);
    DrawnForm d;
    d.form.RefreshFrame();
    // A reference, not a copy, so the checks after the later RefreshFrame see the new texts.
    const TKFrameTexts& t = d.form.DrawingFrame.Texts;
    EXPECT_EQ(t.Text12a, "datum");
    EXPECT_EQ(t.Text13a, "get.");
    EXPECT_EQ(t.Text32a, "Bijl.");
    EXPECT_EQ(t.Text33b, "A4");
    EXPECT_EQ(d.form.EditRzGroup->findChild<QToolButton*>("EditRzGroupCaption")->text().toStdString(), "Edit");
    SetOutputLanguageCell(savedOutput);

    // A blank title removes the legend window; setting it again brings it back.
    const TKPageFrame::TLayout with = d.form.DrawingFrame.Layout(QRectF(0, 0, 2970, 2100), 254, 254);
    d.form.SetTitle("  ");
    // The rectangle is a landscape A4 sheet of 297 x 210 mm: at 254 dpi there are 10 pixels to the
    // millimetre.
    const TKPageFrame::TLayout without = d.form.DrawingFrame.Layout(QRectF(0, 0, 2970, 2100), 254, 254);
    EXPECT_FALSE(with.Legend1.isEmpty());
    EXPECT_TRUE(without.Legend1.isEmpty());
    // y grows downwards, so a smaller top means that the drawing has taken over the room of the
    // legend.
    EXPECT_LT(without.Drawing.top(), with.Drawing.top());
    d.form.SetTitle("Again");
    EXPECT_FALSE(d.form.DrawingFrame.Layout(QRectF(0, 0, 2970, 2100), 254, 254).Legend1.isEmpty());

    d.settings.DrawnBy = "";
    d.form.RefreshFrame();
    // Joined together, the five texts are empty only if each of them is: without a drafter the
    // legend "get." goes as well as the name.
    EXPECT_EQ(t.Text13a + t.Text13b + t.Text23a + t.Text33a + t.Text33b, "");
}

TEST(FrameForm, MetafileExportAndItsFailure)
{
    EnglishTexts english;
    TempDir dir;
    DialogAnswers answers;
    DrawnForm d;
    const auto file = dir.path() / "plot.wmf";
    std::string proposal;
    // Answers with another name than the proposed one, so the test can tell that the proposal is
    // passed in and that the file is written where the answer says.
    TKFrameForm::TFileNameHook saved = TKFrameForm::SetFileNameHook([&](const std::string& p) {
        proposal = p;
        return file.string();
    });
    d.form.ExportFileName = (dir.path() / "proposed").string();
    d.form.ExportWMFActionExecute();
    // Put back before the first ASSERT, which would leave the test early with a hook still
    // pointing at its local variables.
    TKFrameForm::SetFileNameHook(std::move(saved));
    EXPECT_EQ(proposal, (dir.path() / "proposed").string());
    EXPECT_EQ(answers.Shown, std::vector<std::string>{"ExportCompleteForm"});
    const std::string bytes = ReadAll(file);
    ASSERT_GT(bytes.size(), 22u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\xD7\xCD\xC6\x9A", 4));
    if (HaveProgram("wmf2svg")) {
        EXPECT_EQ(RunCommand("wmf2svg -o /dev/null " + Quoted(file)).ExitCode, 0);
    }

    // A folder that does not exist: the "Could not create" message, no file.
    TKMessageDialogRecorder recorder;
    d.form.AskExportFileName = false;
    d.form.ExportFileName = (dir.path() / "missing" / "plot.wmf").string();
    d.form.ExportWMFAction->trigger();
    EXPECT_EQ(recorder.Messages(),
              std::vector<std::string>{"Could not create \"" + d.form.ExportFileName + "\"; File not written"});
    // The failed export must not create the missing folder or leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(d.form.ExportFileName));
    // A cancelled file dialog writes nothing and says nothing.
    d.form.AskExportFileName = true;
    // An empty name is how a cancelled file dialog reports itself.
    saved = TKFrameForm::SetFileNameHook([](const std::string&) { return std::string(); });
    d.form.ExportWMFActionExecute();
    TKFrameForm::SetFileNameHook(std::move(saved));
    // The one message is that of the failed export above; cancelling has added none.
    EXPECT_EQ(recorder.Messages().size(), 1u);
}

TEST(FrameForm, ExportCompleteOpensTheFileAndItsFolder)
{
    EnglishTexts english;
    std::vector<std::string> opened;
    // Records the addresses and reports success, so no viewer or file manager is started on the
    // desktop that runs the tests.
    auto saved = TKWindowUtils::SetOpenUrlHook([&](const QUrl& url) {
        opened.push_back(url.toLocalFile().toStdString());
        return true;
    });
    TKExportCompleteForm form;
    form.ExportedFileName = "/data/plots/Plan A.wmf";
    form.show();
    EXPECT_EQ(form.windowTitle().toStdString(), "Export complete");
    EXPECT_EQ(form.FileNameLabel->text().toStdString(), "/data/plots/Plan A.wmf");
    form.OpenButtonClick();
    form.OpenFolderButtonClick();
    TKWindowUtils::SetOpenUrlHook(std::move(saved));
    // The folder is the exported path without its last part, and the two calls arrive in the order
    // of the clicks.
    EXPECT_EQ(opened, (std::vector<std::string>{"/data/plots/Plan A.wmf", "/data/plots"}));
}

TEST(FrameForm, CloseRequestDecides)
{
    EnglishTexts english;
    TKFrameForm form;
    int asked = 0;
    form.OnCloseRequest = [&](TKFrameForm&, bool& close) {
        ++asked;
        // The handler decides through this reference: the first request has asked at 1 and is
        // refused, the second has it at 2 and is granted.
        close = asked > 1;
    };
    form.show();
    // close() returns whether the window accepted the request, so a refusal is seen both here and
    // in the window staying visible.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.close());
    EXPECT_EQ(asked, 2);
}

} // namespace

namespace {

// The names of all entries directly in the folder, hidden ones included. They are sorted because
// directory_iterator gives no fixed order.
std::vector<std::string> FolderEntries(const std::filesystem::path& Folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(Folder))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

// A print into a PDF file writes a hidden part-file that its messages never name; a print killed
// while it wrote leaves its part-file to the next print of that file, which takes it away.
TEST(FramePrinting, APrintsPartFileIsHiddenAndTheNextPrintTakesAKilledOnesAway)
{
    TempDir dir;
    const auto file = dir.path() / "plan.pdf";
    // A real second process is needed: the part-file has to be left by a print whose destructors
    // never ran, which cannot be had inside the test's own process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        PdfPrinter pdf(file);
        // Making the target is enough to create the part-file; the child needs to draw nothing.
        TKPdfPrintTarget killed(pdf.printer);
        ::_exit(9); // killed while the printer writes
    }
    int status = 0;
    // Waiting also makes sure that the child is really gone, so its part-file belongs to no
    // running print when the next one starts.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Status 9 proves that the child came as far as its _exit and did not end earlier by a crash
    // or an exception.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9);
    const std::vector<std::string> left = FolderEntries(dir.path());
    ASSERT_EQ(left.size(), 1u);
    // rfind with position 0 can only match at the very start, so this tests for a prefix; what
    // follows the prefix is left open.
    EXPECT_EQ(left[0].rfind(".plan.pdf.tmp", 0), 0u) << left[0];
    {
        PdfPrinter pdf(file);
        TKPdfPrintTarget target(pdf.printer);
        const std::vector<std::string> during = FolderEntries(dir.path());
        // One entry and not two: the new target has already taken the old part-file away and put
        // its own, under a different name, in its place.
        ASSERT_EQ(during.size(), 1u);
        EXPECT_NE(during[0], left[0]);
        EXPECT_EQ(during[0].rfind(".plan.pdf.tmp", 0), 0u) << during[0];
        EXPECT_NE(TKPrinterHelper::GetPrinterName().find(file.string()), std::string::npos)
            << TKPrinterHelper::GetPrinterName();
        EXPECT_EQ(TKPrinterHelper::GetPrinterName().find(".tmp"), std::string::npos);
        QPainter painter;
        ASSERT_TRUE(painter.begin(&pdf.printer));
        painter.drawText(QPointF(100, 100), "Plan");
        // The painter has to end before the commit, because only then is the PDF completely
        // written.
        ASSERT_TRUE(painter.end());
        // Gives the finished part-file its real name; afterwards plan.pdf is the only entry in the
        // folder.
        target.Commit();
    }
    EXPECT_EQ(FolderEntries(dir.path()), std::vector<std::string>{"plan.pdf"});
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}
