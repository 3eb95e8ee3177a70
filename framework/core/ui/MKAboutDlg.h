// The about box: the program's name, version with build and release stage, copyright and the
// maker's support contact over a picture. The picture is drawn by the program itself (layers of
// soil with a pile); a JPEG beside the program named after it with "Splash.jpg" takes its place
// when it passes the picture check value (a file that fails is ignored without a message).
#pragma once

#include <optional>
#include <string>

#include "MKForm.h"

class QLabel;
class QPushButton;
class TKVersionInfo;

class TKAboutDlg : public TKForm {
public:
    explicit TKAboutDlg(QWidget* parent = nullptr);
    ~TKAboutDlg() override;

    void FormShow() override;
    void SetLanguageTexts() override;
    bool FormKeyPress(QKeyEvent* event) override;
    void OkButtonClick();

    bool IsSplashPictureShown() const { return isSplashPictureShown_; }
    QLabel* ProgramNameLabel() const { return programNameLabel_; }
    QLabel* VersionDataLabel() const { return versionData_; }
    QLabel* CopyrightDataLabel() const { return copyrightData_; }

    // "19.1  (Build 2.30)"; for a pre-alpha, alpha, evaluation or development build the full
    // version followed by the stage in parentheses.
    static std::string VersionText(const TKVersionInfo& info, int language);
    // The copyright text without a leading "Copyright ".
    static std::string CopyrightText(const std::string& copyright);
    // The splash picture the box would show instead of its own ('' when none passes the check).
    static std::string ValidSplashFile(const std::string& programFile);
    // The bytes of that picture, read once through the opener (a regular file of a picture's
    // size) and checked; nothing when there is none or it fails. What is shown is what was
    // checked.
    static std::optional<std::string> ValidSplashPicture(const std::string& programFile);
    // The program file whose splash picture the box and the splash screen look for; '' (the
    // default) for the running program's (tests set another).
    static std::string ProgramFile;
    static std::string SplashProgramFile();

    // The maker's support contact shown in the box (build settings).
    static std::string SupportEmail();
    static std::string SupportPhone();

private:
    bool isSplashPictureShown_ = false;
    QLabel* picture_ = nullptr;
    QLabel* programNameLabel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    QLabel* copyrightLabel_ = nullptr;
    QLabel* emailLabel_ = nullptr;
    QLabel* telLabel_ = nullptr;
    QLabel* versionData_ = nullptr;
    QLabel* copyrightData_ = nullptr;
    QLabel* emailData_ = nullptr;
    QLabel* telData_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
