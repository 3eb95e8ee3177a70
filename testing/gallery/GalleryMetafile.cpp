// Metafile pictures as the graph windows' background pictures read them: the enhanced and the
// 16-bit sample of the metafile fuzz seeds, drawn by our reader, four times enlarged.
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "PyloraGallery.h"
#include "UIMetafileImage.h"

PYLORA_GALLERY_WINDOW(MetafilePictures)
{
    auto* window = new QWidget;
    window->setWindowTitle("Metafile pictures");
    auto* layout = new QHBoxLayout(window);
    const auto seeds = pylora::gallery::ExampleFile("x").parent_path().parent_path() / "fuzz" / "seeds" / "fuzz_metafile";
    for (const char* name : {"shapes.emf", "shapes.wmf"}) {
        auto* label = new QLabel(window);
        const QImage image = ReadPictureFile((seeds / name).string());
        label->setPixmap(QPixmap::fromImage(image.scaled(image.size() * 4, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        label->setFrameShape(QFrame::Box);
        layout->addWidget(label);
    }
    return window;
}
