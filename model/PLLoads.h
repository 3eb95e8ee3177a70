// Shallow-foundation load cases and their owning list, the "[LOADS]" section.
//
// A load block is twelve lines: the name, then the eleven values in field order, each with two
// decimals right-aligned in 9 characters (angle and excentricities) or 11 (loads), followed by
// a label that the reader skips. Positions name their load by number (the item index), so
// copies keep the numbers.
#pragma once

#include <memory>
#include <string>

#include "MKList.h"

class TPLLoad : public TKObject {
public:
    TPLLoad() { SetDefaults(); }
    static std::unique_ptr<TPLLoad> CreateCopy(const TPLLoad& Source);
    std::unique_ptr<TKObject> NewInstance() const override { return std::make_unique<TPLLoad>(); }

    double AngleOfLoad = 90.0;
    double EccentricityToFoundationLevelULS = 0.0;
    double EccentricityToFoundationLevelSLS = 0.0;
    double HorizontalLoadULS = 0.0;
    double HorizontalLoadSLS = 0.0;
    double EccentricityLatitudinalULS = 0.0;
    double EccentricityLatitudinalSLS = 0.0;
    double EccentricityLongitudinalULS = 0.0;
    double EccentricityLongitudinalSLS = 0.0;
    double VerticalLoadULS = 0.0;
    double VerticalLoadSLS = 0.0;

    // Name "Load (1)" (through SetName), angle 90, everything else 0.
    void SetDefaults();
    // The name, then the number and all eleven values; EKList when Source is no load.
    void Assign(const TKObject& Source) override;
    // Refuses (EPLTextNotStorable, name unchanged) a name the input file cannot store.
    void SetName(const std::string& Value) override;
    void ReadFromFile(TKTextReader& F, int Version) override;
    void WriteToFile(TKTextWriter& F, int Version) override;

    void SetAngleOfLoad(double Value) { AngleOfLoad = Value; }
    void SetEccentricityToFoundationLevelULS(double Value) { EccentricityToFoundationLevelULS = Value; }
    void SetEccentricityToFoundationLevelSLS(double Value) { EccentricityToFoundationLevelSLS = Value; }
    void SetHorizontalLoadULS(double Value) { HorizontalLoadULS = Value; }
    void SetHorizontalLoadSLS(double Value) { HorizontalLoadSLS = Value; }
    void SetEccentricityLatitudinalULS(double Value) { EccentricityLatitudinalULS = Value; }
    void SetEccentricityLatitudinalSLS(double Value) { EccentricityLatitudinalSLS = Value; }
    void SetEccentricityLongitudinalULS(double Value) { EccentricityLongitudinalULS = Value; }
    void SetEccentricityLongitudinalSLS(double Value) { EccentricityLongitudinalSLS = Value; }
    void SetVerticalLoadULS(double Value) { VerticalLoadULS = Value; }
    void SetVerticalLoadSLS(double Value) { VerticalLoadSLS = Value; }

    // "Each load must have a name!" + CR for an empty name; otherwise the range messages.
    void Validate(std::string& Msg) const;
};

class TPLLoadList : public TKList {
public:
    TPLLoadList();

    TPLLoad& GetLoad(int Index) const { return ItemAs<TPLLoad>(Index); }
    // Frees every item (last first), then appends a copy of each source item; a null Source
    // leaves the list empty.
    void Assign(const TPLLoadList* Source);
    // -1 appends a new default load, an existing Index a copy of it; the last item then gets
    // the number GetNextIndex.
    void AddNew(int SourceIndex) override;
    // A copy of item Index inserted at Index, given the number GetNextIndex.
    void InsertCopy(int Index) override;
    // "LOADS" + CR + the messages + CR; the loads themselves only when there are 1 to 200.
    void Validate(std::string& Msg) const;
};
