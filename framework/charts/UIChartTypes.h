// The value types of the chart control: colours, pen styles, the enumerations of its published
// properties, the description of a font and the small font-metrics interface through which the
// chart measures text (a fake in tests, the painter's font metrics on screen and printer).
#pragma once

#include <cstdint>
#include <string>

#include "MKException.h"
#include "MKUtils.h"

// The chart's own failures ("Illegal value", "Legend id too long", "Range error").
PYLORA_EXCEPTION(EUIChartError, Exception);

// Colours are the core's TColor, $00BBGGRR (red in the low byte).
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;

enum TPenStyle : std::uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

enum TAxisScale : std::uint8_t { asLinear, asLog10, asRoot };
enum TAxisPosX : std::uint8_t { apxNone, apxTop, apxBottom, apxZero, apxZeroClipped };
enum TAxisPosY : std::uint8_t { apyNone, apyLeft, apyRight, apyZero, apyZeroClipped };
enum TAxisIdOrientation : std::uint8_t { ioVertical, ioHorizontal };
enum TAxisLabelOrientation : std::uint8_t { loVertical, loHorizontal };
enum FigType : std::uint8_t { ftNoFigs, ftNum, ftTime, ftDateTime };
enum GridStyleType : std::uint8_t {
    gsNone,
    gsPoints,
    gsVertLines,
    gsHorizLines,
    gsLines,
    gsHorizDotLines,
    gsVertDotLines,
    gsDotLines,
    gsMajorStyle,
};
enum TLegend : std::uint8_t { lpNone, lpFloat, lpTop, lpBottom, lpLeft, lpRight };
enum TRimPrintUnits : std::uint8_t { rpuPixels, rpuMm, rpuCustom };
enum TShadowStyle : std::uint8_t { ssFlying, ssBox };
enum TTextBkg : std::uint8_t { tbClear, tbSolid };
enum MouseActMode : std::uint8_t {
    maNone,
    maPan,
    maZoomWind,
    maZoomWindPos,
    maZoomDrag,
    maZoomInPoint,
    maZoomOutPoint,
    maSelectRectangle,
};

// Date-time label formats of an axis.
enum TimeFormatType : std::uint8_t { tfHHMMSS, tfHHhMM, tfAMPM };
enum YearLengthType : std::uint8_t { ylNone, ylYY, ylYYYY };
enum DateOrderType : std::uint8_t { doMMDDYY, doDDMMYY, doYYMMDD };
enum DateForTimeType : std::uint8_t { dtNone, dtOnePerChart, dtOnePerDay, dtAllTicks };
enum TBkgFill : std::uint8_t { bfSimple, bfStretch, bfTile };

// A font as the chart's properties hold it; the painting turns it into a real font.
struct TUIChartFont {
    std::string Name = "Arial";
    int Size = 8;  // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    TColor Color = clBlack;
    bool operator==(const TUIChartFont&) const = default;
};

// Measures text in output pixels for one font.
class TUIFontMetrics {
public:
    virtual ~TUIFontMetrics() = default;
    virtual int TextWidth(const std::string& text) const = 0;
    virtual int TextHeight(const std::string& text) const = 0;
};
