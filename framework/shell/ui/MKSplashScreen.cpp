/*
 * Shows a picture with the program's name, version and registration at start-up, and closes by a
 * timer. The constructor fills in the texts and starts the timer even when the command line
 * suppresses the window; only the showing is left out. The picture and the measuring wait for the
 * first setVisible(true), which runs Arrange once. A click or a key press sets a flag and hides
 * the window, while closing it, and so deleting it, is left to the timer.
 */
#include "MKSplashScreen.h"

#include <optional>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "MKAboutDlg.h"
#include "MKCommandLine.h"
#include "MKCompanyData.h"
#include "MKFileLimits.h"
#include "MKMainFormStrings.h"
#include "MKNumbers.h"
#include "MKSystemFonts.h"
#include "MKVersionInfo.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 220;

// Layers of soil under a sky, a row of piles standing in them.
QPixmap DrawSplashPicture()
{
    // A new pixmap has undefined content, so sky and layers together must cover it: 0 to 90 and 90
    // to 220.
    QPixmap pixmap(kWidth, kHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 90);
    sky.setColorAt(0, QColor(38, 74, 122));
    sky.setColorAt(1, QColor(112, 152, 196));
    p.fillRect(0, 0, kWidth, 90, sky);
    const struct {
        int Top;
        QColor Color;
    } layers[] = {{90, QColor(121, 96, 62)}, {122, QColor(150, 134, 96)}, {150, QColor(96, 110, 84)},
                  {178, QColor(214, 190, 128)}};
    for (std::size_t i = 0; i < std::size(layers); ++i) {
        // A layer reaches to the top of the next one, so the tops must increase. The first runs
        // from 90 to 122; the last, with no next one, from 178 to the full height of 220.
        const int bottom = i + 1 < std::size(layers) ? layers[i + 1].Top : kHeight;
        p.fillRect(0, layers[i].Top, kWidth, bottom - layers[i].Top, layers[i].Color);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 200, 196));
    // Five piles, at x 300, 335, 370, 405 and 440, each with its point at 206. The beam drawn
    // after them reaches down to 72 and so covers their heads, which begin at 70.
    for (int x = 300; x <= 440; x += 35) {
        p.drawRect(x, 70, 9, 128);
        p.drawPolygon(QPolygon({QPoint(x, 198), QPoint(x + 9, 198), QPoint(x + 4, 206)}));
    }
    p.setBrush(QColor(170, 170, 166));
    p.drawRect(292, 64, 165, 8);
    return pixmap;
}

} // namespace

TKSplashScreen::TKSplashScreen(const TKCommandLine& CommandLine, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("SplashScreen");
    // The window deletes itself when TimerElapsed closes it, so it has to be made with new, and
    // pointers to it are dead afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QuenlarImage = new QLabel(this);
    QuenlarImage->setObjectName("QuenlarImage");
    ProgramNameLabel = new QLabel(QuenlarImage);
    ProgramNameLabel->setObjectName("ProgramNameLabel");
    QFont big = ProgramNameLabel->font();
    big.setPointSize(26);
    big.setBold(true);
    ProgramNameLabel->setFont(big);
    QPalette white = ProgramNameLabel->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    ProgramNameLabel->setPalette(white);
    // The label is a child of the picture and in no layout, so it is placed by hand here and sized
    // in Arrange.
    ProgramNameLabel->move(20, 18);

    text_ = new QWidget(this);
    text_->setObjectName("DisclaimerPanel");
    text_->setAutoFillBackground(true);
    auto* lines = new QVBoxLayout(text_);
    lines->setContentsMargins(12, 8, 12, 8);
    LegalLabel = new QLabel(text_);
    VersionLabel = new QLabel(text_);
    RegisteredToLabel = new QLabel(text_);
    WarrantyLabel = new QLabel(text_);
    WarrantyLabel->setWordWrap(true);
    QFont small = WarrantyLabel->font();
    small.setPointSize(small.pointSize() - 1);
    WarrantyLabel->setFont(small);
    for (QLabel* l : {VersionLabel, LegalLabel, RegisteredToLabel, WarrantyLabel})
        lines->addWidget(l);
    layout->addWidget(QuenlarImage);
    layout->addWidget(text_);

    // Without version info a default-made object supplies the texts instead.
    const std::string product = HasVersionInfo() ? VersionInfo().GetProductName() : TKVersionInfo().GetProductName();
    ProgramNameLabel->setText(QString::fromStdString(product));
    LegalLabel->setText(QString::fromStdString(HasVersionInfo() ? VersionInfo().GetCopyright() : TKVersionInfo().GetCopyright()));
    VersionLabel->setText(QString::fromStdString(VersionText()));
    const std::string company = HasCompanyData() ? CompanyData().Name1 : std::string();
    RegisteredToLabel->setText(QString::fromStdString(UIText(SKSplashRegisteredTo) + " " + company));
    // Without company data there is nobody to name.
    RegisteredToLabel->setVisible(!QString::fromStdString(company).trimmed().isEmpty());
    WarrantyLabel->setText(QString::fromStdString(UIText(SKSplashWarranty)));
    for (QLabel* l : {QuenlarImage, LegalLabel, VersionLabel, RegisteredToLabel})
        l->installEventFilter(this);

    MainTimer = new QTimer(this);
    MainTimer->setSingleShot(true);
    MainTimer->setInterval(kTimerInterval);
    connect(MainTimer, &QTimer::timeout, this, [this] { TimerElapsed(); });
    // Started before the test below, so a suppressed window is also closed and deleted once the
    // event loop runs.
    MainTimer->start();
    if (!IsSplashSuppressed(CommandLine)) {
        // Has to come before show, which measures the texts and needs the fonts. The repaint and
        // the event handling after it bring the window up without waiting for the event loop.
        WaitForSystemFonts();
        show();
        repaint();
        QCoreApplication::processEvents();
    }
}

TKSplashScreen::~TKSplashScreen() = default;

// Takes the picture first if needed, so the answer does not depend on the window having been
// shown.
bool TKSplashScreen::PictureFromFile()
{
    TakePicture();
    return pictureFromFile_;
}

// The picture beside the program, else the one drawn here; taken when the window is first shown
// (or asked), so that a hidden splash screen neither reads nor draws it.
void TKSplashScreen::TakePicture()
{
    if (pictureTaken_) return;
    pictureTaken_ = true;
    QPixmap picture;
    // Read once through the opener as every picture is (a regular file within a picture's
    // limit); what is shown is what passed the check.
    const std::optional<std::string> bytes = TKAboutDlg::ValidSplashPicture(TKAboutDlg::SplashProgramFile());
    // Bytes that Qt cannot decode are treated like a missing file: the drawn picture takes over.
    // The name label stays only on the drawn picture.
    if (bytes && picture.loadFromData(reinterpret_cast<const uchar*>(bytes->data()), static_cast<uint>(bytes->size()))) {
        pictureFromFile_ = true;
        ProgramNameLabel->hide();
    } else {
        picture = DrawSplashPicture();
    }
    QuenlarImage->setPixmap(picture);
    // The picture sets the width of the whole window; the text panel follows it, and the warranty
    // text wraps within that width.
    QuenlarImage->setFixedSize(picture.size());
    text_->setFixedWidth(picture.width());
}

// Showing a widget goes through this virtual method, so the window is arranged before it first
// appears, and only that once.
void TKSplashScreen::setVisible(bool Visible)
{
    if (Visible && !arranged_) Arrange();
    QWidget::setVisible(Visible);
}

// Measuring the texts takes the fonts (the first text measured in the program loads the font
// database): a hidden splash screen is never measured.
void TKSplashScreen::Arrange()
{
    arranged_ = true;
    // The picture fixes the width, so it must be there before adjustSize, and the final size must
    // be known before the window is centred.
    TakePicture();
    ProgramNameLabel->adjustSize();
    adjustSize();
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Half of the space left over goes on each side: on a screen 1920 wide, a window of 480
        // starts 720 from the left edge. The area's own left and top count too, as a screen need
        // not begin at 0.
        move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
    }
}

bool TKSplashScreen::IsSplashSuppressed(const TKCommandLine& CommandLine)
{
    return CommandLine.NoSplash();
}

std::string TKSplashScreen::VersionText()
{
    const TKVersionInfo info = HasVersionInfo() ? VersionInfo() : TKVersionInfo();
    const std::string mm = info.GetMajorMinorText();
    std::string stage;
    // Later tests overwrite earlier ones, so a version that is both alpha and development is
    // called Development.
    if (info.IsPreAlphaVersion()) stage = "Pre-Alpha";
    if (info.IsAlphaVersion()) stage = "Alpha";
    if (info.IsEvaluationVersion()) stage = "Evaluation";
    if (info.IsDevelopmentVersion()) stage = "Development";
    // Only a version without a stage uses the translated text; with 2.1 and Alpha the result is
    // the fixed "Version 2.1 (Alpha)".
    if (stage.empty()) return UIText(SKSplashVersion) + mm;
    return FormatPoint("Version %s (%s)", {mm, stage});
}

void TKSplashScreen::TimerElapsed()
{
    MainTimer->stop();
    close();
}

void TKSplashScreen::mousePressEvent(QMouseEvent* e)
{
    ClosedByClick = true;
    // Hidden and not closed, because closing would delete the window; ClosedByClick can thus still
    // be read until the timer ends.
    hide();
    e->accept();
}

void TKSplashScreen::keyPressEvent(QKeyEvent* e)
{
    ClosedByKey = true;
    hide();
    e->accept();
}

bool TKSplashScreen::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonPress) {
        ClosedByClick = true;
        hide();
        // Stops the press here, so that it does not travel on from the label to mousePressEvent.
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
