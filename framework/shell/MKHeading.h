// The main window's heading record: the range of program versions it applies to and its lines.
// The main window adds the product name as the first line, the product its internal identifier.
#pragma once

#include <string>
#include <vector>

class TKHeading {
public:
    std::string LowestVersion = "0.0.0.0";
    std::string HighestVersion = "99.99.99.99";
    std::vector<std::string> Lines;
};
