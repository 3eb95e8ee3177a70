/*
 * Adjusts three drawing requests of the Fusion style and passes the others on to it. Tool bars at
 * the top of a main window are painted here completely, scroll bars are still painted by Fusion
 * but with the global thread pool held back, and the extension buttons get a different icon. The
 * object holds no state of its own.
 */
#include "MKApplicationStyle.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QThreadPool>

#include "MKStandardIcons.h"

TKApplicationStyle::TKApplicationStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

void TKApplicationStyle::drawControl(ControlElement Element, const QStyleOption* Option, QPainter* Painter,
                                     const QWidget* Widget) const
{
    // The cast gives null for a missing option or one of another type, so the condition below
    // tests bar before it reads its fields.
    const auto* bar = qstyleoption_cast<const QStyleOptionToolBar*>(Option);
    // Only the horizontal tool bars at the top of a main window; everything else as Fusion has it.
    if (Element != CE_ToolBar || !bar || !(bar->state & State_Horizontal) || bar->toolBarArea != Qt::TopToolBarArea ||
        !Widget || !qobject_cast<const QMainWindow*>(Widget->parentWidget())) {
        QProxyStyle::drawControl(Element, Option, Painter, Widget);
        return;
    }
    const QRect r = bar->rect;
    QLinearGradient gradient(r.topLeft(), r.bottomLeft());
    gradient.setColorAt(0, bar->palette.window().color().lighter(104));
    gradient.setColorAt(1, bar->palette.window().color());
    Painter->fillRect(r, gradient);
    const QColor light(255, 255, 255, 90), shadow(0, 0, 0, 60);
    const auto row = [&](int y, const QColor& colour) { Painter->fillRect(QRect(r.left(), y, r.width(), 1), colour); };
    if (bar->positionOfLine == QStyleOptionToolBar::End || bar->positionOfLine == QStyleOptionToolBar::OnlyOne) {
        // The last line of tool bars ends in a light and a dark line, as the central widget's edge.
        row(r.bottom(), light);
        // bottom() is the last row inside the rectangle: for a bar with top 0 and height 30 the
        // light line is row 29 and the dark one row 28.
        row(r.bottom() - 1, shadow);
    } else {
        row(r.bottom(), shadow);
    }
    row(r.top(), light);
}

void TKApplicationStyle::drawComplexControl(ComplexControl Control, const QStyleOptionComplex* Option,
                                            QPainter* Painter, const QWidget* Widget) const
{
    QThreadPool* pool = Control == CC_ScrollBar ? QThreadPool::globalInstance() : nullptr;
    const int threads = pool ? pool->maxThreadCount() : 0;
    // The limit belongs to the pool shared by the whole program, so the old number is kept and put
    // back straight after drawing. For other controls threads is 0 and the pool is left alone.
    if (threads > 1) pool->setMaxThreadCount(1);
    QProxyStyle::drawComplexControl(Control, Option, Painter, Widget);
    if (threads > 1) pool->setMaxThreadCount(threads);
}

QIcon TKApplicationStyle::standardIcon(StandardPixmap Icon, const QStyleOption* Option, const QWidget* Widget) const
{
    // The base style is dereferenced, hence the test. Without an option the reading direction
    // comes from the application.
    if ((Icon == SP_ToolBarHorizontalExtensionButton || Icon == SP_ToolBarVerticalExtensionButton) && baseStyle())
        return StandardToolIcon(*baseStyle(), Icon, Option ? Option->direction : QGuiApplication::layoutDirection());
    return QProxyStyle::standardIcon(Icon, Option, Widget);
}
