// The CPT record: defaults, copying, rows and the GEF header records.
#include "MKCPTData.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iterator>
#include <stdexcept>

#include "MKCPTTextUtils.h"
#include "MKNumbers.h"
#include "MKUtils.h"

// Keeps the record of one CPT: its default state, its copies, its measured rows and the text
// records of its GEF header. SetDefaults brings a record to a known state, and both construction
// and copying start from it. AssignFrom does the copying for Assign, AssignTakingRows and
// TRowLoan; they differ in whether the row array is shared, copied or taken over. Row edits go
// through Edit of the row store, so that a CPT sharing the array keeps its own rows, and they
// leave RowCount_ + 1 elements behind. The record functions work on plain lists of comma-separated
// lines and find a record by its leading number.
TKTopViewObject::TKTopViewObject() = default;

std::unique_ptr<TKObject> TKCPTData::NewInstance() const
{
    return std::make_unique<TKCPTData>();
}

// Uses the local time zone. localtime_r fills a struct of the caller, so threads that create CPTs
// at the same time do not share a buffer.
std::string CPTTodayText()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return FormatPoint("%.4d-%.2d-%.2d", {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday});
}

// Leaves TopView null. The copying functions start from this constructor, which is why their
// results have no top-view item.
TKCPTData::TKCPTData(CopyTag)
{
    SetDefaults();
}

TKCPTData::TKCPTData() : TKCPTData(CopyTag{})
{
    TopView = std::make_unique<TKTopViewObject>();
}

TKCPTData::~TKCPTData() = default;

std::unique_ptr<TKCPTData> TKCPTData::CreateCopy(const TKCPTData* Source)
{
    std::unique_ptr<TKCPTData> copy(new TKCPTData(CopyTag{}));
    if (Source) copy->Assign(*Source);
    return copy;
}

std::unique_ptr<TKCPTData> TKCPTData::CreateCopyTakingRows(TKCPTData& Source)
{
    std::unique_ptr<TKCPTData> copy(new TKCPTData(CopyTag{}));
    copy->AssignTakingRows(Source);
    return copy;
}

// Source ends as a CPT of zero rows but keeps its header data, void values and averaged intervals.
void TKCPTData::AssignTakingRows(TKCPTData& Source)
{
    // AssignFrom has its own test for self-assignment, but without this one the lines below would
    // still wipe the rows.
    if (&Source == this) return;
    AssignFrom(Source, &Source.Rows_);
    Source.RowCount_ = 0;
    // AssignFrom left Source an empty array. Element 0 has to come back, built from Source's own
    // void values, because the row functions count on RowCount_ + 1 elements.
    Source.Rows_.Edit().assign(1, Source.VoidRow());
}

// Chooses between two ways. When the array has spare elements or its element 0 equals the copy's
// default void row, Assign copies or shares it and there is nothing to give back. Otherwise the
// array itself moves to the copy, and the destructor returns it.
TKCPTData::TRowLoan::TRowLoan(TKCPTData& Owner) : owner_(Owner), copy_(new TKCPTData(CopyTag{}))
{
    const bool exact = Owner.Rows_.size() == static_cast<std::size_t>(Owner.RowCount_) + 1;
    // Where element 0 is that of a copy, the copy shares the array (Assign) and the owner keeps it.
    if (!exact || std::memcmp(&Owner.Rows_.front(), &copy_->Rows_.front(), sizeof(TCPTRec)) == 0) {
        copy_->Assign(Owner);
        return;
    }
    // Element 0 of the copy holds its own void values, as Assign leaves it; the owner's comes back.
    front_ = Owner.Rows_.front();
    const int count = Owner.RowCount_;
    try {
        // Taking the array avoids a copy of all rows that a differing element 0 would otherwise
        // cost. AssignFrom overwrites that element, hence the value saved in front_.
        copy_->AssignFrom(Owner, &Owner.Rows_);
    } catch (...) {
        // AssignFrom can fail after the rows have moved, for instance on a record number that is
        // no integer or on too few averaged intervals. An empty owner array shows that this
        // happened; the rows then go back with their old element 0. RowCount_ of the owner is
        // still untouched here.
        if (Owner.Rows_.empty() && copy_->Rows_.size() == static_cast<std::size_t>(count) + 1) {
            copy_->Rows_.Edit().front() = front_;
            Owner.Rows_.Swap(copy_->Rows_);
        }
        throw;
    }
    // From here until the loan ends the owner has no elements at all, not even element 0, so
    // GetRow(0) throws on it.
    Owner.RowCount_ = 0;
    lent_ = true;
}

// The owner must still exist at this point. It gets the copy's array and row count, with its own
// element 0 put back first.
TKCPTData::TRowLoan::~TRowLoan()
{
    if (!lent_) return;
    copy_->Rows_.Edit().front() = front_;
    owner_.Rows_.Swap(copy_->Rows_);
    owner_.RowCount_ = copy_->RowCount_;
}

// Compares bytes, not values: 0.0 and -0.0 count as different, while two NaNs with the same bits
// count as equal. Taking over the array moves the revision, although the values stay the same.
bool TKCPTData::ShareRowsIfEqual(const TKCPTData& Other)
{
    // Settles two cases at once: the CPT itself gives False, and another CPT that already holds
    // the same array gives True without a comparison.
    if (&Other == this || Rows_.SharedWith(Other.Rows_)) return &Other != this;
    if (Other.RowCount_ != RowCount_ || Other.Rows_.size() != Rows_.size()) return false;
    if (std::memcmp(Other.Rows_.data(), Rows_.data(), Rows_.size() * sizeof(TCPTRec)) != 0) return false;
    Rows_.ShareFrom(Other.Rows_);
    return true;
}

namespace {
// The innermost living donor of this thread. Being per thread, a donor has no effect on CPTs read
// by other threads.
thread_local TCPTRowDonor* currentRowDonor = nullptr;
} // namespace

// Indexes the offered CPTs by the name they have now; a later change of name is not seen. Null
// entries are skipped and equal names are all kept.
TCPTRowDonor::TCPTRowDonor(const std::vector<const TKCPTData*>& CPTs) : previous_(currentRowDonor)
{
    for (const TKCPTData* cpt : CPTs)
        if (cpt) byName_.emplace(cpt->GetName(), cpt);
    // Set last: if filling the index throws, no pointer to a half-built donor stays behind.
    currentRowDonor = this;
}

// Restoring the previous pointer requires that donors end in the reverse order of their creation,
// on the thread that created them.
TCPTRowDonor::~TCPTRowDonor()
{
    currentRowDonor = previous_;
}

// Asks the innermost donor only; an outer donor is not tried when this one has no match.
void TCPTRowDonor::Offer(TKCPTData& Read)
{
    TCPTRowDonor* donor = currentRowDonor;
    if (!donor || Read.GetRowCount() == 0) return;
    const auto [from, to] = donor->byName_.equal_range(Read.GetName());
    // Several offered CPTs may have this name, so each is compared until one has equal rows. A CPT
    // read is counted once at most.
    for (auto it = from; it != to; ++it)
        if (Read.ShareRowsIfEqual(*it->second)) {
            ++donor->shared_;
            return;
        }
}

void TKCPTData::SetName(const std::string& Value)
{
    // Trimming comes after the cut, because the cut can leave a space at the end.
    TKObject::SetName(TrimSpaces(cpttext::FitToWidth(Value, 99)));
}

TCPTRec TKCPTData::VoidRow() const
{
    return TCPTRec{LevelVoid, QcVoid, FrictionVoid, WaterPressureVoid, FrictionNumberVoid};
}

// Does not touch TopView, GEFReadMessages, WriteError or the flags of the last text-block read.
// The void values must be set before the last line, which builds element 0 from them.
void TKCPTData::SetDefaults()
{
    QcDirection = 1;
    FrictionNumberDirection = 1;
    UseFixedMaxQc = false;
    FixedMaxQc = 30.0;
    UseFixedMaxFrictionNumber = false;
    FixedMaxFrictionNumber = 10.0;
    for (auto* list : {&MeasurementVars, &MeasurementTexts, &AnalysisVars, &AnalysisTexts, &FilingVars,
                       &FilingTexts, &ReportVars, &ReportTexts, &ColumnInfos, &GEFErrors, &MissingTags})
        list->clear();
    LastError.clear();
    GroundLevel = CPTVoidValue;
    GroundLevelAccuracy = CPTVoidValue;
    WaterLevel = CPTVoidValue;
    PreExcavation = 0.0;
    ProjectNumber.clear();
    ProjectSubNumber.clear();
    ProjectId.clear();
    LayerBoundaries.clear();
    LayerMeanQc.clear();
    LayerMeanFrictionNumber.clear();
    LayerCount = 0;
    GraphMaxPercentage = 10;
    LocalXCrossSection = 0.0;
    GraphWidth = 10.0;
    GraphLeftWidth = 0.0;
    GraphBorderWidth = 1;
    GraphLineWidth = 1;
    BorderColor = 0;
    FrictionColor = 0xFF0000;
    QcColor = 0xFF;
    PlaneColor = 0;
    Greyed = false;
    Selected = false;
    FitForSize = true;
    GEFVersion = "Unknown";
    GEFRelease = GEFVersionNumber = GEFUpdate = 0;
    ProcedureCode = "Unknown";
    CodeRelease = CodeVersion = CodeUpdate = 0;
    CompanyId = "Unknown";
    FileDate = CPTTodayText();
    FileOwner = "Unknown";
    XWorld = XWorldAccuracy = YWorld = YWorldAccuracy = CPTVoidValue;
    XLocal = YLocal = 0.0;
    ObjectId = 0;
    StartDate = FileDate;
    StartTime.clear();
    OwnLevelText.clear();
    ClientName = "Unknown";
    ProjectName = "Unknown";
    LocationName = "Unknown";
    ExcavationType = 0;
    PileInstallType = 0;
    TimeOrderType = 0;
    FitSymbolForSize = true;
    SymbolSize = 1.0;
    GroundLevelNotMeasured = false;
    HasCorrectedDepth = false;
    WaterPressurePresent = FrictionPresent = FrictionNumberPresent = false;
    LevelVoid = QcVoid = WaterPressureVoid = FrictionVoid = FrictionNumberVoid = EquivalentQcVoid =
        CPTVoidValue;
    XYCoordinateSystem = "Unknown";
    Language = "NL";
    GEFKind = 0;
    AnalysisCode = MeasurementCode = ReportCode = "Unknown";
    InterpretationModel = 5;
    IsInterpretationModelStressDependent = false;
    IsElectric = true;
    EquivalentQcWanted = false;
    DepthRange = 0.1;
    TKObject::SetName("CPT (1)");
    RowCount_ = 0;
    ColumnCount_ = 0;
    // Edit first detaches an array that another CPT shares, so resetting this CPT leaves the
    // other's rows alone.
    Rows_.Edit().assign(1, VoidRow());
}

namespace {

// GetIsElectricCPT without storing the result: electric unless cone type 1 or 2.
bool ElectricFromRecords(const TKCPTData& cpt)
{
    // Without any measurement variables there is no cone type to read, so the stored flag decides.
    // With records but no number 12 the field reads "-", which means electric.
    if (cpt.MeasurementVars.empty()) return cpt.IsElectric;
    std::string kind = TKCPTData::GetRecordField(cpt.MeasurementVars, 12, 2);
    return !(kind == "1" || kind == "2");
}

} // namespace

void TKCPTData::Assign(const TKCPTData& Source)
{
    AssignFrom(Source, nullptr);
}

// Fields that are reset but not copied end at their defaults: both graph directions, the fixed
// maxima and their switches, HasCorrectedDepth, GEFErrors, MissingTags and LastError. TopView and
// GEFReadMessages of this CPT stay as they were.
void TKCPTData::AssignFrom(const TKCPTData& Source, TCPTRowStore* TakeRows)
{
    if (&Source == this) return;
    SetDefaults();
    RowCount_ = Source.RowCount_;
    ColumnCount_ = Source.ColumnCount_;
    TKObject::SetName(Source.GetName());
    GroundLevel = Source.GroundLevel;
    GroundLevelAccuracy = Source.GroundLevelAccuracy;
    GroundLevelNotMeasured = Source.GroundLevelNotMeasured;
    ProjectId = Source.ProjectId;
    ProjectNumber = Source.ProjectNumber;
    ProjectSubNumber = Source.ProjectSubNumber;
    ExcavationType = Source.ExcavationType;
    PileInstallType = Source.PileInstallType;
    TimeOrderType = Source.TimeOrderType;

    // Rows 1..RowCount; element 0 keeps the void values set by SetDefaults.
    const std::size_t rows = static_cast<std::size_t>(RowCount_);
    // Checked before the rows are taken, so that a Source that fails here still has its array.
    if (Source.Rows_.size() < rows + 1) throw std::out_of_range("TKCPTData::Assign: fewer rows than counted");
    // Held by value, since the array it comes from is about to be replaced.
    const TCPTRec first = Rows_.front();
    // An array that is just these rows with the same element 0 is shared, not copied.
    const bool shareable = Source.Rows_.size() == rows + 1 &&
                           std::memcmp(&Source.Rows_.front(), &first, sizeof(TCPTRec)) == 0;
    if (TakeRows) {
        // Source.Rows_ is empty from here on when TakeRows points to it, so shareable had to be
        // worked out before.
        Rows_.TakeFrom(*TakeRows);
        if (!shareable) {
            TCPTRecArr& own = Rows_.Edit();
            // Cuts off spare elements: with 3 rows in an array of 6 elements, 4 remain. Edit
            // detaches the array first if a third CPT holds it too.
            own.resize(rows + 1);
            own.front() = first;
        }
    } else if (shareable) {
        Rows_.ShareFrom(Source.Rows_);
    } else {
        TCPTRecArr& own = Rows_.Edit();
        own.resize(1);
        own.insert(own.end(), Source.Rows_.begin() + 1, Source.Rows_.begin() + static_cast<std::ptrdiff_t>(rows) + 1);
    }

    GraphMaxPercentage = Source.GraphMaxPercentage;
    LocalXCrossSection = Source.LocalXCrossSection;
    GraphWidth = Source.GraphWidth;
    GraphLeftWidth = Source.GraphLeftWidth;
    GraphLineWidth = Source.GraphLineWidth;
    GraphBorderWidth = Source.GraphBorderWidth;
    BorderColor = Source.BorderColor;
    FrictionColor = Source.FrictionColor;
    QcColor = Source.QcColor;
    PlaneColor = Source.PlaneColor;
    Greyed = Source.Greyed;
    Selected = Source.Selected;
    FitForSize = Source.FitForSize;
    FitSymbolForSize = Source.FitSymbolForSize;
    SymbolSize = Source.SymbolSize;

    // Must be set before copyIntervals runs, which sizes its targets by it.
    LayerCount = Source.LayerCount;
    auto copyIntervals = [&](std::vector<double>& to, const std::vector<double>& from) {
        // Gives LayerCount + 1 elements with 0.0 in element 0; a further element in the source is
        // not copied. A source list that is too short throws std::out_of_range through at.
        to.assign(static_cast<std::size_t>(LayerCount) + 1, 0.0);
        for (int k = 1; k <= LayerCount; ++k)
            to[static_cast<std::size_t>(k)] = from.at(static_cast<std::size_t>(k));
    };
    copyIntervals(LayerBoundaries, Source.LayerBoundaries);
    copyIntervals(LayerMeanQc, Source.LayerMeanQc);
    copyIntervals(LayerMeanFrictionNumber, Source.LayerMeanFrictionNumber);

    GEFVersion = Source.GEFVersion;
    GEFRelease = Source.GEFRelease;
    GEFVersionNumber = Source.GEFVersionNumber;
    GEFUpdate = Source.GEFUpdate;
    ProcedureCode = Source.ProcedureCode;
    CodeRelease = Source.CodeRelease;
    CodeVersion = Source.CodeVersion;
    CodeUpdate = Source.CodeUpdate;
    CompanyId = Source.CompanyId;
    FileDate = Source.FileDate;
    FileOwner = Source.FileOwner;
    XWorld = Source.XWorld;
    XWorldAccuracy = Source.XWorldAccuracy;
    YWorld = Source.YWorld;
    YWorldAccuracy = Source.YWorldAccuracy;
    XLocal = Source.XLocal;
    YLocal = Source.YLocal;
    WaterLevel = Source.WaterLevel;
    PreExcavation = Source.PreExcavation;
    ObjectId = Source.ObjectId;
    StartDate = Source.StartDate;
    StartTime = Source.StartTime;
    OwnLevelText = Source.OwnLevelText;
    ClientName = Source.ClientName;
    ProjectName = Source.ProjectName;
    LocationName = Source.LocationName;

    // Whether the source had a pore pressure column, as read: a CPT of five columns need not
    // have one, so the column count does not say it.
    WaterPressurePresent = Source.WaterPressurePresent;
    // Stores the answer of the source, not its flag: a source of three columns whose flag is False
    // gives a copy whose flag is True.
    FrictionPresent = Source.HasFriction();
    FrictionNumberPresent = Source.HasFrictionNumber();

    LevelVoid = Source.LevelVoid;
    QcVoid = Source.QcVoid;
    WaterPressureVoid = Source.WaterPressureVoid;
    FrictionVoid = Source.FrictionVoid;
    FrictionNumberVoid = Source.FrictionNumberVoid;
    EquivalentQcVoid = Source.EquivalentQcVoid;
    EquivalentQcWanted = Source.EquivalentQcWanted;
    // Has to ask Source, because the record lists of this CPT are still empty at this point.
    IsElectric = ElectricFromRecords(Source);

    XYCoordinateSystem = Source.XYCoordinateSystem;
    Language = Source.Language;
    GEFKind = Source.GEFKind;
    AnalysisCode = Source.AnalysisCode;
    MeasurementCode = Source.MeasurementCode;
    ReportCode = Source.ReportCode;
    InterpretationModel = Source.InterpretationModel;
    IsInterpretationModelStressDependent = Source.IsInterpretationModelStressDependent;
    DepthRange = Source.DepthRange;

    MeasurementVars = Source.MeasurementVars;
    MeasurementTexts = Source.MeasurementTexts;
    AnalysisVars = Source.AnalysisVars;
    AnalysisTexts = Source.AnalysisTexts;
    FilingVars = Source.FilingVars;
    FilingTexts = Source.FilingTexts;
    ReportVars = Source.ReportVars;
    ReportTexts = Source.ReportTexts;
    ColumnInfos = Source.ColumnInfos;
}

// ---- rows ------------------------------------------------------------------------------------

void TKCPTData::ResizeRows(int N)
{
    if (N < 0) throw std::out_of_range("CPT row count " + std::to_string(N) + " is negative");
    // One element more than the rows, for element 0. RowCount_ is left to the caller.
    Rows_.Edit().resize(static_cast<std::size_t>(N) + 1, TCPTRec{});
}

void TKCPTData::SetRowCount(int N)
{
    // Resizing comes first, so the old count still stands if it throws.
    ResizeRows(N);
    RowCount_ = N;
}

void TKCPTData::ReserveRows(int N)
{
    if (N < 0) throw std::out_of_range("CPT row count " + std::to_string(N) + " is negative");
    Rows_.Edit().reserve(static_cast<std::size_t>(N) + 1);
}

void TKCPTData::AddRow(double Level, double Qc, double Friction, double WaterPressure, double FrictionNumber)
{
    // The array always holds RowCount_ + 1 elements (element 0 unused): the new row is appended.
    TCPTRecArr& rows = Rows_.Edit();
    // Drops spare elements, so that the new row lands right behind the last one. With 3 rows the
    // array is set to 4 elements, and the new row becomes element 4.
    rows.resize(static_cast<std::size_t>(RowCount_) + 1);
    rows.push_back(TCPTRec{Level, Qc, Friction, WaterPressure, FrictionNumber});
    ++RowCount_;
}

// Fills the other columns with the void values of this moment, so those must be set before rows
// are added. Changing them later does not change these rows.
void TKCPTData::AddRowLevelQc(double Level, double Qc)
{
    AddRow(Level, Qc, FrictionVoid, WaterPressureVoid, FrictionNumberVoid);
}

// An index beyond the last row appends, however large it is: index 7 in a CPT of 3 rows gives row
// 4.
void TKCPTData::InsertRow(int Index, double Level, double Qc, double Friction, double WaterPressure,
                          double FrictionNumber)
{
    if (Index > RowCount_) {
        AddRow(Level, Qc, Friction, WaterPressure, FrictionNumber);
        return;
    }
    if (Index < 1) throw std::out_of_range("CPT row " + std::to_string(Index) + " out of range");
    // With 3 rows and Index 2 this makes 5 elements, the last one a spare. The insertion makes 6
    // and moves old rows 2 and 3 to 3 and 4. The final resize to 5 drops the spare again.
    ResizeRows(RowCount_ + 1);
    TCPTRecArr& rows = Rows_.Edit();
    rows.insert(rows.begin() + Index, TCPTRec{Level, Qc, Friction, WaterPressure, FrictionNumber});
    ++RowCount_;
    rows.resize(static_cast<std::size_t>(RowCount_) + 1);
}

void TKCPTData::DeleteRow(int Index)
{
    // Index 0 is refused as well, which protects the element with the void values.
    if (Index < 1 || Index > RowCount_)
        throw std::out_of_range("CPT row " + std::to_string(Index) + " out of range");
    TCPTRecArr& rows = Rows_.Edit();
    rows.erase(rows.begin() + Index);
    --RowCount_;
    rows.resize(static_cast<std::size_t>(RowCount_) + 1);
}

void TKCPTData::ClearRows()
{
    // Going from the last row down means that no row has to be moved. The averaged intervals and
    // the column count stay as they are.
    for (int i = RowCount_; i >= 1; --i)
        DeleteRow(i);
}

bool TKCPTData::GetIsElectricCPT()
{
    IsElectric = ElectricFromRecords(*this);
    return IsElectric;
}

// ---- GEF header records ----------------------------------------------------------------------

std::string TKCPTData::GetFixedHorizontalLevelText() const
{
    return GetRecordField(MeasurementTexts, 9, 2);
}

// An empty Text blanks the field of an existing record but does not add a record.
void TKCPTData::SetFixedHorizontalLevelText(const std::string& Text)
{
    SetRecordField(MeasurementTexts, 9, Text, 2);
}

void TKCPTData::SetFrictionMeasured(bool Value)
{
    SetRecordFlag(MeasurementVars, 6, Value, 2);
}

// A backslash escapes only the character after it, so of two backslashes the second is plain text
// and a comma behind them separates. In "a\,b,c" the comma at position 3 is skipped and 5 is
// returned.
int TKCPTData::FindFieldSeparator(const std::string& Text)
{
    bool escaped = false;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        char c = Text[i];
        if (c == '\\' && !escaped) {
            escaped = true;
        } else if (c == ',' && !escaped) {
            // A comma that ends the text yields 0, as if there were no separator. JoinFields
            // writes a space after its comma, so an empty last field does not run into this.
            return i + 1 == Text.size() ? 0 : static_cast<int>(i + 1);
        } else {
            escaped = false;
        }
    }
    return 0;
}

namespace {

// The record number: the text before the first separator, trimmed, as an integer.
int RecordNumber(const std::string& line)
{
    int p = TKCPTData::FindFieldSeparator(line);
    std::string head = p > 0 ? line.substr(0, static_cast<std::size_t>(p - 1)) : line;
    return StrToInt(TrimSpaces(head));
}

// Splits off the text before the first separator; Rest becomes the text after it. False (and the
// whole text as Field, Rest empty) when there is no separator.
bool TakeField(std::string& rest, std::string& field)
{
    int p = TKCPTData::FindFieldSeparator(rest);
    if (p == 0) {
        field = rest;
        rest.clear();
        return false;
    }
    field = rest.substr(0, static_cast<std::size_t>(p - 1));
    // Skips the comma but keeps the space behind it; callers trim the field.
    rest = rest.substr(static_cast<std::size_t>(p));
    return true;
}

} // namespace

// The first record with the number counts, and later ones with the same number are not seen. Lines
// before it are parsed too, so a bad number there raises even when the wanted record follows.
std::string TKCPTData::GetRecordField(const std::vector<std::string>& List, int Number, int FieldIndex)
{
    for (const std::string& line : List) {
        if (RecordNumber(line) != Number) continue;
        std::string rest = line;
        std::string field;
        // Skips the fields before the wanted one. For "12, 1" and field 2, "12" is skipped and "1"
        // is returned; for field 3 nothing is left, which gives "-".
        for (int f = 1; f < FieldIndex; ++f)
            TakeField(rest, field);
        TakeField(rest, field);
        field = TrimSpaces(field);
        return field.empty() ? "-" : field;
    }
    return "-";
}

double TKCPTData::GetRecordFloat(const std::vector<std::string>& List, int Number, double Default,
                                 int FieldIndex)
{
    std::string text = GetRecordField(List, Number, FieldIndex);
    // A field that holds a literal "-" cannot be told from an empty one and gives Default too.
    // Default is not used for text that is present but is no number.
    if (text == "-") return Default;
    return StrToFloatPoint(text);
}

// Rebuilds the first matching line from the fields before, the new value and what follows. Setting
// field 2 of "9, A, B" to "C" gives "9, C, B".
bool TKCPTData::ReplaceRecordField(std::vector<std::string>& List, int Number, const std::string& Value,
                                   int FieldIndex)
{
    for (std::string& line : List) {
        if (RecordNumber(line) != Number) continue;
        std::string rest = line;
        std::string result;
        bool remainderTaken = false;
        for (int f = 1; f < FieldIndex; ++f) {
            std::string field;
            int p = FindFieldSeparator(rest);
            if (p > 0) {
                TakeField(rest, field);
                field = TrimSpaces(field);
            } else if (!remainderTaken) {
                field = rest;
                rest.clear();
                remainderTaken = true;
            }
            result = JoinFields(result, field);
        }
        result = JoinFields(result, TrimSpaces(Value));
        // Field FieldIndex itself is dropped; whatever follows it stays as one piece.
        std::string dropped;
        // TakeField returns False when the old field was the last one, so nothing is appended
        // then.
        if (!rest.empty() && TakeField(rest, dropped)) result = JoinFields(result, TrimSpaces(rest));
        line = result;
        return true;
    }
    return false;
}

void TKCPTData::SetRecordField(std::vector<std::string>& List, int Number, const std::string& Value,
                               int FieldIndex)
{
    // The order matters: a record is added only when none with this number was found, which avoids
    // a second one that GetRecordField would not reach.
    if (!ReplaceRecordField(List, Number, Value, FieldIndex) && !Value.empty())
        AddRecord(List, Number, Value, FieldIndex);
}

void TKCPTData::SetRecordFlag(std::vector<std::string>& List, int Number, bool Flag, int FieldIndex)
{
    SetRecordField(List, Number, Flag ? "1" : "0", FieldIndex);
}

void TKCPTData::AddRecord(std::vector<std::string>& List, int Number, const std::string& Value,
                          int FieldIndex)
{
    std::string record = std::to_string(Number);
    // The number is field 1, so FieldIndex - 2 empty fields come before the value: number 9 with
    // FieldIndex 4 gives "9, , , X". An index below 2 still puts the value in field 2.
    for (int i = 0; i < FieldIndex - 2; ++i)
        record = JoinFields(record, "");
    List.push_back(JoinFields(record, Value));
}

// Tests only A: an empty B still adds a separator, so empty fields keep their place, whereas a
// leading empty A vanishes.
std::string TKCPTData::JoinFields(const std::string& A, const std::string& B)
{
    return A.empty() ? B : A + ", " + B;
}

// The result refers to a static table and stays valid for the whole run.
const TCPTTimeOrderRule& CPTTimeOrderRule(int TimeOrderType)
{
    static constexpr TCPTTimeOrderRule kRules[] = {
        {toCEI, 0, false}, // CPT - Excavation - Install
        {toICE, 1, false}, // Install - CPT - Excavation
        {toECI, 0, true},  // Excavation - CPT - Install
        {toEIC, 1, true},  // Excavation - Install - CPT
        {toIEC, 1, true},  // Install - Excavation - CPT
        {toCIE, 0, false}, // CPT - Install - Excavation
        {toBeforeAndAfter, 2, true},
    };
    // Breaks the build when an order is added after the last one without a row here. The search
    // goes by Order; only the first row's place matters, as the fallback for unknown codes.
    static_assert(std::size(kRules) == toBeforeAndAfter + 1);
    for (const TCPTTimeOrderRule& rule : kRules)
        if (rule.Order == TimeOrderType) return rule;
    return kRules[0];
}

std::uint64_t TKCPTData::RowsDigest() const
{
    // The doubles' bits, word by word, through a multiply-rotate mix in four lanes that do not
    // wait for each other, then mixed into one: some 10 ms for the 350 largest CPTs a project may
    // hold. The digest stays in memory (a fingerprint of the input), never in a file.
    static_assert(sizeof(TCPTRec) == 5 * sizeof(double));
    // Spare elements behind the last row are left out, and an array shorter than the count is not
    // read past its end.
    const std::size_t count = std::min(Rows_.size(), static_cast<std::size_t>(std::max(RowCount_, 0)) + 1);
    // The element count enters the first lane, so the length takes part in the digest as well as
    // the contents.
    std::uint64_t h[4] = {0x9E3779B97F4A7C15ull ^ count, 0xC2B2AE3D27D4EB4Full, 0x165667B19E3779F9ull,
                          0x27D4EB2F165667C5ull};
    // Both multipliers are odd, so each step can be undone in 64-bit arithmetic: two different
    // words put into the same lane state give two different results.
    const auto mix = [](std::uint64_t& lane, std::uint64_t w) {
        lane ^= w * 0x87C37B91114253D5ull;
        lane = ((lane << 31) | (lane >> 33)) * 0x4CF5AD432745937Full;
    };
    const auto* bytes = reinterpret_cast<const unsigned char*>(Rows_.data());
    const std::size_t words = count * 5;
    std::size_t i = 0;
    for (; i + 4 <= words; i += 4)
        for (std::size_t k = 0; k < 4; ++k) {
            std::uint64_t w;
            // Copying the bytes reads the bits of a double as an integer without breaking the
            // aliasing rules.
            std::memcpy(&w, bytes + (i + k) * sizeof w, sizeof w);
            mix(h[k], w);
        }
    // Takes the up to three words left over: 3 elements are 15 words, of which 12 go through the
    // lanes and 3 end in lane 0.
    for (; i < words; ++i) {
        std::uint64_t w;
        std::memcpy(&w, bytes + i * sizeof w, sizeof w);
        mix(h[0], w);
    }
    std::uint64_t r = h[0];
    for (std::size_t k = 1; k < 4; ++k)
        mix(r, h[k]);
    // Folds the high bits into the low ones, which a multiplication by itself leaves less mixed.
    return r ^ (r >> 29);
}
