/*
 * Loads a five-dimensional table of soil values from a text file and answers from it: single
 * values, the soils nearest to a given cohesion and friction angle, and standard soils for a soil
 * list. The constructor settles the file name and reads at once, and TableRead tells whether a
 * table was loaded. All values lie in one flat array addressed through Offset, where -1 marks a
 * value that no line set. The name tables tie indices to texts, so their order must agree with the
 * enum and with the indices written out in the code.
 */
#include "MKNEN9997TableCharacValuesSoilProperties.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <system_error>

#include "MKFileUtils.h"
#include "MKGlobals.h"
#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilParameters.h"
#include "MKFileLimits.h"
#include "MKTextFile.h"
#include "MKUtils.h"

namespace fs = std::filesystem;
using TTable = TKNEN9997TableCharacValuesSoilProperties;

namespace {

// Keyword is matched against the table file and contains no blank, because blanks separate the
// fields of a line. Display is matched against soil descriptions and may contain blanks. Short is
// used for sub types only, in the names of standard soils.
struct TAxisName {
    const char* Keyword;
    const char* Display;
    const char* Short;
};

// The position of a row is the main type index. CellColor, MainTypeToSoilType and the built-in
// classification cells use these numbers directly, so rows cannot be reordered on their own.
constexpr TAxisName kMainNames[TTable::kMainCount] = {
    {"Gravel", "Gravel", ""}, {"Sand", "Sand", ""}, {"Loam", "Loam", ""},
    {"Clay", "Clay", ""},     {"Peat", "Peat", ""},
};

constexpr TAxisName kSubNames[TTable::kSubCount] = {
    {"SlightlySilty", "slightly silty", "sl sil"},
    {"VerySilty", "very silty", "ve sil"},
    {"Clean", "clean", "clean"},
    {"SlightlySandy", "slightly sandy", "sl san"},
    {"VerySandy", "very sandy", "ve san"},
    {"Organic", "organic", "organ"},
    {"NotPreloaded", "not preloaded", "not pl"},
    {"ModeratePreloaded", "moderate preloaded", "mod pl"},
};

constexpr TAxisName kConsistencyNames[TTable::kConsistencyCount] = {
    {"Loose", "loose", ""}, {"Moderate", "moderate", ""}, {"Stiff", "stiff", ""},
    {"Weak", "weak", ""},   {"ModStiff", "modstiff", ""},
};

// Must stay in the order of TParameter: "Phi" stands at position 9 and tpPhi is 9. FindParameter
// returns the position, which Offset then takes as the parameter index.
constexpr const char* kParameterKeywords[TTable::kParameterCount] = {
    "GamDry", "GamWet", "qc",  "Cp",       "Cs",         "Cc",         "Ca",
    "Csw",    "E",      "Phi", "Cohesion", "Fundrained", "BeddingCon",
};

// Folds the letters A to Z only and does not depend on the locale; other characters must match
// exactly.
char LowerChar(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerChar(a[i]) != LowerChar(b[i])) return false;
    return true;
}

// The array size N is deduced from the argument, so one function serves the three name tables. The
// result is -1 when nothing matches.
template <std::size_t N> int FindKeyword(const TAxisName (&names)[N], std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (SameTextIgnoringCase(names[i].Keyword, text)) return static_cast<int>(i);
    return -1;
}

template <std::size_t N> int FindDisplay(const TAxisName (&names)[N], std::string_view text)
{
    for (std::size_t i = 0; i < N; ++i)
        if (SameTextIgnoringCase(names[i].Display, text)) return static_cast<int>(i);
    return -1;
}

int FindParameter(std::string_view text)
{
    for (int i = 0; i < TTable::kParameterCount; ++i)
        if (SameTextIgnoringCase(kParameterKeywords[i], text)) return i;
    return -1;
}

// The text before the next blank, trimmed, and the rest after it, trimmed. Without a blank the
// field is empty and the rest stays as it is.
std::string TakeField(std::string& rest)
{
    // Only the space character separates fields. Trimming the rest lets several blanks count as
    // one: "Sand  Clean Moderate" gives "Sand" and leaves "Clean Moderate".
    std::size_t blank = rest.find(' ');
    if (blank == std::string::npos) return {};
    std::string field = Trim(std::string_view(rest).substr(0, blank));
    rest = Trim(std::string_view(rest).substr(blank + 1));
    return field;
}

// Lower limit inclusive, upper inclusive: the limits of the soil parameter definition.
double ClampToDefinition(const TKSoilParameters& parameters, const char* name, double value)
{
    const double lo = parameters.GetMinimumFloat(name);
    const double hi = parameters.GetMaximumFloat(name);
    if (value <= lo) return lo;
    if (value >= hi) return hi;
    return value;
}

} // namespace

TTable::TKNEN9997TableCharacValuesSoilProperties(const std::string& FileName_)
{
    FileName = FileName_.empty() ? DefaultFileName() : FileName_;
    // Has to be set before Read, which uses it in an exception. A malformed file makes the
    // constructor throw, so no object comes into being; a missing file gives an object with
    // TableRead false.
    ErrorPrefix = "Error reading " + FileName;
    ClassificationSoilNames = DefaultClassificationSoilNames();
    Read();
}

std::string TTable::FindTableFile(const fs::path& Folder)
{
    if (auto found = FindFileIgnoringCase(Folder, kTableFileName)) return found->string();
    return (Folder / kTableFileName).string();
}

std::string TTable::DefaultFileName()
{
    const std::string common = TKGlobals::GetCommonFilesFolder();
    if (!common.empty()) {
        if (auto found = FindFileIgnoringCase(common, kTableFileName)) return found->string();
    }
    return FindTableFile(GetProgramDataFolder());
}

// Row-major position with the parameter running fastest. Sand, clean, moderate, first column, Phi
// is (1, 2, 1, 0, 9): 1 * 8 + 2 = 10, 10 * 5 + 1 = 51, 51 * 2 + 0 = 102, 102 * 13 + 9 = 1335. The
// array has 5200 entries, so the last position is 5199.
std::size_t TTable::Offset(int Main, int Sub, int Consistency, int Column, int Parameter)
{
    // Each index is checked separately, because a wrong one can still give a position inside the
    // array: sub type 8 of main type 0 would land on sub type 0 of main type 1.
    if (Main < 0 || Main >= kMainCount || Sub < 0 || Sub >= kSubCount || Consistency < 0 ||
        Consistency >= kConsistencyCount || Column < 0 || Column >= kColumnCount || Parameter < 0 ||
        Parameter >= kParameterCount)
        throw ETable1Error("Table index out of range");
    return static_cast<std::size_t>(
        (((Main * kSubCount + Sub) * kConsistencyCount + Consistency) * kColumnCount + Column) *
            kParameterCount +
        Parameter);
}

double TTable::GetValue(int Main, int Sub, int Consistency, int Column, int Parameter) const
{
    return Values[Offset(Main, Sub, Consistency, Column, Parameter)];
}

// Failures come in two kinds. A file that is absent, cannot be opened or is empty ends the method
// quietly with TableRead false; from the file header on, an error is thrown as ETable1Error.
void TTable::Read()
{
    Values.fill(kUndefined);
    TableRead = false;
    TDecimalSeparatorScope separator('.');
    std::error_code ec;
    // With the error code argument the check does not throw; a path that cannot be examined counts
    // as no file.
    if (!fs::is_regular_file(FileName, ec)) return;
    // The optional lets the reader be made inside the try block and live on after it, so that only
    // a failure to open is passed over in silence.
    std::optional<TKTextReader> reader;
    try {
        reader.emplace(OpenTextFile(FileName, file_kinds::DataFile));
    } catch (const ETextFileError&) {
        return;
    }
    TKTextReader& F = *reader;
    if (F.Eof()) return;

    int lineCount = 0;
    try {
        std::string programName;
        int versionNumber = 0;
        ReadFileHeaderVersion(F, programName, versionNumber, lineCount);
        while (!F.Eof()) {
            std::string line = F.ReadLine();
            ++lineCount;
            std::string rest = Trim(line);
            if (rest.empty() || rest[0] == '#') continue;
            const std::string mainText = TakeField(rest);
            const std::string subText = TakeField(rest);
            const std::string consistencyText = TakeField(rest);
            const std::string parameterText = TakeField(rest);
            const std::string firstText = TakeField(rest);
            // The last field has no blank after it, so TakeField would return it empty; whatever
            // remains is taken instead. Extra text at the end of a line becomes part of this
            // value.
            const std::string secondText = rest;
            const double first = StrToFloatPoint(firstText);
            const double second = StrToFloatPoint(secondText);
            const int main = FindKeyword(kMainNames, mainText);
            const int sub = FindKeyword(kSubNames, subText);
            const int consistency = FindKeyword(kConsistencyNames, consistencyText);
            if (main < 0 || sub < 0 || consistency < 0) throw ETable1Error(ErrorPrefix);
            const int parameter = FindParameter(parameterText);
            if (parameter < 0) throw ETable1Error("Unknown parameter: " + parameterText);
            Values[Offset(main, sub, consistency, 0, parameter)] = first;
            Values[Offset(main, sub, consistency, 1, parameter)] = second;
        }
    } catch (const Exception& e) {
        // Also catches the ETable1Error thrown in the loop, to put file and line in front of its
        // cause. Values stored before the bad line vanish with the object, since only the
        // constructor calls Read.
        throw ETable1Error("Error reading " + FileName + "\r\nLine " + std::to_string(lineCount) + "\r\n" +
                           e.Message());
    }
    // Set last, so it is true only when the whole file was read.
    TableRead = true;
}

// Like the other name getters, returns an empty text for an index out of range, where GetValue
// throws.
std::string TTable::GetMainTypeName(int Index)
{
    return (Index >= 0 && Index < kMainCount) ? kMainNames[Index].Display : "";
}

std::string TTable::GetSubTypeName(int Index)
{
    return (Index >= 0 && Index < kSubCount) ? kSubNames[Index].Display : "";
}

std::string TTable::GetSubTypeShortName(int Index)
{
    return (Index >= 0 && Index < kSubCount) ? kSubNames[Index].Short : "";
}

std::string TTable::GetConsistencyName(int Index)
{
    return (Index >= 0 && Index < kConsistencyCount) ? kConsistencyNames[Index].Display : "";
}

std::string TTable::GetParameterKeyword(int Index)
{
    return (Index >= 0 && Index < kParameterCount) ? kParameterKeywords[Index] : "";
}

int TTable::MainTypeToSoilType(int Main)
{
    return (Main >= 1 && Main <= 4) ? Main : 0;
}

// AddStandardSoils looks soils up by this text, so a change of format would make it miss soils
// already in a list. It takes the short sub type: (1, 0, 1) gives "Sand, sl sil, moderate", while
// ParseSoilDescription expects the display name "slightly silty".
std::string TTable::StandardSoilName(int Main, int Sub, int Consistency)
{
    return GetMainTypeName(Main) + ", " + GetSubTypeShortName(Sub) + ", " + GetConsistencyName(Consistency);
}

// Each main type has a base colour; green grows by 5 per sub type and blue by 10 per step of sub
// type or consistency. Sand, clean, moderate (1, 2, 1) gives 239, 225, 30. With valid indices the
// highest green is 250 and the highest blue 245, so the parts stay within a byte.
std::uint32_t TTable::CellColor(int Main, int s, int k)
{
    switch (Main) {
    case 0:
        return RGBColor(125, 110 + 5 * s, 110 + 10 * s + 10 * k);
    case 1:
        return RGBColor(239, 215 + 5 * s, 10 * s + 10 * k);
    case 2:
        return RGBColor(124, 133 + 5 * s, 135 + 10 * s + 10 * k);
    case 3:
        return RGBColor(161, 215 + 5 * s, 135 + 10 * s + 10 * k);
    default:
        return RGBColor(165, 27 + 5 * s, 12 + 10 * s + 10 * k);
    }
}

const std::vector<std::string>& TTable::DefaultClassificationSoilNames()
{
    // Main type, sub type and consistency indices of each name, in the order the built-in
    // classification rules refer to them.
    static const std::vector<std::string> names = [] {
        // The position of a row counts as well as its content, so repeated rows must stay: {4, 6,
        // 3} occurs three times, {1, 1, 0} and {3, 2, 3} twice. As an example, {1, 2, 2} becomes
        // "Sand, clean, stiff".
        constexpr int cells[18][3] = {
            {0, 0, 1}, {1, 2, 2}, {1, 0, 1}, {1, 1, 0}, {2, 4, 2}, {2, 3, 3}, {3, 4, 2}, {3, 3, 1}, {3, 2, 2},
            {3, 2, 3}, {3, 5, 1}, {3, 5, 3}, {4, 7, 1}, {4, 6, 3}, {4, 6, 3}, {1, 1, 0}, {3, 2, 3}, {4, 6, 3},
        };
        std::vector<std::string> result;
        for (const auto& c : cells)
            result.push_back(StandardSoilName(c[0], c[1], c[2]));
        return result;
    }();
    return names;
}

void TTable::ParseSoilDescription(const std::string& Text, int& Main, int& Sub, int& Consistency)
{
    std::string mainText = Text, subText, consistencyText;
    // "Sand, slightly silty, moderate" is cut into three parts and gives 1, 0, 1. A missing part
    // stays empty, matches no display name and so ends in an exception; a third comma stays in the
    // consistency text.
    if (std::size_t c1 = Text.find(','); c1 != std::string::npos) {
        mainText = Text.substr(0, c1);
        std::string rest = Text.substr(c1 + 1);
        if (std::size_t c2 = rest.find(','); c2 != std::string::npos) {
            subText = rest.substr(0, c2);
            consistencyText = rest.substr(c2 + 1);
        } else {
            subText = rest;
        }
    }
    mainText = Trim(mainText);
    subText = Trim(subText);
    consistencyText = Trim(consistencyText);
    // The outputs are written as the search goes on. When an exception leaves the method, the part
    // that failed holds -1 and later ones are untouched.
    Main = FindDisplay(kMainNames, mainText);
    if (Main < 0) throw ETable1Error("Unknown main soil type: " + mainText);
    Sub = FindDisplay(kSubNames, subText);
    if (Sub < 0) throw ETable1Error("Unknown sub soil type: " + subText);
    Consistency = FindDisplay(kConsistencyNames, consistencyText);
    if (Consistency < 0) throw ETable1Error("Unknown consistency type: " + consistencyText);
}

// Narrows the cells in two passes, cohesion first and friction angle second, so cohesion has
// priority. For targets 5 and 25 and the cells (5, 20), (5, 27) and (6, 25), the first pass drops
// (6, 25) despite its exact angle, and the second keeps (5, 27).
std::vector<std::string> TTable::FindCohesionPhiMatches(int Column, double Cohesion, double Phi) const
{
    std::vector<std::string> result;
    // A column out of range gives an empty result here, before GetValue could throw on it.
    if (!TableRead || Column < 0 || Column >= kColumnCount) return result;
    struct TEntry {
        double Cohesion;
        double Phi;
        std::string Description;
    };
    std::vector<TEntry> entries;
    for (int m = 0; m < kMainCount; ++m)
        for (int s = 0; s < kSubCount; ++s)
            for (int k = 0; k < kConsistencyCount; ++k) {
                const double c = GetValue(m, s, k, Column, tpCohesion);
                const double phi = GetValue(m, s, k, Column, tpPhi);
                // Both values must be defined: the marker -1 fails this test, while a stored 0
                // passes. The description uses the full sub type name, so ParseSoilDescription can
                // read it back.
                if (c > -1e-4 && phi > -1e-4)
                    entries.push_back(
                        {c, phi,
                         GetMainTypeName(m) + ", " + GetSubTypeName(s) + ", " + GetConsistencyName(k)});
            }
    // Insertion sort that keeps nearly equal keys in their order; then keep the nearest entries.
    auto sortAndKeepNearest = [](std::vector<TEntry>& list, double TEntry::*key, double target) {
        std::vector<TEntry> sorted;
        for (TEntry& e : list) {
            // Finds the first entry whose key is larger by more than the tolerance and inserts
            // before it, which gives ascending keys. The search must precede the move of the entry
            // in the next statement.
            auto pos = std::find_if(sorted.begin(), sorted.end(),
                                    [&](const TEntry& o) { return o.*key - e.*key > 1e-4; });
            sorted.insert(pos, std::move(e));
        }
        // An empty list leaves this start value unused and stays empty.
        double best = 1e300;
        for (const TEntry& e : sorted)
            best = std::min(best, std::fabs(e.*key - target));
        list.clear();
        for (TEntry& e : sorted)
            if (std::fabs(e.*key - target) <= best + 1e-4) list.push_back(std::move(e));
    };
    sortAndKeepNearest(entries, &TEntry::Cohesion, Cohesion);
    sortAndKeepNearest(entries, &TEntry::Phi, Phi);
    for (TEntry& e : entries)
        result.push_back(std::move(e.Description));
    return result;
}

bool TTable::CellDefined(int Main, int Sub, int Consistency, int Column) const
{
    // The exact comparison works because the array was filled with this very constant. A -1 given
    // in the file counts as undefined too.
    for (int p = 0; p < kParameterCount; ++p)
        if (GetValue(Main, Sub, Consistency, Column, p) != kUndefined) return true;
    return false;
}

// Goes through all cells on two paths. A soil the list already holds under the standard name only
// has its table values overwritten; a new soil also gets a type, a colour and derived values, and
// is added if its cell defines something.
void TTable::AddStandardSoils(TKSoilList& SoilList, bool UseFirstValues) const
{
    const int column = UseFirstValues ? 0 : 1;
    const TKSoilParameters& parameters = SoilParameters();
    for (int m = 0; m < kMainCount; ++m)
        for (int s = 0; s < kSubCount; ++s)
            for (int k = 0; k < kConsistencyCount; ++k) {
                const std::string name = StandardSoilName(m, s, k);
                // Owns the soil only when it is new, while the plain pointer refers to either
                // kind. The test on this owner further down tells the two apart.
                std::unique_ptr<TKSoil> created;
                TKSoil* soil = SoilList.FindSoil(name);
                if (soil == nullptr) {
                    created = std::make_unique<TKSoil>();
                    created->SetName(name);
                    soil = created.get();
                }
                bool defined = false;
                for (int p = 0; p < kParameterCount; ++p) {
                    const double v = GetValue(m, s, k, column, p);
                    // An undefined value leaves the member alone, so a soil keeps what it had
                    // before.
                    if (v == kUndefined) continue;
                    defined = true;
                    switch (p) {
                    case tpGamDry:
                        soil->SoilGamDry = v;
                        break;
                    case tpGamWet:
                        soil->SoilGamWet = v;
                        break;
                    case tpQc:
                        // Sets no member of the soil, but the value still counts as defined for
                        // its cell.
                        break;
                    case tpCp:
                        soil->SoilCp1 = v;
                        break;
                    case tpCs:
                        soil->SoilCs1 = v;
                        break;
                    case tpCc:
                        soil->SoilCcIndex = v;
                        break;
                    case tpCa:
                        soil->SoilCa = v;
                        break;
                    case tpCsw:
                        soil->SoilCrIndex = v;
                        break;
                    case tpE:
                        soil->SoilEModSoil = v * 1000.0;
                        break;
                    case tpPhi:
                        soil->SoilPhi = v;
                        break;
                    case tpCohesion:
                        soil->SoilCohesion = v;
                        break;
                    case tpFundrained:
                        soil->SoilCu = v;
                        break;
                    case tpBeddingCon: {
                        // The second and third values derive from the rounded first one, and each
                        // is rounded again with ties going to the even number. A table value of 20
                        // gives 20000, 10000 and 5000; a first value of 5 gives 2 from 2.5 and 1
                        // from 1.25.
                        const double kb1 = static_cast<double>(RoundHalfEven(v * 1000.0));
                        soil->SoilCurKb1 = kb1;
                        soil->SoilCurKb2 = static_cast<double>(RoundHalfEven(kb1 / 2.0));
                        soil->SoilCurKb3 = static_cast<double>(RoundHalfEven(kb1 / 4.0));
                        soil->SoilCurKo1 = soil->SoilCurKb1;
                        soil->SoilCurKo2 = soil->SoilCurKb2;
                        soil->SoilCurKo3 = soil->SoilCurKb3;
                        break;
                    }
                    default:
                        break;
                    }
                }
                // Soils that were in the list stop here and keep their type, colour and derived
                // values. A new soil without any table value is destroyed with its owner.
                if (!created || !defined) continue;
                soil->SoilSoilType = static_cast<std::int8_t>(MainTypeToSoilType(m));
                soil->SoilColor = static_cast<std::int32_t>(CellColor(m, s, k));
                // Relies on the friction angle stored by the loop above: 30 gives 20.
                soil->SoilDelta = 2.0 / 3.0 * soil->SoilPhi;
                // Has to run after the loop has stored the table values and before the void ratio
                // is read on the next line.
                soil->CalculatePorosityAndVoidRatio();
                const double e0 = soil->SoilInitialVoidRatio;
                // Avoids a division by nearly zero; SoilCp then keeps its earlier value, which is
                // still clamped below. With a void ratio of 0.5 and an index of 0.01 the result is
                // 2.3026 * 1.5 / 0.01, about 345. The table's own Cp went to SoilCp1.
                if (std::fabs(soil->SoilCrIndex) > 1e-8)
                    soil->SoilCp = std::log(10.0) * (1.0 + e0) / soil->SoilCrIndex;
                soil->SoilCp = ClampToDefinition(parameters, "SoilCp", soil->SoilCp);
                soil->SoilCa = ClampToDefinition(parameters, "SoilCa", soil->SoilCa);
                // Takes the default of the parameter definition; the table's Cs value is kept in
                // SoilCs1.
                soil->SoilCs = parameters.GetDefaultFloat("SoilCs");
                // Guards the two divisions. With a void ratio of 0.5, an index of 0.15 becomes a
                // ratio of 0.1.
                if (std::fabs(1.0 + e0) > 1e-8) {
                    soil->SoilRRatio = soil->SoilCrIndex / (1.0 + e0);
                    soil->SoilCRatio = soil->SoilCcIndex / (1.0 + e0);
                }
                soil->SoilRRatio = ClampToDefinition(parameters, "SoilRRatio", soil->SoilRRatio);
                soil->SoilCRatio = ClampToDefinition(parameters, "SoilCRatio", soil->SoilCRatio);
                // Comes last, so the list receives a finished soil. The owner is handed over, not
                // the plain pointer, which is not used again in this pass.
                SoilList.AddSoil(created);
            }
}
