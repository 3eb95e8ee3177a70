// "Export Options": the picture quality of PDF exports (a preset or a resolution and quality
// of the user's) and compression.
#pragma once

#include "MKDialog.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class TNumEdit;
struct TKPdfExportSettings;

class TKReportExportOptionsDlg : public TKDialog {
public:
    explicit TKReportExportOptionsDlg(QWidget* parent = nullptr);
    ~TKReportExportOptionsDlg() override;

    // 0 High, 1 Medium, 2 Low, 3 Custom.
    int Preset = 1;
    int Resolution = 300;
    int Quality = 100;
    bool UseCompression = false;

    void SetPreset(int preset) { Preset = preset; }
    // The opener's values in and out (PictureQuality is the preset).
    void SetOptions(const TKPdfExportSettings& pdf);
    TKPdfExportSettings Options() const;

    void SetLanguageTexts() override;
    void FormShow() override;
    void OkButtonClick() override;
    void DataToControls();
    void ControlsToData();
    void UpdateCustomPanel();

    QRadioButton* PresetButton(int preset) const;
    TNumEdit* ResolutionNumEdit() const { return resolution_; }
    TNumEdit* QualityNumEdit() const { return quality_; }
    QCheckBox* IsUseCompressionCheckBox() const { return compression_; }
    QWidget* CustomPanel() const { return custom_; }

private:
    QTabWidget* pages_ = nullptr;
    QGroupBox* qualityGroup_ = nullptr;
    QButtonGroup* presets_ = nullptr;
    QWidget* custom_ = nullptr;
    QLabel* resolutionLabel_ = nullptr;
    QLabel* resolutionUnit_ = nullptr;
    QLabel* qualityLabel_ = nullptr;
    QLabel* qualityUnit_ = nullptr;
    TNumEdit* resolution_ = nullptr;
    TNumEdit* quality_ = nullptr;
    QCheckBox* compression_ = nullptr;
};
