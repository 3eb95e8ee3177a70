// The site-data windows with the example project's first profile, its CPT and its soils.
#include <memory>
#include <string>

#include "MKCPTClassification.h"
#include "MKCPTClassificationMethodDialog.h"
#include "MKCPTClassificationSettingsListDlg.h"
#include "MKCPTDataList.h"
#include "MKCPTSoilTypeChart.h"
#include "MKCPTSoilTypeList.h"
#include "MKCPTSoilTypeTableDlg.h"
#include "MKNEN9997TableCharacValuesSoilProperties.h"
#include "MKSoilNenTableHelper.h"
#include "MKCPTGeometry1DInputGraph.h"
#include "MKGeometry1DInputGraph.h"
#include "MKGeometry1DTableDlg.h"
#include "MKMatchMaterialDlg.h"
#include "MKSoil.h"
#include "MKSoilTableDlg.h"
#include "MKStressCurveList.h"
#include "MKGraphStartup.h"
#include "MKSiteDataStartup.h"
#include "MKSoilDefinition.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "PLCPTData.h"
#include "PLGeometry1D.h"
#include "PLGeometry1DWithCPTList.h"
#include "PLGlobals.h"
#include "PyloraGallery.h"

namespace {

// The singletons and the example project a site-data window shows; a base class of the gallery
// windows, so that it is made before the window and goes after it.
class TSiteDataExample {
public:
    // The soil definition gets its foundation module and is handed to the collection before the
    // project is read, because the read puts the soils in that collection.
    TSiteDataExample()
    {
        ProgramSoilDefinition().AddFoundationModule();
        SoilCollection().SetSoilDefinition(&ProgramSoilDefinition());
        std::string error;
        project_ = TPLGlobals::ReadProjectFile(pylora::gallery::ExampleFile("BearingPiles.pli").string(),
                                               SoilCollection(), error);
        // Both pointers are borrowed from project_ and must not be deleted. They stay null when
        // the read fails or the project has no profiles, so users of ExampleProfile() and
        // ExampleCPT() have to reckon with null.
        if (project_ && project_->Profiles->Count() > 0) {
            profile_ = project_->Profiles->GetProfile(0);
            cpt_ = project_->Profiles->GetCPT(0);
        }
        if (profile_) profile_->SoilList = &SoilCollection();
    }
    TPLGeometry1D* ExampleProfile() const { return profile_; }
    TPLCPTData* ExampleCPT() const { return cpt_; }

private:
    // The order of these members matters: the modules exist before the constructor body reads the
    // project, and project_ is destroyed before them.
    TKSiteDataStartup modules_;
    TKGraphStartup graphs_;
    std::unique_ptr<TPLGlobals> project_;
    TPLGeometry1D* profile_ = nullptr;
    TPLCPTData* cpt_ = nullptr;
};

// TSiteDataExample has to stay first in the base list, here and in the classes below, since C++
// builds bases from left to right and destroys them in reverse.
class TGalleryProfileTable : private TSiteDataExample, public TKGeometry1DTableDlg {
public:
    TGalleryProfileTable()
    {
        setWindowTitle("Layers of the first profile of BearingPiles.pli");
        SetSoilList(&SoilCollection());
        SetProfile(ExampleProfile());
        SetShowPorePressureTab(true);
        resize(460, 360);
        // Comes last, once the soils and the profile are set. This table is filled in its
        // constructor, while the two graph editors wait for AfterShow.
        DataToForm();
    }
};

class TGalleryProfileEditor : private TSiteDataExample, public TKGeometry1DInputGraph {
public:
    TGalleryProfileEditor()
    {
        setWindowTitle("Profile editor: the first profile of BearingPiles.pli");
        SetSoilList(&SoilCollection());
        SetProfile(ExampleProfile());
        resize(900, 600);
    }
    // The base class does its own work first, then the data goes in, and the zoom follows so that
    // it can take in the loaded profile.
    void AfterShow() override
    {
        TKGeometry1DInputGraph::AfterShow();
        DataToForm();
        ZoomLimits();
    }
};

class TGalleryCPTProfileEditor : private TSiteDataExample, public TKCPTGeometry1DInputGraph {
public:
    TGalleryCPTProfileEditor()
    {
        // Without a CPT nothing is added and the editor still opens on the profile. Otherwise a
        // new entry is made and then filled from the project's CPT; taking it as index 0 relies on
        // the list being empty before.
        if (ExampleCPT()) {
            CPTList().AddNew(-1);
            CPTList().GetCPT(0)->Assign(*ExampleCPT());
            // Position and width are set on the window's own entry after Assign, so that the
            // assignment cannot overwrite them and the project's CPT keeps its values.
            CPTList().GetCPT(0)->LocalXCrossSection = 0;
            CPTList().GetCPT(0)->GraphWidth = 10;
        }
        SetSoilList(&SoilCollection());
        SetProfile(ExampleProfile());
        resize(1150, 650);
    }
    void AfterShow() override
    {
        TKCPTGeometry1DInputGraph::AfterShow();
        DataToForm();
        ZoomLimits();
        SetInterpretationModel(0);
    }
};

// The soils of the example project in the soil table.
class TGallerySoilTable : private TSiteDataExample, public TKSoilTableDlg {
public:
    TGallerySoilTable()
    {
        // The table gets addresses of shared lists, not lists of its own, so what is changed
        // through them is seen by every other user of those lists.
        SoilList = &SoilCollection();
        StressCurves = &StressCurveList();
        ModuleIndex = 7;  // the foundation module's entry
        resize(1000, 380);
    }
};

class TGalleryMatchMaterial : private TSiteDataExample, public TKMatchMaterialDlg {
public:
    TGalleryMatchMaterial()
    {
        // This soil is made by hand and not taken from the project; the move hands its ownership
        // to the dialog.
        auto soil = std::make_unique<TKSoil>();
        soil->SetName("Clay, silty");
        soil->SoilCohesion = 5.0;
        soil->SoilPhi = 22.5;
        SetSoil(std::move(soil));
    }
};

// The points of the third NEN rule.
class TGalleryRuleTable : private TSiteDataExample, public TKCPTSoilTypeTableDlg {
public:
    TGalleryRuleTable()
    {
        setWindowTitle("Rule table: a NEN rule");
        rules_.AssignRules(&CPTClassification().GetRuleList(0));
        // Rules count from 0, so index 2 is the third. The rule comes from the member rules_, not
        // from a local list, so it is still there after the constructor returns.
        SetRule(rules_.GetRule(2));
        resize(300, 320);
    }

private:
    TKCPTSoilTypeList rules_;
};

class TGalleryRulesChart : private TSiteDataExample, public TKCPTSoilTypeChart {
public:
    TGalleryRulesChart()
    {
        rules_.AssignRules(&CPTClassification().GetRuleList(0));
        // The chart keeps a pointer to the member below, which is filled before it is handed over.
        Rules = &rules_;
        MethodName = "NEN rule";
        resize(760, 460);
    }
    void AfterShow() override
    {
        TKCPTSoilTypeChart::AfterShow();
        // Drawing waits until the base class has finished showing the chart; the constructor only
        // prepares the rules.
        DrawRules();
    }

private:
    TKCPTSoilTypeList rules_;
};

// The helper fills the vector it is passed. The method dialog and the settings editor both take
// their names from here, so they offer the same soils.
std::vector<std::string> RuleSoilNames()
{
    std::vector<std::string> names;
    TKSoilNenTableHelper::GetStandardSoilNames(names);
    return names;
}

class TGalleryClassificationMethod : private TSiteDataExample, public TKCPTClassificationMethodDialog {
public:
    TGalleryClassificationMethod()
    {
        ModelIndex = 0;
        // The default comes from the program's classification, while the model shown is fixed at
        // index 0, so the two can differ.
        DefaultModelIndex = CPTClassification().DefaultMethod;
        SoilNames = RuleSoilNames();
        resize(620, 720);
    }
};

}  // namespace

PYLORA_GALLERY_WINDOW(TKCPTSoilTypeTableDlg)
{
    return new TGalleryRuleTable;
}

PYLORA_GALLERY_WINDOW(TKCPTSoilTypeChart)
{
    return new TGalleryRulesChart;
}

PYLORA_GALLERY_WINDOW(TKCPTClassificationMethodDialog)
{
    return new TGalleryClassificationMethod;
}

PYLORA_GALLERY_WINDOW(TKSoilTableDlg)
{
    return new TGallerySoilTable;
}

PYLORA_GALLERY_WINDOW(TKMatchMaterialDlg)
{
    return new TGalleryMatchMaterial;
}

PYLORA_GALLERY_WINDOW(TKCPTGeometry1DInputGraph)
{
    return new TGalleryCPTProfileEditor;
}

PYLORA_GALLERY_WINDOW(TKGeometry1DInputGraph)
{
    return new TGalleryProfileEditor;
}

PYLORA_GALLERY_WINDOW(TKGeometry1DTableDlg)
{
    return new TGalleryProfileTable;
}

namespace {

// The classification settings editor on the NEN rules of the program's classification.
class TGalleryClassificationSettings : private TSiteDataExample, public TKCPTClassificationSettingsListDlg {
public:
    TGalleryClassificationSettings()
    {
        Model = 0;
        names_ = RuleSoilNames();
        // The editor is given the address of the names, so they are stored in a member first; a
        // local vector would be gone once the constructor returned.
        SetSoilNames(&names_);
        resize(900, 640);
    }

private:
    std::vector<std::string> names_;
};

} // namespace

PYLORA_GALLERY_WINDOW(TKCPTClassificationSettingsListDlg)
{
    return new TGalleryClassificationSettings;
}
