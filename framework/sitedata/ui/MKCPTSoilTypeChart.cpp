/*
 * Draws the rules of a classification method as borderlines and writes each one's soil name beside
 * its line. A caller sets Rules and MethodName and then calls DrawRules, which resets the ranges,
 * clears the plot and rebuilds labels_ together with the drawn text. The chart does not follow
 * later changes in the rules, so DrawRules has to be called again after one. Rules is borrowed and
 * has to stay alive during that call.
 */
#include "MKCPTSoilTypeChart.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetrics>
#include <QToolBar>

#include "MKCPTSoilType.h"
#include "MKCPTSoilTypeList.h"
#include "MKNumbers.h"
#include "MKSiteDataUIStrings.h"
#include "MKSondixParameters.h"

namespace {

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

// The resistance axis starts above zero because a logarithmic axis has no place for zero.
constexpr double kLowX = 0.0, kHighX = 10.0, kLowY = 0.1, kHighY = 100.0;

}  // namespace

TKCPTSoilTypeChart::TKCPTSoilTypeChart(QWidget* parent) : TKChartForm(parent)
{
    setObjectName("KCPTSoilTypeChart");
    TUIChart& c = Chart1->Chart();
    SetDefaultChartLook(c);
    c.SetAxisScaleY(asLog10);
    c.SetAxisYIdOrientation(ioVertical);
    c.SetDecPlaceX(1);
    c.SetDecPlaceY(1);
    SetChartLimits(1);
}

TKCPTSoilTypeChart::~TKCPTSoilTypeChart() = default;

void TKCPTSoilTypeChart::SetChartLimits(int chart)
{
    if (chart != 1) return;
    TUIChart& c = Chart1->Chart();
    c.SetRangeLoX(kLowX);
    c.SetRangeHiX(kHighX);
    c.SetRangeLoY(kLowY);
    c.SetRangeHiY(kHighY);
}

void TKCPTSoilTypeChart::FormShow()
{
    TKChartForm::FormShow();
    TUIChart& c = Chart1->Chart();
    c.SetAxisYIdOrientation(ioVertical);
    c.SetAxisScaleY(asLog10);
}

void TKCPTSoilTypeChart::SetLanguageTexts()
{
    TKChartForm::SetLanguageTexts();
    setWindowTitle(Q(UIText(SSoilRules)));
    TUIChart& c = Chart1->Chart();
    c.SetCaption(FormatPoint(UIText(SSoilRulesForMethod), {MethodName}));
    // Until the parameters exist, the axes keep the captions they have.
    if (SondixParametersCreated()) {
        const TKSondixParameters& p = SondixParameters();
        const int language = GetInterfaceLanguage();
        c.SetIdAbscissa(p.GetDisplayCaption("FrictionRatio", language) + " " + p.GetUnitInBrackets("FrictionRatio", language));
        c.SetIdOrdinate(p.GetDisplayCaption("CPTResistance", language) + " " + p.GetUnitInBrackets("CPTResistance", language));
    }
}

double TKCPTSoilTypeChart::LabelWidth(const std::string& text) const
{
    QFont font = Chart1->font();
    font.setPointSize(7);
    const int pixels = QFontMetrics(font).horizontalAdvance(Q(text));
    const TUIChart& c = Chart1->Chart();
    // Pixels per friction ratio unit over the plot; the control's width before the first paint.
    double scale = std::fabs(c.XScale());
    // The negated test also catches a NaN scale. A control 480 pixels wide gives 400 / 10 = 40
    // pixels per unit, so a text of 60 pixels is 1.5 units wide.
    if (!(scale > 0) || !c.XAxisValid()) scale = std::max(1, Chart1->width() - 80) / (kHighX - kLowX);
    return pixels / scale;
}

void TKCPTSoilTypeChart::DrawRules()
{
    SetChartLimits(1);
    TUIChart& c = Chart1->Chart();
    c.SetCaption(FormatPoint(UIText(SSoilRulesForMethod), {MethodName}));
    c.ClearPlot();
    labels_.clear();
    if (Rules) {
        for (int i = 0; i < Rules->Count(); ++i) {
            const TKCPTSoilType* rule = Rules->GetRule(i);
            // A null rule or one without points is skipped and gets no label, so an index in
            // labels_ can be lower than the rule's index.
            const int n = rule ? std::min(static_cast<int>(rule->PointsCount), TKCPTSoilType::kMaxPoints) : 0;
            if (n < 1) continue;
            const double f1 = rule->GetPoint(1, 1), q1 = rule->GetPoint(2, 1);
            const double fn = rule->GetPoint(1, n), qn = rule->GetPoint(2, n);
            c.SetLineStyle(psDot);
            c.SetLineWidth(1);
            c.MoveTo(0, rule->QcAtFrictionRatio(0));
            c.LineTo(f1, q1);
            c.SetLineStyle(psSolid);
            c.SetLineWidth(3);
            c.MoveTo(f1, q1);
            for (int k = 2; k <= n; ++k) c.LineTo(rule->GetPoint(1, k), rule->GetPoint(2, k));
            c.SetLineStyle(psDot);
            c.SetLineWidth(1);
            c.MoveTo(fn, qn);
            c.LineTo(10, rule->QcAtFrictionRatio(10));
            // The label at the geometric mean of the borderline's height in the chart.
            const double a = std::max(q1, kLowY), b = std::min(qn, kHighY);
            // Averaging the logarithms puts the label halfway as seen on the axis: between 1 and
            // 100 this gives 10, where a plain mean would give 50.5.
            const double y = std::pow(10.0, (std::log10(a) + std::log10(b)) / 2);
            double x = rule->FrictionRatioAtQc(y);
            const double w = LabelWidth(rule->SoilName), margin = 0.01 * (kHighX - kLowX);
            // Here x is the label's centre. A label 2 units wide at x = 0.3 would start at -0.7,
            // so it moves to 0.1 + 1 = 1.1. The right side is tested last and wins for a label too
            // wide for both.
            if (x - w / 2 < kLowX + margin) x = kLowX + margin + w / 2;
            if (x + w / 2 > kHighX - margin) x = kHighX - margin - w / 2;
            const double height = std::max(1.2 * y, std::log10(1.1));
            c.AddText(7, rule->SoilName.substr(0, 30), x, height, 1, 1);
            labels_.push_back({rule->SoilName, x, height});
        }
    }
    // Later drawing must not inherit the dotted pen of the last rule.
    c.SetLineStyle(psSolid);
    c.SetLineWidth(1);
    Chart1->update();
}
