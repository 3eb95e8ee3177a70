#include "MKAboutDlg.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKGlobals.h"
#include "MKLanguage.h"
#include "MKNumbers.h"
#include "MKPictureCheckSum.h"
#include "MKStrings.h"
#include "MKUIStrings.h"
#include "MKVersionInfo.h"
#include "MKWindowUtils.h"

#ifndef PYLORA_SUPPORT_EMAIL
// The build may define the contact data; without that the texts are empty and their fields in the
// box stay blank.
#define PYLORA_SUPPORT_EMAIL ""
#endif
#ifndef PYLORA_SUPPORT_PHONE
#define PYLORA_SUPPORT_PHONE ""
#endif

namespace {

// These sizes serve both the painted picture and the label, so the painted one is shown unscaled.
constexpr int kPictureWidth = 482;
constexpr int kPictureHeight = 272;

// The program's own picture: a sky over soil layers, a pile driven through them into the
// bearing sand, and a load arrow on its head.
QPixmap DrawAboutPicture()
{
    // A new pixmap has undefined content. The sky down to the ground line and the layers below it
    // together cover the whole area, so no separate clearing is needed.
    QPixmap pixmap(kPictureWidth, kPictureHeight);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const int ground = 130;
    QLinearGradient sky(0, 0, 0, ground);
    sky.setColorAt(0, QColor(38, 76, 128));
    sky.setColorAt(1, QColor(110, 150, 196));
    p.fillRect(0, 0, kPictureWidth, ground, sky);
    // Soil layers: made ground, clay, peat, clay, sand (the bearing layer).
    struct Layer { int top; QColor color; };
    // The layers must stand in order of depth, because each one ends where the next begins. The
    // grains and the pile tip use the last entry by its index 4.
    const Layer layers[] = {{ground, QColor(150, 120, 80)}, {ground + 18, QColor(120, 140, 90)},
                            {ground + 50, QColor(96, 72, 48)}, {ground + 78, QColor(130, 150, 100)},
                            {ground + 104, QColor(222, 196, 120)}};
    for (std::size_t i = 0; i < std::size(layers); ++i) {
        // The first layer runs from 130 to 148; the last has no successor and runs from 234 to the
        // bottom edge at 272.
        const int bottom = i + 1 < std::size(layers) ? layers[i + 1].top : kPictureHeight;
        p.fillRect(0, layers[i].top, kPictureWidth, bottom - layers[i].top, layers[i].color);
    }
    // Sand grains of the bearing layer.
    p.setPen(QColor(190, 160, 90));
    // The row step of 7 is odd, so y alternates between even and odd and every second row shifts
    // by 4 pixels.
    for (int x = 4; x < kPictureWidth; x += 9)
        for (int y = layers[4].top + 4; y < kPictureHeight; y += 7) p.drawPoint(x + (y % 2) * 4, y);
    // The pile: a square concrete pile with its tip in the sand.
    const int pileX = 360, pileW = 16, pileTop = ground - 30, pileTip = layers[4].top + 20;
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(170, 170, 165));
    QPainterPath pile;
    pile.moveTo(pileX, pileTop);
    pile.lineTo(pileX + pileW, pileTop);
    pile.lineTo(pileX + pileW, pileTip);
    pile.lineTo(pileX + pileW / 2, pileTip + 10);
    pile.lineTo(pileX, pileTip);
    pile.closeSubpath();
    p.drawPath(pile);
    // The load on the pile head.
    p.setPen(QPen(Qt::white, 3));
    // The shaft runs from 52 to 92 and the arrowhead ends at 97, just above the pile head at 100.
    p.drawLine(pileX + pileW / 2, pileTop - 48, pileX + pileW / 2, pileTop - 8);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygon({QPoint(pileX + pileW / 2 - 7, pileTop - 14), QPoint(pileX + pileW / 2 + 7, pileTop - 14),
                            QPoint(pileX + pileW / 2, pileTop - 3)}));
    return pixmap;
}

// Qt reads the std::string as UTF-8, so the texts passed here must be in that encoding.
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

std::string TKAboutDlg::SupportEmail()
{
    return PYLORA_SUPPORT_EMAIL;
}

std::string TKAboutDlg::SupportPhone()
{
    return PYLORA_SUPPORT_PHONE;
}

std::string TKAboutDlg::VersionText(const TKVersionInfo& info, int language)
{
    std::string text = info.GetMajorMinorText() + "  (Build " + info.GetReleaseBuildText() + ")";
    const std::string stage = info.GetReleaseStageText(language);
    if (!stage.empty()) text = FormatPoint("%s (%s)", {info.GetFileVersion(), stage});
    return text;
}

// The word is cut only at the very start, together with its blank, ten characters in all; the
// caption beside the field already says it. Other texts pass unchanged.
std::string TKAboutDlg::CopyrightText(const std::string& copyright)
{
    return copyright.rfind("Copyright ", 0) == 0 ? copyright.substr(10) : copyright;
}

std::string TKAboutDlg::ProgramFile;

// A path set in ProgramFile takes precedence. If it is empty, Qt is asked for the path of the
// running program, which needs an existing application object.
std::string TKAboutDlg::SplashProgramFile()
{
    return ProgramFile.empty() ? QApplication::applicationFilePath().toStdString() : ProgramFile;
}

std::string TKAboutDlg::ValidSplashFile(const std::string& programFile)
{
    return ValidSplashPicture(programFile) ? TKGlobals::GetSplashFileName(programFile) : std::string();
}

// Returns the bytes the check itself has read, so the picture shown is the content that was
// checked and the file is not read a second time. No value means the check failed.
std::optional<std::string> TKAboutDlg::ValidSplashPicture(const std::string& programFile)
{
    TKPictureCheckSum check;
    if (!check.IsValidPicture(TKGlobals::GetSplashFileName(programFile))) return std::nullopt;
    return std::string(check.Data.begin(), check.Data.end());
}

TKAboutDlg::TKAboutDlg(QWidget* parent) : TKForm(parent)
{
    setObjectName("KAboutDlg");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    picture_ = new QLabel(this);
    picture_->setObjectName("QuenlarImage");
    picture_->setFixedSize(kPictureWidth, kPictureHeight);
    // A picture file may have another size; it is stretched to the fixed size of the label.
    picture_->setScaledContents(true);
    layout->addWidget(picture_);

    // The name is a child of the picture label and not part of a layout, so it lies over the
    // picture and its position counts from the picture's corner.
    programNameLabel_ = new QLabel(picture_);
    programNameLabel_->setObjectName("ProgramNameLabel");
    QFont nameFont = font();
    nameFont.setBold(true);
    nameFont.setPixelSize(19);
    programNameLabel_->setFont(nameFont);
    programNameLabel_->setStyleSheet("color: white; background: transparent;");
    programNameLabel_->move(49, 49);

    auto* textPanel = new QWidget(this);
    textPanel->setObjectName("TextPanel");
    // A plain widget paints its own background only with this on; without it the white palette
    // colour would not show.
    textPanel->setAutoFillBackground(true);
    QPalette white = textPanel->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    textPanel->setPalette(white);
    auto* grid = new QGridLayout(textPanel);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(16);
    QFont bold = font();
    bold.setBold(true);
    // Captions go in column 0 and their values in column 1, so equal row numbers tie a caption to
    // its value.
    auto caption = [&](const char* name, int row) {
        auto* label = new QLabel(textPanel);
        label->setObjectName(name);
        label->setFont(bold);
        grid->addWidget(label, row, 0);
        return label;
    };
    auto data = [&](const char* name, int row) {
        auto* label = new QLabel(textPanel);
        label->setObjectName(name);
        // Lets the user select and copy a value, such as the email address.
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, QColor(0x5B, 0x66, 0x63));
        label->setPalette(pal);
        grid->addWidget(label, row, 1);
        return label;
    };
    versionLabel_ = caption("VersionLabel", 0);
    copyrightLabel_ = caption("CopyrightLabel", 1);
    emailLabel_ = caption("EmailLabel", 2);
    telLabel_ = caption("TelLabel", 3);
    versionData_ = data("VersionDataLabel", 0);
    copyrightData_ = data("CopyrightDataLabel", 1);
    emailData_ = data("EmailDataLabel", 2);
    telData_ = data("TelDataLabel", 3);
    grid->setColumnStretch(1, 1);

    okButton_ = new QPushButton(textPanel);
    okButton_->setObjectName("OkButton");
    okButton_->setDefault(true);
    grid->addWidget(okButton_, 3, 2, Qt::AlignRight | Qt::AlignBottom);
    connect(okButton_, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    layout->addWidget(textPanel);
    // The box follows the size its layout asks for. The user cannot resize it, and it adapts when
    // FormShow puts in longer texts.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // A splash picture beside the program that passes its check value replaces the drawn one.
    const std::optional<std::string> splash = ValidSplashPicture(SplashProgramFile());
    QPixmap own;
    // Passing the check does not mean that Qt can decode the data, so both must succeed. If either
    // fails, the flag keeps its value and the painted picture is used.
    if (splash && own.loadFromData(reinterpret_cast<const uchar*>(splash->data()), static_cast<uint>(splash->size()))) {
        isSplashPictureShown_ = true;
        programNameLabel_->hide();
    } else {
        own = DrawAboutPicture();
    }
    picture_->setPixmap(own);
}

TKAboutDlg::~TKAboutDlg() = default;

// Only captions and the button change here; the stage word in the version field also depends on
// the language but is set in FormShow.
void TKAboutDlg::SetLanguageTexts()
{
    TKForm::SetLanguageTexts();
    versionLabel_->setText(Q(UIText(SKAboutVersion)));
    copyrightLabel_->setText(Q(UIText(SKAboutCopyright)));
    emailLabel_->setText(Q(UIText(SKAboutEmail)));
    telLabel_->setText(Q(UIText(SKAboutTel)));
    okButton_->setText(Q(UIText(SKButtonOK)));
}

void TKAboutDlg::FormShow()
{
    TKForm::FormShow();
    // VersionInfo throws when the shared object has not been created, so a local one stands in. It
    // must live as long as info, which may refer to it.
    const TKVersionInfo fallback;
    const TKVersionInfo& info = HasVersionInfo() ? VersionInfo() : fallback;
    if (!isSplashPictureShown_) programNameLabel_->show();
    // Without a main window the box keeps the position it already has.
    if (QWidget* main = TKWindowUtils::MainWindow()) TKWindowUtils::CenterWindowOnWindow(main, this);
    setWindowTitle(Q(FormatPoint(UIText(SKAboutCaption), {info.GetProductName()})));
    programNameLabel_->setText(Q(info.GetProductName()));
    // No layout manages this label, so it has to be resized by hand after its text changes or a
    // long name would be cut off.
    programNameLabel_->adjustSize();
    versionData_->setText(Q(VersionText(info, GetInterfaceLanguage())));
    copyrightData_->setText(Q(CopyrightText(info.GetCopyright())));
    emailData_->setText(Q(SupportEmail()));
    telData_->setText(Q(SupportPhone()));
}

bool TKAboutDlg::FormKeyPress(QKeyEvent* event)
{
    // OK is the box's default and cancel button.
    const int key = event->key();
    // Return, the keypad's Enter and Escape all act as OK, so a caller cannot tell them apart.
    // Returning true reports the key as handled; other keys go to the base form.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        OkButtonClick();
        return true;
    }
    return TKForm::FormKeyPress(event);
}

// The button and the keys meet here, so each way of closing gives the same result of 1.
void TKAboutDlg::OkButtonClick()
{
    SetModalResult(1);
}
