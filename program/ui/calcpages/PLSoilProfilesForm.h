// "Profiles": the content of the input editor's "Additional Data" tab for one soil profile. The
// upper part holds the foundation data of the profile that the current calculation model needs
// (phreatic level, pile tip level, skin-friction zones, top of tension zone, placement depth and
// the like); each value is stored into the profile when its edit is left. The lower part draws the
// profile, its CPT and the levels entered here. "Copy From..." and "Copy To..." copy the nine
// values from one other profile or to several.
//
// The drawing is the CPT view of the profile pages (view kind 0); tests install another one with
// SetViewFactory. The copy buttons choose the profiles in the profile pages' copy dialog.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "MKDialog.h"
#include "PLInputForm.h"
#include "PLFoundationModel.h"

class QGroupBox;
class QLabel;
class QPushButton;
class TNumEdit;
class TPLCPTViewDlg;
class TPLGeometry1DWithCPT;
class TPLGeometry1DWithCPTList;
class TPLGlobals;

// The drawing the page embeds.
class TPLProfileItemView {
public:
    virtual ~TPLProfileItemView() = default;
    virtual QWidget* Widget() = 0;
    virtual void SetProfiles(TPLGeometry1DWithCPTList* Profiles) = 0;
    // Shows the item (null: nothing) and repaints.
    virtual void SetProfileItem(TPLGeometry1DWithCPT* Item, TPLModel Model) = 0;
};

// The nine values that "Copy From..." and "Copy To..." carry.
struct TPLProfileDataValues {
    int ConcentrationValue = 3;
    double PhreaticLevel = 0.0;
    double PileTipLevel = 0.0;
    double OCRBearingLayer = 1.0;
    double TopPositiveSkinFriction = 0.0;
    double BottomNegativeSkinFriction = 0.0;
    double ExpectedGroundSettlement = 0.11;
    double TopTensionZone = 0.0;
    double PlacementDepth = 0.0;
};

class TPLSoilProfilesForm : public TKDialog, public TPLInputPageBinding, public TPLPrintableGraphPage {
public:
    using TViewFactory = std::function<std::unique_ptr<TPLProfileItemView>(QWidget* Parent)>;
    // The chooser of "Copy From..." (one profile) and "Copy To..." (several, all chosen at the
    // start): the project's profiles without Own; false when cancelled.
    using TChooseProfiles = std::function<bool(TPLGeometry1DWithCPTList& Profiles, TPLGeometry1DWithCPT* Own,
                                               bool From, std::vector<TPLGeometry1DWithCPT*>& Chosen)>;

    explicit TPLSoilProfilesForm(QWidget* parent = nullptr);
    ~TPLSoilProfilesForm() override;

    static void SetViewFactory(TViewFactory Factory);
    static void SetProfileChooser(TChooseProfiles Chooser);

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    void SetProfileItem(TPLGeometry1DWithCPT* Item);
    TPLGeometry1DWithCPT* ProfileItem() const { return item_.Get(); }

    void FormShow() override;
    void DataToForm() override;
    void FormToData() override;
    void SetEditRanges();
    void RefreshView();
    TPLProfileItemView* View() const { return view_.get(); }
    // The embedded CPT view (copy, print, preview and export act on it); null before the first
    // showing or with another view installed.
    TPLCPTViewDlg* CPTView() const;
    TKGraphForm* GetPrintableGraph() override;

    // The values of the page's edits, and into them (the model's phreatic and pile tip edit).
    TPLProfileDataValues EditValues() const;
    void SetEditValues(const TPLProfileDataValues& Values);
    // "from": one chosen profile's values into the edits; "to": the edits into every chosen one.
    void CopyProfileData(bool From);
    void CopyFromButtonClick() { CopyProfileData(true); }
    void CopyToButtonClick() { CopyProfileData(false); }

    QWidget* DataPanel = nullptr;
    QWidget* PicturePanel = nullptr;
    QGroupBox* CharBPGroupBox = nullptr;
    QGroupBox* CharTPGroupBox = nullptr;
    QGroupBox* CharSFGroupBox = nullptr;
    TNumEdit* PhreaticLevelBPNumEdit = nullptr;
    TNumEdit* PileTipLevelBPNumEdit = nullptr;
    TNumEdit* OCRNumEdit = nullptr;
    TNumEdit* TopPosSkinNumEdit = nullptr;
    TNumEdit* BotNegSkinNumEdit = nullptr;
    TNumEdit* ExpSettlementNumEdit = nullptr;
    TNumEdit* PhreaticLevelTPNumEdit = nullptr;
    TNumEdit* PileTipLevelTPNumEdit = nullptr;
    TNumEdit* TopTensionNumEdit = nullptr;
    TNumEdit* PhreaticLevelSFNumEdit = nullptr;
    TNumEdit* PlaceDepthNumEdit = nullptr;
    TNumEdit* FrohlichNumEdit = nullptr;
    QPushButton* CopyFromButton = nullptr;
    QPushButton* CopyToButton = nullptr;

private:
    TNumEdit* PhreaticEdit() const;
    TNumEdit* PileTipEdit() const;
    void EditExit(TNumEdit* Edit);
    void WriteValues(TPLGeometry1DWithCPT& Item, const TPLProfileDataValues& Values) const;

    TPLGlobals* project_ = nullptr;
    TKItemRef<TPLGeometry1DWithCPT> item_;
    TPLModel model_ = TPLModel::BearingPiles;
    std::unique_ptr<TPLProfileItemView> view_;
    bool loading_ = false;
};
