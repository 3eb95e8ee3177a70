// The program's printer and what sits between it, the page layouts of the project settings and
// the page frame of drawings: printer metrics in device units and millimetres, the minimum
// margins, the frame rims from page 1 ("Plots"), the question when the rims do not fit the
// printer, and printing a framed sheet.
//
//   TKPrinterHelper::SetFrameRims(frame, s.GetPageOrientation(1), s.GetPageMarginLeft(1), ...);
//   TKPrinterHelper::PrintFrame(this, frame, "Pylora - Block A.pli", &printDialog, settings);
//
// The current printer is one QPrinter of the process (full-page mode: its painter's origin is the
// paper's corner, as the frame's rims are measured from the paper's edges). A test points the
// helper at a printer of its own (a PDF printer with an output file) with SetPrinter. Without an
// installed printer the program's own printer writes a PDF file, chosen in the print dialog.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MKException.h"
#include "MKPrinterMaths.h"

class QImage;
class QPainter;
class QPrinter;
class QRectF;
class QWidget;
class TKPageFrame;
class TKProjectSettings;
class TUIPrintDialog;

// Failures of framed printing and of the frame form (no printer, a file not written).
PYLORA_EXCEPTION(EKFrameFormError, Exception);

class TKPrinterHelper {
public:
    TKPrinterHelper() = delete;

    // ---- The current printer -------------------------------------------------------------------
    static QPrinter& Printer();
    // Makes Printer (not owned; null: the program's own printer again) the current printer;
    // returns the previous one set this way (null for the program's own).
    static QPrinter* SetPrinter(QPrinter* printer);
    // True while the program's own printer is the current one (no SetPrinter in force).
    static bool UsesOwnPrinter();
    // Whether the desktop has an installed printer.
    static bool HasInstalledPrinter();
    // Replaces the question whether the desktop has a printer (tests); null: the desktop again.
    static void SetPrinterCheck(std::function<bool()> check);
    // True: a PDF file is a printer, so printing, previews and pictures work also where no
    // printer is installed (the program's own printer then writes a PDF file).
    static bool IsPrinterAvailable();
    // EKFrameFormError with the long "No printer attached. ..." message when no printer is
    // available.
    static void CheckPrinter();

    // 0 portrait, 1 landscape.
    static int GetOrientation();
    static void SetOrientation(int orientation);

    // ---- Metrics of the current printer in its current orientation -----------------------------
    static std::string GetPrinterName();
    static int GetBitsPerPixel();
    static int GetPlanes();
    static int GetPixelsPerInchX();
    static int GetPixelsPerInchY();
    static int GetPageWidth();
    static int GetPageHeight();
    static int GetPhysicalWidth();
    static int GetPhysicalHeight();
    static int GetPhysicalOffsetX();
    static int GetPhysicalOffsetY();
    static int GetPageWidthMM();
    static int GetPageHeightMM();
    static int GetPhysicalWidthMM();
    static int GetPhysicalHeightMM();
    static int GetPhysicalOffsetXMM();
    static int GetPhysicalOffsetYMM();
    static TKPrinterMetrics GetMetrics();
    // Appends the raster capability texts of the printer (interface language).
    static void GetRasterCapsTexts(std::vector<std::string>& lines);
    static TKMarginsMM GetMinimumMarginsMM();

    // ---- Frames --------------------------------------------------------------------------------
    // The frame's orientation and its rims from margins in millimetres.
    static void SetFrameRims(TKPageFrame& frame, int orientation, double left, double right, double top, double bottom);
    // The same from page 1 ("Plots") of the project settings.
    static void SetFrameRimsFromPlots(TKPageFrame& frame, const TKProjectSettings& settings);
    // Sets the printer to the orientation and answers whether the rims clear its minimum margins.
    static bool MarginsFitPrinter(int orientation, int rimLeft, int rimRight, int rimTop, int rimBottom);
    static bool RimsFitPrinter(const TKPageFrame& frame);
    // 0 the rims fit (or fit after the question was answered Yes and nothing needed to change),
    // 1 rims were raised to the printer's minimum, 2 the user chose to print them unchanged (No),
    // 3 cancelled. With Ask the user is asked first (Yes, No, Cancel); without, they are raised.
    static int AdjustFrameRims(TKPageFrame& frame, bool ask);
    // The question's text (three lines).
    static std::string MarginsQuestion();
    // Prints the framed sheet on the current printer: the frame takes the printer's orientation;
    // the print dialog (when given) runs and may be cancelled; the rims come from page 1 of the
    // settings and are checked against the printer (the question may cancel); then the sender is
    // disabled, the hourglass shown and one page printed with Title as the job's name. The printer's
    // orientation, the cursor and the sender are restored on every way out. False when nothing was
    // printed (cancelled); EKFrameFormError when the printer cannot start the job. A frame whose
    // OnNextSheet asks for more sheets gets them (at most 20 in all).
    static bool PrintFrame(QWidget* sender, TKPageFrame& frame, const std::string& title, TUIPrintDialog* dialog,
                           const TKProjectSettings& settings);
    // Draws a picture stretched over a rectangle of the painter's device (transparent pixels stay
    // transparent).
    static void StretchDrawOnDevice(QPainter& painter, const QRectF& rect, const QImage& picture);
    // The physical sheet of the current printer in device pixels (origin at the paper's corner).
    static QRectF SheetRect();
};

// A print into a PDF file written beside the file (a hidden temporary file) and put in its place
// when the print is done, so that a failed, cancelled or killed print leaves the file as it was;
// the constructor raises EKFrameFormError when no file can be made there. Other printers are left
// alone.
//
//   TKPdfPrintTarget target(printer);   // before the painter begins
//   ... print ...
//   target.Commit();                    // the file replaced; without it the part-file goes
class TKPdfPrintTarget {
public:
    explicit TKPdfPrintTarget(QPrinter& printer);
    ~TKPdfPrintTarget();
    TKPdfPrintTarget(const TKPdfPrintTarget&) = delete;
    TKPdfPrintTarget& operator=(const TKPdfPrintTarget&) = delete;
    // EKFrameFormError "... could not be written" when the file cannot be replaced.
    void Commit();

    // The file the user chose for a printer output file name that is the part-file of the print
    // that runs now; any other name as it is.
    static std::string ChosenFileName(const std::string& OutputFileName);

private:
    QPrinter& printer_;
    std::string target_, part_;
    int fd_ = -1; // keeps the part-file locked while the printer writes it
    const TKPdfPrintTarget* outer_ = nullptr;
};

// The frame of a window's title block with the process's project settings and company data: the
// texts (output language), the program line, the logo, the watermark and the rims of page 1.
// The paper size comes from the current printer.
void PrepareFrameForPrinting(TKPageFrame& frame, const TKProjectSettings& settings);
