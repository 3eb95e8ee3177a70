// The window "Results - Load-Settlement Curve": after a complete verification of bearing or
// tension piles it draws the load-settlement (or load-rise) curve of the decisive pile at its
// design load: the mobilised shaft force left of the settlement axis, the tip force right of it,
// both against the settlement, with the design load split into its shaft and tip parts. The
// buttons "GEO" and "SLS" choose the limit state.
//
//   auto* w = new TPLLoadSettlementCurveGraph(mdiArea);
//   w->show();                        // reads the dump of the current project, or says there is none
#pragma once

#include <cstdint>
#include <string>

#include "PLLoadSettlementCurveResults.h"
#include "UIGraphForm.h"

class QLabel;
class TPLGraphSettings;

// The step of the force grid for forces up to Largest [kN]: 1, 2 or 5 times a power of ten that
// gives about five steps, at least 1 kN (the labels are whole numbers).
double LoadSettlementForceStep(double Largest);

class TPLLoadSettlementCurveGraph : public TKGraphForm {
public:
    explicit TPLLoadSettlementCurveGraph(QWidget* parent = nullptr);
    ~TPLLoadSettlementCurveGraph() override;

    std::uint8_t LimitState = 1; // 1 STR/GEO, 2 SLS
    bool Printing = false;
    bool ResultsLoaded = false;
    TPLCurveResults Results;
    // The results dump read when the window is shown; '' the current project's.
    std::string DumpFileName;

    // Reads the dump; false when there are no results to draw.
    bool LoadResults();
    // Shows results given directly (the window then reads no dump).
    void SetResults(const TPLCurveResults& R);
    // Whether the current limit state can be drawn; not silent: the warning when it cannot.
    bool CanDrawLimitState(bool Silent) const;
    void SetLimitsForLimitState(double RbMax, double RsMax);
    void DrawCurve(TKGraphSurface& g, std::uint8_t State, const TPLCurveValues& V);
    void GT1ButtonClick();
    void GT2ButtonClick();

    void CalculateLimits() override;
    void DrawingAreaPaint(TKGraphSurface& g) override;
    void SetLanguageTexts() override;
    // On paper: the title block's second title line is the two label lines joined, and the two
    // label lines stand in a band at the top of the drawing area, above the curve.
    void PrepareOutputFrame(TKPageFrame& frame) override;
    void PaintOutputDrawing(QPainter& painter, const QRectF& area) override;
    // The curve always prints fitted to the page.
    void PrintDialogShow(QDialog& dialog) override;
    // The two label lines of the limit state on view (as the drawing sets them).
    void CurrentLabels(std::string& Label1, std::string& Label2) const;
    // The title block line while printing: label 1, two spaces, label 2.
    std::string PrintedTitleLine() const;

    QLabel* ProjectLabel1 = nullptr;
    QLabel* ProjectLabel2 = nullptr;
    // Shown for results of a stand-in kernel.
    QLabel* StandinNoticeLabel = nullptr;
    QAction* GT1Button = nullptr;
    QAction* GT2Button = nullptr;

protected:
    void FormShow() override;

private:
    TPLGraphSettings* CurveSettings() const;
    void ChooseLimitState(std::uint8_t State, QAction* Button, QAction* Other);
    void ShowResults();

    bool preset_ = false;
    bool shownOnce_ = false;
};
