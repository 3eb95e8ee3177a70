/*
 * Opens, checks and closes a dump file through either a reader or a writer; opening one drops the
 * other. Reading goes through OpenReader, which checks the common header and the program name
 * before any data can be reached. Writing collects in a writer that Close commits. Reader and
 * Writer hand out the open side or throw. FileName must be set before opening, and ProgramId
 * before reading.
 */
#include "MKCommonDumpFile.h"

#include "MKFileUtils.h"
#include "MKNumbers.h"
#include "MKUtils.h"
#include "MKVersionInfo.h"
#include "PLFileLimits.h"

namespace {

std::string UpperAsciiText(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The trimmed text after the first ':' of a header line; '' when the line ends right after it.
void TakeHeaderValue(const std::string& line, std::string& target)
{
    // Only the first colon counts: in "TIME : 12:30" it is at index 5, p becomes 6 and the value
    // is "12:30".
    const std::size_t colon = line.find(':');
    // P is the 1-based position of the colon (0 without one); the text starts at P + 1.
    const std::size_t p = colon == std::string::npos ? 0 : colon + 1;
    if (line.size() > p + 1) target = Trim(std::string_view(line).substr(p));
}

} // namespace

std::string DumpProductName()
{
    return HasVersionInfo() ? VersionInfo().GetProductName() : TKVersionInfo().GetProductName();
}

std::string DumpProductVersion()
{
    return HasVersionInfo() ? VersionInfo().GetFileVersion() : TKVersionInfo().GetFileVersion();
}

TKCommonDumpFile::TKCommonDumpFile()
{
    IsOpen = false;
    // Not the virtual Init: a descendant's override would not run from here, so TKDumpFile sets
    // its ProgramId in its own constructor.
    InitCommon();
}

TKCommonDumpFile::~TKCommonDumpFile()
{
    // A writer that was not closed drops its temporary file: the file on disk stays as it was.
    if (writer_) writer_->Discard();
}

void TKCommonDumpFile::InitCommon()
{
    DateText.clear();
    TimeText.clear();
    ProgramId.clear();
    FileName.clear();
}

void TKCommonDumpFile::Init()
{
    InitCommon();
}

void TKCommonDumpFile::Open(TKDumpOpenMode Mode)
{
    if (FileName.empty()) throw EDumpFileError("Dump filename empty");
    reader_.reset();
    if (writer_) {
        writer_->Discard();
        writer_.reset();
    }
    switch (Mode) {
    case TKDumpOpenMode::Rewrite:
        writer_.emplace(TKTextWriter::CreateFile(FileName));
        // A dump larger than its reader takes is not made: the run fails instead.
        writer_->SetMaxBytes(kMaxDumpFileBytes);
        writer_->SetTurn(OnWriting);
        break;
    case TKDumpOpenMode::Append:
        // OnWriting is handed over at creation because copying the old content already calls it.
        writer_.emplace(TKTextWriter::AppendFile(FileName, TKEncodingPolicy::Strict, OnWriting));
        writer_->SetMaxBytes(kMaxDumpFileBytes);
        break;
    case TKDumpOpenMode::Read:
        OpenReader(OpenTextFileInPieces(FileName, file_kinds::ResultsDump));
        return;
    default:
        throw EDumpFileError("Unknown open mode of dump file \"" + FileName + "\"");
    }
    IsOpen = true;
}

void TKCommonDumpFile::OpenReader(TKTextReader&& Text)
{
    if (FileName.empty()) throw EDumpFileError("Dump filename empty");
    if (writer_) {
        writer_->Discard();
        writer_.reset();
    }
    reader_.emplace(std::move(Text));
    // The caller may have read part of the text, and the header check needs its start.
    reader_->Rewind();
    {
        std::string programName;
        int version = 0;
        bool valid = false;
        try {
            valid = ReadFileHeader(*reader_, programName, version);
        } catch (const EConvertError&) {
            // A number in the header that does not convert counts as a wrong header, with the same
            // message.
            valid = false;
        }
        if (!valid) {
            reader_.reset();
            throw EDumpFileError(FormatPoint("\"%s\" is not a valid dumpfile", {FileName}));
        }
        const std::string id = UpperAsciiText(ProgramId);
        // An empty id would be found in any name, so it is refused separately. Only ProgramId is
        // put in capitals here; the name from the header is compared as ReadFileHeader gave it.
        if (id.empty() || programName.find(id) == std::string::npos) {
            reader_.reset();
            throw EDumpFileError(FormatPoint("\"%s\" is not a %s dumpfile", {FileName, ProgramId}));
        }
    }
    IsOpen = true;
}

void TKCommonDumpFile::Close()
{
    IsOpen = false;
    reader_.reset();
    if (writer_) {
        // Commit may fail; the writer is dropped all the same so that the object is closed.
        std::optional<TKTextWriter> w = std::move(writer_);
        // A moved-from optional still holds a value; without this reset Writer() would hand out an
        // emptied writer after Close.
        writer_.reset();
        w->Commit();
    }
}

void TKCommonDumpFile::ReadDateTime()
{
    Open(TKDumpOpenMode::Read);
    try {
        TKTextReader& F = Reader();
        // Open has already read past the header, so go back to its first line.
        F.Rewind();
        DateText.clear();
        TimeText.clear();
        for (int i = 0; i < 9; ++i) {
            const std::string line = F.ReadLine();
            if (line.rfind("DATE", 0) == 0) TakeHeaderValue(line, DateText);
            if (line.rfind("TIME", 0) == 0) TakeHeaderValue(line, TimeText);
        }
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

TKTextReader& TKCommonDumpFile::Reader()
{
    if (!reader_) throw EDumpFileError("Dump file \"" + FileName + "\" is not open for reading");
    return *reader_;
}

TKTextWriter& TKCommonDumpFile::Writer()
{
    if (!writer_) throw EDumpFileError("Dump file \"" + FileName + "\" is not open for writing");
    return *writer_;
}

TKDumpFile::TKDumpFile()
{
    ProgramId = DumpProductName();
}

void TKDumpFile::Init()
{
    TKCommonDumpFile::Init();
    // The base Init has just emptied ProgramId, and with an empty one OpenReader refuses every
    // file.
    ProgramId = DumpProductName();
}
