// The modal "Support" dialog of Help > Support: the maker's support contact, a read-only report
// about the program and the computer, and a page for the user's description of the problem. The
// user sends both through the default mail program (a "mailto:" address, after the small
// confirmation dialog TKSupportMailDlg), prints the description or saves report and description
// as a text file. Nothing leaves the computer without the user's action; the network adapter
// addresses, which identify the machine, are in the report only when the user ticks the box.
//
// Tests and the gallery never meet a modal window or the desktop: the hooks below answer the
// confirmation, the file name, the print dialog and the opening of addresses.
#pragma once

class TKPrintReport;

#include <functional>
#include <string>
#include <vector>

#include "MKDialog.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QUrl;
struct TKSupportFacts;

class TKSupportMailDlg : public TKDialog {
public:
    explicit TKSupportMailDlg(QWidget* parent = nullptr);
    ~TKSupportMailDlg() override;

    // In: the box's state when shown; out: the user's choice after closing.
    bool OpenLocation = false;
    // The current input file exists (the box is enabled only then).
    bool FileExists = false;
    std::string Address;

    void SetLanguageTexts() override;
    void FormShow() override;
    void FormClose() override;

    QPlainTextEdit* SupportMemo() const { return memo_; }
    QCheckBox* OpenFileLocationCheckBox() const { return openLocation_; }
    // The five explanation lines for Address.
    static std::vector<std::string> ExplanationLines(const std::string& Address);

private:
    QPlainTextEdit* memo_ = nullptr;
    QCheckBox* openLocation_ = nullptr;
};

class TKSupportDlg : public TKDialog {
public:
    explicit TKSupportDlg(QWidget* parent = nullptr);
    ~TKSupportDlg() override;

    // The main window adds its program files (names ending in ".so" or without extension are
    // taken as they stand).
    std::function<void(std::vector<std::string>& Files)> OnGetSupportFiles;
    // The current input file ('' without one).
    std::string InputFileName;
    // The support e-mail address (the product's setting after construction).
    std::string SupportAddress;

    void SetLanguageTexts() override;
    void FormShow() override;
    bool FormKeyDown(QKeyEvent* event) override;
    bool FormKeyPress(QKeyEvent* event) override;

    // Gathers the facts and fills the System Info page.
    void BuildSystemReport();
    void SendToButtonClick();
    void PrintButtonClick();
    // The header, footer, rules, print dialog and page layout of the printed request text.
    static void ConfigureSupportPrint(TKPrintReport& printer);
    void SaveButtonClick();

    std::vector<std::string> ProblemLines() const;
    std::vector<std::string> ReportLines() const { return report_; }

    QTabWidget* SupportPageControl() const { return pages_; }
    QPlainTextEdit* SysInfoEdit() const { return sysInfo_; }
    QPlainTextEdit* ProblemEdit() const { return problem_; }
    QCheckBox* MacAddressCheckBox() const { return macBox_; }
    QPushButton* SendToButton() const { return sendTo_; }
    QPushButton* PrintButton() const { return print_; }
    QPushButton* SaveButton() const { return save_; }

    // ---- Hooks (null: the real windows and the desktop) ------------------------------------
    // Answers the confirmation dialog instead of showing it; returns the modal result.
    static std::function<int(TKSupportMailDlg&)> MailDialogHook;
    // Chooses the file name of Save As ('' for cancel), given the proposed name.
    static std::function<std::string(const std::string& Proposed)> SaveFileNameHook;
    // Opens an address ("mailto:" or a folder); returns whether the desktop took it.
    static std::function<bool(const QUrl&)> OpenUrlHook;
    // Prints the lines instead of the print dialog and printer; returns false for cancel.
    static std::function<bool(const std::vector<std::string>& Lines, const std::string& Title)> PrintHook;
    // The wait before the folder of the input file opens beside the new mail (ms).
    static int LocationDelay;
    // Facts the window layer adds: screens and printers of this desktop, the Qt version.
    static void GatherWindowFacts(TKSupportFacts& Facts);

private:
    bool OpenUrl(const QUrl& url);

    std::vector<std::string> report_;
    QTabWidget* pages_ = nullptr;
    QPlainTextEdit* sysInfo_ = nullptr;
    QPlainTextEdit* problem_ = nullptr;
    QCheckBox* macBox_ = nullptr;
    QLabel* company_ = nullptr;
    QLabel* address_ = nullptr;
    QLabel* phone_ = nullptr;
    QLabel* email_ = nullptr;
    QPushButton* sendTo_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* save_ = nullptr;
};
