#include "MKBatchLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <optional>

#include "MKFileLimits.h"
#include "MKLockFiles.h"
#include "MKLockedTempFiles.h"
#include "MKProjectFiles.h"
#include "MKProjectLock.h"
#include "MKStoredNames.h"
#include "MKTextFile.h"

namespace fs = std::filesystem;

namespace {

std::string Escaped(const std::string& Text, bool KeepLineEnds)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(Text.size());
    for (const char ch : Text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c != 0x7f) {
            out += ch;
        } else if (KeepLineEnds && (c == '\r' || c == '\n')) {
            out += ch;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

} // namespace

std::string TKBatchLog::EscapeName(const std::string& Name)
{
    return Escaped(Name, false);
}

std::string TKBatchLog::EscapeControls(const std::string& Text)
{
    return Escaped(Text, true);
}

std::string TKBatchLog::Relative(const std::string& FileName) const
{
    if (RootFolder.empty()) return EscapeName(FileName);
    std::error_code ec;
    const fs::path file = fs::absolute(FileName, ec).lexically_normal();
    const fs::path root = fs::absolute(RootFolder, ec).lexically_normal();
    const fs::path rel = file.lexically_relative(root);
    return EscapeName(rel.empty() ? FileName : rel.generic_string());
}

std::string TKBatchLog::LogName(const std::string& InputFileName)
{
    return EscapeName(ProjectLogOf(InputFileName).filename().string());
}

void TKBatchLog::AddLine(const std::string& Line, const std::string& InputFileName)
{
    Lines.push_back(EscapeControls(Line));
    if (OnFailure) OnFailure(Lines.back(), InputFileName);
}

bool TKBatchLog::TakeVerdict(const std::string& File)
{
    if (verdictFile_ != File || verdictIndex_ >= Lines.size()) {
        verdictFile_ = File;
        verdictFailed_ = true;
        verdictIndex_ = Lines.size();
        return true;
    }
    if (verdictFailed_) return false;
    if (verdictIndex_ < savedCount_) {
        // Its success stands in the file already: the failure follows it.
        verdictFailed_ = true;
        verdictIndex_ = Lines.size();
        return true;
    }
    // The file had succeeded: its later failure is its verdict.
    Lines.erase(Lines.begin() + static_cast<std::ptrdiff_t>(verdictIndex_));
    verdictFailed_ = true;
    verdictIndex_ = Lines.size();
    return true;
}

void TKBatchLog::AddSuccess(const std::string& InputFileName, bool WithWarnings)
{
    const std::string rel = Relative(InputFileName);
    verdictFile_ = rel;
    verdictFailed_ = false;
    verdictIndex_ = Lines.size();
    if (WithWarnings)
        Lines.push_back("Succeeded with warnings/errors: " + rel + ", see " + LogName(InputFileName));
    else
        Lines.push_back("Succeeded: " + rel);
}

void TKBatchLog::AddFailure(const std::string& InputFileName)
{
    const std::string rel = Relative(InputFileName);
    if (!TakeVerdict(rel)) return;
    AddLine("Failed: " + rel + ", see " + LogName(InputFileName), InputFileName);
}

void TKBatchLog::AddFileFailure(const std::string& FileName, bool WithLog)
{
    const std::string rel = Relative(FileName);
    if (!TakeVerdict(rel)) return;
    if (WithLog)
        AddLine("Failed: " + rel + ", see " + LogName(FileName), FileName);
    else
        AddLine("Failed: " + rel, std::string());
}

void TKBatchLog::AddAborted()
{
    AddLine("Batch calculation aborted by user", std::string());
}

namespace {

// The lock of a batch log while a run writes it: an flock(2) on a hidden file beside it, named
// as a project's lock; a run that holds it for long (a stopped process) is waited for a few
// seconds only. The file goes with the lock.
class TLogLock {
public:
    explicit TLogLock(const std::string& LogFile) : path_(TKProjectLock::LockFileName(LogFile))
    {
        for (int attempt = 0; attempt < 300; ++attempt) {
            const int fd = OpenLockFile(path_);
            if (fd < 0) return;
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
                const int err = errno;
                ::close(fd);
                if (err != EWOULDBLOCK) return;
                ::usleep(10000);
                continue;
            }
            // The holder before may have removed the file as it gave the lock up.
            struct stat held {}, named {};
            if (::fstat(fd, &held) == 0 && ::stat(path_.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
                held.st_ino == named.st_ino) {
                fd_ = fd;
                return;
            }
            ::close(fd);
        }
    }
    ~TLogLock()
    {
        if (fd_ < 0) return;
        RemoveFile(path_);
        ::close(fd_);
    }
    TLogLock(const TLogLock&) = delete;
    TLogLock& operator=(const TLogLock&) = delete;
    bool Held() const { return fd_ >= 0; }

private:
    std::string path_;
    int fd_ = -1;
};

} // namespace

namespace {

// The lines of the last kEarlierRunsLimit bytes of a log that has grown past what a log may be
// (from its first whole line); false for a file within the limit, a link or no file.
bool ReadOversizedTail(const std::string& FileName, std::vector<std::string>& Lines)
{
    // Through the opener, without its limit: only the tail of a file that is over it is read.
    std::string tail;
    try {
        std::optional<TKBoundedFile> f = TKBoundedFile::OpenIfExists(
            FileName, TKFileKind{"batch log", std::numeric_limits<std::uint64_t>::max(), TKLinkRule::Refuse});
        if (!f || f->Size() <= kMaxBatchLogBytes) return false;
        tail = f->ReadTail(TKBatchLog::kEarlierRunsLimit);
    } catch (const ETextFileError&) {
        return false;
    }
    const std::size_t start = tail.find('\n');
    tail.erase(0, start == std::string::npos ? tail.size() : start + 1);
    TKTextReader F = TKTextReader::FromString(tail, FileName);
    Lines.clear();
    while (!F.Eof())
        Lines.push_back(F.ReadLine());
    return true;
}

} // namespace

void TKBatchLog::SaveToFile(const std::string& FileName)
{
    // Two runs on one folder take turns.
    const TLogLock lock(FileName);
    if (lock.Held()) RemoveTempFilesUnderLock(FileName);

    auto idOf = [](const std::string& Name) {
        TFileId id;
        struct stat st {};
        if (::stat(Name.c_str(), &st) != 0) return id;
        id = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
              static_cast<unsigned long long>(st.st_size), static_cast<long long>(st.st_ctim.tv_sec),
              static_cast<long long>(st.st_ctim.tv_nsec)};
        return id;
    };
    const bool first = savedTo_ != FileName;
    if (first) {
        savedTo_ = FileName;
        savedCount_ = 0;
        fileLines_.clear();
        fileId_ = TFileId{};
    }
    const TFileId now = idOf(FileName);
    if (first || !(now == fileId_)) {
        // The lines of earlier runs, and of another run's lines added since this one wrote.
        // A file larger than kMaxBatchLogBytes is no log this program wrote, and a link in its
        // place is neither read nor followed: the new log replaces either, as every output of
        // a batch run replaces a link, without what it held.
        fileLines_.clear();
        try {
            if (ReadOversizedTail(FileName, fileLines_)) {
                droppedLines_ = true;
            } else if (std::optional<TKBoundedFile> file = TKBoundedFile::OpenIfExists(FileName, file_kinds::BatchLog)) {
                TKTextReader F = file->TextReader();
                while (!F.Eof())
                    fileLines_.push_back(F.ReadLine());
            }
        } catch (const std::exception&) {
            fileLines_.clear();
        }
        while (!fileLines_.empty() && fileLines_.back().empty())
            fileLines_.pop_back();
    }
    std::vector<std::string> lines = fileLines_;
    if (savedCount_ == 0) {
        // The oldest runs go first, each with the empty line before the next one.
        std::size_t bytes = 0;
        for (const std::string& l : lines)
            bytes += l.size() + 2;
        std::size_t drop = 0;
        while (bytes > kEarlierRunsLimit && drop < lines.size()) {
            // One run: its lines up to the empty line after them.
            do {
                bytes -= lines[drop].size() + 2;
                ++drop;
            } while (drop < lines.size() && !lines[drop - 1].empty());
        }
        lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(drop));
        if (!lines.empty()) lines.push_back(std::string());
    }
    if (droppedLines_) lines.insert(lines.begin(), std::string(kDroppedLinesNote));
    droppedLines_ = false;
    const std::size_t from = std::min(savedCount_, Lines.size());
    lines.insert(lines.end(), Lines.begin() + static_cast<std::ptrdiff_t>(from), Lines.end());
    // Within what the next run reads back: the oldest lines go first (a run of thousands of
    // files of the longest names only).
    std::size_t bytes = 0;
    for (const std::string& l : lines)
        bytes += l.size() + 2; // as UTF-8 at most, CR LF
    std::size_t drop = 0;
    const std::size_t room = kMaxBatchLogBytes - kDroppedLinesNote.size() - 2;
    while (bytes > kMaxBatchLogBytes && drop < lines.size())
        bytes -= lines[drop++].size() + 2;
    while (drop > 0 && bytes > room && drop < lines.size())
        bytes -= lines[drop++].size() + 2;
    lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(drop));
    // The kept file says that lines are gone.
    if (drop > 0 && (lines.empty() || lines.front() != kDroppedLinesNote))
        lines.insert(lines.begin(), std::string(kDroppedLinesNote));
    WriteTextLinesToFile(FileName, lines);
    fileLines_ = std::move(lines);
    savedCount_ = Lines.size();
    fileId_ = idOf(FileName);
}
