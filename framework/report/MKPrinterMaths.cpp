/*
 * Converts device units and page margins to whole millimetres or tenths of them, and sizes the
 * page picture of the preview. Nothing is kept between calls; of the public functions only
 * AdjustRimsToMargins changes an argument. Printer metrics become minimum margins and page margins
 * become rims, and PairRims then matches the two for both the check and the adjustment. The
 * preview is a separate path, from base picture through zoom to placement.
 */
#include "MKPrinterMaths.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "MKLanguage.h"

namespace {

// The page picture never shrinks below this zoom (a window squeezed to nothing).
constexpr double kMinimumZoom = 0.01;

// 600 units at 600 dpi give 152400 / 6000 = 25.4. A resolution of zero or less gives 0, which
// avoids the division.
double ToMM(double value, double dpi)
{
    // value x 25.4 / dpi, written so that whole device units of a whole resolution divide exactly
    return dpi > 0 ? value * 254.0 / (dpi * 10.0) : 0.0;
}

} // namespace

int RoundMM(double value)
{
    // Casting a double that int cannot hold is undefined, so such values become 0 first; 2e9 lies
    // just inside the int limit of 2147483647.
    if (!std::isfinite(value) || std::fabs(value) > 2e9) return 0;
    return static_cast<int>(std::nearbyint(value));  // the default rounding mode: halves to even
}

int DeviceToMM(double value, double dpi)
{
    return RoundMM(ToMM(value, dpi));
}

TKMarginsMM MinimumMarginsMM(const TKPrinterMetrics& m)
{
    TKMarginsMM r;
    if (m.DpiX <= 0 || m.DpiY <= 0) return r;
    // The added 0.5 pushes the rounding upwards: an offset of 100 units at 600 dpi is 4.23 mm, and
    // 4.73 rounds to 5.
    r.Left = RoundMM(ToMM(m.OffsetX, m.DpiX) + 0.5);
    r.Top = RoundMM(ToMM(m.OffsetY, m.DpiY) + 0.5);
    // Needs the rounded Left from above. With 4960 paper and 4760 printable units at 600 dpi and
    // Left 5: 209.97 - 201 - 5 + 0.5 = 4.47, rounded to 4, plus 1 gives 5.
    r.Right = RoundMM(ToMM(m.PhysicalWidth, m.DpiX) - std::trunc(ToMM(m.PageWidth, m.DpiX)) - r.Left + 0.5) + 1;
    r.Bottom = RoundMM(ToMM(m.PhysicalHeight, m.DpiY) - std::trunc(ToMM(m.PageHeight, m.DpiY)) - r.Top + 0.5) + 1;
    return r;
}

TKFrameRims RimsFromMargins(int orientation, double left, double right, double top, double bottom)
{
    TKFrameRims r;
    // Any value but 1 becomes portrait, so the result holds only 0 or 1.
    r.Orientation = orientation == 1 ? 1 : 0;
    auto rim = [](double mm) { return RoundMM(mm * 10.0); };
    // Landscape margins left 10, right 10, top 30, bottom 10 give rims Left 300 and Right, Top and
    // Bottom 100.
    if (r.Orientation == 1) {
        r.Left = rim(top);
        r.Right = rim(bottom);
        r.Top = rim(right);
        r.Bottom = rim(left);
    } else {
        r.Left = rim(left);
        r.Right = rim(right);
        r.Top = rim(top);
        r.Bottom = rim(bottom);
    }
    return r;
}

TKRimSides RimsToPageSides(const TKFrameRims& r)
{
    // The braces fill Left, Right, Top, Bottom in declaration order, so reordering the fields of
    // TKRimSides would silently swap sides.
    if (r.Orientation == 1) return {r.Bottom, r.Top, r.Left, r.Right};
    return {r.Left, r.Right, r.Top, r.Bottom};
}

namespace {

// The rims with the printer minimum of the page side each stands for, in the order Left, Right,
// Top, Bottom of the rims.
struct TRimPair {
    int* Rim;
    int Minimum;
};

// The pairs point into r, so r must outlive them and a write through Rim changes r itself. The
// landscape pairing must match the turn in RimsFromMargins.
std::array<TRimPair, 4> PairRims(TKFrameRims& r, const TKMarginsMM& m)
{
    if (r.Orientation == 1)
        return {TRimPair{&r.Left, m.Top}, TRimPair{&r.Right, m.Bottom}, TRimPair{&r.Top, m.Right},
                TRimPair{&r.Bottom, m.Left}};
    return {TRimPair{&r.Left, m.Left}, TRimPair{&r.Right, m.Right}, TRimPair{&r.Top, m.Top},
            TRimPair{&r.Bottom, m.Bottom}};
}

} // namespace

bool RimsFitMargins(const TKFrameRims& rims, const TKMarginsMM& minimum)
{
    // PairRims needs a modifiable object, hence the copy of the const argument.
    TKFrameRims copy = rims;
    for (const TRimPair& p : PairRims(copy, minimum))
        if (*p.Rim / 10.0 < p.Minimum) return false;
    return true;
}

bool AdjustRimsToMargins(TKFrameRims& rims, const TKMarginsMM& minimum)
{
    bool changed = false;
    for (const TRimPair& p : PairRims(rims, minimum)) {
        // With a minimum of 5 mm, a rim of 42 (4.2 mm) becomes 50; a rim of exactly 50 stays.
        if (*p.Rim * 0.1 < p.Minimum) {
            *p.Rim = p.Minimum * 10;
            changed = true;
        }
    }
    return changed;
}

std::string PaperSizeName(double w, double h)
{
    if ((w < 215 && h < 300) || (h < 215 && w < 300)) return "A4";
    return "A3";
}

TKPreviewBase PreviewBasePicture(double pageWidth, double pageHeight)
{
    // Written as a negated comparison so that NaN is caught as well as zero and negative sizes.
    if (!(pageWidth > 0) || !(pageHeight > 0)) return {};
    const double ratio = pageHeight / pageWidth;
    TKPreviewBase b;
    b.Width = ratio > 1 ? 100 : RoundMM(ratio * 100);
    // Uses the already rounded width, so the picture's two sides stay in step.
    b.Height = RoundMM(ratio * b.Width);
    return b;
}

TKPreviewPlacement PlacePreviewPage(const TKPreviewBase& base, double zoom, int clientWidth, int clientHeight)
{
    TKPreviewPlacement p;
    p.Width = RoundMM(base.Width * zoom);
    p.Height = RoundMM(base.Height * zoom);
    // A picture 142 wide in a client width of 400 starts at (400 - 142) / 2 = 129; in a width of
    // 180 it starts at 20.
    p.Left = p.Width + 40 < clientWidth ? (clientWidth - p.Width) / 2 : 20;
    p.Top = p.Height + 40 < clientHeight ? (clientHeight - p.Height) / 2 : 20;
    p.Left = std::max(p.Left, 20);
    p.Top = std::max(p.Top, 20);
    return p;
}

double TotalPageZoom(const TKPreviewBase& base, int clientWidth, int clientHeight)
{
    if (base.Width <= 0 || base.Height <= 0) return 1.0;
    // The 40 is the 20 pixel border of PlacePreviewPage on both sides. Base 100 x 141 in 540 x 604
    // gives min(5.0, 4.0) = 4.0.
    const double z = std::min((clientWidth - 40.0) / base.Width, (clientHeight - 40.0) / base.Height);
    return std::max(z, kMinimumZoom);
}

double PageWidthZoom(const TKPreviewBase& base, int clientWidth)
{
    if (base.Width <= 0) return 1.0;
    return std::max((clientWidth - 40.0) / base.Width, kMinimumZoom);
}

std::vector<std::string> RasterCapsTexts(unsigned caps, int language)
{
    struct TRow {
        unsigned Bit;
        TSL Text;
    };
    // Fills the first language slot with the Dutch text and the other four with the English one.
    auto nlEn = [](const char* nl, const char* en) { return TSL{nl, en, en, en, en}; };
    const TRow rows[] = {
        {rcBanding, nlEn("      Bandig vereist", "      Requires banding")},
        {rcBitBlt, nlEn("      Ondersteunt BitBlt", "      Supports BitBlt")},
        {rcBitmap64, nlEn("      Ondersteunt bitmaps groter dan 64 KB", "      Supports bitmaps larger than 64 KB")},
        {rcDiBitmap, nlEn("      Ondersteunt SetDIBits en GetDIBits functies",
                          "      Supports SetDIBits and GetDIBits functions")},
        {rcDiBitsToDevice, nlEn("      Ondersteunt SetDIBitsToDevice functie", "      Supports SetDIBitsToDevice function")},
        {rcFloodFill, nlEn("      Ondersteunt vlakvullen", "      Supports performing flood fills")},
        {rcGdi20Output, nlEn("      Ondersteunt mogelijkheden van 16-bit Windows 2.0",
                             "      Supports features of 16-bit Windows 2.0")},
        {rcPalette, nlEn("      Apparaat met palet", "      Palette-based device")},
        {rcScaling, nlEn("      Ondersteunt schalen", "      Supports scaling")},
        {rcStretchBlt, nlEn("      Ondersteunt StretchBlt", "      Supports StretchBlt")},
        {rcStretchDib, nlEn("      Ondersteunt StretchDIBits", "      Supports StretchDIBits")},
    };
    std::vector<std::string> out;
    // Output follows the table, not the bit values: caps 3 lists banding before BitBlt. Bits
    // without a row add nothing.
    for (const TRow& r : rows)
        if (caps & r.Bit) out.push_back(SLText(r.Text, language));
    return out;
}
