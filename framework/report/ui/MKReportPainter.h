// Draws the pages of a laid-out report with QPainter, for the screen (preview, results window)
// and the printer. Text is drawn in Liberation Sans, which has the metrics of the Arial and
// Helvetica the layout measured with, so every run fills exactly the width the layout gave
// it, at any scale. The page decoration is drawn with the content; the watermark lies over it.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRectF>

#include "MKReportPages.h"

// The font family the pages are drawn in.
inline constexpr const char* kReportScreenFontFamily = "Liberation Sans";

// Makes sure the report font is known to Qt (loads the Liberation Sans files when the font
// database does not list the family). Returns false when the font cannot be found.
bool EnsureReportScreenFont();

class TKReportPagePainter {
public:
    // The report must outlive the painter. `pictures`, when given, gives a picture with its
    // pixels in place of the report's own (a report on demand holds their size alone).
    explicit TKReportPagePainter(const TReportPages& report,
                                 std::function<TReportPicture(std::size_t)> pictures = {});

    size_t PageCount() const { return report_.Pages.size(); }
    const TReportPages& Report() const { return report_; }

    // Draws page `index` (0-based) so that the whole page fills `target` (device coordinates).
    void Paint(QPainter& painter, size_t index, const QRectF& target);
    // Draws a page of the report that is not in its list (one laid out on its own).
    void Paint(QPainter& painter, const TReportPage& page, const QRectF& target);
    // Forgets the pictures decoded so far but the logo (a report drawn page by page keeps only
    // those of the pages at hand).
    void ReleasePictures();

    // The page as an image at `dpi` dots per inch, on white.
    QImage Render(size_t index, double dpi);

    // The width a text run takes in the screen font, in points (for checking the fit).
    static double ScreenTextWidth(const TReportTextItem& text);

private:
    // A screen font at one resolution, made once, with the widths of the runs measured in it
    // (a report repeats many of its texts: names, levels, units).
    struct TScreenFont {
        double Size = 0.0;
        bool Bold = false;
        bool Italic = false;
        double Dpi = 0.0;
        int DeviceType = 0; // QPaintDevice::devType(): a printer's fonts are not a screen's
        QFont Font;
        std::unique_ptr<QFontMetricsF> Metrics;
        std::unordered_map<std::string, double> Widths;
    };

    const QImage& Picture(int index);
    void DrawItem(QPainter& painter, const TReportItem& item);
    void DrawText(QPainter& painter, const TReportTextItem& text);
    TScreenFont& ScreenFontAt(const TReportFont& font, double dpi, const QPaintDevice* device);
    double MeasuredWidth(TScreenFont& font, const TReportTextItem& text);

    const TReportPages& report_;
    std::function<TReportPicture(std::size_t)> source_;
    std::map<int, QImage> pictures_;
    std::vector<std::unique_ptr<TScreenFont>> fonts_;
    // The screen font last set on the painter while a page is drawn (null: none of ours).
    const TScreenFont* fontSet_ = nullptr;
    const QPaintDevice* fontDevice_ = nullptr;
};

// A report picture as a Qt image (a null image when it holds none or cannot be read).
QImage ReportPictureToImage(const TReportPicture& picture);
