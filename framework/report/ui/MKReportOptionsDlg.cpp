/*
 * Edits the settings of one report, together with a program-wide warning switch that is stored
 * elsewhere. The caller sets ReportSettings before showing the dialog; the pointer is not owned
 * and may be null, in which case only the warning switch is loaded and saved. FormShow fills the
 * controls, UpdatePageText keeps the page text field in step with its check box, and OkButtonClick
 * writes everything back once the base class has accepted the dialog. Cancelling therefore leaves
 * both stores unchanged.
 */
#include "MKReportOptionsDlg.h"

#include <cmath>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKNumEdit.h"
#include "MKNumEditSetup.h"
#include "MKProgramSettings.h"
#include "MKReportParameters.h"
#include "MKReportSettings.h"
#include "MKReportStrings.h"
#include "MKReportUIStrings.h"

namespace {
QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

TKReportOptionsDlg::TKReportOptionsDlg(QWidget* parent) : TKDialog(parent)
{
    setObjectName("KReportOptionsDlg");
    auto* main = new QVBoxLayout(ClientPanel());
    main->setContentsMargins(0, 0, 0, 0);
    auto* startRow = new QHBoxLayout;
    startPageLabel_ = new QLabel(ClientPanel());
    startPageLabel_->setObjectName("StartPageNumberLabel");
    startPage_ = new TNumEdit(ClientPanel());
    startPage_->setObjectName("StartPageNumEdit");
    startPage_->setAlignment(Qt::AlignRight);
    // The limits come from the report parameters where they are set up. Otherwise any non-negative
    // int is accepted, so the dialog can also be built without them.
    if (HasGlobalReportParameters())
        SetupNumEditFromParameter(GlobalReportParameters(), *startPage_, "StartPageNumber");
    else
        startPage_->SetRange(AsInt, 0, 2147483647, 6, 0);
    startPage_->setFixedWidth(startPage_->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12);
    startPageLabel_->setBuddy(startPage_);
    startRow->addWidget(startPageLabel_);
    startRow->addWidget(startPage_);
    startRow->addStretch(1);
    main->addLayout(startRow);

    pageTextGroup_ = new QGroupBox(ClientPanel());
    pageTextGroup_->setObjectName("PageTextGroupBox");
    auto* group = new QGridLayout(pageTextGroup_);
    userDefined_ = new QCheckBox(pageTextGroup_);
    userDefined_->setObjectName("IsPageTextUserDefinedCheckBox");
    pageTextLabel_ = new QLabel(pageTextGroup_);
    pageTextLabel_->setObjectName("PageTextLabel");
    pageText_ = new QLineEdit(pageTextGroup_);
    pageText_->setObjectName("PageTextEdit");
    // The limit also cuts text set by the program, so a longer stored page text is shown with its
    // first 30 characters only.
    pageText_->setMaxLength(30);
    pageTextLabel_->setBuddy(pageText_);
    group->addWidget(userDefined_, 0, 0, 1, 2);
    group->addWidget(pageTextLabel_, 1, 0);
    group->addWidget(pageText_, 1, 1);
    group->setColumnStretch(1, 1);
    main->addWidget(pageTextGroup_);

    showDate_ = new QCheckBox(ClientPanel());
    showDate_->setObjectName("IsShowDateCheckBox");
    main->addWidget(showDate_);
    tooWide_ = new QCheckBox(ClientPanel());
    tooWide_->setObjectName("IsShowReportTooWideWarningCheckbox");
    main->addWidget(tooWide_);
    // Stays empty in this class. It sits above the final stretch, so controls added by a derived
    // dialog follow directly below the check boxes.
    extra_ = new QVBoxLayout;
    extra_->setContentsMargins(0, 0, 0, 0);
    main->addLayout(extra_);
    main->addStretch(1);
    setMinimumWidth(420);

    // toggled is emitted for setChecked as well as for clicks, so these connections also run while
    // FormShow fills the boxes.
    connect(userDefined_, &QCheckBox::toggled, this, [this] { UpdatePageText(); });
    connect(showDate_, &QCheckBox::toggled, this, [this] { UpdatePageText(); });
}

TKReportOptionsDlg::~TKReportOptionsDlg() = default;

void TKReportOptionsDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    setWindowTitle(Q(UIText(SKOptCaption)));
    startPageLabel_->setText(Q(UIText(SKOptStartPage)));
    pageTextLabel_->setText(Q(UIText(SKOptPageText)));
    pageTextGroup_->setTitle(Q(UIText(SKOptPageTextGroup)));
    userDefined_->setText(Q(UIText(SKOptUserDefined)));
    showDate_->setText(Q(UIText(SKOptShowDate)));
    tooWide_->setText(Q(UIText(SKOptTooWideWarning)));
}

void TKReportOptionsDlg::FormShow()
{
    TKDialog::FormShow();
    // Without report settings these controls keep their present state.
    if (ReportSettings) {
        startPage_->SetValue(ReportSettings->StartPageNumber);
        userDefined_->setChecked(ReportSettings->IsUserDefinedPageText);
        showDate_->setChecked(ReportSettings->IsShowDate);
    }
    // With no program settings to ask, the box is shown ticked, so the warning counts as switched
    // on.
    tooWide_->setChecked(!HasProgramSettings() || ProgramSettings().ShowWarningWhenPrintAreaTooSmall);
    // Needed even with the connections above: toggled is not emitted when setChecked leaves a box
    // as it was, and the text field would then not be filled.
    UpdatePageText();
}

void TKReportOptionsDlg::UpdatePageText()
{
    // When the box is ticked, the field is editable and shows the report's own text, or keeps its
    // content if there are no report settings. When it is not, the field is disabled and shows the
    // standard page word in the output language, not the interface language.
    const bool on = userDefined_->isChecked();
    pageTextLabel_->setEnabled(on);
    pageText_->setEnabled(on);
    if (on && ReportSettings)
        pageText_->setText(Q(ReportSettings->PageText));
    else if (!on)
        pageText_->setText(Q(ReportStringTable(kRsPage, GetOutputLanguage())));
}

void TKReportOptionsDlg::OkButtonClick()
{
    TKDialog::OkButtonClick();
    if (ModalResult() != mrOk) return;
    if (ReportSettings) {
        // The value is rounded to a 64-bit integer first and then limited, so the clamp sees the
        // full number before it is stored.
        ReportSettings->StartPageNumber = ClampStartPageNumber(std::llround(startPage_->Value()));
        ReportSettings->IsUserDefinedPageText = userDefined_->isChecked();
        ReportSettings->IsShowDate = showDate_->isChecked();
        // Stored only when user-defined. Otherwise the field holds the standard word, and saving
        // that would overwrite the user's earlier text, which should reappear when the box is
        // ticked again.
        if (ReportSettings->IsUserDefinedPageText) ReportSettings->PageText = pageText_->text().toStdString();
    }
    // Outside the block above because this switch belongs to the program, so it is saved even
    // without report settings.
    if (HasProgramSettings()) ProgramSettings().ShowWarningWhenPrintAreaTooSmall = tooWide_->isChecked();
}
