// Builds every registered window, writes its picture and compares a few with their references.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

#include <QLineEdit>

#include "MKDialog.h"
#include "PLProductPages.h"
#include "PyloraGallery.h"
#include "PyloraQtTest.h"

PYLORA_QT_TEST_APPLICATION("pylora_gallery");

namespace pylora::gallery {

namespace {

// The list is built at the first call. A registration that runs during the static initialisation
// of another source file therefore finds it ready, whatever order the files are initialised in.
std::vector<TGalleryWindow>& Registry()
{
    static std::vector<TGalleryWindow> windows;
    return windows;
}

// The windows whose pictures are compared with a reference.
const std::set<std::string> kReferenceWindows = {"TKAboutDlg", "MessageDialogWarning", "TKTableDlg", "TKChartForm"};

std::filesystem::path ReferenceDir()
{
    return std::filesystem::path(PYLORA_SOURCE_DIR) / "testing" / "gallery" / "reference";
}

// Builds one window, shows it and returns a copy of its pixels; the window is destroyed on return.
// A factory that gives null yields a null image, which the test reports.
QImage Picture(const TGalleryWindow& window)
{
    std::unique_ptr<QWidget> widget(window.Factory());
    if (!widget) return {};
    widget->show();
    // Let the deferred steps (after-create, after-show) and the layouts run.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // Unlike the passes above, this keeps handling events for a span of time, so that timers about
    // to expire can fire before the picture is taken.
    QTest::qWait(1);
    return widget->grab().toImage();
}

}  // namespace

// Returns the index of the new entry, 0 for the first window. Names are not compared here; a
// duplicate shows up in the first test.
int RegisterWindow(const std::string& name, TWindowFactory factory)
{
    Registry().push_back({name, std::move(factory)});
    return static_cast<int>(Registry().size()) - 1;
}

const std::vector<TGalleryWindow>& Windows()
{
    return Registry();
}

// Joins the path without looking for the file. Other gallery sources also climb from the result
// with parent_path to reach folders beside the examples.
std::filesystem::path ExampleFile(const std::string& name)
{
    return std::filesystem::path(PYLORA_SOURCE_DIR) / "examples" / name;
}

std::filesystem::path GalleryDir()
{
    return PYLORA_GALLERY_DIR;
}

}  // namespace pylora::gallery

using namespace pylora::gallery;

TEST(Gallery, EveryWindowIsPictured)
{
    // Every window is built as the program builds it: with the program's pages and result windows.
    RegisterProductPages();
    std::filesystem::create_directories(GalleryDir());
    std::set<std::string> names;
    for (const auto& window : Windows()) {
        SCOPED_TRACE(window.Name);
        // The picture file is named after the window, so a second window of the same name would
        // overwrite the picture of the first.
        EXPECT_TRUE(names.insert(window.Name).second) << "two gallery windows share a name";
        const QImage image = Picture(window);
        // A null image ends the whole test here, and the windows after it get no picture. The size
        // checks below are expectations and let the loop go on.
        ASSERT_FALSE(image.isNull());
        EXPECT_GT(image.width(), 50);
        EXPECT_GT(image.height(), 30);
        const auto file = GalleryDir() / (window.Name + ".png");
        EXPECT_TRUE(image.save(QString::fromStdString(file.string()))) << file;

        if (!kReferenceWindows.count(window.Name)) continue;
        const auto reference = ReferenceDir() / (window.Name + ".png");
        // Setting the variable is enough, even to an empty value: the new picture then replaces
        // the reference and nothing is compared.
        if (std::getenv("PYLORA_UPDATE_GOLDEN")) {
            EXPECT_TRUE(image.save(QString::fromStdString(reference.string())));
            continue;
        }
        QImage expected(QString::fromStdString(reference.string()));
        ASSERT_FALSE(expected.isNull()) << "no reference picture " << reference;
        EXPECT_LE(pylora::testing::PictureMismatch(image, expected), pylora::testing::kAllowedPictureMismatch)
            << "the picture differs from its reference; compare " << file << " with " << reference;
    }
}

TEST(Gallery, EveryDialogTakesTheKeysAtOnce)
{
    // Each base dialog of the gallery opens with the focus on its first input, not on OK, and a
    // key typed at once lands there.
    RegisterProductPages();
    int dialogs = 0;
    for (const auto& window : Windows()) {
        std::unique_ptr<QWidget> widget(window.Factory());
        auto* dialog = dynamic_cast<TKDialog*>(widget.get());
        // Passes over windows that are no TKDialog, dialogs embedded in another widget and dialogs
        // without the button panel.
        if (!dialog || !dialog->isWindow() || !dialog->IsButtonPanelVisible()) continue;
        SCOPED_TRACE(window.Name);
        dialog->show();
        dialog->activateWindow();
        // A dialog that does not become active within the default waiting time is skipped, not
        // failed. The count at the end keeps the test from passing when this happens to nearly all
        // of them.
        if (!QTest::qWaitForWindowActive(dialog)) continue;
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        bool hasInput = false;
        // The focus chain is a ring, so the walk ends when it comes back to the dialog. An input
        // counts when it lies outside the button panel, takes the Tab key, and is enabled and
        // visible.
        for (QWidget* w = dialog->nextInFocusChain(); w && w != dialog; w = w->nextInFocusChain())
            if (!dialog->ButtonPanel()->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
                w->isVisible())
                hasInput = true;
        if (!hasInput) continue;
        ++dialogs;
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_FALSE(dialog->ButtonPanel()->isAncestorOf(focus)) << "focus on " << focus->objectName().toStdString();
        auto* edit = qobject_cast<QLineEdit*>(focus);
        if (edit && !edit->isReadOnly()) {
            const QString before = edit->text();
            // Clears the selection and puts the cursor at the end. With a selected "7" the typed 7
            // would replace it and leave the text equal; now it becomes "77" and the change is
            // seen.
            edit->end(false);
            QTest::keyClick(focus, Qt::Key_7);
            EXPECT_NE(edit->text(), before) << "the key typed at once did not land";
        }
    }
    // At least 11 dialogs must have got as far as the focus check.
    EXPECT_GT(dialogs, 10);
}
