// What the results dump needs of the project model: the input echo that is written at the head
// of the dump, and the reader of the echoed "[CALCULATION OPTIONS]" block.
#pragma once

class TKTextReader;
class TKTextWriter;

// Writes the complete project input text (the ".pli" content, starting with its "[VERSION]"
// block) to an open text file.
class TPLDumpInputEcho {
public:
    virtual ~TPLDumpInputEcho() = default;
    virtual void WriteInputFile(TKTextWriter& F) = 0;
};

// Reads the lines of a "[CALCULATION OPTIONS]" block (the section name already read) of a file
// of the given version.
class TPLDumpOptionsReader {
public:
    virtual ~TPLDumpOptionsReader() = default;
    virtual void ReadFromFile(TKTextReader& F, int FileVersion) = 0;
};
