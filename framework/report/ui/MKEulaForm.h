// The license agreement, shown at start-up until the user accepts it. Without the agreement
// file the program cannot run: the user is told so and the program ends.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MKTextView.h"

class QCheckBox;
class QPushButton;

class TTKEulaForm : public TKTextView {
public:
    static constexpr const char* kAgreementFile = "EulaQuenlar.rtf";

    explicit TTKEulaForm(QWidget* owner = nullptr);

    std::string AgreementFileName;
    // The agreement file in the program's folder, the maker's common files folder, the program's
    // data folder (GetProgramDataFolder) or two folders above the program's; empty when none is
    // found.
    static std::string FindAgreementFile();
    // The three lines of the message shown when the file is missing.
    static std::string MissingAgreementMessage();

    void FormShow() override;
    void SetLanguageTexts() override;
    void UpdateOkButton();

    QCheckBox* AcceptCheckBox() const { return accept_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* PrintButton() const { return print_; }

    // Ends the program (replaced in tests).
    static std::function<void()> TerminateHook;

private:
    QCheckBox* accept_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* print_ = nullptr;
};

// The text of a rich-text file as lines (control words and groups dropped, paragraphs as lines).
std::vector<std::string> RtfToLines(const std::string& rtf);
