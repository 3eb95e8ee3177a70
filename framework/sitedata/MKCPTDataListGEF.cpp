// The GEF imports of the CPT list; the GEF reading itself lies with the GEF reader.
#include <filesystem>
#include <memory>

#include "MKCPTDataList.h"
#include "MKUtils.h"

namespace {

bool IsGEFFileName(const std::string& fileName)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(fileName, ec) &&
           SameTextAscii(std::filesystem::path(fileName).extension().string(), ".gef");
}

} // namespace

bool TKCPTDataList::ReadGEFFile(const std::string& FileName, bool EquivalentQcWanted)
{
    if (!IsGEFFileName(FileName)) return false;
    TKCPTData work;
    work.EquivalentQcWanted = EquivalentQcWanted;
    if (!work.ReadGEFFile(FileName)) return false;
    auto copy = TKCPTData::CreateCopy(&work);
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
