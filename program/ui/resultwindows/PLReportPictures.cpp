#include "PLReportPictures.h"

#include <algorithm>
#include <bit>
#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include <QGuiApplication>
#include <QImage>
#include <QSize>

#include "MKGraphSurface.h"
#include "MKLocationMap.h"
#include "MKPdfImage.h"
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
    return Text.rfind(Prefix, 0) == 0;
}

const TKGraphSettings& PlanSettings()
{
    static const TPLGraphSettings defaults;
    return HasProductGraphSettings() ? static_cast<const TKGraphSettings&>(PlanGraphSettings()) : defaults;
}

} // namespace

namespace {

// One row of straight or premultiplied pixels as RGB over white.
void BlendRowOnWhite(const QRgb* Row, int Width, bool Premultiplied, std::uint8_t* Out)
{
    auto onWhite = [](int c, int a) { return static_cast<std::uint8_t>((c * a + 255 * (255 - a) + 127) / 255); };
    for (int x = 0; x < Width; ++x, Out += 3) {
        const int a = qAlpha(Row[x]);
        // Most pixels are opaque or empty: those need no blend (the same bytes it gives).
        if (a == 255) {
            Out[0] = static_cast<std::uint8_t>(qRed(Row[x]));
            Out[1] = static_cast<std::uint8_t>(qGreen(Row[x]));
            Out[2] = static_cast<std::uint8_t>(qBlue(Row[x]));
            continue;
        }
        if (a == 0) {
            Out[0] = Out[1] = Out[2] = 255;
            continue;
        }
        const QRgb straight = Premultiplied ? qUnpremultiply(Row[x]) : Row[x];
        Out[0] = onWhite(qRed(straight), a);
        Out[1] = onWhite(qGreen(straight), a);
        Out[2] = onWhite(qBlue(straight), a);
    }
}

// One row of opaque pixels as RGB, four pixels at a time as three words. Returns false, having
// written the row as if it were opaque, when a pixel of the row is not.
bool CopyOpaqueRow(const QRgb* Row, int Width, std::uint8_t* Out)
{
    QRgb all = 0xffffffffu;
    int x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        auto red = [](QRgb c) { return (c >> 16) & 0xffu; };
        auto green = [](QRgb c) { return (c >> 8) & 0xffu; };
        auto blue = [](QRgb c) { return c & 0xffu; };
        for (; x + 4 <= Width; x += 4, Out += 12) {
            const QRgb p0 = Row[x], p1 = Row[x + 1], p2 = Row[x + 2], p3 = Row[x + 3];
            all &= p0 & p1 & p2 & p3;
            // Red, green, blue of each pixel in turn, the first byte lowest.
            const std::uint32_t words[3] = {
                red(p0) | green(p0) << 8 | blue(p0) << 16 | red(p1) << 24,
                green(p1) | blue(p1) << 8 | red(p2) << 16 | green(p2) << 24,
                blue(p2) | red(p3) << 8 | green(p3) << 16 | blue(p3) << 24,
            };
            std::memcpy(Out, words, sizeof words);
        }
    }
    for (; x < Width; ++x, Out += 3) {
        const QRgb c = Row[x];
        all &= c;
        Out[0] = static_cast<std::uint8_t>(qRed(c));
        Out[1] = static_cast<std::uint8_t>(qGreen(c));
        Out[2] = static_cast<std::uint8_t>(qBlue(c));
    }
    return qAlpha(all) == 255;
}

} // namespace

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
    p.Data.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
    std::uint8_t* out = p.Data.data();
    for (int y = 0; y < h; ++y, out += static_cast<std::size_t>(w) * 3) {
        const QRgb* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        if (!CopyOpaqueRow(row, w, out)) BlendRowOnWhite(row, w, premultiplied, out);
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
    const double mx = 0.05 * std::abs(r.Right - r.Left), my = 0.05 * std::abs(r.Top - r.Bottom);
    g.SetWorldLimits(r.Left - mx, r.Right + mx, r.Top + my, r.Bottom - my);
    g.ZoomLimits();
    TKQtFontMetrics metrics(g.FontDraw, 96);
    g.SetFontMetrics(&metrics);
    if (Project.LocationMap && Project.FindLocationMapPicture()) {
        const TKLocationMap& m = *Project.LocationMap;
        // A map wider than the plan shows only what lies inside the drawing's frame.
        g.Picture(m.FileName, m.Left, m.Top, m.Right, m.Bottom,
                  TKWorldRect{g.WViewLeft(), g.WViewTop(), g.WViewRight(), g.WViewBottom()});
    }
    g.LineWidth = 1;
    g.ColorCanvasForeground = clBlack;
    g.SetFillStyle(fsHollow);
    g.Rectangle(g.WViewLeft(), g.WViewTop(), g.WViewRight(), g.WViewBottom());
    g.SetFillStyle(fsSolid);
    g.FontDraw.Name = "Arial";
    g.FontDraw.Size = 8;
    g.TextAlign = taCenter | taTop;
    const auto* plan = dynamic_cast<const TPLGraphSettings*>(&settings);
    TPLTopViewStyle style;
    style.Emphasis = Emphasis;
    style.PileNumberingOn = plan ? plan->PileNumberingOn : true;
    style.CPTTitlesOn = plan ? plan->CPTTitlesOn : true;
    style.AllPositions = true;
    DrawTopView(g, Project, style);
    g.SetFontMetrics(nullptr);
    return g;
}

TReportPicture RenderTopViewPicture(TPLGlobals& Project, int Emphasis)
{
    const TKGraphSurface g = RecordTopViewPicture(Project, Emphasis);
    return ImagePicture(RenderRecording(g, QSize(kReportPictureWidth, kReportPictureHeight)));
}

bool ParseProfilePictureId(const std::string& Id, std::string& ProfileName, int& Kind)
{
    ProfileName.clear();
    Kind = -1;
    if (StartsWith(Id, kSoilDataPictureId)) {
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

namespace {

// A picture's drawing as recorded and the pixel size it is rendered at.
struct TRecordedPicture {
    TKGraphSurface Drawing;
    QSize Size;
    TReportPicture Render() const { return ImagePicture(RenderRecording(Drawing, Size)); }
};

std::optional<TRecordedPicture> RecordCPTViewPicture(TPLGlobals& Project, const std::string& ProfileName, int Kind)
{
    TPLGeometry1DWithCPT* item = ProfileNamed(Project, ProfileName);
    if (!item) return std::nullopt;
    TRecordedPicture r;
    TKGraphSurface& g = r.Drawing;
    g.SetCanvasSize(kCPTViewPictureWidth, kCPTViewPictureHeight);
    TKQtFontMetrics metrics(g.FontDraw, 96);
    g.SetFontMetrics(&metrics);
    DrawCPTViewPicture(g, Project, *item, Kind);
    g.SetFontMetrics(nullptr);
    r.Size = QSize(2 * kCPTViewPictureWidth, 2 * kCPTViewPictureHeight);
    return r;
}

// The drawing of a report's picture request, recorded from the report's root: empty when the
// request has no picture.
std::optional<TRecordedPicture> RecordPictureRequest(TPLReportDumpFile& Report, const std::string& Id)
{
    // The CPT view changes nothing of the project it draws: its pictures (two per profile) are
    // drawn on the report's own root, which is never copied for them.
    std::string profile;
    int kind = 0;
    if (ParseProfilePictureId(Id, profile, kind)) return RecordCPTViewPicture(Report.DrawingRoot(), profile, kind);
    const bool cpts = StartsWith(Id, kTopViewCPTsId);
    if (!cpts && !StartsWith(Id, kTopViewPlanId)) return std::nullopt;
    // A copy: drawing the top view gives the positions their type and colours the CPTs.
    std::unique_ptr<TPLGlobals> copy = TPLGlobals::CreateCopy(&Report.GetGlobals());
    if (!copy) return std::nullopt;
    return TRecordedPicture{RecordTopViewPicture(*copy, cpts ? kEmphasisCPTs : kEmphasisPlan),
                            QSize(kReportPictureWidth, kReportPictureHeight)};
}

} // namespace

TReportPicture RenderCPTViewPicture(TPLGlobals& Project, const std::string& ProfileName, int Kind)
{
    const std::optional<TRecordedPicture> r = RecordCPTViewPicture(Project, ProfileName, Kind);
    return r ? r->Render() : TReportPicture{};
}

void AnswerPictureRequest(TKReportDumpFile& Document, TReportPicture& Picture, const std::string& Id)
{
    Picture = TReportPicture{};
    auto* report = dynamic_cast<TPLReportDumpFile*>(&Document);
    if (!report) return;
    std::string profile;
    int kind = 0;
    const bool profilePicture = ParseProfilePictureId(Id, profile, kind);
    if (Document.PictureSizesOnly()) {
        // A pass that keeps no picture lays each out by its size: the pictures' sizes are fixed.
        if (profilePicture) {
            if (ProfileNamed(report->DrawingRoot(), profile))
                Picture = SizedPicture(2 * kCPTViewPictureWidth, 2 * kCPTViewPictureHeight);
        } else if (StartsWith(Id, kTopViewCPTsId) || StartsWith(Id, kTopViewPlanId)) {
            Picture = SizedPicture(kReportPictureWidth, kReportPictureHeight);
        }
        return;
    }
    if (const std::optional<TRecordedPicture> r = RecordPictureRequest(*report, Id)) Picture = r->Render();
}

// ---- Batch ----

namespace {

// Threads that render recorded pictures into pixels, in the order they were handed in, while
// the report goes on laying out its pages. A QPainter on a QImage may work off the GUI thread;
// the recording holds everything the rendering reads.
class TPictureRenderers {
public:
    explicit TPictureRenderers(int Threads)
    {
        for (int i = 0; i < Threads; ++i)
            threads_.emplace_back([this] { Work(); });
    }
    ~TPictureRenderers()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
            queue_.clear(); // what no one has asked for yet is not rendered
        }
        wake_.notify_all();
        for (std::thread& t : threads_)
            t.join();
    }
    TPictureRenderers(const TPictureRenderers&) = delete;
    TPictureRenderers& operator=(const TPictureRenderers&) = delete;

    // JpegQuality 1 to 100: the picture comes with its JPEG of that quality as well.
    std::future<TReportPicture> Render(TRecordedPicture Recorded, int JpegQuality)
    {
        std::packaged_task<TReportPicture()> task(
            [r = std::make_shared<const TRecordedPicture>(std::move(Recorded)), JpegQuality] {
                TReportPicture p = r->Render();
                const std::size_t bytes =
                    static_cast<std::size_t>(p.Width) * static_cast<std::size_t>(p.Height) * 3;
                if (JpegQuality >= 1 && JpegQuality <= 100 && p.Format == TReportPictureFormat::Rgb8 &&
                    !p.Empty() && p.Data.size() == bytes) {
                    // One that fails here is encoded by the PDF writer, which reports what went wrong.
                    try {
                        p.Jpeg = EncodeJpeg(TKRgbView(p.Width, p.Height, p.Data.data()), JpegQuality);
                        p.JpegQuality = JpegQuality;
                    } catch (const std::exception&) {
                        p.Jpeg.clear();
                    }
                }
                return p;
            });
        std::future<TReportPicture> picture = task.get_future();
        {
            const std::lock_guard lock(mutex_);
            queue_.push_back(std::move(task));
        }
        wake_.notify_one();
        return picture;
    }

private:
    void Work()
    {
        for (;;) {
            std::packaged_task<TReportPicture()> task;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
                if (stop_) return;
                task = std::move(queue_.front());
                queue_.pop_front();
            }
            task();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<TReportPicture()>> queue_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

// The renderers beside the batch's own thread.
constexpr int kBatchPictureRenderers = 2;

} // namespace

struct TPLBatchReportPictures::TImpl {
    int argc = 3;
    char arg0[8] = "pylora";
    char arg1[12] = "-platform";
    char arg2[12] = "offscreen";
    char* argv[4] = {arg0, arg1, arg2, nullptr};
    std::unique_ptr<QGuiApplication> app;
    std::unique_ptr<TPictureRenderers> renderers;
};

TPLBatchReportPictures::TPLBatchReportPictures() : impl_(std::make_unique<TImpl>())
{
    if (!QGuiApplication::instance()) impl_->app = std::make_unique<QGuiApplication>(impl_->argc, impl_->argv);
    impl_->renderers = std::make_unique<TPictureRenderers>(kBatchPictureRenderers);
    SetReportPictureProvider([](TKReportDumpFile& Doc, TReportPicture& Picture, const std::string& Id) {
        AnswerPictureRequest(Doc, Picture, Id);
    });
    TPictureRenderers* renderers = impl_->renderers.get();
    SetReportPictureAhead([renderers](TKReportDumpFile& Doc, const std::string& Id) {
        auto* report = dynamic_cast<TPLReportDumpFile*>(&Doc);
        if (!report) return std::future<TReportPicture>();
        std::optional<TRecordedPicture> r = RecordPictureRequest(*report, Id);
        // The JPEG the PDF file takes of the picture is encoded beside the layout as well.
        return r ? renderers->Render(std::move(*r), Doc.PdfPictureQuality()) : std::future<TReportPicture>();
    });
}

TPLBatchReportPictures::~TPLBatchReportPictures()
{
    SetReportPictureAhead({});
    SetReportPictureProvider({});
    impl_->renderers.reset();
}
