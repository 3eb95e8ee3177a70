#include "StandinCalc.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

#include "MKTextFile.h"
#include "MPKCalculationWarnings.h"
#include "MPLDumpSectionWriter.h"
#include "MPLFootNoteWarnings.h"

namespace standin {

// The stand-in's numbers (for exercising the program only, no design rules):
//   tip resistance   Rb = 1000 * mean qc [MPa] over the band tip + 8 D .. tip - 4 D * base area;
//   shaft resistance Rs = 1000 * perimeter * sum of sleeve friction [MPa] * dz from head to tip;
//   settlement       s [mm] = 1000 * (F * L / (E * A) + D * F / (10 * Rc)), E = 30 GPa;
//   shallow footing  R = base area * 1000 * mean qc over one width below the base / 10,
//                    s [mm] = 1000 * F * B / (A * 3000 * mean qc).

namespace {

constexpr double kE = 3.0e7;         // [kPa]
constexpr double kUnitWeight = 25.0; // pile material [kN/m3]
// The correlation factor and the partial factors of the design values.
constexpr double kXi3 = 1.39;
constexpr double kXi4 = 1.35;
constexpr double kGammaB = 1.2;
constexpr double kGammaS = 1.2;
constexpr int kMaxLevels = kDumpMaxLevels;

double MeanQc(const Cpt& C, double Top, double Bottom)
{
    if (Top < Bottom) std::swap(Top, Bottom);
    double sum = 0.0;
    int n = 0;
    for (const CptRow& r : C.Rows)
        if (r.HasQc && r.Level <= Top && r.Level >= Bottom) {
            sum += r.Qc;
            ++n;
        }
    if (n > 0) return sum / n;
    // No row in the band: the nearest row with a measured qc.
    double best = 0.0, dist = 1e300;
    for (const CptRow& r : C.Rows) {
        if (!r.HasQc) continue;
        const double d = std::min(std::abs(r.Level - Top), std::abs(r.Level - Bottom));
        if (d < dist) {
            dist = d;
            best = r.Qc;
        }
    }
    return best;
}

// Sum of sleeve friction times length [MPa m] between Top and Bottom, over the rows with a
// measured friction (a run of unmeasured rows is bridged by its measured neighbours).
double Friction(const Cpt& C, double Top, double Bottom)
{
    if (Top < Bottom) std::swap(Top, Bottom);
    double sum = 0.0;
    const CptRow* previous = nullptr;
    for (const CptRow& row : C.Rows) {
        if (!row.HasFriction) continue;
        if (previous) {
            const double a = std::max(previous->Level, row.Level);
            const double b = std::min(previous->Level, row.Level);
            const double len = std::min(a, Top) - std::max(b, Bottom);
            if (len > 0.0) sum += len * 0.5 * (previous->Friction + row.Friction);
        }
        previous = &row;
    }
    return sum;
}

double LowestLevel(const Cpt& C)
{
    double low = C.GroundLevel;
    for (const CptRow& r : C.Rows)
        low = std::min(low, r.Level);
    return low;
}

std::vector<double> Trajectory(const Project& P)
{
    double top = P.StartTrajectory, bottom = P.EndTrajectory;
    if (top < bottom) std::swap(top, bottom);
    const double step = P.TrajectoryInterval > 0.0 ? P.TrajectoryInterval : 0.25;
    std::vector<double> levels;
    for (int i = 0; i < kMaxLevels; ++i) {
        const double level = top - step * i;
        if (level < bottom - 1e-9) break;
        levels.push_back(std::round(level * 1000.0) / 1000.0);
    }
    return levels;
}

std::string Mm(double Value)
{
    return TPLDumpSectionWriter::NumberText(std::round(Value * 10.0) / 10.0);
}

double HeadLevel(const Project& P, const Profile& Prof)
{
    if (!P.Piles.empty()) return P.Piles.front().HeadLevel;
    return Prof.CPT ? Prof.CPT->GroundLevel : 0.0;
}

double MaxLoad(const Project& P, bool Uls)
{
    double load = 0.0;
    for (const PilePosition& p : P.Piles)
        load = std::max(load, Uls ? p.LoadULS : p.LoadSLS);
    return load > 0.0 ? load : P.RequiredNet;
}

// A force [kN] rounded for a whole-number column of the results. The columns hold 32 bits; a
// force beyond them fails the run with its reason rather than wrapping into another number.
std::int32_t Rounded(double V)
{
    const double r = std::round(V);
    if (!(std::abs(r) <= 2147483647.0))
        throw std::runtime_error("a resistance of " + TPLDumpSectionWriter::NumberText(r) +
                                 " kN lies outside what the results can hold; check the CPT values.");
    return static_cast<std::int32_t>(r);
}

// ---- Sections -------------------------------------------------------------------------------

// The averaged pile factors per CPT and the factors of the design values.
TPLDumpPileFactors PileFactors(const Project& P, int Cpts)
{
    TPLDumpPileFactors f;
    int c = 0;
    for (const Profile& prof : P.Profiles)
        if (prof.CPT && c < Cpts) f.NENFactors.push_back({++c, 0.010, 0.0075, 0.7, prof.CPT->Name});
    f.EC7 = TPLDumpEC7Parameters{kXi3, kXi4, kGammaB, kGammaS, true};
    return f;
}

TPLDumpDesignLevels DesignLevels(const Project& P, const std::vector<double>& Levels)
{
    TPLDumpDesignLevels d;
    const Section& type = P.PileTypes.front();
    d.PileTypeName = type.Name;
    const double uls = MaxLoad(P, true), sls = MaxLoad(P, false);
    for (double level : Levels) {
        ResultRecBP rec;
        rec.Level = level;
        double minRc = 1e300, minRcd = 1e300, maxS1 = 0.0, maxS2 = 0.0;
        int j = 0;
        for (const Profile& prof : P.Profiles) {
            if (!prof.CPT || j >= kDumpMaxCPTs) continue;
            const PileResult r = PileAt(*prof.CPT, type, HeadLevel(P, prof), level, uls, sls);
            ResForceRec& f = rec.Forces[static_cast<std::size_t>(++j)];
            f.NameLS1B = f.NameLS2 = prof.CPT->Name;
            // STR/GEO with the correlation and partial factors, the serviceability state without.
            f.RsdLS1B = std::round(r.Rs / (kXi3 * kGammaS));
            f.RbdLS1B = std::round(r.Rb / (kXi3 * kGammaB));
            f.RcdLS1B = f.RsdLS1B + f.RbdLS1B;
            f.RsdLS2 = std::round(r.Rs);
            f.RbdLS2 = std::round(r.Rb);
            f.RcdLS2 = f.RsdLS2 + f.RbdLS2;
            f.Xi3Used = true;
            minRc = std::min(minRc, r.Rc);
            minRcd = std::min(minRcd, f.RcdLS1B);
            maxS1 = std::max(maxS1, r.SettlementULS);
            maxS2 = std::max(maxS2, r.SettlementSLS);
        }
        rec.CPTCount = j;
        rec.MaxBearingCapacity = j > 0 ? Rounded(minRc) : 0;
        rec.SettlementSTRGEO = Mm(maxS1);
        rec.SettlementSLS = Mm(maxS2);
        rec.EQUPassed = true;
        rec.STRGEOPassed = j > 0 && minRcd >= uls && maxS1 <= 1000.0 * P.WReqULS;
        rec.SLSPassed = j > 0 && maxS2 <= 1000.0 * P.WReqSLS;
        d.Levels.push_back(rec);
    }
    d.Factors = PileFactors(P, kDumpMaxCPTs);
    return d;
}

TPLDumpPrelSection PrelSection(const Project& P, int Kind, const std::vector<double>& Levels)
{
    TPLDumpPrelSection s;
    s.PileTypeCount = static_cast<int>(std::min<std::size_t>(P.PileTypes.size(), kDumpMaxPileTypes));
    s.LevelCount = Kind == 2 ? static_cast<int>(Levels.size()) : 0;
    int cpts = 0;
    for (const Profile& prof : P.Profiles)
        if (prof.CPT) ++cpts;
    s.RowCount = std::min(cpts, kDumpMaxCPTs);
    for (int t = 0; t < s.PileTypeCount; ++t) {
        const Section& type = P.PileTypes[static_cast<std::size_t>(t)];
        TPLDumpPrelPile pile;
        pile.Intro = {type.Name, 1.0, 1.0};
        const int levelCount = Kind == 2 ? static_cast<int>(Levels.size()) : 1;
        for (int lv = 0; lv < levelCount; ++lv) {
            int c = 0;
            for (const Profile& prof : P.Profiles) {
                if (!prof.CPT || c >= s.RowCount) continue;
                ++c;
                double level = Kind == 2 ? Levels[static_cast<std::size_t>(lv)] : prof.PileTipLevel;
                if (Kind == 4) {
                    // The highest trajectory level whose net capacity reaches the requirement.
                    level = Levels.empty() ? prof.PileTipLevel : Levels.back();
                    for (double l : Levels)
                        if (PileAt(*prof.CPT, type, HeadLevel(P, prof), l, 0, 0).Rc / (kXi3 * kGammaB) >=
                            P.RequiredNet) {
                            level = l;
                            break;
                        }
                }
                bool found = Kind != 4;
                if (Kind == 4)
                    for (double l : Levels)
                        if (PileAt(*prof.CPT, type, HeadLevel(P, prof), l, 0, 0).Rc / (kXi3 * kGammaB) >= P.RequiredNet) {
                            found = true;
                            break;
                        }
                const PileResult r = PileAt(*prof.CPT, type, HeadLevel(P, prof), level, 0, 0);
                TPLDumpPrelRow row;
                row.LevelIndex = Kind == 2 ? lv + 1 : 0;
                row.CPTIndex = c;
                // No level of the trajectory reaches the required capacity: the deepest is shown.
                row.LevelText = found ? TPLDumpSectionWriter::NumberText(level) : "*******";
                // Sums are taken in floating point and checked as they enter the 32-bit columns.
                const double rbd = std::round(r.Rb / (kXi3 * kGammaB)), rsd = std::round(r.Rs / (kXi3 * kGammaS));
                row.Rb = Rounded(Kind == 4 ? rbd : r.Rb);
                row.Rs = Rounded(Kind == 4 ? rsd : r.Rs);
                row.RcCalMax = Kind == 4 ? 0 : Rounded(r.Rc);
                row.RcD = Kind == 4 ? 0 : Rounded(rbd + rsd);
                row.FnsfK = 0;
                row.FnsfD = 0;
                row.RcNetD = Rounded(rbd + rsd - row.FnsfD);
                row.GroundLevel = prof.CPT->GroundLevel;
                row.CPTName = prof.CPT->Name;
                pile.Rows.push_back(row);
            }
        }
        pile.Factors = PileFactors(P, s.RowCount);
        s.Piles.push_back(std::move(pile));
    }
    return s;
}

// The figures the load-settlement curve of a verified pile is drawn from: the load of the limit
// state, the calculated (unfactored) tip and shaft resistances of the pile, and the tip's share of
// the load, in proportion to the resistances.
struct CurveFigures {
    double Fc = 0.0, RbMax = 0.0, RsMax = 0.0, Rbd = 0.0;
};

constexpr double kNoCurveSettlement = 99.0; // [m]

CurveFigures CurveFiguresOf(const PileResult& R, double Load)
{
    CurveFigures c;
    c.Fc = std::round(Load);
    c.RbMax = std::round(R.Rb);
    c.RsMax = std::round(R.Rs);
    const double total = c.RbMax + c.RsMax;
    c.Rbd = total > 0.0 ? std::round(c.Fc * c.RbMax / total) : 0.0;
    return c;
}

std::unique_ptr<TPLDumpPileVerification> PileVerification(const Project& P, const Section& Type)
{
    auto v = std::make_unique<TPLDumpPileVerification>();
    TVerificationResults& r = v->Results;
    const double uls = MaxLoad(P, true), sls = MaxLoad(P, false);
    int c = 0;
    int governing[2] = {0, 0};
    double minRc = 1e300, sumRc = 0.0, maxS1 = -1.0, maxS2 = -1.0;
    for (const Profile& prof : P.Profiles) {
        if (!prof.CPT || c >= kDumpMaxCPTs) continue;
        const PileResult pr = PileAt(*prof.CPT, Type, HeadLevel(P, prof), prof.PileTipLevel, uls, sls);
        const auto at = static_cast<std::size_t>(++c);
        VerificationSondRec& s = r.SondResults[at];
        s.CPTName = prof.CPT->Name;
        s.SondInt = c;
        s.SondValues = {
            0.0, std::round(pr.Rb), std::round(pr.Rs), std::round(pr.Rc), pr.SettlementULS, pr.SettlementSLS};
        r.ShaftLS1B[at] = std::round(pr.Rs / (kXi3 * kGammaS));
        r.PointLS1B[at] = std::round(pr.Rb / (kXi3 * kGammaB));
        r.ShaftLS2[at] = std::round(pr.Rs);
        r.PointLS2[at] = std::round(pr.Rb);
        minRc = std::min(minRc, pr.Rc);
        sumRc += pr.Rc;
        if (pr.SettlementULS > maxS1) governing[0] = c;
        if (pr.SettlementSLS > maxS2) governing[1] = c;
        maxS1 = std::max(maxS1, pr.SettlementULS);
        maxS2 = std::max(maxS2, pr.SettlementSLS);
    }
    // The governing pile carries the largest load; its settlement components at the governing CPT:
    // the point settlement sb and the elastic shortening sel;d (no group settlement s2 and no
    // negative skin friction in the stand-in).
    int pile = 0;
    for (std::size_t k = 0; k < P.Piles.size(); ++k)
        if (pile == 0 || P.Piles[k].LoadULS > P.Piles[static_cast<std::size_t>(pile - 1)].LoadULS)
            pile = static_cast<int>(k) + 1;
    for (int ls = 0; ls < 2; ++ls) {
        const int at = governing[ls];
        const Profile* prof = nullptr;
        for (int k = 0, n = 0; k < static_cast<int>(P.Profiles.size()); ++k)
            if (P.Profiles[static_cast<std::size_t>(k)].CPT && ++n == at) prof = &P.Profiles[static_cast<std::size_t>(k)];
        double sb = 0.0, sel = 0.0;
        CurveFigures curve;
        if (prof) {
            const double load = ls == 0 ? uls : sls;
            const PileResult pr = PileAt(*prof->CPT, Type, HeadLevel(P, *prof), prof->PileTipLevel, load, load);
            const double d = Type.Width > 0.0 ? Type.Width : 0.3;
            sb = pr.Rc > 0.0 ? d * load / (10.0 * pr.Rc) : 0.0;
            sel = Type.Area > 0.0 ? load * std::max(HeadLevel(P, *prof) - prof->PileTipLevel, 0.0) / (kE * Type.Area) : 0.0;
            curve = CurveFiguresOf(pr, load);
            // A design load above the resistances: no curve (the settlement's 99 m marker).
            if (curve.RbMax + curve.RsMax < load) sb = kNoCurveSettlement;
        }
        r.GoverningIndices[static_cast<std::size_t>(1 + 2 * ls)] = pile;
        r.GoverningIndices[static_cast<std::size_t>(2 + 2 * ls)] = at;
        // The load-settlement curve's figures: Fc;tot;i;d, Rb;max;i, Rs;max;i, Rb;i;d, then sb.
        const std::size_t c0 = ls == 0 ? 1 : 9;
        r.GoverningValues[c0] = curve.Fc;
        r.GoverningValues[c0 + 1] = curve.RbMax;
        r.GoverningValues[c0 + 2] = curve.RsMax;
        r.GoverningValues[c0 + 3] = curve.Rbd;
        const std::size_t v0 = ls == 0 ? 5 : 13;
        r.GoverningValues[v0] = sb;
        r.GoverningValues[v0 + 1] = sel;
        r.GoverningValues[v0 + 2] = 0.0;
        r.GoverningValues[v0 + 3] = 0.0;
    }
    // The largest shaft tension of the governing pile [N/mm2].
    r.NegSkinFriction[1] = Type.Area > 0.0 ? uls / Type.Area / 1000.0 : 0.0;
    r.NegSkinFriction[2] = Type.Area > 0.0 ? sls / Type.Area / 1000.0 : 0.0;
    r.RigidityCode = 1;
    r.VerifInt2 = std::max(c, 1);
    r.VerifInt3 = std::max(static_cast<int>(P.Piles.size()), 1);
    r.Beta = 1.0;
    r.ShapeFactorS = 1.0;
    r.VerifReal1 = uls;
    r.VerifReal2 = c > 0 ? std::round(minRc) : 0.0;
    r.VerifReal3 = c > 0 ? std::round(sumRc / c) : 0.0;
    r.Summary.SdSTRGEO = std::max(maxS1, 0.0) / 1000.0;
    r.Summary.SdSLS = std::max(maxS2, 0.0) / 1000.0;
    r.Summary.SreqSTRGEO = P.WReqULS;
    r.Summary.SreqSLS = P.WReqSLS;
    r.Summary.SumCode1 = maxS1 / 1000.0 <= P.WReqULS ? 1 : 2;
    r.Summary.SumCode2 = maxS2 / 1000.0 <= P.WReqSLS ? 1 : 2;
    v->SondCount = c;
    v->LimitStateCount = c;
    v->Factors = PileFactors(P, c);
    return v;
}

TPLDumpTensionSection TensionSection(const Project& P, int Kind, const std::vector<double>& Levels)
{
    TPLDumpTensionSection t;
    t.Kind = Kind;
    t.PileTypeCount = static_cast<int>(std::min<std::size_t>(P.PileTypes.size(), kDumpMaxPileTypes));
    t.PileGroupCount = 1;
    if (P.Piles.empty()) t.PileGroups.push_back({1, "1"});
    for (const PilePosition& p : P.Piles)
        if (t.PileGroups.size() < static_cast<std::size_t>(kDumpMaxPileGroups))
            t.PileGroups.push_back({1, p.Name});
    std::vector<const Profile*> profiles;
    for (const Profile& prof : P.Profiles)
        if (prof.CPT && profiles.size() < static_cast<std::size_t>(kDumpMaxCPTs)) profiles.push_back(&prof);
    t.CPTCount = static_cast<int>(profiles.size());
    double tension = 0.0;
    for (const PilePosition& p : P.Piles)
        tension = std::max(tension, p.MaxTension);
    for (int ti = 0; ti < t.PileTypeCount; ++ti) {
        const Section& type = P.PileTypes[static_cast<std::size_t>(ti)];
        std::vector<double> levels = Kind == 8 ? std::vector<double>{} : Levels;
        if (Kind == 8 || levels.empty()) {
            levels.clear();
            levels.push_back(profiles.empty() ? 0.0 : profiles.front()->PileTipLevel);
        }
        std::vector<double> minRt(levels.size(), 1e300), sumRt(levels.size(), 0.0);
        for (std::size_t c = 0; c < profiles.size(); ++c) {
            TResultInfoKsiRec info;
            info.Number = static_cast<int>(t.InfoKsi.size()) + 1;
            info.CPTIndex = static_cast<int>(c) + 1;
            info.PileTypeIndex = ti + 1;
            info.PileGroupIndex = 1;
            info.LevelCount = static_cast<int>(levels.size());
            info.AlphaTOverall = info.AlphaTSandGravel = info.AlphaTClayPeatLoam = 1.0;
            info.InfoText1 = profiles[c]->CPT->Name;
            info.InfoText2 = type.Name;
            t.InfoKsi.push_back(info);
            const double head = HeadLevel(P, *profiles[c]);
            for (std::size_t lv = 0; lv < levels.size(); ++lv) {
                const PileResult r = PileAt(*profiles[c]->CPT, type, head, levels[lv], tension, tension);
                const double weight = kUnitWeight * type.Area * std::max(head - levels[lv], 0.0);
                ResultKsiRec k;
                k.InfoRef = info.Number;
                k.LevelIndex = static_cast<int>(lv) + 1;
                k.Values = {0.0, levels[lv], std::round(r.Rs), std::round(r.Rs), std::round(weight), 0.0, 0.0,
                            0.0, 0.0};
                t.ResultsKsi3.push_back(k);
                t.ResultsKsi4.push_back(k);
                minRt[lv] = std::min(minRt[lv], r.Rs + weight);
                sumRt[lv] += r.Rs + weight;
            }
        }
        TResultInfoOverallRec oi;
        oi.Number = static_cast<int>(t.InfoOverall.size()) + 1;
        oi.PileTypeIndex = ti + 1;
        oi.PileGroupIndex = 1;
        oi.LevelCount = static_cast<int>(levels.size());
        oi.PileTypeName = type.Name;
        t.InfoOverall.push_back(oi);
        for (std::size_t lv = 0; lv < levels.size(); ++lv) {
            TResultOverallRec o;
            o.InfoRef = oi.Number;
            o.LevelIndex = static_cast<int>(lv) + 1;
            const double n = profiles.empty() ? 1.0 : static_cast<double>(profiles.size());
            const double min = profiles.empty() ? 0.0 : std::round(minRt[lv]);
            o.Values = {0.0, levels[lv], min, std::round(sumRt[lv] / n), min, 0.0, 0.0, 0.0};
            o.KsiUsedText = "ksi3";
            t.Overall.push_back(o);
        }
    }
    t.Parameters = TPLDumpTensionParameters{1.0, 1.0, 1.0};
    return t;
}

std::unique_ptr<TVerificationResults> TensionVerification(const Project& P)
{
    auto v = std::make_unique<TVerificationResults>();
    double tension = 0.0, minRt = 1e300;
    for (const PilePosition& p : P.Piles)
        tension = std::max(tension, p.MaxTension);
    for (const Profile& prof : P.Profiles)
        if (prof.CPT)
            for (const Section& type : P.PileTypes) {
                const double head = HeadLevel(P, prof);
                const PileResult r = PileAt(*prof.CPT, type, head, prof.PileTipLevel, tension, tension);
                minRt =
                    std::min(minRt, r.Rs + kUnitWeight * type.Area * std::max(head - prof.PileTipLevel, 0.0));
            }
    if (minRt > 1e299) minRt = 0.0;
    v->RigidityCode = 1;
    v->VerifReal1 = std::round(minRt);
    v->VerifReal2 = tension;
    v->VerifReal3 = minRt > 0.0 ? tension / minRt : 0.0;
    // The governing pile carries the largest tension; its rise at the first profile with a CPT is
    // the elastic elongation of the pile (no point or group component in the stand-in).
    int pile = 0, profile = 0;
    for (std::size_t k = 0; k < P.Piles.size(); ++k)
        if (pile == 0 || P.Piles[k].MaxTension > P.Piles[static_cast<std::size_t>(pile - 1)].MaxTension)
            pile = static_cast<int>(k) + 1;
    for (std::size_t k = 0; k < P.Profiles.size() && profile == 0; ++k)
        if (P.Profiles[k].CPT) profile = static_cast<int>(k) + 1;
    double rise = 0.0, sb = 0.0;
    CurveFigures curve;
    if (profile > 0 && !P.PileTypes.empty()) {
        const Profile& prof = P.Profiles[static_cast<std::size_t>(profile - 1)];
        const Section& type = P.PileTypes.front();
        const double head = HeadLevel(P, prof);
        if (type.Area > 0.0) rise = tension * std::max(head - prof.PileTipLevel, 0.0) / (kE * type.Area);
        // The load-rise curve: the shaft alone carries the tension (no tip part); the base rises
        // in proportion to the share of the shaft resistance the tension takes.
        const PileResult pr = PileAt(*prof.CPT, type, head, prof.PileTipLevel, tension, tension);
        curve.Fc = std::round(tension);
        curve.RsMax = std::round(pr.Rs);
        const double d = type.Width > 0.0 ? type.Width : 0.3;
        sb = curve.RsMax > 0.0 ? d * tension / (10.0 * curve.RsMax) : 0.0;
        // A tension above the shaft resistance: no curve (the settlement's 99 m marker).
        if (curve.RsMax < tension) sb = kNoCurveSettlement;
    }
    // The stand-in knows one tension load: both limit states carry the same figures.
    for (std::size_t ls = 0; ls < 2; ++ls) {
        v->GoverningIndices[1 + 2 * ls] = pile;
        v->GoverningIndices[2 + 2 * ls] = profile;
        const std::size_t c0 = ls == 0 ? 1 : 9;
        v->GoverningValues[c0] = curve.Fc;
        v->GoverningValues[c0 + 1] = curve.RbMax;
        v->GoverningValues[c0 + 2] = curve.RsMax;
        v->GoverningValues[c0 + 3] = curve.Rbd;
        v->GoverningValues[c0 + 4] = sb;
        v->GoverningValues[c0 + 5] = rise;
    }
    // The rise of the pile head: the base's and the pile's own elongation.
    const double total = rise + (sb < kNoCurveSettlement ? sb : 0.0);
    v->Summary.SdSTRGEO = total;
    v->Summary.SdSLS = total;
    v->Summary.SreqSTRGEO = P.WReqULS;
    v->Summary.SreqSLS = P.WReqSLS;
    return v;
}

// The figures of one shallow-foundation element, by simple formulas from the mean qc below its base.
struct SFElement {
    std::size_t Index = 0; // 1-based
    double X = 0.0, Y = 0.0;
    double S1 = 0.0, S2 = 0.0; // settlement (s1 + s2) [m] for STR/GEO and SLS
};

std::unique_ptr<TVerificationSFResults> SFVerification(const Project& P)
{
    auto v = std::make_unique<TVerificationSFResults>();
    TVerificationSFResults& r = *v;
    const bool design = !P.Verification;
    const bool optimise = design && P.SubType == "SubOptimizeDimensions";
    std::vector<SFElement> elements;
    int i = 0;
    for (const FoundationPosition& f : P.Foundations) {
        if (i >= kDumpMaxFoundations) break;
        const Section* type = nullptr;
        for (const Section& s : P.FoundationTypes)
            if (s.Name == f.Type) type = &s;
        const Load* load = nullptr;
        for (const Load& l : P.Loads)
            if (l.Name == f.LoadName) load = &l;
        const Profile* prof = nullptr;
        for (const Profile& p : P.Profiles)
            if (p.Name == f.ProfileName) prof = &p;
        if (!type || !load || !prof || !prof->CPT) continue;
        const auto at = static_cast<std::size_t>(++i);
        const double width = std::max(type->Width, 0.01);
        // A strip per metre of its length.
        const bool strip = type->Kind == 2;
        const double length = strip ? 1.0 : std::max(type->Length, width);
        const double area = std::max(type->Area, 1e-4);
        const double base = prof->CPT->GroundLevel - prof->PlacementDepth;
        const double qc = std::max(MeanQc(*prof->CPT, base, base - width), 0.01); // [MPa]
        const bool cohesive = qc < 1.5;
        const double cud = 1000.0 * qc / 15.0 / 1.5;               // [kPa]
        const double phi = std::clamp(20.0 + 4.0 * qc, 20.0, 40.0); // [deg]
        const double vd = load->LoadULS;
        const double hd = std::abs(load->HorizontalULS);
        const double rdDrained = area * 100.0 * qc;       // [kN]
        const double rdUndrained = area * 5.14 * cud;     // [kN]
        const double rdPunch = 0.8 * rdDrained;
        const double stiffness = 3000.0 * qc * area / width; // [kN/m]
        const double s1ULS = vd / stiffness, s1SLS = load->LoadSLS / stiffness;

        SFFoundationResultRec& e = r.Foundations[at];
        e.Code1 = cohesive ? 1 : 0; // undrained case A on cohesive soil, none otherwise
        e.Code2 = 1;
        e.Values[1] = length;
        e.Values[2] = width;
        e.Values[3] = area;
        e.Values[4] = phi;
        e.Values[5] = cohesive ? 0.5 * width * cud : 0.0;
        // Squeeze is checked on cohesive soil only; Vd;sq (6) against Rd;sq (7).
        e.Values[6] = cohesive ? vd : 0.0;
        e.Values[7] = cohesive ? 1.2 * rdUndrained : 0.0;
        e.Values[8] = cohesive ? rdUndrained : 0.0;
        e.Values[9] = cohesive ? vd : 0.0;
        e.Values[10] = rdDrained;
        e.Values[11] = vd;
        e.Values[12] = rdPunch;
        e.Values[13] = vd;
        e.Values[14] = cohesive ? area * cud : 0.0;
        e.Values[15] = vd * std::tan(phi * std::numbers::pi / 180.0) / 1.1;
        e.Values[16] = hd;
        e.Values[17] = s1ULS;
        e.Values[18] = 0.75 * s1ULS;
        e.Values[19] = 0.1 * s1ULS;
        e.Values[20] = s1SLS;
        e.Values[21] = 0.75 * s1SLS;
        e.Values[22] = 0.1 * s1SLS;
        e.Flag1 = e.Values[15] >= hd;          // total stability: sliding resistance against Hd
        e.Flag2 = hd * 0.5 <= vd * width / 6.0; // tip over: moment of Hd at half a metre in the kern
        r.FoundationFlags[at] = !strip && width > length;

        // Design: the dimensions that carry the load (sub type 5) or the load the element carries.
        FundRec& fr = r.FundResults[at];
        const double rd = std::min(rdDrained, cohesive ? rdUndrained : rdDrained);
        const double scale = rd > 0.0 ? std::sqrt(vd / rd) : 0.0;
        fr.FundInts = {0, i, 0, i, i}; // entries 3 and 4: the element's row of load results
        fr.FundReal1 = base;
        fr.FundReal2 = area;
        fr.FundFlag = design && scale > 0.0 && width * scale >= 0.2 && length * scale <= 200.0;
        fr.FundKind = type->Kind;
        fr.FundKindValues = {0.0, 0.0, 0.0, 0.0};
        if (optimise && fr.FundFlag) {
            fr.FundKindValues[1] = std::round(width * (type->Kind == 2 ? scale * scale : scale) * 100.0) / 100.0;
            if (type->Kind == 1) fr.FundKindValues[2] = std::round(length * scale * 100.0) / 100.0;
        }
        SFRowRec& row = r.SFRows[at];
        row.RowInt = i;
        row.RowValues[1] = std::round(rd);
        row.RowValues[2] = P.WReqSLS > 0.0 ? std::round(stiffness * P.WReqSLS / 1.1) : std::round(rd / 1.2);
        elements.push_back({at, f.X, f.Y, 1.1 * s1ULS, 1.1 * s1SLS});
    }
    r.FoundationCount = i;
    r.SFRowCount = i;
    r.SFText1 = "Stand-in kernel results";
    r.SFText2 = "For exercising the program only";

    // Settlements, their maxima and the largest relative rotation between two elements.
    double maxS[2] = {0.0, 0.0};
    int maxAt[2] = {0, 0};
    double maxRot[2] = {0.0, 0.0};
    int rotAt[2][2] = {{0, 0}, {0, 0}};
    double minDistance = 0.0;
    for (const SFElement& a : elements) {
        for (int ls = 0; ls < 2; ++ls) {
            const double s = ls == 0 ? a.S1 : a.S2;
            if (s > maxS[ls]) {
                maxS[ls] = s;
                maxAt[ls] = static_cast<int>(a.Index);
            }
        }
        for (const SFElement& b : elements) {
            if (b.Index <= a.Index) continue;
            const double d = std::hypot(a.X - b.X, a.Y - b.Y);
            if (d <= 1e-6) continue;
            if (minDistance == 0.0 || d < minDistance) minDistance = d;
            for (int ls = 0; ls < 2; ++ls) {
                const double rot = std::abs(ls == 0 ? a.S1 - b.S1 : a.S2 - b.S2) / d;
                if (rot > maxRot[ls]) {
                    maxRot[ls] = rot;
                    rotAt[ls][0] = static_cast<int>(a.Index);
                    rotAt[ls][1] = static_cast<int>(b.Index);
                }
            }
        }
    }
    // The stress increase reached at the depth of the settlement calculation, in percent.
    const int increase = elements.empty() ? 0 : 85;
    r.SFInts = {0, increase, increase, rotAt[0][0], rotAt[0][1], rotAt[1][0], rotAt[1][1], maxAt[0], maxAt[1]};
    // The minimum rotation: a settlement difference of 5 mm over the smallest centre distance.
    r.MinRotationSTRGEO = minDistance > 0.0 ? 0.005 / minDistance : 0.0;
    r.MinRotationSLS = r.MinRotationSTRGEO;
    r.Summary.SdSTRGEO = maxS[0];
    r.Summary.SdSLS = maxS[1];
    r.Summary.RotationSTRGEO = maxRot[0] > 1e-10 ? 1.0 / maxRot[0] : 0.0;
    r.Summary.RotationSLS = maxRot[1] > 1e-10 ? 1.0 / maxRot[1] : 0.0;
    r.Summary.SreqSTRGEO = P.WReqULS;
    r.Summary.SreqSLS = P.WReqSLS;
    r.Summary.SumCode1 = 1;
    r.Summary.RotationReqSTRGEO = 100;
    r.Summary.SumCode2 = 1;
    r.Summary.RotationReqSLS = 300;
    return v;
}

Curve MakeCurve(const Project& P, const char* Id, bool Uls)
{
    Curve c;
    c.ID = Id;
    const Profile* prof = nullptr;
    for (const Profile& p : P.Profiles)
        if (p.CPT) {
            prof = &p;
            break;
        }
    const Section& type = P.PileTypes.front();
    c.PileTypeName = type.Name;
    c.PileName = P.Piles.empty() ? type.Name : P.Piles.front().Name;
    if (!prof) return c;
    c.CPTName = prof->CPT->Name;
    c.PileTipLevel = prof->PileTipLevel;
    const double load = MaxLoad(P, Uls);
    const PileResult r = PileAt(*prof->CPT, type, HeadLevel(P, *prof), prof->PileTipLevel, load, load);
    c.FsTotD = std::round(load);
    c.FrShaft = std::round(r.Rs);
    c.FrTip = std::round(r.Rb);
    c.WTip = Uls ? r.SettlementULS : r.SettlementSLS;
    for (int k = 0; k <= 10; ++k) {
        const double f = r.Rc * k / 10.0;
        const PileResult pk = PileAt(*prof->CPT, type, HeadLevel(P, *prof), prof->PileTipLevel, f, f);
        c.Points.push_back({pk.SettlementULS, r.Rb * k / 10.0, r.Rs * k / 10.0});
    }
    return c;
}

void WriteCommonSections(const Project& P, TPLDumpSectionWriter& W)
{
    TPKCalculationWarnings warnings;
    for (const Profile& prof : P.Profiles)
        if (prof.CPT && P.ModelCode != 2 && !P.PileTypes.empty() &&
            LowestLevel(*prof.CPT) > prof.PileTipLevel - 4.0 * P.PileTypes.front().Width)
            warnings.CPTDepthInsufficient = true;
    W.WriteCalculationWarnings(warnings);
    if (P.ModelCode == 0) {
        TPLFootNoteWarnings notes;
        notes.SetCount(
            static_cast<std::int32_t>(std::min<std::size_t>(P.PileTypes.size(), kDumpMaxPileTypes)));
        for (std::size_t i = 0; i < notes.Items.size(); ++i)
            notes.Items[i].MaxDiameterAllowed = 0.0;
        W.WriteFootNoteWarnings(notes);
        // Spread of the mean qc at the CPT test level over the CPTs.
        std::vector<double> q;
        double lowest = 0.0;
        for (const Profile& prof : P.Profiles)
            if (prof.CPT) {
                q.push_back(MeanQc(*prof.CPT, P.CPTTestLevel + 0.5, P.CPTTestLevel - 0.5));
                lowest = std::min(lowest, LowestLevel(*prof.CPT));
            }
        double mean = 0.0, var = 0.0;
        for (double x : q)
            mean += x;
        if (!q.empty()) mean /= static_cast<double>(q.size());
        for (double x : q)
            var += (x - mean) * (x - mean);
        const double cov =
            q.size() > 1 && mean > 0.0 ? std::sqrt(var / static_cast<double>(q.size() - 1)) / mean : 0.0;
        W.WriteCPTTestLevel({P.CPTTestLevel, lowest, std::round(cov * 1000.0) / 1000.0, cov <= 0.12,
                             static_cast<std::int32_t>(q.size())});
    }
}

void WriteIntermediate(const Project& P)
{
    TKTextWriter F = TKTextWriter::CreateFile(P.IntermediateFile);
    F.WriteLine("Intermediate results of the stand-in kernel (for exercising the program only)");
    F.WriteLine("Model: " + P.Model);
    for (const Profile& prof : P.Profiles) {
        if (!prof.CPT) continue;
        F.WriteLine("Profile " + prof.Name + " with CPT " + prof.CPT->Name + ", " +
                    std::to_string(prof.CPT->Rows.size()) + " rows");
        for (const Section& type : P.PileTypes) {
            const PileResult r = PileAt(*prof.CPT, type, HeadLevel(P, prof), prof.PileTipLevel, 0, 0);
            F.WriteLine("  " + type.Name + ": level " + TPLDumpSectionWriter::NumberText(r.Level) + " Rb " +
                        TPLDumpSectionWriter::NumberText(std::round(r.Rb)) + " kN Rs " +
                        TPLDumpSectionWriter::NumberText(std::round(r.Rs)) + " kN");
        }
    }
    F.Commit();
}

} // namespace

PileResult PileAt(const Cpt& C, const Section& S, double HeadLevel, double TipLevel, double LoadULS,
                  double LoadSLS)
{
    PileResult r;
    r.Level = TipLevel;
    const double d = S.Width > 0.0 ? S.Width : 0.3;
    r.Rb = 1000.0 * MeanQc(C, TipLevel + 8.0 * d, TipLevel - 4.0 * d) * S.Area;
    r.Rs = 1000.0 * S.Perimeter * Friction(C, std::min(HeadLevel, C.GroundLevel), TipLevel);
    r.Rc = r.Rb + r.Rs;
    const double length = std::max(HeadLevel - TipLevel, 0.0);
    auto settle = [&](double F) {
        if (S.Area <= 0.0 || r.Rc <= 0.0) return 0.0;
        return 1000.0 * (F * length / (kE * S.Area) + d * F / (10.0 * r.Rc));
    };
    r.SettlementULS = settle(LoadULS);
    r.SettlementSLS = settle(LoadSLS);
    return r;
}

bool Calculate(const Project& P, const std::function<bool(int)>& Tick, Output& Out)
{
    const std::vector<double> levels = Trajectory(P);
    // Ticks while the numbers are worked out: one per profile, type and level, spread over 1..90.
    const std::size_t work = std::max<std::size_t>(1, P.Profiles.size()) *
                             std::max<std::size_t>(1, P.PileTypes.size() + P.FoundationTypes.size()) *
                             std::max<std::size_t>(1, levels.size());
    for (std::size_t i = 0; i < work; ++i)
        if (!Tick(1 + static_cast<int>(89 * (i + 1) / work))) return false;
    if (P.WriteDumpfile && !P.ResultsFile.empty()) {
        TKTextWriter F = TKTextWriter::AppendFile(P.ResultsFile);
        TPLDumpSectionWriter W(F);
        if (P.ModelCode == 0) {
            if (!P.Verification) {
                if (P.SubType == "SubFixed")
                    W.WriteFixedSection(PrelSection(P, 3, levels));
                else if (P.SubType == "SubNet")
                    W.WriteNetSection(PrelSection(P, 4, levels));
                else if (P.SubType == "SubEsaDesign")
                    W.WritePreliminaryDesignLevels(DesignLevels(P, levels));
                else
                    W.WriteIterationSection(PrelSection(P, 2, levels));
            } else if (P.SubType == "SubDesign") {
                std::vector<double> tip;
                for (const Profile& prof : P.Profiles)
                    if (tip.empty()) tip.push_back(prof.PileTipLevel);
                W.WriteVerificationDesign(DesignLevels(P, tip), *PileVerification(P, P.PileTypes.front()));
            } else {
                W.WritePileVerification(*PileVerification(P, P.PileTypes.front()));
            }
        } else if (P.ModelCode == 1) {
            if (P.Verification)
                W.WriteTensionVerification(*TensionVerification(P));
            else
                W.WriteTensionSection(TensionSection(P,
                                                     P.SubType == "SubFixed" ? 8
                                                     : P.SubType == "SubNet" ? 9
                                                                             : 7,
                                                     levels));
        } else {
            if (!P.Verification) W.WritePreliminaryDesignKind(5);
            W.WriteSFVerification(*SFVerification(P));
        }
        if (!Tick(95)) return false;
        WriteCommonSections(P, W);
        F.Commit();
    }
    if (P.WriteIntermediate && !P.IntermediateFile.empty()) WriteIntermediate(P);
    if (P.ModelCode == 0 && !P.PileTypes.empty()) {
        if (!P.Verification && P.SubType == "SubEsaDesign") {
            Out.HasEsaDesign = true;
            const TPLDumpDesignLevels d = DesignLevels(P, levels);
            for (const ResultRecBP& rec : d.Levels) {
                Out.AdvisedPileTipLevel = rec.Level;
                Out.NetBearingCapacityAtAdvisedLevel = rec.MaxBearingCapacity;
                if (rec.MaxBearingCapacity >= P.RequiredNet) break;
            }
        }
        if (P.Verification) {
            Out.HasCurves = true;
            Out.Curve1B = MakeCurve(P, "1B", true);
            Out.Curve2 = MakeCurve(P, "2", false);
        }
    }
    return Tick(99);
}

} // namespace standin
