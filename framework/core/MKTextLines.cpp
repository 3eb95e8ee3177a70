#include "MKTextLines.h"

#include <algorithm>
#include <cstring>

namespace {

// How much of the file one read of the indexing takes.
constexpr std::size_t kIndexPieceBytes = std::size_t(4) << 20;

// Whether Bytes is valid UTF-8, going on from a sequence a piece before cut off (Pending).
class TUtf8Check {
public:
    void Add(std::string_view Bytes)
    {
        if (!valid_) return;
        std::size_t at = 0;
        if (!pending_.empty()) {
            // The cut sequence with as much of this piece as it needs.
            const std::size_t take = std::min<std::size_t>(4 - pending_.size(), Bytes.size());
            std::string joined = pending_ + std::string(Bytes.substr(0, take));
            char32_t cp = 0;
            const std::size_t n = TKTextEncoding::DecodeUtf8At(joined, 0, cp);
            if (n == 0) {
                if (joined.size() < 4 && take == Bytes.size()) { // still cut: wait for more
                    pending_ = joined;
                    return;
                }
                valid_ = false;
                return;
            }
            at = n - pending_.size();
            pending_.clear();
        }
        while (at < Bytes.size()) {
            // Eight bytes of plain ASCII at a time.
            if (Bytes.size() - at >= 8) {
                std::uint64_t word;
                std::memcpy(&word, Bytes.data() + at, 8);
                if ((word & 0x8080808080808080ull) == 0) {
                    at += 8;
                    continue;
                }
            }
            const unsigned char c = static_cast<unsigned char>(Bytes[at]);
            if (c < 0x80) {
                ++at;
                continue;
            }
            char32_t cp = 0;
            const std::size_t n = TKTextEncoding::DecodeUtf8At(Bytes, at, cp);
            if (n == 0) {
                // Cut by the piece's end, or invalid.
                if (Bytes.size() - at < 4 && CouldContinue(Bytes.substr(at))) {
                    pending_ = std::string(Bytes.substr(at));
                    return;
                }
                valid_ = false;
                return;
            }
            at += n;
        }
    }
    bool Valid() const { return valid_ && pending_.empty(); }

private:
    // A lead byte and continuation bytes that a longer sequence might complete.
    static bool CouldContinue(std::string_view Rest)
    {
        const unsigned char lead = static_cast<unsigned char>(Rest[0]);
        const std::size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (need == 0 || Rest.size() >= need) return false;
        for (std::size_t k = 1; k < Rest.size(); ++k)
            if ((static_cast<unsigned char>(Rest[k]) & 0xC0) != 0x80) return false;
        return true;
    }
    std::string pending_;
    bool valid_ = true;
};

std::string Decode(std::string_view Bytes, TKTextEncoding::Kind Encoding)
{
    if (Encoding == TKTextEncoding::Kind::Utf8) return std::string(Bytes);
    return TKTextEncoding::Windows1252ToUtf8(Bytes);
}

} // namespace

TKMemoryTextLines::TKMemoryTextLines(std::vector<std::string> Lines) : lines_(std::move(Lines))
{
    for (const std::string& l : lines_)
        longest_ = std::max<std::uint64_t>(longest_, l.size());
}

std::vector<std::string> TKMemoryTextLines::Lines(std::uint64_t First, std::size_t Number)
{
    std::vector<std::string> out;
    for (std::uint64_t i = First; i < lines_.size() && out.size() < Number; ++i)
        out.push_back(lines_[static_cast<std::size_t>(i)]);
    return out;
}

std::unique_ptr<TKFileTextLines> TKFileTextLines::OpenIfExists(const std::filesystem::path& Path,
                                                               const TKFileKind& Kind)
{
    std::optional<TKBoundedFile> file = TKBoundedFile::OpenIfExists(Path, Kind);
    if (!file) return nullptr;
    std::unique_ptr<TKFileTextLines> lines(new TKFileTextLines(std::move(*file)));
    lines->Index();
    return lines;
}

void TKFileTextLines::Index()
{
    // One pass over the file as it was opened: where lines begin, how many, the longest, and
    // whether every byte is UTF-8.
    const std::uint64_t size = file_.Size();
    TUtf8Check utf8;
    std::uint64_t lineStart = 0, nextEntry = 0;
    bool inLine = false;   // bytes of a line without its end seen
    bool afterCR = false;  // the last byte was a CR: an LF now belongs to its line end
    for (std::uint64_t at = 0; at < size;) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(kIndexPieceBytes, size - at));
        const std::string piece = file_.ReadAt(at, want);
        if (piece.empty()) break; // the file became shorter: what is there is shown
        std::string_view bytes(piece);
        if (at == 0 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
            start_ = lineStart = 3;
        }
        utf8.Add(at == 0 ? bytes.substr(start_) : bytes);
        // Line ends found with memchr: the LF, and a CR before it (CR LF) or alone.
        std::size_t k = at == 0 ? static_cast<std::size_t>(start_) : 0;
        while (k < bytes.size()) {
            const std::uint64_t pos = at + k;
            if (afterCR) {
                afterCR = false;
                if (bytes[k] == '\n') {
                    lineStart = pos + 1;
                    ++k;
                    continue;
                }
            }
            if (!inLine) {
                // A line begins here.
                if (pos >= nextEntry) {
                    entries_.push_back({pos, count_});
                    nextEntry = (pos / kEntryBytes + 1) * kEntryBytes;
                }
                inLine = true;
                lineStart = pos;
            }
            const char* from = bytes.data() + k;
            const std::size_t rest = bytes.size() - k;
            const char* lf = static_cast<const char*>(std::memchr(from, '\n', rest));
            const std::size_t span = lf ? static_cast<std::size_t>(lf - from) : rest;
            const char* cr = static_cast<const char*>(std::memchr(from, '\r', span));
            const char* end = cr ? cr : lf;
            if (!end) {
                k = bytes.size(); // the line goes on in the next piece
                break;
            }
            const std::size_t e = static_cast<std::size_t>(end - bytes.data());
            longest_ = std::max(longest_, at + e - lineStart);
            ++count_;
            inLine = false;
            afterCR = *end == '\r';
            lineStart = at + e + 1;
            k = e + 1;
        }
        at += piece.size();
        if (piece.size() < want) {
            // Shorter than at the open: the lines up to here.
            if (inLine) {
                longest_ = std::max(longest_, at - lineStart);
                ++count_;
                inLine = false;
            }
            break;
        }
        if (at >= size && inLine) {
            longest_ = std::max(longest_, at - lineStart);
            ++count_;
            inLine = false;
        }
    }
    encoding_ = utf8.Valid() ? TKTextEncoding::Kind::Utf8 : TKTextEncoding::Kind::Windows1252;
    if (encoding_ == TKTextEncoding::Kind::Windows1252 && start_ == 3) {
        // No UTF-8 after all: the three bytes are text of the first line.
        start_ = 0;
        if (!entries_.empty() && entries_.front().Line == 0) entries_.front().Offset = 0;
        longest_ += 3;
    }
    entries_.shrink_to_fit();
}

std::string_view TKFileTextLines::Window(std::uint64_t Offset, std::size_t Size)
{
    if (Offset < windowAt_ || Offset + Size > windowAt_ + window_.size()) {
        // Read a little more than asked, so that the next lines shown come from the same window.
        const std::uint64_t end = std::min<std::uint64_t>(file_.Size(), Offset + std::max<std::size_t>(Size, kEntryBytes * 2));
        window_ = Offset < end ? file_.ReadAt(Offset, static_cast<std::size_t>(end - Offset)) : std::string();
        windowAt_ = Offset;
    }
    const std::uint64_t from = Offset - windowAt_;
    if (from >= window_.size()) return {};
    return std::string_view(window_).substr(static_cast<std::size_t>(from),
                                            std::min<std::size_t>(Size, window_.size() - from));
}

std::vector<std::string> TKFileTextLines::Lines(std::uint64_t First, std::size_t Number)
{
    std::vector<std::string> out;
    if (First >= count_ || Number == 0) return out;
    // The last entry at or before the line.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), First,
                               [](std::uint64_t line, const TEntry& e) { return line < e.Line; });
    if (it == entries_.begin()) return out;
    --it;
    std::uint64_t pos = it->Offset, line = it->Line;
    const std::uint64_t size = file_.Size();
    std::string current;
    bool afterCR = false;
    while (pos < size && out.size() < Number) {
        const std::string_view bytes = Window(pos, static_cast<std::size_t>(kEntryBytes));
        if (bytes.empty()) break;
        std::size_t k = 0;
        while (k < bytes.size() && out.size() < Number) {
            if (afterCR) {
                afterCR = false;
                if (bytes[k] == '\n') {
                    ++k;
                    continue;
                }
            }
            const char* begin = bytes.data() + k;
            const void* end = nullptr;
            // The next line end, CR or LF.
            const std::size_t rest = bytes.size() - k;
            const void* lf = std::memchr(begin, '\n', rest);
            const void* cr = std::memchr(begin, '\r', lf ? static_cast<const char*>(lf) - begin : rest);
            end = cr ? cr : lf;
            const std::size_t n = end ? static_cast<std::size_t>(static_cast<const char*>(end) - begin) : rest;
            if (line >= First) current.append(begin, n);
            k += n;
            if (!end) break; // the line goes on in the next window
            afterCR = *static_cast<const char*>(end) == '\r';
            ++k;
            if (line >= First) out.push_back(Decode(current, encoding_));
            current.clear();
            ++line;
        }
        pos += k;
    }
    // A last line without its end.
    if (out.size() < Number && line < count_ && line >= First && (!current.empty() || pos >= size))
        out.push_back(Decode(current, encoding_));
    return out;
}
