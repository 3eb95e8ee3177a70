/*
 * Builds the report window's toolbar and keeps it in step with a page view. Zoom commands go
 * straight to the view, while page state is read back from it by ShowPageNumbers and
 * UpdateNavigation, which do not call each other, so a page change needs both. The view counts
 * positions from 1, but the number field and total show printed page numbers, which can differ;
 * EnteredPosition translates back. The view is not owned, must not be null and must outlive the
 * toolbar.
 */
#include "MKReportToolbar.h"
#include "MKCommandTable.h"

#include <algorithm>
#include <string>

#include <QLabel>
#include <QToolButton>

#include "MKNumEdit.h"
#include "MKReportPagePositions.h"
#include "MKReportPageView.h"
#include "MKReportToolIcons.h"
#include "MKReportUIStrings.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

QToolButton* AddButton(QToolBar* bar, const char* name, TKReportToolIcon icon)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setIcon(ReportToolIcon(icon));
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

// Negative numbers count as 0, so no minus sign is measured: 0 gives 1 and 120 gives 3.
int Digits(int n)
{
    return static_cast<int>(std::to_string(std::max(0, n)).size());
}

} // namespace

TKReportToolbar::TKReportToolbar(TKReportPageView* view, QWidget* parent) : QToolBar(parent), view_(view)
{
    setObjectName("ButtonToolbar");
    setMovable(false);
    setFloatable(false);
    ZoomInButton = AddButton(this, "ZoomInButton", TKReportToolIcon::ZoomIn);
    ZoomOutButton = AddButton(this, "ZoomOutButton", TKReportToolIcon::ZoomOut);
    ZoomPageButton = AddButton(this, "ZoomPageButton", TKReportToolIcon::ZoomPage);
    ZoomPageWidthButton = AddButton(this, "ZoomPageWidthButton", TKReportToolIcon::ZoomPageWidth);
    addSeparator();
    FirstPageButton = AddButton(this, "FirstPageButton", TKReportToolIcon::First);
    PreviousPageButton = AddButton(this, "PreviousPageButton", TKReportToolIcon::Previous);
    NextPageButton = AddButton(this, "NextPageButton", TKReportToolIcon::Next);
    LastPageButton = AddButton(this, "LastPageButton", TKReportToolIcon::Last);
    addSeparator();
    PageLabel = new QLabel(this);
    PageLabel->setObjectName("PageLabel");
    PageLabel->setContentsMargins(6, 0, 4, 0);
    addWidget(PageLabel);
    PageNumEdit = new TNumEdit(this);
    PageNumEdit->setObjectName("PageNumEdit");
    // A starting range only; ShowPageNumbers replaces it once the report has pages.
    PageNumEdit->SetRange(AsInt, 1, 9999, 4, 0);
    PageNumEdit->setAlignment(Qt::AlignRight);
    // Room for six digits plus a margin, fixed so that the toolbar does not shift as the number
    // changes.
    PageNumEdit->setFixedWidth(PageNumEdit->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 10);
    PageNumEdit->SetValue(1);
    addWidget(PageNumEdit);
    TotalPagesLabel = new QLabel(this);
    TotalPagesLabel->setObjectName("TotalPagesLabel");
    TotalPagesLabel->setContentsMargins(4, 0, 6, 0);
    addWidget(TotalPagesLabel);

    TKCommandTable::Own(this).Add(ZoomInButton, "ReportToolbarZoomInButton", TKPageEffect::None, [this] { view_->ZoomIn(); });
    TKCommandTable::Own(this).Add(ZoomOutButton, "ReportToolbarZoomOutButton", TKPageEffect::None, [this] { view_->ZoomOut(); });
    TKCommandTable::Own(this).Add(ZoomPageButton, "ReportToolbarZoomPageButton", TKPageEffect::None, [this] { view_->SetZoomFactor(view_->WholePageFactor()); });
    TKCommandTable::Own(this).Add(ZoomPageWidthButton, "ReportToolbarZoomPageWidthButton", TKPageEffect::None, [this] { view_->SetZoomFactor(view_->PageWidthFactor()); });
    // Comes last because it writes to the buttons and labels made above and, through
    // ShowPageNumbers, already reads the report from the view.
    SetLanguageTexts();
}

void TKReportToolbar::SetLanguageTexts()
{
    ZoomInButton->setToolTip(Q(UIText(SKRvZoomIn)));
    ZoomOutButton->setToolTip(Q(UIText(SKRvZoomOut)));
    ZoomPageButton->setToolTip(Q(UIText(SKRvZoomPage)));
    ZoomPageWidthButton->setToolTip(Q(UIText(SKRvZoomPageWidth)));
    FirstPageButton->setToolTip(Q(UIText(SKRvFirstPage)));
    PreviousPageButton->setToolTip(Q(UIText(SKRvPreviousPage)));
    NextPageButton->setToolTip(Q(UIText(SKRvNextPage)));
    LastPageButton->setToolTip(Q(UIText(SKRvLastPage)));
    PageLabel->setText(Q(UIText(SKRvPage)));
    ShowPageNumbers();
}

void TKReportToolbar::ShowPageNumbers()
{
    const TReportPages& r = view_->Report();
    // Without pages there is no number to look up; the field keeps its last range and value.
    if (r.Pages.empty()) {
        TotalPagesLabel->clear();
        return;
    }
    const int first = PrintedPageNumberAt(r, 1);
    const int last = PrintedPageNumberAt(r, view_->PageCount());
    // At least four digits are allowed, more when the last number needs them: 24 gives 4 and 12345
    // gives 5.
    const int length = std::clamp(std::max(4, Digits(last)), 1, 9);
    // If 20 pages are printed as 5 to 24, the range is 5 to 24. The two max calls keep the lower
    // end from going negative and the upper end from falling below the first number. The range is
    // set before the value, so the new number meets the new limits.
    PageNumEdit->SetRange(AsInt, std::max(0, first), std::max(first, last), length, 0);
    PageNumEdit->SetValue(PrintedPageNumberAt(r, view_->CurrentPage()));
    QString total = Q(UIText(SKRvOfPages));
    // The total is the last printed number, not the page count: 24 in that example, not 20.
    total.replace(QStringLiteral("%d"), QString::number(last));
    TotalPagesLabel->setText(total);
}

void TKReportToolbar::UpdateNavigation()
{
    // Compares positions, not printed numbers, so the first page counts as first even when printed
    // as 5. A report of one page, shown at position 1, disables all four buttons.
    const int page = view_->CurrentPage();
    FirstPageButton->setEnabled(page > 1);
    PreviousPageButton->setEnabled(page > 1);
    NextPageButton->setEnabled(page < view_->PageCount());
    LastPageButton->setEnabled(page < view_->PageCount());
}

int TKReportToolbar::EnteredPosition() const
{
    // The field holds a printed number, so it is looked up in the report rather than used as a
    // position directly.
    return PagePositionOfNumber(view_->Report(), static_cast<int>(PageNumEdit->Value()));
}
