/*
 * Edits the title-block data of a settings object that the caller owns and that must outlive the
 * dialog. FormShow copies the settings into the fields, and OkButtonClick copies the fields back
 * once the base class has accepted the dialog. Until then the object stays as it was, with one
 * exception: FormShow fills an empty date stamp when the current date is not in use.
 */
#include "MKProjectSettingsPagedDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "MKDialogTypes.h"
#include "MKMainFormStrings.h"
#include "MKProjectSettings.h"

namespace {

// Two overloads share this name: a TSL goes through UIText first, a std::string is only converted,
// read as UTF-8.
QString Q(const TSL& t)
{
    return QString::fromStdString(UIText(t));
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

TKProjectSettingsPagedDlg::TKProjectSettingsPagedDlg(TKProjectSettings& Settings, QWidget* parent)
    : TKDialog(parent), settings_(Settings)
{
    setObjectName("ProjectSettingsPagedDlg");
    auto* layout = new QVBoxLayout(ClientPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    Pages = new QTabWidget(ClientPanel());
    IdentificationPage = new QWidget;
    auto* form = new QFormLayout(IdentificationPage);
    auto edit = [this](const char* Name) {
        auto* e = new QLineEdit(IdentificationPage);
        e->setObjectName(Name);
        e->setMinimumWidth(300);
        return e;
    };
    Title1Edit = edit("Title1Edit");
    Title2Edit = edit("Title2Edit");
    Title3Edit = edit("Title3Edit");
    DateEdit = edit("DateEdit");
    DateEdit->setMinimumWidth(120);
    DateUseCurrentCheckBox = new QCheckBox(IdentificationPage);
    DrawnByEdit = edit("DrawnByEdit");
    ProjectIdEdit = edit("ProjectIdEdit");
    AnnexIdEdit = edit("AnnexIdEdit");
    AnnexIdEdit->setMaxLength(7);
    AnnexIdEdit->setMinimumWidth(80);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(DateEdit, 1);
    dateRow->addWidget(DateUseCurrentCheckBox);
    // The labels start empty and get their texts in SetLanguageTexts by row number, so a row added
    // or moved here needs the same change in the table there.
    form->addRow(new QLabel(IdentificationPage), Title1Edit);
    form->addRow(new QLabel(IdentificationPage), Title2Edit);
    form->addRow(new QLabel(IdentificationPage), Title3Edit);
    form->addRow(new QLabel(IdentificationPage), dateRow);
    form->addRow(new QLabel(IdentificationPage), DrawnByEdit);
    form->addRow(new QLabel(IdentificationPage), ProjectIdEdit);
    form->addRow(new QLabel(IdentificationPage), AnnexIdEdit);
    Pages->addTab(IdentificationPage, QString());
    SaveAsDefaultCheckBox = new QCheckBox(ClientPanel());
    layout->addWidget(Pages);
    layout->addWidget(SaveAsDefaultCheckBox);
    setTabOrder(Title1Edit, Title2Edit);
    setTabOrder(Title2Edit, Title3Edit);
    setTabOrder(Title3Edit, DateEdit);
    setTabOrder(DateEdit, DateUseCurrentCheckBox);
    setTabOrder(DateUseCurrentCheckBox, DrawnByEdit);
    setTabOrder(DrawnByEdit, ProjectIdEdit);
    setTabOrder(ProjectIdEdit, AnnexIdEdit);
    // The clicked signal does not fire on setChecked, so FormShow can set the box without running
    // the handler.
    connect(DateUseCurrentCheckBox, &QCheckBox::clicked, this, [this] { DateUseCurrentCheckBoxClick(); });
    SetLanguageTexts();
}

TKProjectSettingsPagedDlg::~TKProjectSettingsPagedDlg() = default;

std::string TKProjectSettingsPagedDlg::TodayText()
{
    // A temporary settings object supplies the text, so the date has the same format as the one
    // the settings give themselves.
    TKProjectSettings today;
    today.UseCurrentDate = true;
    return today.GetDateText();
}

void TKProjectSettingsPagedDlg::SetLanguageTexts()
{
    TKDialog::SetLanguageTexts();
    // Pages is null until the constructor has made it; a call before that sets only the base
    // texts.
    if (!Pages) return;
    setWindowTitle(Q(SKPropertiesCaption));
    Pages->setTabText(0, Q(SKPropertiesIdentification));
    SaveAsDefaultCheckBox->setText(Q(SKPropertiesSaveAsDefault));
    DateUseCurrentCheckBox->setText(Q(SKPropertiesUseCurrentDate));
    auto* form = static_cast<QFormLayout*>(IdentificationPage->layout());
    const std::pair<int, const TSL*> labels[] = {{0, &SKPropertiesTitle1}, {1, &SKPropertiesTitle2},
                                                 {2, &SKPropertiesTitle3}, {3, &SKPropertiesDate},
                                                 {4, &SKPropertiesDrawnBy}, {5, &SKPropertiesProjectId},
                                                 {6, &SKPropertiesAnnexId}};
    // A row without a label is passed over: itemAt gives null there, and the cast gives null for a
    // widget that is not a QLabel.
    for (const auto& [row, text] : labels)
        if (auto* item = form->itemAt(row, QFormLayout::LabelRole))
            if (auto* label = qobject_cast<QLabel*>(item->widget())) label->setText(Q(*text));
}

void TKProjectSettingsPagedDlg::FormShow()
{
    TKDialog::FormShow();
    ProjectIdEdit->setText(Q(settings_.ProjectId));
    if (settings_.UseCurrentDate) {
        DateUseCurrentCheckBox->setChecked(true);
        DateEdit->setText(Q(TodayText()));
        DateEdit->setEnabled(false);
    } else {
        DateUseCurrentCheckBox->setChecked(false);
        // Written into the settings object itself, so the filled-in stamp remains even when the
        // dialog is cancelled.
        if (settings_.DateStamp.empty()) settings_.DateStamp = TodayText();
        DateEdit->setText(Q(settings_.DateStamp));
        DateEdit->setEnabled(true);
    }
    DrawnByEdit->setText(Q(settings_.DrawnBy));
    // Seven characters when typed; a longer stored annex is shown whole, so that OK keeps it.
    AnnexIdEdit->setMaxLength(std::max(7, static_cast<int>(Q(settings_.AnnexNum).size())));
    // The limit has to be raised before the text goes in, because setText cuts at the maximum
    // length. A stored annex of 9 characters raises it to 9; one of 3 leaves it at 7.
    AnnexIdEdit->setText(Q(settings_.AnnexNum));
    Title1Edit->setText(Q(settings_.Title1));
    Title2Edit->setText(Q(settings_.Title2));
    Title3Edit->setText(Q(settings_.Title3));
    SaveAsDefaultCheckBox->setChecked(false);
    Pages->setCurrentWidget(IdentificationPage);
    Title1Edit->setFocus();
    // With StartPage at -1 this returns at once: the Identification page stays in front and
    // PageSelected does not run.
    SelectPage(StartPage);
}

void TKProjectSettingsPagedDlg::DateUseCurrentCheckBoxClick()
{
    if (DateUseCurrentCheckBox->isChecked()) {
        DateEdit->setEnabled(false);
        DateEdit->setText(Q(TodayText()));
    } else {
        DateEdit->setEnabled(true);
        // Brings back the stored stamp, not what was typed before the box was ticked. If the
        // dialog opened with the box ticked and no stamp stored, the edit becomes empty.
        DateEdit->setText(Q(settings_.DateStamp));
    }
}

// An index outside the pages is ignored: with one page, 0 is accepted while -1 and 1 do nothing.
// PageSelected runs even when the page asked for is already in front.
void TKProjectSettingsPagedDlg::SelectPage(int Index)
{
    if (Index < 0 || Index >= Pages->count()) return;
    Pages->setCurrentIndex(Index);
    PageSelected();
}

bool TKProjectSettingsPagedDlg::SaveAsDefault() const
{
    return SaveAsDefaultCheckBox->isChecked();
}

void TKProjectSettingsPagedDlg::OkButtonClick()
{
    TKDialog::OkButtonClick();
    // The base class sets the result; with anything but mrOk the settings keep their values.
    if (result() != mrOk) return;
    settings_.ProjectId = ProjectIdEdit->text().toStdString();
    settings_.UseCurrentDate = DateUseCurrentCheckBox->isChecked();
    // With the current date in use, the edit holds today's text, which must not replace the stored
    // stamp.
    if (!settings_.UseCurrentDate) settings_.DateStamp = DateEdit->text().toStdString();
    settings_.DrawnBy = DrawnByEdit->text().toStdString();
    settings_.AnnexNum = AnnexIdEdit->text().toStdString();
    settings_.Title1 = Title1Edit->text().toStdString();
    settings_.Title2 = Title2Edit->text().toStdString();
    settings_.Title3 = Title3Edit->text().toStdString();
}
