/*
 * Holds the plan's positions in lists for piles and for shallow foundations, reads and writes them
 * as tables or fixed lines, and works out spacings, edge piles and drawing bounds from them.
 * Readers collect the positions in a vector and append it when the last row has succeeded, so a
 * failing file adds nothing. In memory a reference is an item's number, in a table it is the
 * item's place in its list, and reading and writing convert between the two. Items find their
 * types, loads and profiles through their Owner, which new positions inherit from the list and
 * copies made by Assign lack. Drawing piles first refreshes the spacings and, for bearing piles,
 * the edge flags stored in the positions.
 */
#include "PLPositionList.h"

#include <algorithm>
#include <cmath>

#include "MKFileBlock.h"
#include "MKNumbers.h"
#include "MKTextFile.h"
#include "MKUtils.h"
#include "PLBearingPileType.h"
#include "MKGraphSurface.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLLoads.h"
#include "PLSlopes.h"
#include "PLTypeSFList.h"
#include "PLValidation.h"

namespace {

// Rows are numbered from 1 in the file: place 0 is written as 1. The references in a row, by
// contrast, count from 0.
std::string IndexField(int Place)
{
    return FormatFloatPointWidth(static_cast<double>(Place + 1), ffFixed, 6, 0);
}

std::string RealField(double Value)
{
    // Right-aligned in 9 characters, with both decimals of every value a position accepts: the
    // largest coordinate (99999999.99 m) takes 11 and keeps every digit, where 9 significant
    // digits would save it as 100000000.00.
    std::string text = FloatToStrFPoint(Value, ffFixed, 18, 2);
    // 12.5 becomes "12.50" and gets four blanks in front. Longer texts are left whole and push the
    // columns out of line, which does no harm as words are split at blanks.
    if (text.size() < 9) text.insert(0, 9 - text.size(), ' ');
    return text;
}

// The place is written from 0, and -1 means no reference.
std::string ReferenceField(int Place)
{
    return FormatPoint("%5d", {Place});
}

// The word of a row at the place of a column; null when the table has no such column.
const std::string* Field(const std::vector<std::string>& Columns, const std::vector<std::string>& Words,
                         const char* Column, int Row)
{
    const int at = IndexOfColumn(Columns, Column);
    // A column the table lacks is no error: the caller then keeps its current value, which is how
    // tables with fewer columns are read.
    if (at < 0) return nullptr;
    // A column that is named but has no word in this row is an error, unlike a missing column. The
    // message counts rows from 1.
    if (at >= static_cast<int>(Words.size()))
        throw EConvertError(FormatPoint("Row %d of the positions table has no value for the column \"%s\"",
                                        {Row + 1, Column}));
    return &Words[static_cast<std::size_t>(at)];
}

// Returns Current when the table has no such column. A word that is no number raises an error that
// names the row and column, to which the table readers add the place in the file.
double RealFieldValue(const std::vector<std::string>& Columns, const std::vector<std::string>& Words,
                      const char* Column, int Row, double Current)
{
    const std::string* text = Field(Columns, Words, Column, Row);
    if (!text) return Current;
    try {
        return StrToFloatAnySeparator(*text);
    } catch (const EConvertError& e) {
        throw EConvertError(
            FormatPoint("Row %d, column \"%s\" of the positions table: %s", {Row + 1, Column, e.what()}));
    }
}

int IntegerFieldValue(const std::vector<std::string>& Columns, const std::vector<std::string>& Words,
                      const char* Column, int Row, int Current)
{
    const std::string* text = Field(Columns, Words, Column, Row);
    if (!text) return Current;
    try {
        return StrToInt(*text);
    } catch (const EConvertError& e) {
        throw EConvertError(
            FormatPoint("Row %d, column \"%s\" of the positions table: %s", {Row + 1, Column, e.what()}));
    }
}

} // namespace

// ---- both lists ------------------------------------------------------------------------------

TPLPositionListBase::TPLPositionListBase()
{
    // Tells the base list how to make an item, so that it creates positions and not plain objects.
    ItemClass = [] { return std::make_unique<TPLPosition>(); };
}

TPLPositionListBase::~TPLPositionListBase() = default;

// With -1 a default position is appended, with a valid index a copy of that position, also at the
// end. Any other index adds nothing, so a caller that then takes the last position would get an
// old one.
void TPLPositionListBase::AddNew(int Index)
{
    // A copy drops its owner: a position added to a project's list belongs to that project at
    // once, or validation and the references to types, loads and profiles would miss it.
    TPLGlobals* owner = nullptr;
    if (Index == -1) {
        // The first position stands for the whole list. An empty list has no owner to pass on, and
        // the new position's Owner becomes null until SetOwner is called.
        if (Count() > 0) owner = GetPosition(0).Owner;
        TKList::AddItem(std::make_unique<TPLPosition>());
    } else {
        if (Index < 0 || Index >= Count()) return;
        owner = GetPosition(Index).Owner;
        TKList::AddItem(TPLPosition::CreateCopy(&GetPosition(Index)));
    }
    const int next = GetNextIndex();
    TPLPosition& added = GetPosition(Count() - 1);
    // A copy arrives with the number of its source, so it needs a new one of its own.
    added.SetIndex(next);
    added.Owner = owner;
}

// Like AddNew with an index, but the copy goes in at Index instead of at the end. An index outside
// the list does nothing.
void TPLPositionListBase::InsertCopy(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    auto copy = TPLPosition::CreateCopy(&GetPosition(Index));
    // Read before the insertion, while Index still refers to the source.
    copy->Owner = GetPosition(Index).Owner;
    // The move below empties the smart pointer. This plain pointer still reaches the position,
    // which the list then owns.
    TPLPosition* inserted = copy.get();
    const int next = GetNextIndex();
    TKList::InsertItem(Index, std::move(copy));
    inserted->SetIndex(next);
}

// Gives the position the highest whole-number name in the list plus one: with "3", "A" and "7" it
// becomes "8". Its own present name counts as well, and gaps are not filled.
void TPLPositionListBase::NameByNextNumber(int Index)
{
    if (Index < 0 || Index >= Count()) return;
    int highest = 0;
    for (int i = 0; i < Count(); ++i) {
        const std::string& name = GetPosition(i).GetName();
        if (name.empty()) continue;
        int value = 0;
        // A name such as "A" counts as 0. As the highest starts at 0, negative names do not count
        // either, and the first number given is 1.
        if (!TryStrToInt(name, value)) value = 0;
        highest = std::max(highest, value);
    }
    GetPosition(Index).SetName(std::to_string(highest + 1));
}

// A null Source leaves the list empty. The copies have no Owner, so SetOwner must follow before
// their references can be resolved.
void TPLPositionListBase::Assign(const TPLPositionListBase* Source)
{
    FreeAllItems();
    if (!Source || Source == this) return;
    for (int i = 0; i < Source->Count(); ++i)
        TKList::AddItem(TPLPosition::CreateCopy(&Source->GetPosition(i)));
}

// Reaches the positions present now; those added later by AddNew or InsertCopy take their owner
// from the list.
void TPLPositionListBase::SetOwner(TPLGlobals* Owner)
{
    for (int i = 0; i < Count(); ++i)
        GetPosition(i).Owner = Owner;
}

void TPLPositionListBase::Validate(int Kind, std::string& Messages) const
{
    CheckIntegerRange(Count(), "Number of positions", "", count_limits::PlanPositions.Max, 1, Messages);
    // The positions are checked one by one for 1 to 200 of them; a longer list gets the check of
    // its count alone.
    if (Count() >= 1 && Count() <= 200)
        for (int i = 0; i < Count(); ++i) {
            std::string m;
            GetPosition(i).Validate(Kind, m);
            Messages += m;
        }
    // The heading appears only above messages, so an empty result still means that nothing was
    // reported.
    if (!Messages.empty()) Messages = "POSITIONS\r" + Messages + "\r";
}

// Moves the positions in behind those the list already holds; none of the present ones is removed.
// The vector is cleared because its pointers are empty after the moves.
void TPLPositionListBase::Replace(std::vector<std::unique_ptr<TPLPosition>>& Read)
{
    for (auto& p : Read)
        TKList::AddItem(std::move(p));
    Read.clear();
}

void TPLPositionListBase::ReadFixedLinesOfKind(TKTextReader& F, int Version, TPLGlobals* Owner, int Kind)
{
    const int n = F.ReadlnInteger();
    if (n < 0) throw EConvertError(FormatPoint("The number of positions (%d) is negative", {n}));
    std::vector<std::unique_ptr<TPLPosition>> read;
    for (int i = 0; i < n; ++i) {
        auto p = std::make_unique<TPLPosition>();
        // Must come before ReadOld, which looks up a shallow foundation's type through Owner.
        p->Owner = Owner;
        p->ReadOld(F, Kind, Version);
        // The number is the place in the file, from 0.
        p->SetIndex(i);
        read.push_back(std::move(p));
    }
    Replace(read);
}

void TPLPositionListBase::ReadTableRows(TKTextReader& F, int Version, std::vector<std::string>& Columns,
                                        std::vector<std::string>& Rows, std::vector<std::string>& Places,
                                        const std::string& SectionEnd)
{
    // Tables carry a row count from version 1024 on: 1023 is read without one, 1024 with it.
    const bool noCount = Version < 1024;
    TKFileBlock::ReadTableBlock(F, Columns, Rows, noCount, &Places, SectionEnd);
    // A table without rows ends right after its count: its end line follows. The section's
    // end line after it is the file reader's.
    if (!noCount && Rows.empty()) {
        // Taken before the line is read, so that the error names the line where the end was
        // expected.
        const std::size_t at = F.LineNumber();
        if (F.Eof() || F.ReadLine() != "[END OF TABLE]")
            throw EFileBlockError("Error reading [TABLE] block: End of block not found. Expected: [END OF TABLE] (" +
                                  F.WhereLine(at) + ")");
    }
}

// Adds the row's place in the file to an error and throws it; it never returns. Without a known
// place the error goes on unchanged.
void TPLPositionListBase::NameRowPlace(const EConvertError& Error, const std::vector<std::string>& Places, int Row)
{
    const std::size_t r = static_cast<std::size_t>(Row);
    if (r >= Places.size()) throw Error;
    throw EConvertError(std::string(Error.what()) + " (" + Places[r] + ")");
}

// Takes the quoted name off before splitting at blanks, since a name such as "Pile 3" would
// otherwise become two words. Words then lacks the name, so the name's column has to be the last
// one for the other words to match their columns. A row without quotes gives an empty name.
void TPLPositionListBase::SplitRow(const std::string& Row, std::vector<std::string>& Words, std::string& Name)
{
    std::vector<std::string> pieces;
    SplitEscapedList(Row, '\'', pieces);
    Name = pieces.size() > 1 ? pieces[1] : std::string();
    SplitWords(pieces.empty() ? std::string() : pieces[0], Words);
}

// ---- pile lists ------------------------------------------------------------------------------

TPLPositionPilesList::TPLPositionPilesList() = default;
TPLPositionPilesList::~TPLPositionPilesList() = default;

// An empty list returns the start value 1e9, and GetHighestPileHeadLevel returns -1e9, so callers
// have to test for an empty list first.
double TPLPositionPilesList::GetLowestPileHeadLevel() const
{
    double r = 1e9;
    for (int i = 0; i < Count(); ++i)
        r = std::min(r, GetPosition(i).PileHeadLevel);
    return r;
}

double TPLPositionPilesList::GetHighestPileHeadLevel() const
{
    double r = -1e9;
    for (int i = 0; i < Count(); ++i)
        r = std::max(r, GetPosition(i).PileHeadLevel);
    return r;
}

// Sums the stored loads as they are; an empty list gives 0.
double TPLPositionPilesList::GetTotalDesignLoadULS() const
{
    double sum = 0.0;
    for (int i = 0; i < Count(); ++i)
        sum += GetPosition(i).DesignLoadULS;
    return sum;
}

double TPLPositionPilesList::GetTotalDesignLoadSLS() const
{
    double sum = 0.0;
    for (int i = 0; i < Count(); ++i)
        sum += GetPosition(i).DesignLoadSLS;
    return sum;
}

void TPLPositionPilesList::AddDefaultPosition(const TPLGeometry1DWithCPTList& Profiles)
{
    AddNew(-1);
    // Sets the place, head level and name "1", and keeps the number and owner that AddNew gave.
    GetPosition(Count() - 1).SetDefaultsFromProfiles(Profiles);
}

// Stores for each pile the distance in X to the nearest pile of its row, for use as label width.
// With piles at X = 0, 2 and 5 in one row, the middle one first takes 2 and keeps it when 3
// follows. Each pile is compared with all others, so the time grows with the square of the count.
void TPLPositionPilesList::ComputeRowSpacings()
{
    for (int i = 0; i < Count(); ++i) {
        TPLPosition& p = GetPosition(i);
        // The value from an earlier call must go first, or a pile moved away would keep its old
        // spacing. A pile alone in its row stays at -1.
        p.RowSpacing = -1.0;
        for (int j = 0; j < Count(); ++j) {
            if (j == i) continue;
            const TPLPosition& q = GetPosition(j);
            // Piles belong to one row when their Y differs by less than 0.1 m.
            if (std::fabs(p.Y - q.Y) >= 0.1) continue;
            const double d = std::fabs(p.X - q.X);
            // The first distance replaces the -1, and after that only a smaller or equal one is
            // taken. A stored 0, from a pile at the same X, is replaced by the next distance.
            if (!(p.RowSpacing > 0 && p.RowSpacing < d)) p.RowSpacing = d;
        }
    }
}

// Gives the direction from (X, Y) to (NX, NY): 1 to 4 are east, north, west and south, 5 to 8 are
// north-east, north-west, south-west and south-east. From (0, 0), the point (1, 0) gives 1 and
// (-1, -1) gives 7. The axis directions need a match within 0.0001 m, so (1, 0.01) already counts
// as north-east.
int TPLPositionPilesList::DirectionCode(double X, double Y, double NX, double NY)
{
    if (std::fabs(Y - NY) < 0.0001) return NX - X > 0 ? 1 : 3;
    if (std::fabs(X - NX) < 0.0001) return NY - Y > 0 ? 2 : 4;
    if (NY - Y > 0) return NX - X > 0 ? 5 : 6;
    return NX - X > 0 ? 8 : 7;
}

bool TPLPositionPilesList::IsNotEnclosed(bool E, bool N, bool W, bool S, bool NE, bool NW, bool SW, bool SE)
{
    // A pile is enclosed with neighbours in all four axis directions, in all four diagonal ones,
    // in two adjacent axis directions and the diagonal opposite them, or in two adjacent diagonals
    // and the axis direction opposite. East, north and west alone leave the south open, so that
    // pile is not enclosed.
    const bool enclosed = (E && N && W && S) || (NE && NW && SW && SE) || (E && N && SW) || (N && W && SE) ||
                          (W && S && NE) || (S && E && NW) || (NE && NW && S) || (NW && SW && E) ||
                          (SW && SE && N) || (SE && NE && W);
    return !enclosed;
}

// Sets IsEdgePile from the directions in which other piles lie within Radius. In a 3 by 3 grid at
// 1 m with a radius of 4 m, the centre pile sees all eight directions and is enclosed, while a
// corner pile sees three on one side and stays an edge pile.
void TPLPositionPilesList::DetermineEdgePiles(double Radius)
{
    for (int q = 0; q < Count(); ++q) {
        TPLPosition& p = GetPosition(q);
        // Indexed by the direction codes 1 to 8; element 0 is not used.
        bool dir[9] = {};
        int neighbours = 0;
        for (int i = 0; i < Count(); ++i) {
            if (i == q) continue;
            const TPLPosition& o = GetPosition(i);
            if (std::sqrt((p.X - o.X) * (p.X - o.X) + (p.Y - o.Y) * (p.Y - o.Y)) > Radius) continue;
            ++neighbours;
            dir[DirectionCode(p.X, p.Y, o.X, o.Y)] = true;
        }
        p.IsEdgePile = true;
        // Every enclosing pattern needs at least three directions, so with fewer neighbours the
        // pile is an edge pile without a test.
        if (neighbours > 2)
            p.IsEdgePile = IsNotEnclosed(dir[1], dir[2], dir[3], dir[4], dir[5], dir[6], dir[7], dir[8]);
    }
}

void TPLPositionPilesList::UpdateEdgePiles()
{
    if (Empty()) return;
    // The type of the first position sets the radius for the whole list: a base diameter of 0.4 m
    // gives 4 m. Without a type the flags stay as they are.
    const TPLBearingPileType* type = GetPosition(0).GetFoundationType();
    if (type) DetermineEdgePiles(10.0 * type->GetEquivalentBaseDiameter());
}

// Name becomes that of the pile at the point (X, Y), or empty when none lies there. Piles without
// a type are passed over.
void TPLPositionPilesList::GetPositionNameAt(const TKGraphSurface& Graph, std::string& Name, double X,
                                             double Y, double MinHalfX, double MinHalfY) const
{
    Name.clear();
    for (int i = Count() - 1; i >= 0; --i) {
        const TPLPosition& p = GetPosition(i);
        const TPLBearingPileType* type = p.GetFoundationType();
        if (!type) continue;
        double hx = 0.0, hy = 0.0;
        type->GetHalfExtents([&Graph](double pixels) { return Graph.PixelsToWorldX(pixels); }, hx, hy);
        // The least half sizes let a pile be found that is smaller than they are: with 0.2 and X =
        // 10, any pile between 9.8 and 10.2 matches in X.
        hx = std::max(hx, MinHalfX);
        hy = std::max(hy, MinHalfY);
        // The loop goes on after a hit, so the lowest index wins. That is also the pile
        // DrawPositions draws last, on top of the others.
        if (X - hx < p.X && p.X < X + hx && Y - hy < p.Y && p.Y < Y + hy) Name = p.GetName();
    }
}

void TPLPositionPilesList::DrawPositions(TKGraphSurface& Graph, bool ShowLabel, TColor Colour, TPLModel Model)
{
    // Both updates write into the positions and must come before the loop, which uses the edge
    // flag for the colour and the spacing for the label.
    if (Model == TPLModel::BearingPiles) UpdateEdgePiles();
    ComputeRowSpacings();
    for (int i = Count() - 1; i >= 0; --i) {
        const TPLPosition& p = GetPosition(i);
        // The edge flag counts for bearing piles alone; for other models it is not refreshed here
        // and is ignored.
        const TColor colour = (p.IsEdgePile || Model != TPLModel::BearingPiles) ? Colour : kEnclosedPileColor;
        p.Draw(Graph, ShowLabel, p.GetName(), colour, false);
    }
}

// The outer side of the farthest pile plus 1 m: a pile at X = 10 with a base diameter of 0.4 m
// gives 11.2. An empty list gives about -1e9, which is no usable bound.
double TPLPositionPilesList::GetMaxX() const
{
    double r = -1e9;
    for (int i = 0; i < Count(); ++i)
        r = std::max(r, GetPosition(i).X + GetPosition(i).GetEquivalentBaseDiameter() / 2);
    return r + 1;
}

// The counterpart of GetMaxX: the same pile gives 8.8. A pile whose type is not found counts as a
// point.
double TPLPositionPilesList::GetMinX() const
{
    double r = 1e9;
    for (int i = 0; i < Count(); ++i)
        r = std::min(r, GetPosition(i).X - GetPosition(i).GetEquivalentBaseDiameter() / 2);
    return r - 1;
}

double TPLPositionPilesList::GetMaxY() const
{
    double r = -1e9;
    for (int i = 0; i < Count(); ++i)
        r = std::max(r, GetPosition(i).Y + GetPosition(i).GetEquivalentBaseDiameter() / 2);
    return r + 1;
}

double TPLPositionPilesList::GetMinY() const
{
    double r = 1e9;
    for (int i = 0; i < Count(); ++i)
        r = std::min(r, GetPosition(i).Y - GetPosition(i).GetEquivalentBaseDiameter() / 2);
    return r - 1;
}

void TPLPositionPilesList::ReadFixedLines(TKTextReader& F, int Version, TPLGlobals* Owner, int Kind)
{
    ReadFixedLinesOfKind(F, Version, Owner, Kind);
}

void TPLPositionPilesList::ReadTable(TKTextReader& F, int Version, TPLGlobals* Owner, const std::string& SectionEnd)
{
    std::vector<std::string> columns, rows, places;
    ReadTableRows(F, Version, columns, rows, places, SectionEnd);
    std::vector<std::unique_ptr<TPLPosition>> read;
    // The try covers the body of the loop, so a conversion error in any field of the row gets the
    // row's place added. Other exceptions pass through unchanged.
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) try {
        auto p = std::make_unique<TPLPosition>();
        p->Owner = Owner;
        std::vector<std::string> words;
        std::string name;
        SplitRow(rows[static_cast<std::size_t>(r)], words, name);
        p->SetName(name);
        // Values are found by column name, so the columns before the name may stand in any order.
        p->X = RealFieldValue(columns, words, "X", r, p->X);
        p->Y = RealFieldValue(columns, words, "Y", r, p->Y);
        p->PileHeadLevel = RealFieldValue(columns, words, "PileHeadLevel", r, p->PileHeadLevel);
        p->Surcharge = RealFieldValue(columns, words, "Surcharge", r, p->Surcharge);
        p->DesignLoadULS = RealFieldValue(columns, words, "LimitStateStrGeo", r, p->DesignLoadULS);
        p->DesignLoadSLS = RealFieldValue(columns, words, "LimitStateService", r, p->DesignLoadSLS);
        p->MaxForce = RealFieldValue(columns, words, "MaxForce", r, p->MaxForce);
        p->MinForce = RealFieldValue(columns, words, "MinForce", r, p->MinForce);
        // Any whole number but 0 means true; a missing column keeps false.
        p->UseAlternatingLoads =
            IntegerFieldValue(columns, words, "UseAlternatingLoads", r, p->UseAlternatingLoads ? 1 : 0) != 0;
        p->SetIndex(r);
        read.push_back(std::move(p));
    } catch (const EConvertError& e) {
        NameRowPlace(e, places, r);
    }
    Replace(read);
}

void TPLPositionPilesList::WriteTable(TKTextWriter& F, int Kind)
{
    // Refused before anything is written, so the file gets no partial table.
    if (Kind == 2)
        throw EPLPositionBPListException("Method ShallowFoundations is not implemented in TPLPositionBPList");
    std::vector<std::string> columns;
    // A bearing pile keeps the tension loads too: the kernel document carries them for every
    // position, and a file without them reads 0 (as before they were kept).
    if (Kind == 0)
        columns = {"index",     "X",        "Y",
                   "PileHeadLevel", "Surcharge", "UseAlternatingLoads",
                   "MaxForce",  "MinForce", "LimitStateStrGeo",
                   "LimitStateService", "PileName"};
    else
        columns = {"index",
                   "X",
                   "Y",
                   "PileHeadLevel",
                   "UseAlternatingLoads",
                   "MaxForce",
                   "MinForce",
                   "LimitStateStrGeo",
                   "LimitStateService",
                   "PileName"};
    std::vector<std::string> rows;
    for (int i = 0; i < Count(); ++i) {
        const TPLPosition& p = GetPosition(i);
        // The pieces must follow the order of the column names above, since the reader matches
        // words to columns by place.
        std::string row =
            IndexField(i) + " " + RealField(p.X) + " " + RealField(p.Y) + " " + RealField(p.PileHeadLevel);
        // The surcharge has a column for Kind 0 only; adding it for Kind 1 would shift the values
        // after it by one column.
        if (Kind == 0) row += " " + RealField(p.Surcharge);
        row += std::string(" ") + (p.UseAlternatingLoads ? "1" : "0") + " " + RealField(p.MaxForce) + " " +
               RealField(p.MinForce);
        row += " " + RealField(p.DesignLoadULS) + " " + RealField(p.DesignLoadSLS) + " " +
               TKUtils::QuoteEscaped(p.GetName());
        rows.push_back(row);
    }
    TKFileBlock::WriteTableBlock(F, columns, rows);
}

// ---- shallow foundations ---------------------------------------------------------------------

TPLPositionSFList::TPLPositionSFList() = default;
TPLPositionSFList::~TPLPositionSFList() = default;

// Run this after items have been deleted from the project's lists, so that references to them
// become -1.
void TPLPositionSFList::UpdateReferences()
{
    for (int i = 0; i < Count(); ++i)
        GetPosition(i).UpdateReferences();
}

// Compares objects and not numbers, so the answer depends on the owner of each position. A null
// Item matches a position whose profile is not found.
bool TPLPositionSFList::UsesProfile(const TPLGeometry1DWithCPT* Item) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetPosition(i).GetProfile() == Item) return true;
    return false;
}

// The type is looked up in the list of the owner's current model, so the answer holds for that
// model.
bool TPLPositionSFList::UsesType(const TPLBearingPileType* Type) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetPosition(i).GetFoundationType() == Type) return true;
    return false;
}

bool TPLPositionSFList::UsesLoad(const TPLLoad* Load) const
{
    for (int i = 0; i < Count(); ++i)
        if (GetPosition(i).GetLoad() == Load) return true;
    return false;
}

void TPLPositionSFList::DrawPositions(TKGraphSurface& Graph, bool ShowLabel, TColor Colour)
{
    for (int i = Count() - 1; i >= 0; --i) {
        const TPLPosition& p = GetPosition(i);
        p.Draw(Graph, ShowLabel, p.GetName(), Colour, false);
    }
}

// Gives the box around a footprint centred on (X, Y) and turned by Angle degrees. A rectangle of
// length 4 and width 2 has half sizes 1 and 2 at angle 0, and 2 and 1 at 90 degrees.
void GetFoundationBounds(const TPLBearingPileType& Type, double& MaxX, double& MinX, double& MaxY,
                         double& MinY, double X, double Y, double Angle)
{
    double hx = 0.0, hy = 0.0;
    // At angle 0 the width lies along X and the length along Y, as the footprint is drawn.
    auto turned = [&](double length, double width) {
        const double a = Angle * M_PI / 180.0;
        const double c = std::cos(a), s = std::sin(a);
        // Turns each of the four corners about the centre and keeps the largest distance along
        // each axis.
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                const double px = sx * width / 2, py = sy * length / 2;
                hx = std::max(hx, std::fabs(px * c - py * s));
                hy = std::max(hy, std::fabs(px * s + py * c));
            }
    };
    switch (Type.FoundationShape) {
    case fsRound:
        // A circle has the same box at every angle, so nothing is turned.
        hx = hy = Type.FoundationDiameter / 2;
        break;
    case fsRect:
        turned(Type.FoundationLength, Type.FoundationWidth);
        break;
    case fsStrip:
        // A strip is drawn across whatever the drawing holds; it takes only a square of its
        // width, so that it does not widen the drawing to a thousand times its width.
        turned(Type.StripWidth, Type.StripWidth);
        break;
    default:
        break;
    }
    // A size that is infinite or no number would spoil the bounds of the whole drawing; the
    // foundation then counts as a point.
    if (!std::isfinite(hx) || !std::isfinite(hy)) hx = hy = 0.0;
    MaxX = X + hx;
    MinX = X - hx;
    MaxY = Y + hy;
    MinY = Y - hy;
}

namespace {

// fn(MaxX, MinX, MaxY, MinY) of every position with a type, and of its load point.
template <class Fn> void ForEachFoundationBox(const TPLPositionSFList& L, Fn fn)
{
    for (int i = 0; i < L.Count(); ++i) {
        const TPLPosition& p = L.GetPosition(i);
        const TPLBearingPileType* type = p.GetFoundationType();
        if (!type) continue;
        double maxX, minX, maxY, minY;
        GetFoundationBounds(*type, maxX, minX, maxY, minY, p.FoundationX, p.FoundationY, p.Angle);
        fn(maxX, minX, maxY, minY);
        if (const TPLLoad* load = p.GetLoad()) {
            // The load's point can lie outside the footprint, so it is passed on as a box without
            // size. The eccentricities are added along X and Y without being turned by Angle.
            const double lx = p.FoundationX + load->EccentricityLatitudinalULS;
            const double ly = p.FoundationY + load->EccentricityLongitudinalULS;
            fn(lx, lx, ly, ly);
        }
    }
}

} // namespace

// Takes the largest side of all boxes and load points plus 1 m. With no typed position the result
// is about -1e9, as for piles.
double TPLPositionSFList::GetMaxX() const
{
    double r = -1e9;
    ForEachFoundationBox(*this, [&](double maxX, double, double, double) { r = std::max(r, maxX); });
    return r + 1;
}

double TPLPositionSFList::GetMinX() const
{
    double r = 1e9;
    ForEachFoundationBox(*this, [&](double, double minX, double, double) { r = std::min(r, minX); });
    return r - 1;
}

double TPLPositionSFList::GetMaxY() const
{
    double r = -1e9;
    ForEachFoundationBox(*this, [&](double, double, double maxY, double) { r = std::max(r, maxY); });
    return r + 1;
}

double TPLPositionSFList::GetMinY() const
{
    double r = 1e9;
    ForEachFoundationBox(*this, [&](double, double, double, double minY) { r = std::min(r, minY); });
    return r - 1;
}

void TPLPositionSFList::ReadFixedLines(TKTextReader& F, int Version, TPLGlobals* Owner)
{
    ReadFixedLinesOfKind(F, Version, Owner, 2);
}

void TPLPositionSFList::ReadTable(TKTextReader& F, int Version, TPLGlobals* Owner, const std::string& SectionEnd)
{
    std::vector<std::string> columns, rows, places;
    ReadTableRows(F, Version, columns, rows, places, SectionEnd);
    std::vector<std::unique_ptr<TPLPosition>> read;
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) try {
        auto p = std::make_unique<TPLPosition>();
        p->Owner = Owner;
        std::vector<std::string> words;
        std::string name;
        SplitRow(rows[static_cast<std::size_t>(r)], words, name);
        p->SetName(name);
        p->FoundationX = RealFieldValue(columns, words, "X", r, p->FoundationX);
        p->FoundationY = RealFieldValue(columns, words, "Y", r, p->FoundationY);
        p->Angle = RealFieldValue(columns, words, "Angle", r, p->Angle);
        // Turns a place in the file into the number of the item there: place 2 in a list with
        // numbers 0, 4 and 7 gives 7. A missing column, a negative place or one past the end gives
        // -1, so the project's types, loads, profiles and slopes have to be read before this
        // table.
        auto reference = [&](const char* column, const TKList* list) {
            const int place = IntegerFieldValue(columns, words, column, r, -1);
            if (place < 0 || !list || place >= list->Count()) return -1;
            return list->GetItem(place)->GetIndex();
        };
        // Without an owner there are no lists to look in, and the references keep their default of
        // -1.
        if (Owner) {
            p->FoundationTypeNumber = reference("FoundationType", Owner->ShallowFoundationTypes.get());
            p->LoadNumber = reference("Load", Owner->Loads.get());
            p->ProfileNumber = reference("Profile", Owner->Profiles.get());
            p->SlopeNumber = reference("Slope", Owner->Slopes.get());
        }
        p->SetIndex(r);
        read.push_back(std::move(p));
    } catch (const EConvertError& e) {
        NameRowPlace(e, places, r);
    }
    Replace(read);
}

// The references are looked up in the lists of the Owner passed in, not in those of each
// position's own Owner; with null they are all written as -1.
void TPLPositionSFList::WriteTable(TKTextWriter& F, const TPLGlobals* Owner)
{
    const std::vector<std::string> columns = {"index", "X",       "Y",     "Angle",   "FoundationType",
                                              "Load",  "Profile", "Slope", "PileName"};
    std::vector<std::string> rows;
    for (int i = 0; i < Count(); ++i) {
        const TPLPosition& p = GetPosition(i);
        // The reverse of the conversion in ReadTable: the item numbered 7 in a list with 0, 4 and
        // 7 is written as 2. An item that is not found is written as -1, which reads back as no
        // reference.
        auto place = [](const TKList* list, const TKObject* item) {
            return list && item ? list->IndexOfItem(item) : -1;
        };
        int type = -1, load = -1, profile = -1, slope = -1;
        if (Owner) {
            type = place(Owner->ShallowFoundationTypes.get(),
                         Owner->ShallowFoundationTypes->FindByNumber(p.FoundationTypeNumber));
            load = place(Owner->Loads.get(), Owner->Loads->FindByIndex(p.LoadNumber));
            profile = place(Owner->Profiles.get(), Owner->Profiles->FindByIndex(p.ProfileNumber));
            slope = place(Owner->Slopes.get(), Owner->Slopes->FindByIndex(p.SlopeNumber));
        }
        rows.push_back(IndexField(i) + " " + RealField(p.FoundationX) + " " + RealField(p.FoundationY) + " " +
                       RealField(p.Angle) + " " + ReferenceField(type) + " " + ReferenceField(load) + " " +
                       ReferenceField(profile) + " " + ReferenceField(slope) + " " +
                       TKUtils::QuoteEscaped(p.GetName()));
    }
    TKFileBlock::WriteTableBlock(F, columns, rows);
}
