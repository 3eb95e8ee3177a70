// The page frame of printed drawings: a painter of ours that draws a sheet as an engineer's
// drawing is printed: the border within four rims, the drawing area, two legend windows (title
// and subtitle) at the top of the drawing area, and the title block in the bottom right corner
// with the company block (logo or names, address, phone, e-mail), the date and drafter fields,
// the three title lines, the project id, the checker, annex and paper-size fields and the program
// line. The drawing itself comes from a callback that receives the drawing area in device pixels
// of the painter (a chart's RenderInto, a graph window's output page).
//
//   TKPageFrame frame;
//   frame.Texts = BuildFrameTexts(settings, company, logoShown, GetOutputLanguage(), "A4");
//   frame.SetRims(RimsFromMargins(1, 10, 10, 30, 10));
//   frame.OnDrawContent = [&](QPainter& p, const QRectF& area) { chart->RenderInto(p, r); };
//   frame.Draw(painter, QRectF(0, 0, printer.width(), printer.height()));   // the whole sheet
//
// The painter's device gives the scale: its resolution (logicalDpiX/Y) turns millimetres and
// points into device pixels, so the same frame comes out alike on a printer, a PDF file, a
// preview picture and the screen (FramePicture makes a picture of a sheet at any size).
#pragma once

#include <functional>
#include <string>

#include <QImage>
#include <QRectF>

#include "MKFrameTexts.h"
#include "MKPrinterMaths.h"

class QPainter;
class QPaintDevice;

class TKPageFrame {
public:
    TKPageFrame();

    // ---- Properties ----------------------------------------------------------------------------
    // Orientation (0 portrait, 1 landscape) and the rims [0.1 mm] as the frame keeps them (see
    // MKPrinterMaths.h for the landscape turn).
    int Orientation = 1;
    int RimLeft = 300, RimRight = 100, RimTop = 100, RimBottom = 100;
    void SetRims(const TKFrameRims& rims);
    TKFrameRims Rims() const;

    // The texts of the company and title blocks and the program line.
    TKFrameTexts Texts;
    // The company logo (drawn in the company block when it has a size).
    QImage Logo;
    bool HasLogo() const { return Logo.width() > 0 && Logo.height() > 0; }
    // The two legend windows: the title (window 1) and the subtitle (window 2); an empty text
    // removes its window from the page.
    std::string Legend1Text;
    std::string Legend2Text;
    // The release-stage watermark drawn over the page after it (0 none; WatermarkText's kinds).
    int WatermarkKind = 0;

    // Draws the drawing into the drawing area (device pixels of the painter). The painter is
    // clipped to the area and restored afterwards.
    std::function<void(QPainter& painter, const QRectF& area)> OnDrawContent;
    // After the whole page has been drawn on a device (the sheet rectangle in device pixels).
    std::function<void(QPainter& painter, const QRectF& sheet)> OnAfterPrint;
    // Asked after each printed sheet: true when the drawing goes on over one more sheet (a chart
    // legend that did not fit); the printer then starts a new page and the frame is drawn again,
    // OnDrawContent drawing the continuation. Null: one sheet.
    std::function<bool()> OnNextSheet;

    // ---- Layout --------------------------------------------------------------------------------
    // The parts of a sheet, in device pixels.
    struct TLayout {
        QRectF Sheet;        // the paper
        QRectF Border;       // inside the rims
        QRectF TitleBlock;   // bottom right inside the border
        QRectF Company;      // the company block (left column of the title block, top row)
        QRectF Legend1;      // empty when there is no title
        QRectF Legend2;      // empty when there is no subtitle
        QRectF Drawing;      // what the drawing may fill
    };
    // The layout of a sheet for a device of the given resolution [dots per inch].
    TLayout Layout(const QRectF& sheet, double dpiX, double dpiY) const;
    // The drawing area of a sheet on the painter's device.
    QRectF DrawingRect(const QPaintDevice& device, const QRectF& sheet) const;

    // ---- Drawing -------------------------------------------------------------------------------
    // Draws the framed sheet (white paper, border, legends, title block, the drawing through
    // OnDrawContent, the watermark, then OnAfterPrint).
    void Draw(QPainter& painter, const QRectF& sheet) const;

private:
    void DrawTitleBlock(QPainter& painter, const TLayout& layout, double pxPerMM) const;
    void DrawLegend(QPainter& painter, const QRectF& box, const std::string& text, double points) const;
    void DrawWatermark(QPainter& painter, const QRectF& area) const;
};

// The framed sheet of the paper size (millimetres, in the orientation it is printed) as a picture
// of `pixelWidth` pixels across; the picture's resolution is set so that the painter sees the
// real paper size, so everything is drawn to scale.
QImage FramePicture(const TKPageFrame& frame, double paperWidthMM, double paperHeightMM, int pixelWidth);
