// The tool bar of the report windows: zoom buttons, page buttons and the page number edit.
// It shows printed page numbers; the view behind it works in positions.
#pragma once

#include <QToolBar>

class QLabel;
class QToolButton;
class TKReportPageView;
class TNumEdit;

class TKReportToolbar : public QToolBar {
public:
    // `pagesFirst`: the page buttons before the zoom buttons.
    TKReportToolbar(TKReportPageView* view, QWidget* parent = nullptr);

    QToolButton* ZoomInButton = nullptr;
    QToolButton* ZoomOutButton = nullptr;
    QToolButton* ZoomPageButton = nullptr;
    QToolButton* ZoomPageWidthButton = nullptr;
    QToolButton* FirstPageButton = nullptr;
    QToolButton* PreviousPageButton = nullptr;
    QToolButton* NextPageButton = nullptr;
    QToolButton* LastPageButton = nullptr;
    QLabel* PageLabel = nullptr;
    TNumEdit* PageNumEdit = nullptr;
    QLabel* TotalPagesLabel = nullptr;

    void SetLanguageTexts();
    // The edit shows the printed number of the current page, its maximum the last printed
    // number; the total label "of %d" with it.
    void ShowPageNumbers();
    // First and previous enabled above the first page, next and last below the last one.
    void UpdateNavigation();
    // The position the edit's printed number stands for (clamped to the report).
    int EnteredPosition() const;

private:
    TKReportPageView* view_;
};
