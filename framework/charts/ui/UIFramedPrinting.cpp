#include "UIFramedPrinting.h"

#include <algorithm>
#include <cmath>

#include <QPaintDevice>
#include <QPainter>

#include "MKPageFrame.h"
#include "MKPrinterHelper.h"
#include "MKProjectSettings.h"
#include "UIChartControl.h"
#include "UIChartForm.h"

namespace {

const TKProjectSettings& SettingsOf(const TKProjectSettings* given)
{
    static const TKProjectSettings kDefaults;
    if (given) return *given;
    return HasProjectSettings() ? ProjectSettings() : kDefaults;
}

} // namespace

TKGraphPrintFrame FramedGraphPrint()
{
    return [](QPainter& painter, const QRectF& page, const TKGraphForm& form) {
        TKPageFrame frame;
        const TKProjectSettings& settings = SettingsOf(form.PageSettings);
        PrepareFrameForPrinting(frame, settings);
        frame.SetRims(TKFrameRims{settings.GetPageOrientation(1), 0, 0, 0, 0});
        if (QPaintDevice* device = painter.device(); device && !frame.Texts.Text33b.empty())
            frame.Texts.Text33b = PaperSizeName(device->widthMM(), device->heightMM());
        frame.Draw(painter, page);
        return painter.device() ? frame.DrawingRect(*painter.device(), page) : page;
    };
}

void InstallFramedGraphPrinting()
{
    TKGraphForm::SetPrintFrame(FramedGraphPrint());
}

void RenderChartsInto(TKChartForm& form, QPainter& painter, const QRectF& area)
{
    std::vector<TUIChartControl*> charts;
    for (int n = 1; n <= 3; ++n)
        if (form.IsChartVisible(n) && form.Chart(n)) charts.push_back(form.Chart(n));
    if (charts.empty() || area.isEmpty()) return;
    const bool sideBySide = form.Orientation() == 1;
    const double share = (sideBySide ? area.width() : area.height()) / double(charts.size());
    for (std::size_t i = 0; i < charts.size(); ++i) {
        QRectF part = sideBySide ? QRectF(area.left() + share * double(i), area.top(), share, area.height())
                                 : QRectF(area.left(), area.top() + share * double(i), area.width(), share);
        TUIChartRenderRect r{int(std::lround(part.left())), int(std::lround(part.top())), int(std::lround(part.right())),
                             int(std::lround(part.bottom()))};
        painter.save();
        charts[i]->RenderInto(painter, r);
        painter.restore();
        // A legend that did not fit the page is cut off here: a framed sheet is one page.
    }
}
