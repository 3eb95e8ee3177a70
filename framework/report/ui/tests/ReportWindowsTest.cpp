// The report windows: the results window and the preview dialog (keys, wheel, page numbers,
// snapshot life), the three report dialogs, plain-text printing and the numeric edit setup.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

#include "ExportReaders.h"
#include "ExportSampleReport.h"
#include "MKCalculation.h"
#include "MKDialogTypes.h"
#include "MKEulaForm.h"
#include "MKFrameForm.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKNumEditSetup.h"
#include "MKPrintReport.h"
#include "MKPrinterHelper.h"
#include "MKReportErrors.h"
#include "MKReportExportOptionsDlg.h"
#include "MKReportOptionsDlg.h"
#include "MKReportOutputs.h"
#include "MKReportPagePositions.h"
#include "MKReportPageView.h"
#include "MKReportParameters.h"
#include "MKReportPreviewDlg.h"
#include "MKReportPrinting.h"
#include "MKReportSelectionDlg.h"
#include "MKReportSnapshot.h"
#include "MKReportStatusForm.h"
#include "MKReportTextViews.h"
#include "MKReportToolbar.h"
#include "MKReportTreeView.h"
#include "MKReportViewForm.h"
#include "MKTextFile.h"
#include "MKTextLinesView.h"
#include "MKTextView.h"
#include "PyloraFileDialogs.h"
#include "PyloraReaders.h"
#include "PyloraReportRoads.h"
#include "PyloraTest.h"
#include "ReportTestBuilder.h"
#include "UIPrintDialog.h"

namespace {

using namespace reporttest;
using pylora::testing::Quoted;
using pylora::testing::RunCommand;
using pylora::testing::BuildSampleReport;
namespace fs = std::filesystem;

// A folder of this process's own: another run of the suite beside this one keeps its own.
fs::path TempDir(const std::string& name)
{
    const fs::path dir = fs::temp_directory_path() / ("pylora-reportui-" + name + "-" + std::to_string(::getpid()));
    // The folder is emptied first, so files left by an earlier process that had the same id cannot
    // satisfy a check. A second call with the same name in this process therefore wipes the first
    // caller's folder, so two users of one name must not overlap. The caller removes the folder
    // when it is done.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Gives the page at index i the printed number first + i, so the page at position p (counted from
// 1) carries first + p - 1: NumberedFrom(5) puts 5 on position 1 and 6 on position 2. PageNumber
// is all that changes; the items already laid out on the pages stay as they are.
TReportPages NumberedFrom(int first)
{
    TReportPages pages = BuildSampleReport();
    for (std::size_t i = 0; i < pages.Pages.size(); ++i)
        pages.Pages[i].PageNumber = first + static_cast<int>(i);
    return pages;
}

// Sends press and release to the given widget itself, whichever widget has the focus. A test of
// focus handling has to pass the focus widget.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(w, static_cast<Qt::Key>(key), mods);
}

// A results window over a three-page or longer report, loaded from a snapshot file as the program
// does it. The window is created on the heap and owned by the fixture: TearDown deletes it first
// and then removes the folder its snapshot lies in. If SetUp stops at its assertion, form is still
// null and the delete does nothing.
class ReportViewWindow : public ::testing::Test {
protected:
    TEnglish english;
    fs::path dir = TempDir("view");
    TKReportViewForm* form = nullptr;
    void SetUp() override
    {
        const TReportPages pages = NumberedFrom(1);
        ASSERT_GE(pages.Pages.size(), 3u);
        // The snapshot has to be on disk before the form exists, because LoadReport reads it
        // through SnapshotFileName.
        WriteReportSnapshot(pages, dir / "r.ndr");
        form = new TKReportViewForm;
        form->SnapshotFileName = (dir / "r.ndr").string();
        form->LoadReport();
        form->resize(700, 500);
        form->show();
        // The window gets its real size here, before the zoom is set, so that the scroll range
        // belongs to a 700 by 500 window.
        QApplication::processEvents();
        form->View()->SetZoomFactor(200); // a page taller than the window
        QApplication::processEvents();
    }
    void TearDown() override
    {
        delete form;
        fs::remove_all(dir);
    }
};

// The steps build on one another: each starts at the page and position the last one left, so a
// step put in between changes what the later ones expect.
TEST_F(ReportViewWindow, WheelAndKeysScrollAndTurnPages)
{
    TKReportPageView* v = form->View();
    const int inc = v->Increment();
    ASSERT_GT(v->Range(), 1000);
    // A wheel delta of 120 scrolls 10 increments up, -240 twenty down, 60 five.
    v->SetPosition(40 * inc);
    // One increment goes with 12 units of delta, and each turn starts where the last ended: 40 -
    // 10 = 30, then 30 + 20 = 50, then 50 - 5 = 45 increments.
    v->Wheel(120);
    EXPECT_EQ(v->Position(), 30 * inc);
    v->Wheel(-240);
    EXPECT_EQ(v->Position(), 50 * inc);
    v->Wheel(60);
    EXPECT_EQ(v->Position(), 45 * inc);

    // Page Up on page 1 at the top stays there.
    v->ScrollToTop();
    Key(form, Qt::Key_PageUp);
    EXPECT_EQ(v->CurrentPage(), 1);
    EXPECT_EQ(v->Position(), 0);
    // Page Down runs on to the next page once the bottom is reached.
    Key(form, Qt::Key_End);
    // End has put page 1 at its bottom, so this Page Down has nothing left to scroll and turns the
    // page, starting at the top of page 2.
    Key(form, Qt::Key_PageDown);
    EXPECT_EQ(v->CurrentPage(), 2);
    EXPECT_EQ(v->Position(), 0);
    // Up at the top goes back to the end of the previous page.
    Key(form, Qt::Key_Up);
    EXPECT_EQ(v->CurrentPage(), 1);
    // Only a position above 0 is asked for: going back by Up lands low on page 1, where a turn by
    // Page Down starts at 0.
    EXPECT_GT(v->Position(), 0);
    // Page Down on the last page at the bottom stays there.
    form->GoToPage(v->PageCount());
    Key(form, Qt::Key_End);
    // Measured on the last page and used twice: Page Down must not move it, and the later jump to
    // page 1 must arrive at the same position.
    const int bottom = v->Position();
    Key(form, Qt::Key_PageDown);
    EXPECT_EQ(v->CurrentPage(), v->PageCount());
    EXPECT_EQ(v->Position(), bottom);
    EXPECT_FALSE(form->Toolbar()->NextPageButton->isEnabled());
    EXPECT_TRUE(form->Toolbar()->FirstPageButton->isEnabled());
    // Moving to another page keeps the position; Home goes to the top.
    form->GoToPage(1);
    EXPECT_EQ(v->Position(), bottom);
    Key(form, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(v->Position(), 0);
    // Escape is no key of the window: it stays open with its report.
    Key(form, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(fs::exists(dir / "r.ndr"));
}

// Two rules meet here. A number outside 0 to 65535 is an error and throws, shown by 65536 and -1;
// a number inside that range but beyond the report is accepted and shows the last page.
TEST_F(ReportViewWindow, PageNumbersAreRangeCheckedAndClamped)
{
    EXPECT_THROW(form->GoToPage(65536), EReportRangeError);
    EXPECT_THROW(form->GoToPage(-1), EReportRangeError);
    EXPECT_NO_THROW(form->GoToPage(65535)); // beyond the report: its last page
    EXPECT_EQ(form->View()->CurrentPage(), form->View()->PageCount());

    // A number beyond the page count typed into the edit shows the last page.
    TNumEdit* edit = form->Toolbar()->PageNumEdit;
    form->GoToPage(1);
    edit->setFocus();
    // The old number is selected so that the typed 99 replaces it instead of being added to its
    // digits. After Return the edit must hold the page really shown, not the 99.
    edit->selectAll();
    QTest::keyClicks(edit, "99");
    Key(edit, Qt::Key_Return);
    EXPECT_EQ(form->View()->CurrentPage(), form->View()->PageCount());
    EXPECT_EQ(static_cast<int>(edit->Value()), form->View()->PageCount());
    EXPECT_EQ(form->Toolbar()->TotalPagesLabel->text().toStdString(),
              "of " + std::to_string(form->View()->PageCount()));
}

// Keeps printed numbers and positions apart. The report is numbered from 5, so position = printed
// number - 4: GoToPage takes position 2 and the edit shows 6, while 5 typed into the edit means
// position 1.
TEST(ReportViewWindowNumbers, TheWindowShowsPrintedNumbersAndWorksInPositions)
{
    TEnglish english;
    const fs::path dir = TempDir("numbers");
    const TReportPages pages = NumberedFrom(5);
    WriteReportSnapshot(pages, dir / "r.ndr");
    TKReportViewForm form;
    // The form lives on the stack, so close() at the end must not delete it as well.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    form.SnapshotFileName = (dir / "r.ndr").string();
    form.LoadReport();
    form.GoToPage(2);
    EXPECT_EQ(form.View()->CurrentPage(), 2);
    EXPECT_EQ(static_cast<int>(form.Toolbar()->PageNumEdit->Value()), 6);
    // The last printed number is 5 + n - 1 for n pages; the label names this number and not the
    // count of pages.
    const int last = 4 + static_cast<int>(pages.Pages.size());
    EXPECT_EQ(form.Toolbar()->TotalPagesLabel->text().toStdString(), "of " + std::to_string(last));
    // Typing a printed number shows its page.
    form.Toolbar()->PageNumEdit->SetValue(5);
    EXPECT_EQ(form.Toolbar()->EnteredPosition(), 1);

    // Print ranges typed in printed numbers become positions.
    const TKPrintRange r = PrintRangeFromPrintedNumbers(pages, 6, 7);
    // With numbering from 5, the printed numbers 6 to 7 become 6 - 4 = 2 and 7 - 4 = 3.
    EXPECT_EQ(r.FromPage, 2);
    EXPECT_EQ(r.ToPage, 3);
    const TKPrintRange outside = PrintRangeFromPrintedNumbers(pages, 1, 4);
    // The numbers 1 to 4 all lie before the first printed number, 5. Such a range is not moved
    // onto existing pages but comes back empty, with its start after its end, and PrintReport
    // prints no page for a range of that form.
    EXPECT_GT(outside.FromPage, outside.ToPage);
    form.close();
    fs::remove_all(dir);
}

// A report with two chapters of 90 rows, enough for more than one page, connected to windows that
// are looked up through owner. Tests add sections or change settings before they ask for an
// output, since the report is built anew for it.
class ResultsWindow : public ::testing::Test {
protected:
    TEnglish english;
    TTestReport report;
    TKReportSettings settings;
    QWidget owner;
    void SetUp() override
    {
        // The report is handed the address of settings, so a value a test sets afterwards, such as
        // the start page number, still counts for the next output.
        report.SetReportSettings(&settings);
        std::vector<std::string> rows;
        for (int i = 0; i < 90; ++i)
            rows.push_back("\trow " + std::to_string(i));
        report.SampleSections.push_back({1, "A", "Alpha", kSectionTextLines, "TextFormatId", {}, rows});
        report.SampleSections.push_back({1, "B", "Beta", kSectionTextLines, "TextFormatId", {}, rows});
        ConnectReportWindows(report, &owner);
    }
};

// Follows one window from opening to closing. It owns the snapshot file it shows, so the file must
// exist as long as the window does and be gone with it, and one owner has at most one such window.
TEST_F(ResultsWindow, ClosingDeletesTheSnapshotAndASecondRequestOnlyBringsItForward)
{
    settings.StartPageNumber = 7;
    ForOutput(report, TReportRoad::ResultsWindow).ShowInResultsWindow("B", "Results of Project One");
    TKReportViewForm* form = FindReportViewForm(&owner);
    ASSERT_NE(form, nullptr);
    // A copy of the name: the form is deleted further down, and the name is needed after that to
    // see that the file went too.
    const std::string snapshot = form->SnapshotFileName;
    EXPECT_TRUE(fs::exists(snapshot));
    EXPECT_EQ(form->windowTitle().toStdString(), "Results of Project One");
    // Opened at the position of section B, showing its printed number.
    const int position = form->View()->CurrentPage();
    EXPECT_GT(position, 1);
    EXPECT_LE(position, form->View()->PageCount());
    // Numbering starts at 7, so a position shows as position + 6: position 2 would be shown as 8.
    EXPECT_EQ(static_cast<int>(form->Toolbar()->PageNumEdit->Value()), position + 6);

    int built = 0;
    // Counts builds from here on. The second request finds the window open, so it must neither
    // build the report again nor change the title, although it names another section and another
    // title.
    report.OnBuildStart = [&](TKReportDumpFile&) { ++built; };
    ForOutput(report, TReportRoad::ResultsWindow).ShowInResultsWindow("A", "Again");
    EXPECT_EQ(built, 0);
    EXPECT_EQ(FindReportViewForm(&owner), form);
    EXPECT_EQ(form->windowTitle().toStdString(), "Results of Project One");

    // The window's own close command (its button, Ctrl+F4): it needs no window manager.
    EXPECT_EQ(form->CloseAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F4));
    EXPECT_EQ(form->CloseButton()->text().toStdString(), "Close");
    QTest::mouseClick(form->CloseButton(), Qt::LeftButton);
    QApplication::processEvents();
    // No event loop is running in the test, and Qt's processEvents leaves deferred deletions alone
    // in that case. They are sent here by hand; without this the closed form would still exist and
    // both checks below would fail.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(fs::exists(snapshot));
    EXPECT_EQ(FindReportViewForm(&owner), nullptr);

    // Reopening renders a new snapshot.
    ForOutput(report, TReportRoad::ResultsWindow).ShowInResultsWindow("A", "Results");
    TKReportViewForm* again = FindReportViewForm(&owner);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(fs::exists(again->SnapshotFileName));
    const std::string second = again->SnapshotFileName;
    // Deleted without being closed first: the snapshot must go on this path too. Its name was
    // copied beforehand because the form's own string dies with it.
    delete again;
    EXPECT_FALSE(fs::exists(second));
}

TEST_F(ResultsWindow, PreviewShowsThePagesWithTheDataModulesSaveOption)
{
    ConnectReportOutputs(report.Outputs, &owner);
    bool shown = false;
    // The build can run without a data module, hence the test of the pointer. Where there is one,
    // its PreviewOption set to false must reach the preview dialog and disable its save action.
    report.OnBuildEnd = [](TKReportDumpFile& d) {
        if (d.DataModule) d.DataModule->PreviewOption = false;
    };
    ReportPreviewShowHook = [&](TKReportPreviewDlg& dialog) {
        shown = true;
        EXPECT_GT(dialog.View()->PageCount(), 1);
        EXPECT_FALSE(dialog.SaveAction()->isEnabled());
    };
    ForOutput(report, TReportRoad::DesktopPreview).Preview();
    // The hook is global and refers to a local of this test, so it must not outlive it. The flag
    // it sets proves that the dialog was really reached; without it the expectations inside could
    // be skipped unnoticed.
    ReportPreviewShowHook = nullptr;
    EXPECT_TRUE(shown);
}

// The preview and the report window keep of the report's pictures their size alone, and a page
// they show draws its pictures as the whole report does: painted from the window's pages, the
// page is the page painted from the whole layout, pixel for pixel.
TEST_F(ResultsWindow, TheWindowsHoldNoPicturesPixelsAndDrawAPagesPicturesAsTheWholeReport)
{
    TSampleSection plan{1, "P", "Plan", kSectionPicture};
    plan.Picture = pylora::testing::SamplePicture(300, 200);
    report.SampleSections.push_back(plan);
    TSampleSection profile{2, "Q", "Profile", kSectionPicture};
    profile.Picture = pylora::testing::SamplePicture(120, 330);
    report.SampleSections.push_back(profile);
    ConnectReportOutputs(report.Outputs, &owner);

    // Compares a window with the whole report in two passes: first it grabs each page that has a
    // picture as the window draws it, then it gives the same view the whole report and grabs the
    // same pages again. An ASSERT in here leaves the lambda alone, so the test around it goes on.
    const auto check = [](TKReportPageView& view, const TReportPages& whole) {
        ASSERT_EQ(view.PageCount(), static_cast<int>(whole.Pages.size()));
        const TReportPages outline = view.Report();
        // The list of pictures keeps its length, since items on the pages refer to it; what is
        // missing is the Data of each entry.
        ASSERT_EQ(outline.Pictures.size(), whole.Pictures.size());
        ASSERT_GE(whole.Pictures.size(), 2u);
        for (const TReportPicture& picture : outline.Pictures)
            EXPECT_TRUE(picture.Data.empty());
        // Positions, counted from 1, of the pages with at least one picture. The search before the
        // insertion keeps a page with two pictures from being listed twice.
        std::vector<int> pictured;
        for (std::size_t i = 0; i < whole.Pages.size(); ++i)
            for (const TReportItem& item : whole.Pages[i].Items)
                if (std::holds_alternative<TReportPictureItem>(item) &&
                    std::find(pictured.begin(), pictured.end(), static_cast<int>(i) + 1) == pictured.end())
                    pictured.push_back(static_cast<int>(i) + 1);
        ASSERT_FALSE(pictured.empty());
        view.SetZoomFactor(60);
        std::vector<QImage> shown;
        for (int position : pictured) {
            view.ShowPage(position);
            shown.push_back(view.widget()->grab().toImage());
        }
        // From here the view draws out of the whole report, so every grab of the window's own
        // pages has to be taken before. The zoom stays at 60 in both passes, or the images would
        // differ in size.
        view.SetReport(whole);
        for (std::size_t k = 0; k < pictured.size(); ++k) {
            view.ShowPage(pictured[k]);
            EXPECT_TRUE(view.widget()->grab().toImage() == shown[k]) << "page " << pictured[k];
        }
    };

    // Each window has its own counterpart: the preview is measured against RenderPages and the
    // results window against RenderSnapshotPages, each laid out before the window opens.
    const TReportPages previewed = TestDoc::RenderPages(report);
    int shown = 0;
    ReportPreviewShowHook = [&](TKReportPreviewDlg& dialog) {
        ++shown;
        check(*dialog.View(), previewed);
    };
    ForOutput(report, TReportRoad::DesktopPreview).Preview();
    ReportPreviewShowHook = nullptr;
    EXPECT_EQ(shown, 1);

    const TReportPages windowed = TestDoc::RenderSnapshotPages(report);
    ForOutput(report, TReportRoad::ResultsWindow).ShowInResultsWindow("P", "Results");
    TKReportViewForm* form = FindReportViewForm(&owner);
    ASSERT_NE(form, nullptr);
    check(*form->View(), windowed);
    delete form;
}

namespace {

// The words of each page of a PDF file, sorted (two writers place the same runs in their own
// order).
std::vector<std::vector<std::string>> PdfPageWords(const fs::path& file)
{
    // The lone "-" makes pdftotext write to standard output, where RunCommand picks the text up.
    // The result has one entry per page, so the page at position p is entry p - 1 and the size
    // serves as the number of pages.
    return pylora::testing::PageWords(RunCommand("pdftotext " + Quoted(file) + " -").Output);
}

} // namespace

// A long report is previewed holding only the few pages shown, and printed page by page: the
// preview's pages, the printed PDF's and the exported PDF's are the same.
TEST_F(ResultsWindow, ALongReportIsPreviewedAndPrintedPageByPageAsItIsExported)
{
    PYLORA_REQUIRE_PROGRAM("qpdf");
    PYLORA_REQUIRE_PROGRAM("pdftotext");
    report.SampleSections.push_back({1, "C", "Gamma", kSectionTextLines, "TextFormatId", {}, std::vector<std::string>(
                                                                                               500, "\tgamma line")});
    // Numbering starts at 3, so the printed number is position + 2 all through this test, and the
    // last page carries count + 2.
    settings.StartPageNumber = 3;
    ConnectReportOutputs(report.Outputs, &owner);
    // The PDF options of the export, which printing to a PDF file writes with too.
    TKPdfExportSettings options = report.PdfExportOptions();
    // Switched on so that the option can be recognised again: the print output below checks that
    // it receives the same setting.
    options.Compression = true;
    report.SetPdfExportOptions(options);
    const fs::path dir = TempDir("longpreview");
    const fs::path exported = dir / "export.pdf";
    ASSERT_EQ(ForExport(report).ExportToFile(exported.string()), exported.string());
    const auto exportedWords = PdfPageWords(exported);
    // The page count comes from the exported file and not from the layout under test; the preview
    // and the prints are all measured against it. It has to agree with the number of word lists
    // before these are used by position.
    const int count = std::stoi(RunCommand("qpdf --show-npages " + Quoted(exported)).Output);
    ASSERT_GE(count, 10);
    ASSERT_EQ(exportedWords.size(), static_cast<std::size_t>(count));

    int shown = 0;
    ReportPreviewShowHook = [&](TKReportPreviewDlg& dialog) {
        dialog.show();
        QApplication::processEvents();
        TKReportPageView* view = dialog.View();
        ASSERT_EQ(view->PageCount(), count);
        EXPECT_EQ(dialog.Toolbar()->TotalPagesLabel->text().toStdString(), "of " + std::to_string(count + 2));
        // Through every page with the tool bar, each painted; then back to the first.
        for (int page = 1; page <= count; ++page) {
            // Grabbing forces the page to be painted, so that its layout is really fetched before
            // the cache is measured. The bound must hold after every page, not just at the end.
            view->viewport()->grab();
            EXPECT_LE(view->CachedPageCount(), TKReportPageView::kCachedPages);
            EXPECT_EQ(view->CurrentPage(), page);
            EXPECT_EQ(dialog.StatusBar()->currentMessage().toStdString(),
                      "Page " + std::to_string(page + 2) + " of " + std::to_string(count + 2));
            // No click on the last page: the button is expected to be disabled there, which is
            // checked after the loop.
            if (page < count) QTest::mouseClick(dialog.Toolbar()->NextPageButton, Qt::LeftButton);
        }
        EXPECT_FALSE(dialog.Toolbar()->NextPageButton->isEnabled());
        QTest::mouseClick(dialog.Toolbar()->FirstPageButton, Qt::LeftButton);
        view->viewport()->grab();
        EXPECT_EQ(view->CurrentPage(), 1);
        EXPECT_GE(view->CachedPageCount(), 1u);
        EXPECT_LE(view->CachedPageCount(), TKReportPageView::kCachedPages);
        // The last printed number goes to the last page.
        dialog.GoToPageAnswer(count + 2);
        EXPECT_EQ(view->CurrentPage(), count);
        // Save As PDF lays the pages out again into the file: the export's pages.
        ASSERT_EQ(dialog.ExportFormats.Pdf, true);
        // The index counts the entries of the save filter from 1: the snapshot is 1, PDF is 2.
        dialog.SaveAs((dir / "saved.pdf").string(), 2);
        EXPECT_EQ(PdfPageWords(dir / "saved.pdf"), exportedWords);
        ++shown;
    };
    ForOutput(report, TReportRoad::DesktopPreview).Preview();
    ReportPreviewShowHook = nullptr;
    EXPECT_EQ(shown, 1);

    // Printed through the document: all pages, then the printed pages 4 to 5 twice.
    struct Case {
        TKPrintRange Range;
        std::vector<int> Pages; // positions in the export
    };
    // An empty list of pages stands for the whole export. In the second case the numbers are
    // printed ones: 4 and 5 are positions 2 and 3 under numbering from 3, and two copies come out
    // one after the other, 2, 3, 2, 3, not 2, 2, 3, 3.
    const Case cases[] = {{{1, 9999, 1, false}, {}}, {{4, 5, 2, true}, {2, 3, 2, 3}}};
    int k = 0;
    for (const Case& c : cases) {
        const fs::path file = dir / ("print" + std::to_string(k++) + ".pdf");
        // Takes the place of the connected print output, so the pages go straight to a file
        // without a dialog. It is set anew in each round because it refers to that round's file
        // and case.
        report.Outputs.Print = [&](const TReportPageSource& layOut, const TKPdfExportSettings& pdf) {
            EXPECT_TRUE(pdf.Compression);
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(QString::fromStdString(file.string()));
            PrintReport(layOut, printer, c.Range, {}, pdf);
        };
        ForOutput(report, TReportRoad::DesktopPrint).Print();
        const auto printed = PdfPageWords(file);
        std::vector<std::vector<std::string>> expected;
        if (c.Pages.empty()) expected = exportedWords;
        // Positions count from 1, the word lists from 0: position 2 takes entry 1.
        for (int position : c.Pages)
            expected.push_back(exportedWords[static_cast<std::size_t>(position - 1)]);
        ASSERT_EQ(printed.size(), expected.size()) << k;
        for (std::size_t i = 0; i < printed.size(); ++i)
            EXPECT_EQ(printed[i], expected[i]) << "print " << k << " page " << i + 1;
    }
    fs::remove_all(dir);
}

TEST_F(ResultsWindow, TheReportStatusShowsEachPageGeneratedAndPrintedAndThenGoes)
{
    ConnectReportOutputs(report.Outputs, &owner);
    // What the window said at each step, and whether it was on view.
    std::vector<std::string> said;
    // The connected handler is kept and called first inside the wrapper, so the window already
    // shows the new step when its label is read. After the Done step no window is found and
    // nothing is recorded, which is why the last text is that of the last page.
    const auto status = report.Outputs.ReportStatus;
    report.Outputs.ReportStatus = [&](TReportStatusStep step, int page) {
        status(step, page);
        if (TKReportStatusForm* form = FindReportStatusForm(&owner)) {
            EXPECT_TRUE(form->isVisible());
            EXPECT_EQ(form->windowTitle().toStdString(), "Report Status");
            said.push_back(form->StatusLabel->text().toStdString());
        }
    };
    // Starts as true so that a hook that never ran fails the check below instead of passing it.
    bool statusWhilePreviewing = true;
    int pages = 0;
    ReportPreviewShowHook = [&](TKReportPreviewDlg& dialog) {
        statusWhilePreviewing = FindReportStatusForm(&owner) != nullptr;
        pages = dialog.View()->PageCount();
    };
    ForOutput(report, TReportRoad::DesktopPreview).Preview();
    ReportPreviewShowHook = nullptr;
    ASSERT_GT(pages, 1);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.front(), "Generating page 1");
    EXPECT_EQ(said.back(), "Generating page " + std::to_string(pages));
    EXPECT_FALSE(statusWhilePreviewing);
    EXPECT_EQ(FindReportStatusForm(&owner), nullptr);

    // The printer output: the printed numbers of the pages, then the window goes.
    const TReportPages sample = BuildSampleReport();
    const fs::path dir = TempDir("status");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir / "print.pdf").string()));
    std::vector<std::string> printing;
    // The range 2 to 3 is given in positions, while the callback receives printed numbers; the
    // expectation takes them from entries 1 and 2 of the sample's pages.
    PrintReport(sample, printer, {2, 3, 1}, [&](int page) {
        ShowReportStatusStep(&owner, TReportStatusStep::Printing, page);
        printing.push_back(FindReportStatusForm(&owner)->StatusLabel->text().toStdString());
    });
    // The page callback reports pages alone, so the closing step is sent here by hand; it is what
    // makes the window go.
    ShowReportStatusStep(&owner, TReportStatusStep::Done, 0);
    EXPECT_EQ(printing, (std::vector<std::string>{"Printing page " + std::to_string(sample.Pages[1].PageNumber),
                                                  "Printing page " + std::to_string(sample.Pages[2].PageNumber)}));
    EXPECT_EQ(FindReportStatusForm(&owner), nullptr);
    fs::remove_all(dir);
}

// Paint events of the report status window, seen as they arrive.
class TStatusPaints : public QObject {
public:
    // Installed on the application object, the filter sees the events of every widget in this
    // thread, also of a status window created later. It must be taken off again before the counter
    // dies.
    TStatusPaints() { qApp->installEventFilter(this); }
    ~TStatusPaints() override { qApp->removeEventFilter(this); }
    TStatusPaints(const TStatusPaints&) = delete;
    TStatusPaints& operator=(const TStatusPaints&) = delete;
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Paint events of the window's child widgets arrive with the child as the watched object
        // and are not counted. False lets each event go on to its receiver, so watching does not
        // stop the painting.
        if (event->type() == QEvent::Paint && dynamic_cast<TKReportStatusForm*>(watched)) ++Count;
        return false;
    }
};

// Runs export, print and preview, cancels each while pages are generated, and expects the same
// outcome: the abort exception, no further page, the earlier file untouched, nothing else in the
// folder and no status window left. One more print then runs through without a cancel.
TEST_F(ResultsWindow, TheReportStatusPaintsAsTheWorkRunsAndItsCancelEndsEachOutputLeavingTheEarlierFile)
{
    ConnectReportOutputs(report.Outputs, &owner);
    const fs::path dir = TempDir("cancel");
    const fs::path pdf = dir / "report.pdf";
    // SetExecHook returns the hook that was set before; both are kept and put back at the end. The
    // cast to a reference throws if any other kind of dialog turns up here.
    const auto print = TUIPrintDialog::SetExecHook([&](QDialog& d) {
        auto& w = dynamic_cast<TUIPrintDialogWindow&>(d);
        w.OutputFileEdit->setText(QString::fromStdString(pdf.string()));
        return int(QDialog::Accepted);
    });
    const auto complete = TKExportCompleteForm::SetExecHook([](QDialog&) { return int(QDialog::Accepted); });
    int previews = 0;
    ReportPreviewShowHook = [&](TKReportPreviewDlg&) { ++previews; };
    struct Case {
        const char* Output;
        bool Escape; // else a click on Cancel
    };
    const Case cases[] = {{"export", false}, {"print", true}, {"preview", false}, {"export", true}};
    const auto status = report.Outputs.ReportStatus;
    // The print dialog asks before it replaces the earlier file: Yes.
    TKMessageDialogRecorder boxes;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Output) + (c.Escape ? " by Escape" : " by Cancel"));
        // Written again for each case, so its contents can prove that the cancelled output did not
        // replace it.
        std::ofstream(pdf, std::ios::binary) << "the earlier file";
        boxes.Answers = {mrYes};
        // A new counter per case, so the paints of an earlier window do not count.
        TStatusPaints paints;
        // The -1 means that the cancel has not happened yet. It keeps the handler from cancelling
        // twice, and if page 3 never comes, the check for more than 0 paints fails too.
        int paintsBeforeCancel = -1, lastPage = 0;
        report.Outputs.ReportStatus = [&](TReportStatusStep step, int page) {
            if (step != TReportStatusStep::Done) lastPage = page;
            // The user cancels once the second page is under way, as the window shows it.
            if (step == TReportStatusStep::Generating && page == 3 && paintsBeforeCancel < 0) {
                TKReportStatusForm* form = FindReportStatusForm(&owner);
                ASSERT_NE(form, nullptr);
                // The paints are read before the click, since the click itself can cause more of
                // them.
                paintsBeforeCancel = paints.Count;
                if (c.Escape)
                    QTest::keyClick(form->CancelButton, Qt::Key_Escape);
                else
                    QTest::mouseClick(form->CancelButton, Qt::LeftButton);
            }
            // The step is passed on after the click, so when the cancel comes the window still
            // shows the step before. No step for a later page may follow, hence the expected last
            // page of 3; Done is left out of that record.
            status(step, page);
        };
        const std::string output = c.Output;
        // The branches of a conditional expression need one type. ExportToFile returns a name
        // while the others return nothing, so its result is cast to void.
        EXPECT_THROW(output == "export"  ? (void)ForExport(report).ExportToFile(pdf.string())
                     : output == "print" ? ForOutput(report, TReportRoad::DesktopPrint).Print()
                                         : ForOutput(report, TReportRoad::DesktopPreview).Preview(),
                     EKCalculationAbort);
        EXPECT_GT(paintsBeforeCancel, 0) << "the window was not painted while the work ran";
        EXPECT_EQ(lastPage, 3) << "the output went on after Cancel";
        EXPECT_EQ(pylora::testing::ReadAll(pdf), "the earlier file");
        EXPECT_EQ(FindReportStatusForm(&owner), nullptr);
        // An output written under another name first would show up here if the cancel left it
        // behind.
        for (const auto& entry : fs::directory_iterator(dir))
            EXPECT_EQ(entry.path(), pdf) << "a part of the output was left";
    }
    EXPECT_EQ(previews, 0);
    // The wrapper refers to variables of the loop body that no longer exist, so the original
    // handler must be back before anything is printed again.
    report.Outputs.ReportStatus = status;
    // Not cancelled, the print to a file goes whole into the file.
    boxes.Answers = {mrYes};
    ForOutput(report, TReportRoad::DesktopPrint).Print();
    EXPECT_GT(PdfPageWords(pdf).size(), 2u);
    ReportPreviewShowHook = nullptr;
    TKExportCompleteForm::SetExecHook(complete);
    TUIPrintDialog::SetExecHook(print);
    fs::remove_all(dir);
}

// A preview dialog started from a snapshot file. FileName has to be set before StartPreview, which
// reads it. TearDown also runs after a failed assertion, so the save hook, which is static and
// refers to a test's locals, is cleared there and not in the tests.
class PreviewDialog : public ::testing::Test {
protected:
    TEnglish english;
    fs::path dir = TempDir("preview");
    TKReportPreviewDlg dialog;
    void SetUp() override
    {
        WriteReportSnapshot(NumberedFrom(1), dir / "in.ndr");
        dialog.FileName = (dir / "in.ndr").string();
        dialog.StartPreview();
        dialog.resize(700, 600);
        dialog.show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        TKReportPreviewDlg::SaveDialogHook = nullptr;
        fs::remove_all(dir);
    }
};

TEST_F(PreviewDialog, SaveAsWritesAByteExactSnapshotOrAnExport)
{
    // Page 2 is chosen so that the check after saving can tell whether the view stayed where it
    // was or went back to the start.
    dialog.View()->ShowPage(2);
    // Stands in for the file dialog: it fills in the name and the filter entry, counted from 1,
    // and returns true for accepted.
    TKReportPreviewDlg::SaveDialogHook = [&](std::string& name, int& index) {
        name = (dir / "copy.ndr").string();
        index = 1;
        return true;
    };
    dialog.SaveAction()->trigger();
    // The copy has to be the same bytes as the snapshot that was opened, so both are read as
    // binary. The check that the input is not empty keeps two unreadable files from counting as
    // equal.
    std::ifstream a(dir / "in.ndr", std::ios::binary), b(dir / "copy.ndr", std::ios::binary);
    const std::string in((std::istreambuf_iterator<char>(a)), {}), copy((std::istreambuf_iterator<char>(b)), {});
    EXPECT_FALSE(in.empty());
    EXPECT_EQ(in, copy);
    EXPECT_EQ(dialog.View()->CurrentPage(), 2);

    // The filter: the snapshot, then the offered formats; none offered: the snapshot only.
    EXPECT_EQ(dialog.SaveFilter(), "Report Snapshot Files (*.ndr)|*.ndr|Adobe PDF files (*.pdf)|*.pdf|"
                                   "ASCII Text files (*.txt)|*.txt|Richt Text Format files (*.rtf)|*.rtf");
    dialog.SaveAs((dir / "out.pdf").string(), 2);
    EXPECT_TRUE(fs::exists(dir / "out.pdf"));
    dialog.ExportFormats = {false, false, false};
    EXPECT_EQ(dialog.SaveFilter(), "Report Snapshot Files (*.ndr)|*.ndr");
    // With no format offered the filter has one entry left, so index 2 names nothing and must be
    // refused, even though the name ends in .pdf.
    EXPECT_THROW(dialog.SaveAs((dir / "x.pdf").string(), 2), EReportError);
}

// The chosen type decides on the ending, and whatever the user typed stays in front of it:
// "notes.v2" becomes "notes.v2.rtf" and "a.txt" saved as PDF becomes "a.txt.pdf". No start bytes
// are given for the snapshot, which is compared with the opened file instead.
TEST_F(PreviewDialog, SaveAsNamesTheFileByTheTypeChosen)
{
    struct TCase {
        const char* Type;
        std::string Typed;
        const char* Written;
        const char* Start;
    } cases[] = {
        {"Adobe PDF files (*.pdf)", "byfilter2", "byfilter2.pdf", "%PDF-"},
        {"Richt Text Format files (*.rtf)", "notes.v2", "notes.v2.rtf", "{\\rtf"},
        {"Adobe PDF files (*.pdf)", "a.txt", "a.txt.pdf", "%PDF-"},
        {"Report Snapshot Files (*.ndr)", "copy", "copy.ndr", nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Written);
        // The answer is arranged before the action is triggered, since the dialog is opened and
        // answered inside that call. Answered shows afterwards that the dialog did come up.
        const auto seen = pylora::testing::AnswerFileDialog(c.Type, QString::fromStdString(c.Typed),
                                                            QString::fromStdString(dir.string()));
        dialog.SaveAction()->trigger();
        ASSERT_TRUE(seen->Answered);
        ASSERT_TRUE(fs::exists(dir / c.Written));
        if (c.Start) {
            // The snapshot's ending must not have been used beside the chosen one: "byfilter2.ndr"
            // would mean that the type was ignored.
            EXPECT_FALSE(fs::exists(dir / (c.Typed + ".ndr")));
        }
        std::ifstream in(dir / c.Written, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (c.Start) {
            // Searching backwards from position 0 can match at the very start only, so this asks
            // whether the file begins with these bytes.
            EXPECT_EQ(bytes.rfind(c.Start, 0), 0u) << bytes.substr(0, 16);
        } else {
            std::ifstream a(dir / "in.ndr", std::ios::binary);
            EXPECT_EQ(bytes, std::string((std::istreambuf_iterator<char>(a)), {}));
        }
    }
}

TEST_F(PreviewDialog, GoToPageKeysAndLetters)
{
    TKReportPageView* v = dialog.View();
    dialog.GoToPageAnswer(0);
    EXPECT_EQ(v->CurrentPage(), 1);
    dialog.GoToPageAnswer(9999);
    EXPECT_EQ(v->CurrentPage(), v->PageCount());
    // Sent while the last page is shown, so that treating -1 like 0, which goes to the first page,
    // would be noticed.
    dialog.GoToPageAnswer(-1); // not a number: ignored
    EXPECT_EQ(v->CurrentPage(), v->PageCount());

    // Letters: b first, e last, n next, p previous; others do nothing.
    Key(&dialog, Qt::Key_B);
    EXPECT_EQ(v->CurrentPage(), 1);
    Key(&dialog, Qt::Key_N);
    EXPECT_EQ(v->CurrentPage(), 2);
    Key(&dialog, Qt::Key_P);
    EXPECT_EQ(v->CurrentPage(), 1);
    Key(&dialog, Qt::Key_Q);
    EXPECT_EQ(v->CurrentPage(), 1);
    // Ctrl+End runs the Last action; the status bar names the page.
    Key(&dialog, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(v->CurrentPage(), v->PageCount());
    EXPECT_EQ(dialog.StatusBar()->currentMessage().toStdString(),
              "Page " + std::to_string(v->PageCount()) + " of " + std::to_string(v->PageCount()));
    // Page Down at the bottom of the last page stays at the end; Page Up on page 1 stays at 0.
    Key(&dialog, Qt::Key_End);
    // End has moved to the bottom of the last page, so Page Down has neither a rest of the page
    // nor a next page to go to.
    const int bottom = v->Position();
    Key(&dialog, Qt::Key_PageDown);
    EXPECT_EQ(v->CurrentPage(), v->PageCount());
    EXPECT_EQ(v->Position(), bottom);
    Key(&dialog, Qt::Key_Home, Qt::ControlModifier);
    Key(&dialog, Qt::Key_Home);
    Key(&dialog, Qt::Key_PageUp);
    EXPECT_EQ(v->CurrentPage(), 1);
    EXPECT_EQ(v->Position(), 0);
    v->SetPosition(0);
    v->Wheel(-240);
    // The same scale as in the results window: 240 units of delta are 20 increments.
    EXPECT_EQ(v->Position(), 20 * v->Increment());
}

// A report of two chapters, the second with a subsection and a level-5 section.
class SelectionDialog : public ::testing::Test {
protected:
    TEnglish english;
    TTestReport report;
    TKReportSettings settings;
    void SetUp() override
    {
        ConnectReportOutputs(report.Outputs);
        report.SampleSections.push_back({1, "C1", "Input", kSectionHeading});
        report.SampleSections.push_back({2, "C1.1", "Soils", kSectionTextLines, "TextFormatId", {}, {"\ta"}});
        report.SampleSections.push_back({1, "C2", "Results", kSectionHeading});
        report.SampleSections.push_back({2, "C2.1", "Piles", kSectionTextLines, "TextFormatId", {}, {"\ta"}});
        report.SampleSections.push_back({3, "C2.1.1", "Pile A", kSectionHeading});
        report.SampleSections.push_back({4, "C2.1.1.1", "Layers", kSectionHeading});
        report.SampleSections.push_back({5, "C2.1.1.1.1", "Deep", kSectionTextLines, "TextFormatId", {}, {"\ta"}});
        report.SampleSections.push_back({2, "C2.2", "Loads", kSectionTextLines, "TextFormatId", {}, {"\ta"}});
    }
};

// Follows a selection from the tree into the settings and back into a new dialog. The document and
// the settings must be set before show(), which builds the sections and fills the tree.
TEST_F(SelectionDialog, UncheckingAChapterStoresExactlyItsIdentifiers)
{
    TKReportSelectionDlg dlg;
    dlg.Document = &report;
    dlg.ReportSettings = &settings;
    dlg.show();
    QApplication::processEvents();
    TKReportTreeView* tree = dlg.ReportTree();
    ASSERT_FALSE(dlg.LoadFailed);
    // The level-5 section has its place in IdList but no node; the nodes after it keep theirs.
    const std::vector<std::string> ids{"TableOfContentsId", "C1", "C1.1", "C2", "C2.1", "C2.1.1", "C2.1.1.1", "C2.1.1.1.1", "C2.2"};
    EXPECT_EQ(tree->IdList, ids);
    EXPECT_EQ(tree->NodeOf("C2.1.1.1.1"), nullptr);
    ASSERT_NE(tree->NodeOf("C2.2"), nullptr);
    // The numbering counts the table of contents as chapter 1, which makes C1 chapter 2 and C2
    // chapter 3; "Loads" is the second section below it.
    EXPECT_EQ(tree->NodeOf("C2.2")->text(0).toStdString(), "3.2 Loads");
    EXPECT_TRUE(dlg.TOCPageNumbersCheckBox()->isEnabled());

    // One click on the chapter also unchecks the nodes below it, which is why the list stored on
    // OK names its subsections as well.
    tree->NodeOf("C2")->setCheckState(0, Qt::Unchecked);
    tree->TocNode->setCheckState(0, Qt::Unchecked);
    EXPECT_FALSE(dlg.TOCPageNumbersCheckBox()->isEnabled());
    // Checked again so that the table of contents does not end up in the stored list; it was
    // unchecked just to see the page number box follow it.
    tree->TocNode->setCheckState(0, Qt::Checked);
    dlg.OkButtonClick();
    // C2.1.1.1.1 belongs to the chapter but has no node, so it cannot be unchecked and is missing
    // from the list.
    EXPECT_EQ(settings.DeselectionList, (std::vector<std::string>{"C2", "C2.1", "C2.1.1", "C2.1.1.1", "C2.2"}));
    EXPECT_FALSE(settings.IsTotalContentSelected);
    // The built sections were freed when the dialog closed.
    EXPECT_EQ(report.Sections.Count(), 0);

    // Shown again, the deselection is in the tree; selecting all clears the list.
    TKReportSelectionDlg again;
    again.Document = &report;
    again.ReportSettings = &settings;
    again.show();
    QApplication::processEvents();
    // Both sides are looked at: a section below the deselected chapter is unchecked, one of the
    // other chapter is not. So the stored list is applied and not a general state.
    EXPECT_EQ(again.ReportTree()->NodeOf("C2.1")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(again.ReportTree()->NodeOf("C1.1")->checkState(0), Qt::Checked);
    again.SelectAllButton()->click();
    again.OkButtonClick();
    EXPECT_TRUE(settings.DeselectionList.empty());
    EXPECT_TRUE(settings.IsTotalContentSelected);
}

// The exception thrown by the build must not leave show(). The dialog turns it into one message,
// marks itself as failed and closes. The recorder exists before the dialog is shown, so the
// message is recorded and does not wait for a user.
TEST_F(SelectionDialog, ABuildThatFailsShowsTheMessageAndCloses)
{
    report.OnBuildStart = [](TKReportDumpFile&) { throw EReportDumpFileError("Result could not be read."); };
    TKMessageDialogRecorder recorder;
    TKReportSelectionDlg dlg;
    dlg.Document = &report;
    dlg.ReportSettings = &settings;
    dlg.show();
    QApplication::processEvents();
    EXPECT_TRUE(dlg.LoadFailed);
    ASSERT_EQ(recorder.Messages().size(), 1u);
    EXPECT_EQ(recorder.Messages()[0], "Result could not be read.");
    EXPECT_FALSE(dlg.isVisible());
}

TEST(ReportDialogs, ExportOptionsPresetsAndOptionsPageText)
{
    TEnglish english;
    TKReportExportOptionsDlg exp;
    TKPdfExportSettings in;
    // Quality 3 is the custom choice: it enables the panel and lets the dialog show the numbers
    // given here.
    in.PictureQuality = 3;
    in.ImageResolution = 600;
    in.ImageQuality = 90;
    exp.SetOptions(in);
    exp.show();
    QApplication::processEvents();
    EXPECT_TRUE(exp.CustomPanel()->isEnabled());
    EXPECT_EQ(exp.ResolutionNumEdit()->text().toStdString(), "600");
    exp.PresetButton(2)->click();
    EXPECT_FALSE(exp.CustomPanel()->isEnabled());
    EXPECT_TRUE(exp.ResolutionNumEdit()->text().isEmpty());
    exp.OkButtonClick();
    EXPECT_EQ(exp.Options().PictureQuality, 2);
    // The preset brings its own values, 75 and 40. The 600 and 90 entered for the custom choice
    // must not come through once preset 2 is selected.
    EXPECT_EQ(exp.Options().ImageResolution, 75);
    EXPECT_EQ(exp.Options().ImageQuality, 40);

    TKReportSettings settings;
    settings.PageText = "Blad";
    settings.IsUserDefinedPageText = false;
    settings.StartPageNumber = 3;
    TKReportOptionsDlg opt;
    opt.ReportSettings = &settings;
    opt.show();
    QApplication::processEvents();
    EXPECT_EQ(static_cast<int>(opt.StartPageNumEdit()->Value()), 3);
    EXPECT_FALSE(opt.PageTextEdit()->isEnabled());
    // While the box is off the edit shows the standard word, and the stored "Blad" stays hidden in
    // the background. Switching the box on brings it back, and OK with the box off must not
    // overwrite it with "Page".
    EXPECT_EQ(opt.PageTextEdit()->text().toStdString(), "Page");
    opt.IsPageTextUserDefinedCheckBox()->setChecked(true);
    EXPECT_EQ(opt.PageTextEdit()->text().toStdString(), "Blad");
    opt.IsPageTextUserDefinedCheckBox()->setChecked(false);
    opt.OkButtonClick();
    EXPECT_EQ(settings.PageText, "Blad"); // kept while the check box is off
    EXPECT_FALSE(settings.IsUserDefinedPageText);

    // The start page edit takes what a settings file read takes: a number outside is refused
    // and clamped to the same bound, and the edit says so.
    std::vector<std::string> said;
    // The hook collects the messages and answers OK in place of the user. It refers to a local
    // list, so the previous hook is put back at the end.
    TKMessageDialogHook previous = SetMessageDialogHook([&said](TKMessageRequest& r) {
        said.push_back(r.Msg);
        return mrOk;
    });
    for (const char* typed : {"-5", "2147483647", "1000000", "999999", "0"}) {
        said.clear();
        TKReportOptionsDlg dialog;
        dialog.ReportSettings = &settings;
        dialog.show();
        QApplication::processEvents();
        TNumEdit* edit = dialog.StartPageNumEdit();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        const long long value = std::stoll(typed);
        // Whether a number is allowed is taken from the clamp itself: it is inside when clamping
        // leaves it alone. -5 becomes 0 and 1000000 becomes 999999, so both are refused with one
        // message; 999999 and 0 stay and give none.
        const bool inside = ClampStartPageNumber(value) == value;
        EXPECT_EQ(edit->ValidateValue(), inside) << typed;
        EXPECT_EQ(static_cast<long long>(edit->Value()), ClampStartPageNumber(value)) << typed;
        EXPECT_EQ(said.size(), inside ? 0u : 1u) << typed;
        if (!inside && !said.empty()) {
            EXPECT_NE(said.front().find("outside the range 0 to 999999"), std::string::npos) << said.front();
        }
    }
    SetMessageDialogHook(std::move(previous));
}

TEST(PlainTextPrinting, MarginsCodesAndPages)
{
    TEnglish english;
    // 30 mm at 600 dpi with an unprintable offset of 100 device units.
    EXPECT_EQ(TKPrintReport::MarginToDevice(30, 600, 100), 609);
    struct Case {
        const char* text;
        const char* left;
        const char* centre;
        const char* right;
    };
    for (const Case& c : {Case{"a@Cb@Rc", "a", "b", "c"}, Case{"@CTitle", "", "Title", ""},
                          Case{"%REPORTDATE%@RPage %PAGE%", "%REPORTDATE%", "", "Page %PAGE%"},
                          Case{"only", "only", "", ""}}) {
        // Text before the first mark is the left part, so a text without marks is all left. The %
        // codes pass through unchanged; they are replaced in a separate step.
        const TKAlignedParts p = TKPrintReport::SplitAlignment(c.text);
        EXPECT_EQ(p.Left, c.left) << c.text;
        EXPECT_EQ(p.Centre, c.centre) << c.text;
        EXPECT_EQ(p.Right, c.right) << c.text;
    }
    TKPrintReport pr;
    pr.ProgramText = "Pylora 1.0";
    pr.CompanyText = "Firm %COMPANY%";
    pr.PageNumber = 3;
    // Read from the left, the first two signs are a pair and give one "@"; the third stands alone
    // at the end and is dropped.
    EXPECT_EQ(pr.ExpandCodes("@@@"), "@");
    EXPECT_EQ(pr.ExpandCodes("a@@b"), "a@b");
    // The company text contains a code itself, and this comes out as it is: inserted text is not
    // expanded again, otherwise this one would never end.
    EXPECT_EQ(pr.ExpandCodes("%COMPANY% p%PAGE%"), "Firm %COMPANY% p3");
    // The search goes on behind the inserted text. Each of the two letters is replaced once,
    // giving four; looking at the result again would find "x" for ever.
    EXPECT_EQ(TKPrintReport::ReplaceAll("xx", "x", "xx"), "xxxx");

    const fs::path dir = TempDir("print");
    pr.HeaderText = "%PROGRAM%@R%COMPANY%";
    pr.FooterText = "%REPORTDATE%@RPage %PAGE%";
    pr.ReportDateText = "17-12-2026";
    pr.RuleUnderHeader = pr.RuleAboveFooter = true;
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString((dir / "none.pdf").string()));
        EXPECT_EQ(pr.PrintOn(printer, {}), 1); // 0 lines: one page with header and footer
    }
    std::vector<std::string> lines(200, "line");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString((dir / "many.pdf").string()));
    const int pages = pr.PrintOn(printer, lines);
    EXPECT_GE(pages, 3);
    // The footer of page 3: the date at the left edge, "Page 3" ending at the right edge.
    int dateX = -1, pageX = -1;
    for (const auto& d : pr.Drawn)
        if (d.Page == 3 && d.Text == "17-12-2026") dateX = d.X;
        else if (d.Page == 3 && d.Text == "Page 3") pageX = d.X;
    // Drawing coordinates start at the printable area and not at the paper's edge, so the strip
    // between the two is taken off the 30 mm margin.
    const int left = TKPrintReport::MarginToDevice(30, printer.resolution(), 0) -
                     (printer.pageLayout().paintRectPixels(printer.resolution()).left() -
                      printer.pageLayout().fullRectPixels(printer.resolution()).left());
    EXPECT_EQ(dateX, left);
    // The exact place depends on the width of the text in the printer's font, so the test asks for
    // the right half of the page and no more.
    EXPECT_GT(pageX, printer.pageLayout().paintRectPixels(printer.resolution()).width() / 2);
    fs::remove_all(dir);
}

// Long paragraphs (an agreement, a support request) wrap at the body's width with nothing lost; a
// text that fills its pages exactly gets no empty sheet after them; a printer that cannot start
// says so.
TEST(PlainTextPrinting, ParagraphsWrapAndNoEmptySheetFollows)
{
    TEnglish english;
    const fs::path dir = TempDir("wrap");
    TKPrintReport pr;
    pr.HeaderText = "Header";
    pr.FooterText = "Page %PAGE%";
    // Picks the body lines of one page out of everything drawn by leaving out the header and
    // whatever begins with "Page ". Body texts in this test must therefore not begin like that.
    auto body = [&pr](int page) {
        std::vector<std::string> texts;
        for (const auto& d : pr.Drawn)
            if (d.Page == page && d.Text != "Header" && d.Text.rfind("Page ", 0) != 0) texts.push_back(d.Text);
        return texts;
    };
    auto pdf = [&dir](const char* name) {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString((dir / name).string()));
        return printer;
    };

    // Each of the 60 words is followed by a space, and the long run of x after them has none in it
    // to break at, so it has to be split inside the word.
    std::string paragraph;
    for (int i = 0; i < 60; ++i) paragraph += "word" + std::to_string(i) + " ";
    paragraph += std::string(400, 'x');  // one word wider than the line
    auto printer = pdf("wrap.pdf");
    EXPECT_EQ(pr.PrintOn(*printer, {paragraph, "end"}), 1);
    const auto lines = body(1);
    ASSERT_GT(lines.size(), 4u);
    EXPECT_EQ(lines.back(), "end");
    std::string joined;
    // Measured with the printer as the device, since widths in the screen's resolution could not
    // be compared with the page width below.
    const QFontMetrics metrics(pr.BodyFont, printer.get());
    const QRect paint = printer->pageLayout().paintRectPixels(printer->resolution());
    const int ox = paint.left() - printer->pageLayout().fullRectPixels(printer->resolution()).left();
    // The room for the body: the printable width less both margins, in printer units. The
    // comparison below allows 2 units more for rounding.
    const int width = paint.width() - TKPrintReport::MarginToDevice(pr.MarginLeft, printer->resolution(), ox) -
                      TKPrintReport::MarginToDevice(pr.MarginRight, printer->resolution(), ox);
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(lines[i])), width + 2) << lines[i];
        // A break between words swallows the space, so it is put back; a break inside the long
        // word swallows nothing. The words end in digits, so a final x marks a piece of the long
        // word. The last line, "end", is left out by the loop's bound.
        joined += lines[i] + (lines[i].back() == 'x' ? "" : " ");
    }
    EXPECT_EQ(joined, paragraph);

    // As many lines as one page holds: one page, one more: two.
    auto many = pdf("count.pdf");
    // Far more lines than a page holds, so that page 1 is full and counting its body lines gives
    // the capacity. This relies on Drawn holding the latest print alone.
    pr.PrintOn(*many, std::vector<std::string>(500, "line"));
    const int perPage = static_cast<int>(body(1).size());
    ASSERT_GT(perPage, 10);
    auto exact = pdf("exact.pdf");
    EXPECT_EQ(pr.PrintOn(*exact, std::vector<std::string>(static_cast<std::size_t>(perPage), "line")), 1);
    auto more = pdf("more.pdf");
    EXPECT_EQ(pr.PrintOn(*more, std::vector<std::string>(static_cast<std::size_t>(perPage) + 1, "line")), 2);

    QPrinter nowhere(QPrinter::HighResolution);
    nowhere.setOutputFormat(QPrinter::PdfFormat);
    nowhere.setOutputFileName(QString::fromStdString((dir / "missing" / "folder" / "x.pdf").string()));
    try {
        pr.PrintOn(nowhere, {"line"});
        ADD_FAILURE() << "no error";
    } catch (const EKFrameFormError& e) {
        // The folder does not exist, so the printer cannot start. The message must begin with
        // these words; what follows them is left open.
        EXPECT_EQ(std::string(e.what()).rfind("Printing on \"", 0), 0u) << e.what();
    }
    fs::remove_all(dir);
}

// The arguments after the name are minimum, maximum, default and format. From "12.2f" comes a
// fixed-point edit with 2 decimals, from "6d" an integer edit of 6 characters, although the
// maximum of 2147483647 has 10 digits: the length follows the format and not the range.
TEST(NumEditSetup, FromParameterDefinitions)
{
    TKParameters p;
    p.Add("Fixed", "0", "100", "10", "12.2f");
    p.Add("Count", "0", "2147483647", "1", "6d");
    TNumEdit fixed, count;
    SetupNumEditFromParameter(p, fixed, "Fixed");
    EXPECT_EQ(fixed.ValueType(), AsFixed);
    EXPECT_EQ(fixed.MaxDigit(), 2);
    EXPECT_EQ(fixed.MinValue(), 0);
    EXPECT_EQ(fixed.MaxValue(), 100);
    EXPECT_EQ(fixed.Value(), 10);
    SetupNumEditFromParameter(p, count, "Count");
    EXPECT_EQ(count.ValueType(), AsInt);
    EXPECT_EQ(count.MaxLength(), 6);
    EXPECT_EQ(count.Value(), 1);
    EXPECT_EQ(ParameterTypeToValueType(static_cast<TParameterValueType>(5)), AsInt);
    // An unknown name must throw instead of leaving the edit with its old setup; the kind of
    // exception is left open.
    EXPECT_ANY_THROW(SetupNumEditFromParameter(p, count, "Missing"));
}

// Lines go out to a file and come back the same. Failures are told by the return value: a missing
// file gives false and no lines, a missing folder on export gives false and one message.
TEST(TextView, LoadsExportsAndReportsAWriteError)
{
    TEnglish english;
    const fs::path dir = TempDir("text");
    TKTextView view;
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_FALSE(view.LoadFile((dir / "missing.pld").string()));
    EXPECT_TRUE(view.Lines().empty());
    view.LoadLines({"first", "second"});
    EXPECT_EQ(view.Lines(), (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(view.ExportTo((dir / "out.txt").string()));
    TKTextView back;
    back.setAttribute(Qt::WA_DeleteOnClose, false);
    EXPECT_TRUE(back.LoadFile((dir / "out.txt").string()));
    EXPECT_EQ(back.Lines(), (std::vector<std::string>{"first", "second"}));
    TKMessageDialogRecorder recorder;
    EXPECT_FALSE(view.ExportTo((dir / "no-such-folder" / "out.txt").string()));
    EXPECT_EQ(recorder.Messages(), (std::vector<std::string>{"OutputFile Write Error"}));
    fs::remove_all(dir);
}

// A file view goes to its end, selects and copies by keys as a text area does, and its export
// writes the file's lines as they were read; the file is shown in Windows-1252 when one byte of
// it is no UTF-8, however far from the lines in view.
TEST(TextView, KeysSelectCopyAndExportAFileReadThroughItsIndex)
{
    TEnglish english;
    const fs::path dir = TempDir("text-keys");
    std::string bytes;
    for (int i = 0; i < 200000; ++i)
        bytes += "line " + std::to_string(i) + "\r\n";
    // The last line has no line end, so the file has 200000 + 1 lines. The single byte E9 at its
    // end is no valid UTF-8 and decides the encoding of the whole file, although it lies far from
    // the first lines shown.
    bytes += "caf\xE9";
    std::ofstream(dir / "big.plr", std::ios::binary) << bytes;
    TKTextView view;
    view.setAttribute(Qt::WA_DeleteOnClose, false);
    view.resize(600, 400);
    view.show();
    ASSERT_TRUE(view.LoadFile((dir / "big.plr").string()));
    TKTextLinesView* area = view.RichEdit();
    area->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(view.LineCount(), 200001u);
    QTest::keyClick(area, Qt::Key_End, Qt::ControlModifier);
    // Lines count from 0 here, so the last of the 200001 lines is 200000.
    EXPECT_EQ(area->Caret().Line, 200000u);
    EXPECT_GT(area->TopRow(), 199900u);
    // The selection starts at the end of the last line, goes up one line and then to that line's
    // start, so it covers both lines completely.
    QTest::keyClick(area, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(area, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(area, Qt::Key_C, Qt::ControlModifier);
    // The clipboard joins the lines with a plain line feed, not the file's two characters, and the
    // byte E9 has become the letter it stands for in Windows-1252, C3 A9 in UTF-8.
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "line 199999\ncaf\xC3\xA9");
    QTest::keyClick(area, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(area->TopRow(), 0u);
    EXPECT_FALSE(area->HasSelection());
    EXPECT_TRUE(view.ExportTo((dir / "out.txt").string()));
    // Compared line by line and not as bytes, so the encoding and the line ends of the written
    // file are not fixed by this test.
    EXPECT_EQ(ReadTextFileLines(dir / "out.txt", file_kinds::Text), ReadTextFileLines(dir / "big.plr", file_kinds::Text));
    fs::remove_all(dir);
}

TEST(EulaForm, RtfTextAndTheMissingAgreement)
{
    TEnglish english;
    // The font table and the group marked with \* give no text, \par ends a line, and escaped
    // braces stay as characters. The last \par closes the second line without adding an empty
    // third.
    EXPECT_EQ(RtfToLines("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}{\\*\\generator x;}\\f0 First line\\par Second \\{b\\}\\par}"),
              (std::vector<std::string>{"First line", "Second {b}"}));
    EXPECT_EQ(TTKEulaForm::MissingAgreementMessage(),
              "This program is not installed correctly.\rCould not find end users license agreement "
              "(\"EulaQuenlar.rtf\").\rProgram will be aborted.");
    TKMessageDialogRecorder recorder;
    bool terminated = false;
    // Replaces the real end of the program, which would take the test run with it. It refers to a
    // local flag and is cleared at the end of the test.
    TTKEulaForm::TerminateHook = [&] { terminated = true; };
    {
        TTKEulaForm form;
        form.AgreementFileName.clear();
        form.show();
        QApplication::processEvents();
        EXPECT_TRUE(terminated);
        ASSERT_EQ(recorder.Messages().size(), 1u);
        EXPECT_EQ(recorder.Messages()[0], TTKEulaForm::MissingAgreementMessage());
    }
    // An agreement that loads to no lines closes the window at once, not accepted.
    const fs::path dir = TempDir("eula");
    {
        TKTextWriter w = TKTextWriter::CreateFile(dir / "EulaQuenlar.rtf");
        // Valid RTF without any paragraph, so the file is found and read but yields no line. This
        // is a different path from the missing file above: the window closes itself and no message
        // is checked.
        w.WriteLine("{\\rtf1}");
        w.Commit();
    }
    TTKEulaForm form;
    form.AgreementFileName = (dir / "EulaQuenlar.rtf").string();
    form.show();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(form.ModalResult(), mrCancel);
    EXPECT_FALSE(form.OkButton()->isEnabled());
    TTKEulaForm::TerminateHook = nullptr;
    fs::remove_all(dir);
}

// The agreement is wrapped: no bar to scroll sideways, and one to scroll down only where the text
// is longer than the window.
TEST(EulaForm, ShowsTheScrollBarsItsTextNeeds)
{
    TEnglish english;
    const fs::path dir = TempDir("eula-bars");
    for (const int paragraphs : {3, 200}) {
        {
            TKTextWriter w = TKTextWriter::CreateFile(dir / "EulaQuenlar.rtf");
            w.WriteLine("{\\rtf1\\ansi");
            for (int i = 0; i < paragraphs; ++i)
                w.WriteLine("Paragraph " + std::to_string(i) +
                            " of the agreement, long enough to be wrapped at the "
                            "width of the window rather than scrolled sideways to be read to its end.\\par");
            w.WriteLine("}");
            w.Commit();
        }
        TTKEulaForm form;
        form.AgreementFileName = (dir / "EulaQuenlar.rtf").string();
        form.show();
        QApplication::processEvents();
        // Counts the paragraphs of the text; the rows they are wrapped into do not count.
        EXPECT_EQ(form.LineCount(), static_cast<std::uint64_t>(paragraphs));
        EXPECT_FALSE(form.RichEdit()->horizontalScrollBar()->isVisible()) << paragraphs;
        // Expected hidden for 3 paragraphs and shown for 200. Each paragraph is wider than the
        // window, so wrapping is needed in both rounds.
        EXPECT_EQ(form.RichEdit()->verticalScrollBar()->isVisible(), paragraphs > 3) << paragraphs;
        form.close();
    }
    fs::remove_all(dir);
}

} // namespace

// Sends each key to the widget that has the focus, as a desktop would, in two rounds: Escape
// rejects, and Space followed by Enter accepts. The file is written once and read by a new form in
// each round.
TEST(EulaForm, TakesTheKeysAsADesktopsDialog)
{
    TEnglish english;
    const fs::path dir = TempDir("eulakeys");
    {
        TKTextWriter w = TKTextWriter::CreateFile(dir / "EulaQuenlar.rtf");
        w.WriteLine("{\\rtf1 The terms.\\par}");
        w.Commit();
    }
    int printed = 0;
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Space, Enter");
        TTKEulaForm form;
        // Counts presses of the print button over both rounds. It must stay 0: a Space that
        // reached this button instead of the box would start printing.
        QObject::connect(form.PrintButton(), &QPushButton::clicked, [&] { ++printed; });
        form.AgreementFileName = (dir / "EulaQuenlar.rtf").string();
        form.show();
        form.activateWindow();
        // There is no focus widget until the window is active, so the test waits for that before
        // it asks for one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        QApplication::processEvents();
        // The box has the focus: a first Space ticks it (and prints nothing), Enter then accepts.
        ASSERT_EQ(QApplication::focusWidget(), form.AcceptCheckBox());
        if (escape) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_EQ(form.ModalResult(), mrCancel);
            continue;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(form.AcceptCheckBox()->isChecked());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(form.ModalResult(), mrOk);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(printed, 0);
    fs::remove_all(dir);
}

TEST(ProgramStatusTextView, ShowsAnRtfStatusFileAsItsText)
{
    TEnglish english;
    const fs::path dir = TempDir("status");
    {
        TKTextWriter w = TKTextWriter::CreateFile(dir / "Status.rtf");
        // In the RTF text \'e9 gives a character by its hexadecimal code; it has to come out as
        // the letter, which is C3 A9 in UTF-8. The font table must not show up among the lines.
        w.WriteLine("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Built: the report\\par Not built: caf\\'e9\\par}");
        w.Commit();
    }
    TKProgramStatusTextView view;
    // Set before show(), since the lines are expected right after the window has been shown,
    // without a separate call to load them.
    view.StatusFileName = (dir / "Status.rtf").string();
    view.show();
    QApplication::processEvents();
    EXPECT_EQ(view.Lines(), (std::vector<std::string>{"Built: the report", "Not built: caf\xC3\xA9"}));
    EXPECT_TRUE(view.isVisible());
    view.close();
    fs::remove_all(dir);
}
