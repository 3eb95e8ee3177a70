#include "MKStandardIcons.h"

#include <array>
#include <mutex>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QPaintDevice>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QProxyStyle>

#include "MKStartupThreads.h"

namespace {

// The Fusion style's pictures of the icons the tool bar and the menu bar show, each in the sizes
// the style has them (the tool bar's in 16, 32 and 128 pixels square).
struct TPictureSet {
    QStyle::StandardPixmap Pixmap;
    const char* Stem;
    std::array<QSize, 3> Sizes; // the file names carry the width; an empty size: no picture
};

constexpr TPictureSet kPictureSets[] = {
    {QStyle::SP_DialogHelpButton, "standardbutton-help", {QSize(16, 16), QSize(32, 32), QSize(128, 128)}},
    {QStyle::SP_FileIcon, "file", {QSize(16, 16), QSize(32, 32), QSize(128, 128)}},
    {QStyle::SP_DialogOpenButton, "standardbutton-open", {QSize(16, 16), QSize(32, 32), QSize(128, 128)}},
    {QStyle::SP_DialogSaveButton, "standardbutton-save", {QSize(16, 16), QSize(32, 32), QSize(128, 128)}},
    {QStyle::SP_FileDialogContentsView, "filecontents", {QSize(16, 16), QSize(32, 32), QSize(128, 128)}},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed", {QSize(16, 16), QSize(32, 32), QSize(128, 128)}},
    // These the style makes of its 16 (and 32) pixel pictures only.
    {QStyle::SP_DriveNetIcon, "networkdrive", {QSize(16, 16)}},
    {QStyle::SP_ComputerIcon, "computer", {QSize(16, 16)}},
    {QStyle::SP_MediaPlay, "media-play", {QSize(16, 16), QSize(32, 32)}},
    // The extension button every menu bar and tool bar makes (shown when its items do not fit).
    {QStyle::SP_ToolBarHorizontalExtensionButton,
     "toolbar-ext-h",
     {QSize(8, 5), QSize(16, 10), QSize(32, 20)}},
    {QStyle::SP_ToolBarVerticalExtensionButton, "toolbar-ext-v", {QSize(5, 8), QSize(10, 16), QSize(20, 32)}},
};

struct TPicture {
    QSize Size;
    QString FileName;
    bool Read = false;
};

// The style's picture of Stem at Size (its file names carry the width).
QString PictureFileName(const QString& Stem, const QSize& Size)
{
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(Stem).arg(Size.width());
}

// Of Count pictures, SizeAt(i) the size of picture i, the one an icon draws from when Asked is
// asked for: the one of the least area that is not smaller than asked, else the largest (the last).
template <typename TSizeAt> int BestPicture(std::size_t Count, const QSize& Asked, TSizeAt SizeAt)
{
    const long long asked = static_cast<long long>(Asked.width()) * Asked.height();
    int best = -1;
    long long bestArea = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        const QSize size = SizeAt(i);
        const long long area = static_cast<long long>(size.width()) * size.height();
        if (area >= asked && (best < 0 || area < bestArea)) {
            best = static_cast<int>(i);
            bestArea = area;
        }
    }
    return best >= 0 ? best : static_cast<int>(Count) - 1;
}

// The pictures are PNG files: read as such, without the image-format plug-ins being loaded one by
// one to ask whether they know the format.
QImage DecodePicture(const QString& FileName)
{
    // The pictures come with Qt, compiled into it: taken from its resources, never from a file.
    const QResource resource(FileName);
    if (!resource.isValid()) return {};
    QByteArray data = resource.uncompressedData();
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

// The pictures of one size, decoded on a thread beside the main thread while the main window is
// made (TKStandardPicturesAhead). Names is set before the thread starts, Images by the thread;
// both are read after it has been joined.
struct TPicturesAhead {
    std::mutex Mutex;
    TKStartedThread Thread;
    bool Held = false;
    QSize Size;
    std::vector<QString> Names;
    std::vector<QImage> Images;
};

TPicturesAhead& PicturesAhead()
{
    static TPicturesAhead ahead;
    return ahead;
}

void* DecodePicturesAhead(void*)
{
    TPicturesAhead& a = PicturesAhead();
    for (const TPictureSet& set : kPictureSets) {
        std::size_t count = 0;
        while (count < set.Sizes.size() && !set.Sizes[count].isEmpty())
            ++count;
        if (count == 0) continue;
        const int best = BestPicture(count, a.Size, [&set](std::size_t i) { return set.Sizes[i]; });
        const QString name =
            PictureFileName(QLatin1String(set.Stem), set.Sizes[static_cast<std::size_t>(best)]);
        a.Names.push_back(name);
        a.Images.push_back(DecodePicture(name));
    }
    return nullptr;
}

// The picture decoded ahead under FileName, once the thread has ended; a null image where there
// is none.
QImage PictureDecodedAhead(const QString& FileName)
{
    TPicturesAhead& a = PicturesAhead();
    const std::lock_guard<std::mutex> lock(a.Mutex);
    a.Thread.Join();
    for (std::size_t i = 0; i < a.Names.size(); ++i)
        if (a.Names[i] == FileName) return a.Images[i];
    return QImage();
}

// Holds the names of the pictures and reads a picture into the icon it draws with when a size
// is first asked for that the style's icon would draw from that picture: the one of the least
// area that is not smaller than asked, else the largest.
class TStandardIconEngine final : public QIconEngine {
public:
    explicit TStandardIconEngine(std::vector<TPicture> Pictures) : pictures_(std::move(Pictures)) {}

    void paint(QPainter* Painter, const QRect& Rect, QIcon::Mode Mode, QIcon::State State) override
    {
        const qreal ratio = Painter->device() ? Painter->device()->devicePixelRatio() : 1.0;
        const QSize size = Rect.size() * ratio;
        Painter->drawPixmap(Rect, pixmap(size, Mode, State));
    }
    QSize actualSize(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override
    {
        Read(Size);
        return icon_.actualSize(Size, Mode, State);
    }
    QPixmap pixmap(const QSize& Size, QIcon::Mode Mode, QIcon::State State) override
    {
        Read(Size);
        return icon_.pixmap(Size, 1.0, Mode, State);
    }
    QList<QSize> availableSizes(QIcon::Mode Mode, QIcon::State State) override
    {
        QList<QSize> sizes;
        if (Mode == QIcon::Normal && State == QIcon::Off)
            for (const TPicture& p : pictures_)
                sizes.push_back(p.Size);
        return sizes;
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("TStandardIconEngine"); }
    QIconEngine* clone() const override { return new TStandardIconEngine(*this); }

private:
    void Read(const QSize& Size)
    {
        const int at =
            BestPicture(pictures_.size(), Size, [this](std::size_t i) { return pictures_[i].Size; });
        TPicture* best = &pictures_[static_cast<std::size_t>(at)];
        if (best->Read) return;
        best->Read = true;
        QImage image = PictureDecodedAhead(best->FileName);
        if (image.isNull()) image = DecodePicture(best->FileName);
        if (!image.isNull()) icon_.addPixmap(QPixmap::fromImage(image));
    }

    std::vector<TPicture> pictures_; // smallest first
    QIcon icon_;
};

} // namespace

QIcon StandardToolIcon(const QStyle& Style, QStyle::StandardPixmap Pixmap, Qt::LayoutDirection Direction)
{
    // An icon theme gives the style's icons from the theme.
    const bool themed = QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty();
    // A proxy over Fusion draws Fusion's icons.
    const auto* proxy = qobject_cast<const QProxyStyle*>(&Style);
    const QStyle& base = proxy && proxy->baseStyle() ? *proxy->baseStyle() : Style;
    if (themed || base.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return Style.standardIcon(Pixmap);
    for (const TPictureSet& set : kPictureSets) {
        if (set.Pixmap != Pixmap) continue;
        QString stem = QLatin1String(set.Stem);
        if (Pixmap == QStyle::SP_ToolBarHorizontalExtensionButton && Direction == Qt::RightToLeft)
            stem += QLatin1String("-rtl");
        std::vector<TPicture> pictures;
        for (const QSize& size : set.Sizes) {
            if (size.isEmpty()) continue;
            const QString name = PictureFileName(stem, size);
            if (!QFile::exists(name)) return Style.standardIcon(Pixmap);
            pictures.push_back({size, name});
        }
        return QIcon(new TStandardIconEngine(std::move(pictures)));
    }
    return Style.standardIcon(Pixmap);
}

TKStandardPicturesAhead::TKStandardPicturesAhead(const QSize& Size)
{
    TPicturesAhead& a = PicturesAhead();
    const std::lock_guard<std::mutex> lock(a.Mutex);
    if (a.Held || a.Thread.Running()) return;
    a.Size = Size;
    a.Names.clear();
    a.Images.clear();
    a.Thread.Start(&DecodePicturesAhead, nullptr);
    a.Held = owner_ = true;
}

TKStandardPicturesAhead::~TKStandardPicturesAhead()
{
    if (!owner_) return;
    TPicturesAhead& a = PicturesAhead();
    const std::lock_guard<std::mutex> lock(a.Mutex);
    a.Thread.Join();
    a.Names.clear();
    a.Images.clear();
    a.Held = false;
}
