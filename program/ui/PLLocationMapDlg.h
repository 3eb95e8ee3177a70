// "Location Map": the background picture of the top view and the world co-ordinates of its
// edges [m]. Choosing a picture takes the co-ordinates from its side file (the picture's name
// with ".vmx") when there is one. The caller hands a copy of the project's map and takes it back
// only after OK.
#pragma once

#include <string>

#include "MKDialog.h"

class QLineEdit;
class QToolButton;
class TNumEdit;
class TKLocationMap;

class TPLLocationMapDlg : public TKDialog {
public:
    explicit TPLLocationMapDlg(TKLocationMap& Map, QWidget* parent = nullptr);

    void FormShow() override;
    void OkButtonClick() override;
    // The picture dialog's choice: the file name and the side file's co-ordinates.
    void PictureChosen(const std::string& FileName);
    void BrowseButtonClick();
    // The co-ordinate edits are enabled exactly when a file name is given.
    void UpdateEnabling();

    QLineEdit* FileNameEdit() const { return fileName_; }
    TNumEdit* LeftNumEdit() const { return left_; }
    TNumEdit* RightNumEdit() const { return right_; }
    TNumEdit* TopNumEdit() const { return top_; }
    TNumEdit* BottomNumEdit() const { return bottom_; }

private:
    TKLocationMap& map_;
    QLineEdit* fileName_ = nullptr;
    QToolButton* browse_ = nullptr;
    TNumEdit *left_ = nullptr, *right_ = nullptr, *top_ = nullptr, *bottom_ = nullptr;
};
