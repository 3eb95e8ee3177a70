// The table of characteristic values of soil properties (NEN 9997-1), read from the data file
// "NEN6740Table1.dat":
//
//   TKNEN9997TableCharacValuesSoilProperties table;           // default file, read at once
//   if (!table.TableRead) ... report table.FileName
//   double phi = table.GetValue(1, 2, 1, 0, 9);              // Sand, clean, moderate, Phi
//   table.AddStandardSoils(soils, true);                      // standard soils, first column
//
// The file: the framework's ASCII file header, then lines of six blank-separated fields
//   main-type sub-type consistency parameter first-value second-value
// (for example "Sand Clean Moderate Phi 32.5 32.5"), keywords matched ignoring letter case,
// numbers with "." only. Empty lines and lines starting with "#" are skipped; a later line for
// the same cell and parameter overwrites an earlier one; values no line sets stay -1.0.
//
// A missing or unreadable file is no error (TableRead stays False). A malformed file raises
// ETable1Error "Error reading <file>\r\nLine <n>\r\n<cause>".
#pragma once
#include "MKException.h"
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TKSoilList;

// A malformed table file, or a soil description that names no table entry.
PYLORA_EXCEPTION(ETable1Error, Exception);

class TKNEN9997TableCharacValuesSoilProperties {
public:
    static constexpr int kMainCount = 5;
    static constexpr int kSubCount = 8;
    static constexpr int kConsistencyCount = 5;
    static constexpr int kColumnCount = 2;
    static constexpr int kParameterCount = 13;
    static constexpr double kUndefined = -1.0;
    // The name of the table file.
    static constexpr const char* kTableFileName = "NEN6740Table1.dat";

    // Parameter indices (the file keywords).
    enum TParameter : int {
        tpGamDry = 0,
        tpGamWet,
        tpQc,
        tpCp,
        tpCs,
        tpCc,
        tpCa,
        tpCsw,
        tpE,
        tpPhi,
        tpCohesion,
        tpFundrained,
        tpBeddingCon,
    };

    // Reads FileName; an empty name takes the default table file (DefaultFileName).
    explicit TKNEN9997TableCharacValuesSoilProperties(const std::string& FileName = {});

    // The default table file: "NEN6740Table1.dat" in the maker's common-files folder when it is
    // there, else in the program's data folder (letter case of the file name ignored). When
    // neither exists, the name it would have in the data folder.
    static std::string DefaultFileName();
    // The table file in Folder (letter case of the file name ignored); Folder / the file name
    // when there is none.
    static std::string FindTableFile(const std::filesystem::path& Folder);

    double GetValue(int Main, int Sub, int Consistency, int Column, int Parameter) const;

    static std::string GetMainTypeName(int Index);
    static std::string GetSubTypeName(int Index);
    static std::string GetSubTypeShortName(int Index);
    static std::string GetConsistencyName(int Index);
    static std::string GetParameterKeyword(int Index);
    // The soil type code of a main type: 1..4 unchanged, anything else 0 (gravel).
    static int MainTypeToSoilType(int Main);
    // The name of a standard soil: "Sand, clean, moderate" (main, short sub type, consistency).
    static std::string StandardSoilName(int Main, int Sub, int Consistency);
    // The colour of a cell's standard soil.
    static std::uint32_t CellColor(int Main, int Sub, int Consistency);
    // The 18 soil names the built-in classification rules refer to; fixed, whatever the file holds.
    static const std::vector<std::string>& DefaultClassificationSoilNames();

    // Splits "main, sub type, consistency" at its first two commas and matches the trimmed parts
    // against the display names, ignoring letter case; ETable1Error for a part that matches none.
    static void ParseSoilDescription(const std::string& Text, int& Main, int& Sub, int& Consistency);

    // The descriptions ("Sand, slightly silty, moderate") of the cells nearest to the given
    // cohesion and then friction angle; empty when the table was not read.
    std::vector<std::string> FindCohesionPhiMatches(int Column, double Cohesion, double Phi) const;

    // Adds the standard soils of column 0 (UseFirstValues) or 1 to SoilList, or refreshes the
    // table values of soils it holds by name already.
    void AddStandardSoils(TKSoilList& SoilList, bool UseFirstValues) const;

    // Whether a cell defines any value in Column.
    bool CellDefined(int Main, int Sub, int Consistency, int Column) const;

    bool TableRead = false;
    std::string FileName;
    std::string ErrorPrefix;
    std::vector<std::string> ClassificationSoilNames;

private:
    using TValues =
        std::array<double, static_cast<std::size_t>(
                               kMainCount* kSubCount* kConsistencyCount* kColumnCount* kParameterCount)>;
    static std::size_t Offset(int Main, int Sub, int Consistency, int Column, int Parameter);
    void Read();
    TValues Values{};
};
