// A dump file: a text file that starts with the framework's common file header (title, rule,
// company, date, time, file name, "CREATED BY" line, "BEGINNING OF DATA" rule) followed by
// data blocks.
//
//   TKDumpFile d;                       // program identifier = the running product's name
//   d.FileName = "case.pld";
//   d.Open(TKDumpOpenMode::Read);       // header checked; reading continues after its rule line
//   ... d.Reader() ...
//   d.Close();
//
// Rewriting and appending go through a temporary file in the same folder that Close() renames
// into place, so a write that fails half-way never leaves a damaged file behind.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "MKException.h"
#include "MKObject.h"
#include "MKTextFile.h"

// An empty file name, a file that is no dump file, or a dump file of another program.
PYLORA_EXCEPTION(EDumpFileError, Exception);

enum class TKDumpOpenMode : std::uint8_t { Read = 0, Rewrite = 1, Append = 2 };

class TKCommonDumpFile : public TKObject {
public:
    TKCommonDumpFile();
    ~TKCommonDumpFile() override;
    TKCommonDumpFile(const TKCommonDumpFile&) = delete;
    TKCommonDumpFile& operator=(const TKCommonDumpFile&) = delete;

    bool IsOpen = false;
    std::string FileName;
    // The identifier that the header's program name must contain for reading.
    std::string ProgramId;
    std::string DateText;
    std::string TimeText;
    // The turn of a writer opened by Open(Rewrite or Append) (TKTextWriter::SetTurn): called
    // after each piece written, also while Append copies what the file holds. None: no call.
    std::function<void()> OnWriting;

    // Empties DateText, TimeText, ProgramId and FileName; descendants add their own defaults.
    virtual void Init();

    // Read: the file is read and its header checked (EDumpFileError "\"<name>\" is not a valid
    // dumpfile" or "\"<name>\" is not a <id> dumpfile"; the file is closed again). Rewrite and
    // Append: a writer whose content replaces the file at Close(). EDumpFileError "Dump filename
    // empty" without a file name; a missing or unreadable file raises ETextFileError.
    void Open(TKDumpOpenMode Mode);
    void Open(std::uint8_t Mode) { Open(static_cast<TKDumpOpenMode>(Mode)); }
    // Read from a text already open (the file read once for more than one reader): the header
    // is checked as Open(Read) checks it, from the text's start.
    void OpenReader(TKTextReader&& Text);
    // Ends reading, or writes the file into place (ETextFileWriteError when that fails; the
    // file is closed all the same and the old file stays as it was).
    void Close();

    // Fills DateText and TimeText from the first nine lines of the header (the file is opened
    // with the identity check and closed again, also on failure).
    void ReadDateTime();

    // The open file; EDumpFileError when it is not open in that direction.
    TKTextReader& Reader();
    TKTextWriter& Writer();

private:
    void InitCommon();

    std::optional<TKTextReader> reader_;
    std::optional<TKTextWriter> writer_;
};

// The dump file of this program: the program identifier is the running product's name.
class TKDumpFile : public TKCommonDumpFile {
public:
    TKDumpFile();
    void Init() override;
};

// The running program's product name ("Pylora" when no version information was created).
std::string DumpProductName();
// The running program's four-part file version.
std::string DumpProductVersion();
