// The profiles to copy the additional data of a profile to (Direction 0), or the one profile to
// copy them from (Direction 1). The dialog only chooses: it hands the chosen items back in
// Selection, which refers to them and owns none; the page does the copying.
//
//   std::vector<TPLGeometry1DWithCPT*> chosen;
//   TPLCopyProfileDataDlg dialog(page);
//   dialog.Profiles = project.Profiles.get(); dialog.Current = item; dialog.Direction = 0;
//   dialog.Selection = &chosen;
//   if (dialog.exec() == mrOk) for (auto* other : chosen) ...
#pragma once

#include <vector>

#include "MKDialog.h"

class QAction;
class QGroupBox;
class QListWidget;
class QMenu;
class TPLGeometry1DWithCPT;
class TPLGeometry1DWithCPTList;

class TPLCopyProfileDataDlg : public TKDialog {
public:
    explicit TPLCopyProfileDataDlg(QWidget* parent = nullptr);

    TPLGeometry1DWithCPTList* Profiles = nullptr;
    std::vector<TPLGeometry1DWithCPT*>* Selection = nullptr;
    const TPLGeometry1DWithCPT* Current = nullptr;
    int Direction = 0; // 0 copy to other profiles, 1 copy from another profile

    void FormShow() override;
    void OkButtonClick() override;
    void SelectAllItemClick();
    void InvertSelectionItemClick();

    QGroupBox* ProfilesGroupBox = nullptr;
    QListWidget* ProfilesListBox = nullptr;
    QMenu* SelectPopupMenu = nullptr;
    QAction* SelectAllItem = nullptr;
    QAction* InvertSelectionItem = nullptr;
};
