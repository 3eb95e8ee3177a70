/*
 * Reads a GEF file into memory, parses its header into records and typed fields, and keeps each
 * problem as a diagnostic with a level and the test it belongs to. The read functions reset the
 * object, fill buffer_ and end in ParseBytes, which runs ParseHeader and then the two header
 * checks. A caller next runs test_gef, which queues the diagnostics of one test, takes their
 * numbers from get_error_code and turns them into text with get_error_text. Reading only notes
 * where the data block starts; it is parsed when the data test asks for it. The setters at the end
 * change the parsed fields, not the text that was read.
 */
#include "GEFFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <system_error>

#include "GEFCodeTexts.h"
#include "GEFTextUtil.h"
#include "MKFileLimits.h"
#include "MKTextFile.h"

using namespace gefutil;

namespace {

// More columns than this are refused (the imports look at 250 at most).
constexpr int kMaxColumns = 1000;

std::string Trim(std::string_view s)
{
    return std::string(TrimView(s));
}

// A header value split at its commas, each field trimmed.
std::vector<std::string_view> SplitFields(std::string_view value)
{
    // The text after the last comma is a field too, so the list is never empty: an empty value
    // gives one empty field. Callers rely on this when they use f[0] without a check. The fields
    // are views into value and live no longer than its text.
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(TrimView(value.substr(start)));
            break;
        }
        fields.push_back(TrimView(value.substr(start, comma - start)));
        start = comma + 1;
    }
    return fields;
}

// The raw text of fields first..last of a value (commas and blanks inside kept), trimmed.
std::string_view FieldSpan(std::string_view value, std::size_t first, std::size_t last)
{
    // Fields count from 0. For "7, a, b, r" with first 1 and last 2, begin is the offset after the
    // first comma and the end is the third comma, which gives "a, b". A last beyond the fields
    // runs to the end of the value; a first beyond them gives an empty view.
    std::size_t pos = 0, index = 0, begin = std::string_view::npos;
    while (true) {
        if (index == first) begin = pos;
        std::size_t comma = value.find(',', pos);
        if (index == last || comma == std::string_view::npos) {
            if (begin == std::string_view::npos) return {};
            std::size_t end = (index == last && comma != std::string_view::npos) ? comma : value.size();
            return TrimView(value.substr(begin, end - begin));
        }
        pos = comma + 1;
        ++index;
    }
}

// from_chars does not depend on the locale and takes no leading plus, so the plus is dropped
// first. The whole text must be a number, and "inf" and "nan", which from_chars accepts, are
// refused. out keeps its value on failure, so a caller's default stays.
bool ParseDouble(std::string_view s, double& out)
{
    s = TrimView(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    double v = 0.0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

bool ParseInt(std::string_view s, int& out)
{
    s = TrimView(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    int v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc() && ptr == s.data() + s.size()) {
        out = v;
        return true;
    }
    // "1.000000" for a whole number, as some writers put it.
    double d = 0.0;
    // The limit is checked before the cast, because converting a double outside the range of int
    // is undefined. "1e3" passes here as 1000, while "2.5" and "3e9" give false.
    if (ParseDouble(s, d) && d == std::floor(d) && std::fabs(d) <= 2147483647.0) {
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

// Stricter than ParseInt: a whole number written as "1.000000" is refused here.
bool ParseInt64(std::string_view s, long long& out)
{
    s = TrimView(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    long long v = 0;
    auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return false;
    out = v;
    return true;
}

// "12", "-0", "+3": a whole number as text.
bool IsWholeNumberText(std::string_view s)
{
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// "09", "5": digits alone, as the decimals of a number written with a decimal comma.
bool IsDigitsText(std::string_view s)
{
    // A sign is refused as well, so "1, -5" is not taken for one number with decimals.
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Keywords that may appear more than once in a header.
bool IsRepeatable(std::string_view kw)
{
    static const char* const names[] = {
        "COLUMNINFO",     "COLUMNVOID",      "COLUMNMINMAX",     "COLUMNTEXT",   "COMMENT",
        "MEASUREMENTVAR", "MEASUREMENTTEXT", "ANALYSISVAR",      "ANALYSISTEXT", "FILINGVAR",
        "FILINGTEXT",     "REPORTVAR",       "REPORTTEXT",       "SPECIMENVAR",  "SPECIMENTEXT",
        "PARENT",         "CHILD",           "REPORTDATAFORMAT", "DATATYPE",     "COLUMNTEXTSEPARATOR",
    };
    // The comparison is exact; the keywords arrive in capitals from ParseHeader.
    for (const char* n : names)
        if (kw == n) return true;
    return false;
}

int VarIndex(std::string_view kw)
{
    // The enum value serves as the index into vars_. ParseRecord takes -1 as the sign to try the
    // next group of keywords.
    if (kw == "MEASUREMENTVAR") return static_cast<int>(TGefRecordKind::MeasurementVar);
    if (kw == "ANALYSISVAR") return static_cast<int>(TGefRecordKind::AnalysisVar);
    if (kw == "FILINGVAR") return static_cast<int>(TGefRecordKind::FilingVar);
    if (kw == "REPORTVAR") return static_cast<int>(TGefRecordKind::ReportVar);
    if (kw == "SPECIMENVAR") return static_cast<int>(TGefRecordKind::SpecimenVar);
    return -1;
}

int TextIndexOf(std::string_view kw)
{
    if (kw == "MEASUREMENTTEXT") return static_cast<int>(TGefRecordKind::MeasurementText);
    if (kw == "ANALYSISTEXT") return static_cast<int>(TGefRecordKind::AnalysisText);
    if (kw == "FILINGTEXT") return static_cast<int>(TGefRecordKind::FilingText);
    if (kw == "REPORTTEXT") return static_cast<int>(TGefRecordKind::ReportText);
    if (kw == "SPECIMENTEXT") return static_cast<int>(TGefRecordKind::SpecimenText);
    return -1;
}

int CodeIndexOf(std::string_view kw)
{
    if (kw == "PROCEDURECODE") return static_cast<int>(TGefCodeKind::Procedure);
    if (kw == "REPORTCODE") return static_cast<int>(TGefCodeKind::Report);
    if (kw == "ANALYSISCODE") return static_cast<int>(TGefCodeKind::Analysis);
    if (kw == "MEASUREMENTCODE") return static_cast<int>(TGefCodeKind::Measurement);
    return -1;
}

// The offset just after the "#EOH" line (the whole text when there is none).
std::size_t HeaderEnd(std::string_view all)
{
    // Works on the raw bytes, because the header's extent must be known before its encoding is
    // judged. A line may end in "\r", "\n" or "\r\n".
    std::size_t pos = 0;
    while (pos < all.size()) {
        std::size_t eol = all.find_first_of("\r\n", pos);
        std::size_t next = eol == std::string_view::npos ? all.size() : eol + 1;
        if (eol != std::string_view::npos && all[eol] == '\r' && next < all.size() && all[next] == '\n')
            ++next;
        std::string_view line = all.substr(pos, (eol == std::string_view::npos ? all.size() : eol) - pos);
        std::size_t b = 0;
        while (b < line.size() && (line[b] == ' ' || line[b] == '\t'))
            ++b;
        if (b < line.size() && line[b] == '#') {
            std::size_t k = b + 1;
            while (k < line.size() && (line[k] == ' ' || line[k] == '\t'))
                ++k;
            // Setting bit 0x20 turns an ASCII capital into its small letter, so "EOH" matches in
            // any letter case. The length is tested first, which keeps the three lookups inside
            // the line.
            if (line.size() - k >= 3 && (line[k] | 0x20) == 'e' && (line[k + 1] | 0x20) == 'o' &&
                (line[k + 2] | 0x20) == 'h') {
                std::size_t r = k + 3;
                while (r < line.size() && (line[r] == ' ' || line[r] == '\t'))
                    ++r;
                // After "EOH" and blanks only the line's end or "=" may come: "#EOH=" ends the
                // header, "#EOHX=" does not.
                if (r == line.size() || line[r] == '=') return next;
            }
        }
        pos = next;
    }
    return all.size();
}

} // namespace

// codeTexts_ gets an empty table at once, so it is never null before the first read; init_gef
// later puts a new empty one in its place.
TGefFile::TGefFile() : codeTexts_(std::make_unique<TGefCodeTexts>()) {}

TGefFile::~TGefFile()
{
    ReleaseBytes();
}

// data_ points into buffer_, so the three change together; with the buffer gone, a data_ left as
// it was would point at freed memory.
void TGefFile::ReleaseBytes()
{
    buffer_.reset();
    data_ = nullptr;
    size_ = 0;
}

// Puts the object back to its state before a read. The public read functions reach this first, so
// no record, diagnostic or queued code of a former file survives. A field that reading fills and
// that is added later has to be reset here too, or it would carry over to the next file.
void TGefFile::init_gef()
{
    fileName_.clear();
    read_ = false;
    diagnostics_.clear();
    for (bool& t : testRun_)
        t = false;
    pending_.clear();
    pendingPos_ = 0;
    records_.clear();
    firstRecord_.clear();
    headerEnded_ = false;
    for (CodeRec& c : codes_)
        c = CodeRec{};
    for (auto& m : vars_)
        m.clear();
    for (auto& m : texts_)
        m.clear();
    columnInfo_.clear();
    columnVoid_.clear();
    columnCountPresent_ = false;
    columnCount_ = 0;
    testId_ = {};
    fileOwner_ = {};
    projectName_ = {};
    language_ = {};
    projectId_ = {};
    fileDate_ = {};
    startDate_ = {};
    gefId_ = {};
    companyId_ = {};
    objectId_ = {};
    zId_ = {};
    xyId_ = {};
    startTime_ = {};
    pendingZ_ = {};
    pendingXY_ = {};
    pointRecords_ = commaRecords_ = 0;
    firstScan_ = 0;
    // -1 stands for "not given", because 0 is a value that #LASTSCAN= may hold.
    lastScanHeader_ = -1;
    columnSeparator_ = ' ';
    recordSeparator_ = '\0';
    ReleaseBytes();
    utf8_ = true;
    dataUtf8_ = -1;
    dataStart_ = 0;
    dataFirstLine_ = 0;
    dataParsed_ = false;
    scanCount_ = 0;
    values_.clear();
    scanLine_.clear();
    fields_.clear();
    fieldBegin_.clear();
    codeTexts_ = std::make_unique<TGefCodeTexts>();
}

// Const, so that const methods can report too. Diagnostics are only added at the end: the codes
// handed out by test_gef are positions in this list plus one, and inserting or sorting would make
// them point at other messages.
void TGefFile::Add(TGefDiagnostic::Test test, int level, int line, std::string text) const
{
    TGefDiagnostic d;
    d.Level = level;
    d.Of = test;
    d.Line = line;
    d.Text = std::move(text);
    diagnostics_.push_back(std::move(d));
}

// Resets the object and opens the file. When the result is empty, the reason already stands in
// diagnostics_, so the callers just return 0. A missing file comes back as an empty optional, the
// opener's refusals as ETextFileError; both become a diagnostic of the header test.
std::optional<TKBoundedFile> TGefFile::OpenFile(const std::filesystem::path& FileName)
{
    init_gef();
    fileName_ = FileName.string();
    // The opener refuses, before anything is read, a file over the limit of a CPT file, a folder,
    // a pipe or a device, each with its own reason; what is read is the file it checked.
    try {
        std::optional<TKBoundedFile> file = TKBoundedFile::OpenIfExists(FileName, file_kinds::CPTFile);
        if (!file)
            Add(TGefDiagnostic::Test::Header, TGefLevel::FileFatal, 0,
                "The file " + fileName_ + " could not be read: " + std::system_category().message(ENOENT) + ".");
        return file;
    } catch (const ETextFileError& e) {
        Add(TGefDiagnostic::Test::Header, TGefLevel::FileFatal, 0, std::string(e.what()) + ".");
        return std::nullopt;
    }
}

// Returns 1 once header records were found, even when some are missing or wrong; whether the file
// can be used is for test_gef to say.
int TGefFile::read_gef(const std::filesystem::path& FileName)
{
    std::optional<TKBoundedFile> file = OpenFile(FileName);
    if (!file) return 0;
    return ReadOpened(*file);
}

int TGefFile::read_gef_opened(TKBoundedFile& File)
{
    init_gef();
    // Set after init_gef, which clears the name; the messages of ReadOpened need it.
    fileName_ = File.Name();
    return ReadOpened(File);
}

int TGefFile::ReadOpened(TKBoundedFile& file)
{
    // The whole file is read into memory, never mapped: a file that another program shortens
    // while it is read (a sync client rewriting it on a share) would fault the process through
    // a mapping; read, it only gives fewer bytes, which is reported.
    const std::size_t expected = static_cast<std::size_t>(file.Size());
    // One byte more than the file holds, so the size asked for is not 0 for an empty file.
    buffer_ = GefAllocateBuffer(expected + 1);
    std::size_t got = 0;
    bool longer = false;
    std::string why;
    try {
        // One Read may give fewer bytes than asked for, so it is repeated until the size is
        // reached; 0 bytes means the end of the file.
        while (got < expected) {
            const std::size_t n = file.Read(buffer_.get() + got, expected - got);
            if (n == 0) break;
            got += n;
        }
        // Asks for one byte past the expected size. Getting it shows that the file has grown since
        // its size was taken.
        char more = 0;
        longer = got == expected && file.Read(&more, 1) != 0;
    } catch (const ETextFileError& e) {
        why = std::string(e.what()) + ".";
    }
    // The reader's own error goes first: got is usually too small then as well, and the message
    // about a shorter file would hide the cause.
    if (!why.empty()) {
        // Refused by the opener (grown past the limit) or unreadable: said as it says it.
    } else if (got < expected) {
        why = "The file " + fileName_ + " became shorter while it was read (" +
              Num(static_cast<long long>(got)) + " of its " + Num(static_cast<long long>(expected)) +
              " bytes): another program is changing it. Read it again when it is complete.";
    } else if (longer) {
        why = "The file " + fileName_ + " became longer than its " + Num(static_cast<long long>(expected)) +
              " bytes while it was read: another program is changing it. Read it again when it is complete.";
    }
    if (!why.empty()) {
        // Nothing of a half-read file is kept. read_ is still false from init_gef, so test_gef
        // fails with the reason added here.
        ReleaseBytes();
        Add(TGefDiagnostic::Test::Header, TGefLevel::FileFatal, 0, std::move(why));
        return 0;
    }
    size_ = got;
    data_ = buffer_.get();
    return ParseBytes();
}

// Reads the file in blocks and stops after the one that holds the "#EOH" line, so a long data
// block is not read in full. The last block may carry some data rows, the last of them cut off:
// after this call only the header is to be used.
int TGefFile::read_gef_header(const std::filesystem::path& FileName)
{
    std::optional<TKBoundedFile> file = OpenFile(FileName);
    if (!file) return 0;
    // Reads blocks until a line "#EOH" has been read completely (or the file ends).
    std::string text;
    char block[65536];
    std::size_t lineStart = 0;
    bool found = false;
    while (!found) {
        std::size_t n = 0;
        try {
            n = file->Read(block, sizeof block);
        } catch (const ETextFileError& e) {
            Add(TGefDiagnostic::Test::Header, TGefLevel::FileFatal, 0, std::string(e.what()) + ".");
            return 0;
        }
        if (n == 0) break;
        text.append(block, n);
        std::size_t eol;
        // lineStart stays at the start of a line whose end has not arrived, so a line split over
        // two blocks is looked at whole after the next read. In "\r\n" the "\n" gives an extra
        // empty line, which matches nothing.
        while ((eol = text.find_first_of("\r\n", lineStart)) != std::string::npos) {
            std::string_view line = TrimView(std::string_view(text).substr(lineStart, eol - lineStart));
            lineStart = eol + 1;
            // Four characters after the "#" leave room for one blank: both "#EOH=" and "# EOH"
            // match. rfind with position 0 tests the start of the text only.
            if (line.size() >= 4 && line[0] == '#' &&
                Upper(TrimView(line.substr(1, 4))).rfind("EOH", 0) == 0) {
                found = true;
                break;
            }
        }
    }
    file.reset();
    size_ = text.size();
    buffer_ = GefAllocateBuffer(size_ + 1);
    std::memcpy(buffer_.get(), text.data(), size_);
    data_ = buffer_.get();
    return ParseBytes();
}

int TGefFile::read_gef_bytes(std::string_view bytes, const std::string& name)
{
    init_gef();
    fileName_ = name;
    size_ = bytes.size();
    // The bytes are copied, so the caller's memory need not outlive this call.
    buffer_ = GefAllocateBuffer(size_ + 1);
    // An empty view may hold a null pointer, which memcpy must not be given even for 0 bytes.
    if (size_ > 0) std::memcpy(buffer_.get(), bytes.data(), size_);
    data_ = buffer_.get();
    return ParseBytes();
}

// The encoding is settled first, because ParseHeader decodes its lines by utf8_; the checks then
// need the parsed records. Returns 0 when the text does not begin as a GEF header and 1 otherwise,
// even with fatal diagnostics.
int TGefFile::ParseBytes()
{
    // The header's encoding; the data block's own is looked at when a text field needs it.
    utf8_ = TKTextEncoding::IsValidUtf8(Bytes().substr(0, HeaderEnd(Bytes())));
    ParseHeader();
    if (!read_) return 0;
    CheckHeader();
    CheckCptReport();
    return 1;
}

// Works in two passes: the first collects the records up to "#EOH", the second interprets them one
// by one. Records that can be read in two ways are put off to the very end.
void TGefFile::ParseHeader()
{
    std::string_view all = Bytes();
    std::size_t pos = 0;
    // Skips the UTF-8 byte order mark; with it the first line would not begin with "#" and the
    // file would be refused.
    if (utf8_ && all.substr(0, 3) == "\xEF\xBB\xBF") pos = 3;
    int line = 0;
    bool anyRecord = false;
    while (pos < all.size()) {
        std::size_t end = pos;
        while (end < all.size() && !IsLineEnd(all[end]))
            ++end;
        std::size_t next = end;
        if (next < all.size()) {
            // "\r\n" counts as one line end, so the line numbers in the messages agree with those
            // of a text editor.
            if (all[next] == '\r' && next + 1 < all.size() && all[next + 1] == '\n')
                next += 2;
            else
                ++next;
        }
        ++line;
        std::string raw(all.substr(pos, end - pos));
        pos = next;
        std::string text = utf8_ ? raw : TKTextEncoding::Windows1252ToUtf8(raw);
        std::string_view t = TrimView(text);
        if (t.empty()) continue;
        if (t.front() != '#') {
            // The first line that is not blank decides. Without a "#" there, the parse stops with
            // read_ still false; after a first record such a line only gives a warning.
            if (!anyRecord) {
                Add(TGefDiagnostic::Test::Header, TGefLevel::FileFatal, line,
                    "The file does not start with a GEF header record (\"#KEYWORD= ...\"): it is no GEF "
                    "file.");
                return;
            }
            Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderWarning, line,
                "This header line is no \"#KEYWORD= ...\" record and is ignored: " + Quote(t) + ".");
            continue;
        }
        anyRecord = true;
        std::size_t eq = t.find('=');
        // Without a "=" everything after the "#" is the keyword and the value is empty, so a bare
        // "#EOH" ends the header just as "#EOH=" does.
        std::string keyword = Upper(TrimView(t.substr(1, eq == std::string_view::npos ? t.npos : eq - 1)));
        std::string value = eq == std::string_view::npos ? std::string() : Trim(t.substr(eq + 1));
        if (keyword == "EOH") {
            headerEnded_ = true;
            // pos has already moved past the line end of "#EOH=", so this is the offset of the
            // first data byte.
            dataStart_ = pos;
            dataFirstLine_ = line + 1;
            break;
        }
        if (keyword.empty()) {
            Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderWarning, line,
                "This header record has no keyword and is ignored: " + Quote(t) + ".");
            continue;
        }
        records_.push_back(Record{keyword, value, line});
    }
    if (!anyRecord) {
        Add(TGefDiagnostic::Test::Header, TGefLevel::FileFatal, 0,
            size_ == 0 ? "The file is empty." : "The file holds no GEF header records: it is no GEF file.");
        return;
    }
    read_ = true;
    if (!headerEnded_) {
        Add(TGefDiagnostic::Test::Header, TGefLevel::FileFatal, line,
            "The header does not end with \"#EOH=\": the file is incomplete or no GEF file.");
        // Places the start of the data at the end of the text, so the data block is empty and
        // header lines are not taken for scans.
        dataStart_ = size_;
    }
    for (std::size_t i = 0; i < records_.size(); ++i) {
        const Record& r = records_[i];
        // emplace leaves the first record of a keyword in place, and inserted tells ParseRecord
        // whether this is the one. For the numbered keywords ParseRecord looks for duplicates
        // itself, per number.
        auto [it, inserted] = firstRecord_.emplace(r.Keyword, i);
        if (!inserted && !IsRepeatable(r.Keyword))
            Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderNote, r.Line,
                "#" + r.Keyword + "= occurs more than once; the one in line " +
                    Num(records_[it->second].Line) + " is used.");
        ParseRecord(r, inserted);
    }
    // Has to come last: the counts of records with decimal points and with decimal commas are
    // complete only now.
    ResolveAmbiguousRecords();
}

// Tells from a message's text whether the ignored record has a field that is just "-": "... The
// record is ignored: '1, -, m'." gives true. It depends on the exact words that ParseRecord and
// NumbersRead write, so those and kIgnored must change together.
bool TGefFile::IsPlaceholderMessage(std::string_view Message)
{
    static constexpr std::string_view kIgnored = " The record is ignored: '";
    const std::size_t at = Message.find(kIgnored);
    if (at == std::string_view::npos) return false;
    std::string_view value = Message.substr(at + kIgnored.size());
    // The last apostrophe closes the quoted value, so apostrophes within the value do not cut it
    // short.
    const std::size_t end = value.rfind('\'');
    if (end == std::string_view::npos) return false;
    value = value.substr(0, end);
    // A value cut at 57 characters ends in "..." (Quote): its last field is not whole.
    if (value.size() >= 3 && value.substr(value.size() - 3) == "...") value.remove_suffix(3);
    std::size_t start = 0;
    while (start <= value.size()) {
        std::size_t comma = value.find(',', start);
        if (comma == std::string_view::npos) comma = value.size();
        if (TrimView(value.substr(start, comma - start)) == "-") return true;
        start = comma + 1;
    }
    return false;
}

// Takes the numbered records first, which may repeat as long as their numbers differ, then the
// columns, then the codes and the single records, of which only the first occurrence counts. warn
// drops a record and goes on; fatal is for a record without which the header cannot be used.
void TGefFile::ParseRecord(const Record& r, bool first)
{
    const std::string& kw = r.Keyword;
    const std::string_view value(r.Value);
    auto warn = [&](const std::string& why) {
        Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderWarning, r.Line,
            "#" + kw + "= " + why + " The record is ignored: " + Quote(value) + ".");
    };
    auto fatal = [&](const std::string& why) {
        Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderFatal, r.Line,
            "#" + kw + "= " + why + " " + Quote(value) + ".");
    };

    if (int v = VarIndex(kw); v >= 0) {
        auto f = SplitFields(value);
        int n = 0;
        double x = 0.0;
        if (!ParseInt(f[0], n) || n < 0) {
            warn("does not start with a record number.");
            return;
        }
        // "n, 1,5, m, ...": a value written with a decimal comma; a unit is never digits alone.
        const bool comma = f.size() >= 3 && IsWholeNumberText(f[1]) && IsDigitsText(f[2]);
        // "12, 1,5, m, length" falls apart into 12, 1, 5, m and length: the value takes two
        // fields, so the unit is field 3 and the quantity starts at field 4. Written as "12, 1.5,
        // m, length" they are fields 2 and 3.
        const std::size_t unit = comma ? 3 : 2;
        if (comma) {
            const std::string text = std::string(f[1]) + "." + std::string(f[2]);
            ParseDouble(text, x);
            ++commaRecords_;
            Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderWarning, r.Line,
                "#" + kw + "= " + Num(n) + " has its value written with a decimal comma: '" +
                    std::string(f[1]) + "," + std::string(f[2]) + "' is read as " + text + ".");
        } else if (f.size() < 2 || !ParseDouble(f[1], x)) {
            warn("has no number as its value.");
            return;
        } else if (f[1].find('.') != std::string_view::npos) {
            // Counted for ResolveAmbiguousRecords. A whole number such as "3" counts for neither
            // side, as it says nothing about the decimal sign the file uses.
            ++pointRecords_;
        }
        VarRec rec;
        rec.Value = x;
        if (f.size() > unit) rec.Unit = std::string(f[unit]);
        // Takes the rest of the value in one piece, so a quantity with commas in it stays whole.
        if (f.size() > unit + 1) rec.Quantity = std::string(FieldSpan(value, unit + 1, f.size() - 1));
        if (!vars_[v].emplace(n, std::move(rec)).second)
            Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderNote, r.Line,
                "#" + kw + "= " + Num(n) + " occurs more than once; the first is used.");
        return;
    }
    if (int t = TextIndexOf(kw); t >= 0) {
        auto f = SplitFields(value);
        int n = 0;
        if (!ParseInt(f[0], n) || n < 0) {
            warn("does not start with a record number.");
            return;
        }
        TextRec rec;
        // "n, text" or "n, text, remark": the last field is the remark, so a text may hold commas.
        if (f.size() == 2)
            rec.Text = std::string(f[1]);
        else if (f.size() > 2) {
            // "5, cone, 15 cm2, old" gives the text "cone, 15 cm2" and the remark "old".
            rec.Text = std::string(FieldSpan(value, 1, f.size() - 2));
            rec.Remark = std::string(f.back());
        }
        if (!texts_[t].emplace(n, std::move(rec)).second)
            Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderNote, r.Line,
                "#" + kw + "= " + Num(n) + " occurs more than once; the first is used.");
        return;
    }
    if (kw == "COLUMNINFO") {
        auto f = SplitFields(value);
        int n = 0, q = 0;
        if (!ParseInt(f[0], n) || n < 1 || n > kMaxColumns) {
            warn("does not start with a column number.");
            return;
        }
        if (f.size() < 2 || !ParseInt(f.back(), q)) {
            warn("does not end with a quantity number.");
            return;
        }
        // The record is read from both ends: the column number and unit in front, the quantity
        // number at the back, and what lies between is the name. "2, MPa, resistance, cone, 2"
        // gives the quantity "resistance, cone". With two fields only, the unit and the name stay
        // empty.
        ColumnInfo ci;
        ci.Number = q;
        if (f.size() >= 3) ci.Unit = std::string(f[1]);
        if (f.size() >= 4) ci.Quantity = std::string(FieldSpan(value, 2, f.size() - 2));
        if (!columnInfo_.emplace(n, std::move(ci)).second)
            Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderWarning, r.Line,
                "#COLUMNINFO= " + Num(n) + " occurs more than once; the first is used.");
        return;
    }
    if (kw == "COLUMNVOID") {
        // A void that cannot be read would let the void values of its column pass for
        // measurements: such a record makes the header unreadable.
        auto f = SplitFields(value);
        int n = 0;
        if (!ParseInt(f[0], n) || n < 1 || n > kMaxColumns) {
            fatal("must start with a column number (1 to " + Num(kMaxColumns) + "):");
            return;
        }
        // Exactly one number may follow the column number. "3, -1" is plain and "3, -1,5" is read
        // as -1.5; as one field cannot be a pair and two are too many for one plain number, the
        // result is never Ambiguous here.
        const NumberFields nf = ReadNumberFields(f, 1, 1, 1);
        if (!NumbersRead(r, nf, "the column number and its void value", true)) return;
        // The first void value of a column counts; emplace drops a later one.
        columnVoid_.emplace(n, nf.Of == NumberFields::Comma ? nf.CommaValues[0] : nf.Values[0]);
        return;
    }
    if (int c = CodeIndexOf(kw); c >= 0) {
        if (!first) return;
        auto f = SplitFields(value);
        CodeRec& code = codes_[c];
        code.Present = true;
        code.Code = std::string(f[0]);
        // The three numbers are optional. A field that is empty or cannot be read leaves its
        // number at 0, with no more than a note, since the code itself is what CheckCptReport
        // needs first.
        int* nums[3] = {&code.Release, &code.Version, &code.Update};
        for (std::size_t k = 1; k <= 3 && k < f.size(); ++k)
            if (!f[k].empty() && !ParseInt(f[k], *nums[k - 1]))
                Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderNote, r.Line,
                    "#" + kw + "= has no whole number in field " + Num(static_cast<long long>(k + 1)) +
                        "; 0 is used.");
        if (f.size() > 4) code.IsoRef = std::string(FieldSpan(value, 4, f.size() - 1));
        return;
    }
    if (!first) return;
    if (kw == "GEFID") {
        auto f = SplitFields(value);
        int nums[3] = {0, 0, 0};
        for (std::size_t k = 0; k < 3 && k < f.size(); ++k)
            if (!ParseInt(f[k], nums[k])) {
                fatal("must hold the three whole numbers release, version and update:");
                return;
            }
        gefId_ = {1, nums[0], nums[1], nums[2]};
    } else if (kw == "COLUMN") {
        int n = 0;
        if (!ParseInt(SplitFields(value)[0], n) || n < 1 || n > kMaxColumns) {
            fatal("must hold the number of columns (1 to " + Num(kMaxColumns) + "):");
            return;
        }
        columnCountPresent_ = true;
        columnCount_ = n;
    } else if (kw == "COLUMNSEPARATOR") {
        // Header values are trimmed, so a blank given as the separator arrives here as an empty
        // value.
        columnSeparator_ = value.empty() ? ' ' : value.front();
        if (columnSeparator_ == '\t') columnSeparator_ = ' ';
    } else if (kw == "RECORDSEPARATOR") {
        recordSeparator_ = value.empty() ? '\0' : value.front();
    } else if (kw == "FIRSTSCAN") {
        int n = 0;
        if (!ParseInt(value, n) || n < 1)
            warn("must hold a scan number of 1 or more.");
        else
            firstScan_ = n;
    } else if (kw == "LASTSCAN") {
        long long n = 0;
        // 0 is accepted, unlike in #FIRSTSCAN=.
        if (!ParseInt64(value, n) || n < 0)
            warn("must hold a scan number.");
        else
            lastScanHeader_ = n;
    } else if (kw == "TESTID") {
        testId_ = {1, r.Value};
    } else if (kw == "FILEOWNER") {
        fileOwner_ = {1, r.Value};
    } else if (kw == "PROJECTNAME") {
        projectName_ = {1, r.Value};
    } else if (kw == "LANGUAGE") {
        language_ = {1, std::string(SplitFields(value)[0])};
    } else if (kw == "PROJECTID") {
        auto f = SplitFields(value);
        projectId_.Present = 1;
        projectId_.Type = std::string(f[0]);
        projectId_.Number = f.size() > 1 ? std::string(f[1]) : std::string();
        projectId_.SubProject = f.size() > 2 ? std::string(FieldSpan(value, 2, f.size() - 1)) : std::string();
    } else if (kw == "FILEDATE" || kw == "STARTDATE") {
        auto f = SplitFields(value);
        Date d;
        if (f.size() < 3 || !ParseInt(f[0], d.Year) || !ParseInt(f[1], d.Month) || !ParseInt(f[2], d.Day)) {
            // #FILEDATE= is one of the records CheckHeader requires, so one that cannot be read is
            // fatal; a bad #STARTDATE= is only dropped.
            if (kw == "FILEDATE")
                fatal("must hold the year, month and day:");
            else
                warn("must hold the year, month and day.");
            return;
        }
        d.Present = 1;
        (kw == "FILEDATE" ? fileDate_ : startDate_) = d;
    } else if (kw == "STARTTIME") {
        auto f = SplitFields(value);
        int h = 0, m = 0;
        if (f.size() < 2 || !ParseInt(f[0], h) || !ParseInt(f[1], m)) {
            warn("must hold the hour, minute and second.");
            return;
        }
        // The seconds may be missing, which gives 0, or have a decimal comma: "10, 30, 12,5" has
        // two fields left after the minute and gives 12.5.
        const NumberFields nf = ReadNumberFields(f, 2, 0, 1);
        if (!NumbersRead(r, nf, "the hour, minute and second", false)) return;
        const std::vector<double>& v = nf.Of == NumberFields::Comma ? nf.CommaValues : nf.Values;
        startTime_ = {1, h, m, v.empty() ? 0.0 : v[0]};
    } else if (kw == "COMPANYID") {
        auto f = SplitFields(value);
        companyId_ = {};
        companyId_.Present = 1;
        int country = 0;
        if (f.size() >= 3 && ParseInt(f.back(), country)) {
            // "name, number, country code"; a name may hold commas.
            companyId_.CountryCode = country;
            companyId_.Number = std::string(f[f.size() - 2]);
            companyId_.Name = std::string(FieldSpan(value, 0, f.size() - 3));
        } else if (f.size() == 2) {
            companyId_.Name = std::string(f[0]);
            companyId_.Number = std::string(f[1]);
        } else {
            companyId_.Name = r.Value;
        }
    } else if (kw == "OBJECTID") {
        int n = 0;
        if (!ParseInt(SplitFields(value)[0], n))
            warn("must hold a whole number.");
        else
            objectId_ = {1, n};
    } else if (kw == "ZID") {
        // Every level of the CPT hangs from the ground level: a #ZID= that cannot be read
        // makes the header unreadable.
        auto f = SplitFields(value);
        int code = 0;
        if (!ParseInt(f[0], code)) {
            fatal("must start with the height system code (a whole number):");
            return;
        }
        // A height with an optional accuracy. "31000, 1.25" is plain with the accuracy 0, and
        // "31000, -0,09, 0,01" has four fields and can only be -0.09 with 0.01. "31000, 1,25" fits
        // both readings and waits in pendingZ_.
        const NumberFields nf = ReadNumberFields(f, 1, 1, 2);
        if (!NumbersRead(r, nf, "the height system code, the height and its accuracy", true)) return;
        if (nf.Of == NumberFields::Ambiguous) {
            pendingZ_ = {true, r, nf, code};
            return;
        }
        const std::vector<double>& v = nf.Of == NumberFields::Comma ? nf.CommaValues : nf.Values;
        zId_ = {1, code, v[0], v.size() > 1 ? v[1] : 0.0};
    } else if (kw == "XYID") {
        auto f = SplitFields(value);
        int code = 0;
        if (!ParseInt(f[0], code)) {
            warn("must start with the coordinate system code (a whole number).");
            return;
        }
        // X and Y with up to two accuracies: four whole numbers after the code fit both readings
        // and wait in pendingXY_, while six or eight fields can only be pairs of decimal commas.
        const NumberFields nf = ReadNumberFields(f, 1, 2, 4);
        if (!NumbersRead(r, nf, "the coordinate system code, X, Y and their accuracies", false)) return;
        if (nf.Of == NumberFields::Ambiguous) {
            pendingXY_ = {true, r, nf, code};
            return;
        }
        SetXY(code, nf.Of == NumberFields::Comma ? nf.CommaValues : nf.Values);
    }
}

// Written with a decimal comma, each number falls apart into two fields, its whole part and its
// decimals ("-0,09" gives "-0" and "09"); such a record is recognised when it has twice as many
// fields as numbers and each pair is a whole number followed by digits.
TGefFile::NumberFields TGefFile::ReadNumberFields(std::vector<std::string_view> f, std::size_t first,
                                                  std::size_t minCount, std::size_t maxCount)
{
    // Tries the m fields after first both as m numbers and as m / 2 numbers with a decimal comma.
    // When both readings fit, Values and CommaValues are both filled and the result is Ambiguous,
    // which leaves the choice to the caller.
    NumberFields r;
    // Commas at the end of a record give empty fields, which would otherwise count as fields that
    // hold no number.
    while (f.size() > first && f.back().empty())
        f.pop_back();
    // The list may be shorter than first; the sizes are unsigned, so a plain subtraction would
    // wrap around to a huge count.
    const std::size_t m = f.size() > first ? f.size() - first : 0;
    bool commaFits = m > 0 && m % 2 == 0 && m / 2 >= minCount && m / 2 <= maxCount;
    for (std::size_t k = first; commaFits && k < f.size(); k += 2)
        commaFits = IsWholeNumberText(f[k]) && IsDigitsText(f[k + 1]);
    if (commaFits)
        for (std::size_t k = first; k < f.size(); k += 2) {
            // Joined as text and parsed in one go, because "-0" loses its sign when whole part and
            // decimals are added as numbers: "-0" and "09" must give -0.09, not 0.09.
            std::string text = std::string(f[k]) + "." + std::string(f[k + 1]);
            double v = 0.0;
            ParseDouble(text, v);
            r.CommaValues.push_back(v);
            if (!r.CommaText.empty()) r.CommaText += ", ";
            r.CommaText += text;
        }
    // The number of fields is tested before their content, so a record with too many fields is
    // reported as such and not for a field that holds no number.
    if (m >= minCount && m <= maxCount) {
        for (std::size_t k = first; k < f.size(); ++k) {
            double v = 0.0;
            if (!ParseDouble(f[k], v)) {
                r.Of = NumberFields::NoNumber;
                r.Bad = f[k];
                return r;
            }
            r.HasPoint = r.HasPoint || f[k].find('.') != std::string_view::npos;
            r.Values.push_back(v);
        }
        r.Of = commaFits ? NumberFields::Ambiguous : NumberFields::Plain;
    } else if (commaFits) {
        r.Of = NumberFields::Comma;
    } else {
        r.Of = m > maxCount ? NumberFields::TooMany : NumberFields::TooFew;
    }
    return r;
}

// v must hold X and Y at least, which the minimum of 2 given to ReadNumberFields ensures; an
// accuracy that is missing becomes 0.
void TGefFile::SetXY(int code, const std::vector<double>& v)
{
    xyId_ = {1, code, v[0], v[1], v.size() > 2 ? v[2] : 0.0, v.size() > 3 ? v[3] : 0.0};
}

// Tells whether the numbers may be used and reports why not. Plain passes silently, Comma passes
// with a warning that shows how it was read, and Ambiguous passes without a word, because
// ResolveAmbiguousRecords judges it later. required decides whether a failure is fatal or only
// drops the record. The counts of point and comma records are kept here as well.
bool TGefFile::NumbersRead(const Record& r, const NumberFields& nf, const std::string& layout, bool required)
{
    const int level = required ? TGefLevel::HeaderFatal : TGefLevel::HeaderWarning;
    const std::string tail =
        required ? " The header cannot be read without it: " : " The record is ignored: ";
    std::string why;
    switch (nf.Of) {
    case NumberFields::Plain:
        if (nf.HasPoint) ++pointRecords_;
        return true;
    case NumberFields::Ambiguous:
        return true;
    case NumberFields::Comma: {
        ++commaRecords_;
        const std::size_t comma = r.Value.find(',');
        Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderWarning, r.Line,
            "#" + r.Keyword + "= is written with decimal commas: " + Quote(r.Value) + " is read as " +
                std::string(TrimView(std::string_view(r.Value).substr(0, comma))) + ", " + nf.CommaText +
                ".");
        return true;
    }
    case NumberFields::TooMany:
        why = "has more fields than " + layout + ".";
        break;
    case NumberFields::TooFew:
        why = "must hold " + layout + ".";
        break;
    case NumberFields::NoNumber:
        why = "holds " + Quote(nf.Bad) + " where a number must stand (" + layout + ").";
        break;
    }
    Add(TGefDiagnostic::Test::Header, level, r.Line,
        "#" + r.Keyword + "= " + why + tail + Quote(r.Value) + ".");
    return false;
}

void TGefFile::ResolveAmbiguousRecords()
{
    // Whole numbers only, as many as both readings need: "#ZID= 31000, 1, 25" is the height 1 with
    // the accuracy 25, or the height 1.25 written with a decimal comma. When the accuracies are 0
    // both give the same position. Otherwise the other records decide: a header that writes its
    // numbers with decimal points and nowhere with a decimal comma is read as it stands.
    const bool points = pointRecords_ > 0 && commaRecords_ == 0;
    auto explain = [](const Record& r, const NumberFields& nf) {
        return Quote(r.Value) + " reads as " +
               std::string(TrimView(std::string_view(r.Value).substr(0, r.Value.find(',')))) + ", " +
               nf.CommaText + " when its commas are decimal commas.";
    };
    if (pendingZ_.Active) {
        const NumberFields& nf = pendingZ_.Numbers;
        // Ambiguous means exactly two values for #ZID=, so index 1 exists. If the accuracy is not
        // 0 and the other records do not settle it, zId_ stays absent and the header gets a fatal
        // diagnostic: for "1, 25" the choice between 1 and 1.25 would shift the levels by 0.25.
        if (nf.Values[1] == 0.0 || points)
            zId_ = {1, pendingZ_.Code, nf.Values[0], nf.Values[1]};
        else
            Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderFatal, pendingZ_.Rec.Line,
                "#ZID= can be read in two ways: as the height system code, the height and its accuracy, or "
                "as a height written with a decimal comma; " +
                    explain(pendingZ_.Rec, nf) +
                    " Write the height with a decimal point; the header cannot be read without it.");
    }
    if (pendingXY_.Active) {
        const NumberFields& nf = pendingXY_.Numbers;
        // An ambiguous #XYID= has exactly four values, so the indexes 2 and 3 exist.
        if ((nf.Values[2] == 0.0 && nf.Values[3] == 0.0) || points)
            SetXY(pendingXY_.Code, nf.Values);
        else
            Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderWarning, pendingXY_.Rec.Line,
                "#XYID= can be read in two ways: as X, Y and their accuracies, or as X and Y written with "
                "decimal commas; " +
                    explain(pendingXY_.Rec, nf) +
                    " Write the coordinates with decimal points; the record is ignored.");
    }
}

void TGefFile::CheckHeader()
{
    static const char* const required[] = {"GEFID",     "COLUMN",   "TESTID",   "PROJECTID",
                                           "FILEOWNER", "FILEDATE", "COMPANYID"};
    for (const char* kw : required)
        if (!HasRecord(kw))
            Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderFatal, 0,
                std::string("The header has no #") + kw + "= record, which every GEF file must have.");
    for (const auto& [n, info] : columnInfo_)
        if (columnCountPresent_ && n > columnCount_)
            Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderWarning, 0,
                "#COLUMNINFO= " + Num(n) + " describes a column beyond #COLUMN= " + Num(columnCount_) + ".");
    if (recordSeparator_ != '\0' && recordSeparator_ == columnSeparator_) {
        Add(TGefDiagnostic::Test::Header, TGefLevel::HeaderWarning, 0,
            "#RECORDSEPARATOR= and #COLUMNSEPARATOR= are the same character; scans end at the line ends.");
        // With the same character for both, a scan would end after its first value; '\0' stands
        // for no separator of its own.
        recordSeparator_ = '\0';
    }
}

int TGefFile::CodeKind(std::string_view Code)
{
    // Blanks inside the code are dropped and letter case is ignored. The substring tests also
    // accept longer codes that contain, say, "CPT-M". CheckCptReport takes the results 4 to 6 as
    // cone penetration tests; 0 means that the code is not known.
    std::string c;
    for (char ch : TrimView(Code))
        if (ch != ' ' && ch != '\t') c += ch;
    c = Upper(c);
    if (c == "GEF-CPT-REPORT" || c == "CPT-REPORT") return 4;
    if (c.find("CPT-A") != std::string::npos) return 6;
    if (c.find("CPT-M") != std::string::npos) return 5;
    if (c == "GEF-BORE-REPORT") return 1;
    if (c.find("BORE-A") != std::string::npos) return 2;
    if (c.find("BORE-M") != std::string::npos) return 3;
    if (c == "GEF-TAMBRI-INVOER") return 7;
    return 0;
}

void TGefFile::CheckCptReport()
{
    using T = TGefDiagnostic::Test;
    const CodeRec& proc = codes_[static_cast<int>(TGefCodeKind::Procedure)];
    const CodeRec& rep = codes_[static_cast<int>(TGefCodeKind::Report)];
    if (!proc.Present && !rep.Present) {
        Add(T::CptReport, TGefLevel::ReportError, 0,
            "The header has neither #PROCEDURECODE= nor #REPORTCODE=, so the file is no GEF-CPT-Report.");
    } else {
        // Takes the kind of the first code present that CodeKind knows, in the order of the list.
        // A code it does not know gives 0 and lets the next one try, while code keeps the first
        // text for the message.
        int kind = 0;
        std::string code;
        for (TGefCodeKind k : {TGefCodeKind::Procedure, TGefCodeKind::Report, TGefCodeKind::Analysis,
                               TGefCodeKind::Measurement}) {
            const CodeRec& c = codes_[static_cast<int>(k)];
            if (kind == 0 && c.Present) {
                kind = CodeKind(c.Code);
                if (code.empty()) code = c.Code;
            }
        }
        if (kind < 4 || kind > 6)
            Add(T::CptReport, TGefLevel::ReportError, 0,
                "The file is no cone penetration test: its code '" + code +
                    "' names another kind of GEF file.");
        // From release 1.1 on a CPT report must say which level its depths refer to; the numbers of
        // a report code count after those of a procedure code.
        int release = proc.Present ? proc.Release : 0, version = proc.Present ? proc.Version : 0;
        if (rep.Present) {
            release = rep.Release;
            version = rep.Version;
        }
        // Release 1.0 has version 0 and is not asked for the record; release 1.1 is. The kinds 5
        // and 6 are left out of this test.
        if (kind == 4 && release > 0 && version > 0 &&
            texts_[static_cast<int>(TGefRecordKind::MeasurementText)].count(9) == 0)
            Add(T::CptReport, TGefLevel::ReportError, 0,
                "The header has no #MEASUREMENTTEXT= 9 (the fixed horizontal level the depths refer to), "
                "which "
                "a GEF-CPT-Report of release 1.1 or later must have.");
    }
    // A #COLUMN= that is absent or cannot be read already has a fatal header diagnostic, so the
    // checks that need the count are left out.
    if (!columnCountPresent_) return;
    if (columnCount_ < 2) {
        Add(T::CptReport, TGefLevel::ReportError, 0,
            "A cone penetration test needs at least two columns (penetration length and cone resistance); "
            "#COLUMN= is " +
                Num(columnCount_) + ".");
        return;
    }
    auto info = [&](int n) -> const ColumnInfo* {
        auto it = columnInfo_.find(n);
        return it == columnInfo_.end() ? nullptr : &it->second;
    };
    const ColumnInfo* c1 = info(1);
    const ColumnInfo* c2 = info(2);
    if (c1 == nullptr || c1->Number != 1) {
        std::string text = "Column 1 must hold the penetration length (quantity number 1)";
        if (c1 == nullptr)
            text += ", but it has no #COLUMNINFO=.";
        else
            text += ", but it holds quantity " + Num(c1->Number) + " (" + c1->Quantity + ").";
        if (c1 != nullptr && c1->Number == 12)
            text += " A file whose first column is the time is a dissipation test, which cannot be imported "
                    "as a CPT.";
        Add(T::CptReport, TGefLevel::ReportError, 0, text);
    }
    if (c2 == nullptr || c2->Number != 2)
        Add(T::CptReport, TGefLevel::ReportError, 0,
            "Column 2 must hold the cone resistance (quantity number 2), but " +
                (c2 == nullptr ? std::string("it has no #COLUMNINFO=.")
                               : "it holds quantity " + Num(c2->Number) + " (" + c2->Quantity + ")."));
    // Stops at the first column without information; with up to 1000 columns allowed, one message
    // each would bury the others.
    for (int n = 3; n <= columnCount_; ++n)
        if (info(n) == nullptr) {
            Add(T::CptReport, TGefLevel::ReportError, 0,
                "Column " + Num(n) + " of the " + Num(columnCount_) +
                    " columns that #COLUMN= announces has no #COLUMNINFO=.");
            break;
        }
    if (!zId_.Present)
        Add(T::CptReport, TGefLevel::ReportWarning, 0,
            "The header has no #ZID= (height of the ground level); the levels become minus the depths.");
}

// Keyword must be given in capitals, as ParseHeader stores it; nothing is converted here.
bool TGefFile::HasRecord(std::string_view Keyword) const
{
    return firstRecord_.count(Keyword) > 0;
}

// Gives an empty text both for an absent record and for one without a value; HasRecord tells the
// two apart.
std::string TGefFile::RecordValue(std::string_view Keyword) const
{
    auto it = firstRecord_.find(Keyword);
    return it == firstRecord_.end() ? std::string() : records_[it->second].Value;
}

// ----- checks -------------------------------------------------------------------------------

int TGefFile::test_gef(std::string_view TestName)
{
    using T = TGefDiagnostic::Test;
    std::string name = Upper(TrimView(TestName));
    T test;
    if (name == "HEADER")
        test = T::Header;
    else if (name == "DATA")
        test = T::Data;
    else if (name == "GEF-CPT-REPORT")
        test = T::CptReport;
    else {
        Add(T::Header, TGefLevel::FileFatal, 0, "Unknown GEF test '" + std::string(TestName) + "'.");
        pending_.push_back(static_cast<int>(diagnostics_.size()));
        testRun_[0] = true;
        return 0;
    }
    if (!read_) {
        // Nothing was read: every test fails with the reason the reading gave.
        if (diagnostics_.empty()) Add(T::Header, TGefLevel::FileFatal, 0, "No GEF file has been read.");
        test = T::Header;
    }
    // Has to come before the loop below, which collects the diagnostics of the test, including
    // those found in the data block.
    if (test == T::Data) EnsureData();
    const int index = static_cast<int>(test);
    // The diagnostics of a test are queued once; running it again gives the same result but no
    // second set of codes until restart_tests is called. A code is the index plus one, which
    // leaves 0 free to mean "no more" in get_error_code.
    if (!testRun_[index]) {
        testRun_[index] = true;
        for (std::size_t i = 0; i < diagnostics_.size(); ++i)
            if (diagnostics_[i].Of == test) pending_.push_back(static_cast<int>(i + 1));
    }
    if (!read_) return 0;
    for (const TGefDiagnostic& d : diagnostics_)
        if (d.Of == test && TGefLevel::FailsTest(d.Level)) return 0;
    return 1;
}

// Forgets which tests have run but keeps the diagnostics, so running a test again queues the same
// codes for the same messages.
void TGefFile::restart_tests()
{
    for (bool& t : testRun_)
        t = false;
    pending_.clear();
    pendingPos_ = 0;
}

// Gives the worst level among the tests that have run. Levels are compared by rank and not by
// their number: failures before warnings, warnings before notes. Of equal ranks the first one
// found stays.
int TGefFile::get_error_level_all() const
{
    auto rank = [](int level) { return TGefLevel::FailsTest(level) ? 3 : TGefLevel::IsNote(level) ? 1 : 2; };
    int level = TGefLevel::None;
    for (const TGefDiagnostic& d : diagnostics_) {
        if (!testRun_[static_cast<int>(d.Of)]) continue;
        if (level == TGefLevel::None || rank(d.Level) > rank(level)) level = d.Level;
    }
    return level;
}

// Hands out the queued codes one at a time, in the order the tests put them there, and 0 once they
// are used up.
int TGefFile::get_error_code()
{
    if (pendingPos_ >= pending_.size()) return 0;
    return pending_[pendingPos_++];
}

// Codes start at 1, so code 3 is diagnostics_[2]; a code outside the list gives an empty text. The
// line is named only for diagnostics tied to one, as 0 stands for the file as a whole.
std::string TGefFile::get_error_text(int Code) const
{
    if (Code < 1 || static_cast<std::size_t>(Code) > diagnostics_.size()) return {};
    const TGefDiagnostic& d = diagnostics_[static_cast<std::size_t>(Code - 1)];
    std::string kind = TGefLevel::FailsTest(d.Level) ? "Error"
                       : TGefLevel::IsNote(d.Level)  ? "Note"
                                                     : "Warning";
    if (d.Line > 0) kind += " in line " + Num(d.Line);
    return kind + ": " + d.Text;
}

int TGefFile::write_error_log(const std::filesystem::path& LogFileName,
                              const std::vector<std::string>& Extra) const
{
    try {
        TKTextWriter w = TKTextWriter::CreateFile(LogFileName, TKEncodingPolicy::Replace);
        // Beside a file read as UTF-8 the log is UTF-8 too, so that it shows the file's texts (a
        // degree sign, a name in another script) as the file does; the writer's own encoding is
        // Windows-1252.
        const bool utf8 = utf8_;
        // Only a file that began with a byte order mark gets a log with one.
        if (utf8 && Bytes().substr(0, 3) == "\xEF\xBB\xBF") w.WriteBytes("\xEF\xBB\xBF");
        auto line = [&w, utf8](const std::string& Text) {
            if (!utf8) {
                w.WriteLine(Text);
                return;
            }
            // The texts are UTF-8; a stray byte of another encoding is taken as Windows-1252.
            w.WriteBytes(TKTextEncoding::IsValidUtf8(Text)
                             ? Text
                             : TKTextEncoding::Windows1252ToUtf8(TKTextEncoding::MixedToWindows1252(Text)));
            // WriteBytes writes just what it is given, so the line end is added by hand.
            w.WriteBytes("\r\n");
        };
        line("Errors found in the GEF file " + fileName_);
        for (std::size_t i = 0; i < diagnostics_.size(); ++i) {
            const TGefDiagnostic& d = diagnostics_[i];
            // The log covers only the tests run so far, so test_gef has to be called before this;
            // notes are left out.
            if (!testRun_[static_cast<int>(d.Of)] || TGefLevel::IsNote(d.Level)) continue;
            line(get_error_text(static_cast<int>(i + 1)) + " (level " + Num(d.Level) + ")");
        }
        for (const std::string& extra : Extra)
            line(extra);
        // 1 is returned only after Commit; an exception anywhere before, or in Commit itself,
        // gives 0 and does not reach the caller.
        w.Commit();
        return 1;
    } catch (const std::exception&) {
        return 0;
    }
}

// ----- numbered records and columns ---------------------------------------------------------

const TGefFile::VarRec* TGefFile::FindVar(TGefRecordKind kind, int n) const
{
    // The pointer leads into the map itself, so it must not be kept across a new read, which
    // clears the map.
    const auto& m = vars_[static_cast<int>(kind)];
    auto it = m.find(n);
    return it == m.end() ? nullptr : &it->second;
}

const TGefFile::TextRec* TGefFile::FindText(TGefRecordKind kind, int n) const
{
    const auto& m = texts_[static_cast<int>(kind)];
    auto it = m.find(n);
    return it == m.end() ? nullptr : &it->second;
}

// VarValue gives 0.0 for a missing record too; this flag tells that apart from a value that is
// really 0.
int TGefFile::VarFlag(TGefRecordKind kind, int n) const
{
    return FindVar(kind, n) ? 1 : 0;
}
double TGefFile::VarValue(TGefRecordKind kind, int n) const
{
    const VarRec* v = FindVar(kind, n);
    return v ? v->Value : 0.0;
}
std::string TGefFile::VarUnit(TGefRecordKind kind, int n) const
{
    const VarRec* v = FindVar(kind, n);
    return v ? v->Unit : std::string();
}
std::string TGefFile::VarQuantity(TGefRecordKind kind, int n) const
{
    const VarRec* v = FindVar(kind, n);
    return v ? v->Quantity : std::string();
}
int TGefFile::LastRecordNumber(TGefRecordKind kind) const
{
    const auto& v = vars_[static_cast<int>(kind)];
    const auto& t = texts_[static_cast<int>(kind)];
    int last = 0;
    // A map is sorted by its keys, so the last one is the highest number. The result is 0 when
    // neither map holds a record.
    if (!v.empty()) last = std::max(last, v.rbegin()->first);
    if (!t.empty()) last = std::max(last, t.rbegin()->first);
    return last;
}

int TGefFile::TextFlag(TGefRecordKind kind, int n) const
{
    return FindText(kind, n) ? 1 : 0;
}
std::string TGefFile::TextText(TGefRecordKind kind, int n) const
{
    const TextRec* t = FindText(kind, n);
    return t ? t->Text : std::string();
}
std::string TGefFile::TextRemark(TGefRecordKind kind, int n) const
{
    const TextRec* t = FindText(kind, n);
    return t ? t->Remark : std::string();
}

int TGefFile::get_columninfo_flag(int n) const
{
    return columnInfo_.count(n) ? 1 : 0;
}
std::string TGefFile::get_columninfo_eenheid(int n) const
{
    auto it = columnInfo_.find(n);
    return it == columnInfo_.end() ? std::string() : it->second.Unit;
}
std::string TGefFile::get_columninfo_grootheid(int n) const
{
    auto it = columnInfo_.find(n);
    return it == columnInfo_.end() ? std::string() : it->second.Quantity;
}
int TGefFile::get_columninfo_nummer(int n) const
{
    auto it = columnInfo_.find(n);
    return it == columnInfo_.end() ? 0 : it->second.Number;
}
int TGefFile::get_columnvoid_flag(int n) const
{
    return n > 0 && columnVoid_.count(n) ? 1 : 0;
}
// Gives 0.0 for a column without a void value, which could also be a real one; get_columnvoid_flag
// has to be asked first.
double TGefFile::get_columnvoid(int n) const
{
    auto it = columnVoid_.find(n);
    return it == columnVoid_.end() ? 0.0 : it->second;
}

// ----- writing back -------------------------------------------------------------------------

void TGefFile::set_xyid(int Code, double X, double Y, double XAccuracy, double YAccuracy)
{
    // This setter and those below change the parsed fields only. records_ keeps the header as it
    // was read, so RecordValue still gives the old text.
    xyId_ = {1, Code, X, Y, XAccuracy, YAccuracy};
}
void TGefFile::set_zid(int Code, double Z, double ZAccuracy)
{
    // The leading 1 marks the field as present, so a height set here counts even when the file had
    // no #ZID=. Diagnostics added by the read stay.
    zId_ = {1, Code, Z, ZAccuracy};
}
void TGefFile::set_startdate(int Year, int Month, int Day)
{
    startDate_ = {1, Year, Month, Day};
}
void TGefFile::set_projectid(const std::string& Type, const std::string& Number,
                             const std::string& SubProject)
{
    projectId_.Present = 1;
    projectId_.Type = Type;
    projectId_.Number = Number;
    projectId_.SubProject = SubProject;
}
void TGefFile::set_objectid(int Id)
{
    objectId_ = {1, Id};
}
void TGefFile::set_language(const std::string& Code)
{
    language_ = {1, Code};
}
void TGefFile::set_testid(const std::string& Id)
{
    testId_ = {1, Id};
}
void TGefFile::set_measurementvar(int n, float Value, const std::string& Unit, const std::string& Quantity)
{
    // Replaces a record with the same number, whereas in reading the first one counts. The value
    // comes in as a float and keeps that precision: 0.1f is stored as about 0.1000000015.
    vars_[static_cast<int>(TGefRecordKind::MeasurementVar)][n] =
        VarRec{static_cast<double>(Value), Unit, Quantity};
}
void TGefFile::set_analysistext(int n, const std::string& Text, const std::string& Remark)
{
    // Text and Remark come in apart, so a comma in Text is stored as it stands and is not taken
    // for the start of a remark.
    texts_[static_cast<int>(TGefRecordKind::AnalysisText)][n] = TextRec{Text, Remark};
}
void TGefFile::set_measurementtext(int n, const std::string& Text, const std::string& Remark)
{
    texts_[static_cast<int>(TGefRecordKind::MeasurementText)][n] = TextRec{Text, Remark};
}
void TGefFile::set_reporttext(int n, const std::string& Text, const std::string& Remark)
{
    texts_[static_cast<int>(TGefRecordKind::ReportText)][n] = TextRec{Text, Remark};
}
