// The chart of the design results window: one force against the pile tip level, one series per
// CPT, per pile type and CPT or per pile type and pile group, for the result kinds 0 (verification
// and design of bearing piles), 1 (indication of the bearing capacity) and 6 (tension piles,
// Eurocode 7 or indicative). It draws on the chart model, so tests read what was drawn.
//
//   TPLChartLists lists = FillChartLists(dump, indicative);     // the window's four lists
//   TPLChartChoice c{...the lists' selections...};
//   DrawResultChart(chart, dump, lists, c, LegendRowsPerColumn(...));
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "UIChartTypes.h"

class TPLDumpFile;
class TUIChart;

// Series n (1, 2, ...): colour ((n - 1) div 8) mod 10, pen ((n - 1) div 80) mod 5, marker n mod 8.
TColor SeriesColour(int N);
TPenStyle SeriesPen(int N);
std::uint8_t SeriesMarker(int N);
// Sets the chart's data colour of series N and returns its pen style.
TPenStyle SeriesPenStyle(TUIChart& Chart, int N);

// The texts of the chart lists (fixed English texts, trimmed).
struct TPLChartLists {
    std::vector<std::string> CPTs;       // "All CPT's" ("None" for kind 6) and the CPT names
    std::vector<std::string> Forces;
    std::vector<std::string> PileTypes;  // "All pile types" and the types (kinds 1 and 6)
    std::vector<std::string> PileGroups; // "All pile groups", "1", "2", ... (kind 6)
    int ForceSelected = -1;
};
TPLChartLists FillChartLists(const TPLDumpFile& Dump, bool Indicative);
std::vector<std::string> ForceItems(int Kind, bool Indicative, int& Selected);

// The selections of the lists (-1 for an empty list) and the window's other choices.
struct TPLChartChoice {
    int CPT = -1;
    int Force = -1;
    int PileType = -1;
    int PileGroup = -1;
    bool LimitStateSLS = false;
    bool Indicative = false;
};

// Rows of a legend column: max(1, trunc(ChartHeight - 2.2 x title height) div (data text height)
// - 4).
int LegendRowsPerColumn(int ChartHeight, int TitleTextHeight, int DataTextHeight);

// Draws the chart for the choice. For kind 6 a CPT choice of 0 ("None") becomes 1 (Choice is
// changed so that the list can follow).
void DrawResultChart(TUIChart& Chart, const TPLDumpFile& Dump, const TPLChartLists& Lists, TPLChartChoice& Choice,
                     int LegendRows);
