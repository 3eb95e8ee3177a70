// The application object of the window tests and the gallery, with a stable look: the Fusion
// style with its own palette, Liberation Sans 9 pt, 96 dots per inch, no scaling, offscreen.
// The interface language is English, as in the program.
// One test source of each window test executable says PYLORA_QT_TEST_APPLICATION("name").
#pragma once

#include <memory>

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include "MKLanguage.h"

namespace pylora::testing {

// Sets the environment a stable picture needs; call before the application object exists.
inline void PrepareStableLook()
{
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
