#include "MKSaveFileDialog.h"

#include <filesystem>

#include <QDir>
#include <QFileSystemModel>
#include <QLineEdit>

#include "MKMessageDialog.h"
#include "MKStrings.h"

namespace {

std::string LowerAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

}  // namespace

std::string TKSaveFileDialog::SuffixOfMask(const std::string& mask)
{
    std::string first = mask.substr(0, mask.find(';'));
    while (!first.empty() && first.front() == ' ') first.erase(0, 1);
    while (!first.empty() && first.back() == ' ') first.pop_back();
    if (first.size() < 3 || first.compare(0, 2, "*.") != 0) return {};
    const std::string ext = first.substr(2);
    if (ext.find_first_of("*?[]") != std::string::npos) return {};
    return ext;
}

TKSaveFileDialog::TKSaveFileDialog(QWidget* parent, const std::string& title, const std::string& filter, int index)
    : QFileDialog(parent, QString::fromStdString(title))
{
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // The replace question is this dialog's own (Confirm), asked of the name to be written.
    setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i].trimmed();
        QStringList masks;
        for (const QString& m : parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!m.trimmed().isEmpty()) masks << m.trimmed();
        // Qt takes the masks from the last brackets of a name: a description that names them
        // keeps its text, one that does not gets them.
        const QString patterns = QStringLiteral("(") + masks.join(QLatin1Char(' ')) + QStringLiteral(")");
        if (!name.endsWith(patterns)) name += QLatin1Char(' ') + patterns;
        filters_ << name;
        suffixes_.push_back(SuffixOfMask(parts[i + 1].toStdString()));
    }
    if (filters_.isEmpty()) {
        filters_ << QStringLiteral("All files (*)");
        suffixes_.emplace_back();
    }
    setNameFilters(filters_);
    // Files of other types are not listed, nor offered while a name is typed: "Report" typed
    // under the RTF type is never completed to an earlier "Report.pdf".
    if (auto* model = findChild<QFileSystemModel*>()) model->setNameFilterDisables(false);
    const int chosen = index >= 1 && index <= filters_.size() ? index : 1;
    selectNameFilter(filters_[chosen - 1]);
    // A first type of all files proposes the first type that names an extension.
    suffix_ = suffixes_[static_cast<std::size_t>(chosen - 1)];
    for (std::size_t i = 0; suffix_.empty() && i < suffixes_.size(); ++i) suffix_ = suffixes_[i];
    setDefaultSuffix(QString::fromStdString(suffix_));
    connect(this, &QFileDialog::filterSelected, this, [this](const QString& f) {
        const auto at = filters_.indexOf(f);
        if (at < 0) return;
        const std::string s = suffixes_[static_cast<std::size_t>(at)];
        if (s.empty()) return;  // all files: the suffix before stays
        suffix_ = s;
        setDefaultSuffix(QString::fromStdString(suffix_));
    });
}

int TKSaveFileDialog::TypeIndex() const
{
    const auto at = filters_.indexOf(selectedNameFilter());
    return at < 0 ? 1 : static_cast<int>(at) + 1;
}

std::string TKSaveFileDialog::TypeSuffix() const
{
    return suffixes_[static_cast<std::size_t>(TypeIndex() - 1)];
}

std::string TKSaveFileDialog::NameFor(const std::string& typed) const
{
    if (typed.empty()) return typed;
    const std::filesystem::path path(typed);
    const std::string ext = path.extension().string();
    if (ext.empty() || ext == ".") {
        if (suffix_.empty()) return typed;
        return (ext == "." ? typed : typed + ".") + suffix_;
    }
    const std::string type = TypeSuffix();
    if (SuffixRule == TSuffixRule::Always && !type.empty() && LowerAscii(ext) != "." + LowerAscii(type))
        return typed + "." + type;
    return typed;
}

std::string TKSaveFileDialog::Choose(const std::function<int(QDialog&)>& run)
{
    for (;;) {
        if ((run ? run(*this) : exec()) != QDialog::Accepted) return {};
        // The name as it stands in the file name box, which a file clicked in the list fills as
        // well; a selection the list made by itself (a file the proposed name matched while the
        // folder was read) is not the user's.
        std::string typed;
        if (const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); edit && !edit->text().trimmed().isEmpty())
            typed = QDir::cleanPath(directory().absoluteFilePath(edit->text().trimmed())).toStdString();
        else if (!selectedFiles().isEmpty())
            typed = selectedFiles().front().toStdString();
        if (typed.empty()) return {};
        const std::string name = NameFor(typed);
        if (Confirm ? Confirm(name) : ConfirmReplaceFile(name)) return name;
    }
}
