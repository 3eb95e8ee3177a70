// The lines of a text as a viewer shows them: counted once, each read when it is looked at.
//
//   std::unique_ptr<TKTextLines> L = TKFileTextLines::Open("case.plr", ResultsFileKind());
//   L->Count();                          // lines of the file
//   std::vector<std::string> V = L->Lines(1000, 40); // the 40 lines shown from line 1000 (0-based)
//
// A file is read once through the opener, in pieces, to find its lines and its encoding; what
// stays is one entry per 64 KB of the file (where the first line starting there begins, and its
// number), so that a file of 2 GB holds some 32,000 entries, not its text. A line looked at is
// read again from the file that was opened. Lines end as TKTextReader ends them (CR LF, LF or a
// lone CR; a last line without its end counts; an empty file has no line), and are decoded as
// TKTextReader decodes the whole file: UTF-8 when every byte of the file is valid UTF-8 (a
// leading byte-order mark dropped), else Windows-1252, decided once for the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "MKFileLimits.h"
#include "MKTextFile.h"

class TKTextLines {
public:
    virtual ~TKTextLines() = default;
    virtual std::uint64_t Count() const = 0;
    // Lines First .. First + Number - 1 (fewer at the end), decoded to UTF-8.
    virtual std::vector<std::string> Lines(std::uint64_t First, std::size_t Number) = 0;
    std::string Line(std::uint64_t Index)
    {
        std::vector<std::string> l = Lines(Index, 1);
        return l.empty() ? std::string() : std::move(l.front());
    }
    // The bytes of the longest line (an upper bound of its characters).
    virtual std::uint64_t LongestLineBytes() const = 0;
};

// Lines held in memory (a list the caller hands over: a log, a converted agreement).
class TKMemoryTextLines : public TKTextLines {
public:
    explicit TKMemoryTextLines(std::vector<std::string> Lines);
    std::uint64_t Count() const override { return lines_.size(); }
    std::vector<std::string> Lines(std::uint64_t First, std::size_t Number) override;
    std::uint64_t LongestLineBytes() const override { return longest_; }

private:
    std::vector<std::string> lines_;
    std::uint64_t longest_ = 0;
};

class TKFileTextLines : public TKTextLines {
public:
    // Opens and indexes the file of the kind (its limit, links as the kind says); nullopt when
    // there is no such file. The opener's ETextFileOpenError when it is refused or unreadable.
    static std::unique_ptr<TKFileTextLines> OpenIfExists(const std::filesystem::path& Path, const TKFileKind& Kind);

    std::uint64_t Count() const override { return count_; }
    std::vector<std::string> Lines(std::uint64_t First, std::size_t Number) override;
    std::uint64_t LongestLineBytes() const override { return longest_; }
    TKTextEncoding::Kind Encoding() const { return encoding_; }
    const std::string& Name() const { return file_.Name(); }
    // Bytes held by the index (for the tests' and the benchmarks' bound).
    std::size_t IndexBytes() const { return entries_.capacity() * sizeof(TEntry); }

    // How much of the file one index entry covers.
    static constexpr std::uint64_t kEntryBytes = std::uint64_t(64) << 10;

private:
    explicit TKFileTextLines(TKBoundedFile File) : file_(std::move(File)) {}
    void Index();
    // The bytes of the file from Offset (a window of it, kept for the next call).
    std::string_view Window(std::uint64_t Offset, std::size_t Size);

    struct TEntry {
        std::uint64_t Offset; // where line Line begins
        std::uint64_t Line;
    };
    TKBoundedFile file_;
    std::vector<TEntry> entries_;
    std::uint64_t count_ = 0;
    std::uint64_t longest_ = 0;
    std::uint64_t start_ = 0; // the first line's offset (after a byte-order mark)
    TKTextEncoding::Kind encoding_ = TKTextEncoding::Kind::Utf8;
    std::uint64_t windowAt_ = 0;
    std::string window_;
};
