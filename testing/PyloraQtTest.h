// The application object of the window tests and the gallery, with a stable look: the Fusion
// style with its own palette, Liberation Sans 9 pt, 96 dots per inch, no scaling, offscreen.
// The interface language is English, as in the program. PictureMismatch compares a picture with
// its reference.
// One test source of each window test executable says PYLORA_QT_TEST_APPLICATION("name").
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include "MKLanguage.h"

namespace pylora::testing {

// Sets the environment a stable picture needs; call before the application object exists.
inline void PrepareStableLook()
{
    // The offscreen platform; options given to it (a file of screens) stay. A run on a virtual
    // X display (testing/run-under-xvfb) keeps the X11 platform it was given.
    const bool virtualDisplay = qEnvironmentVariableIsSet("PYLORA_X_DISPLAY") && qEnvironmentVariable("QT_QPA_PLATFORM") == "xcb";
    if (!virtualDisplay && !qEnvironmentVariable("QT_QPA_PLATFORM").startsWith("offscreen:"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_SCALE_FACTOR", "1");
}

// Style, palette and font of the application.
inline void ApplyStableLook(QApplication& app)
{
    app.setStyle(QStyleFactory::create("Fusion"));
    app.setPalette(app.style()->standardPalette());
    QFont font("Liberation Sans");
    font.setPointSize(9);
    font.setStyleHint(QFont::SansSerif);
    app.setFont(font);
}

class QtTestEnvironment : public ::testing::Environment {
public:
    explicit QtTestEnvironment(const char* name) : name_(name) {}
    void SetUp() override
    {
        static int argc = 1;
        static char* argv[] = {const_cast<char*>(name_), nullptr};
        PrepareStableLook();
        app_ = std::make_unique<QApplication>(argc, argv);
        ApplyStableLook(*app_);
        // The program runs its windows in English.
        SetInterfaceLanguageCell(lnEnglish);
    }
    void TearDown() override { app_.reset(); }

private:
    const char* name_;
    std::unique_ptr<QApplication> app_;
};

// The share of the pixels of two pictures that differ (1 when their sizes differ): a pixel counts
// as different when a channel differs by more than 48, as anti-aliasing and font rasterising vary a
// little between library versions. A picture matches its reference at 2 % or less.
constexpr double kAllowedPictureMismatch = 0.02;

inline double PictureMismatch(const QImage& a, const QImage& b)
{
    constexpr int channelTol = 48;
    if (a.size() != b.size()) return 1.0;
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    long long differ = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            if (std::abs(qRed(p) - qRed(q)) > channelTol || std::abs(qGreen(p) - qGreen(q)) > channelTol ||
                std::abs(qBlue(p) - qBlue(q)) > channelTol)
                ++differ;
        }
    return static_cast<double>(differ) /
           static_cast<double>(std::max(1LL, static_cast<long long>(x.width()) * x.height()));
}

}  // namespace pylora::testing

// QApplication sets the C locale from the environment once more; under a locale from LOCPATH
// glibc keeps a 40-byte locale path list for the rest of the process, which LeakSanitizer
// would report at exit. That allocation is the C library's, not ours.
#define PYLORA_QT_TEST_APPLICATION(name)                                                            \
    extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() \
    {                                                                                               \
        return "leak:__argz_add_sep\n";                                                             \
    }                                                                                               \
    [[maybe_unused]] static const auto* const kPyloraQtEnvironment =                               \
        ::testing::AddGlobalTestEnvironment(new ::pylora::testing::QtTestEnvironment(name))
