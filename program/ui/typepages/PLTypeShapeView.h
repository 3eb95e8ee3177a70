// The picture of a type's shape: the type drawing of PLTypeShapeDrawing.h painted at the
// widget's size, and the clickable panel with a frame that holds a small one.
#pragma once

#include <functional>
#include <memory>

#include <QFrame>
#include <QWidget>

#include "PLBearingPileType.h"

class TKGraphSurface;

class TPLTypeShapeView : public QWidget {
public:
    explicit TPLTypeShapeView(QWidget* parent = nullptr);
    ~TPLTypeShapeView() override;

    // The shape drawn with the dimensions of Type (copied).
    void SetShape(const TPLBearingPileType& Type, int Shape, bool ShallowFoundation);
    int Shape() const { return shape_; }
    // The recording of the last paint (for tests), null before the first paint.
    const TKGraphSurface* Recording() const { return recording_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TPLBearingPileType type_;
    int shape_ = 0;
    bool shallow_ = false;
    std::unique_ptr<TKGraphSurface> recording_;
};

// A shape button: a small picture in a panel with a 2-pixel border that is coloured only while
// the panel is the selected one. Tag identifies the shape within the editor. It takes the focus
// with Tab (a dotted frame shows it) and Space chooses it.
class TPLShapePanel : public QFrame {
public:
    TPLShapePanel(int Tag, QWidget* parent);

    int Tag() const { return tag_; }
    TPLTypeShapeView* Image() const { return image_; }
    // The selection frame (the highlight colour) or none (the window colour).
    void SetFramed(bool Framed);
    bool Framed() const { return framed_; }

    std::function<void(TPLShapePanel*)> OnClick;

protected:
    void mousePressEvent(class QMouseEvent* event) override;
    // Space chooses the shape from the keyboard.
    void keyPressEvent(class QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int tag_;
    bool framed_ = false;
    TPLTypeShapeView* image_ = nullptr;
};
