/*
 * Edits the levels and foundation data of one soil profile and draws them in a picture below the
 * edits. BindToProject sets the profile and the model, and the model decides which group box
 * shows, which phreatic and pile tip edits count and which levels are drawn, so it has to come
 * before FormShow and DataToForm. Values travel as one TPLProfileDataValues: DataToForm fills the
 * edits, EditExit stores a single edit when it is left, and FormToData stores them together. The
 * copy buttons use the same helpers to exchange values with other profiles.
 */
#include "PLSoilProfilesForm.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "MKCPTData.h"
#include "MKCPTDrawing.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKProfileDrawing.h"
#include "PLCPTData.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPT.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "UIGraphView.h"

namespace {

// One factory for all pages, empty until SetViewFactory is called. A page asks for it only while
// it has no view, so a factory set later does not replace a view already made.
TPLSoilProfilesForm::TViewFactory& ViewFactory()
{
    static TPLSoilProfilesForm::TViewFactory factory;
    return factory;
}

// Looked up at each copy, so a newly set chooser works at once, also for open pages.
TPLSoilProfilesForm::TChooseProfiles& ProfileChooser()
{
    static TPLSoilProfilesForm::TChooseProfiles chooser;
    return chooser;
}

// The page's own drawing: the profile's layers with the phreatic level, its CPT beside it and the
// levels of the page as labelled lines across both.
class TPLProfileLevelsView : public TPLProfileItemView {
public:
    // The widget gets Parent as its Qt parent, which deletes it; this object keeps a plain
    // pointer. The draw callback captures this, so the object has to exist whenever the widget
    // paints.
    explicit TPLProfileLevelsView(QWidget* Parent) : view_(new TKGraphView(Parent))
    {
        view_->setObjectName("ProfileView");
        view_->setMinimumHeight(200);
        view_->OnDraw = [this](TKGraphSurface& g) { Draw(g); };
    }
    QWidget* Widget() override { return view_; }
    void SetProfiles(TPLGeometry1DWithCPTList*) override {}
    // Keeps the pointer and copies nothing: the repaint that update() schedules reads the
    // profile's values at that moment. A null Item leaves the picture empty.
    void SetProfileItem(TPLGeometry1DWithCPT* Item, int Model) override
    {
        item_ = Item;
        model_ = Model;
        view_->update();
    }

private:
    // Collects the levels of the model, finds the height that holds layers, levels and CPT, then
    // draws the profile, the CPT and the level lines in that order, so the lines lie over both.
    void Draw(TKGraphSurface& g)
    {
        if (!item_ || !item_->Profile) return;
        const TPLGeometry1D& p = *item_->Profile;
        struct TLevel {
            const char* Name;
            double Level;
            TColor Colour;
        };
        std::vector<TLevel> levels = {{"Phreatic level", p.PhreaticLevel, 0xFF0000}};
        if (model_ == 0) {
            levels.push_back({"Pile tip level", p.PileTipLevel, 0x0000FF});
            levels.push_back({"Top of positive skin friction zone", p.TopPositiveSkinFriction, 0x008000});
            levels.push_back({"Bottom of negative skin friction zone", p.BottomNegativeSkinFriction, 0x800080});
        } else if (model_ == 1) {
            levels.push_back({"Pile tip level", p.PileTipLevel, 0x0000FF});
            levels.push_back({"Top of tension zone", p.TopTensionZone, 0x008000});
        } else {
            levels.push_back({"Placement depth of foundation element", p.PlacementDepth, 0x0000FF});
        }
        // The range starts crossed over, and each accepted value widens it. Values that are not
        // finite or are beyond 1e5 are left out, as a single one would squash the rest of the
        // picture.
        double top = -1e300, bottom = 1e300;
        const auto take = [&](double v) {
            if (!std::isfinite(v) || std::fabs(v) > 1e5) return;
            top = std::max(top, v);
            bottom = std::min(bottom, v);
        };
        for (int i = 0; i < p.GetLayerCount(); ++i)
            take(p.GetTopLevel(i));
        take(p.GetBottomLevel());
        for (const TLevel& l : levels)
            take(l.Level);
        std::unique_ptr<TKCPTData> cpt;
        if (item_->CPT && item_->CPT->GetRowCount() > 0) {
            // A copy, because the graph position and widths set further down are fields of the CPT
            // data itself and the project's CPT must keep its own.
            cpt = TKCPTData::CreateCopy(item_->CPT.get());
            take(cpt->GetTopLevel());
            take(cpt->GetBottomLevel());
        }
        // Still crossed over means that no value was accepted; the picture then runs from 0 to
        // -10.
        if (top < bottom) {
            top = 0;
            bottom = -10;
        }
        // At least 1 m high, so that the view never has zero height when the values coincide.
        if (top - bottom < 1) bottom = top - 1;
        // Room of 5% above and below: a range of 2 to -18 is 20 high and gives a view from 3 to
        // -19.
        const double margin = (top - bottom) * 0.05;
        const double width = p.ColumnRight - p.ColumnLeft;
        // Horizontal positions are multiples of the column width. For a column from 0 to 1 the
        // view runs from -0.05 to 5.5, the CPT takes 1.3 to 3.1 and the labels start at 3.2.
        const double left = p.ColumnLeft - 0.05 * width, right = p.ColumnRight + 4.5 * width;
        g.SetViewOnly({left, top + margin, right, bottom - margin});
        g.Limits = g.View();
        DrawProfile(g, p, true, -1);
        const double cptLeft = p.ColumnRight + 0.3 * width, cptRight = cptLeft + 1.8 * width;
        if (cpt) {
            cpt->GraphLeftWidth = 0.2 * width;
            cpt->GraphWidth = cptRight - cptLeft;
            cpt->LocalXCrossSection = cptLeft + cpt->GraphLeftWidth;
            cpt->GraphBorderWidth = 1;
            cpt->FrictionNumberDirection = -1;
            DrawCPTQcLine(g, *cpt, -1);
            DrawCPTFrame(g, *cpt);
        }
        // The levels from top to bottom; a label that would touch the one above moves down.
        std::sort(levels.begin(), levels.end(), [](const TLevel& a, const TLevel& b) { return a.Level > b.Level; });
        // The pen colour, line style and text alignment belong to the surface, so they are kept
        // here and put back after the loop.
        const TColor pen = g.ColorCanvasForeground;
        const int style = g.LineStyle;
        const int align = g.TextAlign;
        const double step = g.PixelsToWorldY(15);
        // Higher than any level, so the first label stays at its own level.
        double labelAt = 1e300;
        for (const TLevel& l : levels) {
            // The same limits as for the range above, so a level that did not count for the view
            // is not drawn either.
            if (!std::isfinite(l.Level) || std::fabs(l.Level) > 1e5) continue;
            g.ColorCanvasForeground = l.Colour;
            g.LineStyle = lsDash;
            g.MoveTo(left, l.Level);
            g.LineTo(right, l.Level);
            g.LineStyle = lsSolid;
            // Only the label moves, the line stays at the true level. With a step of 0.5, levels
            // -1, -1.2 and -4 get labels at -1, -1.5 and -4.
            labelAt = std::min(l.Level, labelAt - step);
            g.TextAlign = taLeft | taBottom;
            g.Text(std::string(l.Name) + " " + FloatToStrF(l.Level, ffFixed, 8, 2, GetDecimalSeparator()) + " m",
                   cptRight + 0.1 * width, labelAt);
        }
        g.TextAlign = align;
        g.LineStyle = style;
        g.ColorCanvasForeground = pen;
    }

    TKGraphView* view_;
    TPLGeometry1DWithCPT* item_ = nullptr;
    int model_ = 0;
};

// The chooser of the copy buttons when the program installs none: a list of the other profiles.
bool ChooseProfilesInList(QWidget* Owner, TPLGeometry1DWithCPTList& Profiles, TPLGeometry1DWithCPT* Own, bool From,
                          std::vector<TPLGeometry1DWithCPT*>& Chosen)
{
    TKDialog dlg(Owner);
    dlg.setObjectName("CopyProfileDataDlg");
    dlg.setWindowTitle(From ? "Copy From" : "Copy To");
    auto* layout = new QVBoxLayout(dlg.ClientPanel());
    layout->addWidget(new QLabel(From ? "Copy the values from the profile:" : "Copy the values to the profiles:",
                                 dlg.ClientPanel()));
    auto* list = new QListWidget(dlg.ClientPanel());
    list->setSelectionMode(From ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
    // Runs parallel to the rows of the list. The own profile is skipped, so a row is not an index
    // in Profiles: with A, B, C and B as own, row 1 is C, which has index 2.
    std::vector<TPLGeometry1DWithCPT*> offered;
    for (int i = 0; i < Profiles.Count(); ++i) {
        TPLGeometry1DWithCPT* item = Profiles.GetItem(i);
        if (!item || item == Own) continue;
        offered.push_back(item);
        list->addItem(QString::fromStdString(item->GetName()));
    }
    // Copy From takes one source and starts on the first row; Copy To starts with all profiles
    // selected.
    if (From && list->count() > 0)
        list->setCurrentRow(0);
    else if (!From)
        list->selectAll();
    layout->addWidget(list);
    QObject::connect(dlg.OkButton(), &QPushButton::clicked, &dlg, [&dlg] { dlg.accept(); });
    // On cancel Chosen is left as it was passed in.
    if (dlg.exec() != QDialog::Accepted) return false;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected()) Chosen.push_back(offered[static_cast<std::size_t>(i)]);
    return true;
}

// Reads all the values whatever the model, so that those without a visible edit travel along too.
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

// Builds one row of label, edit and unit. The grid must already be installed on its group box,
// since the new widgets take their parent from it.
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

void TPLSoilProfilesForm::SetViewFactory(TViewFactory Factory)
{
    ViewFactory() = std::move(Factory);
}

void TPLSoilProfilesForm::SetProfileChooser(TChooseProfiles Chooser)
{
    ProfileChooser() = std::move(Chooser);
}

// Builds the edits of all three models at once; FormShow later shows the group box of the bound
// model.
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
        // Push buttons in a dialog are auto-default in Qt, so without this Enter in an edit could
        // press a copy button.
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

    // Each edit passes itself to EditExit, which tells by the pointer which value to store.
    // editingFinished comes on Enter as well as on loss of focus.
    for (TNumEdit* e : {PhreaticLevelBPNumEdit, PileTipLevelBPNumEdit, OCRNumEdit, TopPosSkinNumEdit, BotNegSkinNumEdit,
                        ExpSettlementNumEdit, PhreaticLevelTPNumEdit, PileTipLevelTPNumEdit, TopTensionNumEdit,
                        PhreaticLevelSFNumEdit, PlaceDepthNumEdit, FrohlichNumEdit})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { EditExit(e); });
    connect(CopyFromButton, &QPushButton::clicked, this, [this] { CopyFromButtonClick(); });
    connect(CopyToButton, &QPushButton::clicked, this, [this] { CopyToButtonClick(); });
    SetEditRanges();
    SetButtonPanelVisible(false);
}

TPLSoilProfilesForm::~TPLSoilProfilesForm()
{
    // An edit that loses the focus while the page goes stores nothing.
    item_ = nullptr;
    // The edits are destroyed by the QWidget base class, after the members of this class are gone,
    // so their signals must no longer reach it.
    for (TNumEdit* e : findChildren<TNumEdit*>())
        disconnect(e, nullptr, this, nullptr);
}

// Stores pointers without taking ownership and fills no edit. An Item of another type becomes
// null, and then DataToForm, FormToData and EditExit leave the data alone.
void TPLSoilProfilesForm::BindToProject(TPLGlobals* Project, TKObject* Item, int Model)
{
    project_ = Project;
    model_ = Model;
    item_ = dynamic_cast<TPLGeometry1DWithCPT*>(Item);
}

// Levels and settlement run from -1000 to 1000, the overconsolidation ratio from 1 to 15, and the
// concentration value is a whole number from 1 to 4.
void TPLSoilProfilesForm::SetEditRanges()
{
    for (TNumEdit* e : {PhreaticLevelBPNumEdit, PileTipLevelBPNumEdit, TopPosSkinNumEdit, BotNegSkinNumEdit,
                        ExpSettlementNumEdit, PhreaticLevelTPNumEdit, PileTipLevelTPNumEdit, TopTensionNumEdit,
                        PhreaticLevelSFNumEdit, PlaceDepthNumEdit})
        e->SetRange(AsFixed, -1000, 1000, 12, 2);
    OCRNumEdit->SetRange(AsFixed, 1, 15, 12, 2);
    FrohlichNumEdit->SetRange(AsInt, 1, 4, 12, 0);
}

void TPLSoilProfilesForm::FormShow()
{
    QCoreApplication::processEvents();
    TKDialog::FormShow();
    CharBPGroupBox->setVisible(model_ == 0);
    CharTPGroupBox->setVisible(model_ == 1);
    CharSFGroupBox->setVisible(model_ == 2);
    SetEditRanges();
    // The view is made once, at the first show. Without a factory, or when it returns null, the
    // page uses its own drawing.
    if (!view_) {
        if (ViewFactory()) view_ = ViewFactory()(PicturePanel);
        if (!view_) view_ = std::make_unique<TPLProfileLevelsView>(PicturePanel);
        PicturePanel->layout()->addWidget(view_->Widget());
    }
    view_->SetProfiles(project_ ? project_->Profiles.get() : nullptr);
    RefreshView();
    view_->Widget()->show();
}

// Each model has its own phreatic level edit; the reading, filling and storing methods go through
// here so that they agree on which one counts.
TNumEdit* TPLSoilProfilesForm::PhreaticEdit() const
{
    return model_ == 1 ? PhreaticLevelTPNumEdit : model_ == 2 ? PhreaticLevelSFNumEdit : PhreaticLevelBPNumEdit;
}

// Null for model 2, which has no pile tip edit, so callers must test the result before using it.
TNumEdit* TPLSoilProfilesForm::PileTipEdit() const
{
    return model_ == 1 ? PileTipLevelTPNumEdit : model_ == 2 ? nullptr : PileTipLevelBPNumEdit;
}

// Gathers the values from the edits, hidden ones included; those still hold what SetEditValues
// last put there.
TPLProfileDataValues TPLSoilProfilesForm::EditValues() const
{
    TPLProfileDataValues v;
    // The clamp keeps the value within the range of int before the cast, and a half goes to the
    // even neighbour: 2.5 becomes 2.
    v.ConcentrationValue = static_cast<int>(RoundHalfEven(std::clamp(FrohlichNumEdit->Value(), -1e9, 1e9)));
    v.PhreaticLevel = PhreaticEdit()->Value();
    // The 0 for model 2 only fills the field; WriteValues does not store it for that model.
    v.PileTipLevel = PileTipEdit() ? PileTipEdit()->Value() : 0.0;
    v.OCRBearingLayer = OCRNumEdit->Value();
    v.TopPositiveSkinFriction = TopPosSkinNumEdit->Value();
    v.BottomNegativeSkinFriction = BotNegSkinNumEdit->Value();
    v.ExpectedGroundSettlement = ExpSettlementNumEdit->Value();
    v.TopTensionZone = TopTensionNumEdit->Value();
    v.PlacementDepth = PlaceDepthNumEdit->Value();
    return v;
}

// Fills hidden edits as well, because EditValues reads them back when the whole set is stored. The
// phreatic and pile tip edits of the other models are left alone.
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

// Serves both the page's own profile and the targets of Copy To. Item.Profile must not be null,
// which the callers check. Values that the model does not show are written too.
void TPLSoilProfilesForm::WriteValues(TPLGeometry1DWithCPT& Item, const TPLProfileDataValues& v) const
{
    TPLGeometry1D& p = *Item.Profile;
    p.SetConcentrationValue(v.ConcentrationValue);
    p.PhreaticLevel = v.PhreaticLevel;
    // Shallow foundations have no pile tip level on the page: each profile keeps its own.
    if (model_ != 2) p.SetPileTipLevel(v.PileTipLevel);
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
    if (!item_ || !item_->Profile) return;
    // While this is set EditExit returns at once, so an edit finished during the filling cannot
    // write a half-loaded page back to the profile.
    loading_ = true;
    SetEditValues(ValuesOf(*item_->Profile));
    loading_ = false;
    RefreshView();
}

void TPLSoilProfilesForm::FormToData()
{
    TKDialog::FormToData();
    if (!item_ || !item_->Profile) return;
    WriteValues(*item_, EditValues());
}

// Stores only the edit that was left, so the profile and the picture follow the typing without
// waiting for FormToData.
void TPLSoilProfilesForm::EditExit(TNumEdit* Edit)
{
    if (loading_ || !item_ || !item_->Profile) return;
    TPLGeometry1D& p = *item_->Profile;
    const double v = Edit->Value();
    bool redraw = true;
    // Compared through PhreaticEdit and PileTipEdit, so the edits of other models do not match
    // here. For model 2 PileTipEdit is null and matches no edit.
    if (Edit == PhreaticEdit()) p.PhreaticLevel = v;
    else if (Edit == PileTipEdit()) p.SetPileTipLevel(v);
    else if (Edit == TopPosSkinNumEdit) p.SetTopPositiveSkinFriction(v);
    else if (Edit == BotNegSkinNumEdit) p.SetBottomNegativeSkinFriction(v);
    else if (Edit == TopTensionNumEdit) p.SetTopTensionZone(v);
    else if (Edit == PlaceDepthNumEdit) p.SetPlacementDepth(v);
    else {
        // The three values below are not in the page's own drawing, so storing them needs no
        // redraw. The concentration value goes through EditValues to get the same rounding as a
        // full store.
        redraw = false;
        if (Edit == OCRNumEdit) p.SetOCRBearingLayer(v);
        else if (Edit == ExpSettlementNumEdit) p.SetExpectedGroundSettlement(v);
        else if (Edit == FrohlichNumEdit) p.SetConcentrationValue(EditValues().ConcentrationValue);
        else return;  // the edit of another model
    }
    if (redraw) RefreshView();
}

void TPLSoilProfilesForm::RefreshView()
{
    // DataToForm can run before the first FormShow, when there is no view yet; FormShow refreshes
    // the view itself once it is made.
    if (view_) view_->SetProfileItem(item_, model_);
}

// Copy From fills the edits of this page from the chosen profile; Copy To writes the edits into
// each chosen profile.
void TPLSoilProfilesForm::CopyProfileData(bool From)
{
    if (!project_ || !project_->Profiles) return;
    std::vector<TPLGeometry1DWithCPT*> chosen;
    const bool ok = ProfileChooser() ? ProfileChooser()(*project_->Profiles, item_, From, chosen)
                                     : ChooseProfilesInList(this, *project_->Profiles, item_, From, chosen);
    if (!ok) return;
    for (TPLGeometry1DWithCPT* other : chosen) {
        // An installed chooser may hand back null or the page's own profile, and these are passed
        // over.
        if (!other || other == item_ || !other->Profile) continue;
        if (From) {
            // Only the edits change here; the page's own profile takes the values when FormToData
            // stores them. If a chooser returns several sources, the last one wins.
            SetEditValues(ValuesOf(*other->Profile));
        } else {
            // Taken from the edits and not from the stored profile, so values not yet stored are
            // copied as they stand on the page.
            WriteValues(*other, EditValues());
        }
    }
}
