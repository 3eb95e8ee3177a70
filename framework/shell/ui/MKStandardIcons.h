// The style's standard icons on the main window's tool bar and the bars' extension buttons, read
// only at the sizes they are drawn at. The style's own icon reads every picture it has of it when
// it is made, the large ones too, which the tool bar never shows; for the icons the Fusion style takes from its own
// pictures this icon takes the same pictures, one at a time as a size is asked for, and so draws
// the same pixels. Any other style, an icon theme or a missing picture: the style's icon itself.
#pragma once

#include <QGuiApplication>
#include <QIcon>
#include <QStyle>

// Direction: the layout the icon is drawn in (the extension button points the other way from
// right to left).
QIcon StandardToolIcon(const QStyle& Style, QStyle::StandardPixmap Pixmap,
                       Qt::LayoutDirection Direction = QGuiApplication::layoutDirection());
