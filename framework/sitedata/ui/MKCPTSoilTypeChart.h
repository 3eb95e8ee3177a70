// The chart of every borderline of a classification method: friction ratio [%] against cone
// resistance [MPa] on a logarithmic axis, each rule drawn solid through its points and dotted
// beyond them to the chart's sides, its soil name written along it.
//
//   TKCPTSoilTypeChart chart(panel);
//   chart.Rules = &workingRules;          // not owned
//   chart.MethodName = "NEN rule";
//   chart.DrawRules();
#pragma once

#include <string>
#include <vector>

#include "UIChartForm.h"

class TKCPTSoilTypeList;

class TKCPTSoilTypeChart : public TKChartForm {
public:
    explicit TKCPTSoilTypeChart(QWidget* parent = nullptr);
    ~TKCPTSoilTypeChart() override;

    const TKCPTSoilTypeList* Rules = nullptr;
    std::string MethodName;

    // Chart 1: friction ratio 0 .. 10, qc 0.1 .. 100.
    virtual void SetChartLimits(int chart);
    void ZoomChartToLimits(int chart) override { SetChartLimits(chart); }
    void DrawRules();

    // Where DrawRules put each soil name (chart units), in rule order.
    struct TLabel {
        std::string Text;
        double X = 0, Y = 0;
    };
    const std::vector<TLabel>& Labels() const { return labels_; }
    // The width of a label in chart units (friction ratio).
    double LabelWidth(const std::string& text) const;

    void SetLanguageTexts() override;
    void FormShow() override;

private:
    std::vector<TLabel> labels_;
};
