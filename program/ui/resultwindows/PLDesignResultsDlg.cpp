/*
 * Runs a window that reads a results dump and shows it as a text report and as a chart, on two
 * tabs. The first show reads the dump, fills the choice lists and brings up one page; from then on
 * the signal handlers redraw the chart or rebuild the report from that same dump. The result kind
 * in the dump, together with the Eurocode 7 or indicative choice, decides which parts are visible.
 * The flag filling_ keeps handlers quiet while the code itself changes widgets, ShowChart tells
 * which page counts as current, and ResultsRead gates both drawing and report building.
 */
#include "PLDesignResultsDlg.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "MKFrameForm.h"
#include "MKGlobals.h"
#include "MKLanguage.h"
#include "MKManual.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKPageFrame.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKProjectSettings.h"
#include "MKUserInterface.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"
#include "MKWindowUtils.h"
#include "MPLDumpFile.h"
#include "MPLReportTexts.h"
#include "PLDesignResultsReport.h"
#include "UIChartControl.h"
#include "UIChartForm.h"
#include "UIFramedPrinting.h"
#include "UIPrintDialog.h"

namespace {

// Puts one text in all five entries of a TSL, so the window reads the same whichever entry UIText
// picks.
TSL Same(const char* Text)
{
    return TSL{Text, Text, Text, Text, Text};
}

const TSL SCaption = Same("Design Results");
const TSL SShowRtd = Same("Show results Rt;d");
const TSL SEurocode7 = Same("Eurocode 7");
const TSL SText = Same("Text");
const TSL SChart = Same("Chart");
const TSL SFilter = Same("Filter results");
const TSL SOrder = Same("Order results by ");
const TSL SDepth = Same("Depth");
const TSL SCPT = Same("CPT");
const TSL SApplyFilter = Same("Apply filter");
const TSL SGEO = Same("(GEO)");
const TSL SGTHint = Same("(SLS) = 1.2 * (GEO)");
const TSL SChartOptions = Same("Chart options");
const TSL SPilesInGroup = Same("Piles in this group");
const TSL SForce = Same("Force");
const TSL SPileType = Same("Pile type");
const TSL SPileGroup = Same("Pile group");
const TSL SLimitGEO = Same("Limit state GEO");
const TSL SLimitSLS = Same("Limit state SLS");
const TSL SCopy = Same("&Copy");
const TSL SMemoHint = Same("Use CTRL-INS to copy selected results from this report. Use Shift-INS or CTRL-V to paste "
                           "them elsewhere.");
const TSL SNotRead = Same("Results could not be read!");
const TSL SLimitsWrong = Same("The lowerlimit is larger than or equal to the upperlimit so\rthis filter can not be "
                              "imposed on the data.");
const TSL SLowerRcd = Same("Lower limit for Rc;d  [kN]");
const TSL SUpperRcd = Same("Upper limit for Rc;d  [kN]");
const TSL SLowerRcNet = Same("Lower limit for Rc;net;d  [kN]");
const TSL SUpperRcNet = Same("Upper limit for Rc;net;d  [kN]");
const TSL SLowerTension = Same("Lower limit Tension Force  [kN]");
const TSL SUpperTension = Same("Upper limit Tension Force  [kN]");

// The view's tab distance [px] (half an inch at 96 dots per inch) where a line gives no stops of
// its own, and the width a tab is measured with when a name cell asks whether it needs one.
constexpr int kTabStop = 48;

QString Q(const std::string& Text)
{
    return QString::fromStdString(Text);
}
QString U(const TSL& Text)
{
    return Q(UIText(Text));
}

// Runs the body of a signal handler and shows a std::exception as a message, since an exception
// must not travel out of a slot into Qt's event loop. Exceptions of other types still pass
// through.
template <typename F>
void Guarded(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

// Rounds to the nearest integer, halves away from zero: 12.5 gives 13. The clamp comes first so
// that a huge value ends at 2000000000, which still fits an int, instead of overflowing in the
// conversion.
int Rounded(double Value)
{
    return static_cast<int>(std::lround(std::clamp(Value, -2.0e9, 2.0e9)));
}

} // namespace

// Maps a result kind to the window parts it shows, without touching a widget. Kind 2, for example,
// gets the text page and no chart page, text options or chart options; kind 6 gets both pages, the
// Rt;d choice and the pile type and pile group lists.
TPLDesignResultsParts PartsForKind(int Kind, bool Indicative)
{
    TPLDesignResultsParts p;
    p.ChartPage = Kind == 0 || Kind == 1 || Kind == 6;
    p.TextPage = (Kind >= 0 && Kind <= 3) || (Kind >= 6 && Kind <= 8);
    // Kinds 4 and 5 have neither page, so for them the whole tab control disappears.
    p.PageControl = p.TextPage || p.ChartPage;
    p.TextOptions = Kind == 0 || Kind == 1 || Kind == 5 || Kind == 6;
    p.ChartOptions = !(Kind == 2 || Kind == 3 || Kind == 7 || Kind == 8);
    p.RtdChoice = Kind >= 6 && Kind <= 8;
    p.LimitStateButtons = Kind == 0;
    p.PileTypeList = Kind == 1 || Kind == 6;
    p.PileGroupList = Kind == 6;
    p.GEOLabels = Kind == 0;
    // False in one case: kind 6 with the Eurocode 7 choice. Switching to indicative turns it true
    // again, which is why ApplyRtdChoice asks anew after each switch.
    p.SortAndCPTList = !(Kind == 6 && !Indicative);
    p.ChartFirst = p.ChartPage;
    return p;
}

// The dump object exists from the start, so Kind() can be called before a file has been read.
// BuildWindow must come before Connect: the handlers need the widgets, and the initial checks and
// tab changes made while building then trigger no drawing.
TPLDesignResultsDlg::TPLDesignResultsDlg(QWidget* parent)
    : TKForm(parent), MemoPrintDialog(std::make_unique<TUIPrintDialog>()), dump_(std::make_unique<TPLDumpFile>())
{
    setObjectName("DesignResultsDlg");
    setWindowTitle(U(SCaption));
    resize(858, 522);
    setMinimumSize(645, 400);
    BuildWindow();
    Connect();
}

// Defined here, where TPLDumpFile and TUIPrintDialog are complete types, because the unique_ptr
// members need that to delete them.
TPLDesignResultsDlg::~TPLDesignResultsDlg() = default;

// Creates the widgets and sets the chart's look. Widgets belong to their Qt parent or to the tab
// control they are added to, so the raw member pointers are not deleted here. What depends on the
// result kind is set later, once the dump is read.
void TPLDesignResultsDlg::BuildWindow()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    StandinNoticeLabel = new QLabel(U(SStandinResultsNotice), this);
    StandinNoticeLabel->setObjectName("StandinNoticeLabel");
    StandinNoticeLabel->setStyleSheet("QLabel { color: #c00000; font-weight: bold; }");
    StandinNoticeLabel->setVisible(false);
    outer->addWidget(StandinNoticeLabel);

    ShowResultsRtdPanel = new QWidget(this);
    ShowResultsRtdPanel->setObjectName("ShowResultsRtdPanel");
    auto* rtdRow = new QHBoxLayout(ShowResultsRtdPanel);
    rtdRow->setContentsMargins(0, 0, 0, 0);
    // Radio buttons exclude each other among those with the same parent. The Rt;d, sort and limit
    // state pairs therefore each sit in a group box of their own; under one shared parent,
    // checking a button would clear the other pairs.
    auto* rtdBox = new QGroupBox(U(SShowRtd), ShowResultsRtdPanel);
    rtdBox->setObjectName("SelectRtdGroupBox");
    auto* rtd = new QHBoxLayout(rtdBox);
    Eurocode7RadioButton = new QRadioButton(U(SEurocode7), rtdBox);
    Eurocode7RadioButton->setObjectName("Eurocode7RadioButton");
    Eurocode7RadioButton->setChecked(true);
    IndicativeRadioButton = new QRadioButton(rtdBox);
    IndicativeRadioButton->setObjectName("IndicativeRadioButton");
    // "Indicative (xi3)" with the Greek letter and its subscript.
    IndicativeRadioButton->setText(QString::fromUtf8("Indicative (\u03BE3)"));
    rtd->addWidget(Eurocode7RadioButton);
    rtd->addWidget(IndicativeRadioButton);
    rtd->addStretch(1);
    rtdRow->addWidget(rtdBox);
    rtdRow->addStretch(1);
    outer->addWidget(ShowResultsRtdPanel);

    DesignResultsPageControl = new QTabWidget(this);
    DesignResultsPageControl->setObjectName("DesignResultsPageControl");
    outer->addWidget(DesignResultsPageControl, 1);

    // ---- Page "Text" ----
    TextTabSheet = new QWidget;
    TextTabSheet->setObjectName("TextTabSheet");
    auto* text = new QVBoxLayout(TextTabSheet);
    TextOptionsPanel = new QWidget(TextTabSheet);
    TextOptionsPanel->setObjectName("TextOptionsPanel");
    auto* options = new QHBoxLayout(TextOptionsPanel);
    options->setContentsMargins(0, 0, 0, 0);
    FilterGroupBox = new QGroupBox(U(SFilter), TextOptionsPanel);
    FilterGroupBox->setObjectName("FilterGroupBox");
    auto* filter = new QGridLayout(FilterGroupBox);
    LowerLabel = new QLabel(FilterGroupBox);
    LowerLabel->setObjectName("LowerLabel");
    UpperLabel = new QLabel(FilterGroupBox);
    UpperLabel->setObjectName("UpperLabel");
    LowerNumEdit = new TNumEdit(FilterGroupBox);
    LowerNumEdit->setObjectName("LowerNumEdit");
    UpperNumEdit = new TNumEdit(FilterGroupBox);
    UpperNumEdit->setObjectName("UpperNumEdit");
    for (TNumEdit* e : {LowerNumEdit, UpperNumEdit}) {
        // The upper bound of 999999999 fits an int, so the limits survive Rounded() unchanged.
        e->SetRange(AsInt, 0, 999999999, 6, 0);
        e->SetValue(0);
        e->setMaximumWidth(90);
    }
    LowerLabel->setBuddy(LowerNumEdit);
    UpperLabel->setBuddy(UpperNumEdit);
    Gt1bLabel1 = new QLabel(U(SGEO), FilterGroupBox);
    Gt1bLabel1->setObjectName("Gt1bLabel1");
    Gt1bLabel2 = new QLabel(U(SGEO), FilterGroupBox);
    Gt1bLabel2->setObjectName("Gt1bLabel2");
    GTHintLabel = new QLabel(U(SGTHint), FilterGroupBox);
    GTHintLabel->setObjectName("GTHintLabel");
    FilterCheckBox = new QCheckBox(U(SApplyFilter), FilterGroupBox);
    FilterCheckBox->setObjectName("FilterCheckBox");
    filter->addWidget(LowerLabel, 0, 0);
    filter->addWidget(LowerNumEdit, 0, 1);
    filter->addWidget(Gt1bLabel1, 0, 2);
    filter->addWidget(FilterCheckBox, 0, 3);
    filter->addWidget(UpperLabel, 1, 0);
    filter->addWidget(UpperNumEdit, 1, 1);
    filter->addWidget(Gt1bLabel2, 1, 2);
    filter->addWidget(GTHintLabel, 1, 3);
    options->addWidget(FilterGroupBox);
    SortRadioGroup = new QGroupBox(U(SOrder), TextOptionsPanel);
    SortRadioGroup->setObjectName("SortRadioGroup");
    auto* sort = new QVBoxLayout(SortRadioGroup);
    SortDepthButton = new QRadioButton(U(SDepth), SortRadioGroup);
    SortDepthButton->setObjectName("SortDepthButton");
    SortDepthButton->setChecked(true);
    SortCPTButton = new QRadioButton(U(SCPT), SortRadioGroup);
    SortCPTButton->setObjectName("SortCPTButton");
    sort->addWidget(SortDepthButton);
    sort->addWidget(SortCPTButton);
    options->addWidget(SortRadioGroup);
    options->addStretch(1);
    text->addWidget(TextOptionsPanel);
    ResultMemo = new QTextEdit(TextTabSheet);
    ResultMemo->setObjectName("ResultMemo");
    ResultMemo->setReadOnly(true);
    ResultMemo->setLineWrapMode(QTextEdit::NoWrap);
    ResultMemo->setToolTip(U(SMemoHint));
    ResultMemo->setTabStopDistance(kTabStop);
    // Makes the view emit customContextMenuRequested in place of opening Qt's standard menu;
    // Connect() answers that signal.
    ResultMemo->setContextMenuPolicy(Qt::CustomContextMenu);
    text->addWidget(ResultMemo, 1);
    DesignResultsPageControl->addTab(TextTabSheet, U(SText));

    // ---- Page "Chart" ----
    ChartTabSheet = new QWidget;
    ChartTabSheet->setObjectName("ChartTabSheet");
    auto* chart = new QVBoxLayout(ChartTabSheet);
    ChartOptionsPanel = new QWidget(ChartTabSheet);
    ChartOptionsPanel->setObjectName("ChartOptionsPanel");
    auto* chartOptions = new QHBoxLayout(ChartOptionsPanel);
    chartOptions->setContentsMargins(0, 0, 0, 0);
    ChartOptionsGroupBox = new QGroupBox(U(SChartOptions), ChartOptionsPanel);
    ChartOptionsGroupBox->setObjectName("ChartOptionsGroupBox");
    auto* lists = new QGridLayout(ChartOptionsGroupBox);
    // Makes a label with its combo box, label in the given column and box in the next one. CPT and
    // force thus take columns 0 and 1, pile type and pile group columns 2 and 3, which leaves
    // column 4 for the limit state buttons. The pointers come in by reference so that the members
    // themselves are set.
    auto combo = [&](QComboBox*& Box, QLabel*& Label, const TSL& Caption, const char* Name, int Row, int Column) {
        Label = new QLabel(U(Caption), ChartOptionsGroupBox);
        Box = new QComboBox(ChartOptionsGroupBox);
        Box->setObjectName(Name);
        Box->setMinimumWidth(150);
        Label->setBuddy(Box);
        lists->addWidget(Label, Row, Column);
        lists->addWidget(Box, Row, Column + 1);
    };
    // No member is kept for this label because the force list is not hidden on its own, unlike the
    // CPT, pile type and pile group lists.
    QLabel* forceLabel = nullptr;
    combo(CPTComboBox, CPTLabel, SCPT, "CPTComboBox", 0, 0);
    combo(ForceComboBox, forceLabel, SForce, "ForceComboBox", 1, 0);
    combo(PileTypeComboBox, PileTypeLabel, SPileType, "PileTypeComboBox", 0, 2);
    combo(PileGroupComboBox, PileGroupLabel, SPileGroup, "PileGroupComboBox", 1, 2);
    Limit1bRadioButton = new QRadioButton(U(SLimitGEO), ChartOptionsGroupBox);
    Limit1bRadioButton->setObjectName("Limit1bRadioButton");
    Limit2RadioButton = new QRadioButton(U(SLimitSLS), ChartOptionsGroupBox);
    Limit2RadioButton->setObjectName("Limit2RadioButton");
    lists->addWidget(Limit1bRadioButton, 0, 4);
    lists->addWidget(Limit2RadioButton, 1, 4);
    chartOptions->addWidget(ChartOptionsGroupBox);
    PileGroupInfoGroupBox = new QGroupBox(U(SPilesInGroup), ChartOptionsPanel);
    PileGroupInfoGroupBox->setObjectName("PileGroupInfoGroupBox");
    auto* info = new QVBoxLayout(PileGroupInfoGroupBox);
    PileGroupInfoRichEdit = new QTextEdit(PileGroupInfoGroupBox);
    PileGroupInfoRichEdit->setObjectName("PileGroupInfoRichEdit");
    PileGroupInfoRichEdit->setReadOnly(true);
    PileGroupInfoRichEdit->setLineWrapMode(QTextEdit::NoWrap);
    PileGroupInfoRichEdit->setMaximumHeight(60);
    QPalette tip = PileGroupInfoRichEdit->palette();
    tip.setColor(QPalette::Base, tip.color(QPalette::ToolTipBase));
    PileGroupInfoRichEdit->setPalette(tip);
    info->addWidget(PileGroupInfoRichEdit);
    // Stays hidden until a single pile group is chosen; entry 0 of the group list stands for all
    // groups.
    PileGroupInfoGroupBox->hide();
    chartOptions->addWidget(PileGroupInfoGroupBox, 1);
    chartOptions->addStretch(0);
    chart->addWidget(ChartOptionsPanel);
    itsChart = new TUIChartControl(ChartTabSheet);
    itsChart->setObjectName("itsChart");
    chart->addWidget(itsChart, 1);
    CoverPanel = new QLabel(ChartTabSheet);
    CoverPanel->setObjectName("CoverPanel");
    CoverPanel->setAlignment(Qt::AlignCenter);
    CoverPanel->hide();
    chart->addWidget(CoverPanel);
    DesignResultsPageControl->addTab(ChartTabSheet, U(SChart));
    DesignResultsPageControl->setCurrentWidget(TextTabSheet);

    // The chart's look.
    TUIChart& c = itsChart->Chart();
    SetDefaultChartLook(c);
    // The rims leave room for the axis title above the plot (the X axis is at the top) and for the
    // two-line caption below it.
    c.SetLRim(36);
    c.SetRRim(15);
    c.SetTRim(45);
    c.SetBRim(45);
    c.SetLegendAutoFit(true);
    c.SetGridColor(0x808080);
    c.SetGridXOnTickMarks(true);
    c.SetGridYOnTickMarks(true);
    c.SetAxisPosX(apxTop);
    c.SetAxisYIdOrientation(ioVertical);
    c.SetMouseAction(maNone);
}

// Connects the widgets to the redraw and rebuild steps. Handlers that follow a selection return at
// once while filling_ is set, because setting a combo box or radio button from code emits the same
// signals as a click.
void TPLDesignResultsDlg::Connect()
{
    connect(DesignResultsPageControl, &QTabWidget::currentChanged, this, [this](int) {
        if (filling_) return;
        ShowChart = DesignResultsPageControl->currentWidget() == ChartTabSheet;
        Guarded([&] { ShowCurrentPage(); });
    });
    // Rebuilds the report when the order really changes. Both sort buttons emit toggled on one
    // click, so the connections below pass on the button that went on and ignore the one that went
    // off.
    auto sortClick = [this](bool ByCPT) {
        if (filling_ || OrderByCPT == ByCPT) return;
        OrderByCPT = ByCPT;
        Guarded([&] { BuildTextReport(); });
    };
    connect(SortDepthButton, &QRadioButton::toggled, this, [sortClick](bool On) { if (On) sortClick(false); });
    connect(SortCPTButton, &QRadioButton::toggled, this, [sortClick](bool On) { if (On) sortClick(true); });
    connect(FilterCheckBox, &QCheckBox::toggled, this, [this](bool On) {
        if (filling_) return;
        FilterOn = On;
        // The limits are taken from the edits here too, so the filter starts from the values the
        // fields show at the moment of the click.
        LowerLimit = Rounded(LowerNumEdit->Value());
        UpperLimit = Rounded(UpperNumEdit->Value());
        Guarded([&] { ApplyFilter(); });
    });
    // Stores a limit when its field is left or Enter is pressed. An unchanged value ends here, so
    // merely tabbing through the fields does not rebuild the report. With the filter off the new
    // value is kept for later. The connections below copy this lambda, since the local one is gone
    // when Connect returns.
    auto editExit = [this](TNumEdit* Edit, int& Stored) {
        const int value = Rounded(Edit->Value());
        if (value == Stored) return;
        Stored = value;
        if (FilterOn) Guarded([&] { ApplyFilter(); });
    };
    connect(LowerNumEdit, &QLineEdit::editingFinished, this, [this, editExit] { editExit(LowerNumEdit, LowerLimit); });
    connect(UpperNumEdit, &QLineEdit::editingFinished, this, [this, editExit] { editExit(UpperNumEdit, UpperLimit); });
    for (QComboBox* box : {CPTComboBox, ForceComboBox, PileTypeComboBox})
        connect(box, &QComboBox::currentIndexChanged, this, [this](int) {
            if (!filling_) Guarded([&] { DrawResultChart(); });
        });
    // Redraws for the chosen group and then shows the names of its piles. Index 0 means all groups
    // and -1 an empty list, so both hide the name box.
    connect(PileGroupComboBox, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (filling_) return;
        Guarded([&] {
            DrawResultChart();
            if (Index <= 0) {
                PileGroupInfoGroupBox->hide();
            } else {
                PileGroupInfoGroupBox->show();
                ShowPileGroupInfo(Index);
            }
        });
    });
    connect(Limit1bRadioButton, &QRadioButton::toggled, this, [this](bool On) {
        if (filling_ || !On) return;
        LimitStateSLS = false;
        Guarded([&] { DrawResultChart(); });
    });
    connect(Limit2RadioButton, &QRadioButton::toggled, this, [this](bool On) {
        if (filling_ || !On) return;
        LimitStateSLS = true;
        Guarded([&] { DrawResultChart(); });
    });
    // One connection serves both Rt;d buttons, because this one is toggled on when chosen and off
    // when the other is chosen. ApplyRtdChoice must come first: it refills the force list from
    // which the drawing takes its selection. Chart and report are both renewed, whichever page is
    // in front, so changing tabs later shows no old choice.
    connect(IndicativeRadioButton, &QRadioButton::toggled, this, [this](bool) {
        if (filling_) return;
        Guarded([&] {
            ApplyRtdChoice();
            DrawResultChart();
            BuildTextReport();
        });
    });
    // The mouse position in the plot area as the chart's hint.
    itsChart->OnMouseMove = [](TUIChartControl* Control, QMouseEvent* Event) {
        TUIChart& c = Control->Chart();
        const QPoint at = Event->position().toPoint();
        // Turns control coordinates into plot coordinates: with PlotLeft at 36, a mouse at 100
        // gives px 64. Negative values or values beyond the plot size lie in the rims and clear
        // the hint.
        const int px = at.x() - c.PlotLeft, py = at.y() - c.PlotTop;
        if (!c.IsHintMousePositionVisible || px < 0 || py < 0 || px > c.PlotWidth || py > c.PlotHeight) {
            c.SetHint("");
            return;
        }
        double x = 0.0, y = 0.0;
        c.PixelToWorld(px, py, x, y);
        // Writes two decimals with a point whatever the locale, as to_chars ignores locale
        // settings: 3.14159 becomes 3.14.
        auto fixed2 = [](double v) {
            char buffer[64];
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 2);
            return std::string(buffer, r.ptr);
        };
        c.SetHint("X = " + fixed2(x) + " ; Y = " + fixed2(y));
    };
    connect(ResultMemo, &QWidget::customContextMenuRequested, this, [this](const QPoint& At) {
        QMenu menu(this);
        QAction* copy = menu.addAction(U(SCopy));
        copy->setObjectName("CopyItem");
        copy->setShortcut(QKeySequence::Copy);
        copy->setEnabled(ResultMemo->textCursor().hasSelection());
        // exec returns null when the menu is closed without a choice, so nothing is copied then.
        if (menu.exec(ResultMemo->mapToGlobal(At)) == copy) ResultMemo->copy();
    });
}

int TPLDesignResultsDlg::Kind() const
{
    return dump_->ResultKind;
}

bool TPLDesignResultsDlg::IsIndicative() const
{
    return IndicativeRadioButton->isChecked();
}

// Measures a text in pixels as the report view would lay it out, in the view's font or, for a
// PointSize above 0, in that font at the given size. The report builder calls it through the
// function passed in BuildTextReport.
int TPLDesignResultsDlg::TextWidth(const std::string& Text, int PointSize) const
{
    // Tabs advance to the report view's tab stops.
    QFont font = ResultMemo->font();
    if (PointSize > 0) font.setPointSize(PointSize);
    const QFontMetrics m(font);
    int x = 0;
    std::string run;
    // The characters between tabs are measured as one run, not one by one, so kerning counts and
    // the bytes of a multi-byte UTF-8 character stay together. A tab byte cannot occur inside such
    // a character, so splitting there is correct.
    auto flush = [&] {
        x += m.horizontalAdvance(Q(run));
        run.clear();
    };
    for (char c : Text) {
        if (c == '\t') {
            flush();
            // Moves to the next stop strictly beyond x: with stops at 48 pixels, x = 50 goes to
            // 96, and x = 48, already on a stop, also goes to 96.
            x = (x / kTabStop + 1) * kTabStop;
        } else {
            run += c;
        }
    }
    flush();
    return x;
}

// Reads the dump and sets the captions and visibility that depend on its kind. Returns false for a
// missing file, before the dump is touched, and for a failed read, after hiding the chart, its
// options and the report. FormShow turns false into the message on the cover.
bool TPLDesignResultsDlg::ReadDesignResults()
{
    std::string file = DumpFileName;
    // A name set on the window goes before the program's current dump file.
    if (file.empty() && HasGlobals()) file = Globals().GetDumpFileName();
    std::error_code ec;
    // The error_code form reports a path that cannot be examined as not existing instead of
    // throwing, so the caller gets a plain false.
    if (file.empty() || !std::filesystem::exists(file, ec)) return false;
    dump_->FileName = file;
    // Read within a run, under its wait window: the window keeps its turns.
    dump_->OnSectionRead = [] {
        if (HasUserInterface() && UserInterface().IsWaitShown()) UserInterface().ProcessEvents();
    };
    const bool read = dump_->ReadResults();
    dump_->OnSectionRead = nullptr;
    if (!read) {
        itsChart->hide();
        ChartOptionsPanel->hide();
        ResultMemo->hide();
        return false;
    }
    StandinNoticeLabel->setVisible(dump_->CalculatedWithStandin);
    // The kind is known from here on, since it comes from the dump just read.
    const TPLDesignResultsParts p = PartsForKind(Kind(), IsIndicative());
    ChartOptionsPanel->setVisible(p.ChartOptions);
    Gt1bLabel1->setVisible(p.GEOLabels);
    Gt1bLabel2->setVisible(p.GEOLabels);
    GTHintLabel->setVisible(p.GEOLabels);
    const int k = Kind();
    // Kinds other than 0 and 1 fall through to the tension captions.
    LowerLabel->setText(U(k == 0 ? SLowerRcd : k == 1 ? SLowerRcNet : SLowerTension));
    UpperLabel->setText(U(k == 0 ? SUpperRcd : k == 1 ? SUpperRcNet : SUpperTension));
    return true;
}

// Sets up the window on its first show; later shows run the base class part and keep the results
// and selections as they are. The order matters: the dump must be read before the lists can be
// filled, and the lists must be filled before a page is drawn.
void TPLDesignResultsDlg::FormShow()
{
    TKForm::FormShow();
    if (shown_) return;
    shown_ = true;
    // Held until the lists and buttons are set, otherwise each change below would start a drawing
    // with half-filled lists.
    filling_ = true;
    InitialForceIndex = -1;
    FilterOn = false;
    LowerLimit = UpperLimit = 0;
    ShowChart = true;
    Eurocode7RadioButton->setChecked(true);
    try {
        ResultsRead = ReadDesignResults();
    } catch (...) {
        // Without this reset the handlers would stay silent for the rest of the window's life.
        filling_ = false;
        throw;
    }
    if (!ResultsRead) {
        // The message label lies on the chart page, so that page must be in front. The return
        // leaves ResultsRead false, which makes DrawResultChart and BuildTextReport do nothing
        // from then on.
        DesignResultsPageControl->setCurrentWidget(ChartTabSheet);
        CoverPanel->setText(U(SNotRead));
        CoverPanel->show();
        itsChart->hide();
        ChartOptionsPanel->hide();
        filling_ = false;
        return;
    }
    ApplyRtdChoice();
    const int k = Kind();
    // These kinds have no chart page, so the report is opened instead.
    if (k == 2 || k == 3 || k == 7 || k == 8) ShowChart = false;
    CoverPanel->clear();
    CoverPanel->hide();
    lists_ = FillChartLists(*dump_, IsIndicative());
    FillList(ForceComboBox, lists_.Forces, InitialForceIndex >= 0 ? InitialForceIndex : lists_.ForceSelected);
    // Entry 0 is "None" for kind 6, so a preset of 0 moves to the first real CPT.
    if (k == 6 && InitialCPTIndex == 0) InitialCPTIndex = 1;
    FillList(CPTComboBox, lists_.CPTs, InitialCPTIndex);
    // Two entries mean "All pile types" plus a single type; that type is then selected directly,
    // as both would show the same piles.
    if (k == 1 && lists_.PileTypes.size() == 2) InitialPileTypeIndex = 1;
    FillList(PileTypeComboBox, lists_.PileTypes, InitialPileTypeIndex);
    FillList(PileGroupComboBox, lists_.PileGroups, InitialPileGroupIndex);
    Limit1bRadioButton->setChecked(!LimitStateSLS);
    Limit2RadioButton->setChecked(LimitStateSLS);
    const TPLDesignResultsParts p = PartsForKind(k, IsIndicative());
    Limit1bRadioButton->setVisible(p.LimitStateButtons);
    Limit2RadioButton->setVisible(p.LimitStateButtons);
    PileTypeComboBox->setVisible(p.PileTypeList);
    PileTypeLabel->setVisible(p.PileTypeList);
    PileGroupComboBox->setVisible(p.PileGroupList);
    PileGroupLabel->setVisible(p.PileGroupList);
    if (InitialPileGroupIndex > 0) ShowPileGroupInfo(InitialPileGroupIndex);
    filling_ = false;
    // The page is chosen before the parts are hidden. For kinds 2, 3, 7 and 8 the chart tab is
    // then no longer current when it disappears, so Qt need not switch tabs by itself.
    ShowCurrentPage();
    ShowPartsForKind();
}

// Refills a combo box without waking its handler. The old value of filling_ is put back rather
// than false, so a call from within FormShow leaves the outer guard in force.
void TPLDesignResultsDlg::FillList(QComboBox* Box, const std::vector<std::string>& Items, int Selected)
{
    const bool was = filling_;
    filling_ = true;
    Box->clear();
    for (const std::string& s : Items) Box->addItem(Q(s));
    // A selection outside the list moves to the nearest entry: with three items, 7 becomes 2 and
    // -1 becomes 0. The empty list is handled apart, because clamp requires a lower bound not
    // above the upper one and would get 0 and -1.
    Box->setCurrentIndex(Items.empty() ? -1 : std::clamp(Selected, 0, static_cast<int>(Items.size()) - 1));
    filling_ = was;
}

// Replaces the force list for the current Rt;d choice and returns to that list's default
// selection. lists_ changes along with the combo box, because drawing passes lists_ together with
// the box's index and the two must match.
void TPLDesignResultsDlg::FillForceList()
{
    int selected = -1;
    const std::vector<std::string> forces = ForceItems(Kind(), IsIndicative(), selected);
    lists_.Forces = forces;
    lists_.ForceSelected = selected;
    FillList(ForceComboBox, forces, selected);
}

// Shows or hides the sort buttons and the CPT list for the current Rt;d choice, then refills the
// forces. Without results there is no kind to build forces for, so the list is left alone.
void TPLDesignResultsDlg::ApplyRtdChoice()
{
    const bool show = PartsForKind(Kind(), IsIndicative()).SortAndCPTList;
    SortRadioGroup->setVisible(show);
    CPTComboBox->setVisible(show);
    CPTLabel->setVisible(show);
    if (ResultsRead) FillForceList();
}

// Applies the parts table to the tabs and panels. indexOf finds the tab by its page, so this does
// not depend on the order in which the tabs were added.
void TPLDesignResultsDlg::ShowPartsForKind()
{
    const TPLDesignResultsParts p = PartsForKind(Kind(), IsIndicative());
    ShowResultsRtdPanel->setVisible(p.RtdChoice);
    DesignResultsPageControl->setTabVisible(DesignResultsPageControl->indexOf(TextTabSheet), p.TextPage);
    DesignResultsPageControl->setTabVisible(DesignResultsPageControl->indexOf(ChartTabSheet), p.ChartPage);
    DesignResultsPageControl->setVisible(p.PageControl);
    TextOptionsPanel->setVisible(p.TextOptions);
}

// Brings the page named by ShowChart to the front and renews its content. filling_ covers just the
// tab change, which would otherwise call this method again through currentChanged, and is restored
// before the drawing or building starts.
void TPLDesignResultsDlg::ShowCurrentPage()
{
    const bool was = filling_;
    filling_ = true;
    if (ShowChart) {
        DesignResultsPageControl->setCurrentWidget(ChartTabSheet);
        // The name box follows the group list here as well, since FormShow fills that list with
        // its handler silenced.
        PileGroupInfoGroupBox->setVisible(Kind() == 6 && PileGroupComboBox->currentIndex() > 0);
        filling_ = was;
        DrawResultChart();
    } else {
        DesignResultsPageControl->setCurrentWidget(TextTabSheet);
        filling_ = was;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            BuildTextReport();
        } catch (...) {
            // Override cursors form a stack in Qt, so each set needs its restore, also on the way
            // out through an exception; otherwise the wait cursor would remain.
            QApplication::restoreOverrideCursor();
            throw;
        }
        QApplication::restoreOverrideCursor();
    }
}

// Rebuilds the report unless the filter is on with an empty range. Equal limits are refused too,
// so switching the filter on with both fields at 0 gives the warning. The report on screen then
// stays as it was. With the filter off the limits do not matter.
void TPLDesignResultsDlg::ApplyFilter()
{
    if (FilterOn && LowerLimit >= UpperLimit) {
        ShowMessageDialog(UIText(SLimitsWrong), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    BuildTextReport();
}

// Builds the whole report anew from the dump and the current settings and writes it into the view.
// There is no partial update: a changed order, filter or Rt;d choice runs through here in full.
void TPLDesignResultsDlg::BuildTextReport()
{
    if (!ResultsRead) return;
    ++BuildCount;
    // The report measures its texts through this callback, so its layout follows the font of the
    // view that will show them.
    TPLDesignResultsReport report(*dump_, GetOutputLanguage(), [this](const std::string& S, int PointSize) {
        return TextWidth(S, PointSize);
    });
    if (HasVersionInfo()) {
        report.ProductName = VersionInfo().GetProductName();
        report.FileVersion = VersionInfo().GetFileVersion();
    }
    report.InputBaseName = std::filesystem::path(dump_->FileName).stem().string();
    report.DateText = QDate::currentDate().toString(QLocale().dateFormat(QLocale::ShortFormat)).toStdString();
    report.OrderByCPT = OrderByCPT;
    report.FilterOn = FilterOn;
    report.LowerLimit = LowerLimit;
    report.UpperLimit = UpperLimit;
    report.Indicative = IsIndicative();
    const std::vector<TPLReportViewLine> lines = report.Build();
    // The columns stand where the widest text of each (heading or value) ends, in the view's font.
    const auto fontOf = [this](const TPLReportViewLine& Line) {
        QFont font = ResultMemo->font();
        font.setPointSize(Line.PointSize);
        font.setBold(Line.Bold);
        return font;
    };
    // Widths are taken as fractions of a pixel here, unlike TextWidth, which adds up whole pixels.
    const auto width = [&](const std::string& Text, const TPLReportViewLine& Line) {
        return QFontMetricsF(fontOf(Line)).horizontalAdvance(Q(Text));
    };
    // An otherwise empty line, used to get the 9 point font in which the four spaces passed below
    // are measured.
    TPLReportViewLine heading;
    heading.PointSize = 9;
    // One list of tab stops per report line, read by the same index as lines in the loop below.
    const std::vector<std::vector<double>> tabs = ReportTabPositions(
        lines, width, QFontMetricsF(fontOf(heading)).horizontalAdvance(QStringLiteral("    ")));
    ResultMemo->clear();
    QTextCursor cursor(ResultMemo->document());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TPLReportViewLine& line = lines[i];
        QTextCharFormat f;
        f.setFontPointSize(line.PointSize);
        f.setFontWeight(line.Bold ? QFont::Bold : QFont::Normal);
        f.setForeground(line.Red ? QColor(Qt::red) : QColor(Qt::black));
        QTextBlockFormat block;
        QList<QTextOption::Tab> stops;
        for (double x : tabs[i])
            stops.append(QTextOption::Tab(x, QTextOption::LeftTab));
        block.setTabPositions(stops);
        // A cleared document still holds one empty block. The first line uses that block and the
        // later ones insert their own; inserting for the first line too would leave a blank line
        // at the top.
        if (i == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        cursor.insertText(Q(line.Text), f);
    }
    // Inserting moved through the text to its end, so the view is sent back to the first line.
    ResultMemo->moveCursor(QTextCursor::Start);
}

// Collects the selections as the drawing code expects them, with -1 for an empty list. The limit
// state comes from the stored member, the Rt;d choice from the button itself.
TPLChartChoice TPLDesignResultsDlg::Choice() const
{
    TPLChartChoice c;
    c.CPT = CPTComboBox->count() ? CPTComboBox->currentIndex() : -1;
    c.Force = ForceComboBox->count() ? ForceComboBox->currentIndex() : -1;
    c.PileType = PileTypeComboBox->count() ? PileTypeComboBox->currentIndex() : -1;
    c.PileGroup = PileGroupComboBox->count() ? PileGroupComboBox->currentIndex() : -1;
    c.LimitStateSLS = LimitStateSLS;
    c.Indicative = IsIndicative();
    return c;
}

// Draws the chart for the current selections. The legend's rows per column depend on the control's
// present height, so they are computed at each drawing. For a height of 500, a title of 20 and
// data text of 15 pixels: 500 - 44 = 456, 456 div 15 = 30, less 4 gives 26 rows.
void TPLDesignResultsDlg::DrawResultChart()
{
    if (!ResultsRead) return;
    TPLChartChoice c = Choice();
    TUIChart& chart = itsChart->Chart();
    const QFontMetrics title(QFont(Q(chart.FontLegendTitle().Name), chart.FontLegendTitle().Size));
    const QFontMetrics data(QFont(Q(chart.FontLegendData().Name), chart.FontLegendData().Size));
    const int rows = LegendRowsPerColumn(itsChart->height(), title.height(), data.height());
    ::DrawResultChart(chart, *dump_, lists_, c, rows);
    // The drawing may have changed the CPT choice from 0 to 1 for kind 6. FillList makes the box
    // follow with its handler silenced, so no second drawing starts.
    if (c.CPT != CPTComboBox->currentIndex()) FillList(CPTComboBox, lists_.CPTs, c.CPT);
    itsChart->update();
}

// Lists the pile names of one group. The group number equals the list index, as entry 0 is "All
// pile groups" and entry 1 is group 1.
void TPLDesignResultsDlg::ShowPileGroupInfo(int Group)
{
    PileGroupInfoRichEdit->clear();
    for (const std::string& line : TPLDesignResultsReport::PileNameLines(*dump_, Group, 3))
        PileGroupInfoRichEdit->append(Q(line));
}

// Prints the page that is in front: the report straight from the text view, or the chart inside
// the project's page frame. Both ways share one print dialog, so its FrameControl is reset for the
// report.
void TPLDesignResultsDlg::PrintResults()
{
    try {
        TKPrinterHelper::CheckPrinter();
        const std::string file =
            HasGlobals() ? std::filesystem::path(Globals().InputFileName).filename().string() : std::string();
        // Static, so that the reference taken below stays valid when there are no project
        // settings.
        static const TKProjectSettings kDefaults;
        const TKProjectSettings& settings = HasProjectSettings() ? ProjectSettings() : kDefaults;
        MemoPrintDialog->GraphControl = nullptr;
        // A name already in the dialog is kept; the window title serves as the first proposal.
        if (MemoPrintDialog->ProposedFileName.empty())
            MemoPrintDialog->ProposedFileName = DrawingPdfFileName(windowTitle().toStdString());
        MemoPrintDialog->OnShow = [this](QDialog& d) { TKWindowUtils::CenterWindowOnWindow(window(), &d); };
        if (!ShowChart) {
            // The report view on the page, inside 9 % left, 4 % right and 3.4 % top and bottom.
            MemoPrintDialog->FrameControl = nullptr;
            if (!MemoPrintDialog->Execute(this)) return;
            QPrinter& printer = TKPrinterHelper::Printer();
            // The printer object is shared with other print jobs, so the margins set for this
            // report are undone after printing.
            const QPageLayout saved = printer.pageLayout();
            printer.setDocName(windowTitle() + "-" + Q(file));
            const QRectF page = printer.pageLayout().fullRectPoints();
            // Margins in points from the full sheet: an A4 page of 595 by 842 points gets about
            // 53.6 left, 23.8 right and 28.6 at top and bottom.
            printer.setPageMargins(QMarginsF(0.09 * page.width(), 0.034 * page.height(), 0.04 * page.width(),
                                             0.034 * page.height()),
                                   QPageLayout::Point);
            {
                // Commit comes after the printing, so an exception in print() leaves the target
                // uncommitted. The braces end the target before the page layout is put back.
                TKPdfPrintTarget target(printer);
                ResultMemo->print(&printer);
                target.Commit();
            }
            printer.setPageLayout(saved);
            return;
        }
        // The chart in the page frame with the project's title block; a legend too long for the
        // sheet goes on to a second one.
        TKPageFrame frame;
        PrepareFrameForPrinting(frame, settings);
        // The chart's title block names the program and the project file in its main title field
        // (where other drawings put the third project title), not in the corner field.
        if (!frame.Texts.ProgramLine.empty()) {
            frame.Texts.Text21c = frame.Texts.ProgramLine;
            frame.Texts.ProgramLine.clear();
        }
        TKChartSheets::InstallInto(std::make_shared<TKChartSheets>(std::vector<TUIChartControl*>{itsChart}, false), frame);
        const std::string product = HasVersionInfo() ? VersionInfo().GetProductName() : std::string("Pylora");
        TKPrinterHelper::PrintFrame(this, frame, product + " - " + file, MemoPrintDialog.get(), settings);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

namespace {

// The paper of the current printer [mm] in the orientation of page 1.
void PaperOfPlots(const TKProjectSettings& settings, double& width, double& height)
{
    const TKPrinterMetrics m = TKPrinterHelper::GetMetrics();
    // Device pixels to millimetres: 4960 pixels at 600 dots per inch give 4960 * 25.4 / 600, about
    // 210 mm. The lower bound of 1 keeps a printer that reports 0 dots per inch from causing a
    // division by zero.
    const double w = m.PhysicalWidth * 25.4 / std::max(1.0, m.DpiX), h = m.PhysicalHeight * 25.4 / std::max(1.0, m.DpiY);
    const bool landscape = settings.GetPageOrientation(1) == 1;
    // The sides are ordered by size rather than swapped, so the result is right whether or not the
    // printer already reports its sheet turned: 210 by 297 becomes 297 wide in landscape.
    width = landscape ? std::max(w, h) : std::min(w, h);
    height = landscape ? std::min(w, h) : std::max(w, h);
}

// Returns the project's settings, or static defaults without a project. Either way the reference
// outlives the call, which the preview needs as it keeps the address.
const TKProjectSettings& PlotSettings()
{
    static const TKProjectSettings kDefaults;
    return HasProjectSettings() ? ProjectSettings() : kDefaults;
}

} // namespace

// Shows the chart as it would be printed; with the report in front it does nothing. The printer's
// orientation is set first, so the preview works with the sheet of page 1.
void TPLDesignResultsDlg::PreviewChart()
{
    if (!ShowChart) return;
    try {
        const TKProjectSettings& settings = PlotSettings();
        TKPrinterHelper::SetOrientation(settings.GetPageOrientation(1));
        // Declared before the dialog and therefore destroyed after it, as the dialog holds a
        // pointer to the frame.
        TKPageFrame frame;
        PrepareFrameForPrinting(frame, settings);
        TKChartSheets::InstallInto(std::make_shared<TKChartSheets>(std::vector<TUIChartControl*>{itsChart}, false), frame);
        TKPrintPreviewFrameDlg dlg(this);
        dlg.Settings = &settings;
        dlg.FrameControl = &frame;
        // Printing from the preview takes the normal route, which builds a frame of its own and
        // asks through the print dialog.
        dlg.OnPrint = [this](TKPrintPreviewDlg&) { PrintResults(); };
        if (previewPageSetup_) dlg.OnPageSetup = [setup = previewPageSetup_](TKPrintPreviewDlg&) { setup(); };
        // A hook that is set receives the dialog in place of the modal exec(), so the preview can
        // be driven without waiting for a user.
        if (DialogHook)
            DialogHook(dlg);
        else
            dlg.exec();
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

// Writes the chart with its page frame to a metafile, on the sheet size of the current printer.
// Like the preview it does nothing while the report is in front.
void TPLDesignResultsDlg::ExportChart()
{
    if (!ShowChart) return;
    try {
        const std::string fileName = AskMetafileName(this, std::string());
        // An empty name ends the export before a frame is built or a file written.
        if (fileName.empty()) return;
        const TKProjectSettings& settings = PlotSettings();
        TKPageFrame frame;
        PrepareFrameForPrinting(frame, settings);
        TKChartSheets::InstallInto(std::make_shared<TKChartSheets>(std::vector<TUIChartControl*>{itsChart}, false), frame);
        double w = 0, h = 0;
        PaperOfPlots(settings, w, h);
        WriteSheetMetafile(frame, w, h, fileName);
        ShowExportComplete(this, fileName, DialogHook);
    } catch (const std::exception& e) {
        TKWindowUtils::ShowException(e);
    }
}

void TPLDesignResultsDlg::HelpButtonClick()
{
    // The window's help keyword is empty: the manual opens at its start.
    if (!TKManual::FindProgramManual().empty()) TKWindowUtils::OpenManual(this);
}

// Takes F1 without modifiers as the help key and reports it as handled; other keys, and F1 with
// Shift or Ctrl, go to the base class.
bool TPLDesignResultsDlg::FormKeyDown(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        HelpButtonClick();
        return true;
    }
    return TKForm::FormKeyDown(event);
}

// Copies what is in front: the chart as an image of the control at its present size, the selected
// part of the report, or without a selection the whole report as plain text, which drops fonts and
// colours.
void TPLDesignResultsDlg::ExportClipboardActionExecute()
{
    if (ShowChart)
        QApplication::clipboard()->setImage(itsChart->grab().toImage());
    else if (ResultMemo->textCursor().hasSelection())
        ResultMemo->copy();
    else
        QApplication::clipboard()->setText(ResultMemo->toPlainText());
}

std::string TPLDesignResultsDlg::LowerLabelText() const
{
    return LowerLabel->text().toStdString();
}
