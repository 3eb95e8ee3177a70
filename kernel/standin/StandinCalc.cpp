#include "StandinCalc.h"

#include <algorithm>
#include <cmath>
#include <functional>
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
// The stand-in's own correlation and partial factors of the design values, and its own pile
// factors; the user's overruled factors and user-defined pile factors take their place.
constexpr double kXi3 = 1.39;
constexpr double kXi4 = 1.35;
constexpr double kGammaB = 1.2;
constexpr double kGammaS = 1.2;
constexpr double kGammaSt = 1.4;
constexpr double kAlphaSSand = 0.010;
constexpr double kAlphaSClay = 0.0075;
constexpr double kAlphaP = 0.7;
constexpr double kAlphaT = 0.007;
// A relative rotation this small counts as none; its reciprocal is shown as this limit.
constexpr double kNoRotation = 1e-10;
constexpr double kNoRotationReciprocal = 1000000.0;
// The stand-in's rule for cohesive soil: a cone resistance below this [MPa].
constexpr double kCohesiveQc = 1.5;

struct Factors {
    double Xi3 = kXi3, Xi4 = kXi4, GammaB = kGammaB, GammaS = kGammaS, GammaSt = kGammaSt;
};

Factors FactorsOf(const Project& P)
{
    Factors f;
    if (P.Xi3 > 0.0) f.Xi3 = P.Xi3;
    if (P.Xi4 > 0.0) f.Xi4 = P.Xi4;
    if (P.GammaB > 0.0) f.GammaB = P.GammaB;
    if (P.GammaS > 0.0) f.GammaS = P.GammaS;
    if (P.GammaSt > 0.0) f.GammaSt = P.GammaSt;
    return f;
}

double Own(double User, double Standin)
{
    return User >= 0.0 ? User : Standin;
}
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

// The share [%] of the sleeve friction between Top and Bottom that lies in cohesive soil (by the
// stand-in's rule, a cone resistance below kCohesiveQc).
double CohesiveShare(const Cpt& C, double Top, double Bottom)
{
    if (Top < Bottom) std::swap(Top, Bottom);
    double all = 0.0, cohesive = 0.0;
    for (std::size_t i = 0; i + 1 < C.Rows.size(); ++i) {
        const double a = std::max(C.Rows[i].Level, C.Rows[i + 1].Level);
        const double b = std::min(C.Rows[i].Level, C.Rows[i + 1].Level);
        const double len = std::min(a, Top) - std::max(b, Bottom);
        if (len <= 0.0) continue;
        const double part = len * 0.5 * (C.Rows[i].Friction + C.Rows[i + 1].Friction);
        all += part;
        if (0.5 * (C.Rows[i].Qc + C.Rows[i + 1].Qc) < kCohesiveQc) cohesive += part;
    }
    return all > 0.0 ? 100.0 * cohesive / all : 0.0;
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

// A pile at one tip level as the limit state STR/GEO sees it: the tip and shaft resistances
// with the correlation and partial factors (Rb;d, Rs;d, rounded as the results print them), and
// the settlement under the design load against Rc;d. A design load above Rc;d finds no point on
// the load-settlement curve: the settlement is then the curve's 99 m marker.
PileResult DesignPileAt(const Project& P, const Cpt& C, const Section& S, double Head, double Tip, double Load)
{
    const Factors k = FactorsOf(P);
    PileResult r = PileAt(C, S, Head, Tip, 0.0, 0.0);
    r.Rb = std::round(r.Rb / (k.Xi3 * k.GammaB));
    r.Rs = std::round(r.Rs / (k.Xi3 * k.GammaS));
    r.Rc = r.Rb + r.Rs;
    const double d = S.Width > 0.0 ? S.Width : 0.3;
    const double length = std::max(Head - Tip, 0.0);
    if (S.Area <= 0.0 || r.Rc <= 0.0 || Load > r.Rc + 1e-9)
        r.SettlementULS = 1000.0 * 99.0;
    else
        r.SettlementULS = 1000.0 * (Load * length / (kE * S.Area) + d * Load / (10.0 * r.Rc));
    return r;
}

// ---- Sections -------------------------------------------------------------------------------

// The averaged pile factors per CPT and the factors of the design values.
TPLDumpPileFactors PileFactors(const Project& P, const Section& Type, int Cpts)
{
    TPLDumpPileFactors f;
    int c = 0;
    const double sand = Own(Type.AlphaSSand, kAlphaSSand), clay = Own(Type.AlphaSClay, kAlphaSClay);
    const double alphaP = Own(Type.AlphaP, kAlphaP);
    for (const Profile& prof : P.Profiles)
        if (prof.CPT && c < Cpts) f.NENFactors.push_back({++c, sand, clay, alphaP, prof.CPT->Name});
    const Factors k = FactorsOf(P);
    f.EC7 = TPLDumpEC7Parameters{k.Xi3, k.Xi4, k.GammaB, k.GammaS, true};
    return f;
}

TPLDumpDesignLevels DesignLevels(const Project& P, const std::vector<double>& Levels)
{
    TPLDumpDesignLevels d;
    const Section& type = P.PileTypes.front();
    d.PileTypeName = type.Name;
    const double uls = MaxLoad(P, true), sls = MaxLoad(P, false);
    const Factors k = FactorsOf(P);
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
            f.RsdLS1B = std::round(r.Rs / (k.Xi3 * k.GammaS));
            f.RbdLS1B = std::round(r.Rb / (k.Xi3 * k.GammaB));
            f.RcdLS1B = f.RsdLS1B + f.RbdLS1B;
            f.RsdLS2 = std::round(r.Rs);
            f.RbdLS2 = std::round(r.Rb);
            f.RcdLS2 = f.RsdLS2 + f.RbdLS2;
            f.Xi3Used = true;
            minRc = std::min(minRc, r.Rc);
            minRcd = std::min(minRcd, f.RcdLS1B);
            maxS1 = std::max(maxS1, DesignPileAt(P, *prof.CPT, type, HeadLevel(P, prof), level, uls).SettlementULS);
            maxS2 = std::max(maxS2, r.SettlementSLS);
        }
        rec.CPTCount = j;
        rec.MaxBearingCapacity = j > 0 ? Rounded(minRc) : 0;
        // A design load above Rc;d of a CPT has no settlement to show.
        rec.SettlementSTRGEO = maxS1 >= 1000.0 * 99.0 ? std::string("*****") : Mm(maxS1);
        rec.SettlementSLS = Mm(maxS2);
        rec.EQUPassed = true;
        rec.STRGEOPassed = j > 0 && minRcd >= uls && maxS1 <= 1000.0 * P.WReqULS;
        rec.SLSPassed = j > 0 && maxS2 <= 1000.0 * P.WReqSLS;
        d.Levels.push_back(rec);
    }
    d.Factors = PileFactors(P, type, kDumpMaxCPTs);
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
    const Factors k = FactorsOf(P);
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
                        if (PileAt(*prof.CPT, type, HeadLevel(P, prof), l, 0, 0).Rc / (k.Xi3 * k.GammaB) >=
                            P.RequiredNet) {
                            level = l;
                            break;
                        }
                }
                bool found = Kind != 4;
                if (Kind == 4)
                    for (double l : Levels)
                        if (PileAt(*prof.CPT, type, HeadLevel(P, prof), l, 0, 0).Rc / (k.Xi3 * k.GammaB) >= P.RequiredNet) {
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
                const double rbd = std::round(r.Rb / (k.Xi3 * k.GammaB)), rsd = std::round(r.Rs / (k.Xi3 * k.GammaS));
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
        pile.Factors = PileFactors(P, type, s.RowCount);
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

// The design loads of the limit state EQU: the largest load of a pile (a non-rigid superstructure
// compares pile by pile) or the sum of the loads of all piles (a rigid one compares the totals).
double DesignLoad(const Project& P, bool Tension)
{
    double largest = 0.0, total = 0.0;
    for (const PilePosition& p : P.Piles) {
        const double load = Tension ? p.MaxTension : p.LoadULS;
        largest = std::max(largest, load);
        total += std::max(load, 0.0);
    }
    if (P.Piles.empty()) return Tension ? 0.0 : P.RequiredNet;
    return P.Rigid ? total : largest;
}

// The design capacity that stands against DesignLoad: that of the weakest pile, or for a rigid
// superstructure that of all piles together.
double DesignCapacity(const Project& P, double PerPile)
{
    return P.Rigid ? PerPile * static_cast<double>(std::max<std::size_t>(P.Piles.size(), 1)) : PerPile;
}

// The largest relative rotation between two piles, from the settlement of each pile under its
// own load: its reciprocal (kNoRotationReciprocal when there is none) and the two 1-based pile
// numbers between which it lies (0 when there is no pair).
struct Rotation {
    double Reciprocal = kNoRotationReciprocal;
    int First = 0, Second = 0;
};

// Settlement(pile) gives the settlement (or rise) of a pile [m].
Rotation LargestRotation(const Project& P, const std::function<double(const PilePosition&)>& Settlement)
{
    Rotation out;
    std::vector<double> settlement;
    for (const PilePosition& p : P.Piles)
        settlement.push_back(Settlement(p));
    double largest = 0.0;
    for (std::size_t a = 0; a < P.Piles.size(); ++a)
        for (std::size_t b = a + 1; b < P.Piles.size(); ++b) {
            const double d = std::hypot(P.Piles[a].X - P.Piles[b].X, P.Piles[a].Y - P.Piles[b].Y);
            if (d <= 1e-6) continue;
            const double rotation = std::abs(settlement[a] - settlement[b]) / d;
            if (out.First == 0 || rotation > largest) {
                largest = rotation;
                out.First = static_cast<int>(a) + 1;
                out.Second = static_cast<int>(b) + 1;
            }
        }
    if (largest > kNoRotation) out.Reciprocal = std::min(1.0 / largest, kNoRotationReciprocal);
    return out;
}

int RequiredRotation(int Given, int Standard)
{
    return Given > 0 ? Given : Standard;
}

// The n-th profile with a CPT (1-based), nullptr when there is none.
const Profile* ProfileWithCpt(const Project& P, int N)
{
    int n = 0;
    for (const Profile& prof : P.Profiles)
        if (prof.CPT && ++n == N) return &prof;
    return nullptr;
}

std::unique_ptr<TPLDumpPileVerification> PileVerification(const Project& P, const Section& Type)
{
    auto v = std::make_unique<TPLDumpPileVerification>();
    TVerificationResults& r = v->Results;
    const double uls = MaxLoad(P, true), sls = MaxLoad(P, false);
    const Factors k = FactorsOf(P);
    int c = 0;
    int governing[2] = {0, 0};
    double minRcd = 1e300, maxS1 = -1.0, maxS2 = -1.0;
    for (const Profile& prof : P.Profiles) {
        if (!prof.CPT || c >= kDumpMaxCPTs) continue;
        PileResult pr = PileAt(*prof.CPT, Type, HeadLevel(P, prof), prof.PileTipLevel, uls, sls);
        // STR/GEO settles against the design resistance.
        pr.SettlementULS = DesignPileAt(P, *prof.CPT, Type, HeadLevel(P, prof), prof.PileTipLevel, uls).SettlementULS;
        const auto at = static_cast<std::size_t>(++c);
        VerificationSondRec& s = r.SondResults[at];
        s.CPTName = prof.CPT->Name;
        s.SondInt = c;
        s.SondValues = {
            0.0, std::round(pr.Rb), std::round(pr.Rs), std::round(pr.Rc), pr.SettlementULS, pr.SettlementSLS};
        r.ShaftLS1B[at] = std::round(pr.Rs / (k.Xi3 * k.GammaS));
        r.PointLS1B[at] = std::round(pr.Rb / (k.Xi3 * k.GammaB));
        r.ShaftLS2[at] = std::round(pr.Rs);
        r.PointLS2[at] = std::round(pr.Rb);
        minRcd = std::min(minRcd, r.ShaftLS1B[at] + r.PointLS1B[at]);
        if (pr.SettlementULS > maxS1) governing[0] = c;
        if (pr.SettlementSLS > maxS2) governing[1] = c;
        maxS1 = std::max(maxS1, pr.SettlementULS);
        maxS2 = std::max(maxS2, pr.SettlementSLS);
    }
    // The governing pile carries the largest load; its settlement components at the governing CPT:
    // the point settlement sb and the elastic shortening sel;d (no group settlement s2 and no
    // negative skin friction in the stand-in).
    int pile = 0;
    for (std::size_t n = 0; n < P.Piles.size(); ++n)
        if (pile == 0 || P.Piles[n].LoadULS > P.Piles[static_cast<std::size_t>(pile - 1)].LoadULS)
            pile = static_cast<int>(n) + 1;
    for (int ls = 0; ls < 2; ++ls) {
        const int at = governing[ls];
        const Profile* prof = ProfileWithCpt(P, at);
        double sb = 0.0, sel = 0.0;
        CurveFigures curve;
        if (prof) {
            const double load = ls == 0 ? uls : sls;
            // STR/GEO with the design resistances, the serviceability state with the calculated ones.
            const PileResult pr = ls == 0 ? DesignPileAt(P, *prof->CPT, Type, HeadLevel(P, *prof), prof->PileTipLevel, load)
                                          : PileAt(*prof->CPT, Type, HeadLevel(P, *prof), prof->PileTipLevel, load, load);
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
        // The largest relative rotation between two piles, at the governing CPT.
        const Rotation rotation = !prof ? Rotation{} : LargestRotation(P, [&](const PilePosition& p) {
            const double load = ls == 0 ? p.LoadULS : p.LoadSLS;
            if (ls == 0) return DesignPileAt(P, *prof->CPT, Type, p.HeadLevel, prof->PileTipLevel, load).SettlementULS / 1000.0;
            return PileAt(*prof->CPT, Type, p.HeadLevel, prof->PileTipLevel, load, load).SettlementSLS / 1000.0;
        });
        r.GoverningIndices[static_cast<std::size_t>(5 + 2 * ls)] = rotation.First;
        r.GoverningIndices[static_cast<std::size_t>(6 + 2 * ls)] = rotation.Second;
        (ls == 0 ? r.Summary.RotationSTRGEO : r.Summary.RotationSLS) = rotation.Reciprocal;
    }
    // The largest shaft tension of the governing pile [N/mm2]; no negative skin friction.
    r.NegSkinFriction[1] = Type.Area > 0.0 ? uls / Type.Area / 1000.0 : 0.0;
    r.NegSkinFriction[2] = Type.Area > 0.0 ? sls / Type.Area / 1000.0 : 0.0;
    r.RigidityCode = P.Rigid ? 2 : 1;
    r.VerifInt2 = std::max(c, 1);
    r.VerifInt3 = std::max(static_cast<int>(P.Piles.size()), 1);
    r.Beta = 1.0;
    r.ShapeFactorS = 1.0;
    // Limit state EQU: Fc;d against Rc;d.
    r.VerifReal2 = std::round(DesignLoad(P, false));
    r.VerifReal3 = c > 0 ? DesignCapacity(P, minRcd) : 0.0;
    r.Summary.SdSTRGEO = std::max(maxS1, 0.0) / 1000.0;
    r.Summary.SdSLS = std::max(maxS2, 0.0) / 1000.0;
    r.Summary.SreqSTRGEO = P.WReqULS;
    r.Summary.SreqSLS = P.WReqSLS;
    r.Summary.SumCode1 = 1;
    r.Summary.SumCode2 = 1;
    r.Summary.RotationReqSTRGEO = RequiredRotation(P.RotationReqULS, 100);
    r.Summary.RotationReqSLS = RequiredRotation(P.RotationReqSLS, 300);
    v->SondCount = c;
    v->LimitStateCount = c;
    v->Factors = PileFactors(P, Type, c);
    return v;
}

TPLDumpTensionParameters TensionParameters(const Project& P)
{
    const Factors k = FactorsOf(P);
    return {k.Xi3, k.Xi4, k.GammaSt};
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
        const Factors f = FactorsOf(P);
        std::vector<double> minRs(levels.size(), 1e300), sumRs(levels.size(), 0.0);
        for (std::size_t c = 0; c < profiles.size(); ++c) {
            TResultInfoKsiRec info;
            info.Number = static_cast<int>(t.InfoKsi.size()) + 1;
            info.CPTIndex = static_cast<int>(c) + 1;
            info.PileTypeIndex = ti + 1;
            info.PileGroupIndex = 1;
            info.LevelCount = static_cast<int>(levels.size());
            // alpha_t by soil kind, and overall weighted by the cohesive share of the shaft.
            info.AlphaTSandGravel = Own(type.AlphaTSand, kAlphaT);
            info.AlphaTClayPeatLoam = Own(type.AlphaTClay, info.AlphaTSandGravel);
            const double share = CohesiveShare(*profiles[c]->CPT, std::min(HeadLevel(P, *profiles[c]), profiles[c]->CPT->GroundLevel),
                                               profiles[c]->PileTipLevel) / 100.0;
            info.AlphaTOverall = (1.0 - share) * info.AlphaTSandGravel + share * info.AlphaTClayPeatLoam;
            info.InfoText1 = profiles[c]->CPT->Name;
            info.InfoText2 = type.Name;
            t.InfoKsi.push_back(info);
            const double head = HeadLevel(P, *profiles[c]);
            for (std::size_t lv = 0; lv < levels.size(); ++lv) {
                const PileResult r = PileAt(*profiles[c]->CPT, type, head, levels[lv], tension, tension);
                const double weight = kUnitWeight * type.Area * std::max(head - levels[lv], 0.0);
                // The CPT's indicative design value (Rs;cal / Ksi3) / Gamma_s;t and the share of the
                // shaft friction that lies in cohesive layers.
                const double cohesive = CohesiveShare(*profiles[c]->CPT, std::min(head, profiles[c]->CPT->GroundLevel),
                                                      levels[lv]);
                ResultKsiRec k;
                k.InfoRef = info.Number;
                k.LevelIndex = static_cast<int>(lv) + 1;
                k.Values = {0.0, levels[lv], std::round(r.Rs / (f.Xi3 * f.GammaSt)), std::round(r.Rs), std::round(weight),
                            0.0, std::round(cohesive * 100.0) / 100.0, 0.0, 0.0};
                t.ResultsKsi3.push_back(k);
                t.ResultsKsi4.push_back(k);
                minRs[lv] = std::min(minRs[lv], r.Rs);
                sumRs[lv] += r.Rs;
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
            // Rt;d min = [(Rs;cal)min / Ksi4] / Gamma_s;t, the average [(Rs;cal)avg / Ksi3] / Gamma_s;t,
            // and Rt;d the smaller of the two, named by its Ksi.
            const double n = profiles.empty() ? 1.0 : static_cast<double>(profiles.size());
            const double byMin = profiles.empty() ? 0.0 : std::round(minRs[lv] / (f.Xi4 * f.GammaSt));
            const double byAvg = profiles.empty() ? 0.0 : std::round(sumRs[lv] / n / (f.Xi3 * f.GammaSt));
            o.Values = {0.0, levels[lv], byMin, byAvg, std::min(byMin, byAvg), 0.0, 0.0, 0.0};
            o.KsiUsedText = byMin < byAvg ? "ksi4" : "ksi3";
            t.Overall.push_back(o);
        }
    }
    t.Parameters = TensionParameters(P);
    return t;
}

// The design tension capacity of a pile: the smaller of [(Rs;cal)min / Ksi4] / Gamma_s;t and
// [(Rs;cal)avg / Ksi3] / Gamma_s;t over the CPTs, each with its tip at its profile's level, and the
// pile's own weight (at the first profile's tip level).
double TensionCapacity(const Project& P, const Section& Type)
{
    const Factors k = FactorsOf(P);
    double minRs = 1e300, sumRs = 0.0, weight = 0.0;
    int n = 0;
    for (const Profile& prof : P.Profiles) {
        if (!prof.CPT) continue;
        const double head = HeadLevel(P, prof);
        const double rs = PileAt(*prof.CPT, Type, head, prof.PileTipLevel, 0.0, 0.0).Rs;
        if (n++ == 0) weight = kUnitWeight * Type.Area * std::max(head - prof.PileTipLevel, 0.0);
        minRs = std::min(minRs, rs);
        sumRs += rs;
    }
    if (n == 0) return 0.0;
    return std::min(minRs / k.Xi4, sumRs / n / k.Xi3) / k.GammaSt + weight;
}

// The rise of a pile head under Tension [m]: the elastic elongation of the pile and the rise of
// its base in proportion to the share of the shaft resistance the tension takes. Resistance is
// the shaft resistance the limit state counts on (the design capacity for STR/GEO, the
// calculated one for the serviceability state); a tension above it has no curve (BaseRise is the
// settlement's 99 m marker).
double Rise(const Profile& Prof, const Section& Type, double Head, double Tension, double Resistance,
            double* BaseRise = nullptr)
{
    const double elongation =
        Type.Area > 0.0 ? Tension * std::max(Head - Prof.PileTipLevel, 0.0) / (kE * Type.Area) : 0.0;
    const double d = Type.Width > 0.0 ? Type.Width : 0.3;
    const double rs = std::round(Resistance);
    double base = rs > 0.0 ? d * Tension / (10.0 * rs) : 0.0;
    if (rs < Tension) base = kNoCurveSettlement;
    if (BaseRise) *BaseRise = base;
    return elongation;
}

std::unique_ptr<TVerificationResults> TensionVerification(const Project& P)
{
    auto v = std::make_unique<TVerificationResults>();
    double tension = 0.0, share = 0.0;
    for (const PilePosition& p : P.Piles)
        tension = std::max(tension, p.MaxTension);
    const Section* type = P.PileTypes.empty() ? nullptr : &P.PileTypes.front();
    const double minRtd = type ? TensionCapacity(P, *type) : 0.0;
    if (type)
        for (const Profile& prof : P.Profiles)
            if (prof.CPT) {
                const double head = HeadLevel(P, prof);
                share = std::max(share, CohesiveShare(*prof.CPT, std::min(head, prof.CPT->GroundLevel), prof.PileTipLevel));
            }
    // The section's own rigidity integer counts (SumCode1 1): 1 non-rigid, 2 rigid.
    v->RigidityCode = P.Rigid ? 2 : 1;
    v->Summary.SumCode1 = 1;
    v->VerifReal1 = std::round(share * 100.0) / 100.0; // the largest cohesive share [%]
    v->VerifReal2 = std::round(DesignLoad(P, true) * 1000.0) / 1000.0; // Ft;d
    v->VerifReal3 = std::round(DesignCapacity(P, minRtd) * 1000.0) / 1000.0; // Rt;d
    // The governing pile carries the largest tension; its rise at the first profile with a CPT is
    // the elastic elongation of the pile (no point or group component in the stand-in).
    int pile = 0;
    for (std::size_t n = 0; n < P.Piles.size(); ++n)
        if (pile == 0 || P.Piles[n].MaxTension > P.Piles[static_cast<std::size_t>(pile - 1)].MaxTension)
            pile = static_cast<int>(n) + 1;
    const Profile* prof = ProfileWithCpt(P, 1);
    int profile = 0;
    for (std::size_t n = 0; n < P.Profiles.size() && prof; ++n)
        if (&P.Profiles[n] == prof) profile = static_cast<int>(n) + 1;
    // The stand-in knows one tension load for both limit states: STR/GEO counts on the design
    // tension capacity of a pile (Rt;d of one pile, so that the rise has no curve exactly when the
    // tension exceeds it), the serviceability state on the calculated shaft resistance.
    double total[2] = {0.0, 0.0};
    for (std::size_t ls = 0; ls < 2; ++ls) {
        double rise = 0.0, sb = 0.0;
        CurveFigures curve;
        Rotation rotation;
        if (prof && type) {
            const double head = HeadLevel(P, *prof);
            const PileResult pr = PileAt(*prof->CPT, *type, head, prof->PileTipLevel, tension, tension);
            const double resistance = ls == 0 ? TensionCapacity(P, *type) : pr.Rs;
            rise = Rise(*prof, *type, head, tension, resistance, &sb);
            // The load-rise curve: the shaft alone carries the tension (no tip part).
            curve.Fc = std::round(tension);
            curve.RsMax = std::round(resistance);
            rotation = LargestRotation(P, [&](const PilePosition& p) {
                double base = 0.0;
                const double elongation =
                    Rise(*prof, *type, p.HeadLevel, std::max(p.MaxTension, 0.0), resistance, &base);
                return elongation + (base < kNoCurveSettlement ? base : 0.0);
            });
        }
        v->GoverningIndices[1 + 2 * ls] = pile;
        v->GoverningIndices[2 + 2 * ls] = profile;
        v->GoverningIndices[5 + 2 * ls] = rotation.First;
        v->GoverningIndices[6 + 2 * ls] = rotation.Second;
        const std::size_t c0 = ls == 0 ? 1 : 9;
        v->GoverningValues[c0] = curve.Fc;
        v->GoverningValues[c0 + 1] = curve.RbMax;
        v->GoverningValues[c0 + 2] = curve.RsMax;
        v->GoverningValues[c0 + 3] = curve.Rbd;
        v->GoverningValues[c0 + 4] = sb;
        v->GoverningValues[c0 + 5] = rise;
        // The rise of the pile head: the base's and the pile's own elongation (no curve: the
        // 99 m marker, so the rise fails with the capacity).
        total[ls] = sb < kNoCurveSettlement ? rise + sb : kNoCurveSettlement;
        if (ls == 0) v->Summary.RotationSTRGEO = rotation.Reciprocal;
        else v->Summary.RotationSLS = rotation.Reciprocal;
    }
    v->Summary.SdSTRGEO = total[0];
    v->Summary.SdSLS = total[1];
    v->Summary.SreqSTRGEO = P.WReqULS;
    v->Summary.SreqSLS = P.WReqSLS;
    v->Summary.SumCode2 = 1;
    v->Summary.RotationReqSTRGEO = RequiredRotation(P.RotationReqULS, 100);
    v->Summary.RotationReqSLS = RequiredRotation(P.RotationReqSLS, 300);
    return v;
}

// The figures of one shallow-foundation element, by simple formulas from the mean qc below its base.
struct SFElement {
    std::size_t Index = 0; // 1-based
    double X = 0.0, Y = 0.0;
    double S1 = 0.0, S2 = 0.0; // settlement (s1 + s2) [m] for STR/GEO and SLS
};

// The verification figures of one element with the given dimensions (a strip per metre of its
// length): true when every check the report prints for the element passes (undrained with
// squeeze, drained with punch through, horizontal, tip over and total stability, and the
// settlement s1 + s2 of both limit states against its requirement).
bool SFFigures(const Project& P, const Load& L, const Profile& Prof, double Width, double Length, double Area,
               SFFoundationResultRec& e, double& Rd, double& Stiffness)
{
    const double base = Prof.CPT->GroundLevel - Prof.PlacementDepth;
    const double qc = std::max(MeanQc(*Prof.CPT, base, base - Width), 0.01); // [MPa]
    const bool cohesive = qc < 1.5;
    const double cud = 1000.0 * qc / 15.0 / 1.5;               // [kPa]
    const double phi = std::clamp(20.0 + 4.0 * qc, 20.0, 40.0); // [deg]
    const double vd = L.LoadULS;
    const double hd = std::abs(L.HorizontalULS);
    const double rdDrained = Area * 100.0 * qc;   // [kN]
    const double rdUndrained = Area * 5.14 * cud; // [kN]
    const double rdPunch = 0.8 * rdDrained;
    Stiffness = 3000.0 * qc * Area / Width; // [kN/m]
    const double s1ULS = vd / Stiffness, s1SLS = L.LoadSLS / Stiffness;
    e = SFFoundationResultRec{};
    e.Code1 = cohesive ? 1 : 0; // undrained case A on cohesive soil, none otherwise
    e.Code2 = 1;
    e.Values[1] = Length;
    e.Values[2] = Width;
    e.Values[3] = Area;
    e.Values[4] = phi;
    e.Values[5] = cohesive ? 0.5 * Width * cud : 0.0;
    // Squeeze is checked on cohesive soil only; Vd;sq (6) against Rd;sq (7).
    e.Values[6] = cohesive ? vd : 0.0;
    e.Values[7] = cohesive ? 1.2 * rdUndrained : 0.0;
    e.Values[8] = cohesive ? rdUndrained : 0.0;
    e.Values[9] = cohesive ? vd : 0.0;
    e.Values[10] = rdDrained;
    e.Values[11] = vd;
    e.Values[12] = rdPunch;
    e.Values[13] = vd;
    e.Values[14] = cohesive ? Area * cud : 0.0;
    e.Values[15] = vd * std::tan(phi * std::numbers::pi / 180.0) / 1.1;
    e.Values[16] = hd;
    e.Values[17] = s1ULS;
    e.Values[18] = 0.75 * s1ULS;
    e.Values[19] = 0.1 * s1ULS;
    e.Values[20] = s1SLS;
    e.Values[21] = 0.75 * s1SLS;
    e.Values[22] = 0.1 * s1SLS;
    e.Flag1 = e.Values[15] >= hd;           // total stability: sliding resistance against Hd
    e.Flag2 = hd * 0.5 <= vd * Width / 6.0; // tip over: moment of Hd at half a metre in the kern
    Rd = std::min(rdDrained, cohesive ? rdUndrained : rdDrained);
    auto meets = [](double Resistance, double Action) { return Resistance - Action >= -0.001; };
    const bool undrained = !cohesive || (meets(e.Values[8], e.Values[9]) && meets(e.Values[7], e.Values[6]));
    // The settlements as the report judges them (the calculated s1 and the design s1 each with
    // s2), held to the requirement without the report's tolerance.
    const bool settles = e.Values[17] + e.Values[19] <= P.WReqULS && e.Values[18] + e.Values[19] <= P.WReqULS &&
                         e.Values[20] + e.Values[22] <= P.WReqSLS && e.Values[21] + e.Values[22] <= P.WReqSLS;
    return undrained && meets(rdDrained, vd) && meets(rdPunch, vd) && meets(e.Values[15], hd) &&
           (!cohesive || meets(e.Values[14], hd)) && e.Flag1 && e.Flag2 && settles;
}

// The dimensions an element is optimised within [m].
constexpr double kSFSmallest = 0.2, kSFLargest = 200.0, kSFStep = 0.01;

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
        double width = std::max(type->Width, 0.01);
        // A strip per metre of its length.
        const bool strip = type->Kind == 2;
        double length = strip ? 1.0 : std::max(type->Length, width);
        double area = std::max(type->Area, 1e-4);
        const double base = prof->CPT->GroundLevel - prof->PlacementDepth;
        SFFoundationResultRec& e = r.Foundations[at];
        double rd = 0.0, stiffness = 0.0;
        bool found = false;
        if (optimise) {
            // The smallest dimensions at which every check passes, in steps of a centimetre of the
            // width: a round element by its diameter, a strip by its width, a rectangle by its width
            // with its length kept (or both sides in proportion). The last iteration is verified.
            const double ratio = length / width;
            const int steps = static_cast<int>(std::lround((kSFLargest - kSFSmallest) / kSFStep));
            for (int n = 0; n <= steps && !found; ++n) {
                const double w = std::round((kSFSmallest + kSFStep * n) * 100.0) / 100.0;
                double l = strip ? 1.0 : w, a = w;
                if (type->Kind == 0)
                    a = std::numbers::pi * w * w / 4.0;
                else if (type->Kind == 1) {
                    l = P.VaryAllDimensions ? std::round(w * ratio * 100.0) / 100.0 : length;
                    if (l > kSFLargest) break;
                    a = w * l;
                }
                found = SFFigures(P, *load, *prof, w, l, a, e, rd, stiffness);
                if (found) {
                    width = w;
                    length = l;
                    area = a;
                }
            }
            if (!found) SFFigures(P, *load, *prof, width, length, area, e, rd, stiffness);
        } else {
            SFFigures(P, *load, *prof, width, length, area, e, rd, stiffness);
        }
        r.FoundationFlags[at] = !strip && width > length;

        // Design: the dimensions that carry the load (sub type 5) or the load the element carries.
        FundRec& fr = r.FundResults[at];
        fr.FundInts = {0, i, 0, i, i}; // entries 3 and 4: the element's row of load results
        fr.FundReal1 = base;
        fr.FundReal2 = area;
        fr.FundFlag = design && (optimise ? found : rd > 0.0);
        fr.FundKind = type->Kind;
        fr.FundKindValues = {0.0, 0.0, 0.0, 0.0};
        if (optimise && fr.FundFlag) {
            fr.FundKindValues[1] = width;
            if (type->Kind == 1) fr.FundKindValues[2] = length;
        }
        SFRowRec& row = r.SFRows[at];
        row.RowInt = i;
        row.RowValues[1] = std::round(rd);
        row.RowValues[2] = P.WReqSLS > 0.0 ? std::round(stiffness * P.WReqSLS / 1.1) : std::round(rd / 1.2);
        elements.push_back({at, f.X, f.Y, 1.1 * e.Values[17], 1.1 * e.Values[20]});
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
    r.Summary.RotationReqSTRGEO = RequiredRotation(P.RotationReqULS, 100);
    r.Summary.SumCode2 = 1;
    r.Summary.RotationReqSLS = RequiredRotation(P.RotationReqSLS, 300);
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
    const double head = HeadLevel(P, *prof);
    // STR/GEO (1B) with the design resistances, the serviceability state with the calculated ones.
    auto at = [&](double F) {
        return Uls ? DesignPileAt(P, *prof->CPT, type, head, prof->PileTipLevel, F)
                   : PileAt(*prof->CPT, type, head, prof->PileTipLevel, F, F);
    };
    const PileResult r = at(load);
    c.FsTotD = std::round(load);
    c.FrShaft = std::round(r.Rs);
    c.FrTip = std::round(r.Rb);
    c.WTip = Uls ? r.SettlementULS : r.SettlementSLS;
    for (int k = 0; k <= 10; ++k) {
        const PileResult pk = at(r.Rc * k / 10.0);
        c.Points.push_back({Uls ? pk.SettlementULS : pk.SettlementSLS, r.Rb * k / 10.0, r.Rs * k / 10.0});
    }
    return c;
}

// The level of a CPT at which the spread of the capacities is judged: a verification's CPT test
// level; in a design run a level whose capacities the report's tables print: the fixed pile tip
// level of a fixed-level run, else the deepest level of the trajectory.
double SpreadLevel(const Project& P, const Profile& Prof, const Profile& First)
{
    if (P.Verification) return P.CPTTestLevel;
    if (P.SubType == "SubFixed") return P.ModelCode == 1 ? First.PileTipLevel : Prof.PileTipLevel;
    const std::vector<double> levels = Trajectory(P);
    return levels.empty() ? Prof.PileTipLevel : levels.back();
}

// The calculated bearing (tension) capacity of the first pile type per CPT at the level of the
// spread, as the capacity tables print it (Rc;cal;max, or the shaft resistance with the pile's
// weight for tension piles, each rounded to kN): their largest difference, their mean and their
// variation.
TPLDumpCPTTestLevel CPTTestLevelOf(const Project& P)
{
    const Section& type = P.PileTypes.front();
    std::vector<double> capacity;
    const Profile* first = nullptr;
    for (const Profile& prof : P.Profiles) {
        if (!prof.CPT) continue;
        if (!first) first = &prof;
        const double head = HeadLevel(P, prof);
        const double level = SpreadLevel(P, prof, *first);
        const PileResult r = PileAt(*prof.CPT, type, head, level, 0.0, 0.0);
        const double weight = std::round(kUnitWeight * type.Area * std::max(head - level, 0.0));
        capacity.push_back(P.ModelCode == 1 ? std::round(r.Rs) + weight : std::round(r.Rc));
    }
    double mean = 0.0, var = 0.0, low = 0.0, high = 0.0;
    for (double x : capacity)
        mean += x;
    if (!capacity.empty()) {
        mean /= static_cast<double>(capacity.size());
        low = *std::min_element(capacity.begin(), capacity.end());
        high = *std::max_element(capacity.begin(), capacity.end());
    }
    for (double x : capacity)
        var += (x - mean) * (x - mean);
    const double cov =
        capacity.size() > 1 && mean > 0.0 ? std::sqrt(var / static_cast<double>(capacity.size() - 1)) / mean : 0.0;
    const double rounded = std::round(cov * 1000.0) / 1000.0;
    return {high - low, std::round(mean * 100.0) / 100.0, rounded, rounded <= 0.12,
            static_cast<std::int32_t>(capacity.size())};
}

// The largest average distance between CPTs that the spread of their capacities allows [m]:
// 25, 20 or 15 m as Delta stays within 0.3, 0.4 or 0.5 of the mean, else 10 m under the extra
// Almere rule, else none.
int AllowedCPTDistance(const TPLDumpCPTTestLevel& T, bool AlmereRules, bool ExtraAlmereRule)
{
    if (T.Value1 <= 0.3 * T.Value2) return kCPTPlanLargestDistance;
    if (T.Value1 <= 0.4 * T.Value2) return 20;
    if (T.Value1 <= 0.5 * T.Value2) return 15;
    return AlmereRules && ExtraAlmereRule ? 10 : 0;
}

// The stand-in's plain test of the CPT plan of a verification (the bits of the calculation
// warnings): 1 two CPTs at one place, 2 fewer than two CPTs, 4 the CPTs lie further apart on
// average (each to its nearest other CPT) than the spread of their capacities allows, 16 a pile
// further than that distance from every CPT (for the user to verify).
std::int32_t CPTPlanWarnings(const Project& P, const TPLDumpCPTTestLevel& T)
{
    std::vector<const Profile*> cpts;
    for (const Profile& prof : P.Profiles)
        if (prof.CPT) cpts.push_back(&prof);
    if (cpts.size() < 2) return 2;
    std::int32_t bits = 0;
    double sum = 0.0;
    for (std::size_t a = 0; a < cpts.size(); ++a) {
        double nearest = 1e300;
        for (std::size_t b = 0; b < cpts.size(); ++b)
            if (a != b) nearest = std::min(nearest, std::hypot(cpts[a]->CPT->X - cpts[b]->CPT->X, cpts[a]->CPT->Y - cpts[b]->CPT->Y));
        if (nearest < 0.01) bits |= 1;
        sum += nearest;
    }
    const int allowed = AllowedCPTDistance(T, P.AlmereRules, P.ExtraAlmereRule);
    if (allowed <= 0) return bits; // the spread itself is reported (bit 32)
    if (sum / static_cast<double>(cpts.size()) > allowed + 1e-9) bits |= 4;
    for (const PilePosition& pile : P.Piles) {
        double nearest = 1e300;
        for (const Profile* c : cpts)
            nearest = std::min(nearest, std::hypot(pile.X - c->CPT->X, pile.Y - c->CPT->Y));
        if (nearest > allowed + 1e-9) {
            bits |= 16;
            break;
        }
    }
    return bits;
}

void WriteCommonSections(const Project& P, TPLDumpSectionWriter& W)
{
    const bool piles = P.ModelCode != 2 && !P.PileTypes.empty();
    const TPLDumpCPTTestLevel testLevel = piles ? CPTTestLevelOf(P) : TPLDumpCPTTestLevel{};
    TPKCalculationWarnings warnings;
    for (const Profile& prof : P.Profiles)
        if (prof.CPT && piles && LowestLevel(*prof.CPT) > prof.PileTipLevel - 4.0 * P.PileTypes.front().Width)
            warnings.CPTDepthInsufficient = true;
    // The capacities per CPT differ too much (Delta Rc;cal;max > 0.5 Rc;cal;max;gem).
    if (piles && testLevel.Value1 > 0.5 * testLevel.Value2) warnings.CPTPlanWarnings |= 32;
    if (piles && P.Verification) warnings.CPTPlanWarnings |= CPTPlanWarnings(P, testLevel);
    W.WriteCalculationWarnings(warnings);
    if (P.ModelCode == 0) {
        TPLFootNoteWarnings notes;
        notes.SetCount(
            static_cast<std::int32_t>(std::min<std::size_t>(P.PileTypes.size(), kDumpMaxPileTypes)));
        for (std::size_t i = 0; i < notes.Items.size(); ++i)
            notes.Items[i].MaxDiameterAllowed = 0.0;
        W.WriteFootNoteWarnings(notes);
    }
    if (piles) W.WriteCPTTestLevel(testLevel);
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
            if (P.Verification) {
                W.WriteTensionVerification(*TensionVerification(P));
                W.WriteTensionParameters(TensionParameters(P));
            }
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
