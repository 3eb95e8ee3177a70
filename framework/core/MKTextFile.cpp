#include "MKTextFile.h"

#include "MKDecimalScan.h"
#include "MKFileLimits.h"
#include "MKTempFiles.h"

#include <cstring>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Windows-1252 characters of the bytes 0x80..0x9F. The five bytes the code page leaves undefined
// map to the C1 control code point of the same value, so that they survive a round trip.
constexpr std::array<std::uint32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, std::uint32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at `i`; returns its length, 0 when the bytes there are no valid
// sequence (overlong forms, surrogates and values above U+10FFFF included).
std::size_t DecodeSequenceAt(std::string_view s, std::size_t i, std::uint32_t& cp)
{
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        cp = b0;
        return 1;
    }
    std::size_t len = 0;
    std::uint32_t min = 0;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2;
        cp = b0 & 0x1F;
        min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3;
        cp = b0 & 0x0F;
        min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4;
        cp = b0 & 0x07;
        min = 0x10000;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// The Windows-1252 byte of a code point, or -1 when the code page has none.
int ByteOfCodePoint(std::uint32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
    for (std::size_t k = 0; k < kHigh.size(); ++k)
        if (kHigh[k] == cp) return static_cast<int>(0x80 + k);
    return -1;
}

std::string ErrnoText(int err)
{
    return std::system_category().message(err);
}

std::string Quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\0';
}
bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The characters that end a number: the blanks and the line ends.
constexpr std::array<bool, 256> kSeparators = [] {
    std::array<bool, 256> table{};
    for (const char c : {' ', '\t', '\f', '\v', '\0', '\r', '\n'}) table[static_cast<unsigned char>(c)] = true;
    return table;
}();
bool IsSeparator(char c)
{
    return kSeparators[static_cast<unsigned char>(c)];
}

// The number of blanks (' ') from `at`, up to `last`. Runs of blanks between the columns of a
// file are the common case: they are taken eight at a time.
std::size_t BlankRun(const char* at, const char* last)
{
    const char* p = at;
    if constexpr (std::endian::native == std::endian::little) {
        while (last - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t other = word ^ 0x2020202020202020ull; // zero bytes are blanks
            if (other != 0) return static_cast<std::size_t>(p - at) + std::countr_zero(other) / 8;
            p += 8;
        }
    }
    while (p < last && *p == ' ')
        ++p;
    return static_cast<std::size_t>(p - at);
}

// Moves `pos` over blanks and line ends (counting lines) to the next other character; true when
// the end of the text is reached first.
inline bool SkipToToken(const char* begin, std::size_t size, std::size_t& pos, std::size_t& line)
{
    while (pos < size) {
        const char c = begin[pos];
        if (c == ' ') {
            pos += BlankRun(begin + pos, begin + size);
        } else if (c == '\r') {
            ++pos;
            if (pos < size && begin[pos] == '\n') ++pos;
            ++line;
        } else if (c == '\n') {
            ++pos;
            ++line;
        } else if (IsBlank(c)) {
            ++pos;
        } else {
            return false;
        }
    }
    return true;
}

// The first CR or LF from `at` on, or `last`. What is left of a line after its numbers is
// usually short (a label of a few dozen bytes): it is searched sixteen bytes at a time where the
// processor has the instructions for it, else eight at a time for a byte below 0x0E (the line
// ends and the other control characters a text may hold); the rest byte by byte.
const char* FindLineEnd(const char* at, const char* last)
{
    const char* p = at;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    while (last - p >= 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
        if (hits != 0) return p + std::countr_zero(static_cast<unsigned>(hits));
        p += 16;
    }
#else
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHighs = 0x8080808080808080ull;
        while (last - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            // The lowest flagged byte of this test is exactly the first byte below 0x0E.
            const std::uint64_t low = (word - kOnes * 0x0E) & ~word & kHighs;
            if (low == 0) {
                p += 8;
                continue;
            }
            p += std::countr_zero(low) / 8;
            if (IsLineEnd(*p)) return p;
            ++p; // a tab or another control character
        }
    }
#endif
    while (p < last && !IsLineEnd(*p))
        ++p;
    return p;
}

// The common integer token at `p` (at a character that is no blank or line end): an optional
// "+", an optional "-" and at most 18 digits, followed by a blank, a line end or the end. Its end
// and value, or null for a token of any other form (which the general reader reads or refuses).
inline const char* ScanPlainInteger(const char* p, const char* last, std::int64_t& value)
{
    if (*p == '+') ++p;
    const bool negative = p < last && *p == '-';
    if (negative) ++p;
    const char* const digits = p;
    std::uint64_t magnitude = 0; // wraps past 19 digits; such a token is refused below
    for (; p < last; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9u) break;
        magnitude = magnitude * 10u + digit;
    }
    if (p == digits || p - digits > 18 || (p < last && !IsSeparator(*p))) return nullptr;
    const auto v = static_cast<std::int64_t>(magnitude);
    value = negative ? -v : v;
    return p;
}

// Whether any byte is above 0x7F (the text is no plain ASCII), eight bytes at a time.
bool HasHighByte(std::string_view Bytes)
{
    std::size_t i = 0;
    for (; i + 8 <= Bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, Bytes.data() + i, sizeof word);
        if (word & 0x8080808080808080ull) return true;
    }
    for (; i < Bytes.size(); ++i)
        if (static_cast<unsigned char>(Bytes[i]) >= 0x80) return true;
    return false;
}

// How many bytes of B end with its last line end: after the last LF, or after a CR whose next
// byte is known and no LF (a CR at the very end may be the first half of a CR LF). 0 when B
// holds no such line end.
std::size_t AfterLastLineEnd(std::string_view B)
{
    for (std::size_t i = B.size(); i-- > 0;) {
        if (B[i] == '\n') return i + 1;
        if (B[i] == '\r' && i + 1 < B.size()) return i + 1; // B[i + 1] is no LF: it was looked at first
    }
    return 0;
}

// The line feeds in B: sixteen bytes at a time where the processor has the instructions for it
// (a writer counts the lines of everything it writes, pictures' pixels too).
std::size_t CountLineFeeds(std::string_view B)
{
    std::size_t n = 0;
    std::size_t i = 0;
#if defined(__SSE2__)
    // Each of sixteen byte counters takes at most 255 blocks; then they are summed.
    const __m128i lf = _mm_set1_epi8('\n');
    while (i + 16 <= B.size()) {
        __m128i counts = _mm_setzero_si128();
        for (int k = 0; k < 255 && i + 16 <= B.size(); ++k, i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(B.data() + i));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(chunk, lf));
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        n += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    }
#endif
    for (; i < B.size(); ++i)
        if (B[i] == '\n') ++n;
    return n;
}

// A 64-bit digest of a piece's text (four lanes of a multiply-xor mix), to tell whether the text
// read again at its place is the one read before.
std::uint64_t PieceDigest(std::string_view B)
{
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    std::uint64_t h[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull, 0x082EFA98EC4E6C89ull};
    std::size_t i = 0;
    for (; i + 32 <= B.size(); i += 32) {
        for (int k = 0; k < 4; ++k) {
            std::uint64_t w;
            std::memcpy(&w, B.data() + i + 8 * k, sizeof w);
            h[k] = (h[k] ^ w) * kMul;
            h[k] ^= h[k] >> 29;
        }
    }
    for (; i < B.size(); ++i)
        h[0] = (h[0] ^ static_cast<unsigned char>(B[i])) * kMul;
    std::uint64_t r = B.size();
    for (const std::uint64_t lane : h) {
        r = (r ^ lane) * kMul;
        r ^= r >> 32;
    }
    return r;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TKTextEncoding

bool TKTextEncoding::IsValidUtf8(std::string_view bytes)
{
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        // Input files are mostly ASCII: skip runs of plain bytes eight at a time.
        while (i + 8 <= bytes.size()) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + i, sizeof word);
            if (word & 0x8080808080808080ull) break;
            i += 8;
        }
        if (i >= bytes.size()) break;
        if (static_cast<unsigned char>(bytes[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = DecodeSequenceAt(bytes, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string TKTextEncoding::Windows1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            AppendUtf8(out, kHigh[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

std::string TKTextEncoding::DecodeText(std::string_view bytes, Kind* detected)
{
    if (IsValidUtf8(bytes)) {
        if (detected) *detected = Kind::Utf8;
        if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
        return std::string(bytes);
    }
    if (detected) *detected = Kind::Windows1252;
    return Windows1252ToUtf8(bytes);
}

std::string TKTextEncoding::DecodeText(std::string&& bytes, Kind* detected)
{
    // Same as the view form, but valid UTF-8 (the common case) is taken over without a copy.
    if (IsValidUtf8(bytes)) {
        if (detected) *detected = Kind::Utf8;
        if (bytes.size() >= 3 && std::string_view(bytes).substr(0, 3) == "\xEF\xBB\xBF") bytes.erase(0, 3);
        return std::move(bytes);
    }
    if (detected) *detected = Kind::Windows1252;
    return Windows1252ToUtf8(bytes);
}

std::optional<TKTextEncoding::Unencodable> TKTextEncoding::FindUnencodable(std::string_view utf8)
{
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        // ASCII, the whole of most names, is stored as it is.
        if (static_cast<unsigned char>(utf8[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t n = DecodeSequenceAt(utf8, i, cp);
        if (n == 0) return Unencodable{i, std::string(1, utf8[i]), 0xFFFFFFFFu};
        if (ByteOfCodePoint(cp) < 0) return Unencodable{i, std::string(utf8.substr(i, n)), cp};
        i += n;
    }
    return std::nullopt;
}

std::string TKTextEncoding::Utf8ToWindows1252(std::string_view utf8, bool replace)
{
    std::string out;
    out.reserve(utf8.size());
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t n = DecodeSequenceAt(utf8, i, cp);
        const int b = n == 0 ? -1 : ByteOfCodePoint(cp);
        if (b < 0) {
            if (!replace) {
                Unencodable u{i, n == 0 ? std::string(1, utf8[i]) : std::string(utf8.substr(i, n)),
                              n == 0 ? 0xFFFFFFFFu : cp};
                throw ETextFileEncodingError("The character " + Describe(u) +
                                             " cannot be stored in a Windows-1252 text");
            }
            out += '?';
            i += n == 0 ? 1 : n;
            continue;
        }
        out += static_cast<char>(b);
        i += n;
    }
    return out;
}

std::string TKTextEncoding::Describe(const Unencodable& u)
{
    static const char* const hex = "0123456789ABCDEF";
    if (u.CodePoint == 0xFFFFFFFFu) {
        const auto b = static_cast<unsigned char>(u.Character.empty() ? 0 : u.Character[0]);
        return std::string("byte 0x") + hex[b >> 4] + hex[b & 15] + " (no valid UTF-8)";
    }
    std::string code;
    for (std::uint32_t v = u.CodePoint; v != 0 || code.size() < 4; v >>= 4)
        code.insert(code.begin(), hex[v & 15]);
    return "U+" + code + " '" + u.Character + "'";
}

std::size_t TKTextEncoding::DecodeUtf8At(std::string_view text, std::size_t offset, char32_t& cp)
{
    std::uint32_t value = 0;
    const std::size_t n = offset < text.size() ? DecodeSequenceAt(text, offset, value) : 0;
    cp = n ? static_cast<char32_t>(value) : 0;
    return n;
}

int TKTextEncoding::Windows1252Byte(char32_t cp)
{
    return ByteOfCodePoint(static_cast<std::uint32_t>(cp));
}

std::vector<char32_t> TKTextEncoding::DecodeMixed(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = DecodeSequenceAt(text, i, cp);
        if (n == 0) {
            const auto b = static_cast<unsigned char>(text[i]);
            out.push_back(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : b);
            ++i;
        } else {
            out.push_back(cp);
            i += n;
        }
    }
    return out;
}

std::string TKTextEncoding::MixedToWindows1252(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::uint32_t cp = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = DecodeSequenceAt(text, i, cp);
        if (n == 0) {
            out += text[i]; // a stray byte is a Windows-1252 character already
            ++i;
            continue;
        }
        const int b = ByteOfCodePoint(cp);
        out += b >= 0 ? static_cast<char>(b) : '?';
        i += n;
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// TKTextReader

TKTextReader::TKTextReader(std::string text, std::string name, TKTextEncoding::Kind enc)
    : text_(std::move(text)), name_(std::move(name)), encoding_(enc)
{
}

// ---- A reader in pieces ---------------------------------------------------------------------

struct TKTextReader::TPieces {
    // A piece as it was read: where its bytes stand in the file, where its text stands in the
    // whole text, and the digest of its text. The digest is taken when the reader leaves the
    // piece, from the text it holds: a piece is read again only after it was left, so a file of
    // one piece (most projects) is parsed in place with no further pass over its text.
    struct TPiece {
        std::uint64_t FileOffset = 0;
        std::size_t Bytes = 0;
        std::size_t Base = 0;
        std::size_t Size = 0;
        std::uint64_t Digest = 0;
        bool Digested = false;
    };
    enum class TEncoding { Undecided, Utf8, Windows1252 };

    std::unique_ptr<TKTextSource> Source;
    std::string Name;
    std::size_t PieceBytes = TKTextReader::kPieceBytes;
    std::vector<TPiece> List;    // every piece read so far, in the order of the file
    std::size_t Current = 0;     // the piece the reader holds
    bool Holding = false;        // the reader's text is that of piece Current
    bool AtFileEnd = false;      // the last piece of List reached the end of the file
    TEncoding Encoding = TEncoding::Undecided; // undecided while every byte read was ASCII
    std::string Previous;        // the piece held before, for the view given last
    std::vector<std::string> Kept; // the pieces a TKeepViews keeps

    ETextFileOpenError Changed() const
    {
        return ETextFileOpenError("Cannot read file " + Quoted(Name) + ": the file changed while it was read");
    }

    // Whether the file from Offset to its end is valid UTF-8.
    bool RestIsValidUtf8(std::uint64_t Offset)
    {
        std::string carry; // the bytes after the last ASCII byte, which a sequence may go on from
        for (;;) {
            std::string chunk = Source->ReadAt(Offset, PieceBytes);
            Offset += chunk.size();
            const bool end = chunk.size() < PieceBytes;
            if (!carry.empty()) chunk.insert(0, carry);
            std::size_t cut = chunk.size();
            if (!end)
                while (cut > 0 && static_cast<unsigned char>(chunk[cut - 1]) >= 0x80)
                    --cut;
            if (!TKTextEncoding::IsValidUtf8(std::string_view(chunk).substr(0, cut))) return false;
            if (end) return true;
            carry.assign(chunk, cut, std::string::npos);
        }
    }

    // The text of a piece's bytes. The first piece that is not plain ASCII decides the encoding
    // of the whole file, as a whole reader does: UTF-8 when it and the rest of the file (from
    // RestAt) are valid UTF-8, else Windows-1252.
    std::string Decode(std::string&& Bytes, bool First, std::uint64_t RestAt)
    {
        if (Encoding == TEncoding::Undecided) {
            if (!HasHighByte(Bytes)) return std::move(Bytes); // ASCII reads the same either way
            Encoding = TKTextEncoding::IsValidUtf8(Bytes) && RestIsValidUtf8(RestAt) ? TEncoding::Utf8
                                                                                     : TEncoding::Windows1252;
        }
        if (Encoding == TEncoding::Windows1252) return TKTextEncoding::Windows1252ToUtf8(Bytes);
        // The rest of the file was valid UTF-8 when the encoding was decided.
        if (HasHighByte(Bytes) && !TKTextEncoding::IsValidUtf8(Bytes)) throw Changed();
        if (First && Bytes.size() >= 3 && std::string_view(Bytes).substr(0, 3) == "\xEF\xBB\xBF") Bytes.erase(0, 3);
        return std::move(Bytes);
    }

    // The next piece of the file behind the list's last one, appended to the list; false when the
    // file ends there.
    bool ReadNew(std::string& Text)
    {
        const std::uint64_t at = List.empty() ? 0 : List.back().FileOffset + List.back().Bytes;
        std::string bytes = Source->ReadAt(at, PieceBytes);
        std::size_t asked = PieceBytes;
        std::size_t keep = 0;
        for (;;) {
            if (bytes.size() < asked) { // the file ends within
                AtFileEnd = true;
                keep = bytes.size();
                break;
            }
            keep = AfterLastLineEnd(bytes);
            if (keep > 0) break;
            // A line longer than a piece: the piece goes on to its end.
            bytes += Source->ReadAt(at + bytes.size(), PieceBytes);
            asked += PieceBytes;
        }
        if (keep == 0) return false;
        bytes.resize(keep);
        TPiece piece;
        piece.FileOffset = at;
        piece.Bytes = keep;
        piece.Base = List.empty() ? 0 : List.back().Base + List.back().Size;
        Text = Decode(std::move(bytes), at == 0, at + keep);
        piece.Size = Text.size();
        List.push_back(piece);
        return true;
    }

    // The text of piece Index read again; it must be the text read before (the piece was left,
    // so its digest was taken).
    std::string Load(std::size_t Index)
    {
        const TPiece& piece = List[Index];
        std::string bytes = Source->ReadAt(piece.FileOffset, piece.Bytes);
        if (bytes.size() != piece.Bytes) throw Changed();
        std::string text = Decode(std::move(bytes), piece.FileOffset == 0, 0);
        if (text.size() != piece.Size || !piece.Digested || PieceDigest(text) != piece.Digest)
            throw Changed();
        return text;
    }

    // The reader leaves the piece it holds, whose text is Text.
    void Leave(const std::string& Text)
    {
        if (!Holding) return;
        TPiece& piece = List[Current];
        if (!piece.Digested) {
            piece.Digest = PieceDigest(Text);
            piece.Digested = true;
        }
    }
};

TKTextReader::TKTextReader(TKTextReader&&) noexcept = default;
TKTextReader& TKTextReader::operator=(TKTextReader&&) noexcept = default;
TKTextReader::~TKTextReader() = default;

TKTextReader::TKeepViews::~TKeepViews()
{
    if (--reader_.keepViews_ == 0 && reader_.pieces_) reader_.pieces_->Kept.clear();
}

TKTextReader TKTextReader::InPieces(std::unique_ptr<TKTextSource> Source, std::string name, std::size_t PieceBytes)
{
    TKTextReader r(std::string(), name, TKTextEncoding::Kind::Utf8);
    r.pieces_ = std::make_unique<TPieces>();
    r.pieces_->Source = std::move(Source);
    r.pieces_->Name = std::move(name);
    r.pieces_->PieceBytes = std::max<std::size_t>(PieceBytes, 1);
    r.NextPiece();
    return r;
}

void TKTextReader::UsePiece(std::string&& Text, std::size_t Index)
{
    TPieces& p = *pieces_;
    p.Leave(text_);
    // The piece given up keeps its memory where it is, for the views into it: a text held in
    // the string itself (a few bytes) would move with it, so every piece's text is on the heap.
    if (keepViews_ > 0) p.Kept.push_back(std::move(text_));
    else p.Previous = std::move(text_);
    if (Text.capacity() < 32) Text.reserve(32);
    text_ = std::move(Text);
    base_ = p.List[Index].Base;
    p.Current = Index;
    p.Holding = true;
    encoding_ = p.Encoding == TPieces::TEncoding::Windows1252 ? TKTextEncoding::Kind::Windows1252
                                                              : TKTextEncoding::Kind::Utf8;
}

bool TKTextReader::NextPiece()
{
    TPieces& p = *pieces_;
    do {
        if (p.Current + 1 < p.List.size()) {
            UsePiece(p.Load(p.Current + 1), p.Current + 1);
        } else {
            std::string text;
            if (p.AtFileEnd || !p.ReadNew(text)) return false;
            UsePiece(std::move(text), p.List.size() - 1);
        }
        pos_ = 0;
    } while (text_.empty()); // a piece of a byte-order mark alone
    if (turn_) turn_();
    return true;
}

void TKTextReader::SeekInPieces(const Mark& m)
{
    TPieces& p = *pieces_;
    if (m.Pos >= base_ && m.Pos - base_ < text_.size()) {
        pos_ = m.Pos - base_;
    } else if (!p.List.empty()) {
        // The last piece that begins at or before the mark.
        const auto after = std::upper_bound(p.List.begin(), p.List.end(), m.Pos,
                                            [](std::size_t Pos, const TPieces::TPiece& Piece) { return Pos < Piece.Base; });
        const std::size_t k = after == p.List.begin() ? 0 : static_cast<std::size_t>(after - p.List.begin()) - 1;
        if (k != p.Current) UsePiece(p.Load(k), k);
        // A mark past what has been read stands at its end.
        pos_ = std::min(m.Pos - std::min(m.Pos, base_), text_.size());
    }
    line_ = m.Line;
    AtPieceEnd();
}

bool TKTextReader::SkipToNextToken()
{
    while (SkipToToken(text_.data(), text_.size(), pos_, line_))
        if (!pieces_ || !NextPiece()) return true;
    return false;
}

TKTextReader TKTextReader::FromString(std::string_view text, std::string name)
{
    TKTextEncoding::Kind kind{};
    std::string decoded = TKTextEncoding::DecodeText(text, &kind);
    return TKTextReader(std::move(decoded), std::move(name), kind);
}

TKTextReader TKTextReader::FromBytes(std::string&& bytes, std::string name)
{
    TKTextEncoding::Kind kind{};
    std::string decoded = TKTextEncoding::DecodeText(std::move(bytes), &kind);
    return TKTextReader(std::move(decoded), std::move(name), kind);
}

TKTextReader TKTextReader::FromLines(const std::vector<std::string>& lines, std::string name)
{
    std::string joined;
    for (const auto& line : lines) {
        joined += line;
        joined += "\r\n";
    }
    return FromString(joined, std::move(name));
}

bool TKTextReader::Eoln() const
{
    return Eof() || IsLineEnd(text_[pos_]);
}

void TKTextReader::SkipLineEnd()
{
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == '\r') {
        ++pos_;
        if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
        ++line_;
    } else if (text_[pos_] == '\n') {
        ++pos_;
        ++line_;
    }
}

bool TKTextReader::SeekEof()
{
    return SkipToNextToken();
}

bool TKTextReader::SeekEoln()
{
    while (!Eof() && IsBlank(text_[pos_]))
        ++pos_;
    AtPieceEnd();
    return Eoln();
}

std::size_t TKTextReader::LineLength() const
{
    // The line ends at the first CR or LF; memchr finds either in the bytes left.
    const char* const begin = text_.data() + pos_;
    std::size_t length = text_.size() - pos_;
    if (const void* lf = std::memchr(begin, '\n', length)) length = static_cast<const char*>(lf) - begin;
    if (const void* cr = std::memchr(begin, '\r', length)) length = static_cast<const char*>(cr) - begin;
    return length;
}

std::string TKTextReader::ReadToEoln()
{
    const std::size_t start = pos_;
    pos_ += LineLength();
    std::string rest = text_.substr(start, pos_ - start);
    AtPieceEnd();
    return rest;
}

std::string TKTextReader::ReadLine()
{
    return std::string(ReadLineView());
}

std::string_view TKTextReader::ReadLineView()
{
    if (Eof()) throw ETextFileEndError("Read beyond end of " + Where());
    const std::size_t start = pos_;
    pos_ += LineLength();
    const std::string_view line(text_.data() + start, pos_ - start);
    SkipLineEnd();
    AtPieceEnd(); // the piece the view points into is kept as the one before
    return line;
}

void TKTextReader::SkipLine()
{
    const char* const begin = text_.data();
    const std::size_t size = text_.size();
    std::size_t pos = static_cast<std::size_t>(FindLineEnd(begin + pos_, begin + size) - begin);
    if (pos < size) {
        // At a CR, a CR LF or an LF.
        if (begin[pos] == '\r' && pos + 1 < size && begin[pos + 1] == '\n') ++pos;
        ++pos;
        ++line_;
    }
    pos_ = pos;
    AtPieceEnd();
}

std::string_view TKTextReader::NextToken(const char* what)
{
    if (SeekEof())
        throw ETextFileEndError(std::string("Read beyond end of ") + Where() + " (" + what + " expected)");
    tokenLine_ = line_;
    const char* const begin = text_.data();
    const std::size_t size = text_.size();
    const std::size_t start = pos_;
    std::size_t pos = start;
    while (pos < size && !IsSeparator(begin[pos]))
        ++pos;
    pos_ = pos;
    // The token ends within its line, which ends within the piece (or the file ends with it).
    return std::string_view(begin + start, pos - start);
}

std::int64_t TKTextReader::ReadInt64()
{
    if (SeekEof()) throw ETextFileEndError(std::string("Read beyond end of ") + Where() + " (an integer expected)");
    // The common token first; anything else is read below as a token of its own.
    std::int64_t plain = 0;
    if (const char* end = ScanPlainInteger(text_.data() + pos_, text_.data() + text_.size(), plain)) {
        tokenLine_ = line_;
        pos_ = static_cast<std::size_t>(end - text_.data());
        AtPieceEnd();
        return plain;
    }
    const std::string_view token = NextToken("an integer");
    const std::size_t line = tokenLine_;
    std::string_view t = token;
    if (!t.empty() && t[0] == '+') t.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size() || (t[0] == '-' && t.size() == 1))
        throw ETextFileFormatError("Invalid numeric format: \"" + std::string(token) + "\" is no integer (file " +
                                   Quoted(name_) + ", line " + std::to_string(line) + ")");
    return value;
}

std::int32_t TKTextReader::ReadInteger()
{
    // The common token in range straight away; everything else (and every message) by ReadInt64.
    if (!SkipToNextToken()) {
        const char* const begin = text_.data();
        std::int64_t plain = 0;
        const char* const end = ScanPlainInteger(begin + pos_, begin + text_.size(), plain);
        if (end && plain >= std::numeric_limits<std::int32_t>::min() && plain <= std::numeric_limits<std::int32_t>::max()) {
            tokenLine_ = line_;
            pos_ = static_cast<std::size_t>(end - begin);
            AtPieceEnd();
            return static_cast<std::int32_t>(plain);
        }
    }
    const std::int64_t v = ReadInt64();
    const std::size_t line = tokenLine_;
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw ETextFileFormatError("Invalid numeric format: " + std::to_string(v) +
                                   " is out of the integer range (file " + Quoted(name_) + ", line " +
                                   std::to_string(line) + ")");
    return static_cast<std::int32_t>(v);
}

double TKTextReader::ReadDouble()
{
    if (SkipToNextToken())
        throw ETextFileEndError(std::string("Read beyond end of ") + Where() + " (a number expected)");
    // A decimal number as the files hold it: an optional sign, digits with an optional "." part
    // and an optional exponent; no blanks, no "inf" or "nan", no hexadecimal. After the sign it
    // starts with a digit or a point, and what ScanDecimal reads of such a token to its end is
    // exactly such a number. ScanDecimal never reads a blank or a line end, so it reads straight
    // from the text: the number must then end where the token ends.
    const char* const begin = text_.data();
    const char* const last = begin + text_.size();
    // One sign at most: "+" is dropped, "-" goes to ScanDecimal; the first character after it.
    const char* const first = begin[pos_] == '+' ? begin + pos_ + 1 : begin + pos_;
    const char* const start = begin[pos_] == '+' || begin[pos_] == '-' ? begin + pos_ + 1 : begin + pos_;
    if (start < last && (IsDigit(*start) || *start == '.')) {
        double value = 0.0;
        const auto [end, ec] = ScanDecimal(first, last, value);
        if (ec == std::errc() && (end == last || IsSeparator(*end))) {
            tokenLine_ = line_;
            pos_ = static_cast<std::size_t>(end - begin);
            AtPieceEnd();
            return value;
        }
    }
    const std::string_view token = NextToken("a number");
    throw ETextFileFormatError("Invalid numeric format: \"" + std::string(token) + "\" is no number (file " +
                               Quoted(name_) + ", line " + std::to_string(tokenLine_) + ")");
}

std::int32_t TKTextReader::ReadlnInteger()
{
    const std::int32_t v = ReadInteger();
    SkipLine();
    return v;
}

std::uint8_t TKTextReader::ReadlnByte(std::string_view What, int Max)
{
    const std::int32_t v = ReadInteger();
    const std::size_t at = tokenLine_;
    SkipLine();
    if (v < 0 || v > Max)
        throw ETextFileFormatError("The " + std::string(What) + " " + std::to_string(v) + " (file " + Quoted(name_) +
                                   ", line " + std::to_string(at) + ") lies outside 0.." + std::to_string(Max));
    return static_cast<std::uint8_t>(v);
}

double TKTextReader::ReadlnDouble()
{
    const double v = ReadDouble();
    SkipLine();
    return v;
}

void TKTextReader::Seek(const Mark& m)
{
    if (pieces_) return SeekInPieces(m);
    pos_ = m.Pos > text_.size() ? text_.size() : m.Pos;
    line_ = m.Line;
}

std::string TKTextReader::Where() const
{
    return WhereLine(line_);
}

std::string TKTextReader::WhereLine(std::size_t Line) const
{
    return "file " + Quoted(name_) + ", line " + std::to_string(Line);
}

// ---------------------------------------------------------------------------------------------
// TKTextWriter

namespace {

constexpr std::size_t kFlushSize = 1 << 16;
// A file that passes this many bytes is written by a second thread in pieces of kBehindPiece.
constexpr std::uint64_t kBehindFrom = std::uint64_t(4) << 20;
constexpr std::size_t kBehindPiece = std::size_t(1) << 20;
// How far behind the writer WriteBehind sends the file to the disk.
constexpr std::uint64_t kWriteBehindBytes = 4u << 20;

// Opens a new file next to `target` that no one else uses, with the tag `Tag` when given (a file
// set's), else a random one; the process umask applies to it. The file is locked while its writer
// runs, so that the clean-up of stale temporary files leaves it alone.
int OpenTempNextTo(const std::filesystem::path& target, const std::string& Tag, std::filesystem::path& temp)
{
    return OpenTempFile(target, Tag, temp);
}

} // namespace

TKTextWriter TKTextWriter::CreateFile(const std::filesystem::path& path, TKEncodingPolicy policy)
{
    TKTextWriter w;
    w.name_ = path.string();
    w.policy_ = policy;
    w.target_ = path;
    if (path.filename().empty())
        throw ETextFileWriteError("Cannot create file " + Quoted(w.name_) + ": no file name");
    struct stat st {};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (exists && S_ISDIR(st.st_mode))
        throw ETextFileWriteError("Cannot create file " + Quoted(w.name_) + ": " + ErrnoText(EISDIR));
    // Renaming onto a file ignores its mode: a file the user may not write is not replaced. A
    // mode without any write bit is the file's read-only attribute, which binds root as well.
    if (exists && ((st.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0))
        throw ETextFileWriteError("Cannot replace file " + Quoted(w.name_) + ": the file is read-only");
    // The same for the folder, which root could write into whatever its mode.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    struct stat fst {};
    if (::stat(folder.c_str(), &fst) == 0 && S_ISDIR(fst.st_mode) && (fst.st_mode & 0222) == 0)
        throw ETextFileWriteError("Cannot create file " + Quoted(w.name_) + ": the folder " + Quoted(folder.string()) +
                                  " is read-only");
    TKFileSet* set = TKFileSet::Claiming(path);
    w.fd_ = OpenTempNextTo(path, set ? "S" + set->Tag() : std::string(), w.temp_);
    if (w.fd_ < 0) {
        const int err = errno;
        throw ETextFileWriteError("Cannot create file " + Quoted(w.name_) + ": " + ErrnoText(err));
    }
    // A file that is replaced keeps its permissions.
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) (void)::fchmod(w.fd_, st.st_mode & 07777);
    if (set) set->Writing(w.target_);
    return w;
}

TKTextWriter TKTextWriter::AppendFile(const std::filesystem::path& path, TKEncodingPolicy policy,
                                      std::function<void()> Turn)
{
    TKTextWriter w = CreateFile(path, policy);
    w.turn_ = std::move(Turn);
    // What the file holds now, through the opener: a regular file, never a link's target.
    std::optional<TKBoundedFile> in;
    try {
        in = TKBoundedFile::OpenIfExists(path, TKFileKind{"appended file", kMaxTextFileBytes, TKLinkRule::Refuse});
    } catch (const ETextFileOpenError& e) {
        throw ETextFileWriteError("Cannot append to file " + Quoted(w.name_) + ": " + e.Message());
    }
    if (!in) return w;
    for (;;) {
        std::string chunk;
        try {
            chunk = in->ReadStart(1 << 16);
        } catch (const ETextFileOpenError& e) {
            throw ETextFileWriteError("Cannot append to file " + Quoted(w.name_) + ": " + e.Message());
        }
        if (chunk.empty()) break;
        w.lines_ += CountLineFeeds(chunk);
        w.buffer_ += chunk;
        w.Flush();
    }
    return w;
}

TKTextWriter TKTextWriter::ToMemory(std::string name)
{
    TKTextWriter w;
    w.name_ = std::move(name);
    w.memory_ = true;
    return w;
}

TKTextWriter TKTextWriter::ForFingerprint(std::string name)
{
    TKTextWriter w = ToMemory(std::move(name));
    w.fingerprint_ = true;
    return w;
}

TKTextWriter::TKTextWriter(TKTextWriter&& other) noexcept
    : name_(std::move(other.name_)), memory_(other.memory_), policy_(other.policy_),
      target_(std::move(other.target_)), temp_(std::move(other.temp_)), fd_(other.fd_),
      buffer_(std::move(other.buffer_)), lines_(other.lines_), written_(other.written_),
      maxBytes_(other.maxBytes_), committed_(other.committed_), fingerprint_(other.fingerprint_),
      discarded_(other.discarded_), scratch_(other.scratch_), flushAt_(other.flushAt_),
      behind_(std::move(other.behind_)), turn_(std::move(other.turn_)), started_(other.started_),
      synced_(other.synced_)
{
    other.fd_ = -1;
    other.temp_.clear();
    other.discarded_ = true;
}

TKTextWriter& TKTextWriter::operator=(TKTextWriter&& other) noexcept
{
    if (this != &other) {
        Discard();
        name_ = std::move(other.name_);
        memory_ = other.memory_;
        policy_ = other.policy_;
        target_ = std::move(other.target_);
        temp_ = std::move(other.temp_);
        fd_ = other.fd_;
        buffer_ = std::move(other.buffer_);
        lines_ = other.lines_;
        written_ = other.written_;
        maxBytes_ = other.maxBytes_;
        committed_ = other.committed_;
        fingerprint_ = other.fingerprint_;
        discarded_ = other.discarded_;
        scratch_ = other.scratch_;
        flushAt_ = other.flushAt_;
        behind_ = std::move(other.behind_);
        turn_ = std::move(other.turn_);
        started_ = other.started_;
        synced_ = other.synced_;
        other.fd_ = -1;
        other.temp_.clear();
        other.discarded_ = true;
    }
    return *this;
}

TKTextWriter::~TKTextWriter()
{
    if (!committed_) Discard();
}

void TKTextWriter::CheckOpen() const
{
    if (committed_ || discarded_)
        throw ETextFileWriteError("Cannot write to file " + Quoted(name_) + ": the file is already closed");
}

void TKTextWriter::Write(std::string_view text)
{
    CheckOpen();
    if (memory_) {
        buffer_.append(text);
    } else {
        try {
            // Plain ASCII is the same in both encodings: only what follows the first other byte
            // is converted.
            std::size_t ascii = 0;
            for (; ascii + 8 <= text.size(); ascii += 8) {
                std::uint64_t word;
                std::memcpy(&word, text.data() + ascii, sizeof word);
                if (word & 0x8080808080808080ull) break;
            }
            while (ascii < text.size() && static_cast<unsigned char>(text[ascii]) < 0x80)
                ++ascii;
            buffer_.append(text.substr(0, ascii));
            if (ascii < text.size())
                buffer_ += TKTextEncoding::Utf8ToWindows1252(text.substr(ascii), policy_ == TKEncodingPolicy::Replace);
        } catch (const ETextFileEncodingError&) {
            const auto bad = TKTextEncoding::FindUnencodable(text);
            throw ETextFileEncodingError("Cannot write file " + Quoted(name_) + ", line " +
                                         std::to_string(lines_ + 1) + ": the character " +
                                         (bad ? TKTextEncoding::Describe(*bad) : std::string("?")) +
                                         " cannot be stored in Windows-1252");
        }
        if (buffer_.size() >= flushAt_) Flush();
    }
    lines_ += CountLineFeeds(text);
}

void TKTextWriter::WriteLine(std::string_view text)
{
    Write(text);
    CheckOpen();
    buffer_ += "\r\n";
    ++lines_;
    if (!memory_ && buffer_.size() >= flushAt_) Flush();
}

void TKTextWriter::WriteBytes(std::string_view bytes)
{
    CheckOpen();
    buffer_.append(bytes);
    lines_ += CountLineFeeds(bytes);
    if (!memory_ && buffer_.size() >= flushAt_) Flush();
}

void TKTextWriter::WriteBytes(std::string_view bytes, std::size_t LineFeeds)
{
    CheckOpen();
    buffer_.append(bytes);
    lines_ += LineFeeds;
    if (!memory_ && buffer_.size() >= flushAt_) Flush();
}

// The second thread of a large file's writer: it writes each piece handed to it, in order, and
// adds it to the check value of the set that takes the file, as Flush does.
struct TKTextWriter::TWriteBehind {
    std::mutex Lock;
    std::condition_variable Changed;
    std::string Piece; // the piece being written, when Busy
    bool Busy = false;
    bool Stop = false;
    int Error = 0; // the errno of the write that failed; nothing more is written then
    int Fd = -1;
    std::filesystem::path Temp;
    std::filesystem::path Target;
    TKFileSet* Set = nullptr; // the set that takes the file (its writer's thread's), for Piece
    std::thread Thread;

    void Run()
    {
        std::unique_lock<std::mutex> lock(Lock);
        for (;;) {
            Changed.wait(lock, [this] { return Busy || Stop; });
            if (!Busy) return;
            lock.unlock();
            const int err = WritePiece();
            lock.lock();
            if (err != 0 && Error == 0) Error = err;
            Busy = false;
            Changed.notify_all();
        }
    }

    int WritePiece()
    {
        if (Error != 0) return Error;
        std::size_t done = 0;
        while (done < Piece.size()) {
            const int fault = FileStepFault(TKFileStep::Write, Temp);
            if (fault != 0) return fault;
            const ssize_t n = ::write(Fd, Piece.data() + done, Piece.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += static_cast<std::size_t>(n);
        }
        if (Set) Set->Wrote(Target, Piece);
        return 0;
    }

    // Waits till the piece in hand is written; its errno, or 0.
    int Wait()
    {
        std::unique_lock<std::mutex> lock(Lock);
        Changed.wait(lock, [this] { return !Busy; });
        return Error;
    }
};

void TKTextWriter::Flush()
{
    if (maxBytes_ != 0 && ByteCount() > maxBytes_) {
        Discard();
        throw ETextFileWriteError("Cannot write file " + Quoted(name_) + ": it would be larger than " +
                                  std::to_string(maxBytes_ >> 20) + " MB, more than the program reads");
    }
    // A writer that gives turns (under a wait window) stays on this thread and sends its file to
    // the disk behind itself; one that gives none is written by a second thread past kBehindFrom.
    if (!behind_ && !turn_ && ByteCount() >= kBehindFrom && fd_ >= 0) {
        // From here on the file is written while its next piece is made.
        auto behind = std::make_unique<TWriteBehind>();
        behind->Fd = fd_;
        behind->Temp = temp_;
        behind->Target = target_;
        TWriteBehind* b = behind.get();
        try {
            behind->Thread = std::thread([b] { b->Run(); });
            behind_ = std::move(behind);
            flushAt_ = kBehindPiece;
        } catch (const std::system_error&) {
            // No second thread to be had: the file is written as a small one is.
        }
    }
    if (behind_) return HandOver();
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const int fault = FileStepFault(TKFileStep::Write, temp_);
        if (fault != 0) errno = fault;
        const ssize_t n = fault != 0 ? -1 : ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            // A partly written file is of no use: drop it, so that nothing can commit it.
            Discard();
            throw ETextFileWriteError("Cannot write file " + Quoted(name_) + ": " + ErrnoText(err));
        }
        done += static_cast<std::size_t>(n);
    }
    // The set that takes the file keeps the check value of what is written.
    if (TKFileSet* set = TKFileSet::Claiming(target_)) set->Wrote(target_, buffer_);
    written_ += done;
    buffer_.clear();
    if (turn_) {
        // A scratch file is never synced: nothing to send to the disk ahead of its commit.
        if (!scratch_) WriteBehind();
        turn_();
    }
}

void TKTextWriter::WriteBehind()
{
    if (fd_ < 0 || written_ - started_ < kWriteBehindBytes) return;
    // What was written since the last step starts for the disk; the step before is waited for.
    // A failure shows in the sync of the commit, which the file needs all the same.
    (void)::sync_file_range(fd_, static_cast<off_t>(started_), static_cast<off_t>(written_ - started_),
                            SYNC_FILE_RANGE_WRITE);
    if (started_ > synced_)
        (void)::sync_file_range(fd_, static_cast<off_t>(synced_), static_cast<off_t>(started_ - synced_),
                                SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                    SYNC_FILE_RANGE_WAIT_AFTER);
    synced_ = started_;
    started_ = written_;
}

void TKTextWriter::HandOver()
{
    if (const int err = behind_->Wait(); err != 0) {
        Discard();
        throw ETextFileWriteError("Cannot write file " + Quoted(name_) + ": " + ErrnoText(err));
    }
    if (buffer_.empty()) return;
    {
        const std::lock_guard<std::mutex> lock(behind_->Lock);
        // The written piece's memory takes the next one.
        behind_->Piece.swap(buffer_);
        written_ += behind_->Piece.size();
        // The set is this thread's: the second thread is told which one.
        behind_->Set = TKFileSet::Claiming(target_);
        behind_->Busy = true;
    }
    behind_->Changed.notify_all();
    buffer_.clear();
    if (buffer_.capacity() < flushAt_ + kFlushSize) buffer_.reserve(flushAt_ + kFlushSize);
}

void TKTextWriter::FinishBehind()
{
    if (!behind_) return;
    HandOver();
    const int err = behind_->Wait();
    StopBehind();
    if (err != 0) {
        Discard();
        throw ETextFileWriteError("Cannot write file " + Quoted(name_) + ": " + ErrnoText(err));
    }
}

void TKTextWriter::StopBehind() noexcept
{
    if (!behind_) return;
    {
        const std::lock_guard<std::mutex> lock(behind_->Lock);
        behind_->Stop = true;
    }
    behind_->Changed.notify_all();
    if (behind_->Thread.joinable()) behind_->Thread.join();
    behind_.reset();
    flushAt_ = kFlushSize;
}

void TKTextWriter::Commit()
{
    CheckOpen();
    if (memory_) {
        committed_ = true;
        return;
    }
    Flush();
    FinishBehind();
    const int fault = FileStepFault(TKFileStep::Sync, temp_);
    if (fault != 0 || (!scratch_ && ::fsync(fd_) != 0)) {
        const int err = fault != 0 ? fault : errno;
        throw ETextFileWriteError("Cannot write file " + Quoted(name_) + ": " + ErrnoText(err));
    }
    // A file of a set is renamed with the others; its descriptor keeps the file locked till then.
    if (TKFileSet* set = TKFileSet::Claiming(target_)) {
        set->Adopt(target_, temp_, fd_, true);
        fd_ = -1;
        temp_.clear();
        committed_ = true;
        return;
    }
    // The descriptor stays open (and the file locked) until the file has its name.
    const int rfault = FileStepFault(TKFileStep::Rename, target_);
    if (rfault != 0 || ::rename(temp_.c_str(), target_.c_str()) != 0) {
        const int err = rfault != 0 ? rfault : errno;
        throw ETextFileWriteError("Cannot replace file " + Quoted(name_) + ": " + ErrnoText(err));
    }
    temp_.clear();
    committed_ = true;
    const int fd = fd_;
    fd_ = -1;
    (void)::close(fd);
    if (scratch_) return;
    // Make the rename itself durable; a failure here does not undo a complete file.
    const std::filesystem::path dir = target_.has_parent_path() ? target_.parent_path() : ".";
    SyncFolder(dir);
}

void TKTextWriter::Discard() noexcept
{
    // The second thread ends before its file goes.
    StopBehind();
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.empty()) {
        if (FileStepFault(TKFileStep::Remove, temp_) == 0) ::unlink(temp_.c_str());
        temp_.clear();
    }
    if (!memory_) buffer_.clear();
    discarded_ = true;
}

std::vector<std::string> TKTextWriter::Lines() const
{
    // Split the way the reader does: CR LF, LF or CR ends a line; a last line without line end counts.
    std::vector<std::string> lines;
    std::size_t i = 0;
    while (i < buffer_.size()) {
        std::size_t j = i;
        while (j < buffer_.size() && !IsLineEnd(buffer_[j]))
            ++j;
        lines.emplace_back(buffer_, i, j - i);
        if (j < buffer_.size() && buffer_[j] == '\r') {
            ++j;
            if (j < buffer_.size() && buffer_[j] == '\n') ++j;
        } else if (j < buffer_.size()) {
            ++j;
        }
        i = j;
    }
    return lines;
}
