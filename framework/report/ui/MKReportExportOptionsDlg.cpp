/*
 * Lets the user choose the picture quality and compression of a PDF export, as one of three fixed
 * presets or as a resolution and quality of their own. An opener passes its settings in through
 * SetOptions, runs the dialog and reads them back with Options. In between, the public fields are
 * the working copy: FormShow copies them to the controls, and a click on a preset changes Preset
 * and the custom panel at once. The remaining controls are read only when OK is accepted, and the
 * fixed presets then put their own numbers in Resolution and Quality.
 */
#include "MKReportExportOptionsDlg.h"

#include <cmath>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKNumEdit.h"
#include "MKReportPdf.h"
#include "MKReportUIStrings.h"

namespace {
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
// The index is the preset number and also the button id in presets_, so the order here must match
// the cases in OkButtonClick.
const TSL* const kPresetTexts[] = {&SKExpHigh, &SKExpMedium, &SKExpLow, &SKExpUserDefined};
} // namespace

TKReportExportOptionsDlg::TKReportExportOptionsDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("KReportExportOptionsDlg");
    auto* main = new QVBoxLayout(ClientPanel());
    main->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(ClientPanel());
    // Created without a parent because addTab hands the page to the tab widget, which then owns
    // it.
    auto* pdf = new QWidget;
    pdf->setObjectName("PDFTabSheet");
    pages_->addTab(pdf, QString());
    main->addWidget(pages_);
    auto* pdfLayout = new QVBoxLayout(pdf);
    qualityGroup_ = new QGroupBox(pdf);
    qualityGroup_->setObjectName("PictureQualityRadioGroup");
    auto* q = new QVBoxLayout(qualityGroup_);
    presets_ = new QButtonGroup(this);
    // The loop index becomes the button id, which lets checkedId and idClicked deliver a preset
    // number without any mapping.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(qualityGroup_);
        b->setObjectName(QStringLiteral("PresetRadio%1").arg(i));
        presets_->addButton(b, i);
        q->addWidget(b);
    }
    custom_ = new QWidget(qualityGroup_);
    custom_->setObjectName("CustomPanel");
    auto* grid = new QGridLayout(custom_);
    grid->setContentsMargins(20, 0, 0, 0);
    resolutionLabel_ = new QLabel(custom_);
    resolution_ = new TNumEdit(custom_);
    resolution_->setObjectName("ResolutionNumEdit");
    resolution_->SetRange(AsInt, 50, 1200, 4, 0);
    resolutionUnit_ = new QLabel(custom_);
    qualityLabel_ = new QLabel(custom_);
    quality_ = new TNumEdit(custom_);
    quality_->setObjectName("QualityNumEdit");
    quality_->SetRange(AsInt, 20, 100, 3, 0);
    qualityUnit_ = new QLabel(custom_);
    for (TNumEdit* e : {resolution_, quality_}) {
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 12);
    }
    resolutionLabel_->setBuddy(resolution_);
    qualityLabel_->setBuddy(quality_);
    grid->addWidget(resolutionLabel_, 0, 0);
    grid->addWidget(resolution_, 0, 1);
    grid->addWidget(resolutionUnit_, 0, 2);
    grid->addWidget(qualityLabel_, 1, 0);
    grid->addWidget(quality_, 1, 1);
    grid->addWidget(qualityUnit_, 1, 2);
    // Column 3 holds no widget. It takes the spare width, so the labels, fields and units stay
    // together on the left.
    grid->setColumnStretch(3, 1);
    q->addWidget(custom_);
    pdfLayout->addWidget(qualityGroup_);
    compression_ = new QCheckBox(pdf);
    compression_->setObjectName("IsUseCompressionCheckBox");
    pdfLayout->addWidget(compression_);
    pdfLayout->addStretch(1);
    HelpButton()->hide();
    setMinimumWidth(340);

    // idClicked comes from a click and not from setChecked, so ticking a button in DataToControls
    // does not run this handler.
    connect(presets_, &QButtonGroup::idClicked, this, [this](int id) {
        if (id >= 0) SetPreset(id);
        UpdateCustomPanel();
    });
    SetPreset(1);
    Resolution = 300;
    Quality = 100;
    UseCompression = false;
}

TKReportExportOptionsDlg::~TKReportExportOptionsDlg() = default;

void TKReportExportOptionsDlg::SetOptions(const TKPdfExportSettings& pdf)
{
    // Only the fields are filled here. The controls follow in FormShow, so call this before the
    // dialog is shown.
    SetPreset(pdf.PictureQuality);
    Resolution = pdf.ImageResolution;
    Quality = pdf.ImageQuality;
    UseCompression = pdf.Compression;
}

TKPdfExportSettings TKReportExportOptionsDlg::Options() const
{
    TKPdfExportSettings pdf;
    pdf.PictureQuality = Preset;
    pdf.ImageResolution = Resolution;
    pdf.ImageQuality = Quality;
    pdf.Compression = UseCompression;
    return pdf;
}

QRadioButton* TKReportExportOptionsDlg::PresetButton(int preset) const
{
    // The cast holds because the constructor puts nothing but radio buttons in the group. An id
    // outside 0 to 3 gives nullptr.
    return static_cast<QRadioButton*>(presets_->button(preset));
}

void TKReportExportOptionsDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKExpCaption)));
    pages_->setTabText(0, Q(UIText(SKExpPdfTab)));
    qualityGroup_->setTitle(Q(UIText(SKExpPictureQuality)));
    for (int i = 0; i < 4; ++i)
        presets_->button(i)->setText(Q(UIText(*kPresetTexts[i])));
    resolutionLabel_->setText(Q(UIText(SKExpResolution)));
    resolutionUnit_->setText(Q(UIText(SKExpResolutionUnit)));
    qualityLabel_->setText(Q(UIText(SKExpQuality)));
    qualityUnit_->setText(Q(UIText(SKExpQualityUnit)));
    compression_->setText(Q(UIText(SKExpCompression)));
}

void TKReportExportOptionsDlg::FormShow()
{
    TKDialog::FormShow();
    // The order matters: DataToControls fills both number fields whatever the preset, and
    // UpdateCustomPanel then blanks them again unless the preset is 3.
    DataToControls();
    UpdateCustomPanel();
}

void TKReportExportOptionsDlg::DataToControls()
{
    resolution_->SetValue(Resolution);
    quality_->SetValue(Quality);
    if (QAbstractButton* b = presets_->button(Preset)) b->setChecked(true);
    compression_->setChecked(UseCompression);
}

void TKReportExportOptionsDlg::UpdateCustomPanel()
{
    // Only preset 3 has editable numbers. The fields are refilled from Resolution and Quality,
    // which a click on another preset leaves alone: with 600 stored, choosing Low blanks the field
    // and returning to Custom shows 600 again.
    const bool custom = Preset == 3;
    custom_->setEnabled(custom);
    if (custom) {
        resolution_->SetValue(Resolution);
        quality_->SetValue(Quality);
    } else {
        resolution_->clear();
        quality_->clear();
    }
}

void TKReportExportOptionsDlg::ControlsToData()
{
    // Under the other presets the number fields are blank, so reading them would replace the
    // stored values with whatever an empty field yields.
    if (Preset == 3) {
        Resolution = static_cast<int>(std::lround(resolution_->Value()));
        Quality = static_cast<int>(std::lround(quality_->Value()));
    }
    // checkedId is -1 when no button is checked, and Preset then keeps its value.
    if (presets_->checkedId() >= 0) Preset = presets_->checkedId();
    UseCompression = compression_->isChecked();
}

void TKReportExportOptionsDlg::OkButtonClick()
{
    TKDialog::OkButtonClick();
    // The base class decides whether the dialog is accepted. With any other result the fields must
    // stay as they were.
    if (ModalResult() != mrOk) return;
    ControlsToData();
    // Runs after ControlsToData so that the final preset decides. With preset 1, Options returns
    // 150 and 70 whatever Resolution and Quality held before, while preset 3 falls to the default
    // and keeps the numbers just read.
    switch (Preset) {
    case 0:
        Resolution = 300;
        Quality = 100;
        break;
    case 1:
        Resolution = 150;
        Quality = 70;
        break;
    case 2:
        Resolution = 75;
        Quality = 40;
        break;
    default:
        break;
    }
}
