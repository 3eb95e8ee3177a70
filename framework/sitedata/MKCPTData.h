// One cone penetration test (CPT): header data, void values, measured rows, graph settings,
// the header records of a GEF file and the averaged depth intervals derived from the rows.
//
// Rows are numbered 1..GetRowCount(); element 0 of the row array holds the void values of the
// columns and is never a row. A value is valid when it differs from its column's void value by
// more than 1e-5 (IsValidValue); CPTVoidValue (987000000.0) is the void value of the subsystem.
//
// Text block (project file and multi-CPT files): WriteToTextFile / ReadFromTextFile.
// ".SON" sections: ReadSON. GEF import: ReadGEFFile and IsGEFFileAcceptable, defined with the
// GEF reader (gef/).
#pragma once

#include <filesystem>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "GEFTypes.h"
#include "MKObject.h"
#include "MKTextFile.h"
#include "MKUtils.h"

class TGefFile;

// The undefined value of every CPT quantity.
inline constexpr double CPTVoidValue = 987000000.0;

// One measured row.
struct TCPTRec {
    double Level = 0.0;          // elevation of the measurement (deeper is lower)
    double Qc = 0.0;             // cone resistance
    double Friction = 0.0;       // sleeve friction
    double WaterPressure = 0.0;  // pore water pressure
    double FrictionNumber = 0.0; // friction number in percent (friction / qc * 100)
};
// The rows of a long CPT (a 20 MB file holds some 650,000) take their memory like the GEF
// reader's data block: from the system in large pages, so filling them costs few page faults.
using TCPTRecArr = std::vector<TCPTRec, TGefLargeAllocator<TCPTRec>>;

// The row array of a CPT. CPTs that hold the same rows may hold one array: a copy of a CPT, and
// a CPT read where an equal one is offered (TCPTRowDonor), share it until one of them changes a
// row; the change is made in an array of its own (Edit), the others keep theirs as it was. So the
// copies of a project and the report's own root of a calculation hold no second copy of the
// open project's measured rows. Every change of the array a store holds (an edit, an array
// shared, taken or swapped in) moves its revision: what is worked out from the rows is out of
// date when the revision has moved since.
class TCPTRowStore {
public:
    using const_iterator = TCPTRecArr::const_iterator;
    TCPTRowStore() : rows_(std::make_shared<TCPTRecArr>()) {}
    TCPTRowStore(const TCPTRowStore&) = delete;
    TCPTRowStore& operator=(const TCPTRowStore&) = delete;

    const TCPTRecArr& Get() const { return *rows_; }
    // The array to change: first copied when another CPT holds it too.
    TCPTRecArr& Edit()
    {
        ++revision_;
        if (rows_.use_count() > 1) rows_ = std::make_shared<TCPTRecArr>(*rows_);
        return *rows_;
    }
    std::uint64_t Revision() const { return revision_; }
    // Holds the array Other holds (Other unchanged).
    void ShareFrom(const TCPTRowStore& Other)
    {
        ++revision_;
        rows_ = Other.rows_;
    }
    // Holds the array Other held; Other gets an empty one.
    void TakeFrom(TCPTRowStore& Other)
    {
        ++revision_;
        ++Other.revision_;
        rows_ = std::move(Other.rows_);
        Other.rows_ = std::make_shared<TCPTRecArr>();
    }
    void Swap(TCPTRowStore& Other) noexcept
    {
        ++revision_;
        ++Other.revision_;
        rows_.swap(Other.rows_);
    }
    bool SharedWith(const TCPTRowStore& Other) const { return rows_ == Other.rows_; }

    std::size_t size() const { return rows_->size(); }
    bool empty() const { return rows_->empty(); }
    const TCPTRec& front() const { return rows_->front(); }
    const TCPTRec* data() const { return rows_->data(); }
    const_iterator begin() const { return rows_->cbegin(); }
    const_iterator end() const { return rows_->cend(); }
    const TCPTRec& operator[](std::size_t Index) const { return (*rows_)[Index]; }
    const TCPTRec& at(std::size_t Index) const { return rows_->at(Index); }

private:
    std::shared_ptr<TCPTRecArr> rows_;
    std::uint64_t revision_ = 0;
};

// The CPT's item in the project's top view: a symbol with a kind, a colour, a flag and a point
// array. The CPT and the borehole create one each and free it with themselves.
class TKTopViewObject : public TKObject {
public:
    struct TRDPoint {
        double X = 0.0;
        double Y = 0.0;
    };
    TKTopViewObject();
    int Kind = 2;
    TColor Color = 0xFF0000;
    bool Flag = false;
    std::vector<TRDPoint> Points;
};

// Time order of test, excavation and pile installation.
enum TCPTTimeOrderType : std::uint8_t {
    toCEI = 0,           // CPT - Excavation - Install
    toICE = 1,           // Install - CPT - Excavation
    toECI = 2,           // Excavation - CPT - Install
    toEIC = 3,           // Excavation - Install - CPT
    toIEC = 4,           // Install - Excavation - CPT
    toCIE = 5,           // CPT - Install - Excavation
    toBeforeAndAfter = 6 // CPT before and after install
};

// What the calculation takes from a time order, one row per order named above. Codes outside
// 0..6 read as the first order.
struct TCPTTimeOrderRule {
    TCPTTimeOrderType Order;
    // 0 the test precedes the installation, 1 it follows it, 2 tests before and after it.
    int InstallationClass;
    // True: no qc reduction for the excavation (the test was made after it, or before and after
    // the installation).
    bool NoExcavationReduction;
};
const TCPTTimeOrderRule& CPTTimeOrderRule(int TimeOrderType);

// The file in which the GEF import of FileName leaves the errors it found, beside it:
// "Site.gef" gives "Site.gef.errors", a name no project's file has (a project's log is its base
// name + ".log": the import of "Site.gef" beside "Site.pli" leaves "Site.log" alone).
std::filesystem::path GEFImportErrorsFileName(const std::string& FileName);

class TKCPTData : public TKObject {
public:
    // Create: defaults, record lists and a new top-view item.
    TKCPTData();
    ~TKCPTData() override;
    TKCPTData(const TKCPTData&) = delete;
    TKCPTData& operator=(const TKCPTData&) = delete;

    // CreateCopy: a CPT equal to Source (Assign), or with defaults when Source is null; it
    // has no top-view item.
    static std::unique_ptr<TKCPTData> CreateCopy(const TKCPTData* Source);
    // The same copy of a CPT that is not used afterwards: its rows are taken over, not copied
    // (Source keeps no rows).
    static std::unique_ptr<TKCPTData> CreateCopyTakingRows(TKCPTData& Source);
    // The copy CreateCopy makes, for reading while the CPT itself is left alone: it holds the
    // CPT's own rows instead of a copy of them: it shares the CPT's row array, or, where element
    // 0 of the CPT differs from that of a copy, is lent the array until the loan ends (the CPT
    // has none meanwhile). The copy must change none of its rows. A CPT whose array holds more
    // than its rows lends nothing: the copy then holds copied rows.
    class TRowLoan {
    public:
        explicit TRowLoan(TKCPTData& Owner);
        ~TRowLoan();
        TRowLoan(const TRowLoan&) = delete;
        TRowLoan& operator=(const TRowLoan&) = delete;
        TKCPTData& Copy() const { return *copy_; }

    private:
        TKCPTData& owner_;
        std::unique_ptr<TKCPTData> copy_;
        bool lent_ = false;
        TCPTRec front_{};
    };

    std::unique_ptr<TKObject> NewInstance() const override;

    // Name cut to 99 characters (FitToWidth) and trimmed.
    void SetName(const std::string& Value) override;

    void SetDefaults();
    // Full copy of the record (see the field notes in the source for what is not copied).
    void Assign(const TKCPTData& Source);
    // The same from a CPT that is not used afterwards: its rows are taken over, not copied
    // (Source keeps no rows).
    void AssignTakingRows(TKCPTData& Source);
    using TKObject::Assign;

    // ---- rows ----------------------------------------------------------------------------
    int GetRowCount() const { return RowCount_; }
    int GetColumnCount() const { return ColumnCount_; }
    const TCPTRecArr& GetRows() const { return Rows_.Get(); }
    // Whether this CPT and Other hold one row array (see TCPTRowStore).
    bool SharesRowsWith(const TKCPTData& Other) const { return Rows_.SharedWith(Other.Rows_); }
    // Takes Other's row array in place of its own when both hold the same rows, byte for byte
    // (element 0 too), and says whether it did.
    bool ShareRowsIfEqual(const TKCPTData& Other);
    // A digest of the bytes of elements 0..GetRowCount() (the void row and every measured row):
    // rows that differ in any value differ in it, short of a collision.
    std::uint64_t RowsDigest() const;
    // Elements 0..GetRowCount() of the row array, for loops over every row (GetRow checks each
    // index instead); std::out_of_range when the array holds fewer. Valid until rows change.
    const TCPTRec* RowArray() const;
    const TCPTRec& GetRow(int Index) const { return Rows_.at(static_cast<std::size_t>(Index)); }

    double GetLevel(int Index) const { return GetRow(Index).Level; }
    double GetQc(int Index) const { return GetRow(Index).Qc; }
    double GetFriction(int Index) const { return GetRow(Index).Friction; }
    double GetWaterPressure(int Index) const { return GetRow(Index).WaterPressure; }
    double GetFrictionNumber(int Index) const { return GetRow(Index).FrictionNumber; }
    void SetLevel(int Index, double Value) { MutRow(Index).Level = Value; }
    void SetQc(int Index, double Value) { MutRow(Index).Qc = Value; }
    void SetFriction(int Index, double Value) { MutRow(Index).Friction = Value; }
    void SetWaterPressure(int Index, double Value) { MutRow(Index).WaterPressure = Value; }
    void SetFrictionNumber(int Index, double Value) { MutRow(Index).FrictionNumber = Value; }

    // RowCount := N; the array gets N + 1 elements, new ones hold 0.0 in every column.
    void SetRowCount(int N);
    void SetColumnCount(int N) { ColumnCount_ = N; }
    // Room for N rows without changing the count: AddRow then appends without moving rows, and
    // a reader that appends what it parses fills no rows first that it overwrites afterwards.
    void ReserveRows(int N);
    void AddRow(double Level, double Qc, double Friction, double WaterPressure, double FrictionNumber);
    void AddRowLevelQc(double Level, double Qc);
    void InsertRow(int Index, double Level, double Qc, double Friction, double WaterPressure,
                   double FrictionNumber);
    void DeleteRow(int Index);
    void ClearRows();

    void SetLevelVoid(double Value) { LevelVoid = Value; }
    void SetQcVoid(double Value) { QcVoid = Value; }
    void SetFrictionVoid(double Value) { FrictionVoid = Value; }
    void SetWaterPressureVoid(double Value) { WaterPressureVoid = Value; }
    void SetFrictionNumberVoid(double Value) { FrictionNumberVoid = Value; }
    void SetGroundLevelNotMeasured(bool Value) { GroundLevelNotMeasured = Value; }

    static bool IsValidValue(double Value, double VoidValue) { return std::fabs(Value - VoidValue) > 1e-5; }
    bool HasFriction() const { return FrictionPresent || ColumnCount_ >= 3; }
    // The columns are positional (3 friction, 4 pore pressure, 5 friction number): a CPT of five
    // columns keeps a place for the pore pressure whether or not it was measured, so only its flag
    // says it is there; in a CPT of four it is the last column and there by position.
    bool HasWaterPressure() const { return WaterPressurePresent || ColumnCount_ == 4; }
    bool HasFrictionNumber() const { return FrictionNumberPresent || ColumnCount_ >= 5; }
    // Electric unless measurement variable 12 (cone type) says "1" or "2"; sets IsElectric.
    bool GetIsElectricCPT();

    // ---- GEF header records ---------------------------------------------------------------
    std::string GetFixedHorizontalLevelText() const;
    void SetFixedHorizontalLevelText(const std::string& Text);
    void SetFrictionMeasured(bool Value);

    // 1-based position of the first comma not escaped by a backslash; 0 when none or last.
    static int FindFieldSeparator(const std::string& Text);
    // Field FieldIndex (1 = the number) of record Number; "-" when empty or absent. A record
    // whose number is no integer raises EConvertError.
    static std::string GetRecordField(const std::vector<std::string>& List, int Number, int FieldIndex);
    static double GetRecordFloat(const std::vector<std::string>& List, int Number, double Default,
                                 int FieldIndex);
    static bool ReplaceRecordField(std::vector<std::string>& List, int Number, const std::string& Value,
                                   int FieldIndex);
    static void SetRecordField(std::vector<std::string>& List, int Number, const std::string& Value,
                               int FieldIndex);
    static void SetRecordFlag(std::vector<std::string>& List, int Number, bool Flag, int FieldIndex);
    static void AddRecord(std::vector<std::string>& List, int Number, const std::string& Value,
                          int FieldIndex);
    static std::string JoinFields(const std::string& A, const std::string& B);

    // ---- text block ----------------------------------------------------------------------
    // Writes the block; False when writing failed part-way, with the reason (the CPT, the tag
    // and the cause) in WriteError: the caller must then fail its whole file, which the text
    // layer leaves as it was. A failure of the file itself (ETextFileWriteError, a full disk) is
    // no fault of the CPT and is raised as it is.
    bool WriteToTextFile(TKTextWriter& F);
    // Why the last WriteToTextFile failed ('' after success).
    std::string WriteError;
    // Every text field the block stores made storable in Windows-1252 (see MKStorableText.h):
    // one message per field that changed, naming the field and Source, appended to Messages.
    // The import entry points call it, so that the project only holds what its file can store.
    void MakeTextsStorable(const std::string& Source, std::vector<std::string>& Messages);
    // Reads one block from the current position; True when read completely. Never raises: a
    // failure leaves LastError (empty when required tags are missing, see MissingTags), which
    // names the CPT once its name line was read ("... -block: CPT 'S1': cause (file, line)").
    bool ReadFromTextFile(TKTextReader& F, int Version);
    // Position of the tag the next line equals (ignoring case), -1 for none.
    int ReadNextTag(TKTextReader& F);
    void InitMissingTags(int Version);
    void TagFound(const std::string& Tag);

    // ---- ".SON" section -------------------------------------------------------------------
    // Reads one CPT section; True when every row was read. Number format errors in the
    // counts and the ground level raise ETextFileFormatError.
    bool ReadSON(TKTextReader& F);
    // Rows (1-based) of the last ReadSON without a friction value while other rows hold one;
    // empty when every row or no row has friction.
    std::vector<int> SonRowsWithoutFriction;

    // ---- GEF import (defined with the GEF reader in gef/) ---------------------------------
    bool ReadGEFFile(const std::string& FileName);
    bool IsGEFFileAcceptable(const std::string& FileName, bool SkipLevelTest);
    // The check and the read with one reading of the file: IsGEFFileAcceptable leaves the parsed
    // file in Gef, and ReadGEFFile of Gef reads the CPT from that state (the file must be the
    // one an accepting check left in Gef) with the same result and messages as ReadGEFFile of
    // the file name.
    bool IsGEFFileAcceptable(TGefFile& Gef, const std::string& FileName, bool SkipLevelTest);
    bool ReadGEFFile(TGefFile& Checked, const std::string& FileName);
    bool ReadGEFHeaderValues();
    void PutGEFHeaderValues();

    // ---- derived values -------------------------------------------------------------------
    double CalcFrictionNumber(int Index) const;
    // The same of row R: the stored friction number when the CPT keeps one, else 100 x fs / qc.
    double FrictionNumberOf(const TCPTRec& R) const
    {
        if (ColumnCount_ > 4 && IsValidValue(R.FrictionNumber, FrictionNumberVoid)) return R.FrictionNumber;
        if (IsValidValue(R.Friction, FrictionVoid) && IsValidValue(R.Qc, QcVoid) && std::fabs(R.Qc) > 1e-4)
            return R.Friction / R.Qc * 100.0;
        return FrictionNumberVoid;
    }
    double GetBottomLevel() const;
    double GetTopLevel() const;
    double GetMaxQc() const;
    double GetMaxFrictionNumber() const;
    double GetMaxWaterPressure() const;
    int FirstValidRow() const;
    int LastValidRow() const;
    int FirstValidQcRow() const;
    int FirstValidFrictionNumberRow() const;
    int RowIndexAtLevel(double Level) const;
    void BuildAveragedLayers(double Interval);
    double GetLayerBoundary(int Index) const { return LayerBoundaries.at(Index); }
    double GetLayerMeanQc(int Index) const { return LayerMeanQc.at(Index); }
    double GetLayerMeanFrictionNumber(int Index) const { return LayerMeanFrictionNumber.at(Index); }
    double GetSmoothedMeanQc(int Index) const;
    double GetSmoothedMeanFrictionNumber(int Index) const;
    double GetDefaultPileTipLevel() const;
    void RemoveVoidRows();
    // Levels within kRoundedLevelLimit of 0 rounded to millimetres, halves to even.
    void RoundLevels();
    static constexpr double kRoundedLevelLimit = 100000.0;
    // Every real of the CPT block rounded to the decimals the project file writes it with, and a
    // row column the block leaves out set void: the CPT then equals the one read back from the file.
    // LevelsRounded: no level changed since RoundLevels, so that a level within its limit is a
    // whole millimetre already, as the file writes it, and is kept as it is.
    void RoundToStoredDecimals(bool LevelsRounded = false);

    // Rows whose values cannot all be what was measured, counted by kind with the levels they
    // span (Top the highest, Bottom the lowest valid level of them; both 0 without such rows). A
    // row counts under each kind that applies; the rows themselves are not changed.
    enum TImplausibleKind : int {
        ikNegativeQc,             // qc below 0
        ikNegativeFriction,       // friction below 0
        ikFrictionAboveQc,        // friction above a positive qc
        ikFrictionNumberMismatch, // the stored friction number contradicts 100 x friction / qc
        ikImplausibleKinds
    };
    struct TImplausibleRows {
        int Count = 0;
        double Top = 0.0, Bottom = 0.0;
    };
    // A stored friction number contradicts its row when it differs from 100 x friction / qc by
    // more than this many percent points and by more than a factor of two (a friction number
    // taken at the sleeve's own depth differs from the row's quotient by far less).
    static constexpr double kFrictionNumberSlack = 0.5;
    std::vector<TImplausibleRows> FindImplausibleRows() const;

    // Whether the CPT was made in open water: the header relates its levels to the bed of the
    // water (measurement text 9 names a bed or bottom) or gives the depth of the water above it
    // (measurement variable 15).
    bool IsMadeInOpenWater() const;
    // The depth of the water above the bed that measurement variable 15 gives [m]; CPTVoidValue
    // when the header gives none.
    double OpenWaterDepth() const;

    // ---- the CPT's column in graphs -------------------------------------------------------
    // The larger of the ground level (when it is valid) and the level of the first valid row.
    double GetGraphTop() const;
    double GetGraphBottom() const { return GetBottomLevel(); }
    // Graph X of a value on the side Direction (+1 right, -1 left), limited to the column.
    double XForValue(int Direction, double Value, double MaxValue) const;
    // Whether a graph point lies in the column right of the axis, between the first and the
    // last valid level; the distance from the point to that rectangle.
    bool IsInColumn(double X, double Level) const;
    double DistanceToColumn(double X, double Level) const;

    // ---- fields ---------------------------------------------------------------------------
    std::unique_ptr<TKTopViewObject> TopView;
    std::int32_t QcDirection = 1;
    std::int32_t FrictionNumberDirection = 1;
    bool UseFixedMaxQc = false;
    double FixedMaxQc = 30.0;
    bool UseFixedMaxFrictionNumber = false;
    double FixedMaxFrictionNumber = 10.0;

    // GEF header records: one line per record, fields separated by ", ".
    std::vector<std::string> MeasurementVars, MeasurementTexts, AnalysisVars, AnalysisTexts, FilingVars,
        FilingTexts, ReportVars, ReportTexts, ColumnInfos;
    std::vector<std::string> GEFErrors;
    // Messages of the last ReadGEFFile, for the caller to show with its result: what the reader
    // noticed ("Warning in line 12: ...": scans that differ from #LASTSCAN=, records read with a
    // decimal comma or ignored, ...) and, when the file was refused, the reason as the last line.
    std::vector<std::string> GEFReadMessages;
    // Required tags not found by the last text-block read.
    std::vector<std::string> MissingTags;
    // Message of the last failed text-block read.
    std::string LastError;
    // Whether the last text-block read stopped at a separator or terminator line (not at the end
    // of the text).
    bool EndedAtTerminator = false;
    // Whether the last text-block read met the block's measured data.
    bool DataRead = false;
    // Whether the last text-block read met the block's name line: its errors then name the CPT.
    bool NameRead = false;

    double GroundLevel = CPTVoidValue;
    double GroundLevelAccuracy = CPTVoidValue;
    double WaterLevel = CPTVoidValue;
    double PreExcavation = 0.0;
    std::string ProjectNumber;
    std::string ProjectSubNumber;
    std::string ProjectId;

    // Averaged intervals (BuildAveragedLayers): elements 1..LayerCount (+1), element 0 is 0.0.
    std::vector<double> LayerBoundaries, LayerMeanQc, LayerMeanFrictionNumber;
    int LayerCount = 0;

    std::int32_t GraphMaxPercentage = 10;
    double LocalXCrossSection = 0.0;
    double GraphWidth = 10.0;
    double GraphLeftWidth = 0.0;
    std::int32_t GraphBorderWidth = 1;
    std::int32_t GraphLineWidth = 1;
    TColor BorderColor = 0;
    TColor FrictionColor = 0xFF0000;
    TColor QcColor = 0xFF;
    TColor PlaneColor = 0;
    bool Greyed = false;
    bool Selected = false;
    bool FitForSize = true;

    std::string GEFVersion = "Unknown";
    std::int32_t GEFRelease = 0, GEFVersionNumber = 0, GEFUpdate = 0;
    std::string ProcedureCode = "Unknown";
    std::int32_t CodeRelease = 0, CodeVersion = 0, CodeUpdate = 0;
    std::string CompanyId = "Unknown";
    std::string FileDate;
    std::string FileOwner = "Unknown";
    double XWorld = CPTVoidValue, XWorldAccuracy = CPTVoidValue;
    double YWorld = CPTVoidValue, YWorldAccuracy = CPTVoidValue;
    double XLocal = 0.0, YLocal = 0.0;
    std::int32_t ObjectId = 0;
    std::string StartDate;
    std::string StartTime;
    std::string OwnLevelText;
    std::string ClientName = "Unknown";
    std::string ProjectName = "Unknown";
    std::string LocationName = "Unknown";
    std::uint8_t ExcavationType = 0;  // 0 test before excavation, 1 after
    std::uint8_t PileInstallType = 0; // 0..2
    std::uint8_t TimeOrderType = 0;   // TCPTTimeOrderType
    bool FitSymbolForSize = true;
    double SymbolSize = 1.0;
    bool GroundLevelNotMeasured = false;
    bool HasCorrectedDepth = false;
    bool WaterPressurePresent = false, FrictionPresent = false, FrictionNumberPresent = false;
    double LevelVoid = CPTVoidValue, QcVoid = CPTVoidValue, WaterPressureVoid = CPTVoidValue,
           FrictionVoid = CPTVoidValue, FrictionNumberVoid = CPTVoidValue, EquivalentQcVoid = CPTVoidValue;
    std::string XYCoordinateSystem = "Unknown";
    std::string Language = "NL";
    std::uint8_t GEFKind = 0;
    std::string AnalysisCode = "Unknown", MeasurementCode = "Unknown", ReportCode = "Unknown";
    // 0 NEN, 1 CUR, 2 3Type, 3 QcOnly, 4 UserDefined, 5 Undefined
    std::uint8_t InterpretationModel = 5;
    bool IsInterpretationModelStressDependent = false;
    bool IsElectric = true;
    bool EquivalentQcWanted = false;
    double DepthRange = 0.1;

private:
    struct CopyTag {};
    explicit TKCPTData(CopyTag);
    // Assign; with TakeRows the rows come from Source's array, which is left empty.
    void AssignFrom(const TKCPTData& Source, TCPTRowStore* TakeRows);
    TCPTRec& MutRow(int Index) { return Rows_.Edit().at(static_cast<std::size_t>(Index)); }
    void ResizeRows(int N);
    TCPTRec VoidRow() const;
    // ReadGEFFile of a file, or of the state an accepting check left (Checked not null).
    bool ReadGEFFileFrom(const std::string& FileName, TGefFile* Checked);

    bool WriteHeaderPart(TKTextWriter& F);
    bool WriteLocationPart(TKTextWriter& F);
    bool WriteGraphPart(TKTextWriter& F);
    bool WriteDataPart(TKTextWriter& F);
    void WriteMeasuredData(TKTextWriter& F);
    void ReadMeasuredTable(TKTextReader& F, int Version);
    void ReadOldRows(TKTextReader& F);

    // The extents of the valid rows, worked out once for the rows and void values they were
    // worked out from (TCPTRowStore::Revision): a report draws some 700 pictures of a project of
    // 350 CPTs, each with the qc and pore-pressure scale of all of them.
    struct TRowExtents {
        std::uint64_t Revision = 0;
        int RowCount = -1;
        double LevelVoid = 0.0, QcVoid = 0.0, WaterPressureVoid = 0.0;
        double TopLevel = 0.0, BottomLevel = 0.0, MaxQc = 0.0, MaxWaterPressure = 0.0;
    };
    TRowExtents RowExtents() const;

    TCPTRowStore Rows_;
    int RowCount_ = 0;
    int ColumnCount_ = 0;
    mutable std::mutex extentsLock_;
    mutable TRowExtents extents_;
};

// Today's date as "yyyy-mm-dd".
std::string CPTTodayText();

// While it lives, a CPT block this thread reads from a text (ReadFromTextFile) that holds the
// same rows as an offered CPT of its name takes that CPT's row array in place of the one it read
// (ShareRowsIfEqual): the rows of one CPT at a time are read, the rest are the offered ones. The
// offered CPTs must outlive the donor. Donors nest; the innermost one offers.
class TCPTRowDonor {
public:
    explicit TCPTRowDonor(const std::vector<const TKCPTData*>& CPTs);
    ~TCPTRowDonor();
    TCPTRowDonor(const TCPTRowDonor&) = delete;
    TCPTRowDonor& operator=(const TCPTRowDonor&) = delete;
    // The CPTs read meanwhile that took an offered array.
    int SharedCount() const { return shared_; }
    // The reader's call for a CPT it has read: shares an equal offered array when a donor lives.
    static void Offer(TKCPTData& Read);

private:
    std::unordered_multimap<std::string, const TKCPTData*> byName_;
    TCPTRowDonor* previous_ = nullptr;
    int shared_ = 0;
};
