/*
 * Edits the additional data of one soil profile, shows that profile in a view below the edits and
 * copies the data between profiles. BindToProject sets project, model and item; FormShow then
 * shows the group box of the model and creates the view, and DataToForm fills the edits. Leaving
 * an edit stores its value at once through EditExit, while FormToData stores the whole set. All
 * bulk transfers pass through TPLProfileDataValues: ValuesOf reads a profile, SetEditValues and
 * EditValues exchange with the edits, WriteValues writes a profile. The view factory and the
 * profile chooser are shared by all instances of the form.
 */
#include "PLSoilProfilesForm.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKCommandTable.h"
#include "MKNumEdit.h"
#include "PLCPTViewDlg.h"
#include "PLCopyProfileDataDlg.h"
#include "MKNumbers.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"

namespace {

// A static inside a function is created on first use, so the factory can be set at any moment of
// the start-up, regardless of the initialisation order of other files.
TPLSoilProfilesForm::TViewFactory& ViewFactory()
{
    static TPLSoilProfilesForm::TViewFactory factory;
    return factory;
}

TPLSoilProfilesForm::TChooseProfiles& ProfileChooser()
{
    static TPLSoilProfilesForm::TChooseProfiles chooser;
    return chooser;
}

// The CPT view of the profile pages, showing the profile (view kind 0).
class TPLCPTViewAdapter : public TPLProfileItemView {
public:
    // The view is a child of Parent, which deletes it; the adapter only borrows the pointer and
    // must not delete it.
    TPLCPTViewAdapter(QWidget* Parent, TPLGlobals* Project)
        : view_(new TPLCPTViewDlg(Parent, Project ? Project->Profiles.get() : nullptr))
    {
        view_->SetProject(Project);
        view_->SetViewKind(0);
    }
    QWidget* Widget() override { return view_; }
    void SetProfiles(TPLGeometry1DWithCPTList* Profiles) override { view_->SetProfiles(Profiles); }
    void SetProfileItem(TPLGeometry1DWithCPT* Item, TPLModel) override
    {
        // Sets the view kind again with each item, so the picture returns to the profile even if
        // the view was switched in the meantime.
        view_->SetViewKind(0);
        view_->SetProfileItem(Item);
    }
    TPLCPTViewDlg* View() const { return view_; }

private:
    TPLCPTViewDlg* view_;
};

// The profile pages' copy dialog: "to" offers every other profile, all chosen; "from" one.
bool ChooseProfilesInDialog(QWidget* Owner, TPLGeometry1DWithCPTList& Profiles, TPLGeometry1DWithCPT* Own, bool From,
                            std::vector<TPLGeometry1DWithCPT*>& Chosen)
{
    TPLCopyProfileDataDlg dialog(Owner);
    dialog.Profiles = &Profiles;
    dialog.Current = Own;
    dialog.Direction = From ? 1 : 0;
    // The dialog gets the address of the caller's vector, which outlives it because exec() returns
    // before this function does.
    dialog.Selection = &Chosen;
    return dialog.exec() == QDialog::Accepted;
}

// Takes the values of all models, not just those of the visible group. The hidden edits are thus
// loaded too, and FormToData can write them back without mixing in values of an earlier profile.
TPLProfileDataValues ValuesOf(const TPLGeometry1D& p)
{
    TPLProfileDataValues v;
    v.ConcentrationValue = p.ConcentrationValue;
    v.PhreaticLevel = p.PhreaticLevel;
    v.PileTipLevel = p.PileTipLevel;
    v.OCRBearingLayer = p.OCRBearingLayer;
    v.TopPositiveSkinFriction = p.TopPositiveSkinFriction;
    v.BottomNegativeSkinFriction = p.BottomNegativeSkinFriction;
    v.ExpectedGroundSettlement = p.ExpectedGroundSettlement;
    v.TopTensionZone = p.TopTensionZone;
    v.PlacementDepth = p.PlacementDepth;
    return v;
}

// Fills columns 0 to 2 of the row. The widgets belong to the grid's parent widget, so Grid must
// already be installed on one; the caller keeps the returned edit to reach its value.
TNumEdit* AddRow(QGridLayout* Grid, int Row, const char* Label, const char* Name, const char* Unit)
{
    QWidget* parent = Grid->parentWidget();
    auto* l = new QLabel(Label, parent);
    auto* e = new TNumEdit(parent);
    e->setObjectName(Name);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(90);
    l->setBuddy(e);
    Grid->addWidget(l, Row, 0);
    Grid->addWidget(e, Row, 1);
    Grid->addWidget(new QLabel(Unit, parent), Row, 2);
    return e;
}

} // namespace

// Has to be set before a page is first shown: FormShow asks the factory only while the page has no
// view, so a later change leaves existing views as they are.
void TPLSoilProfilesForm::SetViewFactory(TViewFactory Factory)
{
    ViewFactory() = std::move(Factory);
}

// Read anew at each copy, so a change also works for pages that are already open; an empty chooser
// brings the dialog back.
void TPLSoilProfilesForm::SetProfileChooser(TChooseProfiles Chooser)
{
    ProfileChooser() = std::move(Chooser);
}

// Builds the groups of all three models at once and leaves the choice between them to FormShow, so
// one page can be bound to another model later without rebuilding its edits.
TPLSoilProfilesForm::TPLSoilProfilesForm(QWidget* parent) : TKDialog(parent)
{
    setObjectName("SoilProfilesForm");
    setWindowTitle("Profiles");
    auto* layout = new QVBoxLayout(ClientPanel());
    layout->setContentsMargins(4, 4, 4, 4);
    DataPanel = new QWidget(ClientPanel());
    DataPanel->setObjectName("DataPanel");
    auto* data = new QHBoxLayout(DataPanel);
    data->setContentsMargins(0, 0, 0, 0);

    CharBPGroupBox = new QGroupBox("Additional data", DataPanel);
    CharBPGroupBox->setObjectName("CharBPGroupBox");
    auto* bp = new QGridLayout(CharBPGroupBox);
    PhreaticLevelBPNumEdit = AddRow(bp, 0, "Phreatic level", "PhreaticLevelBPNumEdit", "[m]");
    PileTipLevelBPNumEdit = AddRow(bp, 1, "Pile tip level", "PileTipLevelBPNumEdit", "[m]");
    OCRNumEdit = AddRow(bp, 2, "Overconsolidation ratio of bearing layer", "OCRNumEdit", "[-]");
    TopPosSkinNumEdit = AddRow(bp, 3, "Top of positive skin friction zone", "TopPosSkinNumEdit", "[m]");
    BotNegSkinNumEdit = AddRow(bp, 4, "Bottom of negative skin friction zone", "BotNegSkinNumEdit", "[m]");
    ExpSettlementNumEdit = AddRow(bp, 5, "Expected ground level settlement", "ExpSettlementNumEdit", "[m]");
    data->addWidget(CharBPGroupBox);

    CharTPGroupBox = new QGroupBox("Additional data", DataPanel);
    CharTPGroupBox->setObjectName("CharTPGroupBox");
    auto* tp = new QGridLayout(CharTPGroupBox);
    PhreaticLevelTPNumEdit = AddRow(tp, 0, "Phreatic level", "PhreaticLevelTPNumEdit", "[m]");
    PileTipLevelTPNumEdit = AddRow(tp, 1, "Pile tip level", "PileTipLevelTPNumEdit", "[m]");
    TopTensionNumEdit = AddRow(tp, 2, "Top of tension zone", "TopTensionNumEdit", "[m]");
    data->addWidget(CharTPGroupBox);

    CharSFGroupBox = new QGroupBox("Additional data", DataPanel);
    CharSFGroupBox->setObjectName("CharSFGroupBox");
    auto* sf = new QGridLayout(CharSFGroupBox);
    PhreaticLevelSFNumEdit = AddRow(sf, 0, "Phreatic level", "PhreaticLevelSFNumEdit", "[m]");
    PlaceDepthNumEdit = AddRow(sf, 1, "Placement depth of foundation element", "PlaceDepthNumEdit", "[m]");
    FrohlichNumEdit = AddRow(sf, 2, "Concentration value according to Frohlich", "FrohlichNumEdit", "[-]");
    data->addWidget(CharSFGroupBox);

    auto* buttons = new QVBoxLayout;
    CopyFromButton = new QPushButton("Copy From...", DataPanel);
    CopyFromButton->setObjectName("CopyFromButton");
    CopyToButton = new QPushButton("Copy To...", DataPanel);
    CopyToButton->setObjectName("CopyToButton");
    for (QPushButton* b : {CopyFromButton, CopyToButton}) {
        // In a Qt dialog an auto-default button can be pressed by Enter, which here should only
        // finish the edit.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    data->addLayout(buttons);
    data->addStretch(1);
    layout->addWidget(DataPanel);

    PicturePanel = new QWidget(ClientPanel());
    PicturePanel->setObjectName("PicturePanel");
    auto* picture = new QVBoxLayout(PicturePanel);
    picture->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PicturePanel, 1);

    // editingFinished comes on Enter and on loss of focus. The lambda passes the edit along, so
    // one handler serves them all.
    for (TNumEdit* e : {PhreaticLevelBPNumEdit, PileTipLevelBPNumEdit, OCRNumEdit, TopPosSkinNumEdit, BotNegSkinNumEdit,
                        ExpSettlementNumEdit, PhreaticLevelTPNumEdit, PileTipLevelTPNumEdit, TopTensionNumEdit,
                        PhreaticLevelSFNumEdit, PlaceDepthNumEdit, FrohlichNumEdit})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { EditExit(e); });
    // The page's buttons that copy profile data are commands of its own table.
    TKCommandTable::Own(this).Add(CopyFromButton, "SoilProfilesCopyFromButton", TKPageEffect::None, [this] { CopyFromButtonClick(); });
    TKCommandTable::Own(this).Add(CopyToButton, "SoilProfilesCopyToButton", TKPageEffect::None, [this] { CopyToButtonClick(); });
    SetEditRanges();
    SetButtonPanelVisible(false);
}

TPLSoilProfilesForm::~TPLSoilProfilesForm()
{
    // An edit that loses the focus while the page goes stores nothing.
    item_ = nullptr;
    // The edits are deleted by the base class, after the members of this class are gone. Without
    // the disconnect a late editingFinished would run EditExit on a destroyed item_.
    for (TNumEdit* e : findChildren<TNumEdit*>())
        disconnect(e, nullptr, this, nullptr);
}

// Changes the target only. DataToForm has to follow, because the edits still hold the values of
// the previous profile and leaving one would store its value in the new profile.
void TPLSoilProfilesForm::SetProfileItem(TPLGeometry1DWithCPT* Item)
{
    item_ = Item;
}

// An Item that is null or of another type leaves item_ empty; loading and storing then do nothing.
// The edits and the view are not touched until FormShow or DataToForm.
void TPLSoilProfilesForm::BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model)
{
    project_ = Project;
    model_ = Model;
    item_ = dynamic_cast<TPLGeometry1DWithCPT*>(Item);
}

void TPLSoilProfilesForm::SetEditRanges()
{
    for (TNumEdit* e : {PhreaticLevelBPNumEdit, PileTipLevelBPNumEdit, TopPosSkinNumEdit, BotNegSkinNumEdit,
                        ExpSettlementNumEdit, PhreaticLevelTPNumEdit, PileTipLevelTPNumEdit, TopTensionNumEdit,
                        PhreaticLevelSFNumEdit, PlaceDepthNumEdit})
        e->SetRange(AsFixed, -1000, 1000, 12, 2);
    // A ratio below 1 does not occur for overconsolidation, hence the lower limit.
    OCRNumEdit->SetRange(AsFixed, 1, 15, 12, 2);
    FrohlichNumEdit->SetRange(AsInt, 1, 4, 12, 0);
}

void TPLSoilProfilesForm::FormShow()
{
    QCoreApplication::processEvents();
    TKDialog::FormShow();
    CharBPGroupBox->setVisible(model_ == TPLModel::BearingPiles);
    CharTPGroupBox->setVisible(model_ == TPLModel::TensionPiles);
    CharSFGroupBox->setVisible(model_ == TPLModel::ShallowFoundations);
    SetEditRanges();
    // The view is made once, at the first show, when the project is normally bound. A factory that
    // is unset or returns nothing leads to the CPT view.
    if (!view_) {
        if (ViewFactory()) view_ = ViewFactory()(PicturePanel);
        if (!view_) view_ = std::make_unique<TPLCPTViewAdapter>(PicturePanel, project_);
        PicturePanel->layout()->addWidget(view_->Widget());
    }
    // Repeated at each show, since the page may have been bound to another project after the view
    // was made.
    view_->SetProfiles(project_ ? project_->Profiles.get() : nullptr);
    // SetProject is not part of the general view interface, so only the CPT adapter receives the
    // project; other views get the profile list alone.
    if (auto* cpt = dynamic_cast<TPLCPTViewAdapter*>(view_.get())) cpt->View()->SetProject(project_);
    RefreshView();
    view_->Widget()->show();
}

// Each model has its own phreatic level edit. Every model other than tension piles and shallow
// foundations falls to the one for bearing piles.
TNumEdit* TPLSoilProfilesForm::PhreaticEdit() const
{
    return model_ == TPLModel::TensionPiles ? PhreaticLevelTPNumEdit : model_ == TPLModel::ShallowFoundations ? PhreaticLevelSFNumEdit : PhreaticLevelBPNumEdit;
}

// Null for shallow foundations, which have no such edit, so callers must test the result before
// using it.
TNumEdit* TPLSoilProfilesForm::PileTipEdit() const
{
    return model_ == TPLModel::TensionPiles ? PileTipLevelTPNumEdit : model_ == TPLModel::ShallowFoundations ? nullptr : PileTipLevelBPNumEdit;
}

TPLProfileDataValues TPLSoilProfilesForm::EditValues() const
{
    TPLProfileDataValues v;
    // Converting a double outside the range of int is undefined in C++, so the value is limited
    // first: 1e12 becomes 1e9, which a 32-bit int can hold.
    v.ConcentrationValue = static_cast<int>(RoundHalfEven(std::clamp(FrohlichNumEdit->Value(), -1e9, 1e9)));
    v.PhreaticLevel = PhreaticEdit()->Value();
    // The 0.0 for shallow foundations only fills the field; WriteValues leaves the pile tip level
    // out for that model, so it never reaches a profile.
    v.PileTipLevel = PileTipEdit() ? PileTipEdit()->Value() : 0.0;
    v.OCRBearingLayer = OCRNumEdit->Value();
    v.TopPositiveSkinFriction = TopPosSkinNumEdit->Value();
    v.BottomNegativeSkinFriction = BotNegSkinNumEdit->Value();
    v.ExpectedGroundSettlement = ExpSettlementNumEdit->Value();
    v.TopTensionZone = TopTensionNumEdit->Value();
    v.PlacementDepth = PlaceDepthNumEdit->Value();
    return v;
}

// Changes the edits only. The profile of the page follows when FormToData runs or when an edit is
// left.
void TPLSoilProfilesForm::SetEditValues(const TPLProfileDataValues& v)
{
    FrohlichNumEdit->SetValue(v.ConcentrationValue);
    PhreaticEdit()->SetValue(v.PhreaticLevel);
    if (TNumEdit* tip = PileTipEdit()) tip->SetValue(v.PileTipLevel);
    OCRNumEdit->SetValue(v.OCRBearingLayer);
    TopPosSkinNumEdit->SetValue(v.TopPositiveSkinFriction);
    BotNegSkinNumEdit->SetValue(v.BottomNegativeSkinFriction);
    ExpSettlementNumEdit->SetValue(v.ExpectedGroundSettlement);
    TopTensionNumEdit->SetValue(v.TopTensionZone);
    PlaceDepthNumEdit->SetValue(v.PlacementDepth);
}

// Item.Profile must not be null; both callers check it. Apart from the pile tip level the values
// of all models are written, so a copy from the bearing piles page also carries the top of the
// tension zone and the placement depth.
void TPLSoilProfilesForm::WriteValues(TPLGeometry1DWithCPT& Item, const TPLProfileDataValues& v) const
{
    TPLGeometry1D& p = *Item.Profile;
    p.SetConcentrationValue(v.ConcentrationValue);
    p.PhreaticLevel = v.PhreaticLevel;
    // Shallow foundations have no pile tip level on the page: each profile keeps its own.
    if (model_ != TPLModel::ShallowFoundations) p.SetPileTipLevel(v.PileTipLevel);
    p.SetOCRBearingLayer(v.OCRBearingLayer);
    p.SetTopPositiveSkinFriction(v.TopPositiveSkinFriction);
    p.SetBottomNegativeSkinFriction(v.BottomNegativeSkinFriction);
    p.SetExpectedGroundSettlement(v.ExpectedGroundSettlement);
    p.SetTopTensionZone(v.TopTensionZone);
    p.SetPlacementDepth(v.PlacementDepth);
}

void TPLSoilProfilesForm::DataToForm()
{
    TKDialog::DataToForm();
    // Without a profile the edits keep their former contents, and EditExit and FormToData store
    // nothing.
    if (!item_ || !item_->Profile) return;
    // Keeps EditExit from writing to the profile while the edits are only partly filled.
    loading_ = true;
    SetEditValues(ValuesOf(*item_->Profile));
    loading_ = false;
    RefreshView();
}

// Also catches the edit that still has the focus, for which EditExit has not run yet.
void TPLSoilProfilesForm::FormToData()
{
    TKDialog::FormToData();
    if (!item_ || !item_->Profile) return;
    WriteValues(*item_, EditValues());
}

// Stores the one value that was edited, and redraws the view only for the levels and depths.
// Phreatic level and pile tip level are compared with the edit of the current model: with tension
// piles bound, PhreaticLevelBPNumEdit matches no branch and the method returns without storing.
void TPLSoilProfilesForm::EditExit(TNumEdit* Edit)
{
    if (loading_ || !item_ || !item_->Profile) return;
    TPLGeometry1D& p = *item_->Profile;
    const double v = Edit->Value();
    bool redraw = true;
    if (Edit == PhreaticEdit()) p.PhreaticLevel = v;
    else if (Edit == PileTipEdit()) p.SetPileTipLevel(v);
    else if (Edit == TopPosSkinNumEdit) p.SetTopPositiveSkinFriction(v);
    else if (Edit == BotNegSkinNumEdit) p.SetBottomNegativeSkinFriction(v);
    else if (Edit == TopTensionNumEdit) p.SetTopTensionZone(v);
    else if (Edit == PlaceDepthNumEdit) p.SetPlacementDepth(v);
    else {
        redraw = false;
        // These values leave the view as it is. The concentration value goes through EditValues to
        // get the same limiting and rounding to int as in FormToData.
        if (Edit == OCRNumEdit) p.SetOCRBearingLayer(v);
        else if (Edit == ExpSettlementNumEdit) p.SetExpectedGroundSettlement(v);
        else if (Edit == FrohlichNumEdit) p.SetConcentrationValue(EditValues().ConcentrationValue);
        else return;  // the edit of another model
    }
    if (redraw) RefreshView();
}

// Null before the first FormShow and also when the factory supplied another view;
// GetPrintableGraph then has no graph to offer.
TPLCPTViewDlg* TPLSoilProfilesForm::CPTView() const
{
    auto* cpt = dynamic_cast<TPLCPTViewAdapter*>(view_.get());
    return cpt ? cpt->View() : nullptr;
}

TKGraphForm* TPLSoilProfilesForm::GetPrintableGraph()
{
    return CPTView();
}

// DataToForm may run before the first show, when there is no view yet; FormShow calls this again
// once the view exists.
void TPLSoilProfilesForm::RefreshView()
{
    if (view_) view_->SetProfileItem(item_.Get(), model_);
}

// "From" loads the chosen profile into the edits and leaves the page's own profile as it is for
// now. "To" writes the current contents of the edits, stored or not, straight into the chosen
// profiles.
void TPLSoilProfilesForm::CopyProfileData(bool From)
{
    if (!project_ || !project_->Profiles) return;
    std::vector<TPLGeometry1DWithCPT*> chosen;
    const bool ok = ProfileChooser() ? ProfileChooser()(*project_->Profiles, item_.Get(), From, chosen)
                                     : ChooseProfilesInDialog(this, *project_->Profiles, item_.Get(), From, chosen);
    if (!ok) return;
    for (TPLGeometry1DWithCPT* other : chosen) {
        // Skips empty entries and the page's own profile, and ensures the non-null Profile that
        // WriteValues and ValuesOf rely on.
        if (!other || other == item_.Get() || !other->Profile) continue;
        if (From) {
            // If a chooser returns several profiles here, each overwrites the edits and the last
            // one remains.
            SetEditValues(ValuesOf(*other->Profile));
        } else {
            WriteValues(*other, EditValues());
        }
    }
}
