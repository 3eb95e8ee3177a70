// The 26 soil descriptions of the table of characteristic values (NEN 9997-1 Table 2.b) that a
// user can add as materials: each row's main type, sub type and consistency, its characteristic
// values for a calculation model, its material name, soil type and colour.
//
//   TKNEN9997TableCharacValuesSoilProperties table;      // the default table file
//   TPLMaterialTable row;
//   row.SetRow(15, 0, table);                             // "Loam, ve san, stiff", bearing piles
//   AddMaterialTableRows({7, 7}, 0, table, soils);        // "Sand, clean, loose" (1) and (2)
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include "PLFoundationModel.h"

class TKNEN9997TableCharacValuesSoilProperties;
class TKSoil;
class TKSoilList;

class TPLMaterialTable {
public:
    static constexpr int kRowCount = 26;

    int MainType = 0;    // 0 Gravel, 1 Sand, 2 Loam, 3 Clay, 4 Peat
    int SubType = 0;     // 0 slightly silty .. 7 moderate preloaded
    int Consistency = 0; // 0 loose, 1 moderate, 2 stiff, 3 weak, 4 modstiff
    double GamDry = 0, GamWet = 0, Phi = 0;
    double Cohesion = 0, Fundrained = 0, Cc = 0, Ca = 0; // shallow foundations only

    // The three keys of Row (1..26; another row leaves them), then the values of the model's
    // column of Table: the second column for bearing piles (model 0), the first for the others.
    // A value the table does not define is -1.
    void SetRow(int Row, TPLModel Model, const TKNEN9997TableCharacValuesSoilProperties& Table);
    // The table column a model takes its values from.
    static int ValueColumn(TPLModel Model) { return Model == TPLModel::BearingPiles ? 1 : 0; }

    // Gravel 0, Sand 1, Loam 2 (very sandy loam 6, Sandy Loam), Clay 3, Peat 4.
    int GetSoilType() const;
    std::string GetMainTypeName() const;
    std::string GetSubTypeName() const;
    std::string GetSubTypeShortName() const;
    std::string GetConsistencyName() const;
    // Main type, short sub type and consistency joined by ", ".
    std::string GetMaterialName() const;

    // The colour a material of a soil type gets ($00BBGGRR).
    static std::int32_t SoilTypeColor(int SoilType);
    // The material of the row (name not yet made unique).
    std::unique_ptr<TKSoil> CreateSoil() const;
};

// One new material per row (in order) added to Target, named by the row and made unique in it
// (" (1)", " (2)" ...). The number of materials added.
int AddMaterialTableRows(const std::vector<int>& Rows, TPLModel Model, const TKNEN9997TableCharacValuesSoilProperties& Table,
                         TKSoilList& Target);
