// The design results window on the calculated bearing-pile example: what each result kind
// shows, the pile type list of a single type, the filter's warning, and edits that leave the
// report as it is.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QPrinter>
#include <QTest>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QUrl>

#include "MKFileUtils.h"
#include "MKFrameTexts.h"
#include "MKGlobals.h"
#include "MKLanguage.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKPageFrame.h"
#include "MKPrinterHelper.h"
#include "MKScriptedUserInterface.h"
#include "MKSettingsStore.h"
#include "MKVersionInfo.h"
#include "MKWindowUtils.h"
#include "MPLDumpFile.h"
#include "PLBearingPileTypeList.h"
#include "PLCalculationControl.h"
#include "PLDesignResultsDlg.h"
#include "PLFoundationCalcDllWrapper.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"
#include "PLProgramStartup.h"
#include "PyloraDumpLines.h"
#include "PyloraReaders.h"
#include "PyloraTest.h"
#include "UIChartControl.h"
#include "UIPrintDialog.h"

namespace fs = std::filesystem;

namespace {

// Handling an event can post new ones, such as a layout after a show, so the queue is run several
// times before a test looks at the widgets.
void Settle()
{
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

} // namespace

// The table gives the expected parts for each kind, its columns in the order in which the struct
// declares them. Kind 6 stands in it twice, since there the indicative flag decides whether
// sorting and the CPT list are shown. Kind 4 has neither page, yet keeps the chart options.
TEST(DesignResultsParts, WhatEachResultKindShows)
{
    struct Case {
        int Kind;
        bool Indicative;
        bool Text, Chart, TextOptions, ChartOptions, Rtd, LimitButtons, TypeList, GroupList, GEO, Sort;
    } cases[] = {
        {0, false, true, true, true, true, false, true, false, false, true, true},
        {1, false, true, true, true, true, false, false, true, false, false, true},
        {2, false, true, false, false, false, false, false, false, false, false, true},
        {3, false, true, false, false, false, false, false, false, false, false, true},
        {4, false, false, false, false, true, false, false, false, false, false, true},
        {6, false, true, true, true, true, true, false, true, true, false, false},
        {6, true, true, true, true, true, true, false, true, true, false, true},
        {7, false, true, false, false, false, true, false, false, false, false, true},
        {8, true, true, false, false, false, true, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Kind);
        const TPLDesignResultsParts p = PartsForKind(c.Kind, c.Indicative);
        EXPECT_EQ(p.TextPage, c.Text);
        EXPECT_EQ(p.ChartPage, c.Chart);
        // Wherever there is a chart page it is the one in front, so the expected value is the same
        // as for the page itself.
        EXPECT_EQ(p.ChartFirst, c.Chart);
        // The page control is needed as soon as one of its two pages is.
        EXPECT_EQ(p.PageControl, c.Text || c.Chart);
        EXPECT_EQ(p.TextOptions, c.TextOptions);
        EXPECT_EQ(p.ChartOptions, c.ChartOptions);
        EXPECT_EQ(p.RtdChoice, c.Rtd);
        EXPECT_EQ(p.LimitStateButtons, c.LimitButtons);
        EXPECT_EQ(p.PileTypeList, c.TypeList);
        EXPECT_EQ(p.PileGroupList, c.GroupList);
        EXPECT_EQ(p.GEOLabels, c.GEO);
        EXPECT_EQ(p.SortAndCPTList, c.Sort);
    }
}

// Runs the real program core on a copy of the bearing-pile example in a temporary folder. A test
// either calls Calculate or writes a dump itself, and then opens the window, which reads the
// results for the project that is open.
class DesignResultsWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings go to the temporary folder, so that a test neither depends on the user's
        // settings nor changes them.
        TKSettingsStore::SetFolders(dir_.path() / "user", dir_.path() / "machine");
        fs::copy_file(pylora::testing::SourceDir() / "examples" / "BearingPiles.pli", dir_.path() / "Site.pli");
        core_.KernelLibraryPath = PYLORA_STANDIN_KERNEL;
        // A failure here ends SetUp and keeps the test body from running, while TearDown still
        // runs.
        ASSERT_TRUE(core_.OpenProject((dir_.path() / "Site.pli").string()));
    }
    // The kernel library, its path and the settings folders are not held by the fixture, so they
    // have to be put back for the tests that run after this one in the same process.
    void TearDown() override
    {
        UnloadKernelLibrary();
        SetKernelLibraryPath("");
        TKSettingsStore::SetFolders(std::nullopt, std::nullopt);
    }
    // A failing ASSERT leaves only this function, not the test that called it; the test then goes
    // on to its own next check.
    void Calculate()
    {
        const TPLRunOutcome run = core_.RunCalculation();
        ASSERT_FALSE(run.Failed) << run.ErrorText;
    }

    // The order of these members matters: core_ keeps to ui_, which must therefore be constructed
    // before it, and the temporary folder is removed only after core_ is gone.
    TPLProgramStartup modules_;
    pylora::testing::TempDir dir_;
    TKScriptedUserInterface ui_;
    TPLMainFormCore core_{ui_};
    TKMessageDialogRecorder boxes_;
};

TEST_F(DesignResultsWindow, OneCalculatedPileTypeOpensOnThatTypeAndTheFilterGuardsItsLimits)
{
    // One pile type only in the calculation.
    TPLCalcControlBPandTP& control = *core_.Project()->CalcControl;
    // Removing item 1 until one is left keeps the first type of the selection.
    while (control.SelectedBearingPileTypes->Count() > 1)
        control.SelectedBearingPileTypes->RemoveAndFreeItem(control.SelectedBearingPileTypes->GetItem(1));
    Calculate();

    TPLDesignResultsDlg w;
    w.resize(900, 600);
    w.show();
    Settle();
    ASSERT_TRUE(w.ResultsRead);
    ASSERT_EQ(w.Kind(), 1);
    EXPECT_EQ(w.DesignResultsPageControl->currentWidget(), w.ChartTabSheet);
    // The stand-in's results say so above both pages, under the chart and at the head of the text.
    const std::string notice = "Calculated with the stand-in kernel: not a design calculation";
    EXPECT_TRUE(w.StandinNoticeLabel->isVisible());
    EXPECT_EQ(w.StandinNoticeLabel->text().toStdString(), notice);
    // The entry for all types and the only calculated type. The window opens on index 1, the type
    // itself, instead of on all types.
    ASSERT_EQ(w.PileTypeComboBox->count(), 2);
    EXPECT_EQ(w.PileTypeComboBox->currentIndex(), 1);
    EXPECT_FALSE(w.ShowResultsRtdPanel->isVisible());
    EXPECT_FALSE(w.Limit1bRadioButton->isVisible());
    EXPECT_EQ(w.LowerLabelText(), "Lower limit for Rc;net;d  [kN]");

    // The text page: the report is built.
    w.DesignResultsPageControl->setCurrentWidget(w.TextTabSheet);
    Settle();
    // How often opening the window builds the report is left open, so later checks compare with
    // this count and not with a fixed number.
    const int built = w.BuildCount;
    EXPECT_GE(built, 1);
    EXPECT_NE(w.ResultMemo->toPlainText().toStdString().find("Results Preliminary Design"), std::string::npos);
    const QString report = w.ResultMemo->toPlainText();
    // The notice has to start right after the line break that ends the line with "Date", so it is
    // the next line of the heading.
    EXPECT_EQ(report.toStdString().find(notice), report.toStdString().find('\n', report.toStdString().find("Date")) + 1);
    EXPECT_NE(w.itsChart->Chart().Caption().find(notice), std::string::npos);
    EXPECT_EQ(w.itsChart->Chart().IdAbscissa().find(notice), std::string::npos);

    // Equal limits with the filter on: the warning, and the report stays.
    w.FilterCheckBox->setChecked(true);
    ASSERT_EQ(boxes_.Messages().size(), 1u);
    EXPECT_EQ(boxes_.Messages()[0],
              "The lowerlimit is larger than or equal to the upperlimit so\rthis filter can not be imposed on the data.");
    EXPECT_EQ(w.BuildCount, built);
    EXPECT_EQ(w.ResultMemo->toPlainText(), report);

    // Leaving an edit unchanged builds nothing; a valid range builds the filtered report.
    emit w.LowerNumEdit->editingFinished();
    EXPECT_EQ(w.BuildCount, built);
    // Setting the value is not what applies it; the signal on the next line is. From then on the
    // upper limit lies above the lower one, and exactly one build follows.
    w.UpperNumEdit->SetValue(100000);
    emit w.UpperNumEdit->editingFinished();
    EXPECT_EQ(w.BuildCount, built + 1);

    // With the filter off a changed limit builds nothing either.
    w.FilterCheckBox->setChecked(false);
    // Switching the filter off may build the report again, so the count is taken afresh.
    const int off = w.BuildCount;
    w.LowerNumEdit->SetValue(5);
    emit w.LowerNumEdit->editingFinished();
    EXPECT_EQ(w.BuildCount, off);
}

TEST_F(DesignResultsWindow, ResultsReadWithinARunGiveItsWaitWindowTurns)
{
    Calculate();
    const TKUserInterfaceScope scope(ui_); // the program's, as the main window makes it
    // Opened by the run under its wait window ("Reading the results"): the window has its turns
    // as the dump's sections are read; opened on its own, the reading asks nothing.
    for (const bool waiting : {true, false}) {
        SCOPED_TRACE(waiting);
        // The turns of the first round must not count in the second, which expects none.
        ui_.Clear();
        if (waiting) {
            ui_.BeginWait("Calculating, please wait");
            ui_.SetWaitText("Reading the results");
        }
        // The window is made inside the loop, as the dump is read when a window opens; each round
        // thus has its own reading.
        TPLDesignResultsDlg w;
        w.resize(900, 600);
        w.show();
        Settle();
        ASSERT_TRUE(w.ResultsRead);
        if (waiting) ui_.EndWait();
        // Compares both ways: at least one turn under the wait window, and none at all without it.
        EXPECT_EQ(ui_.ProcessEventsDuring("Reading the results") > 0, waiting);
    }
}

namespace {

// The x of the start of the N-th (0-based) non-empty tab-separated field of a view's line.
qreal FieldX(const QTextBlock& Block, int N)
{
    // A run of tabs counts as one separator: a field starts at a character that is no tab and is
    // either the first or preceded by one. In "Level\t\tName" field 1 starts at index 7.
    const QString text = Block.text();
    int field = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '\t' || (i > 0 && text[i - 1] != '\t')) continue;
        if (++field == N) {
            // Positions exist only once the document is laid out, so callers must force the layout
            // first; without a valid line the result is -1.
            const QTextLine line = Block.layout()->lineForTextPosition(i);
            return line.isValid() ? line.cursorToX(i) : -1;
        }
    }
    return -1;
}

} // namespace

TEST_F(DesignResultsWindow, NamesOfEveryLengthKeepTheirRowsColumnsAligned)
{
    TPLCalcControlBPandTP& control = *core_.Project()->CalcControl;
    while (control.SelectedBearingPileTypes->Count() > 1)
        control.SelectedBearingPileTypes->RemoveAndFreeItem(control.SelectedBearingPileTypes->GetItem(1));
    // A short name, a cut one, one of 12 wide letters.
    const char* names[] = {"C1", "CPTU17.8 + 83BITE", "WWWWWWWWWWWW"};
    // The second name has 17 characters and is shown as its first 10 with two dots, 12 in all; the
    // third has exactly 12 and so stays whole.
    TPLGeometry1DWithCPTList& profiles = *core_.Project()->Profiles;
    ASSERT_GE(profiles.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const std::string old = profiles.GetItem(i)->GetName();
        profiles.GetItem(i)->SetName(names[i]);
        // The calculation control refers to profiles by name, so it has to follow each renaming.
        // That is why the old name is copied before SetName replaces it.
        control.RenameProfiles(old, names[i]);
    }
    Calculate();
    TPLDesignResultsDlg w;
    w.resize(1000, 600);
    w.show();
    Settle();
    ASSERT_EQ(w.Kind(), 1);
    w.DesignResultsPageControl->setCurrentWidget(w.TextTabSheet);
    // The same window is checked in both sort orders, which put the name in different columns.
    for (QRadioButton* order : {w.SortDepthButton, w.SortCPTButton}) {
        SCOPED_TRACE(order->objectName().toStdString());
        order->click();
        Settle();
        QTextDocument& doc = *w.ResultMemo->document();
        doc.documentLayout()->documentSize(); // lays the whole report out
        // The columns after the name: the header's x of them, then every row's.
        const bool byDepth = order == w.SortDepthButton;
        // By depth the row starts with level and name, so the first column after the name is field
        // 2; by CPT the name comes first and it is field 1.
        const int first = byDepth ? 2 : 1;
        qreal x0 = -1, x1 = -1;
        int rows = 0;
        std::set<std::string> shown;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const QString text = b.text();
            // Each table's header sets the positions anew, so rows are compared with the header
            // above them and not with the first one of the report.
            if (text.startsWith(byDepth ? "Level\tNumber/Name" : "Number/Name\tLevel")) {
                x0 = FieldX(b, first);
                x1 = FieldX(b, first + 1);
                continue;
            }
            const QStringList cells = text.split('\t', Qt::SkipEmptyParts);
            // Rows are told from units, rules and plain text by their nine or more filled cells,
            // and nothing counts before a header has been seen.
            if (x0 < 0 || cells.size() < 9) continue;
            ++rows;
            shown.insert(cells[byDepth ? 1 : 0].toStdString());
            // Half a pixel is allowed for rounding in the text layout.
            EXPECT_NEAR(FieldX(b, first), x0, 0.5) << text.toStdString();
            EXPECT_NEAR(FieldX(b, first + 1), x1, 0.5) << text.toStdString();
        }
        // Without this the test would also pass if the loop had recognised no rows at all.
        EXPECT_GT(rows, 8);
        EXPECT_TRUE(shown.count("C1"));
        EXPECT_TRUE(shown.count("CPTU17.8 +.."));
        // A name of 12 wide letters is shown whole: its column is as wide as it.
        EXPECT_TRUE(shown.count("WWWWWWWWWWWW"));
    }
}

namespace {

// The texts of a line of the view with the x of their left edges.
std::vector<std::pair<QString, qreal>> TextsAt(const QTextBlock& Block)
{
    // Splits a line by the same rule as FieldX, but returns every field with its text, so that
    // whole rows can be compared. The document must have been laid out here too.
    std::vector<std::pair<QString, qreal>> texts;
    const QString text = Block.text();
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == '\t' || (i > 0 && text[i - 1] != '\t')) continue;
        int end = text.indexOf('\t', i);
        if (end < 0) end = text.size();
        const QTextLine line = Block.layout()->lineForTextPosition(i);
        texts.emplace_back(text.mid(i, end - i), line.isValid() ? line.cursorToX(i) : -1);
    }
    return texts;
}

// The rules above and below a table's heading. An empty line is no rule, which the count alone
// would accept, as 0 equals 0.
bool IsDashes(const QString& Text)
{
    return !Text.isEmpty() && Text.count('-') == Text.size();
}

} // namespace

// A verification's page "Text" in both report languages: the headings of each table, and their
// units, start where the values of their columns start, in the view's own font ("Max Bearing
// Cap." and "Max. Draagkracht" run far past the values under them).
TEST_F(DesignResultsWindow, AVerificationsValuesStandUnderTheirHeadingsInBothLanguages)
{
    using namespace pylora::testing::dump;
    // Two levels, -12 and -13, each with the forces of both CPTs given twice, once per limit
    // state. The third force is the sum of the other two, as in 400.5 + 1100.25 = 1500.75. The
    // long CPT name puts the columns after it to the test.
    const Lines results = {"[PRELIMINARY DESIGN RESULTS]",
                           "1",
                           "2",
                           "Prefab 290",
                           "label",
                           "label",
                           "label",
                           "-12.00",
                           "1500",
                           "11.2",
                           "8.1",
                           "1 1 1",
                           "label",
                           "2",
                           "CPT-01",
                           "400.5 1100.25 1500.75",
                           "1",
                           "CPT-02 with a long name",
                           "380 1000 1380",
                           "0",
                           "CPT-01",
                           "300.125 900 1200.125",
                           "1",
                           "CPT-02 with a long name",
                           "280 800 1080",
                           "0",
                           "[END OF PRELIMINARY DESIGN RESULTS]",
                           "label",
                           "label",
                           "label",
                           "-13.00",
                           "1650",
                           "18.5",
                           "9",
                           "0 1 0",
                           "label",
                           "2",
                           "CPT-01",
                           "410 1150 1560",
                           "1",
                           "CPT-02 with a long name",
                           "390 1050 1440",
                           "0",
                           "CPT-01",
                           "310 950 1260",
                           "1",
                           "CPT-02 with a long name",
                           "290 850 1140",
                           "0",
                           "[END OF PRELIMINARY DESIGN RESULTS]"};
    TPLDumpFile frame;
    frame.FileName = (dir_.path() / "Site.pld").string();
    // The dump is written next to the project under the project's name, where the window looks for
    // it, so no calculation is run in this test.
    WriteResultsDump(frame, *core_.Project(), results);
    // The fixture does not look after the language, so this test saves it and puts it back itself.
    const int savedLanguage = GetOutputLanguage();
    for (int language : {lnEnglish, lnDutch}) {
        SCOPED_TRACE(language == lnEnglish ? "English" : "Dutch");
        SetOutputLanguageCell(language);
        // A new window for each language, made after the language is set, because the report's
        // headings are written in the language that holds when it is built.
        TPLDesignResultsDlg w;
        w.resize(1000, 600);
        w.show();
        Settle();
        ASSERT_TRUE(w.ResultsRead);
        ASSERT_EQ(w.Kind(), 0);
        w.DesignResultsPageControl->setCurrentWidget(w.TextTabSheet);
        Settle();
        QTextDocument& doc = *w.ResultMemo->document();
        // Asking for the size makes Qt lay out the whole document; before that, lines further down
        // may have no positions yet.
        doc.documentLayout()->documentSize();
        std::vector<QTextBlock> blocks;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            blocks.push_back(b);
        int tables = 0, rows = 0;
        // Looks for tables by their shape: a rule of dashes, heading lines with tabs, a second
        // rule, then the rows up to the first line without a tab.
        for (std::size_t open = 0; open + 1 < blocks.size(); ++open) {
            if (!IsDashes(blocks[open].text())) continue;
            std::size_t close = open + 1;
            while (close < blocks.size() && blocks[close].text().contains('\t'))
                ++close;
            // A rule is no table's start if nothing stands between it and the next line, if the
            // text ends first, or if the tabbed lines are not closed by another rule. The search
            // then goes on from the next line.
            if (close == open + 1 || close == blocks.size() || !IsDashes(blocks[close].text())) continue;
            ++tables;
            const auto heading = TextsAt(blocks[open + 1]);
            const auto units = TextsAt(blocks[open + 2]);
            std::vector<qreal> columns;
            for (std::size_t r = close + 1; r < blocks.size() && blocks[r].text().contains('\t'); ++r) {
                ++rows;
                const auto values = TextsAt(blocks[r]);
                // The loop below uses one index for both lists, so a row with more cells than the
                // heading must stop the test before it reads past the end.
                ASSERT_EQ(values.size(), heading.size()) << blocks[r].text().toStdString();
                for (std::size_t k = 0; k < values.size(); ++k) {
                    EXPECT_NEAR(values[k].second, heading[k].second, 0.5)
                        << values[k].first.toStdString() << " under " << heading[k].first.toStdString();
                    columns.push_back(values[k].second);
                }
            }
            // Units are matched by position and not by index, since a column may have none and the
            // lists then differ in length. The x is copied into the lambda because C++17 does not
            // let it capture a structured binding directly.
            for (const auto& [unit, x] : units)
                EXPECT_TRUE(std::any_of(columns.begin(), columns.end(),
                                        [x = x](qreal c) { return std::abs(c - x) < 0.5; }))
                    << unit.toStdString() << " at " << x;
            // Goes on after the closing rule, which would otherwise be tried as the opening rule
            // of another table.
            open = close;
        }
        EXPECT_EQ(tables, 3); // the validation, the forces of STR/GEO and of SLS
        // The validation has one row per level, 2; each table of forces has one per level and CPT,
        // 2 * 2 = 4.
        EXPECT_EQ(rows, 2 + 4 + 4);
        // The failing check's row, for one: its settlements under their headings.
        const std::string shown = w.ResultMemo->toPlainText().toStdString();
        EXPECT_NE(shown.find(language == lnEnglish ? "FAILED" : "FOUT"), std::string::npos);
    }
    SetOutputLanguageCell(savedLanguage);
}

TEST_F(DesignResultsWindow, WithoutResultsTheCoverSaysSo)
{
    // Calculate is not called, so there is no dump to read. The window stays open with its cover
    // and shows no message box.
    TPLDesignResultsDlg w;
    w.show();
    Settle();
    EXPECT_FALSE(w.ResultsRead);
    EXPECT_TRUE(w.CoverPanel->isVisible());
    EXPECT_EQ(w.CoverPanel->text().toStdString(), "Results could not be read!");
    EXPECT_TRUE(boxes_.Requests.empty());
}

namespace {

// A PDF printer as the program's printer while it lives.
struct PdfPrinter {
    QPrinter printer{QPrinter::HighResolution};
    QPrinter* previous;
    explicit PdfPrinter(const fs::path& file)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        // SetPrinter returns the printer it replaces, which is kept for the destructor.
        previous = TKPrinterHelper::SetPrinter(&printer);
    }
    // The body of a destructor runs before the members are destroyed, so the program never points
    // to a printer that no longer exists.
    ~PdfPrinter() { TKPrinterHelper::SetPrinter(previous); }
};

std::string PdfText(const fs::path& file)
{
    int status = 0;
    // The dash sends the text to standard output. The exit status is not looked at, so a failed
    // conversion shows up as missing text in the caller's checks.
    return pylora::testing::RunCommand("pdftotext '" + file.string() + "' - 2>/dev/null", status);
}

} // namespace

TEST_F(DesignResultsWindow, BothPagesPrintThroughTheWindowsPrintDialog)
{
    Calculate();
    TPLDesignResultsDlg w;
    w.resize(900, 600);
    w.show();
    Settle();
    ASSERT_TRUE(w.ResultsRead);
    int dialogs = 0;
    bool scaling = true;
    std::vector<TKFrameTexts> frames;
    // The hook takes the place of showing the dialog: it notes what the dialog offers and accepts
    // at once, so that printing goes on without a user.
    const TUIPrintDialog::TExecHook previous = TUIPrintDialog::SetExecHook([&](QDialog& d) {
        ++dialogs;
        scaling = dynamic_cast<TUIPrintDialogWindow&>(d).ManualRadio->isEnabled();
        // The texts are copied because they are checked after printing is over. Only the chart
        // print has a frame control, so two dialogs leave one entry.
        if (w.MemoPrintDialog->FrameControl) frames.push_back(w.MemoPrintDialog->FrameControl->Texts);
        return int(QDialog::Accepted);
    });
    const fs::path chart = dir_.path() / "chart.pdf", text = dir_.path() / "text.pdf";
    {
        // The inner block limits the printer's life to one print, so the program's own printer is
        // back before the next file is set up.
        PdfPrinter pdf(chart);
        w.DesignResultsPageControl->setCurrentWidget(w.ChartTabSheet);
        Settle();
        w.PrintActionExecute();
    }
    // The dialog keeps the file it printed to; the next print goes to the printer's file.
    w.MemoPrintDialog->OutputFileName.clear();
    {
        PdfPrinter pdf(text);
        w.DesignResultsPageControl->setCurrentWidget(w.TextTabSheet);
        Settle();
        w.PrintActionExecute();
    }
    TUIPrintDialog::SetExecHook(previous);
    EXPECT_TRUE(boxes_.Requests.empty());
    EXPECT_EQ(dialogs, 2);
    // The chart's title block: program and project file in the main title field, none in the
    // corner.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].ProgramLine.empty()) << frames[0].ProgramLine;
    // A build without version information has nothing to compare the program line with, so the
    // check is left out there.
    if (HasVersionInfo()) {
        EXPECT_EQ(frames[0].Text21c, FrameProgramLine(VersionInfo().GetProductName(), VersionInfo().GetMajorVersion(),
                                                      VersionInfo().GetMinorVersion(), Globals().GetInputFileName()));
    }
    EXPECT_FALSE(scaling);  // no drawing to scale
    ASSERT_TRUE(fs::exists(chart));
    ASSERT_TRUE(fs::exists(text));
    int status = 0;
    pylora::testing::RunCommand("command -v pdftotext >/dev/null 2>&1", status);
    // Whether the files exist has been checked by now; only reading their text needs the tool, and
    // without it the test is reported as skipped.
    if (status != 0) GTEST_SKIP() << "pdftotext missing";
    // The chart sheet carries the chart's legend; the text pages the report.
    EXPECT_NE(PdfText(chart).find("Legend for CPT's"), std::string::npos);
    EXPECT_NE(PdfText(text).find("Results Preliminary Design"), std::string::npos);
    // Text that could not be read would pass this check, but then the one before it has already
    // failed.
    EXPECT_EQ(PdfText(text).find("Legend for CPT's"), std::string::npos);
}

TEST_F(DesignResultsWindow, F1OpensTheManual)
{
    TPLDesignResultsDlg w;
    w.show();
    Settle();
    std::vector<std::string> opened;
    // The hook catches the address instead of opening a viewer, and returning true reports it as
    // opened.
    const auto previous = TKWindowUtils::SetOpenUrlHook([&](const QUrl& Url) {
        opened.push_back(Url.toLocalFile().toStdString());
        return true;
    });
    // Without a manual F1 does nothing.
    QTest::keyClick(&w, Qt::Key_F1);
    EXPECT_TRUE(opened.empty());
    const fs::path folder = GetProgramFolder() / "Manual";
    // True only when the folder was not there yet, so that the test later removes no folder it did
    // not make.
    const bool made = fs::create_directories(folder);
    const fs::path manual = folder / (VersionInfo().GetProductName() + "-Manual-F1test.pdf");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before the key is pressed.
    std::ofstream(manual) << "%PDF-1.4\n";
    QTest::keyClick(&w, Qt::Key_F1);
    // File, folder and hook are cleared up before the first ASSERT, so a failing test leaves no
    // manual behind for others to find.
    fs::remove(manual);
    if (made) fs::remove(folder);
    TKWindowUtils::SetOpenUrlHook(previous);
    ASSERT_EQ(opened.size(), 1u);
    // Only the file names are compared, since the same folder may be written in different ways in
    // the two paths.
    EXPECT_EQ(fs::path(opened[0]).filename(), manual.filename());
    EXPECT_TRUE(boxes_.Requests.empty());
}
