// The licence agreement shown at the first start of each program version: the agreement text,
// "I accept the terms of this agreement", OK (enabled once the box is ticked), Cancel and Print.
// Accepted means closed with OK; otherwise the program ends.
#pragma once

#include <string>

#include "MKForm.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class TKEulaForm : public TKForm {
public:
    explicit TKEulaForm(QWidget* parent = nullptr);
    ~TKEulaForm() override;

    QPlainTextEdit* AgreementText = nullptr;
    QCheckBox* AcceptCheckBox = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* PrintButton = nullptr;

    void SetLanguageTexts() override;
    void PrintButtonClick();
    // The agreement of this program (product name filled in).
    static std::string AgreementTextFor(const std::string& ProductName);
};
