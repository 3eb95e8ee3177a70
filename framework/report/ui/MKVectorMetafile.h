// A paint device that records what a painter draws on it as the records of a placeable Windows
// metafile (".wmf"): lines, polygons and filled areas as vector records, texts as text records in
// their font, pictures (drawn images and pixmaps) as device-independent bitmaps. The framed sheets
// of the graph and chart windows are written through it, so that their metafile holds the frame,
// the title block and the drawing as a drawing program can take them apart.
//
//   TKVectorMetafile sheet(4961, 7016, 600);      // A4 portrait at 600 dpi
//   { QPainter painter(&sheet); frame.Draw(painter, QRectF(0, 0, 4961, 7016)); }
//   const std::string bytes = sheet.Bytes();
//
// The logical units of the metafile are the device's pixels (Dpi to the inch); a metafile holds
// coordinates of 16 bits, so that a device is at most 32767 pixels either way (EVectorMetafileError).
// What a metafile cannot show is drawn as near as it can: a gradient or a pattern as the solid
// colour of the brush, a translucent colour as it shows on white paper, a shape's curves as short lines; a
// fully transparent pen or brush draws nothing. Clipping is the bounding rectangle of the painter's
// clip.
#pragma once

#include <memory>
#include <string>

#include <QPaintDevice>

#include "MKException.h"

PYLORA_EXCEPTION(EVectorMetafileError, Exception);

class TKVectorMetafileEngine;

class TKVectorMetafile : public QPaintDevice {
public:
    TKVectorMetafile(int Width, int Height, double Dpi);
    ~TKVectorMetafile() override;
    TKVectorMetafile(const TKVectorMetafile&) = delete;
    TKVectorMetafile& operator=(const TKVectorMetafile&) = delete;

    QPaintEngine* paintEngine() const override;
    // The placeable metafile of everything drawn so far (the painter ended or not).
    std::string Bytes() const;
    // How many pictures were written as bitmap records.
    int BitmapCount() const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    double Dpi() const { return dpi_; }

protected:
    int metric(PaintDeviceMetric Metric) const override;

private:
    int width_, height_;
    double dpi_;
    std::unique_ptr<TKVectorMetafileEngine> engine_;
};
