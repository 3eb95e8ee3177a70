/*
 * Shows one report page at a time in a scroll area, with zoom, and turns to the neighbouring page
 * when scrolling runs past an edge. The report is either a copy held here or a provider that lays
 * out pages on demand; both SetReport overloads end in Reset, which builds the painter and returns
 * to the first page. Changes of zoom, shadow or window size go through Relayout, which resizes the
 * inner widget and so sets the scroll ranges. Painting then fetches the current page through
 * PageAt, which caches provider pages.
 */
#include "MKReportPageView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>

#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "MKReportPainter.h"

namespace {

constexpr double kScreenDpi = 96.0;
constexpr double kMinZoom = 10.0;
constexpr double kMaxZoom = 800.0;
constexpr double kZoomStep = 1.25;
constexpr int kPageMargin = 8; // pixels around the page
constexpr int kLineIncrement = 16;

} // namespace

// Draws the page inside the scroll area. It keeps no state of its own but reads the report, zoom,
// shadow and painter from the view at each paint.
class TKReportPageWidget : public QWidget {
public:
    explicit TKReportPageWidget(TKReportPageView* view) : QWidget(view), view_(view)
    {
        // Tells Qt not to erase the background first. This holds only because paintEvent fills the
        // whole rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    QSize PagePixels() const
    {
        const TReportPages& r = *view_->report_;
        // Converts points to pixels at 96 dpi and the current zoom, so 150 percent gives one and a
        // half times the size. Each side is at least 1 pixel, which keeps the rectangle valid for
        // tiny pages.
        const double scale = view_->zoom_ / 100.0 * kScreenDpi / kPointsPerInch;
        return QSize(std::max(1, static_cast<int>(std::lround(r.PageWidth * scale))),
                     std::max(1, static_cast<int>(std::lround(r.PageHeight * scale))));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Dark));
        if (!view_->HasReport() || !view_->painter_) return;
        const QSize size = PagePixels();
        // Centres the page but never closer than the margin: an 800 pixel page in a 1000 pixel
        // widget starts at 100, in an 810 pixel widget at 8.
        const int x = std::max(kPageMargin, (width() - size.width()) / 2);
        const QRect page(x, kPageMargin, size.width(), size.height());
        // Drawn before the page, which covers all of the shadow but the offset strip on the right
        // and bottom.
        if (view_->shadow_ > 0)
            p.fillRect(page.translated(view_->shadow_, view_->shadow_), Qt::black);
        p.fillRect(page, Qt::white);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        try {
            // page_ counts from 1 and PageAt from 0. The page is fetched inside the try because a
            // provider may throw while laying it out.
            view_->painter_->Paint(p, view_->PageAt(static_cast<size_t>(view_->page_ - 1)), QRectF(page));
        } catch (const std::exception& e) {
            // A page that cannot be laid out again says why in place of its content.
            p.setPen(Qt::red);
            p.drawText(page.adjusted(kPageMargin, kPageMargin, -kPageMargin, -kPageMargin),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, QString::fromStdString(e.what()));
        }
    }

private:
    TKReportPageView* view_;
};

TKReportPageView::TKReportPageView(QWidget* parent) : QScrollArea(parent)
{
    setObjectName("ViewScrollBox");
    pageWidget_ = new TKReportPageWidget(this);
    setWidget(pageWidget_);
    // The widget must keep the size Relayout gives it; otherwise the scroll area would fit it to
    // the viewport and a large page could not scroll.
    setWidgetResizable(false);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(kLineIncrement);
    horizontalScrollBar()->setSingleStep(kLineIncrement);
    Relayout();
}

TKReportPageView::~TKReportPageView() = default;

void TKReportPageView::SetReport(const TReportPages& report)
{
    // The old painter was built on the old report, so it goes before that report is replaced.
    painter_.reset();
    cache_.clear();
    provider_ = nullptr;
    own_ = report;
    report_ = &own_;
    Reset();
}

void TKReportPageView::SetReport(TReportPageProvider& pages)
{
    painter_.reset();
    cache_.clear();
    own_ = TReportPages();
    // Only the address is kept, so the provider and its outline must outlive their use here, up to
    // the next SetReport.
    provider_ = &pages;
    report_ = &pages.Outline();
    Reset();
}

void TKReportPageView::Reset()
{
    // A provider's outline holds the pictures' sizes alone: the painter asks it for those drawn.
    std::function<TReportPicture(std::size_t)> pictures;
    if (TReportPageProvider* provider = provider_)
        pictures = [provider](std::size_t index) { return provider->Picture(index); };
    painter_ = std::make_unique<TKReportPagePainter>(*report_, std::move(pictures));
    // Page 0 stands for a report without pages; otherwise pages run from 1.
    page_ = report_->Pages.empty() ? 0 : 1;
    Relayout();
    SetPosition(0);
    if (OnPageChange) OnPageChange();
}

// Returns a page by zero-based index. Provider pages are kept with the most recently used in
// front, so the last entry is the one to drop. The reference points into the cache and is good
// only until a later call evicts that page.
const TReportPage& TKReportPageView::PageAt(std::size_t index)
{
    if (!provider_) return report_->Pages.at(index);
    for (auto it = cache_.begin(); it != cache_.end(); ++it)
        if (it->first == index) {
            if (it != cache_.begin()) {
                // Moved out before the erase, which destroys the element in the list.
                auto entry = std::move(*it);
                cache_.erase(it);
                cache_.push_front(std::move(entry));
            }
            return cache_.front().second;
        }
    // Fetched before anything is evicted, so if the provider throws, the cache is unchanged.
    TReportPage page = provider_->Page(index);
    while (cache_.size() >= kCachedPages)
        cache_.pop_back();
    // The pictures of pages no longer held go as well.
    if (painter_) painter_->ReleasePictures();
    cache_.emplace_front(index, std::move(page));
    return cache_.front().second;
}

void TKReportPageView::ShowPage(int position)
{
    if (report_->Pages.empty()) return;
    const int p = std::clamp(position, 1, PageCount());
    if (p != page_) {
        page_ = p;
        pageWidget_->update();
    }
    // Runs even if the page stays the same, so a listener hears the valid number after a request
    // such as page 99 of 5.
    if (OnPageChange) OnPageChange();
}

void TKReportPageView::SetZoomFactor(double percent)
{
    // std::clamp would pass a NaN through, and it would then spoil every size computed from the
    // zoom.
    if (!std::isfinite(percent)) return;
    zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
    Relayout();
    if (OnZoomChange) OnZoomChange();
}

void TKReportPageView::ZoomIn()
{
    // Steps multiply, so 100 goes to 125 and then 156.25; ZoomOut divides by the same factor and
    // retraces them, except where a limit has cut a step.
    SetZoomFactor(zoom_ * kZoomStep);
}

void TKReportPageView::ZoomOut()
{
    SetZoomFactor(zoom_ / kZoomStep);
}

double TKReportPageView::PageWidthFactor() const
{
    if (report_->PageWidth <= 0) return 100.0;
    // The width left after both margins and the shadow, compared with the page width at 100
    // percent: 800 free pixels for a page of 1000 give a zoom of 80.
    const double available = viewport()->width() - 2.0 * kPageMargin - shadow_;
    return std::max(kMinZoom, available / (report_->PageWidth * kScreenDpi / kPointsPerInch) * 100.0);
}

double TKReportPageView::WholePageFactor() const
{
    if (report_->PageHeight <= 0) return PageWidthFactor();
    // The page must fit without scroll bars, so measure the whole area.
    const double w = width() - 2.0 * kPageMargin - shadow_ - 2.0 * frameWidth();
    const double h = height() - 2.0 * kPageMargin - shadow_ - 2.0 * frameWidth();
    const double fw = w / (report_->PageWidth * kScreenDpi / kPointsPerInch);
    const double fh = h / (report_->PageHeight * kScreenDpi / kPointsPerInch);
    // The smaller factor wins, so both sides fit. If width allows 120 and height 70, the result is
    // 70.
    return std::max(kMinZoom, std::min(fw, fh) * 100.0);
}

void TKReportPageView::SetShadowDepth(int pixels)
{
    shadow_ = std::max(0, pixels);
    Relayout();
}

void TKReportPageView::Relayout()
{
    const QSize page = HasReport() ? pageWidget_->PagePixels() : QSize(0, 0);
    // At least as wide as the viewport, so that paintEvent can centre a narrow page and fill the
    // area beside it.
    const int w = std::max(page.width() + 2 * kPageMargin + shadow_, viewport()->width());
    const int h = std::max(page.height() + 2 * kPageMargin + shadow_, 1);
    pageWidget_->resize(w, h);
    pageWidget_->update();
}

int TKReportPageView::Position() const
{
    return verticalScrollBar()->value();
}

void TKReportPageView::SetPosition(int value)
{
    verticalScrollBar()->setValue(value);
}

int TKReportPageView::Range() const
{
    // The maximum is the last scroll position, and one page step more gives the full content
    // height: 1000 pixels in a 400 pixel viewport have maximum 600 and step 400.
    return verticalScrollBar()->maximum() + verticalScrollBar()->pageStep();
}

int TKReportPageView::Increment() const
{
    return verticalScrollBar()->singleStep();
}

int TKReportPageView::HorizontalPosition() const
{
    return horizontalScrollBar()->value();
}

void TKReportPageView::SetHorizontalPosition(int value)
{
    horizontalScrollBar()->setValue(value);
}

int TKReportPageView::HorizontalRange() const
{
    return horizontalScrollBar()->maximum() + horizontalScrollBar()->pageStep();
}

int TKReportPageView::HorizontalIncrement() const
{
    return horizontalScrollBar()->singleStep();
}

void TKReportPageView::ScrollUp(int lines)
{
    const int target = Position() - lines * Increment();
    // Passing the top turns back at once, even from a position above 0: from 32, ten lines of 16
    // give -128. The scroll bar limits Range() to its maximum, so the previous page opens at its
    // bottom.
    if (target < 0) {
        if (page_ >= 2) {
            PreviousPage();
            SetPosition(Range());
        } else {
            SetPosition(0);
        }
    } else {
        SetPosition(target);
    }
}

void TKReportPageView::ScrollDown(int lines)
{
    const int target = std::min(Position() + lines * Increment(), Range() - 1);
    SetPosition(target);
    // The scroll bar stops at its maximum, so a position short of the target means that the bottom
    // was hit. With maximum 600, ten lines from 560 aim at 720 but stop at 600, and the next page
    // opens at its top.
    if (Position() < target && page_ < PageCount()) {
        NextPage();
        SetPosition(0);
    }
}

void TKReportPageView::ScrollPageUp()
{
    // Goes to the top of the current page first; only a call made at position 0 turns back.
    if (Position() > 0) {
        SetPosition(std::max(0, Position() - viewport()->height()));
    } else if (page_ >= 2) {
        PreviousPage();
        SetPosition(Range() - 1);
    }
}

void TKReportPageView::ScrollPageDown()
{
    const int target = Position() + viewport()->height();
    // True only once the bottom is already in view. With range 1000 and viewport 400, position 600
    // turns the page, while 500 aims at 900 and is held at 600.
    if (target >= Range()) {
        if (page_ < PageCount()) {
            NextPage();
            SetPosition(0);
        } else {
            SetPosition(Range() - 1);
        }
    } else {
        SetPosition(target);
    }
}

void TKReportPageView::ScrollToTop()
{
    SetPosition(0);
}

void TKReportPageView::ScrollToBottom()
{
    SetPosition(Range() - 1);
}

void TKReportPageView::Wheel(int delta)
{
    // A usual wheel notch of 120 gives ten lines. The division drops fractions, so a delta below
    // 12 gives zero lines and no movement.
    const int lines = std::abs(delta) * 10 / 120;
    if (delta > 0)
        ScrollUp(lines);
    else
        ScrollDown(lines);
}

void TKReportPageView::resizeEvent(QResizeEvent* event)
{
    // The base class goes first, because Relayout measures the viewport and needs its new size.
    QScrollArea::resizeEvent(event);
    Relayout();
}

void TKReportPageView::wheelEvent(QWheelEvent* event)
{
    Wheel(event->angleDelta().y());
    // Accepting stops the event from also scrolling a parent widget.
    event->accept();
}
