/*
 * Keeps the data of a borehole beside the layer set it inherits: a fixed table with one record per
 * possible layer, and header fields for the borehole as a whole. Access to the table by layer
 * number goes through LayerData, which checks the number and turns 1-based layers into 0-based
 * elements. The constructor sizes the table and then calls SetDefaults; copies are made field by
 * field in AssignBoring. Source decides whether the field-2 and combined descriptions are given at
 * all, and BoringMethod is a position in the code table, on which the pulse test relies.
 */
#include "MKBoring.h"

#include "MKSoilErrors.h"

namespace {

// TColor has red in the lowest byte and blue in the highest, so 0x0000FF is red and 0x00FFFF, red
// plus green, is yellow.
constexpr TColor kGreen = 0x008000, kYellow = 0x00FFFF, kLime = 0x00FF00, kFuchsia = 0xFF00FF,
                 kRed = 0x0000FF, kGrey = 0x808080;

// Both ends of a range count: {8, 9} matches 8 and 9.
bool InRanges(int m, std::initializer_list<std::pair<int, int>> ranges)
{
    for (const auto& [lo, hi] : ranges)
        if (m >= lo && m <= hi) return true;
    return false;
}

// Changes only a to z, whatever the locale; the other bytes, such as those of accented letters,
// stay as they are.
std::string UpperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Has to run before the component number is used as an index: 0 would become a huge unsigned index
// after subtracting 1 and casting.
void CheckComponent(int Component)
{
    if (Component < 1 || Component > TKBoring::kComponentCount) throw ESoilRangeError(kSoilRangeErrorText);
}

} // namespace

// The order is part of the data: BoringMethod stores the position in this table and IsPulseMethod
// tests positions 25 to 28. Inserting or moving a code changes the meaning of both.
const std::array<const char*, TKBoring::kBoringMethodCount>& TKBoring::BoringMethodCodes()
{
    static const std::array<const char*, kBoringMethodCount> codes = {
        "ACK", "AVE", "AVH", "AVS", "BES", "BEI", "BEV", "CFL", "DRC", "EDM", "GD1", "GD2",
        "GD3", "GUT", "GRA", "HAH", "HAN", "HAP", "KER", "LEP", "LUC", "LUH", "ONT", "OSC",
        "PIS", "PUL", "PUH", "PUK", "PUM", "RAM", "RFL", "RIV", "SFC", "SFL", "SLB", "SPI",
        "SPM", "SPO", "SPS", "SPU", "STE", "TRF", "TRI", "VDS", "VVH", "VIB", "ZEN", "ZUI"};
    return codes;
}

// The table gets its full size before SetDefaults runs, because that method already writes to its
// elements. The size stays the same afterwards, so the range check in LayerData is enough to index
// it.
TKBoring::TKBoring() : layerData_(kMaxLayers)
{
    SetDefaults();
    TopView = std::make_unique<TKTopViewObject>();
}

TKBoring::~TKBoring() = default;

std::unique_ptr<TKBoring> TKBoring::CreateCopy(const TKLayers* Source)
{
    auto copy = std::make_unique<TKBoring>();
    copy->AssignLayers(Source);
    // The cast gives null when Source is a plain layer set; the borehole fields then keep the
    // defaults from the constructor.
    if (const auto* boring = dynamic_cast<const TKBoring*>(Source)) copy->AssignBoring(boring);
    return copy;
}

// Gives a new borehole with default values, not a copy of this one.
std::unique_ptr<TKObject> TKBoring::NewInstance() const
{
    return std::make_unique<TKBoring>();
}

// The limit is the table size, not the current layer count, so a layer that is not in use can be
// read and written without an exception.
const TKBoring::TLayerData& TKBoring::LayerData(int Layer) const
{
    if (Layer < 1 || Layer > kMaxLayers) throw ESoilRangeError(kSoilRangeErrorText);
    return layerData_[static_cast<std::size_t>(Layer - 1)];
}

TKBoring::TLayerData& TKBoring::LayerData(int Layer)
{
    if (Layer < 1 || Layer > kMaxLayers) throw ESoilRangeError(kSoilRangeErrorText);
    return layerData_[static_cast<std::size_t>(Layer - 1)];
}

void TKBoring::SetDefaults()
{
    // The count is taken before Clear is called on the layer set, so that the texts and components
    // of the layers in use are reset first.
    const int used = GetLayerCount();
    for (int i = 1; i <= used; ++i) {
        TLayerData& d = LayerData(i);
        d.SoilCode.clear();
        d.SoilDescription.clear();
        d.Field2Text.clear();
        d.Field2Description.clear();
        // Empties the list but leaves it existing; a layer without a list does not get one.
        if (d.Field3Lines) d.Field3Lines->clear();
        if (d.AdditionalLines) d.AdditionalLines->clear();
        d.Components.fill(TKBoringComponent{});
    }
    Clear();
    SetName("BORING (1)");
    OutlineWidth = 2;
    ProjectName.clear();
    ReportText202.clear();
    ReportText206.clear();
    MeasurementText1.clear();
    MeasurementText3.clear();
    MeasurementText5.clear();
    MeasurementText6.clear();
    MeasurementText9.clear();
    MeasurementText13.clear();
    MeasurementText16.clear();
    XText.clear();
    YText.clear();
    GroundLevel = BoringVoidValue;
    GroundLevelMissing = false;
    GroundLevelAccuracy = BoringVoidValue;
    XWorldAccuracy = YWorldAccuracy = BoringVoidValue;
    XAsRead = YAsRead = 0.0;
    XYMissing = true;
    XYCoordinateSystem.clear();
    HeightSystem.clear();
    MeasurementVar13 = MeasurementVar31 = 0.0;
    MeasurementVar18 = BoringVoidValue;
    MeasurementVar19 = MeasurementVar32 = 0;
    ObjectId = 0;
    Language = "NL";
    ProjectId.clear();
    ProjectNumber.clear();
    ProjectSubNumber.clear();
    FileOwner.clear();
    FileDate = CPTTodayText();
    GEFRelease = GEFVersionNumber = GEFUpdate = 0;
    GEFVersion.clear();
    CompanyId.clear();
    MeasurementCode.clear();
    DescriptionStandard = 0;
    ColumnCount = 0;
    TopDepthVoid = BottomDepthVoid = BoringVoidValue;
    Quantity8Void = Quantity14Void = Quantity15Void = 0.0;
    QuantityColumns = {};
    Source = 0;
    GEFKind = 0;
    // One past the last table index, which stands for no known method.
    BoringMethod = kBoringMethodCount;
    SampleCount = 0;
    WorldX = WorldY = BoringVoidValue;
    // Runs over the whole table, not just the layers in use, and must follow the assignment of the
    // void values above. Both are 0.0 at this point.
    for (TLayerData& d : layerData_) {
        d.Quantity14 = Quantity14Void;
        d.Quantity15 = Quantity15Void;
    }
}

// Copy construction and assignment are deleted, so this list is what carries the fields over. A
// new field needs a line here and, if it has a default, one in SetDefaults; otherwise copies
// silently lose its value.
void TKBoring::AssignBoring(const TKBoring* Src)
{
    if (Src == nullptr) return;
    AssignLayers(Src);
    SetName(Src->GetName());
    WorldX = Src->WorldX;
    WorldY = Src->WorldY;
    ProjectName = Src->ProjectName;
    ReportText202 = Src->ReportText202;
    ReportText206 = Src->ReportText206;
    MeasurementText1 = Src->MeasurementText1;
    MeasurementText3 = Src->MeasurementText3;
    MeasurementText5 = Src->MeasurementText5;
    MeasurementText6 = Src->MeasurementText6;
    MeasurementText9 = Src->MeasurementText9;
    MeasurementText13 = Src->MeasurementText13;
    MeasurementText16 = Src->MeasurementText16;
    XText = Src->XText;
    YText = Src->YText;
    GroundLevel = Src->GroundLevel;
    GroundLevelMissing = Src->GroundLevelMissing;
    GroundLevelAccuracy = Src->GroundLevelAccuracy;
    XWorldAccuracy = Src->XWorldAccuracy;
    YWorldAccuracy = Src->YWorldAccuracy;
    XAsRead = Src->XAsRead;
    YAsRead = Src->YAsRead;
    XYMissing = Src->XYMissing;
    XYCoordinateSystem = Src->XYCoordinateSystem;
    HeightSystem = Src->HeightSystem;
    MeasurementVar13 = Src->MeasurementVar13;
    MeasurementVar31 = Src->MeasurementVar31;
    MeasurementVar18 = Src->MeasurementVar18;
    MeasurementVar19 = Src->MeasurementVar19;
    MeasurementVar32 = Src->MeasurementVar32;
    ObjectId = Src->ObjectId;
    Language = Src->Language;
    ProjectId = Src->ProjectId;
    ProjectNumber = Src->ProjectNumber;
    ProjectSubNumber = Src->ProjectSubNumber;
    FileOwner = Src->FileOwner;
    FileDate = Src->FileDate;
    GEFRelease = Src->GEFRelease;
    GEFVersionNumber = Src->GEFVersionNumber;
    GEFUpdate = Src->GEFUpdate;
    GEFVersion = Src->GEFVersion;
    CompanyId = Src->CompanyId;
    MeasurementCode = Src->MeasurementCode;
    DescriptionStandard = Src->DescriptionStandard;
    ColumnCount = Src->ColumnCount;
    TopDepthVoid = Src->TopDepthVoid;
    BottomDepthVoid = Src->BottomDepthVoid;
    Quantity8Void = Src->Quantity8Void;
    Quantity14Void = Src->Quantity14Void;
    Quantity15Void = Src->Quantity15Void;
    QuantityColumns = Src->QuantityColumns;
    Source = Src->Source;
    GEFKind = Src->GEFKind;
    BoringMethod = Src->BoringMethod;
    SampleCount = Src->SampleCount;
    // The samples are held by unique_ptr, so the vector cannot simply be assigned; each sample is
    // copied separately. Clearing first keeps the old samples from staying in front of the new
    // ones.
    Samples.clear();
    for (const auto& s : Src->Samples)
        Samples.push_back(TKBoringSample::CreateCopy(s.get()));
    MeasurementVars = Src->MeasurementVars;
    MeasurementTexts = Src->MeasurementTexts;
    AnalysisVars = Src->AnalysisVars;
    AnalysisTexts = Src->AnalysisTexts;
    FilingVars = Src->FilingVars;
    FilingTexts = Src->FilingTexts;
    ReportVars = Src->ReportVars;
    ReportTexts = Src->ReportTexts;
    ColumnInfos = Src->ColumnInfos;
    SpecimenTexts = Src->SpecimenTexts;
    SpecimenVars = Src->SpecimenVars;
    // Per layer: texts, components, quantities, and the lists (created where the source has
    // them, dropped where it has none).
    layerData_ = Src->layerData_;
}

// The ranges do not overlap and together cover material indexes 1 to 126, so the order of the
// tests does not affect the result. An index outside them, such as 0 or 127, gives grey. For
// example, 33 falls in {32, 33} and gives lime.
TColor TKBoring::GetLayerColor(int Layer) const
{
    const int m = GetMaterialIndex(Layer);
    TColor c = kGrey;
    bool matched = false;
    if (InRanges(m, {{1, 7}, {25, 31}, {39, 45}, {53, 59}})) {
        c = kGreen;
        matched = true;
    }
    if (InRanges(m, {{10, 14}, {34, 38}, {48, 52}, {62, 126}})) {
        c = kYellow;
        matched = true;
    }
    if (InRanges(m, {{8, 9}, {32, 33}, {46, 47}, {60, 61}})) {
        c = kLime;
        matched = true;
    }
    if (InRanges(m, {{15, 19}})) {
        c = kFuchsia;
        matched = true;
    }
    if (InRanges(m, {{20, 24}})) {
        c = kRed;
        matched = true;
    }
    return matched ? c : kGrey;
}

std::uint8_t TKBoring::GetComponentKind(int Layer, int Component) const
{
    // Checked before the layer, so with both numbers out of range the exception comes from here.
    CheckComponent(Component);
    return LayerData(Layer).Components[static_cast<std::size_t>(Component - 1)].Kind;
}

void TKBoring::SetComponentKind(int Layer, int Component, std::uint8_t Kind)
{
    CheckComponent(Component);
    LayerData(Layer).Components[static_cast<std::size_t>(Component - 1)].Kind = Kind;
}

std::int32_t TKBoring::GetComponentPercentage(int Layer, int Component) const
{
    CheckComponent(Component);
    return LayerData(Layer).Components[static_cast<std::size_t>(Component - 1)].Percentage;
}

void TKBoring::SetComponentPercentage(int Layer, int Component, std::int32_t Percentage)
{
    CheckComponent(Component);
    LayerData(Layer).Components[static_cast<std::size_t>(Component - 1)].Percentage = Percentage;
}

// Unlike the descriptions below, the quantities are not limited to the layer count: an unused
// layer returns what its record holds, and only a number outside the table throws.
double TKBoring::GetQuantity8(int Index) const
{
    return LayerData(Index).Quantity8;
}
double TKBoring::GetQuantity14(int Index) const
{
    return LayerData(Index).Quantity14;
}
double TKBoring::GetQuantity15(int Index) const
{
    return LayerData(Index).Quantity15;
}

std::string TKBoring::GetSoilDescription(int Index) const
{
    // Returns an empty text instead of throwing, so callers may ask for a layer that does not
    // exist.
    if (Index < 1 || Index > GetLayerCount()) return {};
    return LayerData(Index).SoilDescription;
}

std::string TKBoring::GetField2Description(int Index) const
{
    if (Source != 1 || Index < 1 || Index > GetLayerCount()) return {};
    return LayerData(Index).Field2Description;
}

// Only the part before the first comma goes to capitals, or the whole text when there is no comma.
// "zand, fijn" with field-2 description "kalkloos" becomes "ZAND, fijn; kalkloos".
std::string TKBoring::GetLayerDescription(int Index) const
{
    if (Source != 1 || Index < 1 || Index > GetLayerCount()) return {};
    const TLayerData& d = LayerData(Index);
    std::string text = d.SoilDescription;
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos)
        text = UpperAscii(text);
    else
        text = UpperAscii(text.substr(0, comma)) + text.substr(comma);
    if (!d.Field2Description.empty()) text += "; " + d.Field2Description;
    return text;
}

// Ignores the case of ASCII letters: "pul" is found as "PUL" and stores 25. A code that is not in
// the table, including an empty one, stores kBoringMethodCount, so an earlier method never
// remains.
void TKBoring::SetBoringMethod(const std::string& Code)
{
    const std::string upper = UpperAscii(Code);
    const auto& codes = BoringMethodCodes();
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (upper == codes[i]) {
            BoringMethod = static_cast<std::uint8_t>(i);
            return;
        }
    BoringMethod = kBoringMethodCount;
}

bool TKBoring::IsPulseMethod() const
{
    // Positions 25 to 28 of the code table are PUL, PUH, PUK and PUM.
    return BoringMethod >= 25 && BoringMethod <= 28;
}

bool TKBoring::IsNoSampleLayer(int Index) const
{
    // Compares the combined description, so the soil description matches in upper or lower case,
    // but a field-2 description adds "; " and more text and prevents the match. Without Source 1
    // the description is empty and the answer is false.
    return IsPulseMethod() && GetLayerDescription(Index) == "GEEN MONSTER";
}

TColor TKBoring::GetStateColor() const
{
    // Grayed is tested first and wins when both flags are set; with neither, the result is 0,
    // which is black.
    if (Grayed) return kGrey;
    if (Highlighted) return kRed;
    return 0;
}

std::string TKBoring::GetLabel(int Kind) const
{
    // Only kind 1 has a label; other kinds give an empty text.
    return Kind == 1 ? GetName() : std::string();
}
