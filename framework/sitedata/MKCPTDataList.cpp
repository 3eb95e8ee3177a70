// The CPT list: the ".SON" and ".cpt" imports, the "[NUMBER OF CPTS]" block and the operations
// over all CPTs.
#include "MKCPTDataList.h"

#include <filesystem>
#include <limits>

#include "MKCPTTextUtils.h"
#include "MKFileBlock.h"
#include "MKFileLimits.h"
#include "MKFileUtils.h"
#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKUtils.h"

namespace {

const std::string kNumberOfCPTs = "[NUMBER OF CPTS]";

// The number of the last line of a text read to its end: the line the reader stands on, or the
// one before it when the text ends with a line end.
std::size_t LastLineRead(TKTextReader& F)
{
    const TKTextReader::Mark end = F.Tell();
    if (end.Pos == 0) return 0;
    F.Seek({end.Pos - 1, end.Line});
    const bool lineEnd = !F.Eof() && F.Eoln();
    F.Seek(end);
    return lineEnd ? end.Line - 1 : end.Line;
}

// "CPT section %d could not be read" / with the name read.
const TSL SSonSectionFailed = {"CPT-sectie %d kon niet worden gelezen.", "CPT section %d could not be read.",
                               "CPT section %d could not be read.", "La section CPT %d n'a pas pu être lue.",
                               "CPT section %d could not be read."};
const TSL SSonNamedSectionFailed = {
    "CPT-sectie %d (%s) kon niet worden gelezen.", "CPT section %d (%s) could not be read.",
    "CPT section %d (%s) could not be read.", "La section CPT %d (%s) n'a pas pu être lue.",
    "CPT section %d (%s) could not be read."};
const TSL SSonEnded = {"het bestand eindigt in CPT-sectie %d van %d", "the file ends in CPT section %d of %d",
                       "the file ends in CPT section %d of %d",
                       "le fichier se termine dans la section CPT %d sur %d",
                       "the file ends in CPT section %d of %d"};
// A section with friction in some rows only: the rows without it keep a void friction.
const TSL SSonRowsWithoutFriction = {
    "CPT-sectie %d (%s): %d van %d rijen zonder kleef (eerste: rij %d); hun kleef is leeg.",
    "CPT section %d (%s): %d of %d rows have no friction (first: row %d); their friction is void.",
    "CPT section %d (%s): %d of %d rows have no friction (first: row %d); their friction is void.",
    "Section CPT %d (%s) : %d lignes sur %d sans frottement (première : ligne %d) ; leur frottement est vide.",
    "CPT section %d (%s): %d of %d rows have no friction (first: row %d); their friction is void."};

bool HasExtension(const std::string& fileName, const char* ext)
{
    return SameTextAscii(std::filesystem::path(fileName).extension().string(), ext);
}

// An entry of that name: one that is no regular file (a folder, a pipe, a device) goes on to the
// opener, which says why it cannot be read.
bool Exists(const std::string& fileName)
{
    std::error_code ec;
    return std::filesystem::exists(fileName, ec);
}

} // namespace

TKCPTDataList::TKCPTDataList()
{
    ItemClass = [] { return std::make_unique<TKCPTData>(); };
    SelectedIndex = -1;
}

TKCPTDataList::~TKCPTDataList() = default;

void TKCPTDataList::AddNew(int SourceIndex)
{
    if (SourceIndex == -1)
        AddItem(std::make_unique<TKCPTData>());
    else
        AddItem(TKCPTData::CreateCopy(GetCPT(SourceIndex)));
    GetItem(Count() - 1)->SetIndex(GetNextIndex());
}

void TKCPTDataList::InsertCopy(int Index)
{
    auto copy = TKCPTData::CreateCopy(GetCPT(Index));
    copy->SetIndex(GetNextIndex());
    InsertItem(Index, std::move(copy));
}

TKCPTData* TKCPTDataList::GetCPT(int Index) const
{
    return &ItemAs<TKCPTData>(Index);
}

// ---- ".SON" files ----------------------------------------------------------------------------

bool TKCPTDataList::SkipSONHeader(TKTextReader& F)
{
    for (int i = 0; i < 8; ++i) {
        if (F.Eof()) return false;
        F.ReadLine();
    }
    return !F.Eof();
}

bool TKCPTDataList::ReadSONFile(const std::string& FileName)
{
    if (!Exists(FileName) || !HasExtension(FileName, ".son")) return false;
    ReadMessages.clear();
    TKTextReader F = OpenTextFile(FileName, file_kinds::CPTFile);
    if (!SkipSONHeader(F)) return false;
    int n = 0;
    try {
        n = F.ReadlnInteger();
    } catch (const ETextFileEndError&) {
        return false;
    }
    if (n < 0) {
        ErrorText = "Negative number of CPTs not allowed: " + FileName;
        return false;
    }
    int read = 0;
    for (int k = 1; k <= n; ++k) {
        if (F.Eof()) {
            // The text has ended: no further section can be read. Said once, not once for each
            // of the sections a damaged count may still promise (up to two thousand million).
            ReadMessages.push_back(FormatPoint(UIText(SSonEnded), {k, n}));
            break;
        }
        TKCPTData work;
        work.SetName(""); // tells whether the section's name line was read
        bool ok = false;
        std::string name;
        try {
            ok = work.ReadSON(F);
            name = work.GetName();
        } catch (const ETextFileEndError&) {
            // The text ended inside the section: one message for it, and no section after it.
            ReadMessages.push_back(FormatPoint(UIText(SSonEnded), {k, n}));
            break;
        }
        if (ok) {
            if (!work.SonRowsWithoutFriction.empty())
                ReadMessages.push_back(FormatPoint(
                    UIText(SSonRowsWithoutFriction),
                    {k, name, static_cast<int>(work.SonRowsWithoutFriction.size()), work.GetRowCount(),
                     work.SonRowsWithoutFriction.front()}));
            auto copy = TKCPTData::CreateCopy(&work);
            copy->MakeTextsStorable(FormatPoint("section %d of \"%s\"", {k, FileName}), ReadMessages);
            copy->SetIndex(GetNextIndex());
            AddItem(std::move(copy));
            ++read;
        } else if (name.empty()) {
            ReadMessages.push_back(FormatPoint(UIText(SSonSectionFailed), {k}));
        } else {
            ReadMessages.push_back(FormatPoint(UIText(SSonNamedSectionFailed), {k, name}));
        }
    }
    return n == 0 || read > 0;
}

// ---- ".cpt" files and the "[NUMBER OF CPTS]" block -------------------------------------------

bool TKCPTDataList::ReadCPTFile()
{
    if (std::filesystem::path(FileName).extension().empty()) FileName += ".cpt";
    if (!Exists(FileName) || !HasExtension(FileName, ".cpt")) return false;
    try {
        // Refused unread beyond kMaxCPTFileBytes, with the limit named.
        TKTextReader F = OpenTextFile(FileName, file_kinds::CPTFile);
        std::string program;
        int version = 0;
        if (!ReadFileHeader(F, program, version)) {
            ErrorText = TKFileBlock::GetReadErrorMessage(
                kNumberOfCPTs, "File header not found, or no data after it, in " + FileName);
            return false;
        }
        return ReadCPTBlock(F, version);
    } catch (const std::exception& e) {
        if (ErrorText.empty()) ErrorText = TKFileBlock::GetReadErrorMessage(kNumberOfCPTs, e.what());
        return false;
    }
}

bool TKCPTDataList::ReadCPTBlock(TKTextReader& F, int Version)
{
    ErrorText.clear();
    FailedCPTName.clear();
    std::string first;
    try {
        first = F.Eof() ? std::string() : F.ReadLine();
    } catch (const ETextFileError&) {
    }
    if (cpttext::UpperAscii(Trim(first)) != kNumberOfCPTs) {
        ReadMessages.push_back(kNumberOfCPTs);
        return false;
    }
    try {
        const int n = F.ReadlnInteger();
        if (!F.Eof()) F.ReadLine();
        if (n < 0) {
            ErrorText =
                TKFileBlock::GetReadErrorMessage(kNumberOfCPTs, "Negative number of CPTs not allowed");
            return false;
        }
        ReadMessages.clear();
        // One work CPT reads every block: a block that lacks an optional tag keeps the value the
        // block before it gave (a site's water level given once).
        TKCPTData work;
        for (int k = 1; k <= n; ++k) {
            // A block cut off by the end of the text before its data is incomplete in every
            // version: its CPT must not keep the rows of the block read before.
            const bool read = work.ReadFromTextFile(F, Version);
            const bool cut = read && !work.DataRead && !work.EndedAtTerminator && F.Eof();
            if (!read || cut) {
                ErrorText = work.LastError;
                FailedCPTName = work.NameRead ? work.GetName() : std::string();
                ReadMessages.insert(ReadMessages.end(), work.MissingTags.begin(), work.MissingTags.end());
                if (ErrorText.empty() && !work.EndedAtTerminator && F.Eof()) {
                    std::string text =
                        FormatPoint("the file ends in CPT %d of %d; the file \"%s\" ends after line %d",
                                    {k, n, F.Name(), static_cast<int>(LastLineRead(F))});
                    if (work.NameRead) text = "CPT '" + work.GetName() + "': " + text;
                    ErrorText = TKFileBlock::GetReadErrorMessage(kNumberOfCPTs, text);
                }
                return false;
            }
            auto copy = TKCPTData::CreateCopy(&work);
            copy->MakeTextsStorable(FormatPoint("CPT %d of \"%s\"", {k, F.Name()}), ReadMessages);
            AddItem(std::move(copy));
            MakeNameUnique(Count() - 1);
            GetItem(Count() - 1)->SetIndex(GetNextIndex());
        }
        return true;
    } catch (const std::exception& e) {
        if (ErrorText.empty()) ErrorText = TKFileBlock::GetReadErrorMessage(kNumberOfCPTs, e.what());
        return false;
    }
}

bool TKCPTDataList::WriteCPTBlock(TKTextWriter& F)
{
    WriteError.clear();
    try {
        F.WriteLine(kNumberOfCPTs);
        F.WriteLine(IntToStr(Count()));
        F.WriteLine(std::string(38, '-'));
        for (int i = 0; i < Count(); ++i) {
            TKCPTData* cpt = GetCPT(i);
            if (!cpt->WriteToTextFile(F)) {
                WriteError = FormatPoint("CPT %d of %d: %s", {i + 1, Count(), cpt->WriteError});
                return false;
            }
            F.WriteLine(i + 1 < Count() ? "[NEXT OF NUMBER OF CPTS]" : "[END OF NUMBER OF CPTS]");
        }
        return true;
    } catch (const std::exception& e) {
        WriteError = e.what();
        return false;
    }
}

// ---- operations over all CPTs ----------------------------------------------------------------

void TKCPTDataList::RemoveVoidRows()
{
    for (int i = 0; i < Count(); ++i)
        GetCPT(i)->RemoveVoidRows();
}

void TKCPTDataList::RoundLevels()
{
    for (int i = 0; i < Count(); ++i)
        GetCPT(i)->RoundLevels();
}

double TKCPTDataList::GetMinGraphX() const
{
    double result = 1e9;
    for (int i = 0; i < Count(); ++i)
        result = std::min(result, GetCPT(i)->LocalXCrossSection);
    return result;
}

double TKCPTDataList::GetMaxGraphX() const
{
    double result = -1e9;
    for (int i = 0; i < Count(); ++i)
        result = std::max(result, GetCPT(i)->LocalXCrossSection + GetCPT(i)->GraphWidth);
    return result;
}

double TKCPTDataList::GetMaxGraphTop() const
{
    double result = -1.7e308;
    for (int i = 0; i < Count(); ++i)
        result = std::max(result, GetCPT(i)->GetGraphTop());
    return result;
}

double TKCPTDataList::GetMinGraphBottom() const
{
    double result = 1.7e308;
    for (int i = 0; i < Count(); ++i)
        result = std::min(result, GetCPT(i)->GetGraphBottom());
    return result;
}

TKCPTData* TKCPTDataList::FindNearestCPT(double X, double Level) const
{
    TKCPTData* nearest = nullptr;
    double best = 1e9;
    for (int i = 0; i < Count(); ++i) {
        double d = GetCPT(i)->DistanceToColumn(X, Level);
        if (d < best) {
            best = d;
            nearest = GetCPT(i);
        }
    }
    return nearest;
}
