// Plain-text printing: lines on pages with margins, a header line and a footer line that carry
// codes (%PROGRAM%, %PAGE%, %DATE%, %REPORTDATE%, %TIME%, %COMPANY%) split into a left, a
// centre ("@C") and a right ("@R") part. One process-wide instance keeps the last caller's
// settings; every caller sets what it needs before Print.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <QFont>

class QFontMetrics;
class QPainter;
class QPrinter;
class QWidget;

// A header or footer in its three parts.
struct TKAlignedParts {
    std::string Left;
    std::string Centre;
    std::string Right;
};

class TKPrintReport {
public:
    TKPrintReport();

    int Orientation = 0; // 0 portrait, 1 landscape
    double MarginLeft = 30;
    double MarginRight = 10;
    double MarginTop = 10;
    double MarginBottom = 10;
    bool UsePrintDialog = false;
    std::string PrintTitle;
    std::string HeaderText;
    std::string FooterText;
    QFont BodyFont;
    QFont HeaderFont;
    QFont FooterFont;
    bool RuleUnderHeader = false;
    bool RuleAboveFooter = false;

    // Prints the lines on the program's printer (TKPrinterHelper::Printer, after the print dialog
    // when UsePrintDialog); false when the dialog was cancelled. `sender` is disabled while
    // printing and focused afterwards. A print that cannot start or go on raises
    // EKFrameFormError "Printing on "%s" could not be started.", as framed printing does.
    bool Print(QWidget* sender, const std::vector<std::string>& lines);
    // Prints on a printer that is set up already (no dialog); returns the number of pages. Lines
    // wider than the body wrap at a blank (a longer word where it must).
    int PrintOn(QPrinter& printer, const std::vector<std::string>& lines);
    // Line as the printed lines it takes at Width device units.
    static std::vector<std::string> WrapLine(const std::string& line, const QFontMetrics& metrics, int width);

    // The page being printed (from 1).
    int PageNumber = 0;

    // A margin in device units: round(mm x 0.039370079 x dpi) - offset.
    static int MarginToDevice(double mm, double dpi, int offset);
    static TKAlignedParts SplitAlignment(const std::string& text);
    // Replaces every occurrence of `code`; a value holding the code itself is inserted once
    // per occurrence present before.
    static std::string ReplaceAll(const std::string& text, const std::string& code, const std::string& value);
    std::string ExpandCodes(const std::string& text) const;

    // The values of the codes; empty: from the version information, the project settings and
    // the company data (and today's date and time).
    std::string ProgramText;
    std::string ReportDateText;
    std::string CompanyText;
    std::string DateText;
    std::string TimeText;

    // For tests: runs in place of the print dialog (false: cancelled).
    static std::function<bool(QPrinter& printer)> PrintDialogHook;

    // What the last print drew: each text with its device position and page, for tests.
    struct TDrawnText {
        int Page;
        int X;
        int Y;
        std::string Text;
    };
    std::vector<TDrawnText> Drawn;

private:
    void StartPage(QPainter& p);
    void PrintHeader(QPainter& p);
    void PrintFooter(QPainter& p);
    void DrawParts(QPainter& p, const TKAlignedParts& parts, int y, int height);
    void DrawText(QPainter& p, int x, int baseline, const std::string& text);

    int left_ = 0, right_ = 0, top_ = 0, bottom_ = 0;
    int bodyWidth_ = 0, bodyHeight_ = 0;
    int lineHeight_ = 0;
    int topPos_ = 0, bottomPos_ = 0;
    double dpiY_ = 600;
};

// The process-wide plain-text printer (made on first use).
TKPrintReport& GlobalPrintReport();
void FreeGlobalPrintReport();
