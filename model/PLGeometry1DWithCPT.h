// A soil profile paired with the CPT it was derived from: one item of the project's profile list
// (and of the calculation control's selected and unselected profiles). The item, its profile and
// its CPT carry the same name.
//
//   TPLGeometry1DWithCPT item;
//   item.UnitWeightWater = 10.0;                       // the list hands its value over
//   double sigma = item.GetEffectiveStress(false, -2.0); // kN/m2
#pragma once

#include <memory>
#include <string>

#include "MKObject.h"
#include "PLCPTData.h"
#include "PLGeometry1D.h"
#include "PLFoundationModel.h"

// The profile's bottom at its CPT's: with c the CPT's bottom level and b the profile's, b above c
// moves the bottom down to c; b below c moves it up to c when c still lies below the top of the
// last layer. A CPT without rows or a profile without layers changes nothing. The project file does
// not hold the bottom, so the completion of new profiles, the layers page and reading a project all
// derive it so. True when the bottom moved.
bool FitProfileBottomToCPT(TPLGeometry1D& Profile, const TKCPTData& CPT);
// The same where the CPT's bottom level (GetBottomLevel) is known already.
bool FitProfileBottomToCPT(TPLGeometry1D& Profile, const TKCPTData& CPT, double CPTBottomLevel);

class TPLGeometry1DWithCPT : public TKObject {
public:
    TPLGeometry1DWithCPT();
    ~TPLGeometry1DWithCPT() override;
    std::unique_ptr<TKObject> NewInstance() const override;

    std::unique_ptr<TPLGeometry1D> Profile;
    std::unique_ptr<TPLCPTData> CPT;
    double UnitWeightWater = 0.0; // [kN/m3]

    // The item keeps Name as given; the profile and the CPT cut it to 99 characters and trim it.
    void SetName(const std::string& Name) override;
    // Name, number, profile (AssignProfile), CPT and unit weight of water of Source.
    void Assign(const TKObject& Source) override;

    // The name line (untrimmed), then the profile block.
    void ReadItem(TKTextReader& F, int& Version, TPLModel Model);
    // The profile's name line, then the profile block naming the item's CPT and Position.
    void WriteItem(TKTextWriter& F, int Position);
    // The CPT in its own text form; false when that failed.
    bool WriteCPT(TKTextWriter& F);

    // Vertical stresses at Level [kN/m2] from the layers' dry and wet unit weights, the phreatic
    // level and the unit weight of water. A unit weight of water of 0 (never handed over) gives
    // no pore pressure rather than a division by zero.
    double GetTotalStress(double Level) const;
    double GetPoreWaterPressure(bool WithExcessPorePressure, double Level) const;
    double GetEffectiveStress(bool WithExcessPorePressure, double Level) const;
};
