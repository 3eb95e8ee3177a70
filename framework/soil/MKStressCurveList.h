// An owning list of stress curves; one process-wide list exists (StressCurveList()).
#pragma once

#include <memory>
#include <string>

#include "MKList.h"
#include "MKStressCurve.h"

class TKStressCurveList : public TKList {
public:
    TKStressCurveList();

    // The column set-up of the list: the values a new curve gets by default.
    virtual void SetDefaults();

    TKStressCurve& GetCurve(int index) const { return ItemAs<TKStressCurve>(index); }

    // Index -1 appends a new curve, an existing Index a copy of that curve; any other Index
    // appends nothing.
    void AddNew(int SourceIndex) override;
    // The same, returning the position of the appended curve (-1 when none was appended).
    int AddNewCurve(int sourceIndex);
    // Inserts a copy of curve Index at Index (in front of the curve it copies); nothing when
    // there is no curve Index.
    void InsertCopy(int Index) override;
    // Appends Curve, or a new curve when Curve is null; returns its position.
    int AddCurve(std::unique_ptr<TKStressCurve> curve);
    // Appends a copy of every curve of Source, in order.
    void AddCopies(const TKStressCurveList& source);

    bool UseCharacteristicAndMean = true;
    bool UseNumberOfTests = true;
    const TKParameters* Parameters = nullptr; // not owned
    std::string SigmaName;
    std::string TauName;
    std::string TauCharacteristicName;
    std::string TauMeanName;
    std::string NumberOfTestsName;
    int MinPointCount = 2;
};
