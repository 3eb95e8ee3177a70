// The data block of a GEF file: scans, values and text fields, and the GEF-BORE text operations.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <new>
#include <utility>
#include <vector>
#include <sys/mman.h>

#include "GEFCodeTexts.h"
#include "GEFFile.h"
#include "GEFTextUtil.h"
#include "MKDecimalScan.h"
#include "MKTextFile.h"

using namespace gefutil;

namespace {

// Data messages beyond this count are summed up in one message.
constexpr int kMaxDataMessages = 20;

} // namespace

namespace {

// Large blocks given back are kept for the next ones (a batch import reads file after file, and
// each reading takes blocks of about the same sizes): their pages are in place already, where
// fresh ones from the system would be faulted in and cleared again page by page. At most
// kKeptBlocks blocks of kKeptBytes together are kept; a block is reused for a request of at
// least half its size.
constexpr std::size_t kKeptBlocks = 8;
constexpr std::size_t kKeptBytes = 128u << 20;
constexpr std::size_t kPageRound = 2u << 20; // large pages

struct TLargeBlock {
    void* P = nullptr;
    std::size_t Bytes = 0; // as mapped
};

struct TLargeBlocks {
    std::mutex Lock;
    std::vector<TLargeBlock> Kept;
    std::vector<TLargeBlock> Lent; // handed out, by their mapped size
    std::size_t KeptBytes = 0;
};

TLargeBlocks& LargeBlocks()
{
    static TLargeBlocks* blocks = new TLargeBlocks; // lives to the process's end
    return *blocks;
}

std::size_t Mapped(std::size_t bytes)
{
    return (bytes + kPageRound - 1) / kPageRound * kPageRound;
}

} // namespace

void* GefAllocateLarge(std::size_t bytes)
{
    const std::size_t mapped = Mapped(bytes);
    TLargeBlocks& blocks = LargeBlocks();
    {
        std::lock_guard<std::mutex> lock(blocks.Lock);
        auto best = blocks.Kept.end();
        for (auto it = blocks.Kept.begin(); it != blocks.Kept.end(); ++it)
            if (it->Bytes >= mapped && it->Bytes / 2 <= mapped && (best == blocks.Kept.end() || it->Bytes < best->Bytes))
                best = it;
        if (best != blocks.Kept.end()) {
            const TLargeBlock block = *best;
            blocks.Lent.push_back(block);
            blocks.Kept.erase(best);
            blocks.KeptBytes -= block.Bytes;
            return block.P;
        }
    }
    void* p = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    // Large pages: a data block of millions of values then costs a few page faults, not thousands.
    ::madvise(p, mapped, MADV_HUGEPAGE);
    std::lock_guard<std::mutex> lock(blocks.Lock);
    try {
        blocks.Lent.push_back({p, mapped});
    } catch (...) {
        ::munmap(p, mapped);
        throw;
    }
    return p;
}

void GefFreeLarge(void* p, std::size_t bytes) noexcept
{
    if (!p) return;
    TLargeBlocks& blocks = LargeBlocks();
    std::size_t mapped = Mapped(bytes);
    {
        std::lock_guard<std::mutex> lock(blocks.Lock);
        for (auto it = blocks.Lent.begin(); it != blocks.Lent.end(); ++it)
            if (it->P == p) {
                mapped = it->Bytes;
                blocks.Lent.erase(it);
                break;
            }
        if (blocks.Kept.size() < kKeptBlocks && blocks.KeptBytes + mapped <= kKeptBytes) {
            try {
                blocks.Kept.push_back({p, mapped});
                blocks.KeptBytes += mapped;
                return;
            } catch (...) {
                // Not kept: given back below.
            }
        }
    }
    ::munmap(p, mapped);
}

TGefBuffer GefAllocateBuffer(std::size_t bytes)
{
    if (bytes == 0) bytes = 1;
    char* p = bytes >= TGefLargeAllocator<char>::kLarge ? static_cast<char*>(GefAllocateLarge(bytes))
                                                        : new char[bytes];
    return TGefBuffer(p, TGefBufferFree{bytes});
}

void TGefBufferFree::operator()(char* p) const noexcept
{
    if (Bytes >= TGefLargeAllocator<char>::kLarge)
        GefFreeLarge(p, Bytes);
    else
        delete[] p;
}

// ----- data block ---------------------------------------------------------------------------

std::string TGefFile::DecodeField(std::string_view raw) const
{
    bool ascii = true;
    for (char c : raw)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) return std::string(raw);
    if (utf8_ && dataUtf8_ < 0) dataUtf8_ = TKTextEncoding::IsValidUtf8(Bytes().substr(dataStart_)) ? 1 : 0;
    return utf8_ && dataUtf8_ == 1 ? std::string(raw) : TKTextEncoding::Windows1252ToUtf8(raw);
}

void TGefFile::ParseData() const
{
    using T = TGefDiagnostic::Test;
    fieldBegin_.assign(1, 0);
    if (!read_ || !headerEnded_) return;
    if (!columnCountPresent_ || columnCount_ < 1) {
        Add(T::Data, TGefLevel::DataEmpty, 0,
            "The data block cannot be read without a valid #COLUMN= record.");
        return;
    }
    const std::size_t ncol = static_cast<std::size_t>(columnCount_);
    const char colSep = columnSeparator_;
    const char recSep = recordSeparator_;
    const char* p = data_ + dataStart_;
    const char* const end = data_ + size_;
    // Room for a value in every five bytes, and a scan in every five per column, grows only for
    // files denser than that.
    values_.reserve(static_cast<std::size_t>(end - p) / 5);
    scanLine_.reserve(static_cast<std::size_t>(end - p) / (5 * ncol) + 1);
    fieldBegin_.reserve(static_cast<std::size_t>(end - p) / (5 * ncol) + 2);
    int line = dataFirstLine_;
    int messages = 0, suppressed = 0;
    bool extraValues = false;
    int extraLine = 0;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto dataError = [&](int level, int at, std::string text) {
        if (messages < kMaxDataMessages) {
            Add(T::Data, level, at, std::move(text));
            ++messages;
        } else {
            ++suppressed;
        }
    };

    // The errors of the scan at hand wait until it ends: a damaged last scan (a file cut inside
    // it) is left out with one warning, and the complete scans before it are read.
    std::vector<std::pair<int, std::string>> scanErrors;
    std::size_t cutScan = 0, cutValues = 0;
    int cutLine = 0;
    while (p < end) {
        // One scan: fields up to the record separator or the end of the line.
        std::size_t nvalues = 0;
        bool any = false;
        // The scan's values, room for all of them made at its first field (each scan holds
        // ncol values, NaN where a value is missing or no number).
        double* row = nullptr;
        const std::size_t scanIndex = scanCount_;
        const int scanLineNo = line;
        const std::size_t valuesBefore = values_.size(), fieldsBefore = fields_.size();
        const bool extraBefore = extraValues;
        scanErrors.clear();
        while (p < end) {
            while (p < end && IsBlank(*p))
                ++p;
            if (p == end || IsLineEnd(*p) || (recSep != '\0' && *p == recSep)) break;
            if (nvalues < ncol && *p != '\'' && *p != '"') {
                // The common case: a number followed by a blank, a separator or the end of the scan.
                const char* b = p + (*p == '+' ? 1 : 0);
                double v = 0.0;
                auto [ptr, ec] = ScanDecimal(b, end, v);
                if (ec == std::errc() && ptr > b &&
                    (ptr == end || IsBlank(*ptr) || IsLineEnd(*ptr) || *ptr == colSep ||
                     (recSep != '\0' && *ptr == recSep)) &&
                    std::isfinite(v)) {
                    if (!any) {
                        any = true;
                        scanLine_.push_back(scanLineNo);
                        values_.resize(valuesBefore + ncol, nan);
                        row = values_.data() + valuesBefore;
                    }
                    row[nvalues] = v;
                    ++nvalues;
                    p = ptr;
                    while (p < end && IsBlank(*p))
                        ++p;
                    if (colSep != ' ' && p < end && *p == colSep) ++p;
                    continue;
                }
            }
            const char* tokBegin;
            const char* tokEnd;
            bool quoted = false;
            if (*p == '\'' || *p == '"') {
                const char q = *p++;
                tokBegin = p;
                while (p < end && *p != q && !IsLineEnd(*p))
                    ++p;
                tokEnd = p;
                if (p < end && *p == q) ++p;
                quoted = true;
            } else {
                tokBegin = p;
                if (colSep == ' ') {
                    while (p < end && !IsBlank(*p) && !IsLineEnd(*p) && !(recSep != '\0' && *p == recSep))
                        ++p;
                } else {
                    while (p < end && *p != colSep && !IsLineEnd(*p) && !(recSep != '\0' && *p == recSep))
                        ++p;
                }
                tokEnd = p;
                while (tokEnd > tokBegin && IsBlank(tokEnd[-1]))
                    --tokEnd;
            }
            if (!any) {
                any = true;
                scanLine_.push_back(scanLineNo);
                values_.resize(valuesBefore + ncol, nan);
                row = values_.data() + valuesBefore;
            }
            if (nvalues < ncol) {
                double v = 0.0;
                const char* b = tokBegin;
                if (b < tokEnd && *b == '+') ++b;
                auto [ptr, ec] = std::from_chars(b, tokEnd, v);
                if (!quoted && b < tokEnd && ec == std::errc() && ptr == tokEnd && std::isfinite(v)) {
                    row[nvalues] = v;
                } else {
                    scanErrors.emplace_back(
                        scanLineNo,
                        "Scan " + Num(static_cast<long long>(scanIndex + 1)) + ", column " +
                            Num(static_cast<long long>(nvalues + 1)) + ": " +
                            Quote(std::string_view(tokBegin, static_cast<std::size_t>(tokEnd - tokBegin))) +
                            " is no number.");
                }
            } else {
                fields_.push_back(
                    DecodeField(std::string_view(tokBegin, static_cast<std::size_t>(tokEnd - tokBegin))));
                if (!quoted && !extraValues) {
                    extraValues = true;
                    extraLine = scanLineNo;
                }
            }
            ++nvalues;
            // The separator after the field; a separator at the end of the scan ends it.
            while (p < end && IsBlank(*p))
                ++p;
            if (colSep != ' ' && p < end && *p == colSep) ++p;
        }
        // The data ends inside this scan's line: no line end or record separator closes it.
        const bool endsInside = p == end;
        if (p < end && recSep != '\0' && *p == recSep)
            ++p;
        else {
            // The line end (CR LF, LF or CR) also ends a scan.
            if (p < end && *p == '\r') ++p;
            if (p < end && *p == '\n') ++p;
            ++line;
        }
        if (any) {
            if (nvalues < ncol)
                scanErrors.emplace_back(scanLineNo, "Scan " + Num(static_cast<long long>(scanIndex + 1)) + " holds " +
                                                        Num(static_cast<long long>(nvalues)) +
                                                        " values where #COLUMN= announces " +
                                                        Num(static_cast<long long>(ncol)) + ".");
            // A copy cut short ends inside its last scan: that scan is left out when scans before
            // it are whole. A damaged scan that a line end closes is an error of the file.
            if (!scanErrors.empty() && scanIndex > 0 && endsInside) {
                values_.resize(valuesBefore);
                fields_.resize(fieldsBefore);
                scanLine_.pop_back();
                extraValues = extraBefore;
                cutScan = scanIndex + 1;
                cutValues = std::min(nvalues, ncol);
                cutLine = scanLineNo;
            } else {
                for (auto& [at, text] : scanErrors)
                    dataError(TGefLevel::DataFatal, at, std::move(text));
                ++scanCount_;
                fieldBegin_.push_back(static_cast<std::uint32_t>(fields_.size()));
            }
        }
        // A record separator followed by the line end: the line end belongs to it.
        if (p > data_ + dataStart_ && recSep != '\0' && p[-1] == recSep) {
            const char* q = p;
            while (q < end && IsBlank(*q))
                ++q;
            if (q < end && (*q == '\r' || *q == '\n')) {
                p = q;
                if (p < end && *p == '\r') ++p;
                if (p < end && *p == '\n') ++p;
                ++line;
            }
        }
    }
    if (suppressed > 0)
        Add(T::Data, TGefLevel::DataFatal, 0,
            Num(suppressed) + " further errors in the data block are not listed.");
    if (cutScan > 0)
        Add(T::Data, TGefLevel::DataWarning, cutLine,
            "The file ends inside scan " + Num(static_cast<long long>(cutScan)) + ", which holds " +
                Num(static_cast<long long>(cutValues)) + " of the " + Num(static_cast<long long>(ncol)) +
                " values #COLUMN= announces: the file may have been cut short; scan " +
                Num(static_cast<long long>(cutScan)) + " is left out and the " +
                Num(static_cast<long long>(scanCount_)) + " complete scans before it are read.");
    if (scanCount_ == 0)
        Add(T::Data, TGefLevel::DataEmpty, 0, "The data block holds no scans.");
    else if (lastScanHeader_ >= 0 && static_cast<std::size_t>(lastScanHeader_) != scanCount_)
        Add(T::Data, TGefLevel::DataWarning, 0,
            "#LASTSCAN= says " + Num(lastScanHeader_) + " scans, but the data block holds " +
                Num(static_cast<long long>(scanCount_)) + (cutScan > 0 ? " complete ones" : "") +
                (static_cast<std::size_t>(lastScanHeader_) > scanCount_
                     ? "; the file may have been cut short: only the scans it holds are read."
                     : "; all of them are read."));
    if (extraValues && gbr_is_gbr() == 0)
        Add(T::Data, TGefLevel::DataWarning, extraLine,
            "This scan holds more values than #COLUMN= announces (" + Num(columnCount_) +
                "); the further values are ignored.");
}

int TGefFile::get_nr_scans() const
{
    EnsureData();
    return static_cast<int>(scanCount_);
}

double TGefFile::DataError(int Column, int Scan) const
{
    if (Column < 1 || Column > columnCount_ || Scan < 1 || static_cast<std::size_t>(Scan) > scanCount_)
        throw EGefError("The GEF file " + fileName_ + " has no value in column " + Num(Column) + " of scan " +
                        Num(Scan) + ".");
    throw EGefError("The GEF file " + fileName_ + " has no number in column " + Num(Column) + " of scan " +
                    Num(Scan) + " (line " + Num(scanLine_[static_cast<std::size_t>(Scan - 1)]) + ").");
}

// ----- GEF-BORE -----------------------------------------------------------------------------

int TGefFile::gbr_is_gbr() const
{
    for (TGefCodeKind k : {TGefCodeKind::Report, TGefCodeKind::Procedure}) {
        const CodeRec& c = codes_[static_cast<int>(k)];
        if (!c.Present) continue;
        std::string s;
        for (char ch : c.Code)
            if (ch != ' ' && ch != '\t') s += ch;
        if (Upper(s).rfind("GEF-BORE", 0) == 0) return 1;
    }
    return 0;
}

std::size_t TGefFile::TextIndex(int Scan, int Field) const
{
    EnsureData();
    if (Scan < 1 || static_cast<std::size_t>(Scan) > scanCount_ || Field < 1) return std::string::npos;
    std::size_t b = fieldBegin_[static_cast<std::size_t>(Scan - 1)];
    std::size_t e = fieldBegin_[static_cast<std::size_t>(Scan)];
    std::size_t i = b + static_cast<std::size_t>(Field - 1);
    return i < e ? i : std::string::npos;
}

int TGefFile::get_columntext_nr_fields(int Scan) const
{
    EnsureData();
    if (Scan < 1 || static_cast<std::size_t>(Scan) > scanCount_) return 0;
    return static_cast<int>(fieldBegin_[static_cast<std::size_t>(Scan)] -
                            fieldBegin_[static_cast<std::size_t>(Scan - 1)]);
}

int TGefFile::get_columntext_text_flag(int Scan) const
{
    return get_columntext_nr_fields(Scan) > 0 ? 1 : 0;
}

int TGefFile::get_columntext_text_field_flag(int Scan, int Field) const
{
    return TextIndex(Scan, Field) != std::string::npos ? 1 : 0;
}

std::string TGefFile::get_columntext_text_field(int Scan, int Field) const
{
    std::size_t i = TextIndex(Scan, Field);
    return i == std::string::npos ? std::string() : fields_[i];
}

namespace {
std::vector<std::string_view> SplitItems(std::string_view text, std::string_view seps)
{
    std::vector<std::string_view> items;
    std::size_t b = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || seps.find(text[i]) != std::string_view::npos) {
            if (i > b) items.push_back(text.substr(b, i - b));
            b = i + 1;
        }
    }
    return items;
}
} // namespace

int TGefFile::get_columntext_text_field_item_flag(std::string_view FieldText, int Item,
                                                  std::string_view Separators)
{
    return Item >= 1 && static_cast<std::size_t>(Item) <= SplitItems(FieldText, Separators).size() ? 1 : 0;
}

std::string TGefFile::get_columntext_text_field_item(std::string_view FieldText, int Item,
                                                     std::string_view Separators)
{
    auto items = SplitItems(FieldText, Separators);
    if (Item < 1 || static_cast<std::size_t>(Item) > items.size()) return {};
    return std::string(items[static_cast<std::size_t>(Item - 1)]);
}

int TGefFile::load_codetexts(const std::filesystem::path& Path)
{
    try {
        auto texts = std::make_unique<TGefCodeTexts>();
        texts->Load(Path);
        codeTexts_ = std::move(texts);
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

void TGefFile::free_codetexts()
{
    codeTexts_ = std::make_unique<TGefCodeTexts>();
}

std::string TGefFile::gbr_code2text(std::string_view CodeText, std::string_view Separator) const
{
    return codeTexts_->Describe(CodeText, Separator);
}

std::string TGefFile::gbr_NEN5104_splits(std::string_view Code)
{
    return TGefCodeTexts::SplitNen5104(Code);
}

int TGefFile::gbr_get_nr_additional_strings(int Scan) const
{
    int n = get_columntext_nr_fields(Scan);
    return n > 2 ? n - 2 : 0;
}

std::string TGefFile::gbr_get_additional_string(int Scan, int k) const
{
    if (k < 1 || k > gbr_get_nr_additional_strings(Scan)) return {};
    return get_columntext_text_field(Scan, k + 2);
}
