/*
 * Shows a map's picture name and four edge co-ordinates in edit fields and writes them back to the
 * caller's map when OK is accepted. The fields are filled from the map on construction and hold
 * the user's changes until then, so leaving by any other way does not alter the map. Both choosing
 * a picture and pressing OK copy the fields into a temporary TPLLocationMapEdits, which does the
 * side-file reading, the checking and the storing. The name field also drives the co-ordinate
 * fields: each change of its text decides again whether they are enabled.
 */
#include "PLLocationMapDlg.h"
#include "MKCommandTable.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "MKLocationMap.h"
#include "MKMessageDialog.h"
#include "MKNumEdit.h"
#include "MKUtils.h"
#include "PLLocationMapFile.h"

TPLLocationMapDlg::TPLLocationMapDlg(TKLocationMap& Map, QWidget* parent) : TKDialog(parent), map_(Map)
{
    setObjectName("LocationMapDlg");
    setWindowTitle("Location Map");
    auto* layout = new QVBoxLayout(ClientPanel());

    auto* picture = new QGroupBox("Background picture", ClientPanel());
    auto* row = new QHBoxLayout(picture);
    fileName_ = new QLineEdit(picture);
    fileName_->setObjectName("FileNameEdit");
    fileName_->setMinimumWidth(300);
    browse_ = new QToolButton(picture);
    browse_->setObjectName("BrowseButton");
    browse_->setText("...");
    row->addWidget(fileName_, 1);
    row->addWidget(browse_);
    layout->addWidget(picture);

    auto* coordinates = new QGroupBox("Co-ordinates", ClientPanel());
    auto* grid = new QGridLayout(coordinates);
    auto makeEdit = [&](const char* Label, const char* Name, int Row, int Column) {
        auto* edit = new TNumEdit(coordinates);
        edit->setObjectName(Name);
        edit->SetRange(AsFixed, TPLLocationMapEdits::kMinimumValue, TPLLocationMapEdits::kMaximumValue, 12, 3);
        edit->setAlignment(Qt::AlignRight);
        // Each edit takes three grid columns: label, number, unit. With Column 1 they land in grid
        // columns 3, 4 and 5, to the right of the first group's 0, 1 and 2.
        grid->addWidget(new QLabel(Label, coordinates), Row, Column * 3);
        grid->addWidget(edit, Row, Column * 3 + 1);
        grid->addWidget(new QLabel("[m]", coordinates), Row, Column * 3 + 2);
        return edit;
    };
    left_ = makeEdit("Left", "LeftNumEdit", 0, 0);
    right_ = makeEdit("Right", "RightNumEdit", 0, 1);
    top_ = makeEdit("Top", "TopNumEdit", 1, 0);
    bottom_ = makeEdit("Bottom", "BottomNumEdit", 1, 1);
    // Grid column 2 holds the left group's "[m]"; its minimum width keeps the two groups apart.
    grid->setColumnMinimumWidth(2, 24);
    layout->addWidget(coordinates);
    layout->addStretch(1);
    setTabOrder(fileName_, browse_);
    setTabOrder(browse_, left_);
    setTabOrder(left_, right_);
    setTabOrder(right_, top_);
    setTabOrder(top_, bottom_);

    // textChanged also fires on setText, so a name set by PictureChosen updates the enabling just
    // as typing does.
    connect(fileName_, &QLineEdit::textChanged, this, [this] { UpdateEnabling(); });
    TKCommandTable::Own(this).Add(browse_, "LocationMapBrowse", TKPageEffect::None, [this] { BrowseButtonClick(); });
    FormShow();
}

void TPLLocationMapDlg::FormShow()
{
    TKDialog::FormShow();
    left_->SetValue(map_.Left);
    top_->SetValue(map_.Top);
    bottom_->SetValue(map_.Bottom);
    right_->SetValue(map_.Right);
    fileName_->setText(QString::fromStdString(map_.FileName));
    // Needed besides the signal: setting an empty name in an empty field changes no text, so
    // textChanged does not fire.
    UpdateEnabling();
}

void TPLLocationMapDlg::UpdateEnabling()
{
    const bool picture = TPLLocationMapEdits::NamesAPicture(fileName_->text().toStdString());
    for (TNumEdit* e : {left_, right_, top_, bottom_})
        e->setEnabled(picture);
}

void TPLLocationMapDlg::BrowseButtonClick()
{
    const QString file = QFileDialog::getOpenFileName(
        this, "Background picture", fileName_->text(),
        "All (*.jpg;*.jpeg;*.bmp;*.emf;*.wmf) (*.jpg *.jpeg *.bmp *.emf *.wmf);;JPEG Image File (*.jpg) (*.jpg);;"
        "JPEG Image File (*.jpeg) (*.jpeg);;Bitmaps (*.bmp) (*.bmp);;Enhanced Metafiles (*.emf) (*.emf);;"
        "Metafiles (*.wmf) (*.wmf)");
    // A cancelled dialog returns an empty string, and the fields stay as they are.
    if (!file.isEmpty())
        PictureChosen(file.toStdString());
}

void TPLLocationMapDlg::PictureChosen(const std::string& FileName)
{
    fileName_->setText(QString::fromStdString(FileName));
    // Starts from the values on screen, so a co-ordinate that ChoosePicture leaves alone is
    // written back unchanged.
    TPLLocationMapEdits edits;
    edits.Left = left_->Value();
    edits.Right = right_->Value();
    edits.Bottom = bottom_->Value();
    edits.Top = top_->Value();
    try {
        // If this throws, the four SetValue calls are skipped: the old co-ordinates stay, while
        // the new name is already in its field.
        edits.ChoosePicture(FileName);
        left_->SetValue(edits.Left);
        bottom_->SetValue(edits.Bottom);
        right_->SetValue(edits.Right);
        top_->SetValue(edits.Top);
    } catch (const std::exception& e) {
        ShowMessageDialog(e.what(), TMsgDlgType::mtError, mbOK);
    }
}

void TPLLocationMapDlg::OkButtonClick()
{
    if (!ValidateInput())
        return;
    TPLLocationMapEdits edits;
    edits.FileName = fileName_->text().toStdString();
    edits.Left = left_->Value();
    edits.Right = right_->Value();
    edits.Bottom = bottom_->Value();
    edits.Top = top_->Value();
    const std::vector<std::string> errors = edits.Check();
    // Each error gets its own box, and the dialog then stays open with the input intact.
    for (const std::string& e : errors)
        ShowMessageDialog(e, TMsgDlgType::mtError, mbOK);
    if (!errors.empty())
        return;
    // The only write to the caller's map, reached once both checks have passed.
    edits.Store(map_);
    accept();
}
