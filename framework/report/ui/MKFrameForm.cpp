/*
 * Shows a drawing inside a page frame and sends the same sheet to the printer, the preview, the
 * clipboard, a picture or a metafile. DrawingFrame is the state they share: RefreshFrame fills its
 * texts, logo, watermark and rims from the project settings and company data, and the outputs draw
 * from it. The actions therefore refresh first, then set the printer's orientation, and only then
 * measure the paper or draw. The frame calls back into DrawContent for the drawing itself. Static
 * hooks can answer in place of the dialogs, and a small message form reports a finished export.
 */
#include "MKFrameForm.h"
#include "MKCommandTable.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "MKCompanyData.h"
#include "MKTextFile.h"
#include "MKFrameUIStrings.h"
#include "MKGlobals.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKPrintPreviewDlg.h"
#include "MKPrinterHelper.h"
#include "MKProjectSettings.h"
#include "MKReportPainter.h"
#include "MKVectorMetafile.h"
#include "MKVersionInfo.h"
#include "MKWindowUtils.h"

namespace {

QString T(const TSL& text)
{
    return QString::fromStdString(UIText(text));
}

bool IsBlank(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The hook is shared by all forms. As a static inside a function it is built on first use, so it
// does not depend on the order in which globals are set up.
TKFrameForm::TDialogHook& DialogHook()
{
    static TKFrameForm::TDialogHook hook;
    return hook;
}

TKFrameForm::TFileNameHook& FileNameHook()
{
    static TKFrameForm::TFileNameHook hook;
    return hook;
}

TKExportCompleteForm::TExecHook& ExportCompleteHook()
{
    static TKExportCompleteForm::TExecHook hook;
    return hook;
}

// A flag set while it lives.
struct TFlagGuard {
    bool& Flag;
    bool Saved;
    TFlagGuard(bool& flag, bool value) : Flag(flag), Saved(flag) { Flag = value; }
    // The value found at the start comes back, not simply false, so guards can be nested. This
    // also happens when an exception leaves the scope.
    ~TFlagGuard() { Flag = Saved; }
    TFlagGuard(const TFlagGuard&) = delete;
    TFlagGuard& operator=(const TFlagGuard&) = delete;
};

// The framed sheet of the printer's paper as a picture at a resolution.
QImage SheetPicture(const TKPageFrame& frame, double widthMM, double heightMM, double dpi)
{
    // Only the pixel width is worked out here: 210 mm at 150 dpi gives 210 / 25.4 * 150 = 1240
    // pixels. A tiny sheet still gets one pixel.
    return FramePicture(frame, widthMM, heightMM, std::max(1, int(std::lround(widthMM / 25.4 * dpi))));
}

} // namespace

// ---- TKPageFrameView ---------------------------------------------------------------------------------

TKPageFrameView::TKPageFrameView(TKPageFrame& frame, QWidget* parent) : QWidget(parent), frame_(frame)
{
    setObjectName("DrawingFrame");
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(200, 150);
}

// The largest rectangle in the paper's proportions that fits inside the margin, centred. A view of
// 416 x 316 leaves 400 x 300; a sheet of 210 x 297 mm then becomes 212 x 300 pixels at (102, 8).
// The result is empty when there is no room or the paper size is not set, and paintEvent then
// paints the background only.
QRect TKPageFrameView::SheetRect() const
{
    const int margin = 8;
    const QRect room = rect().adjusted(margin, margin, -margin, -margin);
    if (room.width() <= 0 || room.height() <= 0 || PaperWidthMM <= 0 || PaperHeightMM <= 0) return {};
    const QSize size = QSizeF(PaperWidthMM, PaperHeightMM).scaled(QSizeF(room.size()), Qt::KeepAspectRatio).toSize();
    return QRect(room.left() + (room.width() - size.width()) / 2, room.top() + (room.height() - size.height()) / 2,
                 size.width(), size.height());
}

void TKPageFrameView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 128, 128));
    const QRect sheet = SheetRect();
    if (sheet.isEmpty()) return;
    // The shadow goes first, so that the sheet covers all of it but the right and bottom edges.
    painter.fillRect(sheet.translated(4, 4), QColor(60, 60, 60));
    // Qt does not allow exceptions to leave an event handler, so a failing frame has to be caught
    // here.
    try {
        const QImage picture = FramePicture(frame_, PaperWidthMM, PaperHeightMM, sheet.width());
        painter.drawImage(sheet.topLeft(), picture);
    } catch (const std::exception&) {
        painter.fillRect(sheet, Qt::white);  // a drawing that fails leaves the sheet blank
    }
}

// ---- TKFrameForm ------------------------------------------------------------------------------------

TKFrameForm::TKFrameForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("FrameForm");
    setProperty("Tag", 5);
    InitFrameForm();
    BuildWindow();
    DrawingFrame.OnDrawContent = [this](QPainter& p, const QRectF& area) { DrawContent(p, area); };
    // Needs the buttons and actions that BuildWindow has made. Called from a constructor, it
    // reaches this class's version and not that of a descendant.
    SetLanguageTexts();
}

TKFrameForm::~TKFrameForm() = default;

// Most widgets are made without a parent and get one when they are added to a layout or splitter.
// The tool groups must exist before the actions, because each action is put into ToolsRzToolbar as
// it is made.
void TKFrameForm::BuildWindow()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    DrawingTabControl = new QTabWidget;
    DrawingTabControl->setObjectName("DrawingTabControl");
    DrawingTabControl->hide();
    layout->addWidget(DrawingTabControl);

    DrawingPanel = new QWidget;
    DrawingPanel->setObjectName("DrawingPanel");
    auto* panelLayout = new QVBoxLayout(DrawingPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    MainRzSplitter = new QSplitter(Qt::Horizontal);
    MainRzSplitter->setObjectName("MainRzSplitter");
    panelLayout->addWidget(MainRzSplitter);

    // The tool pane: the group toolbar, then the Edit and Tools groups.
    ToolRzGroupBar = new QWidget;
    ToolRzGroupBar->setObjectName("ToolRzGroupBar");
    auto* pane = new QVBoxLayout(ToolRzGroupBar);
    pane->setContentsMargins(2, 2, 2, 2);
    pane->setSpacing(2);
    GroupRzToolbar = new QWidget;
    auto* groupRow = new QHBoxLayout(GroupRzToolbar);
    groupRow->setContentsMargins(0, 0, 0, 0);
    CollapseButton = new QToolButton;
    CollapseButton->setObjectName("CollapseButton");
    CollapseButton->setArrowType(Qt::UpArrow);
    ExpandButton = new QToolButton;
    ExpandButton->setObjectName("ExpandButton");
    ExpandButton->setArrowType(Qt::DownArrow);
    groupRow->addWidget(CollapseButton);
    groupRow->addWidget(ExpandButton);
    groupRow->addStretch(1);
    GroupRzToolbar->hide();
    pane->addWidget(GroupRzToolbar);
    // Builds one collapsible group: a checkable header whose checked state means "open", above a
    // vertical toolbar. The header's object name is the group's name plus "Caption".
    // SetLanguageTexts, ExpandToolGroups and CollapseToolGroups find it by that name and pass over
    // a header they do not find, so the names must be changed together.
    auto group = [&](QWidget*& box, QToolBar*& bar, const char* name, const char* barName) {
        box = new QWidget;
        box->setObjectName(name);
        auto* v = new QVBoxLayout(box);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto* header = new QToolButton;
        header->setObjectName(QString(name) + "Caption");
        header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        header->setArrowType(Qt::DownArrow);
        header->setCheckable(true);
        header->setChecked(true);
        header->setAutoRaise(true);
        header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        bar = new QToolBar;
        bar->setObjectName(barName);
        bar->setOrientation(Qt::Vertical);
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QToolBar* b = bar;
        // The pointers are captured by value, since the handler runs long after this call has
        // returned.
        connect(header, &QToolButton::toggled, b, [b, header](bool open) {
            b->setVisible(open);
            header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
        });
        v->addWidget(header);
        v->addWidget(bar);
        pane->addWidget(box);
    };
    group(EditRzGroup, EditRzToolbar, "EditRzGroup", "EditRzToolbar");
    group(ToolsRzGroup, ToolsRzToolbar, "ToolsRzGroup", "ToolsRzToolbar");
    pane->addStretch(1);
    MainRzSplitter->addWidget(ToolRzGroupBar);

    DrawingFramePanel = new QWidget;
    DrawingFramePanel->setObjectName("DrawingFramePanel");
    auto* framePanel = new QVBoxLayout(DrawingFramePanel);
    framePanel->setContentsMargins(0, 0, 0, 0);
    DrawingFrameView = new TKPageFrameView(DrawingFrame);
    framePanel->addWidget(DrawingFrameView);
    MainRzSplitter->addWidget(DrawingFramePanel);
    // Extra width goes to the drawing; the tool pane keeps its own.
    MainRzSplitter->setStretchFactor(0, 0);
    MainRzSplitter->setStretchFactor(1, 1);
    layout->addWidget(DrawingPanel, 1);

    // Makes an action, registers it in this form's command table and shows it in the Tools group.
    // The handler catches exceptions and shows them, so they do not pass into Qt's event loop. The
    // text is still empty here and comes from SetLanguageTexts.
    auto action = [&](QAction*& a, const char* name, QStyle::StandardPixmap icon, void (TKFrameForm::*fn)()) {
        a = new QAction(style()->standardIcon(icon), QString(), this);
        a->setObjectName(name);
        TKCommandTable::Own(this).Add(a, name, TKPageEffect::None, [this, fn] {
            try {
                (this->*fn)();
            } catch (const std::exception& e) {
                TKWindowUtils::ShowException(e);
            }
        });
        ToolsRzToolbar->addAction(a);
    };
    action(PrintAction, "PrintAction", QStyle::SP_DialogSaveButton, &TKFrameForm::PrintActionExecute);
    action(PreviewAction, "PreviewAction", QStyle::SP_FileDialogContentsView, &TKFrameForm::PreviewActionExecute);
    action(ExportClipboardAction, "ExportClipboardAction", QStyle::SP_DialogApplyButton,
           &TKFrameForm::ExportClipboardActionExecute);
    action(ExportWMFAction, "ExportWMFAction", QStyle::SP_DriveFDIcon, &TKFrameForm::ExportWMFActionExecute);
    TKCommandTable::Own(this).Add(CollapseButton, "FrameCollapseButton", TKPageEffect::None, [this] { CollapseToolGroups(); });
    TKCommandTable::Own(this).Add(ExpandButton, "FrameExpandButton", TKPageEffect::None, [this] { ExpandToolGroups(); });

    // The print dialog of the frame: print to file allowed, raster grid printed, ten scales each.
    UIPrintDialog.PrintRasterGrid = true;
    UIPrintDialog.SetNumScaleSelectionsX(10);
    UIPrintDialog.SetNumScaleSelectionsY(10);
    UIPrintDialog.SetFirstScaleSelectionX(-1.0);
    UIPrintDialog.SetFirstScaleSelectionY(-1.0);
    // window() is asked when the dialog appears: if the form is embedded in another window, the
    // dialog is centred on that outer one.
    UIPrintDialog.OnShow = [this](QDialog& d) { TKWindowUtils::CenterWindowOnWindow(window(), &d); };
    resize(900, 640);
}

// The form's own Settings come first, then the program's, then defaults. The callers can thus use
// the reference without asking whether a project is open.
const TKProjectSettings& TKFrameForm::PageSettings() const
{
    static const TKProjectSettings kDefaults;
    if (Settings) return *Settings;
    return HasProjectSettings() ? ProjectSettings() : kDefaults;
}

const TKCompanyData& TKFrameForm::CompanyData() const
{
    // Built once, on first use, and shared as the empty company by forms that have no data.
    static const TKCompanyData kNone = [] {
        TKCompanyData c;
        c.Clear();
        return c;
    }();
    if (Company) return *Company;
    // The leading :: is needed: without it the name would mean this method, which would call
    // itself.
    return HasCompanyData() ? ::CompanyData() : kNone;
}

// Measures the paper in the orientation of page 1 and puts the printer helper's earlier
// orientation back, so asking for the size does not change a later print. A width of 2480 dots at
// 300 dpi gives 2480 * 25.4 / 300 = 209.97 mm. Taking at least 1 dpi avoids a division by zero.
void TKFrameForm::PaperSizeMM(double& width, double& height) const
{
    const int saved = TKPrinterHelper::GetOrientation();
    TKPrinterHelper::SetOrientation(PageSettings().GetPageOrientation(1));
    const TKPrinterMetrics m = TKPrinterHelper::GetMetrics();
    TKPrinterHelper::SetOrientation(saved);
    width = m.PhysicalWidth * 25.4 / std::max(1.0, m.DpiX);
    height = m.PhysicalHeight * 25.4 / std::max(1.0, m.DpiY);
}

void TKFrameForm::SetLanguageTexts()
{
    TKForm::SetLanguageTexts();
    if (auto* h = EditRzGroup->findChild<QToolButton*>("EditRzGroupCaption")) h->setText(T(SKFrEdit));
    if (auto* h = ToolsRzGroup->findChild<QToolButton*>("ToolsRzGroupCaption")) h->setText(T(SKFrTools));
    PrintAction->setText(T(SKFrPrint));
    PreviewAction->setText(T(SKFrPreview));
    ExportClipboardAction->setText(T(SKFrCopy));
    ExportWMFAction->setText(T(SKFrExportWmf));
    CollapseButton->setToolTip(T(SKFrCollapse));
    ExpandButton->setToolTip(T(SKFrExpand));
    // The labels on the sheet take the output language, apart from the window's texts above.
    SetFrameLabels(DrawingFrame.Texts, GetOutputLanguage());
}

void TKFrameForm::SetProgramLine()
{
    // Without version information the program line stays as it is.
    if (!HasVersionInfo()) return;
    const TKVersionInfo& v = VersionInfo();
    const std::string input = HasGlobals() ? Globals().GetInputFileName() : std::string();
    DrawingFrame.Texts.ProgramLine = FrameProgramLine(v.GetProductName(), v.GetMajorVersion(), v.GetMinorVersion(), input);
}

void TKFrameForm::FillCompanyBlock()
{
    const TKCompanyData& c = CompanyData();
    // The logo is set before the texts, because they are laid out by HasLogo(). An empty image
    // also removes the logo of an earlier company.
    DrawingFrame.Logo = c.LogoLoaded ? ReportPictureToImage(c.Logo) : QImage();
    ::FillCompanyBlock(DrawingFrame.Texts, c, DrawingFrame.HasLogo());
}

void TKFrameForm::FillTitleBlock()
{
    SetProgramLine();
    FillCompanyBlock();
    ::FillTitleBlock(DrawingFrame.Texts, PageSettings());
}

void TKFrameForm::ClearUnusedTitleFields()
{
    ::ClearUnusedTitleFields(DrawingFrame.Texts, PageSettings());
}

bool TKFrameForm::HasNoDrawnBy() const
{
    // Blank includes a text of spaces, tabs or line ends. The answer also decides whether the
    // paper size is written into Text33b.
    return IsBlank(PageSettings().DrawnBy);
}

// The order matters. The standard texts come first, so that CustomizeFrame and CustomizeTitleBlock
// can change them without being overwritten; ClearUnusedTitleFields follows, so that it works on
// their result. The paper is measured last, and its size is handed to the view, which cannot draw
// a sheet without it.
void TKFrameForm::RefreshFrame()
{
    FillTitleBlock();
    SetLanguageTexts();
    CustomizeFrame();
    CustomizeTitleBlock();
    ClearUnusedTitleFields();
    if (HasVersionInfo()) {
        const TKVersionInfo& v = VersionInfo();
        // Without version information the watermark keeps its earlier kind.
        DrawingFrame.WatermarkKind =
            FrameWatermarkKind(v.GetMajorVersion(), v.GetMinorVersion(), v.GetReleaseNumber(), TKUIUtils::IsDebugging());
    }
    // The sheet on screen: page 1's orientation and rims, the paper of the printer.
    TKPrinterHelper::SetFrameRimsFromPlots(DrawingFrame, PageSettings());
    double w = 0, h = 0;
    PaperSizeMM(w, h);
    DrawingFrameView->PaperWidthMM = w;
    DrawingFrameView->PaperHeightMM = h;
    if (!HasNoDrawnBy()) DrawingFrame.Texts.Text33b = PaperSizeName(w, h);
    DrawingFrameView->update();
}

void TKFrameForm::SetTitle(const std::string& title)
{
    TitleText = title;
    // TitleText keeps the text as given, while the frame gets an empty legend for a blank one. A
    // repaint is enough here, as the view draws straight from the frame.
    DrawingFrame.Legend1Text = IsBlank(title) ? std::string() : title;
    DrawingFrameView->update();
}

void TKFrameForm::SetSubTitle(const std::string& subTitle)
{
    SubTitleText = subTitle;
    DrawingFrame.Legend2Text = IsBlank(subTitle) ? std::string() : subTitle;
    DrawingFrameView->update();
}

void TKFrameForm::SetTabMode(bool value)
{
    tabMode_ = value;
    auto* layout = static_cast<QVBoxLayout*>(this->layout());
    if (value) {
        // The panel leaves the form's layout before it moves into a tab; there is only one panel,
        // and it can sit in one place at a time.
        layout->removeWidget(DrawingPanel);
        if (DrawingTabControl->indexOf(DrawingPanel) < 0) {
            // The tab control's pages each show the one drawing panel; the panel sits below the
            // tab bar.
            auto* holder = new QWidget;
            auto* v = new QVBoxLayout(holder);
            v->setContentsMargins(0, 0, 0, 0);
            v->addWidget(DrawingPanel);
            DrawingTabControl->addTab(holder, windowTitle());
        }
        DrawingTabControl->show();
    } else {
        // When the panel is still a child of the form there is nothing to move back.
        if (DrawingPanel->parentWidget() != this) {
            DrawingPanel->setParent(this);
            layout->addWidget(DrawingPanel, 1);
            // Qt hides a widget when its parent changes, so it has to be shown again.
            DrawingPanel->show();
        }
        DrawingTabControl->hide();
    }
}

// Throws before anything is changed when there is no printer. Unlike PaperSizeMM it leaves the
// orientation of page 1 set, because the print or preview that follows relies on it.
void TKFrameForm::PreparePrinter()
{
    if (!TKPrinterHelper::IsPrinterAvailable()) throw EKFrameFormError(UIText(SKFrNoPrinter));
    TKPrinterHelper::SetOrientation(PageSettings().GetPageOrientation(1));
    TKPrinterHelper::SetFrameRimsFromPlots(DrawingFrame, PageSettings());
    if (!HasNoDrawnBy()) {
        const TKPrinterMetrics m = TKPrinterHelper::GetMetrics();
        DrawingFrame.Texts.Text33b = PaperSizeName(DeviceToMM(m.PhysicalWidth, m.DpiX), DeviceToMM(m.PhysicalHeight, m.DpiY));
    }
}

void TKFrameForm::PreviewActionExecute()
{
    RefreshFrame();
    PreparePrinter();
    // While the preview is open, printing from it gives a print dialog without a preview of its
    // own, so previews do not open inside one another. The guard restores the setting when the
    // method ends, even by an exception.
    TFlagGuard noDialogPreview(UsePrintDialogPreview, false);
    TKPrintPreviewFrameDlg dlg(this);
    dlg.Settings = &PageSettings();
    dlg.FrameControl = &DrawingFrame;
    // The handler runs inside ExecDialog below, so both the form and the dialog are alive when it
    // is called.
    if (AllowPrintFromPreview) dlg.OnPrint = [this](TKPrintPreviewDlg&) { PrintActionExecute(); };
    dlg.OnPageSetup = OnPreviewPageSetup;
    ExecDialog(dlg);
}

void TKFrameForm::PrintActionExecute()
{
    RefreshFrame();
    PreparePrinter();
    UIPrintDialog.FrameControl = &DrawingFrame;
    // Assigned anew for each print, since UIPrintDialog is a member and would otherwise keep the
    // handler of the last one.
    UIPrintDialog.OnPreview = UsePrintDialogPreview ? OnPrintDialogPreview : nullptr;
    // The job's title: product "Pylora" with the input file /jobs/beam.dat gives "Pylora -
    // beam.dat". Only the file name is used, not its folder.
    std::string title = HasVersionInfo() ? VersionInfo().GetProductName() : std::string("Pylora");
    if (HasGlobals() && !Globals().GetInputFileName().empty())
        title += " - " + std::filesystem::path(Globals().GetInputFileName()).filename().string();
    TKPrinterHelper::PrintFrame(this, DrawingFrame, title, &UIPrintDialog, PageSettings());
    DrawingFrameView->update();
}

void TKFrameForm::ExportClipboardActionExecute()
{
    RefreshFrame();
    // Copying does not insist on a printer; only the orientation is skipped when there is none.
    if (TKPrinterHelper::IsPrinterAvailable()) TKPrinterHelper::SetOrientation(PageSettings().GetPageOrientation(1));
    TKPrinterHelper::SetFrameRimsFromPlots(DrawingFrame, PageSettings());
    double w = 0, h = 0;
    PaperSizeMM(w, h);
    const QImage picture = SheetPicture(DrawingFrame, w, h, 150);
    auto* data = new QMimeData;
    data->setImageData(picture);
    // The clipboard takes ownership of the data, so it must not be deleted here.
    QApplication::clipboard()->setMimeData(data);
}

void WriteSheetMetafile(const TKPageFrame& frame, double widthMM, double heightMM, const std::string& fileName, double dpi)
{
    // Prepared ahead because each throw in this function reports the same message with the file
    // name.
    const std::string failed = FormatPoint(UIText(SKFrNotWritten), {fileName});
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(widthMM > 0) || !(heightMM > 0) || !(dpi > 0)) throw EKFrameFormError(failed);
    // A metafile's coordinates have 16 bits: a large sheet is drawn at a lower resolution.
    dpi = std::min(dpi, 32000.0 * 25.4 / std::max(widthMM, heightMM));
    // The limit above keeps the longer side within 32000 units. A sheet of 841 x 1189 mm asked for
    // at 1200 dpi is reduced to about 683.6 dpi and becomes 22634 x 32000; at 600 dpi it would
    // keep its resolution.
    const int w = std::max(1, int(std::lround(widthMM / 25.4 * dpi)));
    const int h = std::max(1, int(std::lround(heightMM / 25.4 * dpi)));
    std::string bytes;
    try {
        TKVectorMetafile sheet(w, h, dpi);
        {
            // The inner block ends the painter before Bytes() is read, so that the drawing is
            // complete by then.
            QPainter painter(&sheet);
            frame.Draw(painter, QRectF(0, 0, w, h));
        }
        bytes = sheet.Bytes();
    } catch (const EVectorMetafileError&) {
        throw EKFrameFormError(failed);
    }
    try {
        // The writer works on a temporary file that Commit renames to fileName. A write that fails
        // before that leaves an existing file as it was.
        TKTextWriter file = TKTextWriter::CreateFile(fileName, TKEncodingPolicy::Replace);
        file.WriteBytes(bytes);
        file.Commit();
    } catch (const ETextFileError&) {
        throw EKFrameFormError(failed);
    } catch (const std::filesystem::filesystem_error&) {
        throw EKFrameFormError(failed);
    }
}

// Returns an empty string when the user cancels or refuses to replace a file. Without a proposal
// the input file's path is used with its extension removed: /jobs/beam.dat proposes /jobs/beam,
// and the dialog adds "wmf".
std::string AskMetafileName(QWidget* parent, std::string proposal)
{
    if (proposal.empty() && HasGlobals() && !Globals().GetInputFileName().empty())
        proposal = std::filesystem::path(Globals().GetInputFileName()).replace_extension().string();
    // A hook replaces only the dialog; the question about replacing a file is still asked.
    if (FileNameHook()) {
        const std::string name = FileNameHook()(proposal);
        return ConfirmReplaceFile(name) ? name : std::string();
    }
    QFileDialog dialog(parent, T(SKFrExportTo), QString::fromStdString(proposal), "Windows Meta Files (*.wmf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("wmf");
    return ExecSaveFileDialog(dialog);
}

void TKFrameForm::WriteFrameMetafile(const std::string& fileName, double dpi)
{
    double w = 0, h = 0;
    PaperSizeMM(w, h);
    WriteSheetMetafile(DrawingFrame, w, h, fileName, dpi);
}

void TKFrameForm::ExportWMFActionExecute()
{
    RefreshFrame();
    if (TKPrinterHelper::IsPrinterAvailable()) TKPrinterHelper::SetOrientation(PageSettings().GetPageOrientation(1));
    TKPrinterHelper::SetFrameRimsFromPlots(DrawingFrame, PageSettings());
    // With AskExportFileName off the export runs silently: ExportFileName is taken as it is and no
    // message follows. An empty name ends the action without writing.
    const std::string fileName = AskExportFileName ? AskMetafileName(this, ExportFileName) : ExportFileName;
    if (fileName.empty()) return;
    WriteFrameMetafile(fileName);
    if (AskExportFileName) ShowExportComplete(fileName);
}

QImage TKFrameForm::MakePicture(double dpi)
{
    // Gives a form that has just been opened the chance to appear. The loop is limited to 100
    // rounds, so a form that is never shown does not block the caller. Other events are handled
    // meanwhile, so other code may run here.
    for (int i = 0; i < 100 && !IsShown(); ++i) QCoreApplication::processEvents();
    if (!TKPrinterHelper::IsPrinterAvailable()) throw EKFrameFormError(UIText(SKFrNoPrinterShort));
    RefreshFrame();
    // Set again after RefreshFrame, because PaperSizeMM restores the earlier orientation when it
    // has measured.
    TKPrinterHelper::SetOrientation(PageSettings().GetPageOrientation(1));
    double w = 0, h = 0;
    PaperSizeMM(w, h);
    return SheetPicture(DrawingFrame, w, h, dpi);
}

void TKFrameForm::DrawContent(QPainter& painter, const QRectF& area)
{
    // Without a handler the frame is drawn with nothing inside it.
    if (OnDrawContent) OnDrawContent(painter, area);
}

void TKFrameForm::ShowExportComplete(const std::string& fileName)
{
    ::ShowExportComplete(this, fileName, [this](QDialog& dlg) { return ExecDialog(dlg); });
}

void ShowExportComplete(QWidget* parent, const std::string& fileName, const std::function<int(QDialog&)>& run)
{
    TKExportCompleteForm dlg(parent);
    dlg.ExportedFileName = fileName;
    // A caller's run function comes before the hook. The frame form passes its ExecDialog, so
    // there the form's dialog hook applies; ExportCompleteHook serves callers that pass no
    // function.
    if (run)
        run(dlg);
    else if (ExportCompleteHook())
        ExportCompleteHook()(dlg);
    else
        dlg.exec();
}

// Judges by the actions present at the time of the call, so it has to run again after tools are
// added or removed.
void TKFrameForm::AdjustToolGroupHeights()
{
    // A group without tools is not shown (the base form's Edit group, until a descendant adds).
    EditRzGroup->setVisible(!EditRzToolbar->actions().isEmpty());
    ToolsRzGroup->setVisible(!ToolsRzToolbar->actions().isEmpty());
    for (QWidget* g : {EditRzGroup, ToolsRzGroup}) g->adjustSize();
}

void TKFrameForm::ExpandToolGroups()
{
    // Checking the header fires its toggled signal, and the handler from BuildWindow shows the
    // toolbar and turns the arrow. A header that is already open sends no signal.
    for (QWidget* g : {EditRzGroup, ToolsRzGroup})
        if (auto* h = g->findChild<QToolButton*>(g->objectName() + "Caption")) h->setChecked(true);
}

void TKFrameForm::CollapseToolGroups()
{
    for (QWidget* g : {EditRzGroup, ToolsRzGroup})
        if (auto* h = g->findChild<QToolButton*>(g->objectName() + "Caption")) h->setChecked(false);
}

void TKFrameForm::SetGroupToolbarVisible(bool value)
{
    // The wish is kept in a field as well, because FormShow applies it again when the form
    // appears.
    groupToolbarVisible_ = value;
    GroupRzToolbar->setVisible(value);
}

void TKFrameForm::SetToolPanelVisible(bool value)
{
    toolPaneVisible_ = value;
    ToolRzGroupBar->setVisible(value);
}

int TKFrameForm::GetToolBarScrollPosition() const
{
    return 0;  // the tool pane grows with its tools; it never scrolls
}

void TKFrameForm::SetToolBarScrollPosition(int) {}

void TKFrameForm::FormShow()
{
    TKForm::FormShow();
    // The print scale goes back to none at each showing, whatever was chosen before.
    UIPrintDialog.ScaleOptions = soScaleNone;
    GroupRzToolbar->setVisible(groupToolbarVisible_);
    ToolRzGroupBar->setVisible(toolPaneVisible_);
    // Refreshing here brings in settings that changed while the form was hidden.
    RefreshFrame();
    AdjustToolGroupHeights();
    if (!tabMode_) DrawingTabControl->hide();
}

void TKFrameForm::closeEvent(QCloseEvent* event)
{
    // The handler may close the form itself. That inner call finds the flag set, skips the
    // question and goes on to the base class, so the request does not call itself without end.
    if (OnCloseRequest && !closeRequestRunning_) {
        TFlagGuard running(closeRequestRunning_, true);
        // Closing needs a clear yes: a handler that leaves the value alone, or throws, keeps the
        // window open.
        bool close = false;
        try {
            OnCloseRequest(*this, close);
        } catch (const std::exception& e) {
            TKWindowUtils::ShowException(e);
            close = false;
        }
        if (!close) {
            event->ignore();
            return;
        }
    }
    TKForm::closeEvent(event);
}

TKFrameForm::TDialogHook TKFrameForm::SetDialogHook(TDialogHook hook)
{
    // The earlier hook is handed back so that the caller can restore it afterwards. The moved-from
    // function is given its new value at once, before anyone can call it.
    TDialogHook previous = std::move(DialogHook());
    DialogHook() = std::move(hook);
    return previous;
}

TKFrameForm::TFileNameHook TKFrameForm::SetFileNameHook(TFileNameHook hook)
{
    TFileNameHook previous = std::move(FileNameHook());
    FileNameHook() = std::move(hook);
    return previous;
}

int TKFrameForm::ExecDialog(QDialog& dialog)
{
    // With a hook set the dialog's event loop does not run, and the hook's number stands for the
    // dialog's result. The preview and the export message both pass through here.
    if (DialogHook()) return DialogHook()(dialog);
    return dialog.exec();
}

// ---- TKExportCompleteForm ---------------------------------------------------------------------------

TKExportCompleteForm::TExecHook TKExportCompleteForm::SetExecHook(TExecHook hook)
{
    TExecHook previous = std::move(ExportCompleteHook());
    ExportCompleteHook() = std::move(hook);
    return previous;
}

TKExportCompleteForm::TKExportCompleteForm(QWidget* parent) : TKForm(parent)
{
    setObjectName("ExportCompleteForm");
    auto* layout = new QVBoxLayout(this);
    caption_ = new QLabel;
    FileNameLabel = new QLabel;
    FileNameLabel->setObjectName("FileNameLabel");
    // Lets the user select the path with the mouse and copy it.
    FileNameLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont bold = FileNameLabel->font();
    bold.setBold(true);
    FileNameLabel->setFont(bold);
    layout->addWidget(caption_);
    layout->addWidget(FileNameLabel);
    auto* buttons = new QDialogButtonBox;
    // The buttons start without text; SetLanguageTexts at the end of the constructor names them.
    open_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    openFolder_ = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    close_ = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close_->setDefault(true);
    // A message: Enter and Escape close it.
    SetEnterButton(close_);
    SetEscapeButton(close_);
    layout->addWidget(buttons);
    connect(open_, &QPushButton::clicked, this, [this] { OpenButtonClick(); });
    connect(openFolder_, &QPushButton::clicked, this, [this] { OpenFolderButtonClick(); });
    connect(close_, &QPushButton::clicked, this, [this] { CloseButtonClick(); });
    SetLanguageTexts();
}

void TKExportCompleteForm::SetLanguageTexts()
{
    TKForm::SetLanguageTexts();
    setWindowTitle(T(SKEcCaption));
    caption_->setText(T(SKEcLabel));
    open_->setText(T(SKEcOpen));
    openFolder_->setText(T(SKEcOpenFolder));
    close_->setText(T(SKEcClose));
}

void TKExportCompleteForm::FormShow()
{
    TKForm::FormShow();
    // ExportedFileName is set after construction, so the label can be filled only now. The size is
    // adjusted afterwards to make room for a long path.
    FileNameLabel->setText(QString::fromStdString(ExportedFileName));
    adjustSize();
}

void TKExportCompleteForm::OpenButtonClick()
{
    // fromLocalFile treats the name as a path and not as a URL, so a "#" or "%" in it keeps its
    // plain meaning.
    TKWindowUtils::OpenUrl(QUrl::fromLocalFile(QString::fromStdString(ExportedFileName)));
}

void TKExportCompleteForm::OpenFolderButtonClick()
{
    // For /jobs/beam.wmf this opens /jobs.
    const std::filesystem::path folder = std::filesystem::path(ExportedFileName).parent_path();
    TKWindowUtils::OpenUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
}
