// The GEF imports of the CPT list; the GEF reading itself lies with the GEF reader.
#include <filesystem>
#include <memory>

#include "GEFFile.h"
#include "MKCPTDataList.h"
#include "MKUtils.h"

namespace {

// An entry of that name that is no regular file (a folder, a pipe, a device) goes on to the
// opener, which says why it cannot be read.
bool IsGEFFileName(const std::string& fileName)
{
    std::error_code ec;
    return std::filesystem::exists(fileName, ec) &&
           SameTextAscii(std::filesystem::path(fileName).extension().string(), ".gef");
}

} // namespace

bool TKCPTDataList::ReadGEFFile(const std::string& FileName, bool EquivalentQcWanted)
{
    return ReadGEFFileFrom(FileName, EquivalentQcWanted, nullptr);
}

bool TKCPTDataList::ReadGEFFileFrom(const std::string& FileName, bool EquivalentQcWanted, TGefFile* Checked)
{
    ReadMessages.clear();
    if (!IsGEFFileName(FileName)) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(FileName, ec);
        ReadMessages.push_back("The file " + std::filesystem::path(FileName).filename().string() +
                               " is not imported as a CPT: " +
                               (exists ? "its extension is not \".gef\"." : "it does not exist."));
        return false;
    }
    TKCPTData work;
    work.EquivalentQcWanted = EquivalentQcWanted;
    const bool ok = Checked ? work.ReadGEFFile(*Checked, FileName) : work.ReadGEFFile(FileName);
    ReadMessages = work.GEFReadMessages;
    if (!ok) return false;
    // The list's CPT is a copy of the one read (as any CPT added to the list), with its rows.
    auto copy = TKCPTData::CreateCopyTakingRows(work);
    copy->MakeTextsStorable("\"" + FileName + "\"", ReadMessages);
    copy->SetIndex(GetNextIndex());
    AddItem(std::move(copy));
    return true;
}

bool TKCPTDataList::CheckGEFFile(const std::string& FileName, bool SkipLevelTest)
{
    if (!IsGEFFileName(FileName)) return false;
    TKCPTData work;
    bool ok = work.IsGEFFileAcceptable(FileName, SkipLevelTest);
    GEFMessages = work.GEFErrors;
    return ok;
}

bool TKCPTDataList::CheckAndReadGEFFile(const std::string& FileName, bool SkipLevelTest, bool EquivalentQcWanted)
{
    if (!IsGEFFileName(FileName)) return false;
    TGefFile gef;
    {
        TKCPTData work;
        const bool ok = work.IsGEFFileAcceptable(gef, FileName, SkipLevelTest);
        GEFMessages = work.GEFErrors;
        if (!ok) return false;
    }
    return ReadGEFFileFrom(FileName, EquivalentQcWanted, &gef);
}
