/*
 * Works out the axis scales of the CPT view, the CPT as it stands after an excavation, and the
 * bounds on the excavation level. Both axes get their step from ChooseAxisStep and are then
 * rounded outwards to a multiple of it; a step of 0 means that no axis could be made.
 * BuildReducedCPT copies an item's CPT and lets ComputeReducedValues overwrite the copy's columns,
 * so the item's own CPT is left alone.
 */
#include "PLCPTViewRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "MKCPTData.h"
#include "PLCPTData.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLNENFactors.h"
#include "PLQcReduction.h"

// Tries 10, 25 and 50 times rising powers of ten and returns the first, thus smallest, step that
// divides the range into 3 to 8 parts. With 3 decimals, 2 and -20 give a range of 2200200; 250000
// makes 8.8 parts and 500000 makes 4.4, so the step is 5.
double ChooseAxisStep(int Decimals, double Upper, double Lower)
{
    const double scale = std::pow(10.0, Decimals);
    // The one unit added here and taken off below keeps the range above zero when both levels are
    // equal.
    const double u = (Upper * scale + 1.0) * 100.0;
    const double l = (Lower * scale - 1.0) * 100.0;
    const double range = u - l;
    if (!std::isfinite(range) || !(range > 0.0))
        return 0.0;
    const double divisor = std::pow(10.0, Decimals + 2);
    for (int i = 0; i < 400; ++i) {
        const double power = std::pow(10.0, i);
        if (!std::isfinite(power))
            break;
        for (const double s : {10.0, 25.0, 50.0}) {
            const double step = s * power;
            const double count = range / step;
            if (count >= 3.0 && count <= 8.0)
                return step / divisor;
        }
    }
    return 0.0;
}

TPLDepthAxis ComputeDepthAxis(const TPLGeometry1DWithCPTList* Profiles)
{
    TPLDepthAxis axis;
    if (!Profiles || Profiles->Count() == 0)
        return axis;
    // If no profile supplies a level, these start values survive, the range is not finite and the
    // step becomes 0.
    double upper = -1.7e308, lower = 1.7e308;
    bool anyLayer = false;
    double highestTop = -1.7e308, lowestTop = 1.7e308;
    for (int i = 0; i < Profiles->Count(); ++i) {
        const TPLGeometry1DWithCPT* item = Profiles->GetItem(i);
        if (!item)
            continue;
        if (item->CPT && item->CPT->GetRowCount() > 0) {
            upper = std::max(upper, item->CPT->GetTopLevel());
            lower = std::min(lower, item->CPT->GetBottomLevel());
        }
        if (const TPLGeometry1D* p = item->Profile.get()) {
            for (int k = 0; k < p->GetLayerCount(); ++k) {
                anyLayer = true;
                highestTop = std::max(highestTop, p->GetTopLevel(k));
                lowestTop = std::min(lowestTop, p->GetTopLevel(k));
            }
            upper = std::max(upper, p->PhreaticLevel);
            lower = std::min(lower, p->PhreaticLevel);
        }
    }
    if (anyLayer) {
        upper = std::max(upper, highestTop);
        // Only layer tops are known, so the deepest layer is given a tenth of the distance between
        // the tops: tops at 0 and -20 reach down to -22.
        lower = std::min(lower, lowestTop - 0.1 * (highestTop - lowestTop));
    }
    axis.Step = ChooseAxisStep(3, upper, lower);
    if (!(axis.Step > 0.0)) {
        axis.Step = 0.0;
        return axis;
    }
    // Truncation goes towards zero, so the extra step keeps the end beyond the data for either
    // sign: with step 5, 2 becomes 5 and -7 becomes 0.
    axis.Top = (std::trunc(upper / axis.Step) + 1.0) * axis.Step;
    axis.Bottom = (std::trunc(lower / axis.Step) - 1.0) * axis.Step;
    return axis;
}

TPLValueAxis ComputeValueAxis(double Maximum)
{
    TPLValueAxis axis;
    axis.Step = ChooseAxisStep(3, Maximum, 0.0);
    if (!(axis.Step > 0.0)) {
        axis.Step = 0.0;
        return axis;
    }
    // A maximum of 18 gets step 2.5 and ends at 20.
    axis.End = (std::trunc(Maximum / axis.Step) + 1.0) * axis.Step;
    return axis;
}

bool IsInstalledBeforeExcavation(int TimeOrderType)
{
    switch (CPTTimeOrderRule(TimeOrderType).Order) {
    case toICE: // Install - CPT - Excavation
    case toIEC: // Install - Excavation - CPT
    case toCIE: // CPT - Install - Excavation
        return true;
    default:
        return false;
    }
}

// Reuses the columns of Reduced: water pressure takes the effective stress before the excavation,
// friction the stress after it, friction number the original qc, and qc the reduced value.
void ComputeReducedValues(const TPLGeometry1DWithCPT& Item, TPLModel Model, TKCPTData& Reduced)
{
    const TPLGeometry1D& profile = *Item.Profile;
    const bool excess = Model == TPLModel::TensionPiles;
    const auto sigma0 = [&](double z) { return Item.GetEffectiveStress(excess, z); };
    const int rows = Reduced.GetRowCount();
    const double ground = profile.GetLayerCount() > 0 ? profile.GetTopLevel(0) : -1.7e308;
    const double el = profile.ExcavationLevel;
    // Without layers the ground level is hugely negative, so that case also lands here: both
    // stresses are equal and qc stays unreduced.
    if (ground - el <= 0.0001) {
        for (int r = 1; r <= rows; ++r) {
            const double s = sigma0(Reduced.GetLevel(r));
            Reduced.SetWaterPressure(r, s);
            Reduced.SetFriction(r, s);
            Reduced.SetFrictionNumber(r, Reduced.GetQc(r));
        }
        return;
    }
    const int c = TPKCalcSupportBP::InsertExcavationLevel(Reduced, el);
    // Counted again because inserting the excavation level can add a row.
    const int count = Reduced.GetRowCount();
    for (int r = 1; r < c; ++r)
        Reduced.SetWaterPressure(r, sigma0(Reduced.GetLevel(r)));

    const int type = profile.QcReductionType;
    // The method numbers differ from the reduction types: 2 becomes 1, 1 becomes 3, and anything
    // else 2.
    const int method = type == 2 ? 1 : type == 1 ? 3 : 2;
    const bool installedBefore = Item.CPT && IsInstalledBeforeExcavation(Item.CPT->TimeOrderType);
    const double sigmaEL = sigma0(el);
    const double b = profile.DistanceEdgePileToExcavation;
    TPKNEN9097_1 nen;
    int first = c;
    // At the excavation level h would be 0 in the division b / h below, so this row is filled
    // directly and the loop starts one row deeper.
    if (type == 1) {
        Reduced.SetFrictionNumber(c, Reduced.GetQc(c));
        Reduced.SetQc(c, 0.0);
        Reduced.SetWaterPressure(c, sigma0(Reduced.GetLevel(c)));
        Reduced.SetFriction(c, 0.0);
        first = c + 1;
    }
    for (int r = first; r <= count; ++r) {
        const double z = Reduced.GetLevel(r);
        const double s0 = sigma0(z);
        double s1 = s0;
        if (type == 2) {
            const int layer = profile.GetLayerCount() > 0 ? profile.LayerIndexAtLevel(z) : -1;
            const double p = layer >= 0 ? profile.GetQcReduction(layer) : 0.0;
            s1 = (100.0 - p) * s0 * 0.01;
        } else if (type == 1) {
            const double h = el - z;
            const double beta = -std::atan(b / h);
            const double alpha = std::atan(std::fabs(b) / h) - beta;
            // Takes off a share of the stress at excavation level that fades with depth. For b
            // equal to h, alpha is pi/2 and the cosine 1, so the share is about 0.82; it nears 1
            // as b grows against h and is 0 for b = 0.
            s1 = s0 - (alpha + std::sin(alpha) * std::cos(alpha + 2.0 * beta)) * sigmaEL / std::numbers::pi;
        } else {
            s1 = s0 - sigmaEL;
        }
        const double qc = Reduced.GetQc(r);
        double reduced = qc;
        // A void qc is passed on unreduced, and only its stress is kept from going negative here.
        if (TKCPTData::IsValidValue(qc, Reduced.QcVoid))
            reduced = nen.ReduceQcForExcavation(s1, installedBefore, method, false, qc, s0);
        else if (s1 < 0.0)
            s1 = 0.0;
        Reduced.SetFrictionNumber(r, qc);
        Reduced.SetQc(r, reduced);
        Reduced.SetWaterPressure(r, s0);
        Reduced.SetFriction(r, s1);
    }
}

void BuildReducedCPT(const TPLGeometry1DWithCPT& Item, TPLModel Model, std::unique_ptr<TPLCPTData>& Reduced)
{
    // Cleared first, so an item without CPT or profile leaves null rather than an earlier result.
    Reduced.reset();
    if (!Item.CPT || !Item.Profile)
        return;
    auto copy = std::make_unique<TPLCPTData>();
    copy->Assign(*Item.CPT);
    // Stresses are computed only at rows, so gaps have to be filled before the values are.
    if (!TPLCPTData::HasDenseSampling(*copy))
        TPLCPTData::FillSamplingGaps(*copy);
    // Every column of the copy holds values from now on; a CPT of fewer columns gets them.
    copy->SetColumnCount(5);
    Reduced = std::move(copy);
    ComputeReducedValues(Item, Model, *Reduced);
}

double ExcavationLowerLimit(TPLModel Model, const TPLGeometry1DWithCPTList& Profiles, double MaxEquivalentDiameter)
{
    if (Model == TPLModel::BearingPiles)
        return CalcMinTrajectoryEnd(TPLModel::BearingPiles, Profiles, std::max(0.0, MaxEquivalentDiameter));
    if (Model == TPLModel::TensionPiles)
        return Profiles.GetMaxCPTBottomLevel() + 2.0;
    // Other models have no practical lower limit.
    return -1.7e308;
}

// Rounds to a whole level that is never below the limit: 3.2 and 3.0 give 4, -3.2 gives -3, and
// -3.0 stays -3.
double CorrectedExcavationLevel(double Limit)
{
    return Limit > 0.0 ? std::trunc(Limit) + 1.0 : std::trunc(Limit);
}

std::string ExcavationLevelTooLowMessage(double Limit)
{
    return fmt::format("The excavation level lies too low to perform a valid calculation! \r The lowest level "
                       "allowed is : {:.2f} [m] \r The level will be set above that level",
                       Limit);
}
