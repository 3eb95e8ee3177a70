// The text-file layer: every line-oriented text file of the system is read and written here.
//
// Usage:
//
//   TKTextReader F = OpenTextFile(path, file_kinds::SideFile); // the kind sets the size limit
//   int n = F.ReadlnInteger();                          // number after blanks/line ends, rest of line
//   skipped while (!F.Eof()) {
//       std::string line = F.ReadLine();                // one line, without its line end
//       ...
//   }
//   TKTextReader S = TKTextReader::FromString(clipboardText);   // the same reader on a string
//
//   TKTextWriter W = TKTextWriter::CreateFile(path);    // writes to a temporary file in the same folder
//   W.WriteLine("[TABLE]");                             // lines end with CR LF
//   W.Write("DataCount="); W.WriteLine("3");
//   W.Commit();                                         // renames the temporary file into place
//   // a writer destroyed without Commit() removes its temporary file: the old file stays intact
//   TKTextWriter A = TKTextWriter::AppendFile(path);    // the same, starting from the file's content
//
//   TKTextWriter M = TKTextWriter::ToMemory();          // the same writer into memory
//   ... M.Lines() / M.Text()
//
// Encoding: the file on disk is Windows-1252 (the system writes it so); strings inside are UTF-8.
// On reading, content that is valid UTF-8 (with or without a byte-order mark) is taken as UTF-8,
// anything else as Windows-1252, where the five bytes Windows-1252 leaves undefined become the
// code points U+0081, U+008D, U+008F, U+0090 and U+009D so that no byte is lost. On writing, a
// character that Windows-1252 cannot hold raises ETextFileEncodingError (or becomes '?' with
// TKEncodingPolicy::Replace); TKTextEncoding::FindUnencodable() tells beforehand.
//
// Line ends: CR LF, LF and a lone CR all end a line on reading; a last line without a line end
// is read like any other. Writing always uses CR LF.
//
// Numbers: Read/ReadlnInteger and Read/ReadlnDouble skip blanks, tabs and line ends, take the
// text up to the next blank or line end and convert it with "." as decimal separator, whatever
// the locale. Text that is no number raises ETextFileFormatError; reading past the end raises
// ETextFileEndError. Every failure names the file (and the line where it applies).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "MKException.h"

// Every input/output failure of a text file.
PYLORA_EXCEPTION(ETextFileError, Exception);
// The file could not be opened or read from disk.
PYLORA_EXCEPTION(ETextFileOpenError, ETextFileError);
// Reading went past the end of the text.
PYLORA_EXCEPTION(ETextFileEndError, ETextFileError);
// A number was expected but the text is no number (or out of range).
PYLORA_EXCEPTION(ETextFileFormatError, ETextFileError);
// Writing, flushing or renaming the file failed.
PYLORA_EXCEPTION(ETextFileWriteError, ETextFileError);
// A character cannot be stored in the file's encoding.
PYLORA_EXCEPTION(ETextFileEncodingError, ETextFileError);

// The conversions between the UTF-8 strings inside and the Windows-1252 bytes on disk.
struct TKTextEncoding {
    enum class Kind { Utf8, Windows1252 };

    static bool IsValidUtf8(std::string_view bytes);
    // Every byte as its Windows-1252 character, in UTF-8. Never fails, never loses a byte.
    static std::string Windows1252ToUtf8(std::string_view bytes);
    // UTF-8 as is when valid (a leading byte-order mark dropped), else Windows-1252.
    static std::string DecodeText(std::string_view bytes, Kind* detected = nullptr);
    static std::string DecodeText(std::string&& bytes, Kind* detected = nullptr);

    // The first character of `utf8` that Windows-1252 cannot hold (as its UTF-8 text, or the
    // single invalid byte), with its byte offset; nullopt when the whole text can be stored.
    struct Unencodable {
        std::size_t Offset = 0;
        std::string Character;
        std::uint32_t CodePoint = 0; // 0xFFFFFFFF for a byte that is no valid UTF-8
    };
    static std::optional<Unencodable> FindUnencodable(std::string_view utf8);
    static bool CanEncodeWindows1252(std::string_view utf8) { return !FindUnencodable(utf8).has_value(); }

    // UTF-8 to Windows-1252. With `replace` false a character that cannot be stored raises
    // ETextFileEncodingError; with `replace` true it becomes '?'.
    static std::string Utf8ToWindows1252(std::string_view utf8, bool replace = false);
    // "U+03C6 'φ'" or "byte 0xFF": how a character that cannot be stored is named in messages.
    static std::string Describe(const Unencodable& u);

    // The UTF-8 sequence starting at byte `offset`: its length and code point; 0 when the bytes
    // there start no valid sequence (overlong forms, surrogates, values above U+10FFFF and a
    // sequence cut off by the end included).
    static std::size_t DecodeUtf8At(std::string_view text, std::size_t offset, char32_t& cp);
    // The Windows-1252 byte of a code point, or -1 when the code page has none.
    static int Windows1252Byte(char32_t cp);

    // Text that may mix UTF-8 with stray Windows-1252 bytes (a byte that starts no valid UTF-8
    // sequence is taken as its Windows-1252 character), as code points. No byte is lost.
    static std::vector<char32_t> DecodeMixed(std::string_view text);
    // The same text as Windows-1252 bytes: a character the code page lacks becomes '?', a stray
    // byte stays as it is. The output encoding of the report's PDF and plain-text files.
    static std::string MixedToWindows1252(std::string_view text);
};

// Where a reader in pieces (TKTextReader::InPieces) takes its bytes: a file opened by the
// program's opener, read again at a place of it when the reader goes back.
class TKTextSource {
public:
    virtual ~TKTextSource() = default;
    // Up to Size bytes from Offset; fewer only where the file ends. Failures raise
    // ETextFileOpenError naming the file.
    virtual std::string ReadAt(std::uint64_t Offset, std::size_t Size) = 0;
};

// Reads a text line by line and number by number, from a file or from memory.
//
// A reader in pieces holds a few MB of its file at a time: a piece of whole lines, the one
// before it, and what a TKeepViews asks to keep. It reads exactly the text a whole reader
// reads: the encoding is decided for the whole file (the first piece that is not plain ASCII
// decides it, looking at the rest of the file), and a mark anywhere can be gone back to (the
// piece is read from the file again; bytes that changed since they were read raise
// ETextFileOpenError "... the file changed while it was read").
class TKTextReader {
public:
    // Files are opened by the opener with the limit of their kind (OpenTextFile, MKFileLimits.h).
    // The same reader over text in memory (UTF-8; text that is no valid UTF-8 is taken as
    // Windows-1252). `name` stands for the file name in messages.
    static TKTextReader FromString(std::string_view text, std::string name = "<text>");
    // The same, taking the bytes over (no copy when they are valid UTF-8).
    static TKTextReader FromBytes(std::string&& bytes, std::string name = "<text>");
    static TKTextReader FromLines(const std::vector<std::string>& lines, std::string name = "<text>");
    // The same reader over a file read a piece at a time (the opener makes it: OpenTextFileInPieces).
    // PieceBytes is how much of the file a piece holds (a longer line makes a longer piece).
    static constexpr std::size_t kPieceBytes = std::size_t(4) << 20;
    static TKTextReader InPieces(std::unique_ptr<TKTextSource> Source, std::string name,
                                 std::size_t PieceBytes = kPieceBytes);

    TKTextReader(TKTextReader&&) noexcept;
    TKTextReader& operator=(TKTextReader&&) noexcept;
    TKTextReader(const TKTextReader&) = delete;
    // A reader in pieces calls Turn each time it goes on to the next piece: the caller's status
    // window keeps its turns while a large file is read. What Turn throws reaches the reader's
    // caller. None: no call.
    void SetTurn(std::function<void()> Turn) { turn_ = std::move(Turn); }
    TKTextReader& operator=(const TKTextReader&) = delete;
    ~TKTextReader();

    // While it lives, the views ReadLineView gives stay valid (a reader in pieces keeps every
    // piece they point into); without one a view is valid until the reader's next read.
    class TKeepViews {
    public:
        explicit TKeepViews(TKTextReader& Reader) : reader_(Reader) { ++reader_.keepViews_; }
        ~TKeepViews();
        TKeepViews(const TKeepViews&) = delete;
        TKeepViews& operator=(const TKeepViews&) = delete;

    private:
        TKTextReader& reader_;
    };

    // The file name (or the memory name) used in messages.
    const std::string& Name() const { return name_; }
    // For a reader in pieces: the encoding decided so far (UTF-8 while every byte read was ASCII).
    TKTextEncoding::Kind Encoding() const { return encoding_; }

    // True when no character is left.
    bool Eof() const { return pos_ >= text_.size(); }
    // True at a line end or at the end of the text.
    bool Eoln() const;
    // Skips blanks, tabs and line ends, then tells whether the end has been reached.
    bool SeekEof();
    // Skips blanks and tabs, then tells whether a line end (or the end) has been reached.
    bool SeekEoln();

    // The rest of the current line without its line end; moves to the next line.
    // ETextFileEndError at the end of the text.
    std::string ReadLine();
    // The same as a view into the reader's text, valid while the reader lives and is not moved,
    // and for a reader in pieces until its next read unless a TKeepViews lives.
    std::string_view ReadLineView();
    // Skips the rest of the current line and its line end (nothing at the end of the text).
    void SkipLine();
    // The rest of the current line, leaving the position at its line end.
    std::string ReadToEoln();

    // The next number: blanks, tabs and line ends before it are skipped; the number ends at the
    // next blank, tab or line end. The position stays right after it.
    std::int32_t ReadInteger();
    std::int64_t ReadInt64();
    double ReadDouble();
    // The same, then the rest of the line on which the number ends is skipped.
    std::int32_t ReadlnInteger();
    double ReadlnDouble();
    // ReadlnInteger for a code stored in a byte: ETextFileFormatError "The <What> 300 (file "x",
    // line 4) lies outside 0..Max" for a value the field cannot hold or the code does not know.
    std::uint8_t ReadlnByte(std::string_view What, int Max = 255);

    // Number of the line the next character belongs to, counted from 1.
    std::size_t LineNumber() const { return line_; }

    // A remembered position to come back to.
    struct Mark {
        std::size_t Pos = 0;
        std::size_t Line = 1;
    };
    Mark Tell() const { return {base_ + pos_, line_}; }
    void Seek(const Mark& m);
    // Back to the start of the text.
    void Rewind() { Seek(Mark{}); }

    // "file "x", line 3": used by the messages of this layer and of its callers.
    std::string Where() const;
    // The same for another line of this text (a line read before, named only when it fails).
    std::string WhereLine(std::size_t Line) const;

private:
    struct TPieces;
    TKTextReader(std::string text, std::string name, TKTextEncoding::Kind enc);
    // A reader in pieces: the next piece in place of the one read to its end (the position at
    // its start); false at the end of the file. Called whenever the position reaches the end of
    // the piece, so that the position stands at the end of the text only at the file's end.
    bool NextPiece();
    void AtPieceEnd()
    {
        if (pos_ >= text_.size() && pieces_) [[unlikely]]
            NextPiece();
    }
    // Blanks and line ends skipped across pieces; true at the end of the text.
    bool SkipToNextToken();
    void SeekInPieces(const Mark& m);
    // Puts the piece Index of the list, its text decoded, in place of the one the reader holds.
    void UsePiece(std::string&& Text, std::size_t Index);
    // The next blank-separated token, a view into the text (valid while the reader lives).
    std::string_view NextToken(const char* what);
    // The characters from the position to the line end (or the end of the text).
    std::size_t LineLength() const;
    void SkipLineEnd();

    std::string text_;
    std::string name_;
    TKTextEncoding::Kind encoding_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    std::size_t tokenLine_ = 1;
    // A reader in pieces: its file and pieces; text_ is the piece it stands in, which begins at
    // base_ of the whole text.
    std::unique_ptr<TPieces> pieces_;
    std::size_t base_ = 0;
    int keepViews_ = 0;
    std::function<void()> turn_;
};

enum class TKEncodingPolicy {
    Strict,  // a character Windows-1252 cannot hold raises ETextFileEncodingError
    Replace, // such a character is written as '?'
};

// Writes a text line by line, to a file (through a temporary file renamed into place) or into
// memory.
class TKTextWriter {
public:
    // Creates a temporary file in the folder of `path`; nothing happens to `path` until Commit().
    // A folder or an existing file without any write bit is read-only for every user, root too:
    // ETextFileWriteError, and nothing is made.
    static TKTextWriter CreateFile(const std::filesystem::path& path,
                                   TKEncodingPolicy policy = TKEncodingPolicy::Strict);
    // Like CreateFile, but the temporary file starts with the bytes `path` holds now (nothing when
    // it does not exist), so that Commit() replaces it with its old content plus what was written.
    // Turn, when given, is the writer's turn from the start (SetTurn): it is called while the
    // file's present bytes are copied too.
    static TKTextWriter AppendFile(const std::filesystem::path& path,
                                   TKEncodingPolicy policy = TKEncodingPolicy::Strict,
                                   std::function<void()> Turn = {});
    // Collects the text in memory (UTF-8, CR LF line ends, no encoding check).
    static TKTextWriter ToMemory(std::string name = "<text>");
    // The same for a fingerprint of what is written, not its text: a writer of bulky data (a
    // CPT's measured rows) writes a digest of its data in its place (IsFingerprint). Two
    // fingerprints are equal when what they stand for would be written the same.
    static TKTextWriter ForFingerprint(std::string name = "<fingerprint>");

    TKTextWriter(TKTextWriter&& other) noexcept;
    TKTextWriter& operator=(TKTextWriter&& other) noexcept;
    TKTextWriter(const TKTextWriter&) = delete;
    TKTextWriter& operator=(const TKTextWriter&) = delete;
    // Removes the temporary file of a file writer that was not committed. Never throws.
    ~TKTextWriter();

    const std::string& Name() const { return name_; }
    bool IsMemory() const { return memory_; }
    bool IsFingerprint() const { return fingerprint_; }

    // Writes text without a line end.
    void Write(std::string_view text);
    // Writes text and CR LF.
    void WriteLine(std::string_view text = {});
    // Writes bytes as they stand, without conversion: content that is encoded already (a PDF,
    // an RTF or a Windows-1252 text built in memory) goes through the same temporary file.
    void WriteBytes(std::string_view bytes);
    // The same for bytes that are known to hold LineFeeds line ends (a run of rows).
    void WriteBytes(std::string_view bytes, std::size_t LineFeeds);

    // File writer: writes everything out, syncs, closes and renames the temporary file onto the
    // target; ETextFileWriteError when any of that fails (the target then keeps its old
    // content). Memory writer: nothing to do. Writing after Commit() is an error.
    void Commit();
    // Drops what was written; a file writer removes its temporary file. Never throws.
    void Discard() noexcept;
    bool Committed() const { return committed_; }

    // Memory writer: the text written so far, with CR LF line ends.
    const std::string& Text() const { return buffer_; }
    // Memory writer: the lines written so far (a last line without line end included).
    std::vector<std::string> Lines() const;

    // Lines written so far (the number of the line now being written is LineCount() + 1).
    std::size_t LineCount() const { return lines_; }
    // Bytes written so far (as they go to the file).
    std::uint64_t ByteCount() const { return written_ + buffer_.size(); }
    // A file writer that passes MaxBytes fails (ETextFileWriteError "... larger than N MB") and
    // drops its temporary file: a file its reader would refuse is not made. 0: no limit.
    void SetMaxBytes(std::uint64_t MaxBytes) { maxBytes_ = MaxBytes; }
    // A file writer calls Turn after each piece it writes out (64 KiB): the caller's wait window
    // keeps its turns while a large file is written. What Turn throws reaches the writer's
    // caller, the piece written; the file is then dropped as any unfinished one is. None: no call.
    // Such a writer sends what it wrote to the disk as it goes, a few MiB behind, so that the
    // sync of its Commit (which no turn interrupts) is short.
    void SetTurn(std::function<void()> Turn) { turn_ = std::move(Turn); }
    // A file of the program's own that no one needs after a crash (a window's scratch file in
    // the temporary folder): Commit renames it into place without waiting for the disk.
    void SetScratch() { scratch_ = true; }

private:
    struct TWriteBehind;

    TKTextWriter() = default;
    void Flush();
    // A large file is written by a second thread while the next piece is made: the piece goes to
    // it, and a failed write of an earlier piece is raised here.
    void HandOver();
    // Waits for the second thread to be through and ends it; its failure, when one, raised.
    void FinishBehind();
    void StopBehind() noexcept;
    void WriteBehind();
    void CheckOpen() const;

    std::string name_;
    bool memory_ = false;
    TKEncodingPolicy policy_ = TKEncodingPolicy::Strict;
    std::filesystem::path target_;
    std::filesystem::path temp_;
    int fd_ = -1;
    std::string buffer_;
    std::size_t lines_ = 0;
    std::uint64_t written_ = 0;
    std::uint64_t maxBytes_ = 0;
    bool committed_ = false;
    bool fingerprint_ = false;
    bool discarded_ = false;
    bool scratch_ = false;
    std::size_t flushAt_ = std::size_t(1) << 16;
    std::unique_ptr<TWriteBehind> behind_;
    std::function<void()> turn_;
    // The file's bytes that WriteBehind sent to the disk, and of those the ones it waited for.
    std::uint64_t started_ = 0;
    std::uint64_t synced_ = 0;
};
