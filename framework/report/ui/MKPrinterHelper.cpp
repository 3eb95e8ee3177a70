/*
 * Keeps the process's current printer, measures it, fits drawing frames to it and prints them. The
 * static methods share one TPrinterState and reach the printer through Printer(), so metrics and
 * margins follow whatever printer and orientation are in force at the call. PrintFrame ties it
 * together: dialog, rims from the settings, the margin check, then the painter, with a guard and a
 * TKPdfPrintTarget undoing their changes on the way out. The target makes the printer write a
 * part-file that Commit renames over the chosen file, and activePdfTarget lets messages name that
 * file meanwhile. PrepareFrameForPrinting fills a frame's texts, logo and rims.
 */
#include "MKPrinterHelper.h"

#include <filesystem>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "MKCompanyData.h"
#include "MKForm.h"
#include "MKFrameUIStrings.h"
#include "MKGlobals.h"
#include "MKLanguage.h"
#include "MKMessageDialog.h"
#include "MKNumbers.h"
#include "MKPageFrame.h"
#include "MKProjectSettings.h"
#include "MKReportPainter.h"
#include "MKTempFiles.h"
#include "MKVersionInfo.h"
#include "UIPrintDialog.h"
#include "MKProjectFiles.h"

namespace {

// Own belongs to this state; Current is borrowed and, while set, takes precedence over Own. A
// non-empty Check answers in place of the desktop's printer list.
struct TPrinterState {
    std::unique_ptr<QPrinter> Own;
    QPrinter* Current = nullptr;  // set by SetPrinter
    std::function<bool()> Check;
};

TPrinterState& State()
{
    static TPrinterState state;
    return state;
}

// The cursor and the sender of a print job, put back on every way out; the printer's
// orientation too.
class TPrintJobGuard {
public:
    // The orientation passed in is the one to put back at the end, not one to set now.
    TPrintJobGuard(QWidget* sender, int orientation) : sender_(sender), orientation_(orientation)
    {
        if (sender_) sender_->setEnabled(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Qt stacks override cursors, so each set needs exactly one restore; a copied guard would pop
    // one too many, hence no copying.
    ~TPrintJobGuard()
    {
        TKPrinterHelper::SetOrientation(orientation_);
        QGuiApplication::restoreOverrideCursor();
        if (sender_) {
            sender_->setEnabled(true);
            sender_->setFocus();
        }
    }
    TPrintJobGuard(const TPrintJobGuard&) = delete;
    TPrintJobGuard& operator=(const TPrintJobGuard&) = delete;

private:
    QWidget* sender_;
    int orientation_;
};

// pageLayout() returns a copy, so changing the units here leaves the printer's own layout alone.
QPageLayout LayoutInMM()
{
    QPageLayout layout = TKPrinterHelper::Printer().pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout;
}

} // namespace

// A printer from SetPrinter is returned as it is, without the PDF fallback. The program's own one
// is made on first use, and the fallback is checked again at each call, so it also catches a
// printer removed later.
QPrinter& TKPrinterHelper::Printer()
{
    TPrinterState& s = State();
    if (s.Current) return *s.Current;
    if (!s.Own) {
        s.Own = std::make_unique<QPrinter>(QPrinter::HighResolution);
        s.Own->setFullPage(true);
        // The printer goes with the application object, not after it.
        qAddPostRoutine([] { State().Own.reset(); });
    }
    // Without an installed printer the program prints to a PDF file.
    if (s.Own->outputFormat() == QPrinter::NativeFormat && !HasInstalledPrinter())
        s.Own->setOutputFormat(QPrinter::PdfFormat);
    return *s.Own;
}

bool TKPrinterHelper::UsesOwnPrinter()
{
    return State().Current == nullptr;
}

// The caller keeps the printer alive while it is set, and can pass the returned pointer back to
// undo the change. Full-page mode stays on for the printer given.
QPrinter* TKPrinterHelper::SetPrinter(QPrinter* printer)
{
    QPrinter* previous = State().Current;
    State().Current = printer;
    if (printer) printer->setFullPage(true);
    return previous;
}

void TKPrinterHelper::SetPrinterCheck(std::function<bool()> check)
{
    State().Check = std::move(check);
}

bool TKPrinterHelper::HasInstalledPrinter()
{
    const TPrinterState& s = State();
    if (s.Check) return s.Check();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool TKPrinterHelper::IsPrinterAvailable()
{
    // An installed printer or a PDF file: there is always one to print on.
    return true;
}

void TKPrinterHelper::CheckPrinter()
{
    if (!IsPrinterAvailable()) throw EKFrameFormError(UIText(SKFrNoPrinter));
}

int TKPrinterHelper::GetOrientation()
{
    return Printer().pageLayout().orientation() == QPageLayout::Landscape ? 1 : 0;
}

// Values other than 1 mean portrait.
void TKPrinterHelper::SetOrientation(int orientation)
{
    Printer().setPageOrientation(orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

std::string TKPrinterHelper::GetPrinterName()
{
    QPrinter& p = Printer();
    if (p.outputFormat() == QPrinter::PdfFormat) {
        // During a PDF print the printer holds the part-file's name; this turns it back into the
        // file the user chose.
        const std::string file = TKPdfPrintTarget::ChosenFileName(p.outputFileName().toStdString());
        return file.empty() ? UIText(SKPdFileOutput) : UIText(SKPdFileOutput) + " " + file;
    }
    return p.printerName().toStdString();
}

int TKPrinterHelper::GetBitsPerPixel()
{
    return Printer().depth();
}

int TKPrinterHelper::GetPlanes()
{
    return 1;
}

// QPrinter has one resolution, so the X and Y answers are equal.
int TKPrinterHelper::GetPixelsPerInchX()
{
    return Printer().resolution();
}

int TKPrinterHelper::GetPixelsPerInchY()
{
    return Printer().resolution();
}

// Each value is rounded on its own. A4 at 600 dpi has 23.622 units per mm: 210 mm gives 4961. With
// minimum margins of 5 mm the offset is 118 and the page width 4724, so 118 + 4724 + 118 = 4960,
// one less than the physical width.
TKPrinterMetrics TKPrinterHelper::GetMetrics()
{
    const QPageLayout layout = LayoutInMM();
    const double dpi = Printer().resolution();
    const double unit = dpi / 25.4;
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF min = layout.minimumMargins();
    TKPrinterMetrics m;
    m.DpiX = m.DpiY = dpi;
    m.PhysicalWidth = std::round(full.width() * unit);
    m.PhysicalHeight = std::round(full.height() * unit);
    m.OffsetX = std::round(min.left() * unit);
    m.OffsetY = std::round(min.top() * unit);
    m.PageWidth = std::round((full.width() - min.left() - min.right()) * unit);
    m.PageHeight = std::round((full.height() - min.top() - min.bottom()) * unit);
    return m;
}

int TKPrinterHelper::GetPageWidth()
{
    return int(GetMetrics().PageWidth);
}
int TKPrinterHelper::GetPageHeight()
{
    return int(GetMetrics().PageHeight);
}
int TKPrinterHelper::GetPhysicalWidth()
{
    return int(GetMetrics().PhysicalWidth);
}
int TKPrinterHelper::GetPhysicalHeight()
{
    return int(GetMetrics().PhysicalHeight);
}
int TKPrinterHelper::GetPhysicalOffsetX()
{
    return int(GetMetrics().OffsetX);
}
int TKPrinterHelper::GetPhysicalOffsetY()
{
    return int(GetMetrics().OffsetY);
}
// Converts the rounded device units of GetMetrics back, rather than reading the layout's
// millimetres; the five getters below do the same.
int TKPrinterHelper::GetPageWidthMM()
{
    const TKPrinterMetrics m = GetMetrics();
    return DeviceToMM(m.PageWidth, m.DpiX);
}
int TKPrinterHelper::GetPageHeightMM()
{
    const TKPrinterMetrics m = GetMetrics();
    return DeviceToMM(m.PageHeight, m.DpiY);
}
int TKPrinterHelper::GetPhysicalWidthMM()
{
    const TKPrinterMetrics m = GetMetrics();
    return DeviceToMM(m.PhysicalWidth, m.DpiX);
}
int TKPrinterHelper::GetPhysicalHeightMM()
{
    const TKPrinterMetrics m = GetMetrics();
    return DeviceToMM(m.PhysicalHeight, m.DpiY);
}
int TKPrinterHelper::GetPhysicalOffsetXMM()
{
    const TKPrinterMetrics m = GetMetrics();
    return DeviceToMM(m.OffsetX, m.DpiX);
}
int TKPrinterHelper::GetPhysicalOffsetYMM()
{
    const TKPrinterMetrics m = GetMetrics();
    return DeviceToMM(m.OffsetY, m.DpiY);
}

void TKPrinterHelper::GetRasterCapsTexts(std::vector<std::string>& lines)
{
    // What a Qt printer offers of the classic raster capabilities: bitmaps of any size, stretched
    // and scaled, as device-independent pictures.
    const unsigned caps = rcBitBlt | rcBitmap64 | rcDiBitmap | rcDiBitsToDevice | rcScaling | rcStretchBlt | rcStretchDib;
    for (std::string& t : RasterCapsTexts(caps, GetInterfaceLanguage())) lines.push_back(std::move(t));
}

TKMarginsMM TKPrinterHelper::GetMinimumMarginsMM()
{
    return MinimumMarginsMM(GetMetrics());
}

void TKPrinterHelper::SetFrameRims(TKPageFrame& frame, int orientation, double left, double right, double top, double bottom)
{
    frame.SetRims(RimsFromMargins(orientation, left, right, top, bottom));
}

void TKPrinterHelper::SetFrameRimsFromPlots(TKPageFrame& frame, const TKProjectSettings& s)
{
    SetFrameRims(frame, s.GetPageOrientation(1), s.GetPageMarginLeft(1), s.GetPageMarginRight(1), s.GetPageMarginTop(1),
                 s.GetPageMarginBottom(1));
}

// Turns the printer first, because the minimum margins are read in its current orientation. The
// printer stays turned, so a caller that needs the old orientation must save it.
bool TKPrinterHelper::MarginsFitPrinter(int orientation, int rimLeft, int rimRight, int rimTop, int rimBottom)
{
    SetOrientation(orientation);
    return RimsFitMargins(TKFrameRims{orientation == 1 ? 1 : 0, rimLeft, rimRight, rimTop, rimBottom}, GetMinimumMarginsMM());
}

bool TKPrinterHelper::RimsFitPrinter(const TKPageFrame& frame)
{
    return MarginsFitPrinter(frame.Orientation, frame.RimLeft, frame.RimRight, frame.RimTop, frame.RimBottom);
}

std::string TKPrinterHelper::MarginsQuestion()
{
    return UIText(SKFrMarginsLine1) + "\n" + UIText(SKFrMarginsLine2) + "\n" + UIText(SKFrMarginsLine3);
}

// RimsFitPrinter has already turned the printer to the frame's orientation, so the minimum margins
// used below belong to it. The frame changes only after Yes or when ask is false.
int TKPrinterHelper::AdjustFrameRims(TKPageFrame& frame, bool ask)
{
    if (RimsFitPrinter(frame)) return 0;
    if (ask) {
        const int answer = ShowMessageDialog(MarginsQuestion(), TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel);
        if (answer == mrNo) return 2;
        // An answer other than Yes or No counts as cancelled.
        if (answer != mrYes) return 3;
    }
    TKFrameRims rims = frame.Rims();
    const bool changed = AdjustRimsToMargins(rims, GetMinimumMarginsMM());
    frame.SetRims(rims);
    return changed ? 1 : 0;
}

QRectF TKPrinterHelper::SheetRect()
{
    QPrinter& p = Printer();
    return QRectF(QPointF(0, 0), p.pageLayout().fullRectPixels(p.resolution()).size());
}

namespace {

// The first sheet counts: the loop in PrintFrame runs from 1 to 19, so OnNextSheet is called at
// most 19 times.
constexpr int kMaxFrameSheets = 20;

} // namespace

bool TKPrinterHelper::PrintFrame(QWidget* sender, TKPageFrame& frame, const std::string& title, TUIPrintDialog* dialog,
                                 const TKProjectSettings& settings)
{
    frame.Orientation = GetOrientation();
    if (dialog) {
        dialog->FrameControl = &frame;
        // A print to file proposes the drawing's own file, not the project's (the report's).
        if (dialog->ProposedFileName.empty() && sender) dialog->ProposedFileName = DrawingPdfFileName(sender->windowTitle().toStdString());
        if (!dialog->Execute()) return false;
    }
    // Read after the dialog, so an orientation set there is the one that comes back.
    const int saved = GetOrientation();
    SetFrameRimsFromPlots(frame, settings);
    SetOrientation(frame.Orientation);
    if (AdjustFrameRims(frame, true) == 3) {
        // The guard does not exist yet, so the orientation is put back by hand.
        SetOrientation(saved);
        return false;
    }
    TPrintJobGuard guard(sender, saved);
    SetOrientation(frame.Orientation);
    QPrinter& printer = Printer();
    printer.setDocName(QString::fromStdString(title));
    // Must precede painter.begin, which opens the output under the printer's file name. Being
    // declared after the guard, it is destroyed before it.
    TKPdfPrintTarget target(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        // Built while target still lives, so the message gets the chosen file's name, not the
        // part-file's.
        const std::string name = GetPrinterName();
        throw EKFrameFormError(FormatPoint(UIText(SKFrPrintFailed), {name}));
    }
    frame.Draw(painter, SheetRect());
    // Sheets that continue the drawing (a bounded number, whatever the content answers).
    for (int sheet = 1; sheet < kMaxFrameSheets && frame.OnNextSheet && frame.OnNextSheet(); ++sheet) {
        if (!printer.newPage()) {
            painter.end();
            const std::string name = GetPrinterName();
            throw EKFrameFormError(FormatPoint(UIText(SKFrPrintFailed), {name}));
        }
        frame.Draw(painter, SheetRect());
    }
    // Ending the painter completes the PDF; a failure here must throw before Commit replaces the
    // old file.
    if (!painter.end()) {
        const std::string name = GetPrinterName();
        throw EKFrameFormError(FormatPoint(UIText(SKFrPrintFailed), {name}));
    }
    target.Commit();
    return true;
}

// A null picture or an empty rectangle draws nothing. Save and restore keep the smoothing hint
// from reaching later drawing.
void TKPrinterHelper::StretchDrawOnDevice(QPainter& painter, const QRectF& rect, const QImage& picture)
{
    if (picture.isNull() || rect.isEmpty()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(rect, picture.hasAlphaChannel() ? picture : picture.convertToFormat(QImage::Format_ARGB32));
    painter.restore();
}

// The paper name depends on the printer's orientation at the call: A4 is passed on as about 210 by
// 297 mm in portrait and the other way round in landscape. Without company data a cleared record
// stands in.
void PrepareFrameForPrinting(TKPageFrame& frame, const TKProjectSettings& settings)
{
    static const TKCompanyData kNoCompany = [] {
        TKCompanyData c;
        c.Clear();
        return c;
    }();
    const TKCompanyData& company = HasCompanyData() ? CompanyData() : kNoCompany;
    // Set before the texts are built, as frame.HasLogo() is passed to them; without a loaded logo
    // an earlier one is cleared.
    frame.Logo = company.LogoLoaded ? ReportPictureToImage(company.Logo) : QImage();
    const TKPrinterMetrics m = TKPrinterHelper::GetMetrics();
    const std::string paper = PaperSizeName(DeviceToMM(m.PhysicalWidth, m.DpiX), DeviceToMM(m.PhysicalHeight, m.DpiY));
    frame.Texts = BuildFrameTexts(settings, company, frame.HasLogo(), GetOutputLanguage(), paper);
    if (HasVersionInfo()) {
        const TKVersionInfo& v = VersionInfo();
        const std::string input = HasGlobals() ? Globals().GetInputFileName() : std::string();
        // Comes after frame.Texts is assigned as a whole, which would overwrite it.
        frame.Texts.ProgramLine = FrameProgramLine(v.GetProductName(), v.GetMajorVersion(), v.GetMinorVersion(), input);
        frame.WatermarkKind =
            FrameWatermarkKind(v.GetMajorVersion(), v.GetMinorVersion(), v.GetReleaseNumber(), TKUIUtils::IsDebugging());
    }
    TKPrinterHelper::SetFrameRimsFromPlots(frame, settings);
}

namespace {

// The print into a PDF file that runs now: its messages name the file the user chose.
thread_local const TKPdfPrintTarget* activePdfTarget = nullptr;

} // namespace

// Once Commit has emptied part_, names pass through unchanged even while the target is still the
// active one.
std::string TKPdfPrintTarget::ChosenFileName(const std::string& OutputFileName)
{
    const TKPdfPrintTarget* t = activePdfTarget;
    return t && !t->part_.empty() && OutputFileName == t->part_ ? t->target_ : OutputFileName;
}

// For a printer that is not PDF, or has no file name, part_ stays empty, which makes Commit and
// the destructor leave the printer alone.
TKPdfPrintTarget::TKPdfPrintTarget(QPrinter& printer) : printer_(printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty()) return;
    target_ = printer.outputFileName().toStdString();
    const std::filesystem::path target(target_);
    // What a killed print of this file left goes first. The new part-file is hidden, named as
    // every temporary file is, and locked by this object while the printer writes it, so that a
    // kill leaves it to the next print's clean-up.
    CleanUpTempFiles(target, {});
    std::filesystem::path part;
    fd_ = OpenTempFile(target, std::string(), part);
    // A throwing constructor runs no destructor, so the printer's file name and activePdfTarget
    // are still untouched here.
    if (fd_ < 0) throw EKFrameFormError(FormatPoint(UIText(SKFrNotWritten), {target_}));
    // A file that is replaced keeps its permissions.
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) (void)::fchmod(fd_, st.st_mode & 07777);
    part_ = part.string();
    // Remembers an enclosing print on this thread, which the destructor makes active again.
    outer_ = activePdfTarget;
    activePdfTarget = this;
    printer.setOutputFileName(QString::fromStdString(part_));
}

TKPdfPrintTarget::~TKPdfPrintTarget()
{
    if (activePdfTarget == this) activePdfTarget = outer_;
    // Empty after Commit or when no part-file was made. Otherwise the print was given up: the
    // part-file goes while its lock is still held, and the printer gets the chosen name back.
    if (part_.empty()) return;
    RemoveFile(part_);
    if (fd_ >= 0) ::close(fd_);
    printer_.setOutputFileName(QString::fromStdString(target_));
}

// The painter must have ended before this call. A failed sync skips the rename, so an unfinished
// file does not take the target's place.
void TKPdfPrintTarget::Commit()
{
    if (part_.empty()) return;
    // As every writer: the file's content and then its name are on the disk before the print
    // counts as done.
    const std::filesystem::path target(target_);
    bool ok = ::fsync(fd_) == 0;
    ok = ok && RenameFile(part_, target_);
    if (!ok) RemoveFile(part_);
    ::close(fd_);
    // Cleared before the possible throw, so the destructor neither closes the descriptor twice nor
    // removes a file again.
    fd_ = -1;
    part_.clear();
    printer_.setOutputFileName(QString::fromStdString(target_));
    if (!ok) throw EKFrameFormError(FormatPoint(UIText(SKFrNotWritten), {target_}));
    // A bare name such as "plan.pdf" has no parent path, so the current folder is synced.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    SyncFolder(folder);
}
