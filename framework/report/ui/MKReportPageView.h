// The page area of the report windows: one page of a laid-out report at a time inside a
// scroll area, zoomed, with the scrolling that runs on into the previous and next page.
//
// Pages are addressed by position (1 for the first page of the list); the navigation shows
// the printed numbers (MKReportPagePositions). Vertical scrolling works as a scroll box with
// Range = the page's height in pixels: Position runs 0 .. Range - page step.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include <QScrollArea>

#include "MKReportPages.h"

class TKReportPagePainter;
class TKReportPageWidget;

class TKReportPageView : public QScrollArea {
public:
    explicit TKReportPageView(QWidget* parent = nullptr);
    ~TKReportPageView() override;

    // Takes a copy of the pages and shows the first one.
    void SetReport(const TReportPages& report);
    // Shows the pages of `pages` (which must outlive the view's use of it), laying out only the
    // pages shown and keeping at most kCachedPages of them.
    void SetReport(TReportPageProvider& pages);
    // The report; from a provider its outline (every page without its items).
    const TReportPages& Report() const { return *report_; }
    bool HasReport() const { return !report_->Pages.empty(); }
    static constexpr std::size_t kCachedPages = 3;
    // The pages from a provider held at the moment.
    std::size_t CachedPageCount() const { return cache_.size(); }
    // Page `index` (0-based) whole: from the list, or laid out by the provider (EReportError and
    // the layout's errors pass through).
    const TReportPage& PageAt(std::size_t index);

    int PageCount() const { return static_cast<int>(report_->Pages.size()); }
    // The position of the page shown (0 without pages).
    int CurrentPage() const { return page_; }
    // Shows the page at `position`, clamped to the report.
    void ShowPage(int position);
    void NextPage() { ShowPage(page_ + 1); }
    void PreviousPage() { ShowPage(page_ - 1); }

    // Zoom in percent of the page's real size on a 96 dpi screen.
    double ZoomFactor() const { return zoom_; }
    void SetZoomFactor(double percent);
    void ZoomIn();
    void ZoomOut();
    // The factors that fit the page's width, or the whole page, into the visible area.
    double PageWidthFactor() const;
    double WholePageFactor() const;
    // Margin around the page in percent of the visible area (shadow and margin of the preview).
    void SetShadowDepth(int pixels);

    // ---- The vertical scroll bar as a scroll box sees it
    int Position() const;
    void SetPosition(int value);
    int Range() const;
    int Increment() const;
    int HorizontalPosition() const;
    void SetHorizontalPosition(int value);
    int HorizontalRange() const;
    int HorizontalIncrement() const;

    // Scrolling that runs on into the neighbouring pages.
    void ScrollUp(int lines);
    void ScrollDown(int lines);
    void ScrollPageUp();
    void ScrollPageDown();
    void ScrollToTop();
    void ScrollToBottom();
    // Lines = |delta| x 10 / 120; a positive delta scrolls up, others down.
    void Wheel(int delta);

    // After every change of page (not of the zoom).
    std::function<void()> OnPageChange;
    std::function<void()> OnZoomChange;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void Relayout();
    void Reset();
    TReportPages own_;
    const TReportPages* report_ = &own_;
    TReportPageProvider* provider_ = nullptr;
    // The pages a provider laid out last, the one shown last in front.
    std::deque<std::pair<std::size_t, TReportPage>> cache_;
    std::unique_ptr<TKReportPagePainter> painter_;
    TKReportPageWidget* pageWidget_ = nullptr;
    int page_ = 0;
    double zoom_ = 100.0;
    int shadow_ = 0;
    friend class TKReportPageWidget;
};
