#include "UIFramedPrinting.h"

#include <cmath>

#include <QPainter>

#include "MKPageFrame.h"
#include "UIChartControl.h"
#include "UIChartForm.h"

TKChartSheets::TKChartSheets(std::vector<TUIChartControl*> charts, bool sideBySide)
    : charts_(std::move(charts)), sideBySide_(sideBySide), pending_(charts_.size(), false)
{
}

TKChartSheets TKChartSheets::Of(TKChartForm& form)
{
    std::vector<TUIChartControl*> charts;
    for (int n = 1; n <= 3; ++n)
        if (form.IsChartVisible(n) && form.Chart(n)) charts.push_back(form.Chart(n));
    return TKChartSheets(std::move(charts), form.Orientation() == 1);
}

std::vector<QRectF> TKChartSheets::Shares(const QRectF& area) const
{
    std::vector<QRectF> parts;
    if (charts_.empty()) return parts;
    const double share = (sideBySide_ ? area.width() : area.height()) / double(charts_.size());
    for (std::size_t i = 0; i < charts_.size(); ++i)
        parts.push_back(sideBySide_ ? QRectF(area.left() + share * double(i), area.top(), share, area.height())
                                    : QRectF(area.left(), area.top() + share * double(i), area.width(), share));
    return parts;
}

void TKChartSheets::Draw(QPainter& painter, const QRectF& area)
{
    if (area.isEmpty()) return;
    const std::vector<QRectF> parts = Shares(area);
    for (std::size_t i = 0; i < charts_.size(); ++i) {
        if (continuation_ && !pending_[i]) continue;
        const QRectF& part = parts[i];
        // The left edge of a drawing area inside the frame's border is never 0, so its negative
        // marks the continuation.
        const int left = std::max(1, int(std::lround(part.left())));
        TUIChartRenderRect r{continuation_ ? -left : left, int(std::lround(part.top())), int(std::lround(part.right())),
                             int(std::lround(part.bottom()))};
        painter.save();
        charts_[i]->RenderInto(painter, r);
        painter.restore();
        pending_[i] = r.Left == -1;
    }
}

bool TKChartSheets::Next()
{
    // As many continuation sheets as the longest legend needs (a guard against a rectangle that
    // holds no entry at all).
    for (bool more : pending_)
        if (more && sheets_ < kMaxContinuationSheets) {
            ++sheets_;
            return continuation_ = true;
        }
    continuation_ = false;
    sheets_ = 0;
    pending_.assign(charts_.size(), false);
    return false;
}

void TKChartSheets::InstallInto(const std::shared_ptr<TKChartSheets>& sheets, TKPageFrame& frame)
{
    frame.OnDrawContent = [sheets](QPainter& p, const QRectF& area) { sheets->Draw(p, area); };
    frame.OnNextSheet = [sheets] { return sheets->Next(); };
}

void RenderChartsInto(TKChartForm& form, QPainter& painter, const QRectF& area)
{
    TKChartSheets::Of(form).Draw(painter, area);
}
