/*
 * Lets the user set up a print job and carries the choices to the graph and to the program's
 * printer. Settings live in a component object, and a window built around it edits them: its
 * constructor works out the scale lists and loads the controls from the component. On acceptance
 * Execute has the window write the controls back into the component first and only then set up the
 * printer from those fields. A preview takes the first half of that path while the window stays
 * open. The printer comes from TKPrinterHelper throughout, so its format, page range and
 * orientation are set anew for a job.
 */
#include "UIPrintDialog.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "MKFrameUIStrings.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKNiceScales.h"
#include "MKPageFrame.h"
#include "MKPrinterHelper.h"
#include "MKWindowUtils.h"

namespace {

// The PDF file a print to file proposes: the name an export of the project's report proposes
// (which no run of the project takes), else one in the home folder.
std::string ProposedPdfFileName()
{
    if (HasGlobals() && !Globals().GetInputFileName().empty())
        return ExportProposalFor(Globals().GetInputFileName()).string() + ".pdf";
    return (std::filesystem::path(QDir::homePath().toStdString()) / "Pylora.pdf").string();
}

} // namespace

// Puts the drawing's name behind that of the project: with the input /p/pier.dat and the drawing
// "A/B" the result is "/p/pier - A_B.pdf". Without an input file it is "Pylora - A_B.pdf" in the
// home folder.
std::string DrawingPdfFileName(const std::string& drawingName)
{
    std::string name = drawingName.empty() ? std::string("Drawing") : drawingName;
    // The cast keeps the bytes of UTF-8 letters: where char is signed they are negative and would
    // count as control characters below 32.
    for (char& c : name)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos || static_cast<unsigned char>(c) < 32) c = '_';
    std::filesystem::path file;
    if (HasGlobals() && !Globals().GetInputFileName().empty()) {
        const std::filesystem::path input(Globals().GetInputFileName());
        // stem() drops the last extension only, so "a.b.dat" gives "a.b".
        file = input.parent_path() / (input.stem().string() + " - " + name + ".pdf");
    } else {
        file = std::filesystem::path(QDir::homePath().toStdString()) / ("Pylora - " + name + ".pdf");
    }
    return file.string();
}

namespace {

QString T(const TSL& text)
{
    return QString::fromStdString(UIText(text));
}

// An empty string counts as blank too, since nothing is found in it.
bool IsBlank(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// One hook serves all dialogs of the program. It is a static inside the function, so it is
// constructed at the first use, whatever the order in which other statics start up.
TUIPrintDialog::TExecHook& Hook()
{
    static TUIPrintDialog::TExecHook hook;
    return hook;
}

constexpr int kMaxScaleSelections = 50;

} // namespace

TUIPrintDialog::TUIPrintDialog() = default;

void TUIPrintDialog::SetNumScaleSelectionsX(int n)
{
    // A count outside 1..50 is ignored without an error and the earlier one stays.
    if (n >= 1 && n <= kMaxScaleSelections) numX_ = n;
}

void TUIPrintDialog::SetNumScaleSelectionsY(int n)
{
    if (n >= 1 && n <= kMaxScaleSelections) numY_ = n;
}

void TUIPrintDialog::SetFirstScaleSelectionX(double v)
{
    // Values from 0 up to 0.001 are ignored, so 0 does not reset an earlier choice. A negative
    // value is stored, and FillScaleLists then starts from the page-fit scale: 100 starts the list
    // at 100, -1 at the page fit, and 0.0005 changes nothing.
    if (v >= 0 && v < 0.001) return;
    firstX_ = v;
}

void TUIPrintDialog::SetFirstScaleSelectionY(double v)
{
    // Same rule as for X: only a negative value brings back the start at the page fit.
    if (v >= 0 && v < 0.001) return;
    firstY_ = v;
}

void TUIPrintDialog::SetPrintableItem(int index, const std::string& text)
{
    // Items are numbered from 1 for callers but stored from 0, so 1..20 maps to
    // items_[0]..items_[19].
    if (index < 1 || index > 20)
        throw EUIPrintDialogRangeError("Print dialog: printable item " + std::to_string(index) + " is outside 1..20");
    items_[index - 1] = text;
}

const std::string& TUIPrintDialog::PrintableItem(int index) const
{
    if (index < 1 || index > 20)
        throw EUIPrintDialogRangeError("Print dialog: printable item " + std::to_string(index) + " is outside 1..20");
    return items_[index - 1];
}

// Counts up to the first blank text, so a gap ends the list: with items 1, 2 and 4 set the result
// is 2, and the window does not offer item 4. The bound is tested first, so that items_[20] is
// never read.
int TUIPrintDialog::PrintableItemCount() const
{
    int n = 0;
    while (n < 20 && !IsBlank(items_[n])) ++n;
    return n;
}

// Hands back the hook that was in force, so that a caller can put it back afterwards. An empty
// hook makes Execute show the window itself again.
TUIPrintDialog::TExecHook TUIPrintDialog::SetExecHook(TExecHook hook)
{
    TExecHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

// Works out the scales offered for each axis from the paper area left for the drawing. It needs
// the printer's resolution and sheet as they are now, so orientation has to be set before, as
// CreateWindow does.
void TUIPrintDialog::FillScaleLists()
{
    ScaleX.clear();
    ScaleY.clear();
    ScaleTextsX.clear();
    ScaleTextsY.clear();
    // Without a graph the lists stay empty, while the page-fit and manual values keep what they
    // had.
    if (!GraphControl) return;
    QPrinter& printer = TKPrinterHelper::Printer();
    const double dpi = printer.resolution();
    QRectF area = TKPrinterHelper::SheetRect();
    if (FrameControl) {
        // The frame takes its border and title block from the sheet and leaves the drawing's
        // rectangle.
        area = FrameControl->Layout(area, dpi, dpi).Drawing;
    } else {
        const TKMarginsMM m = TKPrinterHelper::GetMinimumMarginsMM();
        // Pixels per millimetre: at 600 dpi u is about 23.6, so a margin of 5 mm takes 118 pixels.
        // Right and bottom are negative because adjust() moves the edges by what it is given.
        const double u = dpi / 25.4;
        area.adjust(m.Left * u, m.Top * u, -m.Right * u, -m.Bottom * u);
    }
    std::vector<double> base = GraphControl->ScaleBaseValues();
    if (base.size() > 49) base.resize(49);
    PageFitScaleX = GraphControl->PageFitScaleX(area.width(), area.height(), dpi);
    PageFitScaleY = GraphControl->PageFitScaleY(area.width(), area.height(), dpi);
    // Axes of one unit must share one scale, or the drawing would be distorted. The larger value
    // is taken for both: 120 and 200 become 200 and 200.
    if (GraphControl->AxesShareUnit()) PageFitScaleX = PageFitScaleY = std::max(PageFitScaleX, PageFitScaleY);
    // Does the work for one axis. The texts are appended, which relies on the clearing at the top;
    // scales and texts run in parallel, so a row of the combo box is also the index into the
    // scales.
    auto fill = [&](double pageFit, double first, int count, std::vector<double>& scales, std::vector<std::string>& texts,
                    int& fitIndex) {
        const double start = first > 0 ? first : pageFit;
        scales = MakeNiceScales(base, count, start);
        for (double v : scales) texts.push_back(ScaleText(v));
        // The index counts from 1 and is held to the number of scales asked for; SetScaleMode
        // takes 1 off to get the combo box row.
        fitIndex = std::min(PageFitIndex(scales, pageFit), count);
    };
    fill(PageFitScaleX, firstX_, numX_, ScaleX, ScaleTextsX, PageFitIndexX);
    fill(PageFitScaleY, firstY_, numY_, ScaleY, ScaleTextsY, PageFitIndexY);
    // The manual scales start at the first entry of the lists. As the window's constructor calls
    // this, values set before are replaced when scaling is enabled.
    ManualScaleX = ScaleX.empty() ? 0 : ScaleX.front();
    ManualScaleY = ScaleY.empty() ? 0 : ScaleY.front();
}

void TUIPrintDialog::ApplyToGraph()
{
    if (!GraphControl) return;
    GraphControl->SetPrintableItemIndex(printableItemIndex_);
    GraphControl->SetPrintRasterGrid(PrintRasterGrid);
    // The graph has its own mode numbers: 0 for page fit, 1 for nice scales and 3 for manual.
    GraphControl->SetScaleMode(ScaleOptions == soScaleNone ? 0 : ScaleOptions == soScaleNice ? 1 : 3);
    // Manual scales are handed over in manual mode only; in the other modes ReadControls fills
    // them with a mere default.
    if (ScaleOptions == soScaleManual) {
        GraphControl->SetManualScaleX(ManualScaleX);
        GraphControl->SetManualScaleY(ManualScaleY);
    }
}

QDialog* TUIPrintDialog::CreateWindow(QWidget* parent)
{
    // The frame decides the orientation: the printer takes it before the window shows.
    if (FrameControl) TKPrinterHelper::SetOrientation(FrameControl->Orientation);
    // The window keeps a reference to this component, which therefore has to outlive it. The
    // caller owns the window, also when it has a parent.
    return new TUIPrintDialogWindow(*this, parent);
}

std::string TUIPrintDialog::DefaultOutputFileName() const
{
    return !ProposedFileName.empty() ? ProposedFileName : ProposedPdfFileName();
}

// Shows the window until it is cancelled or accepted with a usable file name, and returns true
// only when the settings have reached the component and the printer.
bool TUIPrintDialog::Execute(QWidget* parent)
{
    std::unique_ptr<QDialog> window(CreateWindow(parent));
    // Runs after the controls are filled, so a handler can still change what the user will see.
    if (OnShow) OnShow(*window);
    // The cast holds only as long as CreateWindow makes a TUIPrintDialogWindow.
    auto* w = static_cast<TUIPrintDialogWindow*>(window.get());
    int result = QDialog::Rejected;
    // A file is not replaced without the user's word; No goes back to the window.
    do
        result = Hook() ? Hook()(*window) : window->exec();
    while (result == QDialog::Accepted && w->PrintsToFile() && !ConfirmReplaceFile(w->OutputFile()));
    // On Cancel the controls are not read, but settings that a preview read before stay in the
    // component.
    if (result != QDialog::Accepted) {
        if (FrameControl) TKPrinterHelper::SetOrientation(FrameControl->Orientation);
        return false;
    }
    // The order matters: ApplyPrinter takes the file name, copies and pages from the component,
    // where ReadControls puts them.
    w->ReadControls();
    w->ApplyPrinter();
    // Set last, so that the frame's orientation holds whatever the change of printer or format did
    // to the page setup.
    if (FrameControl) TKPrinterHelper::SetOrientation(FrameControl->Orientation);
    return true;
}

// ---- The window ---------------------------------------------------------------------------------

TUIPrintDialogWindow::TUIPrintDialogWindow(TUIPrintDialog& owner, QWidget* parent) : QDialog(parent), owner_(owner)
{
    // Most widgets below are made without a parent; adding them to a layout gives them to the
    // window or group box, which deletes them.
    setObjectName("UIPrintDialog");
    setWindowTitle(T(SKPdCaption));
    auto* layout = new QVBoxLayout(this);

    // Printer
    auto* printerBox = new QGroupBox(T(SKPdPrinter));
    auto* pg = new QGridLayout(printerBox);
    PrinterCombo = new QComboBox;
    PrinterCombo->setObjectName("PrinterCombo");
    PrinterCombo->setMinimumContentsLength(28);
    auto* nameLabel = new QLabel(T(SKPdName));
    nameLabel->setBuddy(PrinterCombo);
    PropertiesButton = new QPushButton(T(SKPdProperties));
    PropertiesButton->setEnabled(false);  // the printer's own settings belong to the desktop
    StatusLabel = new QLabel;
    TypeLabel = new QLabel;
    WhereLabel = new QLabel;
    CommentLabel = new QLabel;
    PrintToFileCheck = new QCheckBox(T(SKPdPrintToFile));
    PrintToFileCheck->setObjectName("PrintToFile");
    OutputFileEdit = new QLineEdit;
    OutputFileEdit->setObjectName("OutputFile");
    pg->addWidget(nameLabel, 0, 0);
    pg->addWidget(PrinterCombo, 0, 1);
    pg->addWidget(PropertiesButton, 0, 2);
    pg->addWidget(new QLabel(T(SKPdStatus)), 1, 0);
    pg->addWidget(StatusLabel, 1, 1, 1, 2);
    pg->addWidget(new QLabel(T(SKPdType)), 2, 0);
    pg->addWidget(TypeLabel, 2, 1, 1, 2);
    pg->addWidget(new QLabel(T(SKPdWhere)), 3, 0);
    pg->addWidget(WhereLabel, 3, 1, 1, 2);
    pg->addWidget(new QLabel(T(SKPdComment)), 4, 0);
    pg->addWidget(CommentLabel, 4, 1);
    pg->addWidget(PrintToFileCheck, 4, 2);
    auto* fileLabel = new QLabel(T(SKPdOutputFile));
    fileLabel->setBuddy(OutputFileEdit);
    pg->addWidget(fileLabel, 5, 0);
    pg->addWidget(OutputFileEdit, 5, 1, 1, 2);
    pg->setColumnStretch(1, 1);
    layout->addWidget(printerBox);

    // Print range and copies
    auto* row = new QHBoxLayout;
    auto* rangeBox = new QGroupBox(T(SKPdPrintRange));
    auto* rg = new QGridLayout(rangeBox);
    AllRadio = new QRadioButton(T(SKPdAll));
    PagesRadio = new QRadioButton(T(SKPdPages));
    SelectionRadio = new QRadioButton(T(SKPdSelection));
    SelectionRadio->setEnabled(false);
    FromEdit = new QSpinBox;
    ToEdit = new QSpinBox;
    for (QSpinBox* s : {FromEdit, ToEdit}) {
        // Pages start at 1, which leaves 0 in FromPage free to mean all pages.
        s->setRange(1, 9999);
        s->setEnabled(false);
    }
    AllRadio->setChecked(true);
    auto* fromLabel = new QLabel(T(SKPdFrom));
    fromLabel->setBuddy(FromEdit);
    auto* toLabel = new QLabel(T(SKPdTo));
    toLabel->setBuddy(ToEdit);
    rg->addWidget(AllRadio, 0, 0, 1, 5);
    rg->addWidget(PagesRadio, 1, 0);
    rg->addWidget(fromLabel, 1, 1);
    rg->addWidget(FromEdit, 1, 2);
    rg->addWidget(toLabel, 1, 3);
    rg->addWidget(ToEdit, 1, 4);
    rg->addWidget(SelectionRadio, 2, 0, 1, 5);
    connect(PagesRadio, &QRadioButton::toggled, FromEdit, &QSpinBox::setEnabled);
    connect(PagesRadio, &QRadioButton::toggled, ToEdit, &QSpinBox::setEnabled);
    row->addWidget(rangeBox);
    auto* copiesBox = new QGroupBox(T(SKPdCopies));
    auto* cg = new QFormLayout(copiesBox);
    CopiesEdit = new QSpinBox;
    CopiesEdit->setRange(1, 999);
    // A component with 0 copies shows 1, and the range of the spin box cuts 1500 to 999.
    CopiesEdit->setValue(std::max(1, owner_.Copies));
    CollateCheck = new QCheckBox(T(SKPdCollate));
    CollateCheck->setChecked(owner_.Collate);
    cg->addRow(T(SKPdNumberOfCopies), CopiesEdit);
    cg->addRow(CollateCheck);
    row->addWidget(copiesBox);
    layout->addLayout(row);

    // Drawing options
    auto* row2 = new QHBoxLayout;
    auto* scalingBox = new QGroupBox(T(SKPdScaling));
    auto* sg = new QGridLayout(scalingBox);
    PageFitRadio = new QRadioButton(T(SKPdPageFit));
    PageFitRadio->setObjectName("PageFit");
    NiceScalesRadio = new QRadioButton(T(SKPdNiceScales));
    NiceScalesRadio->setObjectName("NiceScales");
    ManualRadio = new QRadioButton(T(SKPdManual));
    ManualRadio->setObjectName("Manual");
    ScaleXCombo = new QComboBox;
    ScaleXCombo->setObjectName("ScaleX");
    ScaleYCombo = new QComboBox;
    ScaleYCombo->setObjectName("ScaleY");
    for (QComboBox* c : {ScaleXCombo, ScaleYCombo}) c->setMinimumContentsLength(12);
    // The ids go unchanged into SetScaleMode, so the id of the manual button has to equal
    // soScaleManual.
    auto* scaleGroup = new QButtonGroup(this);
    scaleGroup->addButton(PageFitRadio, 0);
    scaleGroup->addButton(NiceScalesRadio, 1);
    scaleGroup->addButton(ManualRadio, 2);
    sg->addWidget(PageFitRadio, 0, 0, 1, 2);
    sg->addWidget(NiceScalesRadio, 1, 0, 1, 2);
    sg->addWidget(ManualRadio, 2, 0, 1, 2);
    auto* xLabel = new QLabel(T(SKPdX));
    xLabel->setBuddy(ScaleXCombo);
    auto* yLabel = new QLabel(T(SKPdY));
    yLabel->setBuddy(ScaleYCombo);
    sg->addWidget(xLabel, 3, 0);
    sg->addWidget(ScaleXCombo, 3, 1);
    sg->addWidget(yLabel, 4, 0);
    sg->addWidget(ScaleYCombo, 4, 1);
    sg->setColumnStretch(1, 1);
    row2->addWidget(scalingBox);
    auto* itemsBox = new QGroupBox(T(SKPdPrintableItems));
    auto* ig = new QVBoxLayout(itemsBox);
    RulersLabel = new QLabel(T(SKPdRulers));
    PrintableItemsCombo = new QComboBox;
    PrintableItemsCombo->setObjectName("PrintableItems");
    RulersLabel->setBuddy(PrintableItemsCombo);
    DisableRasterCheck = new QCheckBox(T(SKPdDisableRaster));
    DisableRasterCheck->setObjectName("DisableRaster");
    ig->addWidget(RulersLabel);
    ig->addWidget(PrintableItemsCombo);
    ig->addWidget(DisableRasterCheck);
    ig->addStretch(1);
    row2->addWidget(itemsBox);
    layout->addLayout(row2);
    ScalingBox = scalingBox;
    PrintableItemsBox = itemsBox;
    // Hidden boxes keep their controls, and ReadControls reads them all the same.
    scalingBox->setVisible(owner_.DrawingOptionsVisible);
    itemsBox->setVisible(owner_.DrawingOptionsVisible);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    OKButton = buttons->button(QDialogButtonBox::Ok);
    OKButton->setDefault(true);
    PreviewButton = buttons->addButton(T(SKPdPreview), QDialogButtonBox::ActionRole);
    PreviewButton->setObjectName("Preview");
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // idClicked comes from clicks only, not from setChecked(), so the constructor calls
    // SetScaleMode itself at its end.
    connect(scaleGroup, &QButtonGroup::idClicked, this, [this](int id) { SetScaleMode(id); });
    connect(PreviewButton, &QPushButton::clicked, this, [this] {
        // An exception must not escape into Qt's event loop, so it is shown here and the window
        // stays open.
        try {
            if (!owner_.OnPreview) return;
            ReadControls();
            // A copy: the preview may print, which sets the component's events again meanwhile.
            const std::function<void(TUIPrintDialog&)> preview = owner_.OnPreview;
            preview(owner_);
        } catch (const std::exception& e) {
            TKWindowUtils::ShowException(e);
        }
    });
    connect(PrintToFileCheck, &QCheckBox::toggled, OutputFileEdit, &QLineEdit::setEnabled);

    // Showing: the state of the component into the controls.
    FillPrinterInfo();
    // Decided once, while the window is built: an OnPreview set later leaves the button as it is.
    PreviewButton->setEnabled(bool(owner_.OnPreview));
    const int items = owner_.PrintableItemCount();
    for (int i = 1; i <= items; ++i) PrintableItemsCombo->addItem(QString::fromStdString(owner_.PrintableItem(i)));
    // An index beyond the list falls back to the last item: with 3 items 7 becomes 2. Without
    // items both bounds are -1, which selects nothing.
    PrintableItemsCombo->setCurrentIndex(std::clamp(owner_.PrintableItemIndex(), -1, items - 1));
    DisableRasterCheck->setChecked(!owner_.PrintRasterGrid);
    const bool scaling = owner_.GraphControl && owner_.ScalingEnabled;
    if (scaling) {
        // Has to run before SetScaleMode below, which selects the rows by the page-fit indexes
        // computed here.
        owner_.FillScaleLists();
        for (const std::string& t : owner_.ScaleTextsX) ScaleXCombo->addItem(QString::fromStdString(t));
        for (const std::string& t : owner_.ScaleTextsY) ScaleYCombo->addItem(QString::fromStdString(t));
    }
    for (QWidget* w : std::initializer_list<QWidget*>{PageFitRadio, NiceScalesRadio, ManualRadio, ScaleXCombo, ScaleYCombo, xLabel, yLabel})
        w->setEnabled(scaling);
    const bool graph = owner_.GraphControl != nullptr;
    for (QWidget* w : std::initializer_list<QWidget*>{DisableRasterCheck, PrintableItemsCombo, RulersLabel}) w->setEnabled(graph);
    const int mode = owner_.ScaleOptions;
    (mode == soScaleManual ? ManualRadio : mode == soScaleNice ? NiceScalesRadio : PageFitRadio)->setChecked(true);
    // Comes after the general enabling above, because it narrows the two combo boxes down to
    // manual mode.
    SetScaleMode(mode);
}

void TUIPrintDialogWindow::FillPrinterInfo()
{
    QPrinter& printer = TKPrinterHelper::Printer();
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const QStringList names = TKPrinterHelper::HasInstalledPrinter() ? QPrinterInfo::availablePrinterNames() : QStringList();
    // Each entry carries its printer name as data. The entry for file output carries an empty one,
    // by which PrintsToFile and ApplyPrinter recognise it.
    for (const QString& n : names) PrinterCombo->addItem(n, n);
    if (toFile || names.isEmpty()) PrinterCombo->addItem(T(SKPdFileOutput), QString());
    int index = PrinterCombo->findData(toFile ? QString() : printer.printerName());
    // A printer that is not in the list gives -1, and the first entry is taken instead.
    PrinterCombo->setCurrentIndex(std::max(0, index));
    // Lives on as a slot after this method returns, so it captures only the window and none of the
    // local variables.
    auto showInfo = [this](int) {
        const QString name = PrinterCombo->currentData().toString();
        const QPrinterInfo info = QPrinterInfo::printerInfo(name);
        StatusLabel->setText(T(SKPdReady));
        TypeLabel->setText(name.isEmpty() ? T(SKPdFileOutput) : info.makeAndModel());
        WhereLabel->setText(name.isEmpty() ? QString::fromStdString(TKPrinterHelper::Printer().outputFileName().toStdString())
                                           : info.location());
        CommentLabel->setText(name.isEmpty() ? QString() : info.description());
    };
    connect(PrinterCombo, &QComboBox::currentIndexChanged, this, showInfo);
    // Called by hand, since the connection was made after the current entry was chosen.
    showInfo(PrinterCombo->currentIndex());
    PrintToFileCheck->setChecked(owner_.PrintToFile || toFile || names.isEmpty());
    // The document's own file (or the one typed for it before), never what the program's printer
    // wrote last: that may be another document's. A printer of the caller's own brings its file.
    std::string file = owner_.OutputFileName;
    if (file.empty() && !TKPrinterHelper::UsesOwnPrinter()) file = printer.outputFileName().toStdString();
    if (file.empty()) file = owner_.DefaultOutputFileName();
    OutputFileEdit->setText(QString::fromStdString(file));
    // Set directly, because toggled is not sent when the check box already had this state.
    OutputFileEdit->setEnabled(PrintToFileCheck->isChecked());
}

// Manual mode selects the page-fit entry on each call, dropping an earlier choice: a page-fit
// index of 3 selects row 2. The other modes clear both boxes (-1) and lock them.
void TUIPrintDialogWindow::SetScaleMode(int mode)
{
    const bool manual = mode == soScaleManual;
    if (manual) {
        ScaleXCombo->setCurrentIndex(owner_.PageFitIndexX - 1);
        ScaleYCombo->setCurrentIndex(owner_.PageFitIndexY - 1);
    } else {
        ScaleXCombo->setCurrentIndex(-1);
        ScaleYCombo->setCurrentIndex(-1);
    }
    const bool scaling = owner_.GraphControl && owner_.ScalingEnabled;
    ScaleXCombo->setEnabled(manual && scaling);
    ScaleYCombo->setEnabled(manual && scaling);
}

// Writes the controls into the component and passes the drawing options on to the graph. Both the
// preview and Execute rely on it.
void TUIPrintDialogWindow::ReadControls()
{
    owner_.SetPrintableItemIndex(PrintableItemsCombo->currentIndex());
    owner_.PrintRasterGrid = !DisableRasterCheck->isChecked();
    // Without a selection the first scale is taken, and 0 when the list is empty, so modes other
    // than manual get a defined value too.
    auto pick = [](const std::vector<double>& list, int index) {
        if (list.empty()) return 0.0;
        return list[std::size_t(index >= 0 && index < int(list.size()) ? index : 0)];
    };
    owner_.ManualScaleX = pick(owner_.ScaleX, ScaleXCombo->currentIndex());
    owner_.ManualScaleY = pick(owner_.ScaleY, ScaleYCombo->currentIndex());
    owner_.ScaleOptions = ManualRadio->isChecked() ? soScaleManual : NiceScalesRadio->isChecked() ? soScaleNice : soScaleNone;
    owner_.Copies = CopiesEdit->value();
    owner_.Collate = CollateCheck->isChecked();
    owner_.PrintToFile = PrintToFileCheck->isChecked();
    owner_.OutputFileName = OutputFile();
    owner_.FromPage = PagesRadio->isChecked() ? FromEdit->value() : 0;
    owner_.ToPage = PagesRadio->isChecked() ? ToEdit->value() : 0;
    // Comes after the fields are set, since it hands those very values to the graph.
    owner_.ApplyToGraph();
}

// Looks at the controls and not at the component, because Execute asks before ReadControls has
// run. The condition has to agree with the one in ApplyPrinter, or a file could be written without
// the question.
bool TUIPrintDialogWindow::PrintsToFile() const
{
    return PrintToFileCheck->isChecked() || PrinterCombo->currentData().toString().isEmpty();
}

std::string TUIPrintDialogWindow::OutputFile() const
{
    const std::string typed = OutputFileEdit->text().trimmed().toStdString();
    // A field left empty or holding only blanks falls back to the proposed name, so the question
    // about replacing and the printer see the same file.
    return typed.empty() ? owner_.DefaultOutputFileName() : typed;
}

void TUIPrintDialogWindow::ApplyPrinter()
{
    QPrinter& printer = TKPrinterHelper::Printer();
    const QString name = PrinterCombo->currentData().toString();
    // File output is used also without the check mark when the chosen entry has no printer name.
    if (owner_.PrintToFile || name.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(owner_.OutputFileName));
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(name);
    }
    printer.setCopyCount(owner_.Copies);
    printer.setCollateCopies(owner_.Collate);
    if (owner_.FromPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        // The end never lies before the start: from 5 to 3 prints page 5 alone.
        printer.setFromTo(owner_.FromPage, std::max(owner_.FromPage, owner_.ToPage));
    } else {
        // Written out because the printer would otherwise keep the page range of an earlier job.
        printer.setPrintRange(QPrinter::AllPages);
    }
}
