/*
 * Turns a results dump into the record behind the load-settlement curve. LoadCurveResults reads
 * the dump twice: first the verification results, which give the curve values and the numbers of
 * the governing piles and profiles, then the input echo, which supplies the objects those numbers
 * point to. The numbers count from 1 and the lists from 0, hence the range checks and the "- 1" at
 * each lookup. The answer is gathered in a local record and handed over at the very end, so a
 * failed read leaves the caller's record alone.
 */
#include "PLLoadSettlementCurveResults.h"

#include <filesystem>

#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "MPLDumpFile.h"
#include "PLBearingPileType.h"
#include "PLCPTData.h"
#include "PLCalculationControl.h"
#include "PLCalculationOptions.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PLPositionList.h"

namespace {

std::string OrQuestion(const std::string& Name)
{
    return Name.empty() ? std::string("?") : Name;
}

// The five values of a limit state: the first five reals of its block (1..8 STR/GEO, 9..16 SLS).
TPLCurveValues ValuesFrom(const TVerificationResults& V, std::size_t First)
{
    // First is 1 or 9 here: with 9, Fc comes from element 9 and Sb from element 13.
    TPLCurveValues c;
    c.Fc = V.GoverningValues[First];
    c.RbMax = V.GoverningValues[First + 1];
    c.RsMax = V.GoverningValues[First + 2];
    c.Rbd = V.GoverningValues[First + 3];
    c.Sb = V.GoverningValues[First + 4];
    return c;
}

} // namespace

bool LoadCurveResults(const std::string& DumpFileName, TPLCurveResults& R)
{
    std::error_code ec;
    // With the error code, exists reports a file system failure as false instead of throwing.
    if (DumpFileName.empty() || !std::filesystem::exists(DumpFileName, ec)) return false;
    auto dump = std::make_unique<TPLDumpFile>();
    dump->FileName = DumpFileName;
    try {
        if (!dump->ReadResults()) return false;
    } catch (const std::exception&) {
        return false;
    }
    TPLCurveResults r;
    r.Standin = dump->CalculatedWithStandin;
    const TVerificationResults& v = dump->VerificationResults;
    r.GEO = ValuesFrom(v, 1);
    r.SLS = ValuesFrom(v, 9);
    const int pileGEO = v.GoverningIndices[1], profileGEO = v.GoverningIndices[2];
    const int pileSLS = v.GoverningIndices[3], profileSLS = v.GoverningIndices[4];

    // The input echo into a private root with a soil list of its own.
    TKSoilList soils;
    if (SoilSingletonsCreated()) soils.SetSoilDefinition(&ProgramSoilDefinition());
    // The root gets a plain pointer to soils, so soils is declared before it and outlives it.
    TPLGlobals root;
    root.SoilList = &soils;
    if (!TPLDumpFile::ReadInputEcho(DumpFileName, root) || !root.CalcControl) return false;

    const TPLPositionPilesList* positions = nullptr;
    if (const TPLBearingPileType* t = root.CalcControl->GetBearingPileType()) {
        // The root ends with this function, so the result takes a copy of the pile type.
        r.PileType = TPLBearingPileType::CreateCopy(t);
        positions = root.BearingPilePositions.get();
    } else if (const TPLBearingPileType* t = root.CalcControl->GetTensionPileType()) {
        r.PileType = TPLBearingPileType::CreateCopy(t);
        positions = root.TensionPilePositions.get();
    } else {
        return false;
    }
    if (!r.PileType) return false;
    r.TensionPile = r.PileType->Kind == tkTensionPile;
    r.Deq = r.PileType->GetEquivalentBaseDiameter();

    const TPLGeometry1DWithCPTList* profiles = root.CalcControl->SelectedProfiles.get();
    auto cptName = [&](int Number) -> std::string {
        if (!profiles || Number < 1 || Number > profiles->Count()) return "?";
        const TPLCPTData* cpt = profiles->GetCPT(Number - 1);
        std::string name = cpt ? cpt->GetName() : std::string();
        // A name of blanks only is emptied here; the next erase then starts at npos + 1, which is
        // 0, and OrQuestion returns "?".
        name.erase(0, name.find_first_not_of(' '));
        name.erase(name.find_last_not_of(' ') + 1);
        return OrQuestion(name);
    };
    // Outside a verification, or with a number out of range, the levels keep kNoPileTipLevel.
    if (profiles && profileGEO >= 1 && profileGEO <= profiles->Count() && root.MainCalculationType == ctVerification) {
        const TPLGeometry1D* profile = profiles->GetProfile(profileGEO - 1);
        if (profile) r.PileTipLevelGEO = r.PileTipLevelSLS = profile->PileTipLevel;
    }
    r.CPTNameGEO = cptName(profileGEO);
    r.CPTNameSLS = cptName(profileSLS);

    const int code = r.TensionPile ? r.PileType->TensionPileType : r.PileType->PileType;
    const int curve = r.PileType->GetLoadSettlementCurveOfPileType(code);
    // A class outside 0 to 2 is stored as 0: 2 stays 2, 3 becomes 0.
    r.CurveClass = curve >= 0 && curve <= 2 ? static_cast<std::uint8_t>(curve) : 0;

    r.SuperstructurePileCount = 1;
    const TPLCalculationOptions* options = root.CalculationOptions.get();
    // Positions are counted only with rigidity 1; otherwise the count stays 1.
    if (options && options->SuperstructureRigidity == 1 && positions)
        r.SuperstructurePileCount = positions->Count();
    auto pileName = [&](int Number) -> std::string {
        if (!positions || Number < 1 || Number > positions->Count()) return "?";
        return OrQuestion(positions->GetPosition(Number - 1).GetName());
    };
    r.PileNameGEO = pileName(pileGEO);
    r.PileNameSLS = pileName(pileSLS);
    R = std::move(r);
    return true;
}
