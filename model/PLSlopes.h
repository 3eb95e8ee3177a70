// Nearby slopes of shallow foundations and their owning list, the "[SLOPES]" section.
//
// A slope block is four lines: the name, then berm width, slope length and slope height with
// two decimals right-aligned in 6 characters, each followed by its label.
#pragma once

#include <memory>

#include "MKList.h"

class TPLSlope : public TKObject {
public:
    TPLSlope() { SetDefaults(); }
    static std::unique_ptr<TPLSlope> CreateCopy(const TPLSlope& Source);
    std::unique_ptr<TKObject> NewInstance() const override { return std::make_unique<TPLSlope>(); }

    double BermWidth = 0.0;
    double SlopeLength = 0.0;
    double SlopeHeight = 0.0;

    // Name "Slope (1)" (through SetName), three zeros.
    void SetDefaults();
    // Name, number and the three values; EKList when Source is no slope.
    void Assign(const TKObject& Source) override;
    // Refuses (EPLTextNotStorable, name unchanged) a name the input file cannot store.
    void SetName(const std::string& Value) override;
    void ReadFromFile(TKTextReader& F, int Version) override;
    void WriteToFile(TKTextWriter& F, int Version) override;

    void SetBermWidth(double Value) { BermWidth = Value; }
    void SetSlopeLength(double Value) { SlopeLength = Value; }
    void SetSlopeHeight(double Value) { SlopeHeight = Value; }
};

class TPLSlopeList : public TKList {
public:
    TPLSlopeList();

    TPLSlope& GetSlope(int Index) const { return ItemAs<TPLSlope>(Index); }
    void Assign(const TPLSlopeList* Source);
    void AddNew(int SourceIndex) override;
    void InsertCopy(int Index) override;
};
