/*
 * Keeps one process-wide parameter table behind a function-local pointer and fills it from a
 * constant array of rows. CreateProductParameters builds and fills a table before putting it in
 * place; ProductParameters hands out a reference to it and throws while there is none. Filling
 * registers a row's limits, default and format first and then, by the same name, its texts. A
 * reference obtained earlier ends with the table, when that is freed or created anew.
 */
#include "PLParameters.h"

#include <memory>

namespace {

// The static lives inside the function, so it is constructed at the first call and does not depend
// on the order in which the statics of other files start.
std::unique_ptr<TPLParameters>& Instance()
{
    static std::unique_ptr<TPLParameters> instance;
    return instance;
}

// One text repeated for the five languages, which Fill can then override for a single one.
TSL Same(const char* text)
{
    return {text, text, text, text, text};
}

// A row holds pointers to string literals, which live as long as the program, so the array needs
// no clean-up.
struct TRow {
    const char* Name;
    const char* Min;
    const char* Max;
    const char* Default;
    const char* Format;
    const char* Caption; // null: no texts
    const char* Unit;
    const char* Description;
    bool LevelUnit; // the Dutch unit is "m R.N."
};

// Limits and defaults are texts, handed on as written. The rows are registered from top to bottom,
// so moving one changes the order of registration.
const TRow kRows[] = {
    {"PileUnitWeight", "1.0e-10", "1.0e3", "1.0", "12.2e", "Unit weight", "kg/m3", "Unit weight", false},
    {"X", "-1.0e7", "1.0e8", "0.0", "10.2f", "X", "m", "", false},
    {"Y", "-1.0e7", "1.0e8", "0.0", "10.2f", "Y", "m", "", false},
    {"MatchingType", "-1", "10", "0", "2d", "Matching type", "-", "", false},
    {"Angle", "0", "180", "0.0", "5.2f", "Angle", "deg", "", false},
    {"MatchingLoad", "-1", "10", "0", "2d", "Matching load", "-", "", false},
    {"MatchingProfile", "-1", "10", "0", "2d", "Matching profile", "-", "", false},
    {"NearbySlope", "-1", "10", "0", "2d", "Nearby slope", "-", "", false},
    {"PileHeadLevel", "-1000", "1000", "0.0", "8.2f", "Pile head level", "m R.L.", "-", true},
    {"Surcharge", "0", "100000", "0.0", "8.2f", "Surcharge", "kN/m2", "-", false},
    {"LimitState1a1b", "0", "100000", "0.0", "8.2f", "Limit state EQU/STR/GEO", "kN", "-", false},
    {"LimitState2", "0", "100000", "0.0", "8.2f", "Serviceability Limit state", "kN", "-", false},
    {"TopLevel", "-1000", "1000", "0.0", "9.3f", "Top Level", "m R.L.", "-", true},
    {"QcReduction", "0", "100", "0.00", "6.2f", "qc Reduction", "%", "-", false},
    {"TopExcessPP", "0", "1.0e8", "0.00", "10.2f", "Ad. Pore Pr. Top", "kN/m2", "", false},
    {"BotExcessPP", "0", "1.0e8", "0.00", "10.2f", "Ad. Pore Pr. Bot", "kN/m2", "", false},
    {"OCR", "0", "100", "0.00", "5.2f", "OCR", "-", "", false},
    {"ExcavationDepth", "-1000", "1000", "0.00", "7.2f", "Excavation Depth", "m R.L.", "-", true},
    {"DistanceEdgePile", "0", "1000", "0.00", "7.2f", "Distance Edge Pile to Excavation Boundary", "m", "-",
     false},
    {"UseAlternatingLoads", "0", "1.0e8", "0.00", "10.2f", "Use Alternating Loads", "", "-", false},
    {"MaxForce", "-100000", "100000", "0.00", "10.2f", "Maximum load on pile", "kN", "-", false},
    {"MinForce", "-100000", "100000", "0.00", "10.2f", "Minimum load on pile", "kN", "-", false},
    {"BermWidth", "0", "1000", "0.00", "6.2f", "Berm width", "m", "-", false},
    {"SlopeLength", "0", "1000", "0.00", "6.2f", "Slope length", "m", "-", false},
    {"SlopeHeight", "0", "1000", "0.00", "6.2f", "Slope height", "m", "-", false},
    {"Depth", "-1.0e7", "1.0e8", "0.0", "10.2f", "Depth", "m", "", false},
    {"CPTDepth", "-1.0e8", "1.0e9", "0.0", "11.3f", nullptr, nullptr, nullptr, false},
    {"sQc", "-1.0e8", "1.0e9", "0.0", "11.3f", "qc-value", "MPa", "", false},
    {"sQcReduced", "-1.0e8", "1.0e9", "0.0", "11.3f", "qc-value (reduced)", "MPa", "", false},
    {"sRw", "-1.0e8", "1.0e9", "0.0", "11.3f", "Friction", "MPa", "", false},
    {"sWs", "-1.0e8", "1.0e9", "0.0", "11.3f", "Water pressure", "MPa", "", false},
    {"sFrict", "-1.0e8", "1.0e9", "0.0", "11.3f", "Friction number", "%", "", false},
};

} // namespace

void TPLParameters::Fill()
{
    for (const TRow& r : kRows) {
        Add(r.Name, r.Min, r.Max, r.Default, r.Format);
        // CPTDepth is the row that stops here: it has limits and a format, but no texts are set
        // for it.
        if (!r.Caption) continue;
        TSL units = Same(r.Unit);
        // Same gave five equal units; only the Dutch one is replaced, so PileHeadLevel reads "m
        // R.N." in Dutch and "m R.L." in the other four.
        if (r.LevelUnit) units[lnDutch] = "m R.N.";
        SetTexts(r.Name, Same(r.Caption), units, Same(r.Description));
    }
}

void CreateProductParameters()
{
    auto table = std::make_unique<TPLParameters>();
    table->Fill();
    // The table is moved in after Fill has succeeded: if a row throws, the previous table stays. A
    // second call frees the earlier table here.
    Instance() = std::move(table);
}

void FreeProductParameters()
{
    Instance().reset();
}

bool HasProductParameters()
{
    return Instance() != nullptr;
}

TPLParameters& ProductParameters()
{
    // Guards the dereference below, for calls before creation or after FreeProductParameters.
    if (!Instance()) throw Exception("The product parameter table has not been created");
    return *Instance();
}
