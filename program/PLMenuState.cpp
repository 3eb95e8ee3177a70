/*
 * Decides what the main window offers in three steps. GetAvailability gathers the facts from the
 * core, the globals and the disk; ComputeMenuState and DecideResultNode then work on those facts
 * alone, without touching files. DecideResultNode needs the menu state computed from the same
 * facts, since it combines both. The facts are a snapshot, so they have to be gathered again after
 * a calculation or a change of project.
 */
#include "PLMenuState.h"

#include <filesystem>

#include "MKGlobals.h"
#include "PLFoundationModel.h"
#include "PLGlobals.h"
#include "PLMainFormCore.h"

namespace fs = std::filesystem;

namespace {

bool NonEmptyFile(const std::string& Name)
{
    std::error_code ec;
    // The order matters: file_size is asked only for a regular file, and when it fails it returns
    // the largest value, which passes the > 0 test. The final !ec turns that into false.
    return !Name.empty() && fs::is_regular_file(Name, ec) && fs::file_size(Name, ec) > 0 && !ec;
}

} // namespace

TPLAvailability GetAvailability(TPLMainFormCore& Core)
{
    TPLAvailability a;
    a.ProjectOpen = Core.ProjectOpen;
    if (Core.Project()) a.Model = Core.Project()->FoundationModel->GetModel();
    const TKGlobals& g = Globals();
    // Without an input file name the file flags all stay false; only ProjectOpen and Model are
    // filled in.
    if (g.InputFileName.empty()) return a;
    const std::string dump = g.GetDumpFileName();
    std::error_code ec;
    a.DumpExists = fs::is_regular_file(dump, ec);
    a.ResultsAvailable = a.DumpExists && Core.IsResultFileVersionCurrent();
    a.IntermediatePresent =
        a.ResultsAvailable && NonEmptyFile(g.GetProjectFileName(TKFileRole::Intermediate));
    a.LogPresent = NonEmptyFile(g.GetLogFileName());
    // Looked up even when the dump is not current, so DecideResultNode tests ResultsAvailable as
    // well.
    a.DesignResults = HasDesignResults(dump);
    return a;
}

TPLMenuState ComputeMenuState(const TPLAvailability& A)
{
    TPLMenuState m;
    const bool open = A.ProjectOpen;
    // An empty Model equals none of the three, so without a project all of these are false.
    const bool bearing = A.Model == TPLModel::BearingPiles, tension = A.Model == TPLModel::TensionPiles, shallow = A.Model == TPLModel::ShallowFoundations;
    m.SoilMenu = open;
    m.CPTsVisible = bearing || tension;
    m.MaterialsVisible = true;
    m.ProfilesVisible = true;
    m.SlopesVisible = shallow;
    m.FoundationsMenu = open;
    m.TypesVisible = true;
    m.PilePropertiesVisible = true;
    m.LoadsVisible = shallow;
    m.CalculationMenu = open;
    m.ResultsMenu = open;
    m.LoadSettlementCurve = A.ResultsAvailable && bearing;
    // Follows the model only, not the results; whether there is anything to open is settled in
    // DecideResultNode.
    m.Design = bearing || tension;
    m.Intermediate = A.IntermediatePresent;
    m.Report = A.ResultsAvailable;
    m.CPTInterpretationModel = open;
    m.LogMessages = A.LogPresent;
    m.WindowMenu = open;
    if (A.Model) m.ModelNameText = TPLFoundationModel::ModelName(*A.Model);
    return m;
}

TPLResultNodeDecision DecideResultNode(TPLResultNode Node, const TPLAvailability& A, const TPLMenuState& M)
{
    using Act = TPLResultNodeAction;
    // False only for a dump that exists but is not current. A current dump without design results
    // thus leads to the information text, an outdated one to NotCurrent.
    const bool availableOrNoDump = A.ResultsAvailable || !A.DumpExists;
    switch (Node) {
    case TPLResultNode::LoadSettlementCurve:
        if (A.ResultsAvailable) return {Act::OpenLoadSettlementCurve, {}};
        if (!A.DumpExists)
            return {Act::Information, A.Model == TPLModel::TensionPiles ? "No Load-Rise Curve data available."
                                                   : "No Load-Settlement Curve data available."};
        // Reached only when a dump exists but its results are not available.
        return {Act::NotCurrent, {}};
    case TPLResultNode::Design:
        if (A.ResultsAvailable && M.Design && A.DesignResults) return {Act::OpenDesign, {}};
        if (availableOrNoDump) return {Act::Information, "No Design Results available."};
        return {Act::NotCurrent, {}};
    case TPLResultNode::Intermediate:
        if (A.ResultsAvailable && M.Intermediate) return {Act::OpenIntermediate, {}};
        if (availableOrNoDump) return {Act::Information, "No Intermediate Results available."};
        return {Act::NotCurrent, {}};
    case TPLResultNode::Report:
        if (M.Report) return {Act::OpenReport, {}};
        if (A.DumpExists && !A.ResultsAvailable) return {Act::NotCurrent, {}};
        return {Act::Information, "No Report available."};
    }
    // For a value outside the enumerators: the default decision, Information with an empty text.
    return {};
}
