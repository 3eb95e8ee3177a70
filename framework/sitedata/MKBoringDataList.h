// The owning list of boreholes of the profile editor: it creates, copies and numbers its
// boreholes and gives the level range they cover. It is drawn on the graph surface by
// DrawBoringList (MKBoringDrawing.h of the drawings), with an optional level scale.
#pragma once

#include <memory>

#include "MKBoring.h"
#include "MKList.h"

class TKBoringDataList : public TKList {
public:
    TKBoringDataList();
    ~TKBoringDataList() override;
    // An empty list made by the constructor, then AssignList(Source).
    static std::unique_ptr<TKBoringDataList> CreateCopy(const TKBoringDataList* Source);

    // -1: a new borehole; otherwise a copy of the borehole at SourceIndex. The new borehole's
    // index is GetNextIndex.
    void AddNew(int SourceIndex) override;
    // A copy of the borehole at Index inserted at Index; its index is GetNextIndex.
    void InsertCopy(int Index) override;

    // Index from 0, as GetItem.
    TKBoring* GetBoring(int Index) const;

    // DrawingEnabled := true, no selection.
    void ResetOptions();
    // Frees every borehole (the last first); then, for a Source, appends a copy of each of its
    // boreholes keeping its index, and takes over DrawingEnabled and the selection.
    void AssignList(const TKBoringDataList* Source);

    // The smallest bottom of the last layer (rounded to 0.001) over the boreholes with layers;
    // 1e9 when none has layers.
    double GetLowestLevel() const;
    // The largest top of layer 1 (rounded to 0.001) over the boreholes with layers; -1e9 when
    // none has layers.
    double GetHighestLevel() const;
    // The largest unrounded top of layer 1 over all boreholes (0.0 for one without layers);
    // -1.7e308 for an empty list.
    double GetHighestTop() const;
    // The smallest unrounded bottom of the last layer over the boreholes with layers; 1.7e308
    // when there is none.
    double GetLowestBottom() const;

    bool DrawingEnabled = true; // drawn only when set
    bool ShowLevelScale = false; // a level scale is drawn before the boreholes
};
