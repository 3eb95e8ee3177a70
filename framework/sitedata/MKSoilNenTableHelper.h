// The standard soils of the table of characteristic soil values: put into a soil collection, or
// refreshed where the collection holds them by name already, and listed by name.
//
//   TKSoilNenTableHelper::AddTableSoils(project.Soils, model != 0);  // tension piles / shallow
//                                                                   // foundations: first column
//
// Every operation is a class operation and keeps no state.
#pragma once
#include <string>
#include <vector>

class TKSoilList;

class TKSoilNenTableHelper {
public:
    TKSoilNenTableHelper() = delete;

    // Ends SoilList with "Undetermined", then adds or refreshes the standard soils of the table
    // file FileName (empty: the default table file) from column 0 (UseFirstValues) or 1. A
    // malformed table file raises ETable1Error; SoilList then holds the "Undetermined" soil and
    // is otherwise unchanged.
    static void AddTableSoilsFromFile(TKSoilList& SoilList, const std::string& FileName, bool UseFirstValues);
    static void AddTableSoils(TKSoilList& SoilList, bool UseFirstValues);
    // The default table file and its second column.
    static void AddTableSoilsDefault(TKSoilList& SoilList);
    // Whether Names holds Name, ignoring letter case.
    static bool ContainsName(const std::vector<std::string>& Names, const std::string& Name);
    // Names cleared, then "Undetermined" (interface language) and the standard soil names in the
    // table's order. FileName as for AddTableSoilsFromFile.
    static void GetStandardSoilNames(std::vector<std::string>& Names, const std::string& FileName = {});
};
