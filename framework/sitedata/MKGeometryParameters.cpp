/*
 * Holds the definitions of the geometry parameters, meaning their limits, defaults, formats and
 * texts, and owns the one process-wide registry that serves them. Initialisation fills a registry
 * before publishing it, the accessor hands out a reference to it, and finalisation destroys it.
 * These functions share one holder and take no lock, so start-up has to come before the first
 * lookup. References obtained earlier must not be used after shutdown.
 */
#include "MKGeometryParameters.h"

#include <memory>

#include "MKLanguage.h"

namespace {

// Puts one text in all five language entries. Of the texts below only SMaterialName differs by
// language and is spelled out.
constexpr TSL All(const char* text)
{
    return TSL{text, text, text, text, text};
}

// The text table: caption, unit and description of the six co-ordinate and level rows, the
// five further captions and the two item texts.
const TSL SXCoordinate = All("X Co-ordinate");
const TSL SYCoordinate = All("Y Co-ordinate");
const TSL SZCoordinate = All("Z Co-ordinate");
const TSL SLCoordinate = All("L Co-ordinate");
const TSL S1DLayerTopLevel = All("1D Geometry Layer Top Level");
const TSL S1DBottomLevel = All("1D Geometry Bottom Level");
const TSL SMetre = All("m");
const TSL SPointNumber = All("Point@Number");
const TSL SLayerNumber = All("Layer@number");
const TSL SMaterialName = {"Materiaal@naam", "Material@name", "Material@name", "Nom du@matériau",
                           "Material@name"};
const TSL SPlLineAtTop = All("Pl-line@at top");
const TSL SPlLineAtBottom = All("Pl-line@at bottom");
const TSL SNone = All("None");
const TSL SNormal = All("Normal");

std::unique_ptr<TKGeometryParameters>& Instance()
{
    // Built on the first call, so code that runs during static initialisation elsewhere still
    // finds a valid, empty holder.
    static std::unique_ptr<TKGeometryParameters> instance;
    return instance;
}

} // namespace

const TParameterSetInfoType& LayerDistributionItems()
{
    // The registration passes the address of this table, so it has to be a static object. The
    // blank entries keep "Normal" at index 2; an index and its code are different numbers.
    static const TParameterSetInfoType items{{{1, SNone}, {0, TSL{}}, {3, SNormal}, {0, TSL{}}, {0, TSL{}}}};
    return items;
}

TKGeometryParameters::TKGeometryParameters() = default;
TKGeometryParameters::~TKGeometryParameters() = default;

// Rows come first and texts second, because the texts are attached by name and need an existing
// row. The three rows LayerUseProbDefaults, LayerStandardDeviation and LayerDistribution get no
// texts here.
void TKGeometryParameters::RegisterGeometryParameters()
{
    Add("XRDCoordinate", "-10000000.0", "10000000.0", "0.0", "12.3f");
    Add("YRDCoordinate", "-10000000.0", "10000000.0", "0.0", "12.3f");
    Add("ZCoordinate", "-10000000.0", "10000000.0", "0.0", "12.3f");
    Add("LCoordinate", "-10000000.0", "10000000.0", "0.0", "12.3f");
    Add("PointIndex", "0", "1001", "0", "4d");
    Add("LayerIndex", "0", "100", "0", "3d");
    Add("MaterialName", "", "", "", "s");
    Add("PLAtTop", "-90", "99", "0", "4d");
    Add("PLAtBottom", "-90", "99", "0", "4d");
    AddBoolean("LayerUseProbDefaults", "1", "b");
    Add("LayerStandardDeviation", "0", "10", "0", "12.3f");
    AddEnumeration("LayerDistribution", "0", "t", &LayerDistributionItems());
    Add("1DLayerTopLevel", "-10000", "10000", "0", "12.3f");
    Add("1DBottomLevel", "-10000", "10000", "0", "12.3f");

    SetTexts("XRDCoordinate", SXCoordinate, SMetre, SXCoordinate);
    SetTexts("YRDCoordinate", SYCoordinate, SMetre, SYCoordinate);
    SetTexts("ZCoordinate", SZCoordinate, SMetre, SZCoordinate);
    SetTexts("LCoordinate", SLCoordinate, SMetre, SLCoordinate);
    SetTexts("1DLayerTopLevel", S1DLayerTopLevel, SMetre, S1DLayerTopLevel);
    SetTexts("1DBottomLevel", S1DBottomLevel, SMetre, S1DBottomLevel);
    SetCaptions("PointIndex", SPointNumber);
    SetCaptions("LayerIndex", SLayerNumber);
    SetCaptions("MaterialName", SMaterialName);
    SetCaptions("PLAtTop", SPlLineAtTop);
    SetCaptions("PLAtBottom", SPlLineAtBottom);
}

void InitializeGeometryParameters()
{
    if (Instance()) throw EGeometryParametersError("The geometry parameter definitions exist already");
    auto registry = std::make_unique<TKGeometryParameters>();
    registry->RegisterGeometryParameters();
    // Published only after every row is registered. If registration throws, the local registry is
    // destroyed, no instance exists, and initialisation can be tried again.
    Instance() = std::move(registry);
}

// Harmless when no instance exists. A new initialisation is allowed afterwards.
void FinalizeGeometryParameters() noexcept
{
    Instance().reset();
}

bool GeometryParametersCreated()
{
    return Instance() != nullptr;
}

TKGeometryParameters& GeometryParameters()
{
    if (!Instance())
        throw EGeometryParametersError("The geometry parameter definitions have not been created");
    return *Instance();
}
