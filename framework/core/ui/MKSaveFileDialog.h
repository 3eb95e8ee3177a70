// The save dialog of every command that writes a file of a type the user may choose.
//
// Its file types come from one filter text ("Description|mask|Description|mask"); the default
// suffix follows the type chosen (the extension of its first mask: "*.pdf" gives "pdf"; a type of
// all files keeps the suffix the type before it gave); and the name it hands back is the name the
// user was asked about before a file is replaced, and the name to write:
//
//   TKSaveFileDialog dialog(owner, title, "Adobe PDF files (*.pdf)|*.pdf|All files (*.*)|*.*");
//   const std::string name = dialog.Choose();   // "" when cancelled
//   const int type = dialog.TypeIndex();        // 1 = the first type
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QFileDialog>

class TKSaveFileDialog : public QFileDialog {
public:
    // How the chosen type's extension reaches the name typed.
    enum class TSuffixRule {
        // Only a name without an extension gets it (the name's own extension then decides).
        WhenMissing,
        // A name that does not end in it (letter case aside) gets it appended: the type chosen
        // names the file.
        Always,
    };

    // Index: the type chosen at the start (1 = the first).
    TKSaveFileDialog(QWidget* parent, const std::string& title, const std::string& filter, int index = 1);

    TSuffixRule SuffixRule = TSuffixRule::WhenMissing;
    // Asked before a name is handed back; false keeps the dialog open. Default: the question
    // before a file is replaced (ConfirmReplaceFile).
    std::function<bool(const std::string& fileName)> Confirm;

    // Runs the dialog until a name is chosen and confirmed: that name, "" when cancelled. Run, when
    // given, runs the dialog in place of exec() (a window's dialog hook).
    std::string Choose(const std::function<int(QDialog&)>& run = {});
    // The type chosen (1 = the first).
    int TypeIndex() const;
    // The extension of the type chosen ("pdf"; "" for a type of all files).
    std::string TypeSuffix() const;
    // The name a typed name becomes under the type chosen and the suffix rule.
    std::string NameFor(const std::string& typed) const;

    // The extension a filter mask names ("*.pdf" gives "pdf", "*.*" and "*" nothing).
    static std::string SuffixOfMask(const std::string& mask);

private:
    QStringList filters_;
    std::vector<std::string> suffixes_;
    std::string suffix_;
};
