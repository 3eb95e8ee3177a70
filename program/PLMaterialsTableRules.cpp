/*
 * Links a project's model and profiles to its materials. Counting and renaming both walk the
 * profiles and find layers by material name, and both treat a null list as one without profiles.
 * The module number depends on the model alone.
 */
#include "PLMaterialsTableRules.h"

#include "MKUtils.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"

const TSL SPLMaterialNotApplicable{"N.A.", "N.A.", "N.A.", "N.A.", "N.A."};
const TSL SPLEmptySoilType{"Leeg soiltype is niet toegestaan.", "Empty soiltype is not allowed.",
                           "Empty soiltype is not allowed.", "Empty soiltype is not allowed.",
                           "Empty soiltype is not allowed."};
const TSL SPLRowWord{"rij ", "row ", "row ", "row ", "row "};

int MaterialModuleOfModel(TPLModel Model)
{
    // 8 serves bearing piles and also any model not named here.
    return Model == TPLModel::TensionPiles ? 9 : Model == TPLModel::ShallowFoundations ? 10 : 8;
}

int CountProfilesUsing(const TPLGeometry1DWithCPTList* Profiles, const std::string& Name)
{
    if (!Profiles)
        return 0;
    int n = 0;
    for (int i = 0; i < Profiles->Count(); ++i) {
        const TPLGeometry1D* profile = Profiles->GetProfile(i);
        if (!profile)
            continue;
        for (int l = 0; l < profile->GetLayerCount(); ++l)
            if (SameNameIgnoringCase(profile->GetMaterialName(l), Name)) {
                ++n;
                // One matching layer is enough: a profile with the material in three layers counts
                // once.
                break;
            }
    }
    return n;
}

void RenameMaterialsInProfiles(TPLGeometry1DWithCPTList* Profiles,
                               const std::vector<std::pair<std::string, std::string>>& Renames)
{
    if (!Profiles)
        return;
    // Through names no material has: first every old name parked, then every parked name given
    // its new one.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t k = 0; k < Renames.size(); ++k) {
            // Swapping A and B: the first pass turns A into "\x01" + "0" and B into "\x01" + "1",
            // the second turns these into B and A. Renaming directly would make every A a B and
            // then all of them A.
            const std::string parked = "\x01" + std::to_string(k);
            const std::string& from = pass == 0 ? Renames[k].first : parked;
            const std::string& to = pass == 0 ? parked : Renames[k].second;
            for (int i = 0; i < Profiles->Count(); ++i)
                if (TPLGeometry1D* profile = Profiles->GetProfile(i))
                    profile->RenameMaterial(from, to);
        }
}
