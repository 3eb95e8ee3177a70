// The gallery: every window of the system, built offscreen and written as a picture to
// build/<preset>/gallery/<Window>.png on every run, so that anyone can look at every window.
//
// Adding a window is one line and the code that builds it, in any source of testing/gallery:
//
//     PYLORA_GALLERY_WINDOW(TKAboutDlg) { return new TKAboutDlg; }
//
// The function returns a new top-level window, filled from the example projects where the
// window shows project data (ExampleFile); the program's pages and result windows are installed
// as the program installs them. The gallery shows the window (never modally), lets the deferred
// steps run, takes its picture and frees it. A few pictures are also compared with references
// under testing/gallery/reference (PYLORA_UPDATE_GOLDEN=1 rewrites them).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace pylora::gallery {

using TWindowFactory = std::function<QWidget*()>;

struct TGalleryWindow {
    std::string Name;
    TWindowFactory Factory;
};

// Adds a window to the gallery; returns its position (for static registration).
int RegisterWindow(const std::string& name, TWindowFactory factory);
const std::vector<TGalleryWindow>& Windows();

// A file of the shipped examples folder ("BearingPiles.pli").
std::filesystem::path ExampleFile(const std::string& name);
// The folder the pictures go to.
std::filesystem::path GalleryDir();

}  // namespace pylora::gallery

#define PYLORA_GALLERY_CONCAT2(a, b) a##b
#define PYLORA_GALLERY_CONCAT(a, b) PYLORA_GALLERY_CONCAT2(a, b)
#define PYLORA_GALLERY_WINDOW(Name)                                                                  \
    static QWidget* PYLORA_GALLERY_CONCAT(GalleryWindow_, Name)();                                   \
    [[maybe_unused]] static const int PYLORA_GALLERY_CONCAT(kGalleryWindow_, Name) =                 \
        ::pylora::gallery::RegisterWindow(#Name, &PYLORA_GALLERY_CONCAT(GalleryWindow_, Name));      \
    static QWidget* PYLORA_GALLERY_CONCAT(GalleryWindow_, Name)()
