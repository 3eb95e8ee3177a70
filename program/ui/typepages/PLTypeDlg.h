// The common base of the two type editors, docked in the input editor without OK and Cancel:
// every edit goes straight into the type. It holds the edited type (not owned), the panel of
// shape pictures of which the selected one is framed, the dimension check of both editors, and
// the program-defined name that follows the shape and its dimensions.
//
//   dlg->BindToProject(project, type, model);   // the input editor does this before DataToForm
//   dlg->DataToForm();
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "MKDialog.h"
#include "PLInputForm.h"
#include "PLFoundationModel.h"

class QLabel;
class TCustomNumEdit;
class TKList;
class TPLBearingPileType;
class TPLShapePanel;

class TPLTypeDlg : public TKDialog, public TPLInputPageBinding {
public:
    explicit TPLTypeDlg(QWidget* parent = nullptr);
    ~TPLTypeDlg() override;

    // The type edited from now on (null: none); the caption becomes its name.
    void SetPileType(TPLBearingPileType* Type);
    // The edited type; null once a bound project's type lists no longer hold it (a type deleted
    // or a list replaced while the page was kept), so that the page never writes into a freed type.
    TPLBearingPileType* PileType() const;
    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    TPLGlobals* Project() const { return project_; }
    TPLModel ProjectModel() const { return model_; }

    QWidget* ImagesPanel() const { return imagesPanel_; }
    const std::vector<TPLShapePanel*>& ShapePanels() const { return shapePanels_; }
    TPLShapePanel* ShapePanel(int Tag) const;
    // Frames Panel and no other shape panel.
    void SelectShapePanel(TPLShapePanel* Panel);
    TPLShapePanel* GetSelectedShapePanel() const;
    // A click on a shape picture: selects its panel.
    virtual void ImageClick(TPLShapePanel* Panel);

    // Raises EValidationError unless Large > Small (HalfOf: Small [mm] < half of Large [m]); the
    // message names both by their labels.
    static bool CheckDimensions(const TCustomNumEdit* SmallEdit, const TCustomNumEdit* LargeEdit,
                                const QLabel* SmallLabel, const QLabel* LargeLabel, bool HalfOf);

    // After the program renamed a type whose name events were not given by the main window:
    // the old and the new name (the project tree follows through it).
    static inline std::function<void(const std::string& OldName, const std::string& NewName)> OnTypeRenamed;

protected:
    // Adds the panel of a shape to the images panel at a grid place (3 columns).
    TPLShapePanel* AddShapePanel(int Tag, int Row, int Column, const std::string& Hint);
    // When the type's name is program-defined: the name of its shape and dimensions, unique in
    // the model's type list, through the type's name events when the main window gave them.
    void RebuildProgramDefinedName(bool ShallowFoundation);
    // The type list of the bound project's model (null without a project).
    TKList* TypeList() const;
    // The controls stop calling into the editor; the most derived destructor calls it first, as
    // a control that loses the focus while it is destroyed would otherwise store into the type.
    void DisconnectControls();

    bool loading_ = false;

private:
    TKItemRef<TPLBearingPileType> pileType_;
    TPLGlobals* project_ = nullptr;
    TPLModel model_ = TPLModel::BearingPiles;
    QWidget* imagesPanel_ = nullptr;
    std::vector<TPLShapePanel*> shapePanels_;
};
