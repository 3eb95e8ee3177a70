// The calculation report and a drawing sent to paper and PDF through the real main window's menus
// on a machine without an installed printer (nothing fakes one): the report selection, the print
// preview with the page setup it follows, the print into a PDF file, the export; a drawing's print
// into a folder that holds the report; and what a batch run leaves on standard error.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <unistd.h>

#include "MKExtDlgs.h"
#include "PyloraReportRoads.h"
#include "MKFileLimits.h"
#include "MKFrameForm.h"
#include "MKPageSetupDlg.h"
#include "MKNumbers.h"
#include "MKUtils.h"
#include "PLPosition.h"
#include "PLPositionList.h"
#include "MKReportOutputs.h"
#include "MKReportPageView.h"
#include "MKReportPreviewDlg.h"
#include "MKReportSelectionDlg.h"
#include "MKReportStatusForm.h"
#include "MKReportTreeView.h"
#include "MKReportViewForm.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKStatusDlg.h"
#include "MKTextView.h"
#include "PLEndToEndRoad.h"
#include "PLGlobals.h"
#include "PLProductPages.h"
#include "PyloraReaders.h"
#include "PyloraReportRows.h"
#include "PyloraFileDialogs.h"
#include "PyloraTest.h"
#include "UIPrintDialog.h"

#include "MPLReportDumpFile.h" // the report document, for the rows its tables hold

namespace fs = std::filesystem;

namespace {

using pylora::testing::ReadAll;
using pylora::testing::WriteAll;

std::string Quoted(const fs::path& Path)
{
    return "'" + Path.string() + "'";
}

// The pages of a PDF file as pdfinfo counts them (-1 when it cannot read the file).
int PdfPages(const fs::path& File)
{
    int status = 0;
    const std::string out = pylora::testing::RunCommand("/usr/bin/pdfinfo " + Quoted(File) + " 2>&1", status);
    if (status != 0) return -1;
    const auto at = out.find("Pages:");
    return at == std::string::npos ? -1 : std::stoi(out.substr(at + 6));
}

// The words of each page of a PDF file, sorted (the printer and the export place the same runs
// in their own order), without the times of day (each output is made at its own time).
std::vector<std::vector<std::string>> PdfPageWords(const fs::path& File)
{
    int status = 0;
    const std::string text = pylora::testing::RunCommand("pdftotext " + Quoted(File) + " - 2>/dev/null", status);
    return pylora::testing::PageWords(text, [](const std::string& w) {
        return w.size() == 8 && w[2] == ':' && w[5] == ':' &&
               std::all_of(w.begin(), w.end(), [](char c) { return c == ':' || std::isdigit(static_cast<unsigned char>(c)); });
    });
}

// Answers the first modal dialog of class D that comes on view (the report selection builds the
// whole report before it shows, so the answer waits up to a minute).
template <class D>
void AnswerDialog(std::function<void(D&)> Answer)
{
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

// The windows of the outputs answered as the user would, every one recorded.
class Answers {
public:
    Answers()
    {
        preview_ = ReportPreviewShowHook;
        ReportPreviewShowHook = [this](TKReportPreviewDlg& d) {
            PreviewPages.push_back(d.View()->PageCount());
            PreviewLandscape.push_back(d.View()->Report().PageWidth > d.View()->Report().PageHeight);
        };
        print_ = TUIPrintDialog::SetExecHook([this](QDialog& d) {
            auto& w = dynamic_cast<TUIPrintDialogWindow&>(d);
            Proposed.push_back(w.OutputFileEdit->text().toStdString());
            ToFileOffered.push_back(w.PrintToFileCheck->isChecked() && w.OutputFileEdit->isEnabled());
            DrawingOptionsShown.push_back(w.ScalingBox->isVisibleTo(&w));
            if (Print.empty()) return int(QDialog::Rejected);
            const std::string file = Print.front();
            Print.erase(Print.begin());
            if (file.empty()) return int(QDialog::Rejected);
            w.OutputFileEdit->setText(QString::fromStdString(file));
            return int(QDialog::Accepted);
        });
        complete_ = TKExportCompleteForm::SetExecHook([this](QDialog& d) {
            Completed.push_back(dynamic_cast<TKExportCompleteForm&>(d).ExportedFileName);
            return int(QDialog::Accepted);
        });
        frame_ = TKFrameForm::SetDialogHook([this](QDialog& d) {
            if (auto* c = dynamic_cast<TKExportCompleteForm*>(&d)) Completed.push_back(c->ExportedFileName);
            return int(QDialog::Rejected);
        });
        TKOpenDialog::ExecuteHook = [this](TKOpenDialog& d) {
            if (ExportTo.empty()) return false;
            d.FileName = ExportTo;
            return true;
        };
    }
    ~Answers()
    {
        TKOpenDialog::ExecuteHook = nullptr;
        TKFrameForm::SetDialogHook(frame_);
        TKExportCompleteForm::SetExecHook(complete_);
        TUIPrintDialog::SetExecHook(print_);
        ReportPreviewShowHook = preview_;
    }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    // The files the print dialog prints into, one per showing ("" cancels it).
    std::vector<std::string> Print;
    std::string ExportTo;
    std::vector<std::string> Proposed, Completed;
    std::vector<bool> ToFileOffered, DrawingOptionsShown, PreviewLandscape;
    std::vector<int> PreviewPages;

private:
    std::function<void(TKReportPreviewDlg&)> preview_;
    TUIPrintDialog::TExecHook print_;
    TKExportCompleteForm::TExecHook complete_;
    TKFrameForm::TDialogHook frame_;
};

class ReportOutputs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterProductPages(); }
    ReportOutputs() : form_(TPLEndToEndModel::BearingPiles, PYLORA_STANDIN_KERNEL) {}
    void SetUp() override
    {
        // What a machine without a printer has (this one, as the build machines).
        if (!QPrinterInfo::availablePrinterNames().isEmpty()) GTEST_SKIP() << "this machine has a printer";
        form_.resize(1100, 800);
        form_.show();
        form_.OpenExample();
        const TPLRunOutcome run = form_.CalculateProject();
        ASSERT_FALSE(run.Failed) << run.ErrorText;
    }

    // A menu item as the user reaches it: its menu opened (which updates the items), the item
    // enabled and triggered.
    void Trigger(QMenu* Menu, QAction* Item)
    {
        ASSERT_NE(Item, nullptr);
        Menu->popup(form_.mapToGlobal(QPoint(10, 10)));
        TPLEndToEndMainForm::Settle();
        Menu->close();
        ASSERT_TRUE(Item->isEnabled()) << Item->text().toStdString();
        Item->trigger();
        TPLEndToEndMainForm::Settle();
    }
    QAction* Action(const char* Name) { return form_.findChild<QAction*>(Name); }
    QMenu* ResultsMenu() { return form_.findChild<QMenu*>("ResultsMenu"); }

    // No message so far said there was no printer.
    void ExpectNoPrinterComplaint()
    {
        for (const std::string& m : form_.Boxes().Messages()) EXPECT_EQ(m.find("No printer"), std::string::npos) << m;
    }

    TPLEndToEndMainForm form_;
    Answers answers_;
};

} // namespace

TEST_F(ReportOutputs, SelectionPreviewAndPrintToPdfWorkWithoutAnInstalledPrinter)
{
    // The name an export proposes: the project's own "BearingPiles.pdf" is the next run's.
    const fs::path pdf = form_.Folder() / "BearingPiles report.pdf";
    ASSERT_FALSE(form_.Core().IsProjectModified());

    // Viewing, previewing and printing change nothing of the project.
    Trigger(ResultsMenu(), Action("ResultsReportItem"));
    EXPECT_NE(FindReportViewForm(&form_), nullptr) << ::testing::PrintToString(form_.Boxes().Messages());
    EXPECT_FALSE(form_.Core().IsProjectModified());
    Trigger(form_.FileMenu, form_.FilePrintPreviewReportItem);
    ASSERT_EQ(answers_.PreviewPages.size(), 1u) << ::testing::PrintToString(form_.Boxes().Messages());
    const int pages = answers_.PreviewPages[0];
    EXPECT_GT(pages, 3);
    EXPECT_FALSE(answers_.PreviewLandscape[0]);

    answers_.Print = {pdf.string()};
    Trigger(form_.FileMenu, form_.FilePrintReportItem);
    ASSERT_EQ(answers_.Proposed.size(), 1u) << ::testing::PrintToString(form_.Boxes().Messages());
    // A PDF file is the printer: ticked, and a name no run takes proposed.
    EXPECT_TRUE(answers_.ToFileOffered[0]);
    EXPECT_EQ(answers_.Proposed[0], pdf.string());
    EXPECT_FALSE(answers_.DrawingOptionsShown[0]);
    EXPECT_EQ(PdfPages(pdf), pages);
    EXPECT_FALSE(fs::exists(pdf.string() + ".part"));
    // The print into a file says where the file went, as an export does.
    ASSERT_EQ(answers_.Completed.size(), 1u);
    EXPECT_EQ(answers_.Completed[0], pdf.string());
    EXPECT_FALSE(form_.Core().IsProjectModified());
    ExpectNoPrinterComplaint();
    // The printed pages are the exported report's, page for page.
    const fs::path exported = form_.Folder() / "Exported.pdf";
    answers_.ExportTo = exported.string();
    Trigger(form_.FileMenu, form_.FileExportReportItem);
    ASSERT_EQ(PdfPages(exported), pages) << ::testing::PrintToString(form_.Boxes().Messages());
    EXPECT_EQ(PdfPageWords(pdf), PdfPageWords(exported));
    // As a checking engineer reads them: no heading alone at a page's end, nothing cut, the
    // project's page layout (30 and 10 mm), and so the text export of File > Export Report.
    const fs::path text = form_.Folder() / "Exported.txt";
    answers_.ExportTo = text.string();
    Trigger(form_.FileMenu, form_.FileExportReportItem);
    ASSERT_TRUE(fs::exists(text)) << ::testing::PrintToString(form_.Boxes().Messages());
    {
        int status = 0;
        const std::string faults = pylora::testing::RunCommand(
            "/usr/bin/python3 " +
                Quoted(pylora::testing::SourceDir() / "program/tests/check-report-pages.py") + " " +
                Quoted(exported) + " --margins 30 10 --text " + Quoted(text) + " 2>&1",
            status);
        EXPECT_EQ(status, 0) << faults;
    }
    // Every row of the report's tables whole on one line of both files, figures and names.
    {
        TPLReportDumpFile built;
        TestDoc::InputFileName(built) = (form_.Folder() / "BearingPiles.pli").string();
        built.BuildReport();
        const std::vector<pylora::testing::TTableRow> rows = pylora::testing::ReportTableRows(built);
        built.FinishReport();
        EXPECT_GT(rows.size(), 50u);
        const fs::path words = form_.Folder() / "Exported.words.html";
        int status = 0;
        pylora::testing::RunCommand("pdftotext -bbox -enc UTF-8 " + Quoted(exported) + " " + Quoted(words), status);
        ASSERT_EQ(status, 0);
        auto read = [](const fs::path& file) {
            std::ifstream in(file, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        EXPECT_EQ(pylora::testing::RowsNotWhole(pylora::testing::BboxLines(read(words)), rows, "PDF"), "");
        EXPECT_EQ(pylora::testing::RowsNotWhole(read(text), rows, "text"), "");
    }

    // Report Selection: the second chapter left out, OK.
    bool answered = false;
    AnswerDialog<TKReportSelectionDlg>([&](TKReportSelectionDlg& d) {
        answered = true;
        QTreeWidget* tree = d.ReportTree();
        QTreeWidgetItem* root = tree->topLevelItemCount() == 1 ? tree->topLevelItem(0) : nullptr;
        QTreeWidgetItem* chapter = root ? root->child(1) : tree->topLevelItem(1);
        if (chapter) chapter->setCheckState(0, Qt::Unchecked);
        d.OkButton()->click();
    });
    Trigger(ResultsMenu(), Action("ResultsReportSelectionItem"));
    ASSERT_TRUE(answered) << ::testing::PrintToString(form_.Boxes().Messages());
    ExpectNoPrinterComplaint();

    // File > Page Setup: the reports on landscape paper; the preview follows both.
    const auto pageSetup = TKPageSetupDialog::SetExecHook([](QDialog& d) {
        auto& w = dynamic_cast<TKPageSetupWindow&>(d);
        w.PageTabs->setCurrentIndex(1);
        w.LandscapeRadio->click();
        w.accept(); // OK keeps the page's values
        return w.result();
    });
    Trigger(form_.FileMenu, form_.FilePageSetupItem);
    TKPageSetupDialog::SetExecHook(pageSetup);
    Trigger(form_.FileMenu, form_.FilePrintPreviewReportItem);
    ASSERT_EQ(answers_.PreviewPages.size(), 2u) << ::testing::PrintToString(form_.Boxes().Messages());
    EXPECT_TRUE(answers_.PreviewLandscape[1]);
    EXPECT_LT(answers_.PreviewPages[1], pages);
    ExpectNoPrinterComplaint();
}

// Every road a report leaves by, for the same results: the desktop's export as PDF, RTF and text,
// its print into a PDF file, its copy to the clipboard, and the batch's /rp and /rt of the saved
// project. Each carries the build's stage mark and the stand-in's notice, and every figure of a
// pile at the largest position and load the plan accepts (and one in the middle) whole.
TEST_F(ReportOutputs, EveryRoadCarriesTheSameMarksAndWholeFigures)
{
    if (IsDebuggerAttached()) GTEST_SKIP() << "a debugger gives no stage mark";
    const std::string mark = "DEVELOPMENT VERSION"; // the build is 1.0.0.1
    const std::string notice = "Calculated with the stand-in kernel: not a design calculation";
    TPLPosition& far = form_.Project().BearingPilePositions->GetPosition(0);
    far.X = 99999999.99;
    far.DesignLoadULS = 100000.00; // the largest load on a pile
    far.DesignLoadSLS = 54321.09;
    form_.Project().BearingPilePositions->GetPosition(1).X = 12345678.91;
    const TPLRunOutcome run = form_.CalculateProject();
    ASSERT_FALSE(run.Failed) << run.ErrorText;
    ASSERT_TRUE(form_.CommitChildEdits());
    form_.HandleFileSave();
    TPLEndToEndMainForm::Settle();
    // The figures with the program's decimal separator (the machine's locale).
    auto figure = [](std::string f) {
        std::replace(f.begin(), f.end(), '.', GetDecimalSeparator());
        return f;
    };
    const std::vector<std::string> figures = {figure("99999999.99"), figure("100000.00"), figure("54321.09"),
                                              figure("12345678.91")};

    // What a road wrote, as its reader gives its text; the mark counted where it is drawn.
    struct TRead {
        std::string Text;
        int Pages = 0;
        int Marks = 0; // pages or headers that carry the stage mark
    };
    auto count = [](const std::string& Text, const std::string& What) {
        int n = 0;
        for (std::size_t at = Text.find(What); at != std::string::npos; at = Text.find(What, at + 1))
            ++n;
        return n;
    };
    auto readPdf = [&](const fs::path& File) {
        TRead r;
        int status = 0;
        r.Text = pylora::testing::RunCommand("pdftotext -nodiag -enc UTF-8 " + Quoted(File) + " - 2>/dev/null", status);
        r.Pages = PdfPages(File);
        const fs::path plain = File.string() + ".qdf";
        pylora::testing::RunCommand("qpdf --qdf --object-streams=disable " + Quoted(File) + " " + Quoted(plain), status);
        r.Marks = count(ReadAll(plain), "(" + mark + ") Tj"); // drawn diagonally: pdftotext leaves it out
        return r;
    };
    auto readRtf = [&](const std::string& Rtf) {
        TRead r;
        const fs::path file = form_.Folder() / "read.rtf";
        WriteAll(file, Rtf);
        int status = 0;
        r.Text = pylora::testing::RunCommand("unrtf --text " + Quoted(file) + " 2>/dev/null", status);
        r.Pages = count(Rtf, "\\page") + 1;
        // The page header, which every page repeats, holds it.
        const std::size_t header = Rtf.find("{\\header");
        r.Marks = header != std::string::npos && Rtf.find(mark, header) != std::string::npos ? r.Pages : 0;
        return r;
    };
    auto readText = [&](const fs::path& File) {
        TRead r;
        r.Text = ReadAll(File);
        r.Pages = count(r.Text, "\f") + 1;
        r.Marks = count(r.Text, mark);
        return r;
    };

    Trigger(ResultsMenu(), Action("ResultsReportItem"));
    ASSERT_NE(FindReportViewForm(&form_), nullptr) << ::testing::PrintToString(form_.Boxes().Messages());
    struct TRoad {
        const char* Name;
        std::function<TRead()> Write;
    };
    const fs::path batch = form_.Folder() / "batch";
    fs::create_directories(batch / "settings");
    for (const char* ext : {".pli", ".pls"})
        if (fs::exists(form_.Folder() / (std::string("BearingPiles") + ext)))
            fs::copy_file(form_.Folder() / (std::string("BearingPiles") + ext), batch / (std::string("BearingPiles") + ext),
                          fs::copy_options::overwrite_existing);
    auto runBatch = [&](const char* Switch) {
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY PYLORA_SETTINGS_DIR=" + Quoted(batch / "settings") +
                                    " " + Quoted(PYLORA_PROGRAM) + " /b " + Switch + " " +
                                    Quoted(batch / "BearingPiles.pli") + " >/dev/null 2>&1";
        return std::system(command.c_str());
    };
    const TRoad roads[] = {
        {"desktop export PDF",
         [&] {
             answers_.ExportTo = (form_.Folder() / "Road.pdf").string();
             Trigger(form_.FileMenu, form_.FileExportReportItem);
             return readPdf(answers_.ExportTo);
         }},
        {"desktop export RTF",
         [&] {
             answers_.ExportTo = (form_.Folder() / "Road.rtf").string();
             Trigger(form_.FileMenu, form_.FileExportReportItem);
             return readRtf(ReadAll(answers_.ExportTo));
         }},
        {"desktop export text",
         [&] {
             answers_.ExportTo = (form_.Folder() / "Road.txt").string();
             Trigger(form_.FileMenu, form_.FileExportReportItem);
             return readText(answers_.ExportTo);
         }},
        {"print to a PDF file",
         [&] {
             const fs::path file = form_.Folder() / "Printed.pdf";
             answers_.Print = {file.string()};
             Trigger(form_.FileMenu, form_.FilePrintReportItem);
             return readPdf(file);
         }},
        {"clipboard",
         [&] {
             QApplication::clipboard()->clear();
             // The report window is the active child, as after a click on it.
             TKReportViewForm* view = form_.ResultWindow<TKReportViewForm>();
             EXPECT_NE(view, nullptr);
             if (auto* sub = view ? qobject_cast<QMdiSubWindow*>(view->parentWidget()) : nullptr)
                 sub->mdiArea()->setActiveSubWindow(sub);
             TPLEndToEndMainForm::Settle();
             Trigger(form_.FileMenu, form_.FileCopyActiveWindowToClipboardItem);
             const QMimeData* data = QApplication::clipboard()->mimeData();
             return readRtf(data ? data->data("text/rtf").toStdString() : std::string());
         }},
        {"batch /rp",
         [&] {
             EXPECT_EQ(runBatch("/rp"), 0);
             return readPdf(batch / "BearingPiles.pdf");
         }},
        {"batch /rt",
         [&] {
             EXPECT_EQ(runBatch("/rt"), 0);
             return readText(batch / "BearingPiles.txt");
         }},
    };
    for (const TRoad& road : roads) {
        SCOPED_TRACE(road.Name);
        const TRead r = road.Write();
        ASSERT_GT(r.Pages, 3) << ::testing::PrintToString(form_.Boxes().Messages());
        EXPECT_EQ(r.Marks, r.Pages) << "the stage mark on every page";
        EXPECT_GE(count(r.Text, notice), 1);
        for (const std::string& f : figures)
            EXPECT_NE(r.Text.find(f), std::string::npos) << f << " not whole";
        EXPECT_EQ(r.Text.find(figure("1.0000000E+08")), std::string::npos);
        EXPECT_EQ(r.Text.find(figure("100000000.00")), std::string::npos) << "99999999.99 rounded up";
    }
}

TEST_F(ReportOutputs, PrintingADrawingNeverReplacesTheReportWithoutAsking)
{
    const fs::path report = form_.Folder() / "BearingPiles.pdf";
    WriteAll(report, "%PDF- the report as the batch run wrote it");
    form_.SelectNode("Top View Foundation");
    TPLEndToEndMainForm::Settle();
    const std::size_t boxes = form_.Boxes().Requests.size();

    // The print proposes the drawing's own file; the user types the report's name instead,
    // answers No to the question and cancels the dialog, which came back.
    form_.Boxes().Answers = {mrNo};
    answers_.Print = {report.string(), ""};
    Trigger(form_.FileMenu, form_.FilePrintActiveWindowItem);
    ASSERT_EQ(answers_.Proposed.size(), 2u) << ::testing::PrintToString(form_.Boxes().Messages());
    const fs::path own = form_.Folder() / "BearingPiles - Top View Layout.pdf";
    EXPECT_EQ(answers_.Proposed[0], own.string());
    EXPECT_TRUE(answers_.DrawingOptionsShown[0]);
    ASSERT_EQ(form_.Boxes().Requests.size(), boxes + 1);
    EXPECT_EQ(form_.Boxes().Requests.back().Msg, report.string() + " already exists. Do you want to replace it?");
    EXPECT_EQ(form_.Boxes().Requests.back().DlgType, TMsgDlgType::mtWarning);
    EXPECT_EQ(ReadAll(report), "%PDF- the report as the batch run wrote it");

    // The drawing's own file: written without a question; the second print asks, Yes replaces.
    answers_.Print = {own.string()};
    Trigger(form_.FileMenu, form_.FilePrintActiveWindowItem);
    EXPECT_EQ(PdfPages(own), 1);
    EXPECT_EQ(form_.Boxes().Requests.size(), boxes + 1);
    fs::resize_file(own, 10);
    form_.Boxes().Answers = {mrYes};
    answers_.Print = {own.string()};
    Trigger(form_.FileMenu, form_.FilePrintActiveWindowItem);
    EXPECT_EQ(answers_.Proposed.back(), own.string());
    ASSERT_EQ(form_.Boxes().Requests.size(), boxes + 2);
    EXPECT_EQ(form_.Boxes().Requests.back().Msg, own.string() + " already exists. Do you want to replace it?");
    EXPECT_EQ(PdfPages(own), 1);
    EXPECT_EQ(ReadAll(report), "%PDF- the report as the batch run wrote it");
    EXPECT_FALSE(form_.Core().IsProjectModified());
}

// File > Export Report after a material was edited, renamed or deleted without calculating:
// the report is of the calculation, its soil tables the soils that were calculated (the
// bearing example's "Clay, clean, weak" with phi 17.50), word for word as before the change.
TEST_F(ReportOutputs, TheExportedReportShowsTheSoilsThatWereCalculated)
{
    const std::string clay = "Clay, clean, weak";
    auto exportText = [&](const std::string& Name) {
        const fs::path text = form_.Folder() / (Name + ".txt");
        answers_.ExportTo = text.string();
        Trigger(form_.FileMenu, form_.FileExportReportItem);
        EXPECT_TRUE(fs::exists(text)) << ::testing::PrintToString(form_.Boxes().Messages());
        // The report's own date and time are left out: they are those of each export.
        std::istringstream in(ReadAll(text));
        std::string kept;
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Date of report", 0) != 0 && line.rfind("Time of report", 0) != 0) kept += line + "\n";
        return kept;
    };
    // The figures with the program's decimal separator.
    const std::string phi = std::string("17") + GetDecimalSeparator() + "50";
    const std::string edit = std::string("12") + GetDecimalSeparator() + "34";
    const std::string calculated = exportText("Calculated");
    ASSERT_NE(calculated.find(phi), std::string::npos);
    ASSERT_EQ(calculated.find(edit), std::string::npos);

    TKSoilList& soils = *form_.Project().SoilList;
    ASSERT_NE(soils.FindSoil(clay), nullptr);
    soils.FindSoil(clay)->SetValueByName("SoilPhi", TKSoilList::GetSoilVersion(), 12.34);
    const std::string edited = exportText("Edited");
    EXPECT_EQ(edited.find(edit), std::string::npos);
    EXPECT_EQ(edited, calculated);

    soils.FindSoil(clay)->SetName("Clay, renamed");
    EXPECT_EQ(exportText("Renamed"), calculated);

    soils.DeleteItem(soils.IndexOfName("Clay, renamed"));
    EXPECT_EQ(exportText("Deleted"), calculated);
}

// Paint events of the two status windows, and the whole reads of one file, while they live.
class TStatusPaintsAndReads : public QObject {
public:
    explicit TStatusPaintsAndReads(std::string File) : file_(std::move(File))
    {
        qApp->installEventFilter(this);
        SetFileReadObserver([this](const std::string& Name) {
            if (Name == file_) ++WholeReads;
        });
    }
    ~TStatusPaintsAndReads() override
    {
        SetFileReadObserver({});
        qApp->removeEventFilter(this);
    }
    TStatusPaintsAndReads(const TStatusPaintsAndReads&) = delete;
    TStatusPaintsAndReads& operator=(const TStatusPaintsAndReads&) = delete;
    int ContentPaints = 0, StatusPaints = 0, WholeReads = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (dynamic_cast<TKStatusDlg*>(watched)) ++ContentPaints;
            if (dynamic_cast<TKReportStatusForm*>(watched)) ++StatusPaints;
        }
        return false;
    }

private:
    std::string file_;
};

TEST_F(ReportOutputs, EveryRoadReadsTheDumpOnceWhileBothStatusWindowsPaint)
{
    const std::string dump = (form_.Folder() / "BearingPiles.pld").string();
    answers_.ExportTo = (form_.Folder() / "Road.pdf").string();
    // Asked once before: the outdated question of the Report node then needs no second read.
    (void)form_.Core().AreResultsOutdated();
    struct Road {
        const char* Name;
        QMenu* Menu;
        QAction* Item;
    };
    const Road roads[] = {{"Results > Report", ResultsMenu(), Action("ResultsReportItem")},
                          {"File > Export Report", form_.FileMenu, form_.FileExportReportItem},
                          {"File > Print", form_.FileMenu, form_.FilePrintReportItem},
                          {"File > Print Preview", form_.FileMenu, form_.FilePrintPreviewReportItem}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.Name);
        answers_.Print = {(form_.Folder() / "Printed.pdf").string()};
        TStatusPaintsAndReads seen(dump);
        Trigger(road.Menu, road.Item);
        // Both windows are gone once the road ends: what painted, painted while the work ran.
        for (QWidget* w : QApplication::topLevelWidgets()) EXPECT_EQ(dynamic_cast<TKStatusDlg*>(w), nullptr);
        EXPECT_EQ(FindReportStatusForm(&form_), nullptr);
        EXPECT_GT(seen.ContentPaints, 0) << "\"Processing Report Content\" was never painted";
        EXPECT_GT(seen.StatusPaints, 0) << "\"Report Status\" was never painted";
        EXPECT_EQ(seen.WholeReads, 1);
        EXPECT_TRUE(form_.isEnabled());
    }
    EXPECT_NE(FindReportViewForm(&form_), nullptr);
    EXPECT_EQ(answers_.PreviewPages.size(), 1u);
    EXPECT_GT(PdfPages(form_.Folder() / "Road.pdf"), 3);
    EXPECT_EQ(PdfPages(form_.Folder() / "Printed.pdf"), PdfPages(form_.Folder() / "Road.pdf"));
}

TEST_F(ReportOutputs, EveryExportEndsInTheExportCompleteDialog)
{
    // File > Export Report onto a file that exists: asked, then the export-complete dialog.
    const fs::path rtf = form_.Folder() / "Report.rtf";
    WriteAll(rtf, "old");
    const std::size_t boxes = form_.Boxes().Requests.size();
    form_.Boxes().Answers = {mrYes};
    answers_.ExportTo = rtf.string();
    Trigger(form_.FileMenu, form_.FileExportReportItem);
    ASSERT_EQ(form_.Boxes().Requests.size(), boxes + 1) << ::testing::PrintToString(form_.Boxes().Messages());
    EXPECT_EQ(form_.Boxes().Requests.back().Msg, rtf.string() + " already exists. Do you want to replace it?");
    EXPECT_EQ(ReadAll(rtf).rfind("{\\rtf", 0), 0u);
    ASSERT_EQ(answers_.Completed.size(), 1u);
    EXPECT_EQ(answers_.Completed[0], rtf.string());

    // No: the file stays and nothing is said to be complete.
    WriteAll(rtf, "old");
    form_.Boxes().Answers = {mrNo};
    Trigger(form_.FileMenu, form_.FileExportReportItem);
    EXPECT_EQ(ReadAll(rtf), "old");
    EXPECT_EQ(answers_.Completed.size(), 1u);

    // A text window's export (the log messages) ends the same way.
    const auto exportName = TKTextView::ExportDialogHook;
    const fs::path txt = form_.Folder() / "Log.txt";
    TKTextView::ExportDialogHook = [&](const std::string&) { return txt.string(); };
    ASSERT_TRUE(form_.ShowLogMessages({"Calculation of BearingPiles finished"}, "Log Messages"));
    TPLEndToEndMainForm::Settle();
    Trigger(form_.FileMenu, form_.FileExportItem);
    TKTextView::ExportDialogHook = exportName;
    ASSERT_EQ(answers_.Completed.size(), 2u) << ::testing::PrintToString(form_.Boxes().Messages());
    EXPECT_EQ(answers_.Completed[1], txt.string());
    EXPECT_GT(fs::file_size(txt), 0u);
    for (const std::string& m : form_.Boxes().Messages()) EXPECT_EQ(m.find("Export complete"), std::string::npos);
}

// A batch run on a machine without a session's runtime folder: its standard error holds the
// program's own lines, one per failure.
TEST(BatchStandardError, HoldsTheProgramsOwnLinesOnly)
{
    const fs::path folder = fs::temp_directory_path() / ("pylora-batch-stderr-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "settings");
    fs::copy_file(fs::path(PYLORA_SOURCE_DIR) / "examples" / "BearingPiles.pli", folder / "BearingPiles.pli");
    WriteAll(folder / "Broken.pli", "not a project\n");
    struct TCase {
        std::string Target;
        int Lines;
    };
    for (const TCase& c : {TCase{"BearingPiles.pli", 0}, TCase{"Broken.pli", 1}}) {
        SCOPED_TRACE(c.Target);
        const fs::path err = folder / "stderr.txt";
        const std::string command = "env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY PYLORA_SETTINGS_DIR=" +
                                    Quoted(folder / "settings") + " " + Quoted(PYLORA_PROGRAM) + " /b /rp " +
                                    Quoted(folder / c.Target) + " >/dev/null 2>" + Quoted(err);
        const int status = std::system(command.c_str());
        EXPECT_EQ(status == 0, c.Lines == 0) << ReadAll(err);
        std::istringstream lines(ReadAll(err));
        int count = 0;
        for (std::string line; std::getline(lines, line); ++count)
            EXPECT_EQ(line.rfind("pylora: ", 0), 0u) << "line " << count + 1 << ": " << line;
        EXPECT_EQ(count, c.Lines) << ReadAll(err);
    }
    EXPECT_GT(PdfPages(folder / "BearingPiles.pdf"), 3);
    fs::remove_all(folder);
}

TEST_F(ReportOutputs, TheFileTypeChosenInTheExportDialogNamesTheFile)
{
    // An earlier PDF beside the project is no concern of an RTF or text export.
    const fs::path pdf = form_.Folder() / "BearingPiles.pdf";
    WriteAll(pdf, "the earlier PDF");
    const auto hook = std::exchange(TKOpenDialog::ExecuteHook, nullptr);
    struct TCase {
        const char* Type;
        const char* Typed;
        const char* Written;
        std::string Start;
    } cases[] = {
        {"Richt Text Format files (*.rtf)", "BearingPiles", "BearingPiles.rtf", "{\\rtf"},
        {"ASCII Text files (*.txt)", "BearingPiles", "BearingPiles.txt", ""},
        {"Adobe PDF files (*.pdf)", "Other", "Other.pdf", "%PDF-"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        const std::size_t boxes = form_.Boxes().Requests.size();
        const auto seen = pylora::testing::AnswerFileDialog(c.Type, c.Typed);
        Trigger(form_.FileMenu, form_.FileExportReportItem);
        ASSERT_TRUE(seen->Answered);
        EXPECT_EQ(seen->Types, (std::vector<std::string>{"Adobe PDF files (*.pdf)", "Richt Text Format files (*.rtf)",
                                                         "ASCII Text files (*.txt)", "All files (*.*)"}));
        for (std::size_t i = boxes; i < form_.Boxes().Requests.size(); ++i)
            EXPECT_EQ(form_.Boxes().Requests[i].Msg.find("already exists"), std::string::npos)
                << form_.Boxes().Requests[i].Msg;
        const fs::path written = form_.Folder() / c.Written;
        ASSERT_TRUE(fs::exists(written)) << ::testing::PrintToString(form_.Boxes().Messages());
        const std::string text = ReadAll(written);
        if (!c.Start.empty()) EXPECT_EQ(text.rfind(c.Start, 0), 0u) << text.substr(0, 20);
        else EXPECT_TRUE(text.rfind("{\\rtf", 0) != 0 && text.rfind("%PDF", 0) != 0) << text.substr(0, 20);
        ASSERT_FALSE(answers_.Completed.empty());
        EXPECT_EQ(answers_.Completed.back(), written.string());
    }
    EXPECT_EQ(ReadAll(pdf), "the earlier PDF");
    TKOpenDialog::ExecuteHook = hook;
}
