#include "MKFileLimits.h"
#include "MKTrueTypeFont.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "MKFileUtils.h"

namespace {

std::uint16_t U16(std::string_view d, std::size_t at)
{
    if (at + 2 > d.size()) throw ETrueTypeFontError("a table of the font ends too early");
    return static_cast<std::uint16_t>((static_cast<unsigned char>(d[at]) << 8) | static_cast<unsigned char>(d[at + 1]));
}

std::int16_t S16(std::string_view d, std::size_t at)
{
    return static_cast<std::int16_t>(U16(d, at));
}

std::uint32_t U32(std::string_view d, std::size_t at)
{
    return (static_cast<std::uint32_t>(U16(d, at)) << 16) | U16(d, at + 2);
}

void PutU16(std::string& out, std::size_t at, std::uint32_t v)
{
    out[at] = static_cast<char>((v >> 8) & 0xFF);
    out[at + 1] = static_cast<char>(v & 0xFF);
}

void PutU32(std::string& out, std::size_t at, std::uint32_t v)
{
    PutU16(out, at, v >> 16);
    PutU16(out, at + 2, v & 0xFFFF);
}

void AppendU16(std::string& out, std::uint32_t v)
{
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}

void AppendU32(std::string& out, std::uint32_t v)
{
    AppendU16(out, v >> 16);
    AppendU16(out, v & 0xFFFF);
}

std::uint32_t CheckSum(std::string_view data)
{
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < data.size(); i += 4) {
        std::uint32_t word = 0;
        for (std::size_t k = 0; k < 4; ++k)
            word = (word << 8) | (i + k < data.size() ? static_cast<unsigned char>(data[i + k]) : 0u);
        sum += word;
    }
    return sum;
}

} // namespace

TKTrueTypeFont TKTrueTypeFont::FromFile(const std::filesystem::path& file)
{
    std::string bytes;
    try {
        bytes = ReadFileBytes(file, file_kinds::Font);
    } catch (const ETextFileOpenError& e) {
        throw ETrueTypeFontError("The font file '" + file.string() + "' cannot be opened: " + e.Message());
    }
    return FromBytes(std::move(bytes), file.string());
}

TKTrueTypeFont TKTrueTypeFont::FromBytes(std::string bytes, std::string name)
{
    TKTrueTypeFont font;
    font.name_ = std::move(name);
    font.bytes_ = std::move(bytes);
    try {
        font.Parse();
    } catch (const ETrueTypeFontError& e) {
        throw ETrueTypeFontError("The font file '" + font.name_ + "' cannot be used: " + e.Message());
    }
    return font;
}

std::string_view TKTrueTypeFont::TableData(const char* tag) const
{
    for (const auto& [t, table] : tables_)
        if (t == tag) return std::string_view(bytes_).substr(table.Offset, table.Length);
    return {};
}

void TKTrueTypeFont::Parse()
{
    const std::string_view d(bytes_);
    const std::uint32_t version = U32(d, 0);
    if (version != 0x00010000 && version != 0x74727565) // TrueType outlines only
        throw ETrueTypeFontError("it holds no TrueType outlines");
    const int count = U16(d, 4);
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 12 + 16 * static_cast<std::size_t>(i);
        Table t;
        t.Offset = U32(d, at + 8);
        t.Length = U32(d, at + 12);
        if (static_cast<std::uint64_t>(t.Offset) + t.Length > d.size())
            throw ETrueTypeFontError("a table lies outside the file");
        tables_.emplace_back(std::string(d.substr(at, 4)), t);
    }
    for (const char* required : {"head", "hhea", "maxp", "hmtx", "loca", "glyf", "cmap"})
        if (TableData(required).empty()) throw ETrueTypeFontError(std::string("the table '") + required + "' is missing");

    const std::string_view head = TableData("head");
    unitsPerEm_ = U16(head, 18);
    if (unitsPerEm_ < 16 || unitsPerEm_ > 16384) throw ETrueTypeFontError("its units per em are not valid");
    auto to1000 = [&](int units) { return static_cast<int>(std::lround(units * 1000.0 / unitsPerEm_)); };
    for (int k = 0; k < 4; ++k)
        bbox1000_[k] = to1000(S16(head, 36 + 2 * static_cast<std::size_t>(k)));
    longLoca_ = S16(head, 50) != 0;
    bold_ = (U16(head, 44) & 1) != 0;

    glyphCount_ = U16(TableData("maxp"), 4);
    const std::string_view hhea = TableData("hhea");
    ascent1000_ = to1000(S16(hhea, 4));
    descent1000_ = to1000(S16(hhea, 6));
    metricCount_ = U16(hhea, 34);
    if (glyphCount_ < 1 || metricCount_ < 1 || metricCount_ > glyphCount_)
        throw ETrueTypeFontError("its glyph counts are not valid");
    if (TableData("hmtx").size() < 4u * static_cast<std::size_t>(metricCount_))
        throw ETrueTypeFontError("the table 'hmtx' is too short");
    if (TableData("loca").size() < (longLoca_ ? 4u : 2u) * (static_cast<std::size_t>(glyphCount_) + 1))
        throw ETrueTypeFontError("the table 'loca' is too short");
    for (int g = 0; g < glyphCount_; ++g)
        if (GlyphOffset(static_cast<std::uint16_t>(g)) > GlyphEnd(static_cast<std::uint16_t>(g)) ||
            GlyphEnd(static_cast<std::uint16_t>(g)) > TableData("glyf").size())
            throw ETrueTypeFontError("a glyph lies outside the table 'glyf'");

    capHeight1000_ = ascent1000_;
    if (const std::string_view os2 = TableData("OS/2"); os2.size() >= 90 && U16(os2, 0) >= 2)
        capHeight1000_ = to1000(S16(os2, 88));
    if (const std::string_view post = TableData("post"); post.size() >= 8)
        italicAngle_ = static_cast<std::int32_t>(U32(post, 4)) / 65536.0;

    // The PostScript name (name 6), from a Windows or a Macintosh record.
    if (const std::string_view nameTable = TableData("name"); nameTable.size() >= 6) {
        const int records = U16(nameTable, 2);
        const std::size_t strings = U16(nameTable, 4);
        for (int i = 0; i < records && postScriptName_.empty(); ++i) {
            const std::size_t at = 6 + 12 * static_cast<std::size_t>(i);
            const int platform = U16(nameTable, at), id = U16(nameTable, at + 6);
            const std::size_t length = U16(nameTable, at + 8), offset = U16(nameTable, at + 10);
            if (id != 6 || strings + offset + length > nameTable.size()) continue;
            const std::string_view raw = nameTable.substr(strings + offset, length);
            std::string text;
            if (platform == 3 || platform == 0) {
                for (std::size_t k = 0; k + 1 < raw.size(); k += 2)
                    if (raw[k] == 0) text += raw[k + 1];
            } else if (platform == 1) {
                text = raw;
            }
            // Only the characters a PDF name may hold as they are.
            std::string clean;
            for (char c : text)
                if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-')
                    clean += c;
            postScriptName_ = clean;
        }
    }
    if (postScriptName_.empty()) postScriptName_ = "EmbeddedFont";
    ParseCmap();
}

void TKTrueTypeFont::ParseCmap()
{
    const std::string_view cmap = TableData("cmap");
    const int count = U16(cmap, 2);
    std::size_t best = 0;
    int bestRank = 0;
    for (int i = 0; i < count; ++i) {
        const std::size_t at = 4 + 8 * static_cast<std::size_t>(i);
        const int platform = U16(cmap, at), encoding = U16(cmap, at + 2);
        const std::uint32_t offset = U32(cmap, at + 4);
        if (offset + 2u > cmap.size()) continue;
        const int format = U16(cmap, offset);
        int rank = 0;
        if (format == 12 && (platform == 3 || platform == 0)) rank = 3;
        else if (format == 4 && platform == 3 && encoding == 1) rank = 2;
        else if (format == 4 && platform == 0) rank = 1;
        if (rank > bestRank) {
            bestRank = rank;
            best = offset;
        }
    }
    if (bestRank == 0) throw ETrueTypeFontError("it has no Unicode character map");
    const std::string_view t = cmap.substr(best);
    if (U16(t, 0) == 12) {
        const std::uint32_t groups = U32(t, 12);
        if (groups > (t.size() - 16) / 12) throw ETrueTypeFontError("its character map is cut off");
        for (std::uint32_t g = 0; g < groups; ++g) {
            const std::size_t at = 16 + 12 * static_cast<std::size_t>(g);
            Range r;
            r.First = U32(t, at);
            r.Last = U32(t, at + 4);
            r.Glyph = U32(t, at + 8);
            if (r.Last >= r.First) ranges_.push_back(r);
        }
    } else {
        const std::size_t segments = U16(t, 6) / 2;
        const std::size_t ends = 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                          rangeOffsets = deltas + 2 * segments;
        for (std::size_t s = 0; s < segments; ++s) {
            const char32_t last = U16(t, ends + 2 * s), first = U16(t, starts + 2 * s);
            const std::uint16_t delta = U16(t, deltas + 2 * s), rangeOffset = U16(t, rangeOffsets + 2 * s);
            if (last < first || first == 0xFFFF) continue;
            if (rangeOffset == 0) {
                Range r;
                r.First = first;
                r.Last = last;
                r.Glyph = delta;
                r.Kind = RangeKind::Delta;
                ranges_.push_back(r);
            } else {
                Range r;
                r.First = first;
                r.Last = last;
                r.Kind = RangeKind::Listed;
                r.Glyph = static_cast<std::uint32_t>(glyphs_.size());
                // The segment's glyph numbers must lie inside the table, and all segments
                // together can list no more glyphs than there are code points.
                if (rangeOffsets + 2 * s + rangeOffset + 2 * static_cast<std::size_t>(last - first) + 2 > t.size() ||
                    glyphs_.size() + (last - first + 1) > 0x10000)
                    throw ETrueTypeFontError("its character map is cut off");
                for (char32_t cp = first; cp <= last; ++cp) {
                    const std::size_t at = rangeOffsets + 2 * s + rangeOffset + 2 * (cp - first);
                    std::uint16_t g = U16(t, at);
                    if (g != 0) g = static_cast<std::uint16_t>(g + delta);
                    glyphs_.push_back(g);
                }
                ranges_.push_back(r);
            }
        }
    }
    std::sort(ranges_.begin(), ranges_.end(), [](const Range& a, const Range& b) { return a.First < b.First; });
}

std::uint16_t TKTrueTypeFont::GlyphOf(char32_t cp) const
{
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), cp,
                               [](char32_t c, const Range& r) { return c < r.First; });
    if (it == ranges_.begin()) return 0;
    --it;
    if (cp > it->Last) return 0;
    std::uint32_t g = 0;
    switch (it->Kind) {
    case RangeKind::Sequential:
        g = it->Glyph + (cp - it->First);
        break;
    case RangeKind::Delta:
        g = (cp + it->Glyph) & 0xFFFFu;
        break;
    case RangeKind::Listed:
        g = glyphs_[it->Glyph + (cp - it->First)];
        break;
    }
    return g < static_cast<std::uint32_t>(glyphCount_) ? static_cast<std::uint16_t>(g) : 0;
}

int TKTrueTypeFont::AdvanceUnits(std::uint16_t glyph) const
{
    const int index = std::min<int>(glyph, metricCount_ - 1);
    return U16(TableData("hmtx"), 4 * static_cast<std::size_t>(index));
}

int TKTrueTypeFont::Advance1000(std::uint16_t glyph) const
{
    return static_cast<int>(std::lround(AdvanceUnits(glyph) * 1000.0 / unitsPerEm_));
}

std::uint32_t TKTrueTypeFont::GlyphOffset(std::uint16_t glyph) const
{
    const std::string_view loca = TableData("loca");
    return longLoca_ ? U32(loca, 4 * static_cast<std::size_t>(glyph)) : 2u * U16(loca, 2 * static_cast<std::size_t>(glyph));
}

std::uint32_t TKTrueTypeFont::GlyphEnd(std::uint16_t glyph) const
{
    return GlyphOffset(static_cast<std::uint16_t>(glyph + 1));
}

std::string TKTrueTypeFont::Subset(const std::set<std::uint16_t>& wanted) const
{
    const std::string_view glyf = TableData("glyf");
    // The glyphs to keep: glyph 0, the wanted ones and every component of a composite glyph.
    std::set<std::uint16_t> keep;
    std::vector<std::uint16_t> todo(wanted.begin(), wanted.end());
    todo.push_back(0);
    while (!todo.empty()) {
        const std::uint16_t g = todo.back();
        todo.pop_back();
        if (g >= glyphCount_ || !keep.insert(g).second) continue;
        const std::uint32_t from = GlyphOffset(g), to = GlyphEnd(g);
        if (to - from < 10 || S16(glyf, from) >= 0) continue;
        // A composite glyph: walk its components.
        std::size_t at = from + 10;
        while (at + 4 <= to) {
            const std::uint16_t flags = U16(glyf, at);
            todo.push_back(U16(glyf, at + 2));
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008) at += 2;
            else if (flags & 0x0040) at += 4;
            else if (flags & 0x0080) at += 8;
            if (!(flags & 0x0020)) break;
        }
    }
    // The new glyf and (long) loca tables: kept glyphs as they are, others empty.
    std::string newGlyf, newLoca;
    for (int g = 0; g < glyphCount_; ++g) {
        AppendU32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));
        if (keep.count(static_cast<std::uint16_t>(g))) {
            const std::uint32_t from = GlyphOffset(static_cast<std::uint16_t>(g)),
                                to = GlyphEnd(static_cast<std::uint16_t>(g));
            newGlyf.append(glyf.substr(from, to - from));
            while (newGlyf.size() % 4)
                newGlyf += '\0';
        }
    }
    AppendU32(newLoca, static_cast<std::uint32_t>(newGlyf.size()));

    std::string head(TableData("head"));
    PutU32(head, 8, 0);  // checkSumAdjustment, set below
    PutU16(head, 50, 1); // long loca offsets

    std::map<std::string, std::string> tables;
    tables["head"] = head;
    tables["hhea"] = std::string(TableData("hhea"));
    tables["maxp"] = std::string(TableData("maxp"));
    tables["hmtx"] = std::string(TableData("hmtx"));
    tables["loca"] = newLoca;
    tables["glyf"] = newGlyf;
    for (const char* hinting : {"cvt ", "fpgm", "prep"})
        if (const std::string_view data = TableData(hinting); !data.empty()) tables[hinting] = std::string(data);

    // The file: offset table, table records sorted by tag, tables at four-byte boundaries.
    const auto count = static_cast<std::uint16_t>(tables.size());
    std::uint16_t power = 1, log2 = 0;
    while (power * 2 <= count) {
        power = static_cast<std::uint16_t>(power * 2);
        ++log2;
    }
    std::string out;
    AppendU32(out, 0x00010000);
    AppendU16(out, count);
    AppendU16(out, power * 16u);
    AppendU16(out, log2);
    AppendU16(out, count * 16u - power * 16u);
    std::size_t offset = 12 + 16 * static_cast<std::size_t>(count);
    std::size_t headOffset = 0;
    std::string body;
    for (const auto& [tag, data] : tables) {
        out += tag;
        AppendU32(out, CheckSum(data));
        AppendU32(out, static_cast<std::uint32_t>(offset + body.size()));
        AppendU32(out, static_cast<std::uint32_t>(data.size()));
        if (tag == "head") headOffset = offset + body.size();
        body += data;
        while (body.size() % 4)
            body += '\0';
    }
    out += body;
    PutU32(out, headOffset + 8, 0xB1B0AFBAu - CheckSum(out));
    return out;
}

// ---------------------------------------------------------------------------------------------

std::string ReportTrueTypeFontFileName(TFontFace face)
{
    switch (face) {
    case TFontFace::Bold:
        return "LiberationSans-Bold.ttf";
    case TFontFace::Italic:
        return "LiberationSans-Italic.ttf";
    case TFontFace::BoldItalic:
        return "LiberationSans-BoldItalic.ttf";
    case TFontFace::Regular:
        break;
    }
    return "LiberationSans-Regular.ttf";
}

const TKTrueTypeFont* ReportTrueTypeFont(TFontFace face)
{
    static std::once_flag once[4];
    static std::unique_ptr<TKTrueTypeFont> fonts[4];
    const auto index = static_cast<std::size_t>(face) & 3u;
    std::call_once(once[index], [&] {
        std::vector<std::filesystem::path> folders;
        std::error_code ec;
        const std::filesystem::path program = GetProgramFolder();
        if (!program.empty()) folders.push_back(program / "fonts");
        folders.emplace_back("/usr/share/fonts/truetype/liberation2");
        folders.emplace_back("/usr/share/fonts/truetype/liberation");
        for (const auto& folder : folders) {
            const std::filesystem::path file = folder / ReportTrueTypeFontFileName(face);
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            try {
                fonts[index] = std::make_unique<TKTrueTypeFont>(TKTrueTypeFont::FromFile(file));
                return;
            } catch (const ETrueTypeFontError&) {
                // An unusable file: the next folder may hold a good one.
            }
        }
    });
    return fonts[index].get();
}

const TKTrueTypeFont* ReportFallbackFont()
{
    static std::once_flag once;
    static std::unique_ptr<TKTrueTypeFont> font;
    std::call_once(once, [&] {
        std::vector<std::filesystem::path> files;
        const std::filesystem::path program = GetProgramFolder();
        if (!program.empty()) files.push_back(program / "fonts" / "ReportFallback.ttf");
        files.emplace_back("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
        files.emplace_back("/usr/share/fonts/truetype/droid/DroidSansFallback.ttf");
        files.emplace_back("/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttf");
        files.emplace_back("/usr/share/fonts/truetype/wqy/wqy-microhei.ttf");
        std::error_code ec;
        for (const auto& file : files) {
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            try {
                font = std::make_unique<TKTrueTypeFont>(TKTrueTypeFont::FromFile(file));
                return;
            } catch (const ETrueTypeFontError&) {
                // An unusable file: the next one may serve.
            }
        }
    });
    return font.get();
}

const TKTrueTypeFont* ReportGlyphFont(TFontFace Face, char32_t Cp, std::uint16_t& Glyph)
{
    Glyph = 0;
    if (const TKTrueTypeFont* own = ReportTrueTypeFont(Face))
        if ((Glyph = own->GlyphOf(Cp)) != 0) return own;
    if (const TKTrueTypeFont* fallback = ReportFallbackFont())
        if ((Glyph = fallback->GlyphOf(Cp)) != 0) return fallback;
    return nullptr;
}
