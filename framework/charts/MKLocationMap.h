// The background map of the top view as the project input file stores it: a picture file
// name and the world rectangle the picture covers, five lines between "[LOCATION MAP]" and
// "[END OF LOCATION MAP]":
//
//   C:\maps\site.jpg             the file name as it stands
//        100.000                 Left, Top, Right, Bottom, each in 12 characters with
//        200.000                 3 decimals; the reader takes the number at the start of
//        300.000                 each line and skips the rest
//        150.000
//
// The project root owns one (a new project has an empty one). The graph windows take the
// picture and rectangle from it.
#pragma once

#include <string>

#include "MKObject.h"

class TKTextReader;
class TKTextWriter;

class TKLocationMap : public TKObject {
public:
    TKLocationMap() = default;
    std::unique_ptr<TKObject> NewInstance() const override { return std::make_unique<TKLocationMap>(); }

    std::string FileName;
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;

    // File name and the four coordinates.
    void Assign(const TKObject& Source) override;
    void ReadFromText(TKTextReader& F);
    void WriteToText(TKTextWriter& F) const;
};
