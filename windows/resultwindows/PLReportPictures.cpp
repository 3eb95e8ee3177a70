/*
 * Produces the pictures of a report: the top view of the plan and the CPT views of single
 * profiles. TPLBatchReportPictures installs a provider that passes each request to
 * AnswerPictureRequest, which tells the kind of picture from the start of the identifier. The
 * drawing is recorded on a TKGraphSurface, replayed into a QImage and flattened to RGB bytes by
 * ImagePicture. An unknown identifier or profile yields an empty picture, not an error.
 */
#include "PLReportPictures.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include <QGuiApplication>
#include <QImage>
#include <QSize>

#include "MKGraphSurface.h"
#include "MKLocationMap.h"
#include "MKReportDumpFile.h"
#include "MPLReportDumpFile.h"
#include "PLGlobals.h"
#include "PLGraphSettings.h"
#include "PLReportExport.h"
#include "PLTopViewDrawing.h"
#include "UIGraphReplay.h"

#include "PLCPTViewPicture.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"

namespace {

constexpr std::size_t kSoilPrefixLength = 22;       // "SoilDataPictureSection"
constexpr std::size_t kExcavationPrefixLength = 30; // "ExcavationDataPictureSectionId"

bool StartsWith(const std::string& Text, const char* Prefix)
{
    // Searching backwards from position 0 can match only at the start, so the rest of the text is
    // not scanned.
    return Text.rfind(Prefix, 0) == 0;
}

// The fallback is static, so the returned reference stays valid. It refers to the full settings
// object, which lets RecordTopViewPicture cast it back to the derived type.
const TKGraphSettings& PlanSettings()
{
    static const TPLGraphSettings defaults;
    return HasProductGraphSettings() ? static_cast<const TKGraphSettings&>(PlanGraphSettings()) : defaults;
}

} // namespace

// Converts to tightly packed RGB rows, three bytes per pixel, blending transparency onto white. A
// null image gives an empty picture.
TReportPicture ImagePicture(const QImage& Image)
{
    TReportPicture p;
    if (Image.isNull()) return p;
    // A drawing comes premultiplied (on an opaque background): it is read as it stands, each
    // partly transparent pixel unpremultiplied as the conversion to straight alpha would.
    const bool premultiplied = Image.format() == QImage::Format_ARGB32_Premultiplied;
    const QImage argb = premultiplied ? Image : Image.convertToFormat(QImage::Format_ARGB32);
    const int w = argb.width(), h = argb.height();
    p.Format = TReportPictureFormat::Rgb8;
    p.Width = w;
    p.Height = h;
    // Widened before multiplying, so that a large image does not overflow int.
    p.Data.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    std::uint8_t* out = p.Data.data();
    // Adding 127 rounds the division by 255 to nearest: colour 100 at alpha 128 gives (12800 +
    // 32385 + 127) / 255 = 177.
    auto onWhite = [](int c, int a) { return static_cast<std::uint8_t>((c * a + 255 * (255 - a) + 127) / 255); };
    for (int y = 0; y < h; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x, out += 3) {
            const int a = qAlpha(row[x]);
            // Most pixels are opaque or empty: those need no blend (the same bytes it gives).
            if (a == 255) {
                out[0] = static_cast<std::uint8_t>(qRed(row[x]));
                out[1] = static_cast<std::uint8_t>(qGreen(row[x]));
                out[2] = static_cast<std::uint8_t>(qBlue(row[x]));
                continue;
            }
            if (a == 0) {
                out[0] = out[1] = out[2] = 255;
                continue;
            }
            // onWhite multiplies by alpha itself, so a premultiplied colour has to be divided by
            // it first or it would come out too dark.
            const QRgb straight = premultiplied ? qUnpremultiply(row[x]) : row[x];
            out[0] = onWhite(qRed(straight), a);
            out[1] = onWhite(qGreen(straight), a);
            out[2] = onWhite(qBlue(straight), a);
        }
    }
    return p;
}

TKGraphSurface RecordTopViewPicture(TPLGlobals& Project, int Emphasis)
{
    // The drawing is laid out on a canvas of half the picture's pixels at screen resolution and
    // rendered at twice that size, so lines and texts keep their on-screen proportions.
    constexpr int canvasWidth = kReportPictureWidth / 2, canvasHeight = kReportPictureHeight / 2;
    const TKGraphSettings& settings = PlanSettings();
    TKGraphSurface g;
    g.SetCanvasSize(canvasWidth, canvasHeight);
    g.SetDeformOn(false);
    g.IsGridOn = false;
    g.HasHRuler = g.HasVRuler = false;
    TPLPlanRect r = GetTopViewLimits(Project, settings, false);
    // Leaves a margin of 5 % on each side: limits 0 to 100 become -5 to 105. The absolute value
    // keeps it positive whichever way an axis runs.
    const double mx = 0.05 * std::abs(r.Right - r.Left), my = 0.05 * std::abs(r.Top - r.Bottom);
    g.SetWorldLimits(r.Left - mx, r.Right + mx, r.Top + my, r.Bottom - my);
    g.ZoomLimits();
    TKQtFontMetrics metrics(g.FontDraw, 96);
    g.SetFontMetrics(&metrics);
    // The map is recorded first, so the frame and the plan are drawn over it; the frame is hollow
    // and leaves it visible.
    if (Project.LocationMap && Project.FindLocationMapPicture()) {
        const TKLocationMap& m = *Project.LocationMap;
        g.Picture(m.FileName, m.Left, m.Top, m.Right, m.Bottom);
    }
    g.LineWidth = 1;
    g.ColorCanvasForeground = clBlack;
    g.SetFillStyle(fsHollow);
    g.Rectangle(g.WViewLeft(), g.WViewTop(), g.WViewRight(), g.WViewBottom());
    g.SetFillStyle(fsSolid);
    g.FontDraw.Name = "Arial";
    g.FontDraw.Size = 8;
    g.TextAlign = taCenter | taTop;
    // Settings of another type give null here, and pile numbers and CPT titles are then both on.
    const auto* plan = dynamic_cast<const TPLGraphSettings*>(&settings);
    TPLTopViewStyle style;
    style.Emphasis = Emphasis;
    style.PileNumberingOn = plan ? plan->PileNumberingOn : true;
    style.CPTTitlesOn = plan ? plan->CPTTitlesOn : true;
    style.AllPositions = true;
    DrawTopView(g, Project, style);
    // The metrics object is local to this function, so the returned surface must not keep a
    // pointer to it.
    g.SetFontMetrics(nullptr);
    return g;
}

// Draws on the project it is given and can change it, so a caller that needs the original
// untouched passes a copy.
TReportPicture RenderTopViewPicture(TPLGlobals& Project, int Emphasis)
{
    const TKGraphSurface g = RecordTopViewPicture(Project, Emphasis);
    return ImagePicture(RenderRecording(g, QSize(kReportPictureWidth, kReportPictureHeight)));
}

// Whatever follows the prefix is the profile name: an identifier of 26 characters with the
// 22-character soil prefix leaves a name of 4. Kind becomes 0 for soil data and 2 for excavation
// data. On false the name is empty and Kind is -1.
bool ParseProfilePictureId(const std::string& Id, std::string& ProfileName, int& Kind)
{
    ProfileName.clear();
    Kind = -1;
    if (StartsWith(Id, kSoilDataPictureId)) {
        // The minimum gives an empty name for an identifier shorter than the prefix length, where
        // substr would otherwise throw.
        ProfileName = Id.substr(std::min(Id.size(), kSoilPrefixLength));
        Kind = 0;
        return true;
    }
    if (StartsWith(Id, kExcavationPictureId)) {
        ProfileName = Id.substr(std::min(Id.size(), kExcavationPrefixLength));
        Kind = 2;
        return true;
    }
    return false;
}

void AnswerPictureRequest(TPLGlobals& Project, TReportPicture& Picture, const std::string& Id)
{
    Picture = TReportPicture{};
    // Both top-view picture identifiers are matched on their start, as the section numbering may
    // follow them.
    if (StartsWith(Id, kTopViewCPTsId)) {
        Picture = RenderTopViewPicture(Project, kEmphasisCPTs);
        return;
    }
    if (StartsWith(Id, kTopViewPlanId)) {
        Picture = RenderTopViewPicture(Project, kEmphasisPlan);
        return;
    }
    std::string profile;
    int kind = 0;
    if (ParseProfilePictureId(Id, profile, kind)) Picture = RenderCPTViewPicture(Project, profile, kind);
}

namespace {

// Returns the first profile with exactly this name, or null; the project keeps ownership.
TPLGeometry1DWithCPT* ProfileNamed(TPLGlobals& Project, const std::string& ProfileName)
{
    if (!Project.Profiles) return nullptr;
    for (int i = 0; i < Project.Profiles->Count(); ++i) {
        auto* candidate = dynamic_cast<TPLGeometry1DWithCPT*>(Project.Profiles->GetItem(i));
        if (candidate && candidate->GetName() == ProfileName) return candidate;
    }
    return nullptr;
}

} // namespace

TReportPicture RenderCPTViewPicture(TPLGlobals& Project, const std::string& ProfileName, int Kind)
{
    TPLGeometry1DWithCPT* item = ProfileNamed(Project, ProfileName);
    if (!item) return {};
    TKGraphSurface g;
    g.SetCanvasSize(kCPTViewPictureWidth, kCPTViewPictureHeight);
    TKQtFontMetrics metrics(g.FontDraw, 96);
    g.SetFontMetrics(&metrics);
    DrawCPTViewPicture(g, Project, *item, Kind);
    g.SetFontMetrics(nullptr);
    // Twice the canvas size, as for the top view; the size-only branch of AnswerPictureRequest
    // must give the same figures.
    const QSize size(2 * kCPTViewPictureWidth, 2 * kCPTViewPictureHeight);
    return ImagePicture(RenderRecording(g, size));
}

void AnswerPictureRequest(TKReportDumpFile& Document, TReportPicture& Picture, const std::string& Id)
{
    Picture = TReportPicture{};
    auto* report = dynamic_cast<TPLReportDumpFile*>(&Document);
    if (!report) return;
    // The CPT view changes nothing of the project it draws: its pictures (two per profile) are
    // drawn on the report's own root, which is never copied for them.
    std::string profile;
    int kind = 0;
    const bool profilePicture = ParseProfilePictureId(Id, profile, kind);
    if (Document.PictureSizesOnly()) {
        // A pass that keeps no picture lays each out by its size: the pictures' sizes are fixed.
        if (profilePicture) {
            // An unknown profile gets no size, just as rendering it gives an empty picture, so
            // both passes lay out alike.
            if (ProfileNamed(report->DrawingRoot(), profile))
                Picture = SizedPicture(2 * kCPTViewPictureWidth, 2 * kCPTViewPictureHeight);
        } else if (StartsWith(Id, kTopViewCPTsId) || StartsWith(Id, kTopViewPlanId)) {
            Picture = SizedPicture(kReportPictureWidth, kReportPictureHeight);
        }
        return;
    }
    if (profilePicture) {
        Picture = RenderCPTViewPicture(report->DrawingRoot(), profile, kind);
        return;
    }
    // A copy: drawing the top view gives the positions their type and colours the CPTs.
    std::unique_ptr<TPLGlobals> copy = TPLGlobals::CreateCopy(&report->GetGlobals());
    // Goes to the overload for a project; if no copy could be made, the picture stays empty.
    if (copy) AnswerPictureRequest(*copy, Picture, Id);
}

// ---- Batch ----

struct TPLBatchReportPictures::TImpl {
    // QGuiApplication keeps referring to argc and argv, so they are members that live as long as
    // it does. They are declared before app and are thus destroyed after it.
    int argc = 3;
    char arg0[8] = "pylora";
    char arg1[12] = "-platform";
    char arg2[12] = "offscreen";
    // Points into this object's own arrays, so the object must stay where it is; the owner holds
    // it by pointer.
    char* argv[4] = {arg0, arg1, arg2, nullptr};
    std::unique_ptr<QGuiApplication> app;
};

TPLBatchReportPictures::TPLBatchReportPictures() : impl_(std::make_unique<TImpl>())
{
    // Qt allows one application object, so an existing one is used; otherwise the offscreen
    // platform allows drawing without a display.
    if (!QGuiApplication::instance()) impl_->app = std::make_unique<QGuiApplication>(impl_->argc, impl_->argv);
    SetReportPictureProvider([](TKReportDumpFile& Doc, TReportPicture& Picture, const std::string& Id) {
        AnswerPictureRequest(Doc, Picture, Id);
    });
}

TPLBatchReportPictures::~TPLBatchReportPictures()
{
    // Removed before impl_ and its application object go, so no later request draws without them.
    SetReportPictureProvider({});
}
