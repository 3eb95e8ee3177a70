// "Program Info": the text of "Status.rtf" beside the program (what this version does and does
// not do yet), read through the program's own RTF reader and shown read-only with a Close button.
#pragma once

#include <string>

#include "MKForm.h"

class QPlainTextEdit;

class TKProgramStatusTextView : public TKForm {
public:
    explicit TKProgramStatusTextView(QWidget* parent = nullptr);
    ~TKProgramStatusTextView() override;

    // Reads the RTF file; false (and nothing shown) when it cannot be read.
    bool LoadFile(const std::string& FileName);
    QPlainTextEdit* Text = nullptr;
    // "Status.rtf" in the program's folder.
    static std::string StatusFileName();
};
