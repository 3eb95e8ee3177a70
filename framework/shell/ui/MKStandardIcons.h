// The style's standard icons on the main window's tool bar and the bars' extension buttons, read
// only at the sizes they are drawn at. The style's own icon reads every picture it has of it when
// it is made, the large ones too, which the tool bar never shows; for the icons the Fusion style takes from
// its own pictures this icon takes the same pictures, one at a time as a size is asked for, and so draws the
// same pixels. Any other style, an icon theme or a missing picture: the style's icon itself.
#pragma once

#include <QGuiApplication>
#include <QIcon>
#include <QStyle>

// Direction: the layout the icon is drawn in (the extension button points the other way from
// right to left).
QIcon StandardToolIcon(const QStyle& Style, QStyle::StandardPixmap Pixmap,
                       Qt::LayoutDirection Direction = QGuiApplication::layoutDirection());

// Decodes, on a thread beside the main thread, the picture of every standard icon that a request
// of Size draws from, while the main window is made; the icons take those pictures as they are
// first drawn at that size (waiting for the thread), and read any other themselves. Made once the
// application exists, one at a time; its end waits for the thread and drops what was not taken.
class TKStandardPicturesAhead {
public:
    explicit TKStandardPicturesAhead(const QSize& Size);
    ~TKStandardPicturesAhead();
    TKStandardPicturesAhead(const TKStandardPicturesAhead&) = delete;
    TKStandardPicturesAhead& operator=(const TKStandardPicturesAhead&) = delete;

private:
    bool owner_ = false;
};
