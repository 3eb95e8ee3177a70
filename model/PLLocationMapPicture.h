// Where the location map's picture of a project is, and whether it may be read.
#pragma once

#include <string>

class TPLGlobals;

// The picture file as TPLGlobals::FindLocationMapPicture finds it: the stored name, the name with
// "?" letters found again, or a file of that name in the input file's folder ('' when none is
// found). Why tells why a file found is refused (a pipe, a device, a file too large for a
// picture); '' when it can be read. The project stays as it is.
std::string LocateLocationMapPicture(const TPLGlobals& Project, std::string& Why);
