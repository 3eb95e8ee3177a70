/*
 * Ties one soil profile to its CPT and computes vertical stresses in it. The constructor creates
 * both parts and the methods dereference them unchecked, so neither pointer may be reset to null.
 * Names change through SetName, which keeps the three equal up to trimming; Assign and ReadItem
 * rely on it. Effective stress is total stress less pore pressure, and both parts need the layers
 * sorted highest top first.
 */
#include "PLGeometry1DWithCPT.h"

#include <algorithm>
#include <cmath>

#include "MKNumbers.h"
#include "MKSoil.h"
#include "MKTextFile.h"

TPLGeometry1DWithCPT::TPLGeometry1DWithCPT()
    : Profile(std::make_unique<TPLGeometry1D>()), CPT(std::make_unique<TPLCPTData>())
{
}

TPLGeometry1DWithCPT::~TPLGeometry1DWithCPT() = default;

std::unique_ptr<TKObject> TPLGeometry1DWithCPT::NewInstance() const
{
    return std::make_unique<TPLGeometry1DWithCPT>();
}

void TPLGeometry1DWithCPT::SetName(const std::string& Name)
{
    TKObject::SetName(Name);
    Profile->SetName(Name);
    CPT->SetName(Name);
}

void TPLGeometry1DWithCPT::Assign(const TKObject& Source)
{
    const auto* src = dynamic_cast<const TPLGeometry1DWithCPT*>(&Source);
    if (!src) {
        TKObject::Assign(Source);
        return;
    }
    if (src == this) return;
    SetName(src->GetName());
    SetIndex(src->GetIndex());
    Profile->AssignProfile(src->Profile.get());
    CPT->Assign(*src->CPT);
    UnitWeightWater = src->UnitWeightWater;
}

void TPLGeometry1DWithCPT::ReadItem(TKTextReader& F, int& Version, TPLModel Model)
{
    SetName(F.ReadLine());
    // The name is set before the block is read because the message uses it. Other failures,
    // text-file errors included, leave here as EPLGeometryRangeError.
    try {
        Profile->ReadProfileBlock(F, Version, Model);
    } catch (const EPLGeometryRangeError&) {
        throw; // names the profile already
    } catch (const std::exception& e) {
        // A project holds many profiles (one with each CPT): the error names the one it is in.
        throw EPLGeometryRangeError("Profile '" + GetName() + "': " + e.what());
    }
}

void TPLGeometry1DWithCPT::WriteItem(TKTextWriter& F, int Position)
{
    F.WriteLine(Profile->GetName());
    Profile->WriteProfileBlock(F, CPT->GetName(), Position);
}

bool TPLGeometry1DWithCPT::WriteCPT(TKTextWriter& F)
{
    return CPT->WriteToTextFile(F);
}

bool FitProfileBottomToCPT(TPLGeometry1D& Profile, const TKCPTData& CPT)
{
    if (CPT.GetRowCount() == 0 || Profile.GetLayerCount() == 0) return false;
    return FitProfileBottomToCPT(Profile, CPT, CPT.GetBottomLevel());
}

bool FitProfileBottomToCPT(TPLGeometry1D& Profile, const TKCPTData& CPT, double CPTBottomLevel)
{
    const int n = Profile.GetLayerCount();
    if (CPT.GetRowCount() == 0 || n == 0) return false;
    const double c = CPTBottomLevel;
    const double b = Profile.GetBottomLevel();
    // With the last layer's top at -10 and b = -20, c = -15 lifts the bottom to -15; c = -8
    // changes nothing, as the layer would end above its own top.
    if (b > c || (b < c && c < Profile.GetTopLevel(n - 1))) {
        Profile.SetBottomLevel(c);
        return true;
    }
    return false;
}

double TPLGeometry1DWithCPT::GetTotalStress(double Level) const
{
    const TPLGeometry1D& p = *Profile;
    const int n = p.GetLayerCount();
    const double h = p.PhreaticLevel;
    double sigma = 0.0;
    if (n == 0) return sigma;
    if (h > p.GetTopLevel(0)) sigma = (h - p.GetTopLevel(0)) * UnitWeightWater;
    for (int k = 0; k < n; ++k) {
        const double t = p.GetTopLevel(k);
        // The last layer has no next top; Level - 0.1 makes Level > b true there, so the walk ends
        // in it.
        double b = k + 1 < n ? p.GetTopLevel(k + 1) : Level - 0.1;
        const bool last = Level > b;
        if (last) b = Level;
        if (const TKSoil* soil = p.GetLayerMaterial(k)) {
            // Tops 0 and -4, phreatic level -1, Level -3, dry 17, wet 19: 1 m dry plus 2 m wet
            // gives 17 + 38 = 55.
            if (h > t)
                sigma += (t - b) * soil->SoilGamWet;
            else if (h < b)
                sigma += (t - b) * soil->SoilGamDry;
            else
                sigma += (t - h) * soil->SoilGamDry + (h - b) * soil->SoilGamWet;
        }
        if (last) break;
    }
    return sigma;
}

double TPLGeometry1DWithCPT::GetPoreWaterPressure(bool WithExcessPorePressure, double Level) const
{
    const TPLGeometry1D& p = *Profile;
    const double h = p.PhreaticLevel;
    if (Level >= h || p.GetLayerCount() == 0) return 0.0;
    const double gw = UnitWeightWater;
    if (!(std::fabs(gw) > 1e-12)) return 0.0;
    const int k = p.LayerIndexAtLevel(Level);
    const double eT = WithExcessPorePressure ? p.GetExcessPorePressureAtTop(k) : 0.0;
    const double eB = WithExcessPorePressure ? p.GetExcessPorePressureAtBottom(k) : 0.0;
    if (k == p.GetLayerCount() - 1) return std::fabs(h + eT / gw - Level) * gw;
    const double t = std::min(p.GetTopLevel(k), h);
    const double b = p.GetTopLevel(k + 1);
    // Excess pressure is turned into metres of head and interpolated over the saturated part of
    // the layer. With gw 10, h 0, layer -2 to -6 and excess 0 to 20, the head at -4 is 1, so the
    // pressure is 50.
    const double piezometric = InterpolateLinear(t, h + eT / gw, b, h + eB / gw, Level);
    return std::fabs(piezometric - Level) * gw;
}

double TPLGeometry1DWithCPT::GetEffectiveStress(bool WithExcessPorePressure, double Level) const
{
    // A Level above the ground can make the total negative, hence the clamp; the difference itself
    // may still be negative.
    return std::max(GetTotalStress(Level), 0.0) - GetPoreWaterPressure(WithExcessPorePressure, Level);
}
