/*
 * Runs the report preview window: menu, toolbar, page view and status bar around one report. The
 * report comes from a snapshot file, a page provider or the Pages member, and StartPreview or
 * LoadFile hands it to the view. Menu items, toolbar buttons and keys all end in calls on the
 * view; its OnPageChange leads to PageChanged, which rewrites the page numbers and calls
 * UpdateNavigation to enable or disable the page actions. Saving goes through SaveFilter and
 * SaveAs, which must agree on the order of the file types. The view counts positions from 1, while
 * the user sees and types printed page numbers.
 */
#include "MKReportPreviewDlg.h"
#include "MKCommandTable.h"

#include <filesystem>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "MKMessageDialog.h"
#include "MKReportErrors.h"
#include "MKNumEdit.h"
#include "MKReportPagePositions.h"
#include "MKReportPageView.h"
#include "MKReportSnapshot.h"
#include "MKReportToolbar.h"
#include "MKReportUIStrings.h"
#include "MKSaveFileDialog.h"

// Each hook, when set, takes the place of its dialog for all previews, as they are static. It
// fills in the answer and returns false for a cancelled dialog.
std::function<bool(std::string&, int&)> TKReportPreviewDlg::SaveDialogHook;
std::function<bool(std::string&)> TKReportPreviewDlg::OpenDialogHook;
std::function<bool(int&)> TKReportPreviewDlg::GoToPageHook;

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The description and mask of one export format ("Adobe PDF files (*.pdf)|*.pdf").
std::string FormatEntry(TKExportFormat format)
{
    TKExportFormats only{false, false, false};
    if (format == TKExportFormat::Pdf) only.Pdf = true;
    if (format == TKExportFormat::Rtf) only.Rtf = true;
    if (format == TKExportFormat::Text) only.Text = true;
    const std::string filter = ExportDialogFilter(only);
    // Keeps the text before the second bar: "a|b|c|d" becomes "a|b". With fewer than two bars the
    // position is npos, and substr then keeps the whole string.
    const auto first = filter.find('|');
    const auto second = first == std::string::npos ? first : filter.find('|', first + 1);
    return filter.substr(0, second);
}

// The order of this list is the order of the types in the save dialog, and SaveAs turns the chosen
// type back into a format by its place here. Both sides must use this function, or a file would be
// written in another format than the one chosen.
std::vector<TKExportFormat> OfferedFormats(const TKExportFormats& formats)
{
    std::vector<TKExportFormat> list;
    if (formats.Pdf) list.push_back(TKExportFormat::Pdf);
    if (formats.Text) list.push_back(TKExportFormat::Text);
    if (formats.Rtf) list.push_back(TKExportFormat::Rtf);
    return list;
}

// "a (*.x)|*.x|b (*.y)|*.y" as a Qt filter "a (*.x);;b (*.y)".
QString QtFilter(const std::string& filter)
{
    // Steps over pairs and keeps the descriptions alone, since Qt reads the masks from their
    // parentheses. A last part without a partner is dropped.
    const QStringList parts = Q(filter).split('|');
    QStringList names;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        names << parts[i];
    return names.join(QStringLiteral(";;"));
}

// The owner is both the parent, which deletes the action, and the widget it is added to, without
// which the shortcut would have no place to work in.
QAction* MakeAction(QWidget* owner, const char* name, const QKeySequence& key = {})
{
    auto* a = new QAction(owner);
    a->setObjectName(name);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // The preview's own keys: only while the focus is in the preview, so that they never
        // compete with the main window's (Ctrl+W is also its New Wizard).
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    owner->addAction(a);
    return a;
}

} // namespace

TKReportPreviewDlg::TKReportPreviewDlg(QWidget* owner) : TKForm(owner)
{
    setObjectName("KReportPreviewDlg");
    setWindowFlag(Qt::Window);
    ArrowNavigation = false;
    // The view comes before the toolbar, which takes it as an argument.
    view_ = new TKReportPageView(this);
    view_->setObjectName("PreviewScrollBox");
    view_->SetShadowDepth(2);
    toolbar_ = new TKReportToolbar(view_, this);
    auto* panel = new QWidget(this);
    panel->setObjectName("HToolbarPanel");
    auto* panelLayout = new QHBoxLayout(panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    panelLayout->addWidget(toolbar_);
    panelLayout->addStretch(1);
    status_ = new QStatusBar(this);
    status_->setObjectName("sbarMain");
    status_->setSizeGripEnabled(false);
    menu_ = new QMenuBar(this);

    actSave_ = MakeAction(this, "actnFile_Save", QKeySequence(Qt::CTRL | Qt::Key_S));
    actExit_ = MakeAction(this, "actnFile_Exit");
    actOpen_ = MakeAction(this, "actnFile_Open", QKeySequence(Qt::CTRL | Qt::Key_O));
    actFirst_ = MakeAction(this, "actnPage_First", QKeySequence(Qt::CTRL | Qt::Key_Home));
    actPrevious_ = MakeAction(this, "actnPage_Previous", QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    actNext_ = MakeAction(this, "actnPage_Next", QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    actLast_ = MakeAction(this, "actnPage_Last", QKeySequence(Qt::CTRL | Qt::Key_End));
    actGoTo_ = MakeAction(this, "actnPage_GotoPage", QKeySequence(Qt::CTRL | Qt::Key_G));
    actZoomIn_ = MakeAction(this, "actnZoom_In");
    actZoomOut_ = MakeAction(this, "actnZoom_Out");
    actFitWidth_ = MakeAction(this, "actnZoom_PageWidth", QKeySequence(Qt::CTRL | Qt::Key_W));
    actFitPage_ = MakeAction(this, "actnZoom_Page", QKeySequence(Qt::CTRL | Qt::Key_F));
    actAbout_ = MakeAction(this, "actnHelp_About");

    // The menus get no titles here; SetLanguageTexts fills them in, so that a change of language
    // takes the same path as the start.
    fileMenu_ = menu_->addMenu(QString());
    fileMenu_->addAction(actOpen_);
    // While it is hidden, the menu does not offer Open.
    actOpen_->setVisible(false);
    fileMenu_->addAction(actSave_);
    fileMenu_->addSeparator();
    fileMenu_->addAction(actExit_);
    pageMenu_ = menu_->addMenu(QString());
    pageMenu_->addActions({actFirst_, actPrevious_, actNext_, actLast_});
    pageMenu_->addSeparator();
    pageMenu_->addAction(actGoTo_);
    zoomMenu_ = menu_->addMenu(QString());
    zoomMenu_->addActions({actZoomIn_, actZoomOut_});
    zoomMenu_->addSeparator();
    zoomMenu_->addActions({actFitPage_, actFitWidth_});
    helpMenu_ = menu_->addMenu(QString());
    helpMenu_->addAction(actAbout_);
    // A menu is hidden through its menu action, which is the entry the menu bar shows.
    helpMenu_->menuAction()->setVisible(false);

    // With this policy Qt builds the context menu from the view's own actions, which is why the
    // two zoom actions are added to the view as well.
    view_->setContextMenuPolicy(Qt::ActionsContextMenu);
    view_->addAction(actZoomIn_);
    view_->addAction(actZoomOut_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu_);
    layout->addWidget(panel);
    // The stretch of 1 gives the view all the spare height; panel and status bar keep theirs.
    layout->addWidget(view_, 1);
    layout->addWidget(status_);
    resize(900, 1000);

    // The names given here are the ones Bind uses below to tie the toolbar buttons to the same
    // commands, so a name must be changed in both places. The page commands also refresh the
    // navigation, because the view reports nothing to it when the page stays the same.
    TKCommandTable::Own(this).Add(actSave_, "ReportPreviewActSave", TKPageEffect::None, [this] { ActSave(); });
    TKCommandTable::Own(this).Add(actExit_, "ReportPreviewActExit", TKPageEffect::None, [this] { close(); });
    TKCommandTable::Own(this).Add(actOpen_, "ReportPreviewActOpen", TKPageEffect::None, [this] { ActOpen(); });
    TKCommandTable::Own(this).Add(actFirst_, "ReportPreviewActFirst", TKPageEffect::None, [this] { view_->ShowPage(1); UpdateNavigation(); });
    TKCommandTable::Own(this).Add(actLast_, "ReportPreviewActLast", TKPageEffect::None, [this] { view_->ShowPage(view_->PageCount()); UpdateNavigation(); });
    TKCommandTable::Own(this).Add(actPrevious_, "ReportPreviewActPrevious", TKPageEffect::None, [this] { view_->PreviousPage(); UpdateNavigation(); });
    TKCommandTable::Own(this).Add(actNext_, "ReportPreviewActNext", TKPageEffect::None, [this] { view_->NextPage(); UpdateNavigation(); });
    TKCommandTable::Own(this).Add(actGoTo_, "ReportPreviewActGoTo", TKPageEffect::None, [this] { ActGoToPage(); });
    TKCommandTable::Own(this).Add(actZoomIn_, "ReportPreviewActZoomIn", TKPageEffect::None, [this] { view_->ZoomIn(); });
    TKCommandTable::Own(this).Add(actZoomOut_, "ReportPreviewActZoomOut", TKPageEffect::None, [this] { view_->ZoomOut(); });
    TKCommandTable::Own(this).Add(actFitWidth_, "ReportPreviewActFitWidth", TKPageEffect::None, [this] { view_->SetZoomFactor(view_->PageWidthFactor()); });
    TKCommandTable::Own(this).Add(actFitPage_, "ReportPreviewActFitPage", TKPageEffect::None, [this] { view_->SetZoomFactor(view_->WholePageFactor()); });
    TKCommandTable::Own(this).Add(actAbout_, "ReportPreviewActAbout", TKPageEffect::None, [] { ShowInformation(QGuiApplication::applicationDisplayName().toStdString()); });
    TKCommandTable& commands = TKCommandTable::Own(this);
    commands.Bind(toolbar_->FirstPageButton, "ReportPreviewActFirst");
    commands.Bind(toolbar_->PreviousPageButton, "ReportPreviewActPrevious");
    commands.Bind(toolbar_->NextPageButton, "ReportPreviewActNext");
    commands.Bind(toolbar_->LastPageButton, "ReportPreviewActLast");
    // Qt sends editingFinished on Return and also when the box loses the focus, so the handler
    // runs without a new number too and has to compare before it moves.
    connect(toolbar_->PageNumEdit, &QLineEdit::editingFinished, this, [this] { PageNumEditExit(); });
    view_->OnPageChange = [this] { PageChanged(); };
    view_->OnZoomChange = [this] { view_->viewport()->update(); };
    // Comes last, as it writes to the toolbar, the menus and each of the actions made above.
    SetLanguageTexts();
}

// The child widgets are deleted by the base class, after this class's own part is gone. A box
// losing the focus at that point could still send editingFinished, and the handler would then run
// on a half-destroyed form.
TKReportPreviewDlg::~TKReportPreviewDlg()
{
    toolbar_->PageNumEdit->disconnect(this);
}

void TKReportPreviewDlg::SetLanguageTexts()
{
    TKForm::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKPvCaption)));
    toolbar_->SetLanguageTexts();
    fileMenu_->setTitle(Q(UIText(SKPvMenuFile)));
    pageMenu_->setTitle(Q(UIText(SKPvMenuPage)));
    zoomMenu_->setTitle(Q(UIText(SKPvMenuZoom)));
    helpMenu_->setTitle(Q(UIText(SKPvMenuHelp)));
    // One row for each action with its caption and hint. An action without a row would show no
    // text, since MakeAction sets none.
    const struct {
        QAction* action;
        const TSL* caption;
        const TSL* hint;
    } texts[] = {
        {actSave_, &SKPvSaveAs, &SKPvSaveAsHint},       {actExit_, &SKPvExit, &SKPvExitHint},
        {actOpen_, &SKPvOpen, &SKPvOpenHint},           {actFirst_, &SKPvFirst, &SKRvFirstPage},
        {actPrevious_, &SKPvPrevious, &SKRvPreviousPage}, {actNext_, &SKPvNext, &SKRvNextPage},
        {actLast_, &SKPvLast, &SKRvLastPage},           {actGoTo_, &SKPvGoToPageItem, &SKPvGoToPageHint},
        {actZoomIn_, &SKPvZoomIn, &SKPvZoomInHint},     {actZoomOut_, &SKPvZoomOut, &SKPvZoomOutHint},
        {actFitWidth_, &SKPvFitWidth, &SKPvFitWidthHint}, {actFitPage_, &SKPvFitPage, &SKPvFitPageHint},
        {actAbout_, &SKPvAbout, &SKPvAboutHint},
    };
    for (const auto& t : texts) {
        t.action->setText(Q(UIText(*t.caption)));
        t.action->setStatusTip(Q(UIText(*t.hint)));
        t.action->setToolTip(Q(UIText(*t.hint)));
    }
}

void TKReportPreviewDlg::FormShow()
{
    TKForm::FormShow();
    UpdateNavigation();
}

// A file name wins over a provider, and a provider wins over Pages. With a file the form keeps the
// provider in file_ and empties Pages, so that one source is left for the view and for SaveAs.
void TKReportPreviewDlg::StartPreview()
{
    if (!FileName.empty()) {
        // The file's pages are read as they are shown.
        std::unique_ptr<TReportPageProvider> file = OpenReportSnapshot(FileName);
        file_ = std::move(file);
        PageProvider = file_.get();
        Pages = TReportPages();
    }
    if (PageProvider)
        view_->SetReport(*PageProvider);
    else
        view_->SetReport(Pages);
    view_->SetZoomFactor(100);
    UpdateNavigation();
}

void TKReportPreviewDlg::LoadFile(const std::string& fileName)
{
    // Opened before anything is changed: if this throws, the file name, the provider and the
    // report on show stay as they were.
    std::unique_ptr<TReportPageProvider> file = OpenReportSnapshot(fileName);
    FileName = fileName;
    // The view moves to the new provider before file_ lets go of the old one, because it fetches
    // pages from its provider on demand.
    view_->SetReport(*file);
    file_ = std::move(file);
    PageProvider = file_.get();
    Pages = TReportPages();
    setWindowTitle(QGuiApplication::applicationDisplayName() + QStringLiteral(" - [ ") +
                   Q(std::filesystem::path(fileName).filename().string()) + QStringLiteral(" ]"));
    UpdateNavigation();
}

void TKReportPreviewDlg::SetSaveEnabled(bool value)
{
    actSave_->setEnabled(value);
}

// The snapshot type is number 1 and the offered formats follow from 2. With PDF and RTF offered,
// PDF is 2 and RTF is 3.
std::string TKReportPreviewDlg::SaveFilter() const
{
    std::string filter = UIText(SKPvSnapshotFilter);
    for (TKExportFormat f : OfferedFormats(ExportFormats))
        filter += "|" + FormatEntry(f);
    return filter;
}

// `index` is the number of the type in SaveFilter, counted from 1. Type 1 and anything below
// writes the snapshot, from the provider when there is one and from Pages otherwise.
void TKReportPreviewDlg::SaveAs(const std::string& fileName, int index)
{
    if (index <= 1) {
        if (PageProvider)
            WriteReportSnapshot(*PageProvider, fileName);
        else
            WriteReportSnapshot(Pages, fileName);
        return;
    }
    const std::vector<TKExportFormat> formats = OfferedFormats(ExportFormats);
    // Type 2 is the first offered format. With PDF off and text and RTF on, type 3 gives place 1,
    // which is RTF. The subtraction cannot go below zero, as types up to 1 have returned above.
    const std::size_t i = static_cast<std::size_t>(index - 2);
    if (i >= formats.size()) throw EReportError(UIText(TSL{"Export bestandsformaat onbekend", "Unknown export format",
                                                           "Unknown export format", "Format d'exportation inconnu",
                                                           "Unknown export format"}));
    // PDF alone keeps the page header and footer; text and RTF are written without them.
    const bool decorated = formats[i] == TKExportFormat::Pdf;
    if (PageProvider) {
        // The pages are laid out again as they go into the file.
        StreamReportExport(formats[i], fileName, PdfSettings, [this, decorated](TReportPageSink& sink) {
            TReportPages report = PageProvider->LayOut(sink);
            if (!decorated) report.Decoration.HeaderOn = report.Decoration.FooterOn = false;
            return report;
        });
        return;
    }
    // Works on a copy, so that switching the header and footer off does not reach the report held
    // by the form.
    TReportPages pages = Pages;
    if (!decorated) pages.Decoration.HeaderOn = pages.Decoration.FooterOn = false;
    WriteReportExport(pages, formats[i], fileName, PdfSettings);
}

void TKReportPreviewDlg::ActSave()
{
    std::string name;
    int index = 1;
    bool ok = false;
    const std::string filter = SaveFilter();
    if (SaveDialogHook) {
        // The hook's name goes through the question about replacing a file here, and a refusal
        // counts as a cancelled dialog.
        ok = SaveDialogHook(name, index) && ConfirmReplaceFile(name);
    } else {
        // The snapshot first, the first export type chosen at the start; the type chosen names
        // the file, as it decides what is written.
        TKSaveFileDialog dialog(this, UIText(SKPvSaveTitle), filter, 2);
        // The suffix follows the chosen type, because SaveAs goes by the type and never looks at
        // the name's ending.
        dialog.SuffixRule = TKSaveFileDialog::TSuffixRule::Always;
        name = dialog.Choose();
        if (!name.empty()) {
            ok = true;
            index = dialog.TypeIndex();
        }
    }
    if (ok && !name.empty()) {
        // Remembered so that the same page is put back on show once the save is over.
        const int page = view_->CurrentPage();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            SaveAs(name, index);
        } catch (const Exception& e) {
            // The wait cursor is taken off while the message is open and then set again. Qt keeps
            // override cursors on a stack, so the restore after the try block needs one to remove
            // on this path as well.
            QGuiApplication::restoreOverrideCursor();
            ShowMessageDialog(e.Message(), TMsgDlgType::mtError, mbOK);
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        }
        QGuiApplication::restoreOverrideCursor();
        view_->ShowPage(page);
    }
    UpdateNavigation();
}

void TKReportPreviewDlg::ActOpen()
{
    std::string name;
    bool ok = false;
    if (OpenDialogHook) {
        ok = OpenDialogHook(name);
    } else {
        name = QFileDialog::getOpenFileName(this, Q(UIText(SKPvOpenTitle)), QString(),
                                            QtFilter(UIText(SKPvSnapshotFilter) + "|" + UIText(SKFdAllFiles)))
                   .toStdString();
        // Qt returns an empty name when the user cancels.
        ok = !name.empty();
    }
    if (ok && !name.empty()) {
        try {
            LoadFile(name);
        } catch (const Exception& e) {
            ShowMessageDialog(e.Message(), TMsgDlgType::mtError, mbOK);
        }
    }
    UpdateNavigation();
}

// A negative page stands for an answer that was no number; it is dropped, as is any answer without
// a report.
void TKReportPreviewDlg::GoToPageAnswer(int page)
{
    // The answer is a printed page number; 0 and numbers beyond the report land on its ends.
    if (page < 0 || !view_->HasReport()) return;
    // The view wants a position, so the printed number is translated first. Showing a page is left
    // out when it is the current one already.
    const int position = PagePositionOfNumber(view_->Report(), page);
    if (position != view_->CurrentPage()) view_->ShowPage(position);
    UpdateNavigation();
}

void TKReportPreviewDlg::ActGoToPage()
{
    int page = PrintedPageNumberAt(view_->Report(), view_->CurrentPage());
    bool ok = false;
    if (GoToPageHook) {
        ok = GoToPageHook(page);
    } else {
        bool number = false;
        const QString text =
            QInputDialog::getText(this, Q(UIText(SKPvGoToPage)), Q(UIText(SKPvEnterPage)), QLineEdit::Normal,
                                  QString::number(page), &ok);
        page = text.trimmed().toInt(&number);
        // toInt gives 0 for text that is no number, but 0 is a valid answer that leads to the
        // first page; -1 keeps the two apart.
        if (!number) page = -1;
    }
    if (ok) GoToPageAnswer(page);
    UpdateNavigation();
}

void TKReportPreviewDlg::AfterPreviewPrintEvent()
{
    // Tested first because calling an empty std::function throws.
    if (AfterPreviewPrint) AfterPreviewPrint();
}

// Without a report both the page and the count are 0, so all four actions go off. On page 1 of 3
// the first two are off and the last two on.
void TKReportPreviewDlg::UpdateNavigation()
{
    toolbar_->UpdateNavigation();
    const int page = view_->CurrentPage();
    actFirst_->setEnabled(page > 1);
    actPrevious_->setEnabled(page > 1);
    actNext_->setEnabled(page < view_->PageCount());
    actLast_->setEnabled(page < view_->PageCount());
}

void TKReportPreviewDlg::PageChanged()
{
    toolbar_->ShowPageNumbers();
    const TReportPages& r = view_->Report();
    // The total shown is the printed number of the last page, not the count of pages, so that it
    // matches the numbers the user sees on the paper.
    const int last = PrintedPageNumberAt(r, view_->PageCount());
    toolbar_->TotalPagesLabel->setText(Q(UIText(SKPvOf)) + QLatin1Char(' ') + QString::number(last));
    status_->showMessage(Q(UIText(SKRvPage)) + QLatin1Char(' ') +
                         QString::number(PrintedPageNumberAt(r, view_->CurrentPage())) + QLatin1Char(' ') +
                         Q(UIText(SKPvOf)) + QLatin1Char(' ') + QString::number(last));
    UpdateNavigation();
}

// Reached when the box finishes editing and from Return in FormKeyDown. A second call for the same
// number does nothing more than refresh the navigation, as the position then equals the current
// page.
void TKReportPreviewDlg::PageNumEditExit()
{
    if (!view_->HasReport()) return;
    // Brings the typed number into range before it is turned into a position.
    toolbar_->PageNumEdit->CheckRange();
    const int position = toolbar_->EnteredPosition();
    if (position != view_->CurrentPage()) view_->ShowPage(position);
    UpdateNavigation();
}

void TKReportPreviewDlg::WheelScrollUp(int lines)
{
    view_->ScrollUp(lines);
}

void TKReportPreviewDlg::WheelScrollDown(int lines)
{
    view_->ScrollDown(lines);
}

// Returns true for a key that is used up here and false for one that is left to others.
bool TKReportPreviewDlg::FormKeyDown(QKeyEvent* event)
{
    // Without the keypad flag the arrows and paging keys of the numeric keypad act like the
    // others.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Ctrl counts as plain, so Ctrl+Up scrolls a line just as Up does. Shift or Alt leaves these
    // keys unhandled.
    const bool plain = mods == Qt::NoModifier || mods == Qt::ControlModifier;
    const bool ctrlShift = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    QScrollBar* h = view_->horizontalScrollBar();
    // Return in the page number box goes to the page and selects the number, ready for the next
    // one to be typed over it.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        focusWidget() == toolbar_->PageNumEdit) {
        toolbar_->PageNumEdit->CheckRange();
        PageNumEditExit();
        toolbar_->PageNumEdit->selectAll();
        return true;
    }
    // The action shortcuts (Ctrl+Home, Ctrl+End, Ctrl+Page Up, Ctrl+Page Down) come first.
    if (mods == Qt::ControlModifier) {
        for (QAction* a : {actFirst_, actLast_, actPrevious_, actNext_})
            if (a->shortcut() == QKeySequence(event->keyCombination())) {
                // A disabled action still uses up its key. Otherwise Ctrl+Home on the first page
                // would fall through to the Home case below and scroll the page.
                if (a->isEnabled()) a->trigger();
                return true;
            }
    }
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (!plain) return false;
        view_->ScrollPageUp();
        // Paging can run on into the neighbouring page, which changes what the navigation may
        // offer.
        UpdateNavigation();
        return true;
    case Qt::Key_PageDown:
        if (!plain) return false;
        view_->ScrollPageDown();
        UpdateNavigation();
        return true;
    case Qt::Key_Home:
        if (!plain) return false;
        view_->ScrollToTop();
        return true;
    case Qt::Key_End:
        if (!plain) return false;
        view_->ScrollToBottom();
        return true;
    case Qt::Key_Up:
        if (!plain) return false;
        view_->ScrollUp(1);
        return true;
    case Qt::Key_Down:
        if (!plain) return false;
        view_->ScrollDown(1);
        return true;
    case Qt::Key_Left:
        // The bare arrow is not taken, so it still reaches the page number box to move its cursor.
        // Ctrl moves by one step of the scroll bar, Ctrl+Shift by the visible width: at 30 with a
        // step of 20, Ctrl+Left goes to 10 and then to 0.
        if (mods == Qt::ControlModifier)
            h->setValue(std::max(0, h->value() - h->singleStep()));
        else if (ctrlShift)
            h->setValue(std::max(0, h->value() - view_->viewport()->width()));
        else
            return false;
        return true;
    case Qt::Key_Right:
        // No upper limit is needed here, as QScrollBar clamps a value to its maximum.
        if (mods == Qt::ControlModifier)
            h->setValue(h->value() + h->singleStep());
        else if (ctrlShift)
            h->setValue(h->value() + view_->viewport()->width());
        else
            return false;
        return true;
    default:
        return false;
    }
}

bool TKReportPreviewDlg::FormKeyPress(QKeyEvent* event)
{
    const QString text = event->text();
    // Only the small x closes the window; a capital X goes on and is discarded below.
    if (event->key() == Qt::Key_Escape || text == QStringLiteral("x")) {
        close();
        return true;
    }
    if (text.isEmpty()) return false;
    const QChar c = text.front();
    // Return, backspace, digits and the point are left for the page number box.
    if (c == QLatin1Char('\r') || c == QLatin1Char('\b') || c.isDigit() || c == QLatin1Char('.')) return false;
    const QString allowed = QStringLiteral("eEbBwWfFnNpP+-");
    if (allowed.contains(c)) {
        // Letters work in either case: b and e go to the first and last page, n and p to the next
        // and previous, f fits the whole page and w its width.
        const QChar l = c.toLower();
        if (c == QLatin1Char('+')) view_->ZoomIn();
        else if (c == QLatin1Char('-')) view_->ZoomOut();
        else if (l == QLatin1Char('b')) view_->ShowPage(1);
        else if (l == QLatin1Char('e')) view_->ShowPage(view_->PageCount());
        else if (l == QLatin1Char('f')) view_->SetZoomFactor(view_->WholePageFactor());
        else if (l == QLatin1Char('w')) view_->SetZoomFactor(view_->PageWidthFactor());
        else if (l == QLatin1Char('n') && view_->CurrentPage() < view_->PageCount()) view_->NextPage();
        else if (l == QLatin1Char('p') && view_->CurrentPage() > 1) view_->PreviousPage();
        UpdateNavigation();
    }
    // Consumed or discarded: the page number is selected for typing.
    toolbar_->PageNumEdit->selectAll();
    // Other characters end here too, so that letters do not get into the page number.
    return true;
}
