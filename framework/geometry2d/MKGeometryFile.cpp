// The ".geo" file and the geometry block that other files embed: one writer per section, the
// two forms, and the reader of both.
//
// Block form: "[GEOMETRY DATA]", the sections ACCURACY .. LAYERS, "[END OF GEOMETRY DATA]".
// File form: the framework's ASCII header, TITLES, EXTRA TITLE and the sections without the two
// probabilistic ones that the block carries, then "END OF GEOMETRY FILE".
// Every section is its marker, its lines, its end marker and one empty line.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "MKFileUtils.h"
#include "MKGeometry.h"
#include "MKGeometryTexts.h"
#include "MKNumbers.h"
#include "MKProjectSettings.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"

namespace {

// Marker numbers of the sections.
enum : int {
    // Each section has two neighbouring entries in the marker table, its own marker and then its
    // end marker, so section numbers are odd. They count from 1 while the table counts from 0:
    // kPoints is 9, so WriteSection opens with markers_[8] and closes with markers_[9]. Read back,
    // that end marker gives 10, a number for which ReadSection has no case.
    kTitles = 3,
    kExtraTitle = 5,
    kAccuracy = 7,
    kPoints = 9,
    kCurves = 11,
    kBoundaries = 13,
    kPiezoLines = 15,
    kLayers = 17,
    kUseProbDefaults = 19,
    kStdv = 21,
    kDistribution = 23,
    kPhreaticLine = 25,
    kWorld = 27,
    // Closes the block rather than a section: WriteBlock writes it by itself and ReadBlock stops
    // at it.
    kEndOfGeometryData = 29,
    // Stands for a line ReadSectionId does not recognise and for the end of the text. ReadSection
    // does nothing for it, which is how headings and empty lines between sections are passed over.
    kNoMarker = 30,
};

// RaiseSectionError puts the marker of the failed section straight after this text, hence the
// blank at its end.
const TSL SErrorReading = GeometryText("Error reading ", "Erreur en lisant ");
const TSL SSelectOtherFile = GeometryText("Please select other file.", "Veuillez sélectionner un autre fichier.");

// What a read left out: the file, how many of how many items, the capacity.
const TSL SCurvesLeftOut = GeometryText("File \"%s\": %d of the %d curves were left out; a geometry holds at most %d curves.",
                                        "Fichier \"%s\" : %d des %d courbes ont été omises ; une géométrie contient au plus %d courbes.");
const TSL SBoundariesLeftOut =
    GeometryText("File \"%s\": %d of the %d boundaries were left out; a geometry holds at most %d boundaries.",
                 "Fichier \"%s\" : %d des %d limites ont été omises ; une géométrie contient au plus %d limites.");
const TSL SPlLinesLeftOut = GeometryText(
    "File \"%s\": %d of the %d piezometric level lines were left out; a geometry holds at most %d of them.",
    "Fichier \"%s\" : %d des %d lignes piézométriques ont été omises ; une géométrie en contient au plus %d.");

const char* const kFileTitle = "GEOMETRY FILE FOR THE ORVANTIS";
// Closes the file form. ReadBlock does not depend on it: where no block end marker comes, it reads
// on to the end of the text.
const char* const kEndOfFile = "END OF GEOMETRY FILE";

// n:w of the notation: right-aligned in w characters, longer when it needs more.
std::string Int(long long Value, int Width)
{
    std::string s = std::to_string(Value);
    // The sizes are compared as int before the subtraction; in the unsigned type a text longer
    // than Width would wrap round to a huge padding.
    if (static_cast<int>(s.size()) < Width) s.insert(0, static_cast<std::size_t>(Width) - s.size(), ' ');
    return s;
}

// x:w:d: fixed notation with d decimals right-aligned in w characters.
std::string Real(double Value, int Width, int Decimals)
{
    return StrReal(Value, Width, Decimals);
}

// The numbers of a curve's points or a line's curves, ten to a line.
void WriteNumbers(TKTextWriter& F, const std::vector<int>& Numbers)
{
    std::string line = "    ";
    for (std::size_t i = 0; i < Numbers.size(); ++i) {
        line += "  ";
        line += Int(Numbers[i], 4);
        // A line goes out after every tenth number and after the last one: 23 numbers give lines
        // of 10, 10 and 3, and 20 give two lines with no blank one behind them. The reader counts
        // numbers, not lines, so an extra line here would be taken for the next item's number
        // line.
        if ((i + 1) % 10 == 0 || i + 1 == Numbers.size()) {
            F.WriteLine(line);
            line = "    ";
        }
    }
    // An empty list still takes one line, because readNumbers skips a line after the last number
    // even for a count of 0. Without it the reader would skip the number line of the next item.
    if (Numbers.empty()) F.WriteLine(line);
}

// A section failed: raised out of the section readers and turned into the section error.
struct TSectionFailure {};

void Require(bool Condition)
{
    // The failure carries no details: ReadBlock knows which section it called and builds the
    // message from that number. Code that uses this must therefore run inside the try of
    // ReadBlock.
    if (!Condition) throw TSectionFailure{};
}

double ReadFinite(TKTextReader& F, bool SkipRest)
{
    // SkipRest is for the last number wanted from a line; without it the next read goes on in the
    // same line. Infinity and NaN are refused before they can reach a co-ordinate, a standard
    // deviation or a world limit.
    const double v = SkipRest ? F.ReadlnDouble() : F.ReadDouble();
    Require(std::isfinite(v));
    return v;
}

// One whole line; the end of the text inside a section is a failure.
std::string ReadWholeLine(TKTextReader& F)
{
    Require(!F.Eof());
    return F.ReadLine();
}

// The same for a line whose text is not used.
void SkipWholeLine(TKTextReader& F)
{
    Require(!F.Eof());
    F.SkipLine();
}

} // namespace

std::string TKGeometry::GeoFileName(const std::string& FileName)
{
    std::filesystem::path p(FileName);
    // "dike.txt" and "dike" both become "dike.geo"; a name that has the extension already comes
    // back exactly as given.
    if (SameTextAscii(p.extension().string(), ".geo")) return FileName;
    p.replace_extension(".geo");
    return p.string();
}

// ---- Writing -----------------------------------------------------------------------------------

void TKGeometry::WriteSection(TKTextWriter& F, int Number)
{
    // The lines written here and the reads in ReadSection must change together: the reader goes by
    // the order of lines and numbers, and the words behind a count are a rest of line it passes
    // over.
    F.WriteLine(markers_[Number - 1]);
    const int boundaries = boundaryCount_;
    switch (Number) {
    case kTitles: {
        // Without project settings both lines are still written, holding just the indentation,
        // because the reader takes two lines whatever they contain.
        const bool have = HasProjectSettings();
        F.WriteLine("  " + (have ? ProjectSettings().Title1 : std::string()));
        F.WriteLine("  " + (have ? ProjectSettings().Title2 : std::string()));
        break;
    }
    case kExtraTitle:
        F.WriteLine("  " + (HasProjectSettings() ? ProjectSettings().Title3 : std::string()));
        break;
    case kAccuracy:
        F.WriteLine("  " + Real(GeometryAccuracy, 12, 4));
        break;
    case kPoints:
        F.WriteLine("  " + Int(PointCount(), 5) + "  - Number of geometry points -");
        for (int i = 1; i <= PointCount(); ++i) {
            const TKGeometryPoint& p = *points_[i - 1];
            std::string line = Int(i, 8);
            line += "  ";
            line += Real(p.X(), 13, 3);
            line += "  ";
            line += Real(p.Y(), 13, 3);
            line += "  ";
            // Z goes into the text, but ReadSection takes X and Y and passes over the rest of the
            // line, so a point read back has Z 0.
            line += Real(p.Z(), 13, 3);
            F.WriteLine(line);
        }
        break;
    case kCurves:
        F.WriteLine(Int(CurveCount(), 4) + " - Number of curves -");
        for (int i = 1; i <= CurveCount(); ++i) {
            const TKGeometryCurve& c = *curves_[i - 1];
            F.WriteLine("  " + Int(i, 4) + " - Curve number");
            F.WriteLine("    " + Int(c.Count(), 4) + " - number of points on curve, " + " next line(s) are pointnumbers");
            std::vector<int> numbers;
            // A curve names its points by position, counted from 1 as in the points section.
            // ReadSection looks them up by that position, not by any number kept in Reference.
            for (int k = 1; k <= c.Count(); ++k) numbers.push_back(IndexOfPoint(c.Points(k)));
            WriteNumbers(F, numbers);
        }
        break;
    case kBoundaries:
        F.WriteLine(Int(boundaries, 4) + " - Number of boundaries -");
        // Boundaries are numbered from 0, unlike points, curves and PL-lines, which start at 1.
        // Number 0 is the one below layer 1.
        for (int i = 0; i < boundaries; ++i) {
            const TKGeometryBoundary& b = *boundaries_[i];
            F.WriteLine("  " + Int(i, 4) + " - Boundary number");
            F.WriteLine("    " + Int(b.CurveCount(), 4) + " - number of curves on " +
                        "boundary, next line(s) are curvenumbers");
            std::vector<int> numbers;
            for (int k = 1; k <= b.CurveCount(); ++k) numbers.push_back(IndexOfCurve(b.Curves(k)));
            WriteNumbers(F, numbers);
        }
        break;
    case kUseProbDefaults:
        F.WriteLine(Int(boundaries, 4) + " - Number of boundaries -");
        for (int i = 0; i < boundaries; ++i) F.WriteLine(boundaries_[i]->UseProbDefaults ? "  1" : "  0");
        break;
    case kStdv:
        F.WriteLine(Int(boundaries, 4) + " - Number of boundaries -");
        for (int i = 0; i < boundaries; ++i) F.WriteLine("  " + StrReal(boundaries_[i]->StandardDeviation));
        break;
    case kDistribution:
        F.WriteLine(Int(boundaries, 4) + " - Number of boundaries -");
        for (int i = 0; i < boundaries; ++i) F.WriteLine("  " + std::to_string(boundaries_[i]->Distribution));
        break;
    case kPiezoLines:
        F.WriteLine(Int(PlLineCount(), 4) + " - Number of piezometric level lines -");
        for (int i = 1; i <= PlLineCount(); ++i) {
            const TKGeometryBoundary& l = *plLines_[i - 1];
            F.WriteLine("  " + Int(i, 4) + " - PlLine number");
            F.WriteLine("    " + Int(l.CurveCount(), 4) + " - number of curves on PlLine, " +
                        " next line(s) are curvenumbers");
            std::vector<int> numbers;
            for (int k = 1; k <= l.CurveCount(); ++k) numbers.push_back(IndexOfCurve(l.Curves(k)));
            WriteNumbers(F, numbers);
        }
        break;
    case kPhreaticLine:
        // A number past the last PL-line is lowered to that last line, or to 0 when there are
        // none. This changes the member itself, so writing a geometry can alter it.
        if (PhreaticLine > PlLineCount()) PhreaticLine = PlLineCount();
        F.WriteLine(Int(PhreaticLine, 4) + " - Number of the piezometric level line acting as phreatic line -");
        break;
    case kWorld:
        F.WriteLine(Real(WorldX1, 15, 3) + " - X world 1 -");
        F.WriteLine(Real(WorldY1, 15, 3) + " - Y world 1 -");
        F.WriteLine(Real(WorldX2, 15, 3) + " - X world 2 -");
        F.WriteLine(Real(WorldY2, 15, 3) + " - Y world 2 -");
        break;
    case kLayers:
        // Layers lie between neighbouring boundaries: three boundaries give two layers, layer 1
        // from boundary 0 up to 1 and layer 2 from 1 up to 2. The PL-line numbers of a layer are
        // kept in its top boundary, while its material sits at i - 1 in layerMaterials_.
        F.WriteLine(Int(boundaries - 1, 4) + " - Number of layers -");
        for (int i = 1; i <= boundaries - 1; ++i) {
            const TKGeometryBoundary& b = *boundaries_[i];
            F.WriteLine("  " + Int(i, 4) + " - Layer number, next line is material of layer");
            F.WriteLine("       " + layerMaterials_[i - 1]);
            F.WriteLine("    " + Int(b.PLLineTop, 4) + " - Piezometric level line at" + " top of layer");
            F.WriteLine("    " + Int(b.PLLineBottom, 4) + " - Piezometric level line " + "at bottom of layer");
            F.WriteLine("    " + Int(i, 4) + " - Boundarynumber at top of layer");
            F.WriteLine("    " + Int(i - 1, 4) + " - Boundarynumber at bottom of layer");
        }
        break;
    default:
        break;
    }
    F.WriteLine(markers_[Number]);
    F.WriteLine();
}

void TKGeometry::WriteBlock(TKTextWriter& F)
{
    F.WriteLine(markers_[1]);
    // The order matters, since a section can refer to items of an earlier one: curves need the
    // points, boundaries and PL-lines need the curves, and the layers and the per-boundary values
    // need the boundaries. In another order the Require tests of ReadSection would fail on
    // reading.
    for (int number : {kAccuracy, kPoints, kCurves, kBoundaries, kUseProbDefaults, kStdv, kDistribution, kPiezoLines,
                       kPhreaticLine, kWorld, kLayers})
        WriteSection(F, number);
    F.WriteLine(markers_[kEndOfGeometryData - 1]);
}

bool TKGeometry::WriteToFile(const std::string& FileName, const std::string& Company)
{
    const std::string name = GeoFileName(FileName);
    // Failing to create the file reaches the caller; what goes wrong afterwards is a false.
    TKTextWriter F = TKTextWriter::CreateFile(name);
    try {
        const bool version = HasVersionInfo();
        WriteFileHeader(F, name, kFileTitle, Company, version ? VersionInfo().GetProductName() : std::string(),
                        version ? VersionInfo().GetFileVersion() : std::string());
        // The same order rule as in WriteBlock holds here. The two sections missing from this list
        // are not among the required ones, so the file form still passes the final check of
        // ReadBlock.
        for (int number : {kTitles, kExtraTitle, kAccuracy, kPoints, kCurves, kBoundaries, kStdv, kPiezoLines,
                           kPhreaticLine, kWorld, kLayers})
            WriteSection(F, number);
        F.WriteLine(kEndOfFile);
        // Commit stands inside the try so that a text file error raised by it also ends in Discard
        // and a false result.
        F.Commit();
        return true;
    } catch (const ETextFileError&) {
        F.Discard();
        return false;
    }
}

// ---- Reading -----------------------------------------------------------------------------------

int TKGeometry::ReadSectionId(TKTextReader& F)
{
    // The caller cannot tell this from an unknown line by the number alone, so ReadBlock tests Eof
    // itself.
    if (F.Eof()) return kNoMarker;
    const std::string line = F.ReadLine();
    // The result is the position in the table counted from 1, the numbering of the section
    // constants. If two entries had the same text, the first would win.
    for (int i = 1; i <= kMarkerCount; ++i)
        if (SameTextAscii(line, Trim(markers_[i - 1]))) return i;
    return kNoMarker;
}

void TKGeometry::InitRequiredSections()
{
    // ReadSection strikes a name off this list once its section has been read to the end. The
    // texts must equal those passed to RemoveRequiredSection; a name spelled differently would
    // stay here and make ReadBlock throw after a complete read.
    requiredSections_ = {"[POINTS]", "[CURVES]", "[BOUNDARIES]", "[PIEZO LINES]", "[LAYERS]", "[PHREATIC LINE]"};
}

void TKGeometry::RemoveRequiredSection(const std::string& Marker)
{
    // Striking off a name that is gone already changes nothing, so a section that occurs twice
    // does not upset the check.
    requiredSections_.erase(std::remove(requiredSections_.begin(), requiredSections_.end(), Marker),
                            requiredSections_.end());
}

void TKGeometry::RaiseSectionError(int MarkerNumber) const
{
    throw EPlanarGeometryError(UIText(SErrorReading) + SectionMarker(MarkerNumber) + "\r\n" + UIText(SSelectOtherFile));
}

void TKGeometry::ReadSection(TKTextReader& F, int Number)
{
    // The numbers of a curve's points or a line's curves: a count line, then that many numbers
    // across line ends, then the rest of the line.
    // One vector for all of them: a section of thousands of curves then sizes it once.
    std::vector<int> numbers;
    // The returned reference is to the one shared vector and holds until the next call, so a
    // caller must finish with the numbers of one item before it asks for the next. A count of 0 or
    // less gives an empty list but still uses up the line that WriteNumbers wrote for it.
    auto readNumbers = [&F, &numbers]() -> const std::vector<int>& {
        SkipWholeLine(F); // the item-number line
        const int count = F.ReadlnInteger();
        numbers.clear();
        for (int i = 0; i < count; ++i) {
            const int n = F.ReadInteger();
            numbers.push_back(n);
        }
        F.SkipLine();
        return numbers;
    };
    // A section that left items out says so once, with the numbers.
    auto reportLeftOut = [&F, this](const TSL& Text, int LeftOut, int Count, int Capacity) {
        if (LeftOut > 0) ReadMessages.push_back(FormatPoint(UIText(Text), {F.Name(), LeftOut, Count, Capacity}));
    };
    // Reads boundaries and PL-lines alike, as their layout is the same; Kind decides where a line
    // is stored and which message applies. The numbers of a line are read before the storing is
    // tried, so a refused line leaves the reader at the start of the next one.
    auto readLine = [&](int Kind) {
        const int count = F.ReadlnInteger();
        int leftOut = 0;
        for (int i = 0; i < count; ++i) {
            TKGeometryBoundary line;
            for (int n : readNumbers()) {
                // The number must lie within the capacity and also belong to a curve already read.
                // A line that names a curve beyond the capacity therefore fails the section,
                // although the surplus curve by itself was just left out.
                Require(n >= 1 && n <= kMaxCurves);
                TKGeometryCurve* c = Curves(n);
                Require(c != nullptr);
                line.AddCurve(c);
            }
            const bool stored = Kind == kBoundaries ? AddBoundary(&line) : AddPlLine(&line);
            if (!stored) ++leftOut;
        }
        if (Kind == kBoundaries)
            reportLeftOut(SBoundariesLeftOut, leftOut, count, kMaxBoundaries);
        else
            reportLeftOut(SPlLinesLeftOut, leftOut, count, kMaxPlLines);
    };
    switch (Number) {
    case kTitles: {
        const std::string title1 = Trim(ReadWholeLine(F));
        const std::string title2 = Trim(ReadWholeLine(F));
        if (HasProjectSettings()) {
            TKProjectSettings& s = ProjectSettings();
            // Titles already in the project take precedence: one that is not blank keeps both as
            // they are. The two lines have been read by then, so the position in the text is the
            // same either way.
            if (Trim(s.Title1).empty() && Trim(s.Title2).empty()) {
                s.Title1 = title1;
                s.Title2 = title2;
            }
        }
        break;
    }
    case kExtraTitle: {
        const std::string title3 = Trim(ReadWholeLine(F));
        if (HasProjectSettings() && Trim(ProjectSettings().Title3).empty()) ProjectSettings().Title3 = title3;
        break;
    }
    case kAccuracy:
        // The accuracy is a constant; the stored value is not taken over.
        SkipWholeLine(F);
        break;
    case kPoints: {
        const int count = F.ReadlnInteger();
        // Room for the points the capacity allows, never more than the count asks, in one block.
        const int room = count > 0 ? std::min(count, kMaxPoints - PointCount()) : 0;
        TKGeometryPoint* block = nullptr;
        int used = 0;
        if (room > 0) {
            // The block owns the points and is not resized, so curves can keep pointers to them
            // while points_ and pointBlocks_ grow.
            pointBlocks_.push_back(std::make_unique<TKGeometryPoint[]>(static_cast<std::size_t>(room)));
            block = pointBlocks_.back().get();
            points_.reserve(points_.size() + static_cast<std::size_t>(room));
        }
        // Points beyond the capacity fail the section, whereas curves are left out with a message.
        // With room for 5 and a count of 8, the sixth pass stops at the Require, before it touches
        // the block.
        for (int i = 1; i <= count; ++i) {
            const int number = F.ReadInteger();
            const double x = ReadFinite(F, false);
            const double y = ReadFinite(F, true);
            // Stored as AddPoint would store it (a rounded point), without the extra copy.
            Require(PointCount() < kMaxPoints && used < room);
            TKGeometryPoint& p = block[used++];
            p.SetX(x);
            p.SetY(y);
            // A finite number can still overflow in the setter, which divides by the accuracy:
            // 1e306 / 0.001 is beyond the range of a double and becomes infinity. Hence the second
            // test, on the stored values.
            Require(std::isfinite(p.X()) && std::isfinite(p.Y()));
            // Position rules, not the number in the text: a third point numbered 7 stays point 3
            // for the curves and keeps the 7 in Reference.
            if (number != i) p.Reference = number;
            p.PointKind = pkFree;
            // The point belongs to its block, so this entry must not delete it by itself. It is
            // added after the checks, which keeps a rejected point out of the list.
            points_.emplace_back(&p, TKItemRelease<TKGeometryPoint>(true));
            // While the index is valid each stored position must be right, so the new point gets
            // its own. The count already includes it, which makes the position count from 1.
            if (pointIndexValid_) p.position_ = PointCount();
        }
        RemoveRequiredSection("[POINTS]");
        break;
    }
    case kCurves: {
        const int count = F.ReadlnInteger();
        // Stored as AddCurve would store them (the points are the geometry's own already), in one
        // block; curves beyond the capacity are left out, as AddCurve leaves them out.
        const int room = count > 0 ? std::min(count, kMaxCurves - CurveCount()) : 0;
        TKGeometryCurve* block = nullptr;
        int used = 0;
        if (room > 0) {
            curveBlocks_.push_back(std::make_unique<TKGeometryCurve[]>(static_cast<std::size_t>(room)));
            block = curveBlocks_.back().get();
            curves_.reserve(curves_.size() + static_cast<std::size_t>(room));
        }
        auto readCurve = [&](TKGeometryCurve& Curve) {
            for (int n : readNumbers()) {
                Require(n >= 1 && n <= kMaxPoints);
                TKGeometryPoint* p = Points(n);
                Require(p != nullptr);
                Curve.AddPoint(p);
            }
        };
        for (int i = 0; i < count; ++i) {
            // A surplus curve is read into a throwaway object to bring the reader past its lines.
            // Its point numbers are checked like any other, so a wrong one still fails the
            // section.
            if (CurveCount() >= kMaxCurves || used >= room) {
                TKGeometryCurve spare;
                readCurve(spare);
                continue;
            }
            TKGeometryCurve& curve = block[used++];
            readCurve(curve);
            // The curve joins the list after all its points are in; a failure halfway leaves no
            // partly filled curve in curves_.
            curves_.emplace_back(&curve, TKItemRelease<TKGeometryCurve>(true));
            if (curveIndexValid_) curve.position_ = CurveCount();
        }
        // With room for 3 and a count of 5, used ends at 3 and 2 are reported. A negative count
        // gives a negative difference, which reportLeftOut ignores.
        reportLeftOut(SCurvesLeftOut, count - used, count, kMaxCurves);
        RemoveRequiredSection("[CURVES]");
        break;
    }
    case kBoundaries:
        readLine(kBoundaries);
        RemoveRequiredSection("[BOUNDARIES]");
        break;
    case kPiezoLines:
        readLine(kPiezoLines);
        RemoveRequiredSection("[PIEZO LINES]");
        break;
    case kLayers: {
        const int count = F.ReadlnInteger();
        for (int i = 1; i <= count; ++i) {
            SkipWholeLine(F);
            const std::string material = ReadWholeLine(F);
            // Layer i keeps its PL-line numbers in boundary i, its top. The two boundary numbers
            // at the end of the entry are skipped because they follow from i.
            TKGeometryBoundary* b = Boundaries(i);
            Require(b != nullptr);
            b->PLLineTop = F.ReadlnInteger();
            b->PLLineBottom = F.ReadlnInteger();
            SkipWholeLine(F);
            SkipWholeLine(F);
            SetLayerMaterial(i, Trim(material));
        }
        RemoveRequiredSection("[LAYERS]");
        break;
    }
    case kUseProbDefaults:
    case kStdv:
    case kDistribution: {
        const int count = F.ReadlnInteger();
        for (int i = 0; i < count; ++i) {
            // Boundaries count from 0 here, as they were written. An entry without a boundary
            // fails the section, so these sections must come after the boundaries.
            TKGeometryBoundary* b = Boundaries(i);
            if (Number == kStdv) {
                const double v = ReadFinite(F, true);
                Require(b != nullptr);
                b->StandardDeviation = v;
            } else {
                // For the defaults flag 1 means true and any other number false. A distribution
                // keeps its low byte: 260 is stored as 4.
                const int v = F.ReadlnInteger();
                Require(b != nullptr);
                if (Number == kUseProbDefaults)
                    b->UseProbDefaults = v == 1;
                else
                    b->Distribution = static_cast<std::uint8_t>(v & 0xFF);
            }
        }
        break;
    }
    case kPhreaticLine:
        PhreaticLine = F.ReadlnInteger();
        RemoveRequiredSection("[PHREATIC LINE]");
        break;
    case kWorld:
        WorldX1 = ReadFinite(F, true);
        WorldY1 = ReadFinite(F, true);
        WorldX2 = ReadFinite(F, true);
        WorldY2 = ReadFinite(F, true);
        break;
    default:
        // Markers without a section of their own (headers, end markers, other lines).
        break;
    }
}

void TKGeometry::ReadBlock(TKTextReader& F)
{
    // Nothing here empties the geometry. The numbers in the text are positions counted from 1, so
    // they fit when the geometry holds no points, curves or lines before the read.
    ReadMessages.clear();
    int number = ReadSectionId(F);
    InitRequiredSections();
    // The block form ends at its end marker, leaving the reader just behind it for whatever the
    // embedding file has next. The file form has no such marker and ends with the text.
    while (number != kEndOfGeometryData && !F.Eof()) {
        try {
            ReadSection(F, number);
        } catch (const TSectionFailure&) {
            ReadState = 1;
            RaiseSectionError(number);
        } catch (const ETextFileError&) {
            ReadState = 1;
            RaiseSectionError(number);
        }
        // The section readers stop before their end marker; this call takes it, and the next pass
        // finds nothing to do for its number.
        number = ReadSectionId(F);
    }
    ReadState = 1;
    // Reached by a text that ran out early as well as by a complete one, so a block cut off
    // between sections is noticed by the names still on the list.
    if (!requiredSections_.empty()) throw EPlanarGeometryError("Error reading geometry data");
    FitLimitsToPoints();
}
