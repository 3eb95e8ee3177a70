// The splash screen shown while the program starts: borderless, on top and centred, with the
// program's picture (a JPEG beside the program named after it with "Splash.jpg" when it passes
// the picture check, else one the program draws itself with the program name over it), the
// legal notice, the version with its release stage, "This version is registered to" and the
// company name, and the licence notice. It closes itself after 2.5 s; a click or a key hides it
// at once. "/NS" and "/b" keep it hidden (it is still made and still closes itself, but
// takes its picture only if it is shown after all).
#pragma once

#include <string>

#include <QWidget>

class QLabel;
class QTimer;
class TKCommandLine;

class TKSplashScreen : public QWidget {
public:
    static constexpr int kTimerInterval = 2500; // ms

    // Shows itself unless the command line suppresses it. Deletes itself when it closes.
    explicit TKSplashScreen(const TKCommandLine& CommandLine, QWidget* parent = nullptr);
    ~TKSplashScreen() override;

    static bool IsSplashSuppressed(const TKCommandLine& CommandLine);
    // "Version 19.1" or "Version 19.1 (Development)" (the last matching stage wins).
    static std::string VersionText();

    QLabel* QuenlarImage = nullptr;
    QLabel* ProgramNameLabel = nullptr;
    QLabel* LegalLabel = nullptr;
    QLabel* VersionLabel = nullptr;
    QLabel* RegisteredToLabel = nullptr;
    QLabel* WarrantyLabel = nullptr;
    QTimer* MainTimer = nullptr;
    bool ClosedByClick = false;
    bool ClosedByKey = false;
    // Whether the picture is the one beside the program (taking it if it was not yet).
    bool PictureFromFile();

    void TimerElapsed();
    // Sizes and centres the window before it is first shown.
    void setVisible(bool Visible) override;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Arrange();
    void TakePicture();

    QWidget* text_ = nullptr; // the panel of the texts under the picture
    bool pictureTaken_ = false;
    bool pictureFromFile_ = false;
    bool arranged_ = false;
};
