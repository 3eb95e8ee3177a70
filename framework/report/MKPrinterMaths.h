// The arithmetic between a printer, the page layouts of the project settings and the page frame
// of drawings, without any window: printer metrics in millimetres, the printer's minimum
// margins, the frame rims made from margins, whether rims clear the printer's unprintable edges
// and how they are raised when they do not, the paper size name of the title block and the page
// picture of the print preview.
//
//   TKPrinterMetrics m = ...;                        // from the printer (device units, dpi)
//   TKMarginsMM minimum = MinimumMarginsMM(m);
//   TKFrameRims rims = RimsFromMargins(1, 10, 10, 30, 10);   // page 1, landscape
//   if (!RimsFitMargins(rims, minimum)) AdjustRimsToMargins(rims, minimum);
//
// Rims are whole tenths of a millimetre and are kept the way the page frame keeps them: in
// portrait each rim is the margin of its own side; in landscape the rims hold the sides of the
// sheet turned a quarter clockwise (RimLeft the top margin, RimRight the bottom, RimTop the right
// and RimBottom the left one). The fit check and the adjustment pair each rim with the printer
// minimum of the page side it stands for, so rims raised by the adjustment then pass the check.
#pragma once

#include <string>
#include <vector>

// Device measures of a printer in its current orientation.
struct TKPrinterMetrics {
    double DpiX = 0;            // horizontal resolution [pixels per inch]
    double DpiY = 0;            // vertical resolution
    double PageWidth = 0;       // printable width [device units]
    double PageHeight = 0;      // printable height
    double PhysicalWidth = 0;   // paper width [device units]
    double PhysicalHeight = 0;  // paper height
    double OffsetX = 0;         // unprintable left edge [device units]
    double OffsetY = 0;         // unprintable top edge
};

// Margins in whole millimetres, by page side.
struct TKMarginsMM {
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    bool operator==(const TKMarginsMM&) const = default;
};

// The rims of a page frame [0.1 mm] and its orientation (0 portrait, 1 landscape).
struct TKFrameRims {
    int Orientation = 0;
    int Left = 0;
    int Right = 0;
    int Top = 0;
    int Bottom = 0;
    bool operator==(const TKFrameRims&) const = default;
};

// Rounds to the nearest integer, halves to even (4.5 gives 4, 5.5 gives 6); 0 for a value that is
// not finite or lies outside the integer range.
int RoundMM(double value);

// A device length in whole millimetres: value x 25.4 / dpi, rounded halves to even; 0 for a
// resolution of 0.
int DeviceToMM(double value, double dpi);

// The printer's minimum margins in whole millimetres:
//   Left   = round(offsetX x 25.4 / dpiX + 0.5), Top likewise;
//   Right  = round(physicalWidth x 25.4 / dpiX - int(pageWidth x 25.4 / dpiX) - Left + 0.5) + 1,
//   Bottom likewise with the heights and Top.
// All zero for a resolution of 0.
TKMarginsMM MinimumMarginsMM(const TKPrinterMetrics& metrics);

// The rims of a frame from the margins of a page [mm], each round(margin x 10), laid out for the
// orientation (see above).
TKFrameRims RimsFromMargins(int orientation, double left, double right, double top, double bottom);

// The page-side margins [0.1 mm] the rims stand for (the inverse of the landscape turn).
struct TKRimSides {
    int Left = 0, Right = 0, Top = 0, Bottom = 0;
};
TKRimSides RimsToPageSides(const TKFrameRims& rims);

// True when every rim, in millimetres (rim / 10), is at least the printer minimum of the side it
// stands for.
bool RimsFitMargins(const TKFrameRims& rims, const TKMarginsMM& minimum);

// Each rim below the minimum of its side becomes that minimum x 10; true when any rim changed.
bool AdjustRimsToMargins(TKFrameRims& rims, const TKMarginsMM& minimum);

// The paper size field of the title block: "A4" when the paper (w x h mm in its current
// orientation) has w < 215 and h < 300, or h < 215 and w < 300; "A3" otherwise.
std::string PaperSizeName(double widthMM, double heightMM);

// The page picture of the print preview at zoom 1 [pixels] for a printable page of w x h device
// units: ratio = h / w; width 100 when ratio > 1, else round(ratio x 100); height round(ratio x
// width). 297 x 210 gives 71 x 50, 210 x 297 gives 100 x 141. 0 x 0 for an empty page.
struct TKPreviewBase {
    int Width = 0;
    int Height = 0;
    bool operator==(const TKPreviewBase&) const = default;
};
TKPreviewBase PreviewBasePicture(double pageWidth, double pageHeight);

// Where the page picture stands in the scroll box's client area: width and height round(base x
// zoom); left (client - width) div 2 when width + 40 < client width, else 20, at least 20; top
// likewise.
struct TKPreviewPlacement {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const TKPreviewPlacement&) const = default;
};
TKPreviewPlacement PlacePreviewPage(const TKPreviewBase& base, double zoom, int clientWidth, int clientHeight);

// The zoom that shows the whole page: the smaller of (client width - 40) / base width and
// (client height - 40) / base height; the page-width zoom: (client width - 40) / base width.
// Never below a small positive floor, so a tiny window never gives a zero or negative page.
double TotalPageZoom(const TKPreviewBase& base, int clientWidth, int clientHeight);
double PageWidthZoom(const TKPreviewBase& base, int clientWidth);

// The raster capabilities of a printer as texts, one per set bit, in the fixed order of the
// support report (each text begins with six blanks), in the given language slot.
std::vector<std::string> RasterCapsTexts(unsigned caps, int language);
// The raster capability bits.
enum TKRasterCaps : unsigned {
    rcBitBlt = 1,
    rcBanding = 2,
    rcScaling = 4,
    rcBitmap64 = 8,
    rcGdi20Output = 16,
    rcDiBitmap = 128,
    rcPalette = 256,
    rcDiBitsToDevice = 512,
    rcStretchBlt = 2048,
    rcFloodFill = 4096,
    rcStretchDib = 8192,
};
