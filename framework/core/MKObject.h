// The base of every model item: a name, a position number and the line-oriented text form.
//
// Descendants override SetName (to refuse or adjust names), Assign (calling the base first),
// ReadFromFile / WriteToFile (their own block; Version is the file version of the input being
// read, passed on unchanged to nested readers) and NewInstance (so that lists can create items
// of the right class). Owners call SafeReadFromFile / SafeWriteToFile, which turn a failure of
// the text file into EKObjectFileError "InputFile ReadError" / "InputFile WriteError" with the
// original failure nested (std::rethrow_if_nested gives it back for logs).
#pragma once

#include <memory>
#include <string>

#include "MKException.h"

class TKTextReader;
class TKTextWriter;

// A text-file failure during an item's read or write.
PYLORA_EXCEPTION(EKObjectFileError, Exception);

class TKObject {
public:
    TKObject() = default;
    virtual ~TKObject();
    TKObject(const TKObject&) = default;
    TKObject& operator=(const TKObject&) = default;

    // A new, default item of the same class (the class reference of a list's items).
    virtual std::unique_ptr<TKObject> NewInstance() const;

    const std::string& GetName() const { return name_; }
    // Sets the name; overrides may refuse or adjust it.
    virtual void SetName(const std::string& value);

    // The item's number; -1 means not numbered.
    int GetIndex() const { return index_; }
    void SetIndex(int value) { index_ = value; }

    // When set, the base ReadFromFile and WriteToFile do nothing.
    bool GetSkipTextIO() const { return skipTextIO_; }
    void SetSkipTextIO(bool value) { skipTextIO_ = value; }

    // Copies the name (not the index). Overrides copy their own fields after calling the base.
    virtual void Assign(const TKObject& source);

    // Reads one line, trimmed of blanks and control characters at both ends, as the name.
    virtual void ReadFromFile(TKTextReader& F, int Version);
    // Writes the name as one line, unchanged.
    virtual void WriteToFile(TKTextWriter& F, int Version);

    // Hooks for reading and setting a named numeric value; 0.0 and nothing in the base.
    virtual double GetValue(const std::string& parameterName) const;
    virtual void SetValue(const std::string& parameterName, double value);

    // ReadFromFile / WriteToFile; a text-file failure (a failed read or write, a number in the
    // wrong format, reading past the end) becomes EKObjectFileError "InputFile ReadError" /
    // "InputFile WriteError" (English whatever the language); other errors pass unchanged.
    bool SafeReadFromFile(TKTextReader& F, int Version);
    bool SafeWriteToFile(TKTextWriter& F, int Version);

private:
    std::string name_;
    int index_ = -1;
    bool skipTextIO_ = false;
};
