#include "PLPileGrid.h"

#include <cmath>
#include <exception>
#include <filesystem>

#include "MKFileLimits.h"
#include "MKNumbers.h"
#include "MKProjectFiles.h"
#include "MKStorableText.h"
#include "MKTextFile.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLPositionList.h"

void TPLAddMatrix::SetDefaults()
{
    StartX = StartY = 0.0;
    DistanceX = DistanceY = 1.0;
    NumberX = NumberY = 1;
    PileHead = SuperLoad = LoadGT1 = LoadGT2 = MaxLoad = MinLoad = 0.0;
    Replace = false;
    UseRelative = false;
    RelativeProfile.clear();
    UseAlternatingLoads = true;
}

void TPLAddMatrix::Assign(const TPLAddMatrix* Source)
{
    if (Source && Source != this) *this = *Source;
}

void TPLAddMatrix::SetStartFromProfiles(const TPLGlobals* Project)
{
    if (!Project) Project = GlobalProjectRoot;
    if (!Project || !Project->Profiles || Project->Profiles->Empty()) return;
    StartX = Project->Profiles->GetMinCPTX() - 5.0;
    StartY = Project->Profiles->GetMinCPTY() - 5.0;
}

std::string TPLAddMatrix::SettingsFileName(const std::string& FileName)
{
    return TKProjectFiles(FileName).PileGrid().string();
}

void TPLAddMatrix::WriteSettings(const std::string& FileName, std::string& ErrorText) const
{
    ErrorText.clear();
    auto real = [](double v) { return StrReal(v, 12, 2); };
    auto integer = [](int v) { return FormatPoint("%12d", {v}); };
    try {
        TKTextWriter F = TKTextWriter::CreateFile(SettingsFileName(FileName));
        F.SetMaxBytes(kMaxSideFileBytes); // no file its reader refuses
        F.WriteLine("[Matrix settings]");
        F.WriteLine(real(StartX) + " : StartX");
        F.WriteLine(real(StartY) + " : StartY");
        F.WriteLine(real(DistanceX) + " : DistanceX");
        F.WriteLine(real(DistanceY) + " : DistanceY");
        F.WriteLine(integer(NumberX) + " : NumberX");
        F.WriteLine(integer(NumberY) + " : NumberX");
        F.WriteLine(real(PileHead) + " : PileHead");
        F.WriteLine(real(SuperLoad) + " : SuperLoad");
        F.WriteLine(real(LoadGT1) + " : LoadGT1 (Bearing Piles)");
        F.WriteLine(real(LoadGT2) + " : LoadGT2 (Bearing Piles)");
        F.WriteLine(Replace ? " 1 : with Replace" : " 0 : without Replace");
        F.WriteLine(real(MaxLoad) + " : MaxLoad (CUR)");
        F.WriteLine(real(MinLoad) + " : MinLoad (CUR)");
        F.WriteLine(UseAlternatingLoads ? "  1 : Use Alternating Loads"
                                        : "  0 : Do not use Alternating Loads");
        F.WriteLine(UseRelative ? "  1 : Use Relative position" : "  0 : Do not use Relative Position");
        F.WriteLine(RelativeProfile);
        F.Commit();
    } catch (const std::exception& e) {
        ErrorText = e.what();
    }
}

namespace {

// The number of a value line, which must be finite.
double ReadReal(TKTextReader& F, const char* What)
{
    const double value = F.ReadDouble();
    const std::string where = F.Where(); // the number's own line
    F.SkipLine();
    if (!std::isfinite(value))
        throw ETextFileFormatError(std::string("The ") + What + " is no finite number (" + where + ")");
    return value;
}

// A pile count of the grid: 1 .. kMaxCount, as the grid dialog takes it.
int ReadCount(TKTextReader& F, const char* What)
{
    const int value = F.ReadInteger();
    const std::string where = F.Where();
    F.SkipLine();
    if (value < 1 || value > TPLAddMatrix::kMaxCount)
        throw ETextFileFormatError(FormatPoint("The %s %d (%s) lies outside 1..%d",
                                               {What, value, where, TPLAddMatrix::kMaxCount}));
    return value;
}

} // namespace

void TPLAddMatrix::ReadSettings(const std::string& FileName, std::string& ErrorText)
{
    ErrorText.clear();
    const std::string name = SettingsFileName(FileName);
    try {
        std::optional<TKBoundedFile> file = TKBoundedFile::OpenIfExists(name, file_kinds::SideFile);
        if (!file) return;
        TKTextReader F = file->TextReader();
        // Read into a copy: a file that fails changes nothing.
        TPLAddMatrix read(*this);
        F.ReadLine();
        read.StartX = ReadReal(F, "start X");
        read.StartY = ReadReal(F, "start Y");
        read.DistanceX = ReadReal(F, "distance X");
        read.DistanceY = ReadReal(F, "distance Y");
        read.NumberX = ReadCount(F, "number of piles in X");
        read.NumberY = ReadCount(F, "number of piles in Y");
        read.PileHead = ReadReal(F, "pile head level");
        read.SuperLoad = ReadReal(F, "surcharge");
        read.LoadGT1 = ReadReal(F, "design load 1");
        read.LoadGT2 = ReadReal(F, "design load 2");
        read.Replace = F.ReadlnInteger() == 1;
        // Lines 13 to 17 came later: an older file ends after line 12, and a file cut among
        // them keeps the lines it holds. A line that is missing takes the value an older file
        // gives it (0, false, empty); a line that is there and is no number refuses the file.
        read.MaxLoad = 0.0;
        read.MinLoad = 0.0;
        read.UseAlternatingLoads = false;
        read.UseRelative = false;
        read.RelativeProfile.clear();
        if (!F.SeekEof()) read.MaxLoad = ReadReal(F, "maximum load");
        if (!F.SeekEof()) read.MinLoad = ReadReal(F, "minimum load");
        if (!F.SeekEof()) read.UseAlternatingLoads = F.ReadlnInteger() == 1;
        if (!F.SeekEof()) read.UseRelative = F.ReadlnInteger() == 1;
        // Line 17, the profile's name, is empty without a relative profile: a file whose empty
        // last line was lost ends after line 16.
        if (!F.Eof()) read.RelativeProfile = F.ReadLine();
        // A file saved as UTF-8 elsewhere may name a profile in letters no project can hold;
        // such a name finds no profile either way, and the file must stay writable.
        MakeStorable(read.RelativeProfile);
        *this = read;
    } catch (const std::exception& e) {
        ErrorText = e.what();
    }
}

int TPLAddMatrix::Generate(TPLPositionPilesList& Positions, const TPLGeometry1DWithCPTList& Profiles,
                           bool TensionPiles) const
{
    if (Replace) Positions.FreeAllItems();
    double ox = 0.0, oy = 0.0;
    if (UseRelative)
        if (const TPLGeometry1DWithCPT* item = Profiles.FindProfileItem(RelativeProfile)) {
            ox = item->Profile->X;
            oy = item->Profile->Y;
        }
    int added = 0;
    for (int i = 0; i < NumberX; ++i)
        for (int j = 0; j < NumberY; ++j) {
            Positions.AddNew(-1);
            const int last = Positions.Count() - 1;
            TPLPosition& p = Positions.GetPosition(last);
            Positions.NameByNextNumber(last);
            p.X = ox + StartX + i * DistanceX;
            p.Y = oy + StartY + j * DistanceY;
            p.PileHeadLevel = PileHead;
            p.DesignLoadULS = LoadGT1;
            p.DesignLoadSLS = LoadGT2;
            if (TensionPiles) {
                p.UseAlternatingLoads = UseAlternatingLoads;
                p.MaxForce = MaxLoad;
                p.MinForce = MinLoad;
            } else {
                p.Surcharge = SuperLoad;
            }
            ++added;
        }
    return added;
}
