// The GEF-BORE import of TKBoring: a borehole read from a GEF-BORE file through our GEF reader.
#include <cmath>
#include <limits>

#include "GEFFile.h"
#include "MKBoring.h"
#include "MKBortekDefinition.h"
#include "MKGEFImport.h"
#include "MKNumbers.h"

namespace {

// A + ", " + B when A is not empty, else B.
std::string AppendCommaText(const std::string& a, const std::string& b)
{
    // Only an empty a drops the comma: "" and "31" give "31", but "A" and "" give "A, ", so later
    // parts keep their place.
    return a.empty() ? b : a + ", " + b;
}

std::string UpperAscii(std::string s)
{
    // Bytes outside a to z pass unchanged, so multi-byte UTF-8 characters survive.
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string TrimBlanks(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    // The bound e > b ends the scan for a text of blanks only, which gives an empty string.
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

std::string WithoutBlanks(const std::string& s)
{
    std::string r;
    for (char c : s)
        if (c != ' ' && c != '\t') r += c;
    return r;
}

// The first `n` characters of a UTF-8 text.
std::string FirstChars(const std::string& s, std::size_t n)
{
    std::size_t i = 0, count = 0;
    while (i < s.size() && count < n) {
        ++i;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so they are taken along without
        // being counted and the cut never splits a character. Four characters of which two take
        // two bytes give a result of six bytes.
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        ++count;
    }
    return s.substr(0, i);
}

std::int32_t RoundedInt32(double v)
{
    // Rounding goes to 64 bits first, so that the range test sees the whole value; a number too
    // large for 32 bits throws instead of wrapping.
    const std::int64_t r = RoundHalfEven(v);
    if (r < std::numeric_limits<std::int32_t>::min() || r > std::numeric_limits<std::int32_t>::max())
        throw EConvertError("The value " + FloatToStrPoint(v) + " does not fit a whole number.");
    return static_cast<std::int32_t>(r);
}

// The kind of a soil component by the letters of a NEN 5104 part; -1 leaves the kind unchanged.
int KindOfLetters(const std::string& rest)
{
    // An empty part is kind 0 and not -1, so components the code does not mention are reset
    // instead of keeping an earlier kind.
    if (rest.empty()) return 0;
    if (rest == "K") return 1;
    if (rest == "L" || rest == "S") return 2;
    if (rest == "V" || rest == "H") return 3;
    if (rest == "Z") return 5;
    if (rest == "G") return 6;
    return -1;
}

// The kind of the material after "NBE" (not described as a soil); -1 for none.
int KindOfMaterial(const std::string& code)
{
    if (code == "HU" || code == "AF") return 8;
    for (const char* c : {"PU", "AS", "BE", "BI", "BL", "BST", "GI", "GS"})
        if (code == c) return 9;
    for (const char* c : {"BLK", "KEI", "STN", "GES"})
        if (code == c) return 11;
    if (code == "HO") return 13;
    if (code == "SHE") return 14;
    if (code == "MER") return 10;
    if (code == "SI") return 12;
    return -1;
}

const char* const kItemSeparators = "' ";

} // namespace

// Runs the import as a chain in which each step needs the success of the one before, with a single
// exit so that free_gef is reached after a failure too. On failure LastError holds the reason, and
// the borehole may be partly filled. Only Messages and LastError are reset at the start: the
// record lists and samples are appended to, so a second read into the same object adds to what it
// already holds.
bool TKBoring::ReadGEFBoreFile(const std::string& FileName)
{
    Messages.clear();
    LastError.clear();
    TGefFile g;
    TGefOpenState open(g);
    // A failed read does not return here. Its reason is stored first, and the more general texts
    // further down are set only while LastError is empty, so they do not replace it.
    if (g.read_gef(FileName) != 1) {
        // The reader's own reason (no file, no GEF file, ...).
        LastError = g.Diagnostics().empty() ? "The file " + FileName + " could not be read."
                                            : g.Diagnostics().front().Text;
    }
    bool ok = g.gbr_is_gbr() == 1 || HasBoreCodes(g);
    if (!ok && LastError.empty()) LastError = "The file " + FileName + " is no GEF-BORE file.";
    int top = 0, bottom = 0, col8 = 0, col14 = 0, col15 = 0;
    if (ok) {
        ok = ReadGEFHeader(g);
        if (!ok && LastError.empty())
            LastError = "The file " + FileName + " lacks a required identification record.";
    }
    if (ok) ok = ReadGEFRecords(g);
    if (ok) ok = ReadGEFHeaderValues(g);
    if (ok) ok = FindGEFColumns(g, top, bottom, col8, col14, col15);
    if (ok) ok = ReadGEFColumnVoids(g, top, bottom, col8, col14, col15);
    // A data block with missing or unreadable values is not imported, whether or not the scans
    // concerned have text fields.
    if (ok && g.test_gef("Data") != 1) {
        ok = false;
        // Calls get_error_code until it gives 0, but keeps only the first text, and none at all
        // when an earlier step already left a reason.
        while (int code = g.get_error_code())
            if (LastError.empty()) LastError = g.get_error_text(code);
    }
    // The record holds at most 500 layers.
    if (g.get_nr_scans() > kMaxLayers) {
        ok = false;
        LastError = "The file " + FileName + " holds " + IntToStr(g.get_nr_scans()) + " layers; at most " +
                    IntToStr(kMaxLayers) + " can be read.";
    }
    if (ok) {
        // Language was filled by ReadGEFHeaderValues. With "EN" the search is for GEFBOREEN.DAT
        // first and then GEFBORENL.DAT; the fallback is reported as information and does not fail
        // the import.
        const std::string language = Language.empty() ? std::string("NL") : Language;
        std::string path;
        bool found = FindDataFile("GEFBORE" + language + ".DAT", path);
        if (!found && language != "NL") {
            found = FindDataFile("GEFBORENL.DAT", path);
            if (found)
                Messages.push_back({TKBoringMessage::Kind::Information,
                                    std::string("The file GEFBORE") + language + ".DAT" +
                                        " could not be found, " + "GEFBORENL.DAT" + " is used in stead."});
        }
        if (found) {
            // The code texts are loaded just around ReadGEFData. That method turns a
            // std::exception into a false result, so free_codetexts still follows when a layer
            // cannot be read.
            g.load_codetexts(path);
            ok = ReadGEFData(g, top, bottom, col8, col14, col15);
            g.free_codetexts();
        } else {
            Messages.push_back(
                {TKBoringMessage::Kind::Information, "The file GEFBORENL.DAT could not be found."});
            LastError = "The file GEFBORENL.DAT could not be found.";
            ok = false;
        }
    }
    if (ok) {
        Source = 1;
        // The first code that yields a kind other than 0 wins, in the order report, analysis,
        // procedure. If none does, a procedure code that merely contains GEF-BORE counts as
        // gkBoreM; otherwise the kind stays 0.
        int kind = 0;
        if (g.get_reportcode_flag() == 1) kind = GEFCodeKind(g.get_reportcode_code());
        if (kind == 0 && g.get_analysiscode_flag() == 1) kind = GEFCodeKind(g.get_analysiscode_code());
        if (kind == 0 && g.get_procedurecode_flag() == 1) kind = GEFCodeKind(g.get_procedurecode_code());
        if (kind == 0 && g.get_procedurecode_flag() == 1 &&
            UpperAscii(g.get_procedurecode_code()).find("GEF-BORE") != std::string::npos)
            kind = gkBoreM;
        GEFKind = static_cast<std::uint8_t>(kind);
        // A reason stored along the way, for instance by the read itself, must not outlive a
        // successful import. Messages are kept, so the caller can still show the warnings.
        LastError.clear();
    }
    g.free_gef();
    return ok;
}

// Second chance for a file that gbr_is_gbr does not recognise. The report code must equal one of
// two names after trimming and upper-casing; the analysis and measurement codes are judged by
// GEFCodeKind; last, a procedure code containing GEF-BORE in any letter case is enough.
bool TKBoring::HasBoreCodes(TGefFile& g)
{
    bool result = false;
    if (g.get_reportcode_flag() == 1) {
        const std::string code = UpperAscii(TrimBlanks(g.get_reportcode_code()));
        result = code == "GEF-BORE-MEASUREMENT" || code == "GEF-BORE-ANALYSIS";
    }
    const std::string procedure =
        g.get_procedurecode_flag() == 1 ? g.get_procedurecode_code() : std::string();
    // The procedure code can stand in for the analysis code, but only when the file has an
    // analysis code record; the measurement test below follows the same pattern.
    if (!result && g.get_analysiscode_flag() == 1)
        result = GEFCodeKind(g.get_analysiscode_code()) == gkBoreA || GEFCodeKind(procedure) == gkBoreA;
    if (!result && g.get_measurementcode_flag() == 1)
        result = GEFCodeKind(g.get_measurementcode_code()) == gkBoreM || GEFCodeKind(procedure) == gkBoreM;
    if (!result && g.get_procedurecode_flag() == 1)
        result = UpperAscii(procedure).find("GEF-BORE") != std::string::npos;
    return result;
}

// Reads the identification records. A missing required record returns false with LastError left
// empty, and ReadGEFBoreFile then supplies the general text; an exception leaves its own text
// instead. The measurement code and the two measurement texts are optional and do not affect the
// result.
bool TKBoring::ReadGEFHeader(TGefFile& g)
{
    try {
        if (g.get_testid_flag() != 1) return false;
        SetName(g.get_testid());
        if (g.get_measurementcode_flag() == 1) {
            const std::string code = g.get_measurementcode_code();
            MeasurementCode = code + ", " + IntToStr(g.get_measurementcode_release()) + ", " +
                              IntToStr(g.get_measurementcode_versie()) + ", " +
                              IntToStr(g.get_measurementcode_update()) + ", " +
                              g.get_measurementcode_isoref();
            // The bare code is compared, without the release numbers joined to it above. "MCT NEN
            // 5104" becomes "MCTNEN5104" and gives 1, any other code gives 3, and without the
            // record the field keeps its value.
            DescriptionStandard = UpperAscii(WithoutBlanks(code)) == "MCTNEN5104" ? 1 : 3;
        }
        if (g.get_projectid_flag() != 1) return false;
        ProjectId = g.get_projectid_type();
        ProjectNumber = g.get_projectid_nummer();
        ProjectSubNumber = g.get_projectid_subproject();
        if (g.get_fileowner_flag() != 1) return false;
        FileOwner = g.get_fileowner();
        if (g.get_filedate_flag() != 1) return false;
        // Month and day are not padded: 7 March 2004 becomes "2004-3-7".
        FileDate = IntToStr(g.get_filedate_jaar()) + "-" + IntToStr(g.get_filedate_maand()) + "-" +
                   IntToStr(g.get_filedate_dag());
        if (g.get_gefid_flag() != 1) return false;
        GEFRelease = g.get_gefid_release();
        GEFVersionNumber = g.get_gefid_versie();
        GEFUpdate = g.get_gefid_update();
        GEFVersion = AppendCommaText(AppendCommaText(IntToStr(GEFRelease), IntToStr(GEFVersionNumber)),
                                     IntToStr(GEFUpdate));
        if (g.get_companyid_flag() != 1) return false;
        CompanyId = AppendCommaText(AppendCommaText(g.get_companyid_naam(), g.get_companyid_nummer()),
                                    IntToStr(g.get_companyid_landcode()));
        if (g.get_column_flag() != 1) return false;
        ColumnCount = g.get_column();
        if (g.get_measurementtext_flag(9) == 1) MeasurementText9 = g.get_measurementtext_tekst(9);
        if (g.get_measurementtext_flag(6) == 1)
            MeasurementText6 = FirstChars(g.get_measurementtext_tekst(6), 4);
        return true;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}

// Keeps each record that is present as one line of text, starting with its number because the
// numbering may have gaps. Records that ReadGEFHeaderValues also puts into fields of their own
// appear here as well. An exception fails the import and leaves the lists as far as they were
// filled.
bool TKBoring::ReadGEFRecords(TGefFile& g)
{
    try {
        // A variable 13 with value 2.5 and unit m gives "13, 2.5, m, " followed by its quantity.
        auto var = [&](std::vector<std::string>& list, TGefRecordKind kind, int n) {
            if (g.VarFlag(kind, n) == 1)
                list.push_back(AppendCommaText(
                    AppendCommaText(AppendCommaText(IntToStr(n), FloatToStrPoint(g.VarValue(kind, n))),
                                    g.VarUnit(kind, n)),
                    g.VarQuantity(kind, n)));
        };
        auto text = [&](std::vector<std::string>& list, TGefRecordKind kind, int n) {
            if (g.TextFlag(kind, n) == 1)
                list.push_back(AppendCommaText(AppendCommaText(IntToStr(n), g.TextText(kind, n)),
                                               g.TextRemark(kind, n)));
        };
        // The numbers are probed one by one, so the lists end up in ascending order; a record
        // numbered above 1500 is not kept.
        for (int n = 1; n <= 1500; ++n) {
            var(MeasurementVars, TGefRecordKind::MeasurementVar, n);
            text(MeasurementTexts, TGefRecordKind::MeasurementText, n);
            var(AnalysisVars, TGefRecordKind::AnalysisVar, n);
            text(AnalysisTexts, TGefRecordKind::AnalysisText, n);
            var(FilingVars, TGefRecordKind::FilingVar, n);
            text(FilingTexts, TGefRecordKind::FilingText, n);
            var(ReportVars, TGefRecordKind::ReportVar, n);
            text(ReportTexts, TGefRecordKind::ReportText, n);
            var(SpecimenVars, TGefRecordKind::SpecimenVar, n);
            text(SpecimenTexts, TGefRecordKind::SpecimenText, n);
        }
        for (int n = 1; n <= 250; ++n)
            if (g.get_columninfo_flag(n) == 1)
                ColumnInfos.push_back(
                    AppendCommaText(AppendCommaText(AppendCommaText(IntToStr(n), g.get_columninfo_eenheid(n)),
                                                    g.get_columninfo_grootheid(n)),
                                    IntToStr(g.get_columninfo_nummer(n))));
        return true;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}

// Reads the optional header values; an absent record generally leaves its field as it was. The
// order matters: the ground level must be known before ReadGEFSamples turns depths into levels,
// and Language before ReadGEFBoreFile picks the code text file.
bool TKBoring::ReadGEFHeaderValues(TGefFile& g)
{
    try {
        // Cleared only after both coordinates are read, so an exception in between leaves the
        // position marked as missing.
        XYMissing = true;
        const bool hasZ = g.get_zid_flag() == 1;
        if (hasZ) {
            const std::string name = GEFHeightSystemName(g.get_zid_hoogtetype());
            // A height type without a known name keeps the present HeightSystem.
            if (!name.empty()) HeightSystem = name;
            GroundLevel = g.get_zid_z();
            GroundLevelAccuracy = AccuracyOf(g.get_zid_epsz(), GroundLevel);
            GroundLevelMissing = false;
        } else {
            // The 0.0 is provisional: ReadGEFData replaces it by the top of layer 1 once the
            // layers are read, while GroundLevelMissing stays set.
            GroundLevelMissing = true;
            GroundLevel = 0.0;
        }
        const bool hasXY = g.get_xyid_flag() == 1;
        if (hasXY) {
            const std::string name = GEFCoordinateSystemName(g.get_xyid_kaarttype());
            if (!name.empty()) XYCoordinateSystem = name;
            WorldX = g.get_xyid_x();
            XWorldAccuracy = AccuracyOf(g.get_xyid_epsx(), WorldX);
            WorldY = g.get_xyid_y();
            YWorldAccuracy = AccuracyOf(g.get_xyid_epsy(), WorldY);
            XAsRead = WorldX;
            YAsRead = WorldY;
            XYMissing = false;
            XText = FloatToStrPoint(WorldX);
            YText = FloatToStrPoint(WorldY);
        }
        if (g.get_objectid_flag() == 1) ObjectId = g.get_objectid();
        if (g.get_measurementtext_flag(16) == 1) MeasurementText16 = g.get_measurementtext_tekst(16);
        if (g.get_measurementtext_flag(5) == 1) MeasurementText5 = g.get_measurementtext_tekst(5);
        if (g.get_measurementvar_flag(13) == 1) MeasurementVar13 = g.get_measurementvar_waarde(13);
        if (g.get_measurementvar_flag(18) == 1) MeasurementVar18 = g.get_measurementvar_waarde(18);
        if (g.get_measurementtext_flag(1) == 1) MeasurementText1 = g.get_measurementtext_tekst(1);
        // Measurement text 2 takes precedence; the project name record serves only when that text
        // is absent.
        if (g.get_measurementtext_flag(2) == 1)
            ProjectName = g.get_measurementtext_tekst(2);
        else if (g.get_projectname_flag() == 1)
            ProjectName = g.get_projectname();
        if (g.get_reporttext_flag(202) == 1) ReportText202 = g.get_reporttext_tekst(202);
        if (g.get_measurementtext_flag(3) == 1) MeasurementText3 = g.get_measurementtext_tekst(3);
        if (g.get_measurementtext_flag(13) == 1) MeasurementText13 = g.get_measurementtext_tekst(13);
        // The free text names the height system when the file gives no type or type 0. It comes
        // after the type was looked up, so it overrides a name found for type 0. The coordinate
        // system below is handled the same way.
        if ((!hasZ || g.get_zid_hoogtetype() == 0) && g.get_measurementtext_flag(8) == 1)
            HeightSystem = g.get_measurementtext_tekst(8);
        if ((!hasXY || g.get_xyid_kaarttype() == 0) && g.get_measurementtext_flag(7) == 1)
            XYCoordinateSystem = g.get_measurementtext_tekst(7);
        if (g.get_language_flag() == 1) Language = g.get_language();
        // The result is kept until the end so that the remaining header values are read whatever
        // it is.
        const bool result = ReadGEFSamples(g);
        if (g.get_measurementvar_flag(19) == 1)
            MeasurementVar19 = RoundedInt32(g.get_measurementvar_waarde(19));
        if (g.get_measurementtext_flag(31) == 1) SetBoringMethod(g.get_measurementtext_tekst(31));
        if (g.get_measurementvar_flag(31) == 1) MeasurementVar31 = g.get_measurementvar_waarde(31);
        if (g.get_measurementvar_flag(32) == 1)
            MeasurementVar32 = RoundedInt32(g.get_measurementvar_waarde(32));
        if (g.get_reporttext_flag(206) == 1) ReportText206 = g.get_reporttext_tekst(206);
        return result;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}

// Specimen variable 1 gives the number of samples; without it there are none, which is no error.
// Sample k uses the record numbers 7k+4 to 7k+10 of both variables and texts: 11 to 17 for the
// first sample, 18 to 24 for the second.
bool TKBoring::ReadGEFSamples(TGefFile& g)
{
    if (g.get_specimenvar_flag(1) != 1) return true;
    const double count = g.get_specimenvar_waarde(1);
    // The test precedes the cast because converting a double beyond the 32-bit range is undefined;
    // such a value, or a NaN, gives 0. A fraction is cut off, so 3.9 gives 3.
    SampleCount = std::fabs(count) < 2147483647.0 ? static_cast<std::int32_t>(count) : 0;
    // Samples whose records all lie beyond the last specimen record of the file do not exist.
    const int last = std::max(g.LastRecordNumber(TGefRecordKind::SpecimenVar),
                              g.LastRecordNumber(TGefRecordKind::SpecimenText));
    // With a count of 1000 and 20 as the last record, samples 1 and 2 are visited and the third,
    // starting at 25, ends the loop. SampleCount keeps the 1000, so it can exceed the size of
    // Samples. The second test also stops 7 * k long before it could overflow on a huge count.
    for (int k = 1; k <= SampleCount && 7 * k + 4 <= last; ++k) {
        try {
            auto sample = std::make_unique<TKBoringSample>();
            const int b = 7 * k;
            // Both depths are needed; with only one of them the sample keeps its initial levels.
            if (g.get_specimenvar_flag(b + 4) == 1 && g.get_specimenvar_flag(b + 5) == 1) {
                const double t = g.get_specimenvar_waarde(b + 4), u = g.get_specimenvar_waarde(b + 5);
                sample->TopLevel = GroundLevelMissing ? 0.0 - t : GroundLevel - t;
                sample->BottomLevel = GroundLevelMissing ? 0.0 - u : GroundLevel - u;
            }
            if (g.get_specimenvar_flag(b + 6) == 1) sample->Value3 = g.get_specimenvar_waarde(b + 6);
            if (g.get_specimenvar_flag(b + 7) == 1) sample->Value4 = g.get_specimenvar_waarde(b + 7);
            if (g.get_specimentext_flag(b + 4) == 1) sample->Text1 = g.get_specimentext_tekst(b + 4);
            if (g.get_specimentext_flag(b + 5) == 1)
                sample->Date = StrToSampleDate(g.get_specimentext_tekst(b + 5));
            if (g.get_specimentext_flag(b + 6) == 1)
                sample->Time = StrToSampleTime(g.get_specimentext_tekst(b + 6));
            // Set when the whole text is G in either letter case; any other text clears it.
            if (g.get_specimentext_flag(b + 7) == 1)
                sample->FlagG = UpperAscii(g.get_specimentext_tekst(b + 7)) == "G";
            if (g.get_specimentext_flag(b + 8) == 1) sample->Text5 = g.get_specimentext_tekst(b + 8);
            if (g.get_specimentext_flag(b + 9) == 1)
                sample->FlagDik = UpperAscii(g.get_specimentext_tekst(b + 9)) == "DIK";
            if (g.get_specimentext_flag(b + 10) == 1) sample->Text7 = g.get_specimentext_tekst(b + 10);
            // Added only after all its fields are read, so an exception leaves no half-filled
            // sample in the list.
            Samples.push_back(std::move(sample));
        } catch (const std::exception&) {
            // This sample is skipped; the samples read before it stay.
            Messages.push_back(
                {TKBoringMessage::Kind::Warning, "The boring sample data could not be read properly."});
        }
    }
    return true;
}

// Finds which column holds which quantity, since the file is free in its column order: when column
// 3 has quantity number 14, Col14 becomes 3. A result of 0 means the column is absent, which is
// accepted for quantities 8, 14 and 15 but not for the two depths. If two columns share a quantity
// number, the later one is used.
bool TKBoring::FindGEFColumns(TGefFile& g, int& Top, int& Bottom, int& Col8, int& Col14, int& Col15)
{
    Top = Bottom = Col8 = Col14 = Col15 = 0;
    for (int n = 1; n <= g.get_column(); ++n) {
        // A column without an info record cannot be matched to a quantity and is passed over.
        if (g.get_columninfo_flag(n) != 1) continue;
        switch (g.get_columninfo_nummer(n)) {
        case 1:
            Top = n;
            break;
        case 2:
            Bottom = n;
            break;
        case 8:
            Col8 = n;
            break;
        case 14:
            Col14 = n;
            break;
        case 15:
            Col15 = n;
            break;
        default:
            break;
        }
    }
    if (Top == 0 || Bottom == 0) {
        Messages.push_back({TKBoringMessage::Kind::Plain, "This file has no top or bottom depth."});
        LastError = "This file has no top or bottom depth.";
        return false;
    }
    return true;
}

// Stores the values that mark missing data beside the layers and does not apply them: ReadGEFData
// takes over what get_data gives without comparing it to them.
bool TKBoring::ReadGEFColumnVoids(TGefFile& g, int Top, int Bottom, int Col8, int Col14, int Col15)
{
    if (g.get_columnvoid_flag(Top) == 1) TopDepthVoid = g.get_columnvoid(Top);
    if (g.get_columnvoid_flag(Bottom) == 1) BottomDepthVoid = g.get_columnvoid(Bottom);
    if (g.get_columnvoid_flag(Col8) == 1) Quantity8Void = g.get_columnvoid(Col8);
    if (g.get_columnvoid_flag(Col14) == 1) Quantity14Void = g.get_columnvoid(Col14);
    if (g.get_columnvoid_flag(Col15) == 1) Quantity15Void = g.get_columnvoid(Col15);
    return true;
}

// Derives kinds and percentages from the soil code in the first text field. Component 1 gets what
// the others leave of 100: for the parts "K S2 H1", S2 gives kind 2 at 15 and H1 gives kind 3 at
// 10, so K, kind 1, ends at 75.
void TKBoring::SetComponentsFromCode(int Layer, const std::string& Field1)
{
    const std::string first = TGefFile::get_columntext_text_field_item(Field1, 1, kItemSeparators);
    if (first == "GM") {
        SetComponentKind(Layer, 1, 0);
        SetComponentPercentage(Layer, 1, 100);
    }
    if (first == "NBE") {
        const int kind = KindOfMaterial(TGefFile::get_columntext_text_field_item(Field1, 2, kItemSeparators));
        // An unknown material leaves the components untouched. The return below applies either
        // way, so a material code is never split as a soil code.
        if (kind >= 0) {
            SetComponentKind(Layer, 1, static_cast<std::uint8_t>(kind));
            SetComponentPercentage(Layer, 1, 100);
        }
        return;
    }
    const std::string split = TGefFile::gbr_NEN5104_splits(first);
    int s = 0;
    for (int j = 1; j <= kComponentCount; ++j) {
        std::string part = TrimBlanks(TGefFile::get_columntext_text_field_item(split, j, " "));
        int share = -1;
        if (!part.empty()) {
            // The closing digit is the grade of an admixture: 1 to 4 stand for 10, 15, 20 and 25
            // percent. Without such a digit share stays -1.
            switch (part.back()) {
            case '1':
                share = 10;
                break;
            case '2':
                share = 15;
                break;
            case '3':
                share = 20;
                break;
            case '4':
                share = 25;
                break;
            default:
                break;
            }
            if (share >= 0) {
                s += share;
                // The digit is removed because KindOfLetters compares the complete text and would
                // not know "S2".
                part.pop_back();
            }
        }
        const std::string rest = UpperAscii(TrimBlanks(part));
        const int kind = KindOfLetters(rest);
        if (kind >= 0) SetComponentKind(Layer, j, static_cast<std::uint8_t>(kind));
        // A recognised admixture without a digit counts as 15 percent, so "K H" gives 85 and 15.
        // Empty parts have kind 0 and add nothing, and the first part is left out because it
        // receives the remainder.
        if (kind > 0 && share < 0 && j > 1) {
            share = 15;
            s += 15;
        }
        if (share >= 0) SetComponentPercentage(Layer, j, share);
        SetComponentPercentage(Layer, 1, 100 - s);
    }
    SetComponentPercentage(Layer, 1, 100 - s);
}

// Turns scan i into layer i, both counted from 1. It needs the column numbers from FindGEFColumns,
// the ground level from ReadGEFHeaderValues and the loaded code texts, so it comes last in the
// import.
bool TKBoring::ReadGEFData(TGefFile& g, int Top, int Bottom, int Col8, int Col14, int Col15)
{
    try {
        const int scans = g.get_nr_scans();
        for (int i = 1; i <= scans; ++i) {
            // Done before the flag is tested, so a scan without text fields still gets its
            // material index, but no levels, codes or components.
            SetMaterialIndex(i, 1);
            if (g.get_columntext_text_flag(i) != 1) continue;
            TLayerData& d = LayerData(i);
            const double topDepth = g.get_data(Top, i);
            const double bottomDepth = g.get_data(Bottom, i);
            if (Col8 > 0) {
                d.Quantity8 = g.get_data(Col8, i);
                // The flag tells that the file has this column, not that the value of this layer
                // is usable.
                QuantityColumns.Q8 = true;
            }
            if (Col14 > 0) {
                d.Quantity14 = g.get_data(Col14, i);
                QuantityColumns.Q14 = true;
            }
            if (Col15 > 0) {
                d.Quantity15 = g.get_data(Col15, i);
                QuantityColumns.Q15 = true;
            }
            // Without a ground level the depths count from 0 (and a depth of 0 is level 0, not -0).
            SetTopLevel(i, GroundLevelMissing ? 0.0 - topDepth : GroundLevel - topDepth);
            // Depths run downward and levels upward: ground level 2.0 and depth 3.5 give -1.5.
            SetBottomLevel(i, GroundLevelMissing ? 0.0 - bottomDepth : GroundLevel - bottomDepth);
            if (g.get_columntext_text_field_flag(i, 1) == 1) {
                const std::string field1 = g.get_columntext_text_field(i, 1);
                std::string code;
                // Quotes are dropped only for the stored code; the description and the components
                // are derived from the field as it was read.
                for (char c : field1)
                    if (c != '\'' && c != '"') code += c;
                d.SoilCode = code;
                d.SoilDescription = g.gbr_code2text(field1, ", ");
                SetComponentsFromCode(i, field1);
            }
            if (g.get_columntext_text_field_flag(i, 2) == 1) {
                const std::string field2 = g.get_columntext_text_field(i, 2);
                d.Field2Text = field2;
                // The description is looked up only when the field has a first item; otherwise it
                // is set to an empty text.
                d.Field2Description =
                    TGefFile::get_columntext_text_field_item_flag(field2, 1, kItemSeparators) == 1
                        ? g.gbr_code2text(field2, ", ")
                        : std::string();
            }
            // Makes the optional hold a list even when field 3 is absent, so a layer that was read
            // shows an empty list instead of no list.
            d.Field3Lines.emplace();
            if (g.get_columntext_text_field_flag(i, 3) == 1)
                d.Field3Lines->push_back(g.get_columntext_text_field(i, 3));
            d.AdditionalLines.emplace();
            for (int k = 1; k <= g.gbr_get_nr_additional_strings(i); ++k) {
                const std::string extra = g.gbr_get_additional_string(i, k);
                // Extra strings beginning with ZM or SM are kept only when Quantity8 is above 0;
                // all others are kept regardless. Quantity8 must therefore be filled before this
                // point.
                const bool median = extra.rfind("ZM", 0) == 0 || extra.rfind("SM", 0) == 0;
                if (!median || d.Quantity8 > 0.0) d.AdditionalLines->push_back(extra);
            }
        }
        // Runs after the loop, when all levels have been counted from 0: a first layer starting at
        // depth 0.5 has its top at -0.5, and that becomes the ground level. The sample levels were
        // also counted from 0 and are not shifted.
        if (GroundLevelMissing && GetLayerCount() > 0) GroundLevel = GetStoredTopLevel(1);
        return true;
    } catch (const std::exception& e) {
        LastError = e.what();
        return false;
    }
}
