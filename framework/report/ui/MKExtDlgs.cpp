/*
 * Runs file dialogs for callers that fill in plain fields and read the answer back from the same
 * fields. The open and the save class both end in Run, which builds the Qt dialog, adds the
 * options row if asked for, and waits for the choice. Cancelling leaves FileName and FilterIndex
 * as they were, unless a hook changed them. The dialog and its options button can be reached only
 * while Run is active.
 */
#include "MKExtDlgs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>

#include <memory>

#include "MKLanguage.h"
#include "MKMessageDialog.h"
#include "MKReportUIStrings.h"
#include "MKSaveFileDialog.h"

std::function<bool(TKOpenDialog&)> TKOpenDialog::ExecuteHook;

namespace {
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

// Takes the parts in pairs: "Text|*.txt|All (*.*)|*.*" becomes "Text (*.txt);;All (*.*)". A last
// part without a partner is dropped. Qt filters by the mask in the brackets, so a description with
// its own brackets must name the right one there.
std::string QtNameFilters(const std::string& filter)
{
    const QStringList parts = Q(filter).split(QLatin1Char('|'));
    QStringList names;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const QString mask = parts[i + 1];
        if (!name.contains(QLatin1Char('('))) name += QStringLiteral(" (") + mask + QLatin1Char(')');
        names << name;
    }
    return names.join(QStringLiteral(";;")).toStdString();
}

TKOpenDialog::TKOpenDialog(QWidget* owner) : Filter(UIText(SKFdAllFiles)), owner_(owner) {}

TKOpenDialog::~TKOpenDialog() = default;

// "Save As/Text-File" becomes "SaveAs.Text.File".
std::string TKOpenDialog::MakeHelpKeyword(const std::string& title)
{
    std::string key;
    for (char c : title) {
        if (c == ' ') continue;
        key += (c == '-' || c == '/') ? '.' : c;
    }
    return key;
}

std::string TKOpenDialog::HelpKeyword() const
{
    return HelpPage.empty() ? MakeHelpKeyword(Title) : HelpPage;
}

void TKOpenDialog::DoChangeOptions()
{
    if (OnChangeOptions) OnChangeOptions(*this);
}

bool TKOpenDialog::Execute()
{
    return Run(false);
}

bool TKSaveDialog::Execute()
{
    return Run(true);
}

bool TKOpenDialog::Run(bool save)
{
    // A save dialog takes its types, its suffix and its replace question from the one helper
    // of every save dialog; the open dialog is the plain one.
    std::unique_ptr<QFileDialog> own;
    TKSaveFileDialog* saving = nullptr;
    QStringList filters;
    if (save) {
        auto s = std::make_unique<TKSaveFileDialog>(owner_, Title, Filter, FilterIndex);
        // Ownership moves to the base pointer below; this one keeps access to Choose and
        // TypeIndex.
        saving = s.get();
        filters = s->nameFilters();
        own = std::move(s);
    } else {
        own = std::make_unique<QFileDialog>(owner_, Q(Title));
        // The options row needs the dialog's Qt layout, which a native dialog does not offer.
        own->setOption(QFileDialog::DontUseNativeDialog);
        own->setAcceptMode(QFileDialog::AcceptOpen);
        own->setFileMode(QFileDialog::ExistingFile);
        filters = Q(QtNameFilters(Filter)).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
        own->setNameFilters(filters);
        // FilterIndex counts from 1; a value out of range leaves Qt's own selection.
        if (FilterIndex >= 1 && FilterIndex <= filters.size()) own->selectNameFilter(filters[FilterIndex - 1]);
        if (!DefaultExt.empty()) own->setDefaultSuffix(Q(DefaultExt).remove(0, DefaultExt.front() == '.' ? 1 : 0));
    }
    QFileDialog& dialog = *own;
    dialog_ = &dialog;
    if (!InitialDir.empty()) dialog.setDirectory(Q(InitialDir));
    if (!FileName.empty()) dialog.selectFile(Q(FileName));
    optionsButton_ = nullptr;
    if (OptionsOn) {
        // If Qt's dialog has no grid layout, the button is left out and OptionsButton() stays
        // null.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            auto* row = new QWidget(&dialog);
            row->setObjectName("OptionsPanel");
            auto* h = new QHBoxLayout(row);
            h->setContentsMargins(0, 6, 0, 0);
            optionsButton_ = new QPushButton(Q(UIText(SKFdOptions)), row);
            optionsButton_->setObjectName("OptionsButton");
            // Otherwise Enter in the dialog could press this button.
            optionsButton_->setAutoDefault(false);
            h->addWidget(optionsButton_);
            h->addStretch(1);
            grid->addWidget(row, grid->rowCount(), 0, 1, grid->columnCount());
            QObject::connect(optionsButton_, &QPushButton::clicked, &dialog, [this] { DoChangeOptions(); });
        }
    }
    bool ok = false;
    if (ExecuteHook) {
        dialog.show();
        // A hook answers with FileName and FilterIndex itself; replacing a file is asked all
        // the same.
        ok = ExecuteHook(*this) && (!save || ConfirmReplaceFile(FileName));
    } else if (saving) {
        const std::string name = saving->Choose();
        ok = !name.empty();
        if (ok) {
            FileName = name;
            FilterIndex = saving->TypeIndex();
        }
    } else {
        ok = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
        if (ok) {
            FileName = dialog.selectedFiles().front().toStdString();
            // indexOf counts from 0 and gives -1 for an unknown filter, so the first type is
            // stored as 1 and an unknown one as 0.
            FilterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
        }
    }
    // The dialog is destroyed on return, so the accessors must not keep its address.
    dialog_ = nullptr;
    optionsButton_ = nullptr;
    return ok;
}
