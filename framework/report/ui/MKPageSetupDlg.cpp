/*
 * Lets the user edit paper size, orientation, margins and printed axes for one or more pages, and
 * carries the result to the printer and the project settings. The dialog object holds the data;
 * the window it creates shows one page at a time and writes into the owner's Pages. LoadPage fills
 * the controls from a page and SavePage checks and stores them, so SavePage has to succeed before
 * a tab change, an autofit or OK goes on. Margins lie in Pages in millimetres and are converted at
 * the edits, whereas PaperSize and Margins are integers in thousandths of an inch or hundredths of
 * a millimetre.
 */
#include "MKPageSetupDlg.h"

#include <algorithm>
#include <cmath>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKFrameUIStrings.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKPrinterHelper.h"
#include "MKProjectSettings.h"
#include "MKWindowUtils.h"

namespace {

QString T(const TSL& text)
{
    return QString::fromStdString(UIText(text));
}

// One hook shared by all dialogs. Being a local static it is built on first use, so it can be set
// at any time; an empty one means the window runs normally.
TKPageSetupDialog::TExecHook& Hook()
{
    static TKPageSetupDialog::TExecHook hook;
    return hook;
}

// The paper sizes offered.
const QPageSize::PageSizeId kPaperSizes[] = {QPageSize::A4, QPageSize::A3, QPageSize::A5, QPageSize::Letter,
                                             QPageSize::Legal};

// The sample sheet: the page's proportions in its orientation with its margins drawn in.
class TSamplePage : public QWidget {
public:
    explicit TSamplePage(TKPageSetupWindow& window) : window_(window)
    {
        setObjectName("SamplePage");
        setMinimumSize(150, 150);
    }
    // Paper size in millimetres as already turned to the orientation; the sample does not swap the
    // sides itself.
    double PaperW = 210, PaperH = 297;
    double Left = 10, Right = 10, Top = 10, Bottom = 10;  // [mm]

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF room = QRectF(rect()).adjusted(10, 10, -10, -10);
        if (PaperW <= 0 || PaperH <= 0 || room.isEmpty()) return;
        const QSizeF size = QSizeF(PaperW, PaperH).scaled(room.size(), Qt::KeepAspectRatio);
        const QRectF sheet(room.left() + (room.width() - size.width()) / 2, room.top() + (room.height() - size.height()) / 2,
                           size.width(), size.height());
        p.fillRect(sheet.translated(3, 3), QColor(90, 90, 90));
        p.fillRect(sheet, Qt::white);
        p.setPen(Qt::black);
        p.drawRect(sheet);
        // Pixels per millimetre of the sample. In a room of 130 x 130 pixels an A4 portrait sheet
        // is 91.9 x 130, so k is about 0.44 and a 10 mm margin takes 4.4 pixels.
        const double k = sheet.width() / PaperW;
        const QRectF body = sheet.adjusted(Left * k, Top * k, -Right * k, -Bottom * k);
        // Margins that meet or cross leave no body, and then only the bare sheet is shown.
        if (body.width() > 0 && body.height() > 0) {
            p.setPen(QPen(QColor(120, 120, 120), 1, Qt::DashLine));
            p.drawRect(body);
            p.setPen(QPen(QColor(170, 170, 170), 1));
            // Grey lines every 5 pixels stand for the page's content.
            for (double y = body.top() + 4; y < body.bottom() - 2; y += 5)
                p.drawLine(QPointF(body.left() + 3, y), QPointF(body.right() - 3, y));
        }
    }

private:
    [[maybe_unused]] TKPageSetupWindow& window_;
};

} // namespace

// ---- TKPageSetupDialog ------------------------------------------------------------------------------

TKPageSetupDialog::TKPageSetupDialog()
{
    GetDefaults();
}

bool TKPageSetupDialog::UsesInches() const
{
    if (measurements_ == pmInches) return true;
    if (measurements_ == pmMillimeters) return false;
    // Without an explicit unit the locale decides, and every system other than metric counts as
    // inches.
    return QLocale().measurementSystem() != QLocale::MetricSystem;
}

void TKPageSetupDialog::SetMeasurements(TPSMeasurements value)
{
    const bool wasInches = UsesInches();
    measurements_ = value;
    const bool inches = UsesInches();
    if (wasInches != inches) {
        const double f = inches ? 1 / 2.54 : 2.54;
        auto conv = [f](int v) { return int(std::lround(v * f)); };
        PaperSize = {conv(PaperSize.X), conv(PaperSize.Y)};
        for (TPSRect* r : {&MinimumMargins, &Margins})
            *r = {conv(r->Left), conv(r->Right), conv(r->Top), conv(r->Bottom)};
    }
    GetDefaults();
}

void TKPageSetupDialog::GetDefaults()
{
    // Thousandths of an inch first, as the printer reports them; without a printer Letter and
    // quarter-inch margins.
    int w = 8500, h = 11000;
    // The fields are in the order left, right, top, bottom, as in all the rectangles filled here.
    TPSRect min{250, 250, 250, 250};
    if (TKPrinterHelper::IsPrinterAvailable()) {
        const TKPrinterMetrics m = TKPrinterHelper::GetMetrics();
        const TKMarginsMM mm = MinimumMarginsMM(m);
        auto thou = [](double millimetres) { return int(std::lround(millimetres / 25.4 * 1000)); };
        w = thou(m.PhysicalWidth * 25.4 / std::max(1.0, m.DpiX));
        // Device pixels go through millimetres to thousandths of an inch: 2480 pixels at 300 dpi
        // give 8267. The lower bound of 1 keeps a resolution of zero from dividing.
        h = thou(m.PhysicalHeight * 25.4 / std::max(1.0, m.DpiY));
        min = {thou(mm.Left), thou(mm.Right), thou(mm.Top), thou(mm.Bottom)};
    }
    if (UsesInches()) {
        PaperSize = {w, h};
        MinimumMargins = min;
        Margins = min;
    } else {
        // One thousandth of an inch is 2.54 hundredths of a millimetre, so 8500 becomes 21590, or
        // 215.9 mm, and a margin of 250 becomes 635.
        auto metric = [](int v) { return int(std::lround(v * 2.54)); };
        PaperSize = {metric(w), metric(h)};
        MinimumMargins = {metric(min.Left), metric(min.Right), metric(min.Top), metric(min.Bottom)};
        Margins = MinimumMargins;
    }
}

bool TKPageSetupDialog::DoPrinter(QWidget* window)
{
    // The result tells the caller whether a printer callback was there to be run, not what it did.
    if (!OnPrinter) return false;
    OnPrinter(*this, window);
    return true;
}

TKPageSetupDialog::TExecHook TKPageSetupDialog::SetExecHook(TExecHook hook)
{
    // The former hook is handed back so that the caller can put it in place again afterwards.
    TExecHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

QDialog* TKPageSetupDialog::CreateWindow(QWidget* parent)
{
    // The window keeps a reference to this dialog, so the dialog must outlive it; the caller owns
    // the window.
    return new TKPageSetupWindow(*this, parent);
}

bool TKPageSetupDialog::Execute(QWidget* parent)
{
    // The window is destroyed on leaving this function even when it has a parent, and Qt then
    // takes it off the parent's list of children.
    std::unique_ptr<QDialog> window(CreateWindow(parent));
    if (Centered && parent) TKWindowUtils::CenterWindowOnWindow(parent->window(), window.get());
    // A hook takes the place of the modal loop: it receives the finished window, and its return
    // value is read as the dialog's result code.
    const int result = Hook() ? Hook()(*window) : window->exec();
    if (result != QDialog::Accepted) return false;
    // The paper of the chosen size goes to the printer.
    auto* w = static_cast<TKPageSetupWindow*>(window.get());
    const QPageSize size(QPageSize::PageSizeId(w->PaperSizeCombo->currentData().toInt()));
    TKPrinterHelper::Printer().setPageSize(size);
    const QSizeF mm = size.size(QPageSize::Millimeter);
    // Converts millimetres to the stored unit. A4 becomes 21000 x 29700 in hundredths of a
    // millimetre or 8268 x 11693 in thousandths of an inch; the sides are not swapped for
    // landscape.
    const double f = UsesInches() ? 1000 / 25.4 : 100;
    PaperSize = {int(std::lround(mm.width() * f)), int(std::lround(mm.height() * f))};
    const int page = Pages.CurrentPage();
    // Only the page that was current at OK supplies the dialog's Margins; the margins of the other
    // pages are read from Pages.
    Margins = {int(std::lround(Pages.GetMarginLeft(page) * f)), int(std::lround(Pages.GetMarginRight(page) * f)),
               int(std::lround(Pages.GetMarginTop(page) * f)), int(std::lround(Pages.GetMarginBottom(page) * f))};
    return true;
}

// ---- The window --------------------------------------------------------------------------------------

TKPageSetupWindow::TKPageSetupWindow(TKPageSetupDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner)
{
    setObjectName("PageSetupDialog");
    setWindowTitle(T(SKPsCaption));
    auto* layout = new QVBoxLayout(this);
    PageTabs = new QTabBar;
    PageTabs->setObjectName("PageTabs");
    PageTabs->setExpanding(false);
    layout->addWidget(PageTabs);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* paperBox = new QGroupBox(T(SKPsPaper));
    auto* pf = new QFormLayout(paperBox);
    PaperSizeCombo = new QComboBox;
    PaperSizeCombo->setObjectName("PaperSize");
    // Each entry carries its page size id as data, which the sample and Execute read back; the
    // displayed name is never parsed.
    for (QPageSize::PageSizeId id : kPaperSizes) PaperSizeCombo->addItem(QPageSize::name(id), int(id));
    const QPageSize current = TKPrinterHelper::Printer().pageLayout().pageSize();
    // A printer paper that is not among those offered gives index -1, which is raised to the first
    // entry, A4.
    PaperSizeCombo->setCurrentIndex(std::max(0, PaperSizeCombo->findData(int(current.id()))));
    PaperSourceCombo = new QComboBox;
    PaperSourceCombo->addItem(T(SKPsAutomatic));
    pf->addRow(T(SKPsSize), PaperSizeCombo);
    pf->addRow(T(SKPsSource), PaperSourceCombo);
    left->addWidget(paperBox);

    auto* orientBox = new QGroupBox(T(SKPsOrientation));
    auto* ov = new QVBoxLayout(orientBox);
    PortraitRadio = new QRadioButton(T(SKPsPortrait));
    PortraitRadio->setObjectName("Portrait");
    LandscapeRadio = new QRadioButton(T(SKPsLandscape));
    LandscapeRadio->setObjectName("Landscape");
    auto* orientGroup = new QButtonGroup(this);
    orientGroup->addButton(PortraitRadio, 0);
    orientGroup->addButton(LandscapeRadio, 1);
    ov->addWidget(PortraitRadio);
    ov->addWidget(LandscapeRadio);
    auto* marginsBox = new QGroupBox(T(SKPsMargins));
    auto* mg = new QGridLayout(marginsBox);
    // Creates one captioned edit and stores it in the member passed by reference. Each logical
    // column takes two grid columns, so column 1 puts its label in 2 and its edit in 3. The buddy
    // lets the label's shortcut key focus the edit.
    auto edit = [&](QLineEdit*& e, const char* name, const TSL& caption, int row, int col) {
        e = new QLineEdit;
        e->setObjectName(name);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(90);
        auto* l = new QLabel(T(caption));
        l->setBuddy(e);
        mg->addWidget(l, row, col * 2);
        mg->addWidget(e, row, col * 2 + 1);
    };
    edit(LeftEdit, "MarginLeft", SKPsLeft, 0, 0);
    edit(RightEdit, "MarginRight", SKPsRight, 0, 1);
    edit(TopEdit, "MarginTop", SKPsTop, 1, 0);
    edit(BottomEdit, "MarginBottom", SKPsBottom, 1, 1);
    auto* row = new QHBoxLayout;
    row->addWidget(orientBox);
    row->addWidget(marginsBox, 1);
    left->addLayout(row);

    auto* axesRow = new QHBoxLayout;
    PrintAxesLabel = new QLabel(T(SKPsPrintAxes));
    PrintAxesCombo = new QComboBox;
    PrintAxesCombo->setObjectName("PrintAxes");
    PrintAxesLabel->setBuddy(PrintAxesCombo);
    axesRow->addWidget(PrintAxesLabel);
    axesRow->addWidget(PrintAxesCombo, 1);
    left->addLayout(axesRow);
    body->addLayout(left, 1);

    auto* sampleBox = new QGroupBox(T(SKPsSample));
    auto* sv = new QVBoxLayout(sampleBox);
    SamplePage = new TSamplePage(*this);
    sv->addWidget(SamplePage);
    body->addWidget(sampleBox);
    layout->addLayout(body, 1);

    auto* bottom = new QHBoxLayout;
    AutofitButton = new QPushButton(T(SKPsAutofit));
    AutofitButton->setObjectName("Autofit");
    SaveAsDefaultCheck = new QCheckBox(T(SKPsSaveAsDefault));
    SaveAsDefaultCheck->setObjectName("SaveAsDefault");
    bottom->addWidget(AutofitButton);
    bottom->addWidget(SaveAsDefaultCheck);
    bottom->addStretch(1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    OKButton = buttons->button(QDialogButtonBox::Ok);
    OKButton->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(T(SKPsCancel));
    PrinterButton = buttons->addButton(T(SKPsPrinterButton), QDialogButtonBox::ActionRole);
    PrinterButton->setObjectName("Printer");
    // The button's state is fixed here, so OnPrinter has to be assigned before the window is
    // created.
    PrinterButton->setEnabled(bool(owner_.OnPrinter));
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    // OK goes to the window's own accept, which can refuse to close; Cancel rejects directly.
    connect(buttons, &QDialogButtonBox::accepted, this, &TKPageSetupWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(AutofitButton, &QPushButton::clicked, this, [this] {
        // Exceptions are caught inside the slot because Qt does not support letting them pass
        // through its event loop.
        try {
            Autofit();
        } catch (const std::exception& e) {
            TKWindowUtils::ShowException(e);
        }
    });
    connect(PrinterButton, &QPushButton::clicked, this, [this] {
        try {
            owner_.DoPrinter(this);
        } catch (const std::exception& e) {
            TKWindowUtils::ShowException(e);
        }
    });
    // The lambda captures nothing but the window pointer, since it is stored and called long after
    // the constructor's locals are gone.
    auto refreshSample = [this] {
        auto* s = static_cast<TSamplePage*>(SamplePage);
        const QSizeF mm = QPageSize(QPageSize::PageSizeId(PaperSizeCombo->currentData().toInt())).size(QPageSize::Millimeter);
        const bool land = LandscapeRadio->isChecked();
        // Page sizes come in portrait form, so landscape swaps the sides: A4 turns from 210 x 297
        // into 297 x 210.
        s->PaperW = land ? mm.height() : mm.width();
        s->PaperH = land ? mm.width() : mm.height();
        const bool inches = owner_.UsesInches();
        auto value = [inches](QLineEdit* e, double fallback) {
            const std::optional<double> v = ParsePageMargin(e->text().toStdString(), inches);
            // Text that does not parse, as may happen halfway through typing, keeps the margin
            // last drawn and raises no message.
            return v ? *v : fallback;
        };
        s->Left = value(LeftEdit, s->Left);
        s->Right = value(RightEdit, s->Right);
        s->Top = value(TopEdit, s->Top);
        s->Bottom = value(BottomEdit, s->Bottom);
        s->update();
    };
    refresh_ = refreshSample;
    // This signal comes only from user clicks. A radio button set by code does not raise it, which
    // is why LoadPage refreshes the sample itself.
    connect(orientGroup, &QButtonGroup::idClicked, this, refreshSample);
    connect(PaperSizeCombo, &QComboBox::currentIndexChanged, this, refreshSample);
    // These signals also fire when code sets the text, so margins raised by Autofit show up in the
    // sample at once.
    for (QLineEdit* e : {LeftEdit, RightEdit, TopEdit, BottomEdit}) connect(e, &QLineEdit::textChanged, this, refreshSample);
    connect(PageTabs, &QTabBar::currentChanged, this, [this](int i) { TabChanged(i); });

    // Showing: the items, the tabs, the current page.
    for (int i = 1; i <= owner_.Pages.ItemCount(); ++i)
        PrintAxesCombo->addItem(QString::fromStdString(owner_.Pages.GetPrintAxesItem(i)));
    // Adding the first tab and selecting one emit currentChanged. The flag makes TabChanged ignore
    // that, or it would try to save edits that LoadPage has not yet filled.
    loading_ = true;
    const int pages = owner_.Pages.PageCount();
    for (int i = 1; i <= pages; ++i) PageTabs->addTab(QString::fromStdString(owner_.Pages.GetPageCaption(i)));
    PageTabs->setVisible(pages > 0);
    // Pages count from 1 and tabs from 0, so page 2 is tab 1; a current page out of range goes to
    // the nearest tab.
    if (pages > 0) PageTabs->setCurrentIndex(std::clamp(owner_.Pages.CurrentPage(), 1, pages) - 1);
    loading_ = false;
    LoadPage(owner_.Pages.CurrentPage());
    refreshSample();
    PrintAxesCombo->setFocus();
}

void TKPageSetupWindow::LoadPage(int page)
{
    const TKPageSetupPages& p = owner_.Pages;
    (p.GetOrientation(page) == 1 ? LandscapeRadio : PortraitRadio)->setChecked(true);
    const bool inches = owner_.UsesInches();
    LeftEdit->setText(QString::fromStdString(FormatPageMargin(p.GetMarginLeft(page), inches)));
    RightEdit->setText(QString::fromStdString(FormatPageMargin(p.GetMarginRight(page), inches)));
    TopEdit->setText(QString::fromStdString(FormatPageMargin(p.GetMarginTop(page), inches)));
    BottomEdit->setText(QString::fromStdString(FormatPageMargin(p.GetMarginBottom(page), inches)));
    const bool axes = p.GetPrintAxesVisible(page);
    PrintAxesLabel->setVisible(axes);
    PrintAxesCombo->setVisible(axes);
    // The stored value is the combo's zero-based index. A value past the end selects the last
    // item, and -1, also the result for an empty combo, selects none.
    PrintAxesCombo->setCurrentIndex(std::clamp(p.GetPrintAxes(page), -1, PrintAxesCombo->count() - 1));
    SaveAsDefaultCheck->setChecked(owner_.SaveAsDefault);
    // The sample is drawn anew once all controls hold the new page, including the orientation.
    if (refresh_) refresh_();
}

bool TKPageSetupWindow::SavePage()
{
    TKPageSetupPages& p = owner_.Pages;
    const int page = p.CurrentPage();
    const bool inches = owner_.UsesInches();
    // Ties each edit to the caption used in the error message and to the setter that stores its
    // value, so one loop serves all four margins.
    struct TField {
        QLineEdit* Edit;
        const TSL* Caption;
        void (TKPageSetupPages::*Set)(int, double);
    };
    const TField fields[] = {{LeftEdit, &SKPsLeft, &TKPageSetupPages::SetMarginLeft},
                             {RightEdit, &SKPsRight, &TKPageSetupPages::SetMarginRight},
                             {TopEdit, &SKPsTop, &TKPageSetupPages::SetMarginTop},
                             {BottomEdit, &SKPsBottom, &TKPageSetupPages::SetMarginBottom}};
    // Every edit is read first, so a bad one changes nothing.
    double values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string text = fields[i].Edit->text().toStdString();
        const std::optional<double> v = ParsePageMargin(text, inches);
        if (!v) {
            std::string caption = UIText(*fields[i].Caption);
            // The caption is made fit for a sentence by dropping the shortcut mark and the final
            // colon, so that "&Left:" would read "Left".
            caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
            if (!caption.empty() && caption.back() == ':') caption.pop_back();
            ShowMessageDialog(FormatPoint(UIText(SKPsBadMargin), {caption, text}), TMsgDlgType::mtError, mbOK);
            // The faulty edit gets the focus with its text selected, so typing replaces it.
            fields[i].Edit->setFocus();
            fields[i].Edit->selectAll();
            return false;
        }
        values[i] = *v;
    }
    // Reached only when all four values have parsed; each is stored through its member pointer.
    for (int i = 0; i < 4; ++i) (p.*fields[i].Set)(page, values[i]);
    p.SetOrientation(page, LandscapeRadio->isChecked() ? 1 : 0);
    // A page that hides the axes choice keeps its stored value, because the combo then does not
    // speak for it.
    if (p.GetPrintAxesVisible(page)) p.SetPrintAxes(page, PrintAxesCombo->currentIndex());
    owner_.SaveAsDefault = SaveAsDefaultCheck->isChecked();
    return true;
}

void TKPageSetupWindow::TabChanged(int index)
{
    if (loading_ || index < 0) return;
    const int next = index + 1;
    // Nothing is saved or loaded when the tab already belongs to the current page.
    if (next == owner_.Pages.CurrentPage()) return;
    if (!SavePage()) {
        // Putting the tab back emits currentChanged once more, and the flag keeps that from
        // starting another save.
        loading_ = true;
        PageTabs->setCurrentIndex(owner_.Pages.CurrentPage() - 1);  // stay on the page until it is mended
        loading_ = false;
        return;
    }
    // The page number changes only after the save, because SavePage writes to whatever page is
    // current. In the other order the old page's edits would land in the new one.
    owner_.Pages.SetCurrentPage(next);
    LoadPage(next);
}

void TKPageSetupWindow::Autofit()
{
    // Saving first means that the margins compared below are those on screen, and a faulty edit
    // stops the autofit with its message.
    if (!SavePage()) return;
    TKPageSetupPages& p = owner_.Pages;
    const int page = p.CurrentPage();
    const int saved = TKPrinterHelper::GetOrientation();
    // The printer is switched to the page's orientation just to read the minimum margins for it,
    // then gets its former orientation back.
    TKPrinterHelper::SetOrientation(p.GetOrientation(page));
    const TKMarginsMM min = TKPrinterHelper::GetMinimumMarginsMM();
    TKPrinterHelper::SetOrientation(saved);
    const bool inches = owner_.UsesInches();
    auto raise = [&](QLineEdit* e, double margin, int minimum) {
        // Margins are only raised, never lowered: with a minimum of 5 mm, 3 becomes 5 and 7.5
        // stays. Just the edit's text changes; Pages receives the value at the next SavePage.
        if (margin < minimum) e->setText(QString::fromStdString(FormatPageMargin(minimum, inches)));
    };
    raise(LeftEdit, p.GetMarginLeft(page), min.Left);
    raise(RightEdit, p.GetMarginRight(page), min.Right);
    raise(TopEdit, p.GetMarginTop(page), min.Top);
    raise(BottomEdit, p.GetMarginBottom(page), min.Bottom);
}

void TKPageSetupWindow::accept()
{
    // A margin that does not parse keeps the window open.
    if (!SavePage()) return;
    QDialog::accept();
}

// ---- The project's page setup ----------------------------------------------------------------------

bool ExecuteProjectPageSetup(TKProjectSettings& settings, QWidget* parent)
{
    TKPageSetupDialog dlg;
    const TSL* items[] = {&SKPsAxesNone, &SKPsAxesTopLeft, &SKPsAxesBottomLeft, &SKPsAxesLeft, &SKPsAxesTop, &SKPsAxesBottom};
    // Items are numbered from 1 here, but the choice stored per page is the combo's index from 0,
    // so item 1 is stored as 0.
    for (int i = 0; i < 6; ++i) dlg.Pages.SetPrintAxesItem(i + 1, UIText(*items[i]));
    dlg.Pages.SetPrintAxesItem(7, "");
    dlg.Pages.SetPageCaption(1, UIText(SKPsPlots));
    dlg.Pages.SetPageCaption(2, UIText(SKPsReports));
    dlg.Pages.SetPageCaption(3, "");
    dlg.Pages.SetPrintAxesVisible(1, true);
    // The second page has no axes choice; its value is still loaded and written back below,
    // unchanged.
    dlg.Pages.SetPrintAxesVisible(2, false);
    for (int page = 1; page <= 2; ++page) {
        dlg.Pages.SetPrintAxes(page, settings.GetPagePrintAxes(page));
        dlg.Pages.SetOrientation(page, settings.GetPageOrientation(page));
        dlg.Pages.SetMarginLeft(page, settings.GetPageMarginLeft(page));
        dlg.Pages.SetMarginRight(page, settings.GetPageMarginRight(page));
        dlg.Pages.SetMarginTop(page, settings.GetPageMarginTop(page));
        dlg.Pages.SetMarginBottom(page, settings.GetPageMarginBottom(page));
    }
    dlg.SaveAsDefault = false;
    // The window writes into dlg.Pages on every tab change, before OK. Copying back only after
    // acceptance keeps a cancelled run out of the settings.
    if (!dlg.Execute(parent)) return false;
    for (int page = 1; page <= 2; ++page) {
        settings.SetPagePrintAxes(page, dlg.Pages.GetPrintAxes(page));
        settings.SetPageOrientation(page, dlg.Pages.GetOrientation(page));
        settings.SetPageMarginLeft(page, dlg.Pages.GetMarginLeft(page));
        settings.SetPageMarginRight(page, dlg.Pages.GetMarginRight(page));
        settings.SetPageMarginTop(page, dlg.Pages.GetMarginTop(page));
        settings.SetPageMarginBottom(page, dlg.Pages.GetMarginBottom(page));
    }
    // Writing comes last so that the stored defaults include everything just copied from both
    // pages.
    if (dlg.SaveAsDefault) settings.WriteToRegistry();
    return true;
}
