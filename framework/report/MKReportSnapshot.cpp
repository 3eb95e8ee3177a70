/*
 * Turns a laid-out report into a compact byte format and back, either whole in memory or page by
 * page. Writer and Reader hold the primitive encodings, and the writing and reading functions
 * above them must go through the same fields in the same order. The bytes run head, pictures, page
 * count, pages; the streaming writer gets that order from a page provider by one layout pass for
 * the pictures and another for the pages. Opening a file for paging scans it once, keeps the
 * offsets of pages and pixels, and later reads single ranges again through the same ReadPage.
 */
#include "MKFileLimits.h"
#include "MKReportSnapshot.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "MKLanguage.h"
#include "MKReportErrors.h"
#include "MKReportStrings.h"
#include "MKTextFile.h"

namespace {

constexpr char kSignature[] = "PYLORA-NDR";
// Stored after the signature and compared for equality, so both older and newer files are refused.
// A change in the order, type or number of the fields needs a new value here, or files already
// written would be misread.
constexpr uint32_t kVersion = 3;

// Appends encoded values to Out, which callers also extend directly for raw bytes. The fixed-width
// methods serve the head and the page tables; the Var methods serve the items and the counts
// within a page.
class Writer {
public:
    std::string Out;
    void U8(uint8_t v) { Out.push_back(static_cast<char>(v)); }
    void U32(uint32_t v)
    {
        // Shifting instead of copying memory keeps the file little-endian on every host:
        // 0x01020304 goes out as 04 03 02 01.
        for (int k = 0; k < 4; ++k)
            Out.push_back(static_cast<char>((v >> (8 * k)) & 0xFF));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Bool(bool v) { U8(v ? 1 : 0); }
    void F64(double v)
    {
        // The bit pattern is stored rather than a decimal text, so the double read back is
        // identical, including -0.0 and NaN.
        const auto bits = std::bit_cast<uint64_t>(v);
        for (int k = 0; k < 8; ++k)
            Out.push_back(static_cast<char>((bits >> (8 * k)) & 0xFF));
    }
    void Str(const std::string& s)
    {
        U32(static_cast<uint32_t>(s.size()));
        Out += s;
    }
    void Rect(const TReportRect& r)
    {
        F64(r.X);
        F64(r.Y);
        F64(r.Width);
        F64(r.Height);
    }
    void Font(const TReportFont& f)
    {
        I32(f.Slot);
        F64(f.Size);
        Bool(f.Bold);
        Bool(f.Italic);
        Bool(f.Underline);
        Bool(f.StrikeOut);
        U32(f.Color);
    }
    void Strings(const std::vector<std::string>& v)
    {
        U32(static_cast<uint32_t>(v.size()));
        for (const std::string& s : v)
            Str(s);
    }
    void Doubles(const std::vector<double>& v)
    {
        U32(static_cast<uint32_t>(v.size()));
        for (double d : v)
            F64(d);
    }
    // An unsigned number in 7-bit groups, the lowest first (1 byte below 128).
    void Var(uint64_t v)
    {
        // The high bit of a byte says that more follow. 300 has the low group 44 and the rest 2,
        // so it goes out as AC 02; zero skips the loop and still takes one byte.
        while (v >= 0x80) {
            Out.push_back(static_cast<char>((v & 0x7F) | 0x80));
            v >>= 7;
        }
        Out.push_back(static_cast<char>(v));
    }
    // A signed one, zigzagged (small magnitudes in 1 byte).
    void SVar(int64_t v) { Var((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void VarStr(const std::string& s)
    {
        Var(s.size());
        Out += s;
    }
};

// Walks a view of bytes with a cursor and raises EReportSnapshotError at the first value that
// cannot be right. It owns neither the bytes nor the name, so both must outlive it.
class Reader {
public:
    // `base`: where the bytes start in the file (for the messages).
    Reader(std::string_view bytes, const std::string& name, size_t base = 0) : in_(bytes), name_(name), base_(base)
    {
    }

    [[noreturn]] void Fail(const std::string& what) const
    {
        // The position is the cursor's: a field that does not fit is reported at its start, a bad
        // value just after its bytes, since those are consumed before the check.
        throw EReportSnapshotError("The report snapshot \"" + name_ + "\" is damaged: " + what +
                                   " (at byte " + std::to_string(base_ + pos_) + ")");
    }
    // Relative to the view, without base_. It is a file offset only when the view starts at the
    // beginning of the file.
    size_t Pos() const { return pos_; }
    void Need(size_t n) const
    {
        // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could for a
        // huge n.
        if (n > in_.size() - pos_) Fail("it ends too early");
    }
    uint8_t U8()
    {
        Need(1);
        return static_cast<uint8_t>(in_[pos_++]);
    }
    uint32_t U32()
    {
        Need(4);
        uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= uint32_t{static_cast<uint8_t>(in_[pos_ + k])} << (8 * k);
        pos_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    bool Bool()
    {
        const uint8_t v = U8();
        // Any other byte means the reader is out of step with the data, and stopping here keeps
        // the error near its cause.
        if (v > 1) Fail("a flag is neither 0 nor 1");
        return v == 1;
    }
    double F64()
    {
        Need(8);
        uint64_t bits = 0;
        for (int k = 0; k < 8; ++k)
            bits |= uint64_t{static_cast<uint8_t>(in_[pos_ + k])} << (8 * k);
        pos_ += 8;
        return std::bit_cast<double>(bits);
    }
    // A count of elements that take at least `minSize` bytes each.
    uint32_t Count(size_t minSize)
    {
        const uint32_t n = U32();
        // The product is formed in 64 bits, where a 32-bit count times these small sizes cannot
        // overflow. With 100 bytes left and a minimum of 13, a count of 7 passes (91) and 8 fails
        // (104), before the caller allocates for it.
        if (static_cast<uint64_t>(n) * minSize > in_.size() - pos_) Fail("a list is longer than the file");
        return n;
    }
    std::string Str()
    {
        const uint32_t n = Count(1);
        std::string s(in_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    TReportRect Rect()
    {
        TReportRect r;
        r.X = F64();
        r.Y = F64();
        r.Width = F64();
        r.Height = F64();
        return r;
    }
    TReportFont Font()
    {
        TReportFont f;
        f.Slot = I32();
        f.Size = F64();
        f.Bold = Bool();
        f.Italic = Bool();
        f.Underline = Bool();
        f.StrikeOut = Bool();
        f.Color = U32();
        return f;
    }
    std::vector<std::string> Strings()
    {
        // The least string is its 4-byte length with no text, hence the 4.
        std::vector<std::string> v(Count(4));
        for (std::string& s : v)
            s = Str();
        return v;
    }
    std::vector<double> Doubles()
    {
        std::vector<double> v(Count(8));
        for (double& d : v)
            d = F64();
        return v;
    }
    uint64_t Var()
    {
        uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            // 64 bits need at most ten groups, at shifts 0 to 63. An eleventh would shift by 70,
            // which is undefined for a 64-bit value, so the check stands before the shift.
            if (shift > 63) Fail("a number is too long");
            const uint8_t b = U8();
            v |= uint64_t{b & 0x7Fu} << shift;
            if (!(b & 0x80)) return v;
        }
    }
    int64_t SVar()
    {
        const uint64_t v = Var();
        // Undoes the zigzag of the writer's SVar: -3 was stored as 5, and 5 >> 1 is 2, which XORed
        // with -1 gives -3 again. An even number has the mask 0 and is simply halved.
        return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1);
    }
    int32_t SVar32()
    {
        const int64_t v = SVar();
        if (v < INT32_MIN || v > INT32_MAX) Fail("a number is out of range");
        return static_cast<int32_t>(v);
    }
    uint32_t Var32()
    {
        const uint64_t v = Var();
        if (v > UINT32_MAX) Fail("a number is out of range");
        return static_cast<uint32_t>(v);
    }
    // A count of elements that take at least `minSize` bytes each.
    size_t VarCount(size_t minSize)
    {
        const uint64_t n = Var();
        // Divides where Count multiplies, because this count may be any 64-bit number and a
        // product could wrap round to a small one. minSize must not be zero.
        if (n > (in_.size() - pos_) / minSize) Fail("a list is longer than the file");
        return static_cast<size_t>(n);
    }
    std::string VarStr()
    {
        const size_t n = VarCount(1);
        std::string s(in_.substr(pos_, n));
        pos_ += n;
        return s;
    }
    bool AtEnd() const { return pos_ == in_.size(); }
    // Returns a view into the reader's bytes, not a copy, so it is valid only as long as they are.
    std::string_view Take(size_t n)
    {
        Need(n);
        auto s = in_.substr(pos_, n);
        pos_ += n;
        return s;
    }

private:
    std::string_view in_;
    const std::string& name_;
    size_t base_ = 0;
    size_t pos_ = 0;
};

// These values are stored in the file, so they must keep their numbers. Zero is not used, so a
// zero byte in an item's place fails as an unknown kind.
enum ItemTag : uint8_t { kText = 1, kLine = 2, kBox = 3, kPicture = 4 };

void WriteDecoration(Writer& w, const TReportDecoration& d)
{
    w.Bool(d.HeaderOn);
    w.Bool(d.FooterOn);
    w.Strings(d.HeaderLines);
    w.Strings(d.FooterLines);
    w.Doubles(d.HeaderBaselines);
    w.Doubles(d.FooterBaselines);
    w.Font(d.HeaderFont);
    w.Font(d.FooterFont);
    w.I32(d.HeaderRule);
    w.I32(d.FooterRule);
    w.F64(d.RulePenWidth);
    w.Bool(d.PageFrame);
    w.I32(d.WatermarkKind);
    w.I32(d.LogoPicture);
    w.Bool(d.ShowDate);
    // The order of this list is the order in the file, and ReadDecoration holds the same list; the
    // two must change together. The strings carry no tags, so a swap would go unnoticed and put
    // texts in the wrong fields.
    for (const std::string* s : {&d.FileNameText, &d.ProgramText, &d.DateText, &d.TimeText, &d.ReportDateText,
                                 &d.Title1, &d.Title2, &d.Title3, &d.CompanyText, &d.Notice})
        w.Str(*s);
}

TReportDecoration ReadDecoration(Reader& r)
{
    TReportDecoration d;
    d.HeaderOn = r.Bool();
    d.FooterOn = r.Bool();
    d.HeaderLines = r.Strings();
    d.FooterLines = r.Strings();
    d.HeaderBaselines = r.Doubles();
    d.FooterBaselines = r.Doubles();
    d.HeaderFont = r.Font();
    d.FooterFont = r.Font();
    d.HeaderRule = r.I32();
    d.FooterRule = r.I32();
    d.RulePenWidth = r.F64();
    d.PageFrame = r.Bool();
    d.WatermarkKind = r.I32();
    d.LogoPicture = r.I32();
    d.ShowDate = r.Bool();
    for (std::string* s : {&d.FileNameText, &d.ProgramText, &d.DateText, &d.TimeText, &d.ReportDateText,
                           &d.Title1, &d.Title2, &d.Title3, &d.CompanyText, &d.Notice})
        *s = r.Str();
    return d;
}

// A page's numbers and fonts are written once each, in tables at the page's start; its items
// name them by their place in the tables (a table's columns and rows share a few positions and
// fonts, so an item takes some ten bytes beside its text). The values come back bit for bit.
class TPageTables {
public:
    uint64_t Number(double v)
    {
        // Keyed by bits because comparing doubles would merge 0.0 with -0.0 and would never find a
        // NaN again. The index given to a new value is the list's size before the push, which is
        // its place: the values 10, 20, 10 get 0, 1, 0.
        const auto bits = std::bit_cast<uint64_t>(v);
        auto [it, added] = numbers_.try_emplace(bits, NumberList.size());
        if (added) NumberList.push_back(v);
        return it->second;
    }
    uint64_t FontIndex(const TReportFont& f)
    {
        // A linear search, meant for the few fonts of a page. The size is also compared by bits,
        // since two sizes can be equal as doubles and still differ in their patterns.
        for (size_t k = 0; k < FontList.size(); ++k)
            if (FontList[k] == f && std::bit_cast<uint64_t>(FontList[k].Size) == std::bit_cast<uint64_t>(f.Size))
                return k;
        FontList.push_back(f);
        return FontList.size() - 1;
    }
    std::vector<double> NumberList;
    std::vector<TReportFont> FontList;

private:
    std::unordered_map<uint64_t, uint64_t> numbers_;
};

// Writes one item and, on the way, adds its numbers and font to the page's tables. The tables are
// therefore complete only after the page's last item, which is why WritePage collects the items in
// a buffer of their own.
void WriteItem(Writer& w, TPageTables& t, const TReportItem& item)
{
    auto rect = [&](const TReportRect& r) {
        w.Var(t.Number(r.X));
        w.Var(t.Number(r.Y));
        w.Var(t.Number(r.Width));
        w.Var(t.Number(r.Height));
    };
    if (const auto* x = std::get_if<TReportTextItem>(&item)) {
        w.U8(kText);
        w.Var(t.Number(x->X));
        w.Var(t.Number(x->Y));
        w.Var(t.Number(x->Width));
        w.Var(t.FontIndex(x->Font));
        w.VarStr(x->Text);
    } else if (const auto* l = std::get_if<TReportLineItem>(&item)) {
        w.U8(kLine);
        w.Var(t.Number(l->X1));
        w.Var(t.Number(l->Y1));
        w.Var(t.Number(l->X2));
        w.Var(t.Number(l->Y2));
        w.Var(t.Number(l->PenWidth));
        w.Var(l->Color);
    } else if (const auto* b = std::get_if<TReportBoxItem>(&item)) {
        w.U8(kBox);
        rect(b->Box);
        // Both flags share a byte: filled alone is 1, stroked alone 2, both 3, so ReadItem refuses
        // anything above 3.
        w.U8(static_cast<uint8_t>((b->Filled ? 1 : 0) | (b->Stroked ? 2 : 0)));
        w.Var(b->FillColor);
        w.SVar(b->Shade);
        w.Var(t.Number(b->PenWidth));
        w.Var(b->PenColor);
    } else if (const auto* p = std::get_if<TReportPictureItem>(&item)) {
        w.U8(kPicture);
        rect(p->Box);
        w.SVar(p->Picture);
    }
}

// The counterpart of WriteItem: the tables must have been read in full before, and the fields are
// taken in separate statements so that their order is fixed.
TReportItem ReadItem(Reader& r, const std::vector<double>& numbers, const std::vector<TReportFont>& fonts)
{
    auto number = [&]() {
        const uint64_t k = r.Var();
        // With five numbers in the table the places 0 to 4 are valid. An empty table refuses every
        // place, so a damaged index cannot read outside the vector.
        if (k >= numbers.size()) r.Fail("an item names a number the page does not hold");
        return numbers[static_cast<size_t>(k)];
    };
    auto rect = [&]() {
        TReportRect b;
        b.X = number();
        b.Y = number();
        b.Width = number();
        b.Height = number();
        return b;
    };
    switch (r.U8()) {
    case kText: {
        TReportTextItem t;
        t.X = number();
        t.Y = number();
        t.Width = number();
        const uint64_t f = r.Var();
        if (f >= fonts.size()) r.Fail("an item names a font the page does not hold");
        t.Font = fonts[static_cast<size_t>(f)];
        t.Text = r.VarStr();
        return t;
    }
    case kLine: {
        TReportLineItem l;
        l.X1 = number();
        l.Y1 = number();
        l.X2 = number();
        l.Y2 = number();
        l.PenWidth = number();
        l.Color = r.Var32();
        return l;
    }
    case kBox: {
        TReportBoxItem b;
        b.Box = rect();
        const uint8_t flags = r.U8();
        if (flags > 3) r.Fail("a flag is neither 0 nor 1");
        b.Filled = flags & 1;
        b.Stroked = flags & 2;
        b.FillColor = r.Var32();
        b.Shade = r.SVar32();
        b.PenWidth = number();
        b.PenColor = r.Var32();
        return b;
    }
    case kPicture: {
        TReportPictureItem p;
        p.Box = rect();
        p.Picture = r.SVar32();
        return p;
    }
    // Items carry no length, so an unknown one cannot be skipped. Fail does not return, so this
    // path needs no value.
    default:
        r.Fail("an item of an unknown kind");
    }
}

} // namespace

namespace {

// Everything before the pictures, and their count.
void WriteHeadStart(Writer& w, const TReportPages& report)
{
    // The terminating zero of the array is left out, and ReadHead compares the same ten bytes.
    w.Out.append(kSignature, sizeof kSignature - 1);
    w.U32(kVersion);
    w.F64(report.PageWidth);
    w.F64(report.PageHeight);
    w.Bool(report.Landscape);
    w.Rect(report.Body);
    w.Rect(report.HeaderArea);
    w.Rect(report.FooterArea);
    w.F64(report.MarginLeft);
    w.F64(report.MarginRight);
    w.F64(report.MarginTop);
    w.F64(report.MarginBottom);
    w.F64(report.LineHeight);
    w.Str(report.Title);
    WriteDecoration(w, report.Decoration);
    // The count comes last so that the caller can go on with the pictures, from memory in
    // WriteHead or one at a time in the streaming writer. Exactly this many must follow, each as a
    // WritePictureHead and its pixels, and then the page count.
    w.U32(static_cast<uint32_t>(report.Pictures.size()));
}

// A picture but its pixels, which follow it.
void WritePictureHead(Writer& w, const TReportPicture& p)
{
    w.U8(static_cast<uint8_t>(p.Format));
    w.I32(p.Width);
    w.I32(p.Height);
    w.U32(static_cast<uint32_t>(p.Data.size()));
}

// Everything before the pages, and the page count.
void WriteHead(Writer& w, const TReportPages& report, std::size_t pageCount)
{
    WriteHeadStart(w, report);
    for (const TReportPicture& p : report.Pictures) {
        WritePictureHead(w, p);
        w.Out.append(reinterpret_cast<const char*>(p.Data.data()), p.Data.size());
    }
    w.U32(static_cast<uint32_t>(pageCount));
}

void WritePage(Writer& w, const TReportPage& page)
{
    // The tables start empty on each page, so a page's bytes depend on no other page.
    // TSnapshotFile relies on this to read any page by itself.
    TPageTables tables;
    Writer items;
    for (const TReportItem& item : page.Items)
        WriteItem(items, tables, item);
    w.I32(page.PageNumber);
    w.Bool(page.IsFrontPage);
    w.Bool(page.Decorated);
    w.Var(tables.NumberList.size());
    for (double d : tables.NumberList)
        w.F64(d);
    w.Var(tables.FontList.size());
    for (const TReportFont& f : tables.FontList)
        w.Font(f);
    w.Var(page.Items.size());
    // The buffered items go behind the tables they refer to, so a reader can resolve each place as
    // it meets it.
    w.Out += items.Out;
}

} // namespace

TKFileKind ReportSnapshotFileKind()
{
    // The streaming writer's cap and the limit for opening a snapshot both come from here, so they
    // cannot drift apart.
    return {"report snapshot", ResultsFileKind().MaxBytes * kSnapshotBytesPerDumpByte + kMaxSnapshotPictureBytes,
            TKLinkRule::Follow};
}

std::string SerializeReportSnapshot(const TReportPages& report)
{
    Writer w;
    WriteHead(w, report, report.Pages.size());
    for (const TReportPage& page : report.Pages)
        WritePage(w, page);
    // A member of a local object is not moved on return by itself; without the move the whole
    // snapshot would be copied.
    return std::move(w.Out);
}

namespace {

// Where a picture's pixels lie in the file.
struct TPictureSpan {
    size_t Begin = 0;
    size_t Size = 0;
};

// Everything before the pages; the reader stands at the page count. With `spans` the pictures
// are read without their pixels, and where each one's lie is kept.
TReportPages ReadHead(Reader& r, std::string_view bytes, const std::string& name,
                      std::vector<TPictureSpan>* spans = nullptr)
{
    // Compared before the reader touches the bytes, so a foreign or very short file is reported as
    // no snapshot at all rather than as a damaged one.
    if (bytes.size() < sizeof kSignature - 1 || bytes.substr(0, sizeof kSignature - 1) != kSignature)
        throw EReportSnapshotError("\"" + name + "\" is not a report snapshot file");
    r.Take(sizeof kSignature - 1);
    const uint32_t version = r.U32();
    if (version != kVersion)
        throw EReportSnapshotError("The report snapshot \"" + name + "\" has the unknown format version " +
                                   std::to_string(version));
    TReportPages report;
    report.PageWidth = r.F64();
    report.PageHeight = r.F64();
    report.Landscape = r.Bool();
    report.Body = r.Rect();
    report.HeaderArea = r.Rect();
    report.FooterArea = r.Rect();
    report.MarginLeft = r.F64();
    report.MarginRight = r.F64();
    report.MarginTop = r.F64();
    report.MarginBottom = r.F64();
    report.LineHeight = r.F64();
    report.Title = r.Str();
    report.Decoration = ReadDecoration(r);
    // 13 is a picture without pixels: 1 byte of format, 4 of width, 4 of height and 4 of data
    // size.
    report.Pictures.resize(r.Count(13));
    for (TReportPicture& p : report.Pictures) {
        const uint8_t format = r.U8();
        // Checked before the cast, so that no value beyond the known formats gets into the enum.
        if (format > static_cast<uint8_t>(TReportPictureFormat::Bmp))
            r.Fail("a picture of an unknown format");
        p.Format = static_cast<TReportPictureFormat>(format);
        p.Width = r.I32();
        p.Height = r.I32();
        const uint32_t size = r.Count(1);
        // Taken after the size field, so it points at the first pixel byte. It serves as a file
        // offset because the scan's reader starts at byte 0 of the file.
        const size_t begin = r.Pos();
        const std::string_view data = r.Take(size);
        // spans gets one entry per picture, in the order of report.Pictures, so the same index
        // serves both. In this mode Data stays empty while format and dimensions are kept.
        if (spans)
            spans->push_back({begin, size});
        else
            p.Data.assign(data.begin(), data.end());
    }
    return report;
}

void ReadPage(Reader& r, TReportPage& page)
{
    page.PageNumber = r.I32();
    page.IsFrontPage = r.Bool();
    page.Decorated = r.Bool();
    // The tables come first and are sized from counts already checked against the bytes left. They
    // live only for this call, as ReadItem copies the values and fonts into the items.
    std::vector<double> numbers(r.VarCount(8));
    for (double& d : numbers)
        d = r.F64();
    std::vector<TReportFont> fonts(r.VarCount(21));
    for (TReportFont& f : fonts)
        f = r.Font();
    // 2 is only a lower bound for an item, a kind byte and at least one more. It ties the reserve
    // below to the bytes that are left.
    const size_t n = r.VarCount(2);
    page.Items.reserve(n);
    for (size_t k = 0; k < n; ++k)
        page.Items.push_back(ReadItem(r, numbers, fonts));
}

} // namespace

TReportPages ParseReportSnapshot(std::string_view bytes, const std::string& name)
{
    Reader r(bytes, name);
    TReportPages report = ReadHead(r, bytes, name);
    // 9 is an empty page: 4 bytes of page number, two flags, and three one-byte counts for
    // numbers, fonts and items.
    report.Pages.resize(r.Count(9));
    for (TReportPage& page : report.Pages)
        ReadPage(r, page);
    // Leftover bytes mean that the counts and the content disagree, so the file is refused even
    // though every page could be read.
    if (!r.AtEnd()) r.Fail("bytes follow the last page");
    return report;
}

void WriteReportSnapshot(const TReportPages& report, const std::filesystem::path& path)
{
    // Builds the whole file in memory before writing it; the overload below holds the encoded
    // bytes of one page at a time.
    WriteReportFile(path, SerializeReportSnapshot(report));
}

void WriteReportSnapshot(TReportPageProvider& pages, const std::filesystem::path& path,
                         std::function<void()> Turn)
{
    // Each page goes to the temporary file as it is laid out; the file replaces the target only
    // when every page the outline counts is written.
    class TSnapshotSink : public TReportPageSink {
    public:
        explicit TSnapshotSink(TKTextWriter& out) : out_(out) {}
        void AddPage(const TReportPages&, const TReportPage& page) override
        {
            Writer w;
            WritePage(w, page);
            out_.WriteBytes(w.Out);
            // Compared with the outline after the pass, because the page count is already in the
            // file by then.
            ++Count;
        }
        // The pictures are in the head already.
        bool WantsPictures() const override { return false; }
        std::size_t Count = 0;

    private:
        TKTextWriter& out_;
    };
    // The head's pictures come from one pass that draws each on its page, in the order the head
    // keeps them; a picture the pass gives without its pixels is asked for on its own.
    class TPictureSink : public TReportPageSink {
    public:
        TPictureSink(TReportPageProvider& pages, TKTextWriter& out) : pages_(pages), out_(out) {}
        void AddPage(const TReportPages& report, const TReportPage&) override
        {
            // The head promised the outline's number of pictures, so no more than that are
            // written, even if the pass lists more. Next carries on from page to page: with three
            // in the outline, a page listing one writes picture 0, and a later page listing all
            // three writes 1 and 2.
            const std::size_t count = std::min(report.Pictures.size(), pages_.Outline().Pictures.size());
            for (; Next < count; ++Next) {
                if (report.Pictures[Next].Data.empty())
                    Put(pages_.Picture(Next));
                else
                    Put(report.Pictures[Next]);
            }
        }
        bool ReleasesPictures() const override { return true; }
        void Put(const TReportPicture& p)
        {
            Writer w;
            WritePictureHead(w, p);
            out_.WriteBytes(w.Out);
            // The pixels go straight from the picture to the file, without a copy through the
            // small Writer above.
            out_.WriteBytes(std::string_view(reinterpret_cast<const char*>(p.Data.data()), p.Data.size()));
        }
        std::size_t Next = 0;

    private:
        TReportPageProvider& pages_;
        TKTextWriter& out_;
    };
    const std::string failed = ReportText(kReportMsgWriteError, GetInterfaceLanguage());
    // Stands outside the try, so whatever it throws reaches the caller as it is, without the
    // write-error text in front.
    CheckReportFileTarget(path);
    try {
        TKTextWriter out = TKTextWriter::CreateFile(path);
        // No snapshot its reader refuses.
        out.SetMaxBytes(ReportSnapshotFileKind().MaxBytes);
        if (Turn) {
            // A window's file (the caller's status window shows): it lives as long as its window
            // and is worth nothing after a crash, so its commit does not wait for the disk.
            out.SetTurn(Turn);
            out.SetScratch();
        }
        const TReportPages& outline = pages.Outline();
        Writer head;
        WriteHeadStart(head, outline);
        out.WriteBytes(head.Out);
        TPictureSink pictures(pages, out);
        // A layout pass can be long, so it is left out when there is nothing to collect. When it
        // runs, the provider lays out the report twice and must give the same result both times.
        if (!outline.Pictures.empty()) pages.LayOut(pictures);
        // Pictures that no page of the pass brought are fetched singly, starting where the sink
        // stopped. After this loop the file holds exactly the number the head announced.
        for (; pictures.Next < outline.Pictures.size(); ++pictures.Next)
            pictures.Put(pages.Picture(pictures.Next));
        Writer count;
        // Readers need the count in front of the pages, so it is taken from the outline before any
        // page of the second pass exists.
        count.U32(static_cast<uint32_t>(outline.Pages.size()));
        out.WriteBytes(count.Out);
        TSnapshotSink sink(out);
        pages.LayOut(sink);
        // A different number would leave a file whose count is wrong and which its reader refuses.
        // The throw comes before Commit, so the target is not replaced.
        if (sink.Count != outline.Pages.size())
            throw EReportError(failed + "\n'" + path.string() + "': the report laid out " +
                               std::to_string(sink.Count) + " pages of " + std::to_string(outline.Pages.size()));
        if (Turn) Turn();
        out.Commit();
    } catch (const ETextFileError& e) {
        // Only file errors are translated here; a page count mismatch or an exception from Turn
        // passes through with its own type and text.
        throw EReportFileError(failed + "\n" + e.what());
    }
}

TReportPages ReadReportSnapshot(const std::filesystem::path& path)
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(path, ReportSnapshotFileKind());
    } catch (const ETextFileOpenError& e) {
        throw EReportSnapshotError("The report snapshot \"" + path.string() + "\" cannot be read: " + e.Message());
    }
    return ParseReportSnapshot(bytes, path.string());
}

namespace {

// A snapshot file read page by page: the first reading checks every page and keeps where each
// begins; a page asked for is read from the file again.
class TSnapshotFile : public TReportPageProvider {
public:
    // Open is static because it runs while the members are still being initialised. Scan needs
    // file_ and fills the rest, and if it throws, no provider comes into being.
    explicit TSnapshotFile(const std::filesystem::path& path) : name_(path.string()), file_(Open(path))
    {
        Scan();
    }

    const TReportPages& Outline() const override { return outline_; }

    TReportPage Page(std::size_t index) override
    {
        // offsets_ has one entry more than there are pages. With three pages it holds four, so
        // index 2 passes and index 3 is refused.
        if (index + 1 >= offsets_.size())
            throw EReportSnapshotError("The report snapshot \"" + name_ + "\" has no page " + std::to_string(index + 1));
        const size_t begin = offsets_[index], size = offsets_[index + 1] - begin;
        std::string bytes;
        try {
            // A failed read leaves bytes empty. A page takes at least nine bytes, so the size
            // check below catches a failure and a short read alike and gives both the same
            // message.
            bytes = file_.ReadAt(begin, size);
        } catch (const ETextFileError&) {
        }
        if (bytes.size() != size) throw EReportSnapshotError("The report snapshot \"" + name_ + "\" cannot be read");
        // The buffer starts at the page, so its file offset goes along as the base and error
        // messages still name the byte in the file.
        Reader r(bytes, name_, begin);
        TReportPage page;
        ReadPage(r, page);
        // The page parsed but used fewer bytes than the scan measured, so the file has changed
        // since it was opened.
        if (!r.AtEnd()) r.Fail("a page is not what it was");
        return page;
    }

    TReportPicture Picture(std::size_t index) override
    {
        if (index >= spans_.size())
            throw EReportSnapshotError("The report snapshot \"" + name_ + "\" has no picture " +
                                       std::to_string(index + 1));
        // The copy brings format, width and height from the scan; its Data is empty and is filled
        // from the file. outline_ itself stays without pixels, so they are not kept between calls.
        TReportPicture picture = outline_.Pictures[index];
        const TPictureSpan& span = spans_[index];
        std::string bytes;
        try {
            bytes = file_.ReadAt(span.Begin, span.Size);
        } catch (const ETextFileError&) {
        }
        if (bytes.size() != span.Size)
            throw EReportSnapshotError("The report snapshot \"" + name_ + "\" cannot be read");
        picture.Data.assign(bytes.begin(), bytes.end());
        return picture;
    }

    TReportPages LayOut(TReportPageSink& sink) override
    {
        TReportPages report = outline_;
        report.Pages.clear();
        TPicturedPageSink pictured(*this, sink);
        // A sink that wants pictures is reached through the wrapper, which is given this provider
        // and the sink; any other gets the pages directly and no pixels are read here on its
        // behalf.
        TReportPageSink& target = sink.WantsPictures() ? pictured : sink;
        // Counts over outline_ because report.Pages was cleared above. Each page is read from the
        // file, handed on and dropped, so one page's items are held at a time.
        for (std::size_t i = 0; i < outline_.Pages.size(); ++i)
            target.AddPage(report, Page(i));
        report.Pictures.clear();
        return report;
    }

private:
    static TKBoundedFile Open(const std::filesystem::path& path)
    {
        try {
            return TKBoundedFile::Open(path, ReportSnapshotFileKind());
        } catch (const ETextFileOpenError& e) {
            throw EReportSnapshotError("The report snapshot \"" + path.string() + "\" cannot be read: " + e.Message());
        }
    }

    void Scan()
    {
        // Checked before mapping, as an empty file has no bytes to map, and it then gets the same
        // message as any other file without the signature.
        if (file_.Size() == 0) throw EReportSnapshotError("\"" + name_ + "\" is not a report snapshot file");
        TKMappedBytes map;
        try {
            map = file_.Map();
        } catch (const ETextFileError& e) {
            throw EReportSnapshotError("The report snapshot \"" + name_ + "\" cannot be read: " + e.what());
        }
        const std::string_view bytes = map.Bytes();
        Reader r(bytes, name_);
        outline_ = ReadHead(r, bytes, name_, &spans_);
        outline_.Pages.resize(r.Count(9));
        offsets_.reserve(outline_.Pages.size() + 1);
        // The pages read are let go as the reading goes on, so that the file is never held whole.
        constexpr size_t kRelease = 64u << 20;
        size_t released = 0;
        for (TReportPage& bare : outline_.Pages) {
            // Taken before the page is read, so entry k is the start of page k.
            offsets_.push_back(r.Pos());
            // The page is parsed in full, so that damage shows on opening, but only its number and
            // two flags move to the outline; the items go at the end of each round.
            TReportPage page;
            ReadPage(r, page);
            bare.PageNumber = page.PageNumber;
            bare.IsFrontPage = page.IsFrontPage;
            bare.Decorated = page.Decorated;
            // Measured from the last release, with the head included at first: after an 80 MiB
            // head the first page triggers one, while pages of 25 MiB behind a tiny head trigger
            // one at about every third page. Nothing before the cursor is read through the map
            // again, as only offsets were kept.
            if (r.Pos() - released >= kRelease) {
                map.Release(r.Pos());
                released = r.Pos();
            }
        }
        if (!r.AtEnd()) r.Fail("bytes follow the last page");
        // The end of the last page, which lets Page take every size as the difference of two
        // neighbours. A report without pages has just this one entry, so every index is refused.
        offsets_.push_back(r.Pos());
    }

    std::string name_;
    TKBoundedFile file_;
    TReportPages outline_;
    // Where each page begins, and the end of the last.
    std::vector<size_t> offsets_;
    // Where each picture's pixels lie.
    std::vector<TPictureSpan> spans_;
};

} // namespace

std::unique_ptr<TReportPageProvider> OpenReportSnapshot(const std::filesystem::path& path)
{
    return std::make_unique<TSnapshotFile>(path);
}
