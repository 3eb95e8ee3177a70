// What the results dump needs of the project model: the input echo written at the head of the
// dump. TPLProjectInputEcho writes a project root's input text; tests and tools may echo any
// other text through their own TPLDumpInputEcho.
#pragma once

class TKTextWriter;
class TPLGlobals;

// Writes the complete project input text (the ".pli" content from "[INPUT DATA]" with its
// "[VERSION]" block to "[END OF INPUT DATA]") to an open text file.
class TPLDumpInputEcho {
public:
    virtual ~TPLDumpInputEcho() = default;
    virtual void WriteInputFile(TKTextWriter& F) = 0;
};

// The input echo of a project root.
class TPLProjectInputEcho : public TPLDumpInputEcho {
public:
    explicit TPLProjectInputEcho(TPLGlobals& Project) : project_(Project) {}
    void WriteInputFile(TKTextWriter& F) override;

private:
    TPLGlobals& project_;
};
