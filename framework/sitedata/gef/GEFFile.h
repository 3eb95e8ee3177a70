// Our reader of GEF files (the Dutch Geotechnical Exchange Format: GEF-CPT-Report and
// GEF-BORE-Report), with the query operations the CPT and borehole imports call on it.
//
// Usage:
//
//   TGefFile Gef;                                  // an empty state, as after init_gef()
//   if (Gef.read_gef(path) == 1) {                 // the file could be read and looks like GEF
//       if (Gef.test_gef("Header") == 1 && Gef.test_gef("Data") == 1) {
//           int n = Gef.get_column();              // "#COLUMN= n"
//           double qc = Gef.get_data(2, 1);        // column 2 of the first scan
//       }
//       while (int code = Gef.get_error_code())    // the messages of the tests run so far
//           messages.push_back(Gef.get_error_text(code));
//   }
//   Gef.free_gef();                                // back to the empty state
//
// The operation names are those of the GEF library that the imports were written against; every
// "_flag" operation returns 1 when the item exists and 0 otherwise, and an item is meant to be read
// only after its flag returned 1 (reading an absent one gives an empty text or 0).
//
// Reading rules (the file's bytes are decoded as UTF-8 when they are valid UTF-8, else as
// Windows-1252, so no byte is lost):
// - the header is the lines "#KEYWORD= field, field, ..." up to "#EOH="; keywords are taken in any
//   letter case, with or without blanks around the "="; CR LF, LF and a lone CR end a line;
// - the data block follows "#EOH="; values are split at the "#COLUMNSEPARATOR" character (blanks
//   and tabs when there is none, and blanks around a separator are ignored), scans end at the
//   "#RECORDSEPARATOR" character or at the end of the line, a separator at the end of a scan does
//   not make an extra column, blank lines are skipped; numbers use "." as decimal separator;
// - the first "#COLUMN" values of a scan are its numbers; what follows are text fields (GEF-BORE),
//   written in quotes ('...' or "...") or bare; scans are numbered from 1.
//
// Error levels (get_error_level_all): -1 none; fatal: 1 (a required header record is missing or
// unreadable), 2 (not a GEF file, unreadable, no end of header), 11 (a data value is missing or is
// no number), 12 (no data); logged warnings: 3 (header), 13 (data), 23 (CPT report); notes that are
// not logged: 5, 15, 25; 21: the file cannot be read as a CPT report (no CPT code, a column
// layout that is no CPT). A test fails (test_gef returns 0) on levels 1, 2, 11, 12 and 21.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "GEFTypes.h"

class TGefCodeTexts;
class TKBoundedFile;

class TGefFile {
public:
    TGefFile();
    ~TGefFile();
    TGefFile(const TGefFile&) = delete;
    TGefFile& operator=(const TGefFile&) = delete;

    // --- library state -------------------------------------------------------------------
    // Clears every parsed item, message and loaded code text.
    void init_gef();
    // Reads and parses a file; 1 when the file could be read and is a GEF file (a header, even
    // a faulty one), 0 otherwise. Any earlier state is cleared first. Never throws.
    int read_gef(const std::filesystem::path& FileName);
    // Reads only the header of a file (up to "#EOH="), as read_gef does, without its data block;
    // for looking at the codes of a file without reading it all.
    int read_gef_header(const std::filesystem::path& FileName);
    // The same as read_gef on a file the caller opened through the program's opener
    // (TKBoundedFile): what was opened is read, also when another file has taken its name since;
    // a file that has become shorter or longer since it was opened is refused (another program
    // is rewriting it).
    int read_gef_opened(TKBoundedFile& File);
    // The same as read_gef on bytes in memory; `name` stands for the file name in messages.
    int read_gef_bytes(std::string_view bytes, const std::string& name = "<memory>");
    void free_gef() { init_gef(); }

    // --- checks --------------------------------------------------------------------------
    // Runs a test: "Header", "Data" or "GEF-CPT-Report" (letter case ignored); 1 when it passes.
    // Its messages join the pending messages. An unknown test name fails with level 2.
    int test_gef(std::string_view TestName);
    // Forgets the tests run so far and their pending messages: the state is again as the read
    // left it (with the data block parsed if a test needed it), so that a second reader of the
    // same file runs its own tests without reading and parsing the file again. Meant for a file
    // that was read and tested under known test names (those add no message of their own).
    void restart_tests();
    // The worst level of the messages of every test run since the file was read; -1 for none.
    int get_error_level_all() const;
    // The next pending message code; 0 when none is left.
    int get_error_code();
    // The text of a message code ("Error in line 12: ..."); empty for an unknown code.
    std::string get_error_text(int Code) const;
    // Writes the messages of the tests run so far, notes excepted, and then the lines of `Extra` to
    // a log file (through a temporary file renamed into place), in the encoding the file was read
    // in: UTF-8 (with the file's byte-order mark when it had one) or Windows-1252, with CR LF.
    // Returns 1 when written; 0 when it could not be.
    int write_error_log(const std::filesystem::path& LogFileName,
                        const std::vector<std::string>& Extra = {}) const;
    // Every message found while reading, whether or not its test has run (for tests and tools).
    const std::vector<TGefDiagnostic>& Diagnostics() const
    {
        EnsureData();
        return diagnostics_;
    }

    // --- codes ---------------------------------------------------------------------------
    int get_procedurecode_flag() const { return CodeFlag(TGefCodeKind::Procedure); }
    std::string get_procedurecode_code() const { return CodeOf(TGefCodeKind::Procedure).Code; }
    int get_procedurecode_release() const { return CodeOf(TGefCodeKind::Procedure).Release; }
    int get_procedurecode_versie() const { return CodeOf(TGefCodeKind::Procedure).Version; }
    int get_procedurecode_update() const { return CodeOf(TGefCodeKind::Procedure).Update; }
    std::string get_procedurecode_isoref() const { return CodeOf(TGefCodeKind::Procedure).IsoRef; }
    int get_reportcode_flag() const { return CodeFlag(TGefCodeKind::Report); }
    std::string get_reportcode_code() const { return CodeOf(TGefCodeKind::Report).Code; }
    int get_reportcode_release() const { return CodeOf(TGefCodeKind::Report).Release; }
    int get_reportcode_versie() const { return CodeOf(TGefCodeKind::Report).Version; }
    int get_reportcode_update() const { return CodeOf(TGefCodeKind::Report).Update; }
    std::string get_reportcode_isoref() const { return CodeOf(TGefCodeKind::Report).IsoRef; }
    int get_analysiscode_flag() const { return CodeFlag(TGefCodeKind::Analysis); }
    std::string get_analysiscode_code() const { return CodeOf(TGefCodeKind::Analysis).Code; }
    int get_analysiscode_release() const { return CodeOf(TGefCodeKind::Analysis).Release; }
    int get_analysiscode_versie() const { return CodeOf(TGefCodeKind::Analysis).Version; }
    int get_analysiscode_update() const { return CodeOf(TGefCodeKind::Analysis).Update; }
    std::string get_analysiscode_isoref() const { return CodeOf(TGefCodeKind::Analysis).IsoRef; }
    int get_measurementcode_flag() const { return CodeFlag(TGefCodeKind::Measurement); }
    std::string get_measurementcode_code() const { return CodeOf(TGefCodeKind::Measurement).Code; }
    int get_measurementcode_release() const { return CodeOf(TGefCodeKind::Measurement).Release; }
    int get_measurementcode_versie() const { return CodeOf(TGefCodeKind::Measurement).Version; }
    int get_measurementcode_update() const { return CodeOf(TGefCodeKind::Measurement).Update; }
    std::string get_measurementcode_isoref() const { return CodeOf(TGefCodeKind::Measurement).IsoRef; }

    // --- numbered records ----------------------------------------------------------------
    // Variables: value, unit ("eenheid") and quantity ("grootheid"); texts: text and remark.
    int VarFlag(TGefRecordKind kind, int n) const;
    double VarValue(TGefRecordKind kind, int n) const;
    std::string VarUnit(TGefRecordKind kind, int n) const;
    std::string VarQuantity(TGefRecordKind kind, int n) const;
    int TextFlag(TGefRecordKind kind, int n) const;
    // The highest record number of that kind; 0 when there is none.
    int LastRecordNumber(TGefRecordKind kind) const;
    std::string TextText(TGefRecordKind kind, int n) const;
    std::string TextRemark(TGefRecordKind kind, int n) const;

#define PYLORA_GEF_VAR(name, kind)                                                                           \
    int get_##name##_flag(int n) const                                                                       \
    {                                                                                                        \
        return VarFlag(TGefRecordKind::kind, n);                                                             \
    }                                                                                                        \
    double get_##name##_waarde(int n) const                                                                  \
    {                                                                                                        \
        return VarValue(TGefRecordKind::kind, n);                                                            \
    }                                                                                                        \
    std::string get_##name##_eenheid(int n) const                                                            \
    {                                                                                                        \
        return VarUnit(TGefRecordKind::kind, n);                                                             \
    }                                                                                                        \
    std::string get_##name##_grootheid(int n) const                                                          \
    {                                                                                                        \
        return VarQuantity(TGefRecordKind::kind, n);                                                         \
    }
#define PYLORA_GEF_TEXT(name, kind)                                                                          \
    int get_##name##_flag(int n) const                                                                       \
    {                                                                                                        \
        return TextFlag(TGefRecordKind::kind, n);                                                            \
    }                                                                                                        \
    std::string get_##name##_tekst(int n) const                                                              \
    {                                                                                                        \
        return TextText(TGefRecordKind::kind, n);                                                            \
    }                                                                                                        \
    std::string get_##name##_toelichting(int n) const                                                        \
    {                                                                                                        \
        return TextRemark(TGefRecordKind::kind, n);                                                          \
    }
    PYLORA_GEF_VAR(measurementvar, MeasurementVar)
    PYLORA_GEF_VAR(analysisvar, AnalysisVar)
    PYLORA_GEF_VAR(filingvar, FilingVar)
    PYLORA_GEF_VAR(reportvar, ReportVar)
    PYLORA_GEF_VAR(specimenvar, SpecimenVar)
    PYLORA_GEF_TEXT(measurementtext, MeasurementText)
    PYLORA_GEF_TEXT(analysistext, AnalysisText)
    PYLORA_GEF_TEXT(filingtext, FilingText)
    PYLORA_GEF_TEXT(reporttext, ReportText)
    PYLORA_GEF_TEXT(specimentext, SpecimenText)
#undef PYLORA_GEF_VAR
#undef PYLORA_GEF_TEXT

    // --- columns -------------------------------------------------------------------------
    int get_column_flag() const
    {
        return columnCountPresent_ ? 1 : 0;
    }
    int get_column() const
    {
        return columnCount_;
    }
    int get_columninfo_flag(int n) const;
    std::string get_columninfo_eenheid(int n) const;
    std::string get_columninfo_grootheid(int n) const;
    int get_columninfo_nummer(int n) const;
    // No void exists for column numbers of 0 or below.
    int get_columnvoid_flag(int n) const;
    double get_columnvoid(int n) const;

    // --- identification ------------------------------------------------------------------
    int get_testid_flag() const
    {
        return testId_.Present;
    }
    std::string get_testid() const
    {
        return testId_.Value;
    }
    int get_projectid_flag() const
    {
        return projectId_.Present;
    }
    std::string get_projectid_type() const
    {
        return projectId_.Type;
    }
    std::string get_projectid_nummer() const
    {
        return projectId_.Number;
    }
    std::string get_projectid_subproject() const
    {
        return projectId_.SubProject;
    }
    int get_fileowner_flag() const
    {
        return fileOwner_.Present;
    }
    std::string get_fileowner() const
    {
        return fileOwner_.Value;
    }
    int get_filedate_flag() const
    {
        return fileDate_.Present;
    }
    int get_filedate_jaar() const
    {
        return fileDate_.Year;
    }
    int get_filedate_maand() const
    {
        return fileDate_.Month;
    }
    int get_filedate_dag() const
    {
        return fileDate_.Day;
    }
    int get_gefid_flag() const
    {
        return gefId_.Present;
    }
    int get_gefid_release() const
    {
        return gefId_.Release;
    }
    int get_gefid_versie() const
    {
        return gefId_.Version;
    }
    int get_gefid_update() const
    {
        return gefId_.Update;
    }
    int get_companyid_flag() const
    {
        return companyId_.Present;
    }
    std::string get_companyid_naam() const
    {
        return companyId_.Name;
    }
    std::string get_companyid_nummer() const
    {
        return companyId_.Number;
    }
    int get_companyid_landcode() const
    {
        return companyId_.CountryCode;
    }
    int get_projectname_flag() const
    {
        return projectName_.Present;
    }
    std::string get_projectname() const
    {
        return projectName_.Value;
    }
    int get_objectid_flag() const
    {
        return objectId_.Present;
    }
    int get_objectid() const
    {
        return objectId_.Value;
    }
    int get_language_flag() const
    {
        return language_.Present;
    }
    std::string get_language() const
    {
        return language_.Value;
    }

    // --- position ------------------------------------------------------------------------
    int get_zid_flag() const
    {
        return zId_.Present;
    }
    int get_zid_hoogtetype() const
    {
        return zId_.Code;
    }
    double get_zid_z() const
    {
        return zId_.Z;
    }
    double get_zid_epsz() const
    {
        return zId_.EpsZ;
    }
    int get_xyid_flag() const
    {
        return xyId_.Present;
    }
    int get_xyid_kaarttype() const
    {
        return xyId_.Code;
    }
    double get_xyid_x() const
    {
        return xyId_.X;
    }
    double get_xyid_y() const
    {
        return xyId_.Y;
    }
    double get_xyid_epsx() const
    {
        return xyId_.EpsX;
    }
    double get_xyid_epsy() const
    {
        return xyId_.EpsY;
    }

    // --- time ----------------------------------------------------------------------------
    int get_startdate_flag() const
    {
        return startDate_.Present;
    }
    int get_startdate_jaar() const
    {
        return startDate_.Year;
    }
    int get_startdate_maand() const
    {
        return startDate_.Month;
    }
    int get_startdate_dag() const
    {
        return startDate_.Day;
    }
    int get_starttime_flag() const
    {
        return startTime_.Present;
    }
    int get_starttime_uur() const
    {
        return startTime_.Hour;
    }
    int get_starttime_minuut() const
    {
        return startTime_.Minute;
    }
    double get_starttime_seconde() const
    {
        return startTime_.Second;
    }

    // --- data ----------------------------------------------------------------------------
    int get_firstscan_flag() const
    {
        return firstScan_ > 0 ? 1 : 0;
    }
    int get_firstscan() const
    {
        return firstScan_ > 0 ? firstScan_ : 1;
    }
    // The number of scans in the data block (the data count, whatever "#LASTSCAN" says).
    int get_lastscan() const
    {
        return get_nr_scans();
    }
    int get_nr_scans() const;
    // The number in column `Column` (1..get_column()) of scan `Scan` (1..get_nr_scans());
    // EGefError for any other column or scan.
    double get_data(int Column, int Scan) const
    {
        EnsureData();
        if (Column >= 1 && Column <= columnCount_ && Scan >= 1 &&
            static_cast<std::size_t>(Scan) <= scanCount_) {
            const double v =
                values_[static_cast<std::size_t>(Scan - 1) * static_cast<std::size_t>(columnCount_) +
                        static_cast<std::size_t>(Column - 1)];
            if (!std::isnan(v)) return v; // NaN: a value that could not be read
        }
        return DataError(Column, Scan);
    }

    // --- writing back into the state ---------------------------------------------------------
    void set_xyid(int Code, double X, double Y, double XAccuracy, double YAccuracy);
    void set_zid(int Code, double Z, double ZAccuracy);
    void set_startdate(int Year, int Month, int Day);
    void set_projectid(const std::string& Type, const std::string& Number, const std::string& SubProject);
    void set_objectid(int Id);
    void set_language(const std::string& Code);
    void set_testid(const std::string& Id);
    void set_measurementvar(int n, float Value, const std::string& Unit, const std::string& Quantity);
    void set_analysistext(int n, const std::string& Text, const std::string& Remark);
    void set_measurementtext(int n, const std::string& Text, const std::string& Remark);
    void set_reporttext(int n, const std::string& Text, const std::string& Remark);

    // --- GEF-BORE --------------------------------------------------------------------------
    // 1 when the report or procedure code names a GEF-BORE file.
    int gbr_is_gbr() const;
    // Whether a scan has text fields, the number of them, and field `Field` (from 1) as written
    // (without its quotes).
    int get_columntext_text_flag(int Scan) const;
    int get_columntext_nr_fields(int Scan) const;
    int get_columntext_text_field_flag(int Scan, int Field) const;
    std::string get_columntext_text_field(int Scan, int Field) const;
    // Item `Item` (from 1) of a text split at any of the characters of `Separators` (empty
    // items between two separators do not count).
    static int get_columntext_text_field_item_flag(std::string_view FieldText, int Item,
                                                   std::string_view Separators);
    static std::string get_columntext_text_field_item(std::string_view FieldText, int Item,
                                                      std::string_view Separators);
    // The code-text file: 1 when it was loaded (a missing or unreadable file gives 0).
    int load_codetexts(const std::filesystem::path& Path);
    void free_codetexts();
    // The description of the codes of a text (items separated by blanks or apostrophes), its
    // parts joined with `Separator`; codes not in the code-text file are kept as written.
    std::string gbr_code2text(std::string_view CodeText, std::string_view Separator) const;
    // A NEN 5104 soil code split into its parts, separated by blanks, the main soil first
    // ("Kz3g2" gives "K z3 g2").
    static std::string gbr_NEN5104_splits(std::string_view Code);
    // The further description strings of a scan: its text fields after the second, as written.
    int gbr_get_nr_additional_strings(int Scan) const;
    std::string gbr_get_additional_string(int Scan, int k) const;

    // The kind of a code text: 4 "GEF-CPT-REPORT" or "CPT-REPORT", 6 "CPT-A...", 5 "CPT-M...",
    // 1 "GEF-BORE-REPORT", 2 "BORE-A...", 3 "BORE-M...", 7 "GEF-TAMBRI-INVOER", 0 anything else
    // (blanks removed and letter case ignored first).
    static int CodeKind(std::string_view Code);
    // Whether a message (as get_error_text gives it) tells of a header record ignored because a
    // field holds only "-", the national register's "not determined" ('24, -, MPa, ...' or
    // '-, -, -'): such records are many and expected, and summaries count them.
    static bool IsPlaceholderMessage(std::string_view Message);

    // --- other header records --------------------------------------------------------------
    // The value (after "=") of the first header record of that keyword (upper case, without "#"),
    // trimmed; empty when absent. `HasRecord` tells whether it exists.
    bool HasRecord(std::string_view Keyword) const;
    std::string RecordValue(std::string_view Keyword) const;
    // The file name given to read_gef.
    const std::string& FileName() const
    {
        return fileName_;
    }
    // The column and record separators of the data block (' ' for blanks, '\0' for none).
    char ColumnSeparator() const
    {
        return columnSeparator_;
    }
    char RecordSeparator() const
    {
        return recordSeparator_;
    }

private:
    struct CodeRec {
        bool Present = false;
        std::string Code;
        int Release = 0, Version = 0, Update = 0;
        std::string IsoRef;
    };
    struct VarRec {
        double Value = 0.0;
        std::string Unit, Quantity;
    };
    struct TextRec {
        std::string Text, Remark;
    };
    struct ColumnInfo {
        std::string Unit, Quantity;
        int Number = 0;
    };
    struct Record {
        std::string Keyword;
        std::string Value;
        int Line = 0;
    };
    struct StringItem {
        int Present = 0;
        std::string Value;
    };
    struct Date {
        int Present = 0;
        int Year = 0, Month = 0, Day = 0;
    };

    int CodeFlag(TGefCodeKind kind) const
    {
        return codes_[static_cast<int>(kind)].Present ? 1 : 0;
    }
    const CodeRec& CodeOf(TGefCodeKind kind) const
    {
        return codes_[static_cast<int>(kind)];
    }
    const VarRec* FindVar(TGefRecordKind kind, int n) const;
    const TextRec* FindText(TGefRecordKind kind, int n) const;

    // The number fields from `first` on of a header record whose layout asks for `minCount` to
    // `maxCount` numbers, read as they stand and, where they pair up, as numbers written with
    // decimal commas.
    struct NumberFields {
        enum Kind {
            Plain,     // the fields are the numbers
            Comma,     // only the reading with decimal commas fits the layout
            Ambiguous, // both fit: whole numbers only, twice as many as the numbers of the other reading
            TooMany,   // more fields than the layout has, and no reading with decimal commas
            TooFew,    // fewer fields than the layout asks for
            NoNumber,  // a field that is no number
        } Of = Plain;
        std::vector<double> Values;      // Plain, Ambiguous: the fields read as they stand
        std::vector<double> CommaValues; // Comma, Ambiguous: the pairs read with decimal commas
        std::string CommaText;           // CommaValues as written with decimal points
        bool HasPoint = false;           // a field holds a decimal point
        std::string Bad;                 // NoNumber: the field
    };
    static NumberFields ReadNumberFields(std::vector<std::string_view> f, std::size_t first,
                                         std::size_t minCount, std::size_t maxCount);
    // A #ZID= or #XYID= that reads both ways; settled when the whole header has been read.
    struct PendingRecord {
        bool Active = false;
        Record Rec;
        NumberFields Numbers;
        int Code = 0;
    };

    void Add(TGefDiagnostic::Test test, int level, int line, std::string text) const;
    int ParseBytes();
    void ParseHeader();
    void ParseRecord(const Record& r, bool first);
    // The numbers of a record as TNumberFields found them: true when they can be used; otherwise
    // a message naming the record (an error when the record is `required`, else a warning).
    bool NumbersRead(const Record& r, const NumberFields& nf, const std::string& layout, bool required);
    void ResolveAmbiguousRecords();
    void SetXY(int code, const std::vector<double>& v);
    void CheckHeader();
    void CheckCptReport();
    std::size_t TextIndex(int Scan, int Field) const;

    std::string fileName_;
    bool read_ = false;
    mutable std::vector<TGefDiagnostic> diagnostics_;
    bool testRun_[3] = {false, false, false};
    std::vector<int> pending_;
    std::size_t pendingPos_ = 0;

    std::vector<Record> records_;
    std::map<std::string, std::size_t, std::less<>> firstRecord_;
    bool headerEnded_ = false;

    CodeRec codes_[4];
    std::map<int, VarRec> vars_[10];
    std::map<int, TextRec> texts_[10];
    std::map<int, ColumnInfo> columnInfo_;
    std::map<int, double> columnVoid_;
    bool columnCountPresent_ = false;
    int columnCount_ = 0;
    StringItem testId_, fileOwner_, projectName_, language_;
    struct {
        int Present = 0;
        std::string Type, Number, SubProject;
    } projectId_;
    Date fileDate_, startDate_;
    struct {
        int Present = 0;
        int Release = 0, Version = 0, Update = 0;
    } gefId_;
    struct {
        int Present = 0;
        std::string Name, Number;
        int CountryCode = 0;
    } companyId_;
    struct {
        int Present = 0;
        int Value = 0;
    } objectId_;
    struct {
        int Present = 0;
        int Code = 0;
        double Z = 0.0, EpsZ = 0.0;
    } zId_;
    struct {
        int Present = 0;
        int Code = 0;
        double X = 0.0, Y = 0.0, EpsX = 0.0, EpsY = 0.0;
    } xyId_;
    struct {
        int Present = 0;
        int Hour = 0, Minute = 0;
        double Second = 0.0;
    } startTime_;
    PendingRecord pendingZ_, pendingXY_;
    int pointRecords_ = 0, commaRecords_ = 0; // number records written with decimal points / commas
    int firstScan_ = 0;
    long long lastScanHeader_ = -1;
    char columnSeparator_ = ' ';
    char recordSeparator_ = '\0';

    // The file's bytes; the data block is parsed from them on first use.
    TGefBuffer buffer_;
    const char* data_ = nullptr;
    std::size_t size_ = 0;
    std::string_view Bytes() const
    {
        return {data_, size_};
    }
    void ReleaseBytes();
    mutable int dataUtf8_ = -1; // whether the data block is valid UTF-8; -1: not looked at yet
    // The file through the program's opener (a CPT file's limit); nothing, with the reason among
    // the messages, when it is refused or missing.
    std::optional<TKBoundedFile> OpenFile(const std::filesystem::path& FileName);
    // Reads the opened file whole; a file that becomes shorter or longer meanwhile is refused
    // (another program is rewriting it).
    int ReadOpened(TKBoundedFile& file);
    bool utf8_ = true;
    std::size_t dataStart_ = 0;
    int dataFirstLine_ = 0;
    void EnsureData() const
    {
        if (!dataParsed_) {
            dataParsed_ = true;
            ParseData();
        }
    }
    [[noreturn]] double DataError(int Column, int Scan) const;
    void ParseData() const;
    std::string DecodeField(std::string_view raw) const;

    mutable bool dataParsed_ = false;
    mutable std::size_t scanCount_ = 0;
    mutable std::vector<double, TGefLargeAllocator<double>>
        values_;                                    // scan-major, columnCount_ per scan; NaN: unreadable
    mutable std::vector<int> scanLine_;             // the line of each scan
    mutable std::vector<std::string> fields_;       // text fields of all scans
    mutable std::vector<std::uint32_t> fieldBegin_; // per scan: index of its first text field; one extra

    std::unique_ptr<TGefCodeTexts> codeTexts_;
};
