// The owning list of the CPTs a project imports and keeps, with the imports (GEF files, ".SON"
// files, multi-CPT ".cpt" files), the "[NUMBER OF CPTS]" block of the project file, the
// clean-up of freshly imported CPTs and a few operations over all CPTs for the graphs.
//
// "[NUMBER OF CPTS]" block:
//   [NUMBER OF CPTS]
//   <n>
//   --------------------------------------
//   <CPT block 1> [NEXT OF NUMBER OF CPTS] ... <CPT block n> [END OF NUMBER OF CPTS]
// A ".cpt" file is the ASCII file header followed by that block; the header's version number
// goes to every CPT block read.
#pragma once

#include <string>
#include <vector>

#include "MKCPTData.h"
#include "MKList.h"
#include "MKTextFile.h"

class TKCPTDataList : public TKList {
public:
    TKCPTDataList();
    ~TKCPTDataList() override;

    // -1: a new CPT; otherwise a copy of the CPT at SourceIndex. The new CPT gets GetNextIndex.
    void AddNew(int SourceIndex) override;
    // A copy of the CPT at Index inserted at Index.
    void InsertCopy(int Index) override;

    TKCPTData* GetCPT(int Index) const;

    // GEF import of one CPT, with the messages of the read in ReadMessages (the reason last when
    // the file was refused) / the acceptance check (messages in GEFMessages). Every import (GEF,
    // ".SON", ".cpt" and the block of a project file) makes the texts of the CPTs it adds storable
    // (TKCPTData::MakeTextsStorable) and appends what it changed to ReadMessages.
    bool ReadGEFFile(const std::string& FileName, bool EquivalentQcWanted);
    bool CheckGEFFile(const std::string& FileName, bool SkipLevelTest);
    // CheckGEFFile and, when it accepts the file, ReadGEFFile, with the file read and parsed
    // once: the same result, list and messages as the two calls.
    bool CheckAndReadGEFFile(const std::string& FileName, bool SkipLevelTest, bool EquivalentQcWanted);

    // ".SON" import. Every section is read; a section that fails is reported in ReadMessages
    // and the next one is read. False when the file cannot be read as a ".SON" file or when no
    // section at all could be read; a count or ground level that is no number raises
    // ETextFileFormatError.
    bool ReadSONFile(const std::string& FileName);
    // Passes over lines 1 to 8; False when the text ends after any of them.
    static bool SkipSONHeader(TKTextReader& F);

    // ".cpt" import of the file named by FileName (".cpt" is appended when it has no extension).
    bool ReadCPTFile();
    // Reads a "[NUMBER OF CPTS]" block; True when all its CPTs were read. Never raises.
    bool ReadCPTBlock(TKTextReader& F, int Version);
    // The name of the CPT whose block failed the last ReadCPTBlock, when its name line was read.
    std::string FailedCPTName;
    // Writes the "[NUMBER OF CPTS]" block of all CPTs; False when a CPT could not be written,
    // with the reason in WriteError ("CPT 2 of 3: ..."); the caller must not commit the file.
    bool WriteCPTBlock(TKTextWriter& F);
    std::string WriteError;

    void RemoveVoidRows();
    void RoundLevels();

    double GetMinGraphX() const;
    double GetMaxGraphX() const;
    double GetMaxGraphTop() const;
    double GetMinGraphBottom() const;
    // The CPT nearest to a graph point (first of equal distances), null when none lies within 1e9.
    TKCPTData* FindNearestCPT(double X, double Level) const;

    std::string FileName;
    bool DrawingEnabled = true;
    std::vector<std::string> GEFMessages;
    std::vector<std::string> ReadMessages;
    std::string ErrorText;

private:
    // ReadGEFFile, of the state an accepting check left in Checked when it is not null.
    bool ReadGEFFileFrom(const std::string& FileName, bool EquivalentQcWanted, TGefFile* Checked);
};
