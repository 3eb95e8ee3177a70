/*
 * Edits the title-block texts of the project settings and four identification texts in one page
 * without buttons. DataToForm copies the stored values into the edits. Leaving an edit or clicking
 * the date check box runs FormToData, which writes the whole page back and reports a changed title
 * block through a callback. The loading_ flag separates the two directions: while it is set, a
 * finished edit stores nothing.
 */
#include "PLProjectDescriptionForm.h"

#include <algorithm>
#include <tuple>

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include "MKProjectSettings.h"
#include "PLRunIdentification.h"

namespace {
std::string Text(const QLineEdit* Edit)
{
    return Edit->text().toStdString();
}

// An edit takes at most its field's length when typed into; a stored text that is longer (an
// older settings file, or Save As's title with a long file name) is shown whole, so that leaving
// the page stores it back as it was instead of cut.
void ShowWhole(QLineEdit* Edit, const std::string& Stored)
{
    const QString text = QString::fromStdString(Stored);
    // The typed limit is read from the property because maxLength itself is overwritten here. With
    // a limit of 50, a stored text of 60 characters raises maxLength to 60, and a later one of 12
    // brings it back to 50. The limit has to be raised before setText, which would otherwise cut
    // the text.
    const int typed = Edit->property("typedMaxLength").toInt();
    if (typed > 0)
        Edit->setMaxLength(std::max(typed, static_cast<int>(text.size())));
    Edit->setText(text);
}
} // namespace

TPLProjectDescriptionForm::TPLProjectDescriptionForm(QWidget* parent) : TKDialog(parent)
{
    setObjectName("ProjectDescriptionForm");
    setWindowTitle("Project Description");
    auto* layout = new QVBoxLayout(ClientPanel());

    auto* titleBlock = new QGroupBox("Title block", ClientPanel());
    auto* form = new QFormLayout(titleBlock);
    title1_ = AddEdit(form, "Title 1", "ProjectTitle1Edit", 50);
    title2_ = AddEdit(form, "Title 2", "ProjectTitle2Edit", 50);
    title3_ = AddEdit(form, "Title 3", "ProjectTitle3Edit", 50);
    date_ = new QLineEdit(titleBlock);
    date_->setObjectName("DateStampEdit");
    date_->setMaxLength(10);
    date_->setProperty("typedMaxLength", 10);
    useCurrent_ = new QCheckBox("Use current date", titleBlock);
    useCurrent_->setObjectName("DateUseCurrentCheckBox");
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(date_);
    dateRow->addWidget(useCurrent_);
    dateRow->addStretch(1);
    form->addRow("Date", dateRow);
    drawnBy_ = AddEdit(form, "Drawn by", "DrawnByEdit", 4);
    projectId_ = AddEdit(form, "Project ID", "ProjectIDEdit", 20);
    annexId_ = AddEdit(form, "Annex ID", "AnnexIDEdit", 7);
    for (QLineEdit* e : {date_, drawnBy_, annexId_})
        e->setMaximumWidth(120);
    layout->addWidget(titleBlock);

    auto* parties = new QGroupBox("Identification", ClientPanel());
    auto* partiesForm = new QFormLayout(parties);
    consultant_ = AddEdit(partiesForm, "Geotechnical consultant", "GeoConsultantEdit", 0);
    designer_ = AddEdit(partiesForm, "Design engineer superstructure", "DesignEngSuperEdit", 0);
    principal_ = AddEdit(partiesForm, "Principal", "PrincipalEdit", 0);
    location_ = AddEdit(partiesForm, "Location", "LocationEdit", 0);
    layout->addWidget(parties);
    layout->addStretch(1);

    connect(date_, &QLineEdit::editingFinished, this, [this] { if (!loading_) FormToData(); });
    // Connected to clicked, which setChecked does not emit, so filling the page from the project
    // does not trigger a store.
    connect(useCurrent_, &QCheckBox::clicked, this, [this] {
        // The order matters: when the box is cleared, this first puts the stored date back into
        // the edit. Storing first would overwrite that date with the text of today still on view.
        DateUseCurrentCheckBoxClick();
        FormToData();
    });
    SetButtonPanelVisible(false);
}

QLineEdit* TPLProjectDescriptionForm::AddEdit(QFormLayout* Form, const char* Label, const char* Name, int MaxLength)
{
    auto* edit = new QLineEdit(Form->parentWidget());
    edit->setObjectName(Name);
    // A MaxLength of 0 sets no limit and no property, leaving the edit with Qt's default length.
    if (MaxLength > 0) {
        edit->setMaxLength(MaxLength);
        edit->setProperty("typedMaxLength", MaxLength);
    }
    connect(edit, &QLineEdit::editingFinished, this, [this] { if (!loading_) FormToData(); });
    Form->addRow(Label, edit);
    return edit;
}

std::string TPLProjectDescriptionForm::Today()
{
    // A temporary settings object with the current date switched on does the formatting, so the
    // text has the same form as a date obtained from the project settings.
    TKProjectSettings today;
    today.UseCurrentDate = true;
    return today.GetDateText();
}

void TPLProjectDescriptionForm::FormShow()
{
    TKDialog::FormShow();
    DataToForm();
}

void TPLProjectDescriptionForm::DataToForm()
{
    TKDialog::DataToForm();
    if (!HasProjectSettings())
        return;
    // Disabling or refilling an edit that has the focus can end its editing. A store at that
    // moment would write edits not yet refreshed over the project's values.
    loading_ = true;
    TKProjectSettings& s = ProjectSettings();
    if (identification_) {
        consultant_->setText(QString::fromStdString(identification_->GeotechnicalConsultant));
        designer_->setText(QString::fromStdString(identification_->DesignEngineerSuperstructure));
        principal_->setText(QString::fromStdString(identification_->Principal));
        location_->setText(QString::fromStdString(identification_->Location));
    }
    ShowWhole(projectId_, s.ProjectId);
    if (s.UseCurrentDate) {
        useCurrent_->setChecked(true);
        date_->setText(QString::fromStdString(Today()));
        date_->setEnabled(false);
    } else {
        useCurrent_->setChecked(false);
        // A missing date is filled in the settings themselves, not just on view, so showing the
        // page is enough to give the project a fixed date.
        if (s.DateStamp.empty())
            s.DateStamp = Today();
        ShowWhole(date_, s.DateStamp);
        date_->setEnabled(true);
    }
    ShowWhole(drawnBy_, s.DrawnBy);
    ShowWhole(annexId_, s.AnnexNum);
    ShowWhole(title1_, s.Title1);
    ShowWhole(title2_, s.Title2);
    ShowWhole(title3_, s.Title3);
    loading_ = false;
    title1_->setFocus();
}

void TPLProjectDescriptionForm::FormToData()
{
    TKDialog::FormToData();
    if (!HasProjectSettings())
        return;
    TKProjectSettings& s = ProjectSettings();
    // Captures the settings by reference, so calling it before and after the store yields the old
    // and the new values. The identification texts are not part of the comparison, so a change to
    // them alone does not run the callback.
    auto titleBlock = [&s] {
        return std::make_tuple(s.Title1, s.Title2, s.Title3, s.ProjectId, s.DrawnBy, s.AnnexNum, s.DateStamp,
                               s.UseCurrentDate);
    };
    const auto before = titleBlock();
    if (identification_) {
        identification_->GeotechnicalConsultant = Text(consultant_);
        identification_->DesignEngineerSuperstructure = Text(designer_);
        identification_->Principal = Text(principal_);
        identification_->Location = Text(location_);
    }
    s.ProjectId = Text(projectId_);
    if (useCurrent_->isChecked()) {
        // DateStamp is left alone here, so a fixed date survives while the current date is in use
        // and returns when the box is cleared.
        s.UseCurrentDate = true;
    } else {
        s.UseCurrentDate = false;
        s.DateStamp = Text(date_);
    }
    s.DrawnBy = Text(drawnBy_);
    s.AnnexNum = Text(annexId_);
    s.Title1 = Text(title1_);
    s.Title2 = Text(title2_);
    s.Title3 = Text(title3_);
    // Runs after every field is stored, so the callback reads complete settings. Leaving an edit
    // without changing it does not run it.
    if (titleBlock() != before && OnTitleBlockChanged)
        OnTitleBlockChanged();
}

// Only switches what the date edit shows and whether it can be edited; the click handler stores
// the result afterwards.
void TPLProjectDescriptionForm::DateUseCurrentCheckBoxClick()
{
    if (!HasProjectSettings())
        return;
    loading_ = true;
    if (useCurrent_->isChecked()) {
        date_->setEnabled(false);
        date_->setText(QString::fromStdString(Today()));
    } else {
        date_->setEnabled(true);
        ShowWhole(date_, ProjectSettings().DateStamp);
    }
    loading_ = false;
}
