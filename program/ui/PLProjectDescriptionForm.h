// The input editor's page of the tree node "Description": the title-block texts of the project
// settings (titles, date, drawn by, project and annex ID) and the first four texts of the
// project's run identification. Every field is stored as soon as the user leaves it.
#pragma once

#include <functional>

#include "MKDialog.h"

class QCheckBox;
class QLineEdit;
class TPLRunIdentification;

class TPLProjectDescriptionForm : public TKDialog {
public:
    explicit TPLProjectDescriptionForm(QWidget* parent = nullptr);

    // The project's run identification (not owned; null: those four edits store nothing).
    void SetRunIdentification(TPLRunIdentification* Identification) { identification_ = Identification; }

    void FormShow() override;
    void DataToForm() override;
    void FormToData() override;
    void DateUseCurrentCheckBoxClick();
    // Run after FormToData changed a text of the title block (titles, date, drawn by, project and
    // annex ID): the main window shows the new titles and its windows refill their title blocks.
    std::function<void()> OnTitleBlockChanged;

    QLineEdit* ProjectTitle1Edit() const { return title1_; }
    QLineEdit* ProjectTitle2Edit() const { return title2_; }
    QLineEdit* ProjectTitle3Edit() const { return title3_; }
    QLineEdit* DateStampEdit() const { return date_; }
    QCheckBox* DateUseCurrentCheckBox() const { return useCurrent_; }
    QLineEdit* DrawnByEdit() const { return drawnBy_; }
    QLineEdit* ProjectIDEdit() const { return projectId_; }
    QLineEdit* AnnexIDEdit() const { return annexId_; }
    QLineEdit* GeoConsultantEdit() const { return consultant_; }
    QLineEdit* DesignEngSuperEdit() const { return designer_; }
    QLineEdit* PrincipalEdit() const { return principal_; }
    QLineEdit* LocationEdit() const { return location_; }

    // Today's date as the title block writes it.
    static std::string Today();

private:
    QLineEdit* AddEdit(class QFormLayout* Form, const char* Label, const char* Name, int MaxLength);

    TPLRunIdentification* identification_ = nullptr;
    QLineEdit *title1_ = nullptr, *title2_ = nullptr, *title3_ = nullptr, *date_ = nullptr;
    QCheckBox* useCurrent_ = nullptr;
    QLineEdit *drawnBy_ = nullptr, *projectId_ = nullptr, *annexId_ = nullptr;
    QLineEdit *consultant_ = nullptr, *designer_ = nullptr, *principal_ = nullptr, *location_ = nullptr;
    bool loading_ = false;
};
