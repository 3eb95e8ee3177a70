// The location map's side file ".vmx" and the checks of the location map dialog, without the
// dialog: the dialog's window holds a TPLLocationMapEdits and calls it.
//
// Side file: a plain text file beside the picture, named like it with the extension ".vmx",
// holding four real numbers ("." as decimal separator) separated by blanks, tabs or line ends:
// left (world X of the picture's left side), bottom, right, top [m]. Anything after the fourth
// number is ignored. The program reads side files; it never writes them.
//
//   TPLLocationMapEdits edits;
//   edits.Load(*project.LocationMap);                // the dialog's FormShow
//   edits.ChoosePicture("/maps/site.jpg");           // after the picture dialog: reads site.vmx
//   if (edits.Accept(ui)) edits.Store(*project.LocationMap);   // OK; messages shown on refusal
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "MKException.h"

class TKUserInterface;
class TKLocationMap;

// A side file that exists but cannot be read as four numbers (the message names the file).
PYLORA_EXCEPTION(EPLLocationMapFileError, Exception);

struct TPLLocationMapRect {
    double Left = 0.0;
    double Bottom = 0.0;
    double Right = 0.0;
    double Top = 0.0;
};

// The picture file name with its extension replaced by ".vmx".
std::string LocationMapSideFileName(const std::string& PictureFileName);
// The four numbers of the picture's side file; nothing when there is no side file.
// EPLLocationMapFileError for fewer than four numbers, a value that is no number or is not
// finite, or a file that cannot be read.
std::optional<TPLLocationMapRect> ReadLocationMapSideFile(const std::string& PictureFileName);

// The edits of the location map dialog.
class TPLLocationMapEdits {
public:
    // The right edge must lie at least this far beyond the left one (the same for top and bottom).
    static constexpr double kMinimumExtent = 0.005;
    // The range of each co-ordinate edit [m].
    static constexpr double kMinimumValue = -10000000.0;
    static constexpr double kMaximumValue = 10000000.0;
    // The decimals each co-ordinate edit shows, and the project file keeps.
    static constexpr int kDecimals = 3;

    std::string FileName;
    double Left = 0.0;
    double Right = 0.0;
    double Top = 0.0;
    double Bottom = 0.0;

    // The map's file name and co-ordinates.
    void Load(const TKLocationMap& Map);
    // Whether a file name is given: not empty once blanks and control characters (a pasted tab)
    // are trimmed from both ends. The one rule of the enabling and of the checks of OK.
    static bool NamesAPicture(const std::string& FileName);
    // The co-ordinate edits are enabled exactly when the file name names a picture.
    bool CoordinatesEnabled() const;
    // A co-ordinate as its edit shows it (rounded to kDecimals): a side file's further decimals
    // are not kept behind a value that does not show them.
    static double AsShown(double Value);
    // The chosen picture becomes the file name; its side file, when there is one, gives the four
    // co-ordinates as shown (all or none: EPLLocationMapFileError leaves them as they were, and the file
    // name is the chosen one).
    void ChoosePicture(const std::string& PictureFileName);
    // The OK checks in order: an empty (trimmed) file name checks nothing; otherwise
    // "Left must be smaller than Right." when Left > Right - 0.005 and, independently,
    // "Bottom must be smaller than Top." when Bottom > Top - 0.005.
    std::vector<std::string> Check() const;
    // Check, each message shown as an error; True when the dialog may close.
    bool Accept(TKUserInterface& UI) const;
    // The map takes the file name as it stands (not trimmed) and the four co-ordinates.
    void Store(TKLocationMap& Map) const;
};
