#include "MKStandardIcons.h"

#include <utility>
#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPaintDevice>
#include <QPainter>

namespace {

// The Fusion style's pictures of the icons the tool bar shows, each in 16, 32 and 128 pixels.
struct TPictureSet {
    QStyle::StandardPixmap Pixmap;
    const char* Stem;
};

constexpr TPictureSet kPictureSets[] = {
    {QStyle::SP_DialogHelpButton, "standardbutton-help"},
    {QStyle::SP_FileIcon, "file"},
    {QStyle::SP_DialogOpenButton, "standardbutton-open"},
    {QStyle::SP_DialogSaveButton, "standardbutton-save"},
    {QStyle::SP_FileDialogContentsView, "filecontents"},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed"},
};

constexpr int kPictureSizes[] = {16, 32, 128};

struct TPicture {
    QSize Size;
    QString FileName;
    bool Read = false;
};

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
        const long long asked = static_cast<long long>(Size.width()) * Size.height();
        TPicture* best = nullptr;
        for (TPicture& p : pictures_) {
            const long long area = static_cast<long long>(p.Size.width()) * p.Size.height();
            if (area >= asked &&
                (!best || area < static_cast<long long>(best->Size.width()) * best->Size.height()))
                best = &p;
        }
        if (!best) best = &pictures_.back();
        if (best->Read) return;
        best->Read = true;
        icon_.addFile(best->FileName, best->Size);
    }

    std::vector<TPicture> pictures_; // smallest first
    QIcon icon_;
};

} // namespace

QIcon StandardToolIcon(const QStyle& Style, QStyle::StandardPixmap Pixmap)
{
    // An icon theme gives the style's icons from the theme.
    const bool themed = QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty();
    if (themed || Style.name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return Style.standardIcon(Pixmap);
    for (const TPictureSet& set : kPictureSets) {
        if (set.Pixmap != Pixmap) continue;
        std::vector<TPicture> pictures;
        for (int size : kPictureSizes) {
            const QString name = QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
                                     .arg(QLatin1String(set.Stem))
                                     .arg(size);
            if (!QFile::exists(name)) return Style.standardIcon(Pixmap);
            pictures.push_back({QSize(size, size), name});
        }
        return QIcon(new TStandardIconEngine(std::move(pictures)));
    }
    return Style.standardIcon(Pixmap);
}
