/*
 * Fills the list with new, copied or handed-over curves, which TKList takes as its items. Copies
 * are made by TKStressCurve::CreateCopy, so a copy has its own rows and shares just the registry
 * pointer with its source.
 */
#include "MKStressCurveList.h"

#include "MKSoilParameters.h"

TKStressCurveList::TKStressCurveList()
{
    ItemClass = [] { return std::make_unique<TKStressCurve>(); };
    SetDefaults();
}

void TKStressCurveList::SetDefaults()
{
    // A throwaway curve supplies the values, so they cannot drift from TKStressCurve::SetDefaults;
    // making it needs a running soil start-up.
    const TKStressCurve defaults;
    UseCharacteristicAndMean = defaults.UseCharacteristicAndMean;
    UseNumberOfTests = defaults.UseNumberOfTests;
    Parameters = defaults.Parameters;
    SigmaName = defaults.SigmaName;
    TauName = defaults.TauName;
    TauCharacteristicName = defaults.TauCharacteristicName;
    TauMeanName = defaults.TauMeanName;
    NumberOfTestsName = defaults.NumberOfTestsName;
    MinPointCount = defaults.GetMinPointCount();
}

void TKStressCurveList::AddNew(int SourceIndex)
{
    AddNewCurve(SourceIndex);
}

int TKStressCurveList::AddNewCurve(int sourceIndex)
{
    if (sourceIndex == -1) return AddItem(std::make_unique<TKStressCurve>());
    if (sourceIndex >= 0 && sourceIndex < Count())
        return AddItem(TKStressCurve::CreateCopy(&GetCurve(sourceIndex)));
    return -1;
}

void TKStressCurveList::InsertCopy(int Index)
{
    // The copy is complete before InsertItem runs, so shifting the items cannot disturb its
    // source.
    if (Index >= 0 && Index < Count()) InsertItem(Index, TKStressCurve::CreateCopy(&GetCurve(Index)));
}

int TKStressCurveList::AddCurve(std::unique_ptr<TKStressCurve> curve)
{
    if (!curve) curve = std::make_unique<TKStressCurve>();
    return AddItem(std::move(curve));
}

void TKStressCurveList::AddCopies(const TKStressCurveList& source)
{
    const int n = source.Count(); // a list may copy itself: only the curves present now
    for (int i = 0; i < n; ++i)
        AddItem(TKStressCurve::CreateCopy(&source.GetCurve(i)));
}
