// The materials toolbox in the lower left panel: the soils of the project, dragged onto a layer
// of the profile's layers page. A click records the material in the drag-and-drop context; once
// the drop has taken it, the highlight goes within 100 ms.
#pragma once

#include "MKForm.h"

class QListWidget;
class QTimer;
class TKSoilList;

class TPLToolboxForm : public TKForm {
public:
    explicit TPLToolboxForm(QWidget* parent = nullptr);

    void SetSoilList(const TKSoilList* Soils) { soils_ = Soils; }
    void FillMaterials();
    void MaterialsListBoxClick();
    void ResetItemIndexTimerTimer();
    QListWidget* MaterialsListBox() const { return list_; }
    QTimer* ResetItemIndexTimer() const { return timer_; }

private:
    const TKSoilList* soils_ = nullptr;
    QListWidget* list_ = nullptr;
    QTimer* timer_ = nullptr;
};
