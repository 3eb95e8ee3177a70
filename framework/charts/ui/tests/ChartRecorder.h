// A paint device that records what a QPainter draws on it: lines, polylines, polygons, rectangles,
// ellipses and texts in device pixels (transforms applied), each with its pen and brush colour.
#pragma once

#include <string>
#include <vector>

#include <QColor>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QRectF>
#include <QTransform>

// One drawing call. Which fields are filled depends on Kind; an invalid Pen or Brush colour
// normally means that none was active.
struct TRecordedItem {
    enum TKind { ikLine, ikPolyline, ikPolygon, ikRect, ikEllipse, ikText, ikImage, ikPath } Kind;
    std::vector<QPointF> Points;  // lines: the two ends; polylines and polygons: every point
    QRectF Rect;                  // rectangles, ellipses, images
    std::string Text;
    QPointF Position;             // texts: the baseline start
    QColor Pen, Brush;
    bool Rotated = false;
    double Width = 0; // texts: the advance of the whole text
    QRectF Clip;      // texts: the painter's clip then (empty when it does not clip)
};

// Keeps the latest pen, brush and transform that QPainter reports, and stamps them on an item for
// each primitive drawn.
class TRecordingEngine : public QPaintEngine {
public:
    // Claiming all features makes QPainter pass logical coordinates and leave the transform to the
    // engine, so the draw methods must map their geometry themselves.
    TRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    std::vector<TRecordedItem> Items;

    // Items is not cleared here, so painters used one after another add to the same list.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    // Copies the parts flagged as changed; the others keep their values from earlier calls.
    void updateState(const QPaintEngineState& s) override
    {
        if (s.state() & DirtyPen)
            pen_ = s.pen();
        if (s.state() & DirtyBrush)
            brush_ = s.brush();
        if (s.state() & DirtyTransform)
            transform_ = s.transform();
    }
    void drawLines(const QLineF* lines, int n) override
    {
        for (int i = 0; i < n; ++i)
            Add(TRecordedItem::ikLine, {lines[i].p1(), lines[i].p2()});
    }
    void drawLines(const QLine* lines, int n) override
    {
        for (int i = 0; i < n; ++i)
            Add(TRecordedItem::ikLine, {QPointF(lines[i].p1()), QPointF(lines[i].p2())});
    }
    void drawRects(const QRectF* rects, int n) override
    {
        for (int i = 0; i < n; ++i) {
            TRecordedItem& it = Add(TRecordedItem::ikRect, {});
            // mapRect gives the upright bounding box: a 10 x 10 rectangle turned by 45 degrees is
            // recorded as about 14.1 x 14.1.
            it.Rect = transform_.mapRect(rects[i]);
        }
    }
    void drawRects(const QRect* rects, int n) override
    {
        for (int i = 0; i < n; ++i) {
            TRecordedItem& it = Add(TRecordedItem::ikRect, {});
            it.Rect = transform_.mapRect(QRectF(rects[i]));
        }
    }
    void drawEllipse(const QRectF& r) override
    {
        TRecordedItem& it = Add(TRecordedItem::ikEllipse, {});
        it.Rect = transform_.mapRect(r);
    }
    void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
    void drawPolygon(const QPointF* pts, int n, PolygonDrawMode mode) override
    {
        // PolylineMode is the open case; the other modes count as polygons, and their fill rule is
        // not kept.
        Add(mode == PolylineMode ? TRecordedItem::ikPolyline : TRecordedItem::ikPolygon, std::vector<QPointF>(pts, pts + n));
    }
    void drawPolygon(const QPoint* pts, int n, PolygonDrawMode mode) override
    {
        std::vector<QPointF> v;
        for (int i = 0; i < n; ++i)
            v.emplace_back(pts[i]);
        Add(mode == PolylineMode ? TRecordedItem::ikPolyline : TRecordedItem::ikPolygon, v);
    }
    // The path's geometry is dropped: the item shows that a path was drawn and in which colours.
    void drawPath(const QPainterPath&) override { Add(TRecordedItem::ikPath, {}); }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override
    {
        TRecordedItem& it = Add(TRecordedItem::ikImage, {});
        it.Rect = transform_.mapRect(r);
    }
    void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        TRecordedItem& it = Add(TRecordedItem::ikImage, {});
        it.Rect = transform_.mapRect(r);
    }
    void drawTextItem(const QPointF& p, const QTextItem& ti) override
    {
        TRecordedItem& it = Add(TRecordedItem::ikText, {});
        it.Text = ti.text().toStdString();
        it.Position = transform_.map(p);
        // Measuring a mapped line gives the advance along the baseline: 30 becomes 60 at scale 2
        // and stays 30 when turned by 90 degrees.
        it.Width = transform_.map(QLineF(0, 0, ti.width(), 0)).length();
        if (painter() && painter()->hasClipping())
            it.Clip = painter()->combinedTransform().mapRect(painter()->clipBoundingRect());
        // Replaces the colour from Add, which is invalid for a NoPen pen, with the pen's own
        // colour.
        it.Pen = pen_.color();
        it.Rotated = transform_.isRotating();
    }

private:
    // Takes points in logical coordinates and maps them; callers fill in the other fields through
    // the returned reference. It points into Items, so it holds only until the next Add, which may
    // move the list's storage.
    TRecordedItem& Add(TRecordedItem::TKind kind, std::vector<QPointF> pts)
    {
        for (QPointF& p : pts)
            p = transform_.map(p);
        TRecordedItem item;
        item.Kind = kind;
        item.Points = std::move(pts);
        item.Pen = pen_.color();
        item.Brush = brush_.color();
        Items.push_back(std::move(item));
        // A NoPen pen still has a colour, which would look like a drawn outline, so an invalid
        // colour is stored instead. The brush is treated likewise.
        if (pen_.style() == Qt::NoPen)
            Items.back().Pen = QColor();
        if (brush_.style() == Qt::NoBrush)
            Items.back().Brush = QColor();
        return Items.back();
    }
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
};

// Owns the engine that a QPainter opened on this device draws through, and offers searches over
// the recorded items. The pointers these return go stale once more is drawn or the list is
// changed.
class TRecordingDevice : public QPaintDevice {
public:
    // Without a positive pixelsPerMm the density follows from dpi: 96 / 25.4 is about 3.78 pixels
    // per millimetre. A given value changes only the millimetre sizes, not the reported DPI.
    TRecordingDevice(int width, int height, int dpi = 96, double pixelsPerMm = 0)
        : width_(width), height_(height), dpi_(dpi), pixelsPerMm_(pixelsPerMm > 0 ? pixelsPerMm : dpi / 25.4)
    {
    }
    // Qt declares this method const but wants a writable engine, hence the mutable member.
    QPaintEngine* paintEngine() const override { return &engine_; }
    std::vector<TRecordedItem>& Items() { return engine_.Items; }

    // Keeps drawing order, which Texts and FindText rely on.
    std::vector<const TRecordedItem*> Of(TRecordedItem::TKind kind) const
    {
        std::vector<const TRecordedItem*> out;
        for (const TRecordedItem& i : engine_.Items)
            if (i.Kind == kind)
                out.push_back(&i);
        return out;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const TRecordedItem* i : Of(TRecordedItem::ikText))
            out.push_back(i->Text);
        return out;
    }
    // Needs an exact match of the whole text; the first one drawn wins, and null means none was
    // found.
    const TRecordedItem* FindText(const std::string& text) const
    {
        for (const TRecordedItem* i : Of(TRecordedItem::ikText))
            if (i->Text == text)
                return i;
        return nullptr;
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return width_;
        case PdmHeight:
            return height_;
        case PdmWidthMM:
            // Adding 0.5 rounds to the nearest millimetre: 800 pixels at 96 dpi are 211.67 mm,
            // reported as 212.
            return int(width_ / pixelsPerMm_ + 0.5);
        case PdmHeightMM:
            return int(height_ / pixelsPerMm_ + 0.5);
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        case PdmNumColors:
            return 1 << 24;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects this ratio multiplied by its fixed scale, so a ratio of 1 is the scale
            // itself.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    mutable TRecordingEngine engine_;
    int width_, height_, dpi_;
    double pixelsPerMm_;
};
