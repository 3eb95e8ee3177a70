/*
 * Shows modal message boxes and returns the modal result of the button that closed them. The
 * public show functions pack their arguments into a TKMessageRequest and hand it to Run, which
 * answers it from the open TKOneMessageBox scope, from the installed hook or from a real window,
 * tried in that order. The window is built by CreateMessageDialog, and MessageDialogButtons
 * supplies both its buttons and the automatic answers, so the two agree on what the first button
 * is. The hook and the scope counters are shared by the whole process and have no lock. The
 * save-file helpers ask their question through the same path, so hooks and scopes apply to them
 * too.
 */
#include "MKMessageDialog.h"

#include <algorithm>
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "MKLanguage.h"
#include "MKManual.h"
#include "MKStrings.h"
#include "MKSystemFonts.h"
#include "MKUIStrings.h"
#include "MKWindowUtils.h"

namespace {

// Empty means that the real window is shown; otherwise Run passes requests to it and no window is
// made.
TKMessageDialogHook gHook;
// The TKOneMessageBox scopes open, and the boxes asked for since the outermost one opened.
int gOneBoxScopes = 0;
int gOneBoxAsked = 0;

const TSL& CaptionOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return SKDlgWarning;
    case TMsgDlgType::mtError: return SKDlgError;
    case TMsgDlgType::mtInformation: return SKDlgInformation;
    case TMsgDlgType::mtConfirmation: return SKDlgConfirm;
    case TMsgDlgType::mtCustom: break;
    }
    return SKDlgInformation;
}

QStyle::StandardPixmap IconOf(TMsgDlgType type)
{
    switch (type) {
    case TMsgDlgType::mtWarning: return QStyle::SP_MessageBoxWarning;
    case TMsgDlgType::mtError: return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::mtConfirmation: return QStyle::SP_MessageBoxQuestion;
    default: return QStyle::SP_MessageBoxInformation;
    }
}

const TSL& ButtonText(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: return SKDlgYes;
    case mbNo: return SKDlgNo;
    case mbOK: return SKButtonOK;
    case mbCancel: return SKButtonCancel;
    case mbAbort: return SKDlgAbort;
    case mbRetry: return SKDlgRetry;
    case mbIgnore: return SKDlgIgnore;
    case mbAll: return SKDlgAll;
    case mbNoToAll: return SKDlgNoToAll;
    case mbYesToAll: return SKDlgYesToAll;
    case mbHelp: return SKButtonHelp;
    }
    return SKButtonOK;
}

// A role places the button and, when it is AcceptRole, makes it a candidate for the default; the
// modal result comes from MessageDialogButtons instead. Retry and Ignore get ActionRole, so a box
// with Retry and Cancel has no accept button.
QDialogButtonBox::ButtonRole RoleOf(TMsgDlgBtn button)
{
    switch (button) {
    case mbYes: case mbOK: case mbAll: case mbYesToAll: return QDialogButtonBox::AcceptRole;
    case mbNo: case mbNoToAll: return QDialogButtonBox::NoRole;
    case mbCancel: case mbAbort: return QDialogButtonBox::RejectRole;
    case mbHelp: return QDialogButtonBox::HelpRole;
    default: return QDialogButtonBox::ActionRole;
    }
}

// The box answers Escape and the window's close button with Cancel, else No, else OK.
int EscapeResult(TMsgDlgButtons buttons)
{
    // The order of the tests decides: Yes, No and Cancel give mrCancel, Yes and No give mrNo, and
    // Abort, Retry and Ignore give mrAbort. A set with none of the four, such as Yes alone, still
    // gives mrCancel.
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    if (buttons & mbOK) return mrOk;
    if (buttons & mbAbort) return mrAbort;
    return mrCancel;
}

class TKMessageBox : public QDialog {
public:
    TKMessageBox(QWidget* parent, TMsgDlgButtons buttons) : QDialog(parent), escape_(EscapeResult(buttons)) {}
    // QDialog sends Escape and the close button through reject(), whose inherited result is the
    // same whatever buttons are shown. Ending with escape_ gives the caller an answer that suits
    // the set.
    void reject() override { done(escape_); }
    // Null unless the box was created with a check box; Run reads it after exec() and before the
    // box is deleted.
    QCheckBox* CheckBox = nullptr;

private:
    int escape_;
};

// The widest a line of a message may be: half the screen, at least 480 pixels, and never wider
// than the screen leaves beside the icon and the margins.
int MaxLineWidth(const QScreen* screen)
{
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    // An available width of 1920 gives 960, 800 gives 480, and 600 gives 460 because the 140
    // pixels kept free then decide. The floor of 120 keeps the width positive on a tiny screen.
    return std::max(120, std::min(screenWidth - 140, std::max(480, screenWidth / 2)));
}

// Text too wide for a line, broken at the last blank that fits; a word wider than the line (a
// deep path, a long number) after its last '\\' or '/' that fits, else after the last character
// that fits. No character is lost.
QString WrapMessage(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList out;
    QString lines = text;
    // The pairs must go first: a lone '\r' replaced earlier would turn each "\r\n" into two line
    // breaks.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    for (const QString& paragraph : lines.split('\n')) {
        QString rest = paragraph;
        while (metrics.horizontalAdvance(rest) > width) {
            // Starting at 1 makes every pass take at least one character, so the loop ends even
            // when a single character is wider than the line.
            int fit = 1;
            while (fit < rest.size() && metrics.horizontalAdvance(rest.left(fit + 1)) <= width) ++fit;
            // The search starts at index fit, one past the last character that fits, because the
            // blank at the break is dropped and needs no room. With room for 5 characters, "hello
            // world" is cut at 5 into "hello" and "world". A blank at index 0 does not count, as
            // it would give an empty line.
            int cut = rest.lastIndexOf(' ', fit);
            if (cut > 0) {
                out << rest.left(cut);
                rest = rest.mid(cut + 1);
                continue;
            }
            const int slash = std::max(rest.lastIndexOf('/', fit - 1), rest.lastIndexOf('\\', fit - 1));
            // The slash stays on the upper line: with room for 5 characters, "aaa/bbbb" becomes
            // "aaa/" and "bbbb".
            cut = slash > 0 ? slash + 1 : fit;
            out << rest.left(cut);
            rest = rest.mid(cut);
        }
        out << rest;
    }
    return out.join('\n');
}

int Run(TKMessageRequest& request)
{
    // The count rises only inside a scope, and the first request passes through. This test stands
    // before the hook, so a hook never sees the later requests, and their DontShowAgain stays as
    // it was.
    if (gOneBoxScopes > 0 && gOneBoxAsked++ > 0) {
        const auto buttons = MessageDialogButtons(request.Buttons);
        return buttons.empty() ? int(mrOk) : buttons.front().second;
    }
    if (gHook) return gHook(request);
    // A message may come while the first windows are made, before the system's fonts are known.
    WaitForSystemFonts();
    QWidget* main = TKWindowUtils::MainWindow();
    const bool withBox = request.WithCheckBox && main;
    // The main window is the parent, but the box is deleted as Run returns; a QObject removes
    // itself from its parent when destroyed, so it is not deleted twice.
    std::unique_ptr<QDialog> box(CreateMessageDialog(request.Msg, request.DlgType, request.Buttons, withBox,
                                                     request.DontShowAgain, main));
    box->adjustSize();
    if (main) TKWindowUtils::CenterWindowOnWindow(main, box.get());
    const int result = box->exec();
    // Read whichever way the box was closed, Escape included. The cast holds because
    // CreateMessageDialog makes every box as a TKMessageBox.
    if (withBox) request.DontShowAgain = static_cast<TKMessageBox*>(box.get())->CheckBox->isChecked();
    return result;
}

}  // namespace

std::vector<std::pair<TMsgDlgBtn, int>> MessageDialogButtons(TMsgDlgButtons Buttons)
{
    // The order of this table fixes which button counts as the first, and so the automatic answer:
    // Yes and No give mrYes. Help carries mrNone because its button does not close the box.
    static const std::pair<TMsgDlgBtn, int> order[] = {
        {mbYes, mrYes},     {mbNo, mrNo},         {mbOK, mrOk},           {mbCancel, mrCancel},
        {mbAbort, mrAbort}, {mbRetry, mrRetry},   {mbIgnore, mrIgnore},   {mbAll, mrAll},
        {mbNoToAll, mrNoToAll}, {mbYesToAll, mrYesToAll}, {mbHelp, mrNone}};
    std::vector<std::pair<TMsgDlgBtn, int>> result;
    for (const auto& entry : order)
        if (Buttons & entry.first) result.push_back(entry);
    return result;
}

QDialog* CreateMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, bool WithCheckBox,
                             bool DontShowAgain, QWidget* Parent)
{
    // Help alone cannot close the box, so an empty set or Help alone gains OK. This must come
    // before the construction, which works out the Escape result from the final set.
    if (MessageDialogButtons(Buttons & ~TMsgDlgButtons(mbHelp)).empty()) Buttons |= mbOK;
    auto* box = new TKMessageBox(Parent, Buttons);
    box->setWindowTitle(DlgType == TMsgDlgType::mtCustom ? QApplication::applicationDisplayName()
                                                         : QString::fromStdString(UIText(CaptionOf(DlgType))));

    auto* layout = new QVBoxLayout(box);
    auto* row = new QHBoxLayout;
    layout->addLayout(row, 1);
    if (DlgType != TMsgDlgType::mtCustom) {
        auto* icon = new QLabel(box);
        const int size = box->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, box);
        icon->setPixmap(box->style()->standardIcon(IconOf(DlgType), nullptr, box).pixmap(size, size));
        icon->setAlignment(Qt::AlignTop);
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    // Lines wrap, so that the box stays within the screen and its buttons within reach.
    const QScreen* screen = Parent && Parent->screen() ? Parent->screen() : QGuiApplication::primaryScreen();
    auto* text = new QLabel(box);
    // Plain text keeps a '<' in a message or file name from being read as markup.
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setWordWrap(false);
    text->setObjectName("MessageLabel");
    text->setText(WrapMessage(QString::fromStdString(Msg), text->fontMetrics(), MaxLineWidth(screen)));

    // A message taller than the screen (less 100 pixels) scrolls.
    const int maxHeight = screen ? screen->availableGeometry().height() - 100 : 600;
    if (text->sizeHint().height() > maxHeight && !WithCheckBox) {
        auto* scroll = new QScrollArea(box);
        scroll->setWidget(text);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        const int scrollBar = box->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Leaves room for the wrapped lines beside the vertical scroll bar: a label 400 wide and a
        // bar of 16 give at least 448.
        scroll->setMinimumWidth(text->sizeHint().width() + scrollBar + 32);
        scroll->setMaximumHeight(maxHeight);
        row->addWidget(scroll, 1);
    } else {
        row->addWidget(text, 1);
    }

    auto* buttons = new QDialogButtonBox(box);
    for (const auto& [button, result] : MessageDialogButtons(Buttons)) {
        QPushButton* push = buttons->addButton(QString::fromStdString(UIText(ButtonText(button))), RoleOf(button));
        // Buttons in a QDialog start as auto-default, which lets Enter follow the focus from
        // button to button; with that off, the default set below decides.
        push->setAutoDefault(false);
        if (button == mbHelp) {
            QObject::connect(push, &QPushButton::clicked, box, [box] { TKWindowUtils::OpenManual(box); });
            push->setEnabled(!TKManual::FindProgramManual().empty());
        } else {
            // A plain copy, because a lambda cannot capture a structured binding before C++20.
            const int r = result;
            QObject::connect(push, &QPushButton::clicked, box, [box, r] { box->done(r); });
        }
    }
    if (!buttons->buttons().isEmpty()) {
        auto* first = static_cast<QPushButton*>(buttons->buttons().first());
        // The first accept button becomes the default, for example Yes in a Yes and No box;
        // without one, the first button of the list stays.
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) {
                first = static_cast<QPushButton*>(b);
                break;
            }
        first->setDefault(true);
    }

    if (WithCheckBox) {
        auto* bottom = new QHBoxLayout;
        box->CheckBox = new QCheckBox(QString::fromStdString(UIText(SKDoNotShowAgain)), box);
        box->CheckBox->setChecked(DontShowAgain);
        bottom->addWidget(box->CheckBox);
        bottom->addWidget(buttons, 1);
        layout->addLayout(bottom);
    } else {
        layout->addWidget(buttons);
    }
    // The box keeps the size its layout asks for, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return box;
}

TKOneMessageBox::TKOneMessageBox()
{
    // Only the outermost scope resets the count. A nested one shares it, so once a box was asked
    // for in the outer scope, those asked in the inner one are answered unseen.
    if (gOneBoxScopes++ == 0) gOneBoxAsked = 0;
}

TKOneMessageBox::~TKOneMessageBox()
{
    --gOneBoxScopes;
}

bool TKOneMessageBox::Asked() const
{
    return gOneBoxAsked > 0;
}

TKMessageDialogHook SetMessageDialogHook(TKMessageDialogHook Hook)
{
    // After the swap the parameter holds the previous hook, which is handed back for the caller to
    // restore.
    std::swap(gHook, Hook);
    return Hook;
}

int ShowMessageDialog(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpContext)
{
    TKMessageRequest request{Msg, DlgType, Buttons, HelpContext, false, false};
    return Run(request);
}

int ShowMessageDialogWithCheckBox(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons,
                                  bool& DontShowAgain, int HelpContext)
{
    TKMessageRequest request{Msg, DlgType, Buttons, HelpContext, true, DontShowAgain};
    const int result = Run(request);
    if (gHook || TKWindowUtils::MainWindow()) DontShowAgain = request.DontShowAgain;
    return result;
}

void ShowInformation(const std::string& Msg)
{
    ShowMessageDialog(Msg, TMsgDlgType::mtInformation, mbOK, 0);
}

bool ConfirmReplaceFile(const std::string& FileName)
{
    std::error_code error;
    // An empty name is accepted without a question. The overload with an error code reports
    // failure through it instead of throwing.
    if (FileName.empty() || !std::filesystem::exists(std::filesystem::path(FileName), error)) return true;
    std::string text = UIText(SKReplaceExistingFile);
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, FileName);
    // Escape in this box gives mrNo, so closing it refuses the replacement.
    return ShowMessageDialog(text, TMsgDlgType::mtWarning, mbYes | mbNo, 0) == mrYes;
}

std::string ExecSaveFileDialog(QFileDialog& Dialog, const std::function<int(QDialog&)>& Run)
{
    // Turns off the dialog's own question, or the user would be asked twice about the same file.
    Dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The parameter Run hides the function of that name above. A refused replacement opens the
    // dialog again; the loop ends with a name that ConfirmReplaceFile accepts, a cancel or an
    // empty selection.
    while ((Run ? Run(Dialog) : Dialog.exec()) == QDialog::Accepted && !Dialog.selectedFiles().isEmpty()) {
        const std::string name = Dialog.selectedFiles().front().toStdString();
        if (ConfirmReplaceFile(name)) return name;
    }
    return {};
}

TKMessageDialogRecorder::TKMessageDialogRecorder()
{
    // The hook holds this object's address, so the recorder must stay in place until its
    // destructor takes the hook out.
    previous_ = SetMessageDialogHook([this](TKMessageRequest& request) {
        // Stored before the check box is answered, so the record keeps DontShowAgain as the caller
        // passed it.
        Requests.push_back(request);
        if (request.WithCheckBox) request.DontShowAgain = CheckBoxAnswer;
        if (!Answers.empty()) {
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        const auto buttons = MessageDialogButtons(request.Buttons);
        return buttons.empty() ? int(mrOk) : buttons.front().second;
    });
}

TKMessageDialogRecorder::~TKMessageDialogRecorder()
{
    // Puts back the hook found at construction, so nested recorders must end in reverse order.
    SetMessageDialogHook(std::move(previous_));
}

std::vector<std::string> TKMessageDialogRecorder::Messages() const
{
    std::vector<std::string> result;
    for (const auto& r : Requests) result.push_back(r.Msg);
    return result;
}
