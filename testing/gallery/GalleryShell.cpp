// The editors of the application shell, filled from the example projects.
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QLabel>
#include <QTabWidget>

#include "MKCPTData.h"
#include "MKCPTDataList.h"
#include "MKList.h"
#include "MKListDialog.h"
#include "MKNumEdit.h"
#include "MKNumbers.h"
#include "MKObject.h"
#include "MKPageTabForm.h"
#include "MKSiteDataStartup.h"
#include "MKSoil.h"
#include "MKSoilList.h"
#include "MKSoilSingletons.h"
#include "MKTableDlg.h"
#include "PLGlobals.h"
#include "PyloraGallery.h"

namespace {

// What the gallery shows of the example project.
struct TExample {
    std::vector<std::array<double, 3>> CptRows;  // level, qc, fs
    std::string CptName;
    struct TSoil {
        std::string Name;
        double GamDry = 0, GamWet = 0;
    };
    std::vector<TSoil> Soils;
};

// The module object and the project are locals that end with this function, so the names and
// numbers are copied into plain values that the windows can keep. Soils are taken from
// SoilCollection(), which the read is given to fill, and the CPT from the project itself.
TExample ReadExample()
{
    TExample example;
    // Declared before the project so that it is destroyed after it, since locals go in reverse
    // order.
    TKSiteDataStartup modules;
    std::string error;
    auto project = TPLGlobals::ReadProjectFile(pylora::gallery::ExampleFile("BearingPiles.pli").string(),
                                               SoilCollection(), error);
    // A failed read gives an example without a name, rows or soils; the windows are still made
    // from it, only empty.
    if (!project) return example;
    if (project->CPTList && project->CPTList->Count() > 0) {
        const auto& cpt = project->CPTList->ItemAs<TKCPTData>(0);
        example.CptName = cpt.GetName();
        // CPT rows count from 1 up to and including GetRowCount(), unlike the vector they are
        // copied to.
        for (int r = 1; r <= cpt.GetRowCount(); ++r)
            example.CptRows.push_back({cpt.GetLevel(r), cpt.GetQc(r), cpt.GetFriction(r)});
    }
    for (int i = 0; i < SoilCollection().Count(); ++i) {
        // Entries that are not a TKSoil are passed over, so Soils can be shorter than the
        // collection and its indices need not match.
        const auto* soil = dynamic_cast<const TKSoil*>(SoilCollection().GetItem(i));
        if (!soil) continue;
        example.Soils.push_back(
            {soil->GetName(), soil->GetValueByName("SoilGamDry", false), soil->GetValueByName("SoilGamWet", false)});
    }
    return example;
}

class CptTableDlg : public TKTableDlg {
public:
    explicit CptTableDlg(TExample example) : example_(std::move(example))
    {
        setWindowTitle(QString::fromStdString("CPT " + example_.CptName));
        SetRowNumberColumn(true);
        SetEditButtonsVisible(true);
        SetMaxRows(1000);
        SetMinRows(2);
    }
    // The constructor only sets options; columns, headings and cells are all set up here. Column 1
    // holds the row number, so it gets a heading but no number format and no cell text.
    void FillTable() override
    {
        auto& g = Grid();
        g.SetColumnCount(4);
        // The figures 7 and 2, 6 and 2, 6 and 3 return in the FloatToStrF calls below; change them
        // together, or the cell text no longer matches its column.
        g.SetFloatColumn(2, 7, 2, -100, 100, true, false, true, false);
        g.SetFloatColumn(3, 6, 2, 0, 100, false, false, false, false);
        g.SetFloatColumn(4, 6, 3, 0, 10, false, false, false, false);
        SetColumnHeading(1, "Nr", "", 3, 0, 1);
        SetColumnHeading(2, "Level", "m", 8, 0, 2);
        SetColumnHeading(3, "qc", "MPa", 7, 0, 2);
        SetColumnHeading(4, "fs", "MPa", 7, 0, 2);
        // At most 14 rows are shown: 40 readings give 14 rows, 5 give 5 and none gives 0. The type
        // is spelled out because std::min needs both arguments to be of one type.
        const std::size_t rows = std::min<std::size_t>(example_.CptRows.size(), 14);
        g.SetRowCount(static_cast<int>(rows));
        for (std::size_t r = 0; r < rows; ++r) {
            // Grid rows count from 1, so reading 0 goes to row 1.
            g.SetCell(2, int(r) + 1, FloatToStrF(example_.CptRows[r][0], ffFixed, 7, 2, '.'));
            g.SetCell(3, int(r) + 1, FloatToStrF(example_.CptRows[r][1], ffFixed, 6, 2, '.'));
            g.SetCell(4, int(r) + 1, FloatToStrF(example_.CptRows[r][2], ffFixed, 6, 3, '.'));
        }
    }

private:
    TExample example_;
};

class SoilItem : public TKObject {
public:
    std::unique_ptr<TKObject> NewInstance() const override { return std::make_unique<SoilItem>(); }
    // The weights are copied only from another SoilItem; any other source leaves them as they
    // were.
    void Assign(const TKObject& source) override
    {
        TKObject::Assign(source);
        if (auto* s = dynamic_cast<const SoilItem*>(&source)) {
            GamDry = s->GamDry;
            GamWet = s->GamWet;
        }
    }
    double GamDry = 0, GamWet = 0;
};

class SoilItemList : public TKList {
public:
    // The factory makes the list's new items SoilItem objects, the type ShowSelectedName reads
    // them as.
    SoilItemList() { ItemClass = [] { return std::make_unique<SoilItem>(); }; }
    void AddNew(int SourceIndex) override { AddNewThroughItemClass(SourceIndex); }
    void InsertCopy(int Index) override { InsertCopyThroughItemClass(Index); }
};

class SoilListDialog : public TKListDialog {
public:
    explicit SoilListDialog(const TExample& example)
    {
        setWindowTitle("Soils");
        for (const auto& soil : example.Soils) {
            auto item = std::make_unique<SoilItem>();
            item->SetName(soil.Name);
            item->GamDry = soil.GamDry;
            item->GamWet = soil.GamWet;
            // The list takes ownership here, so item is null afterwards and must be filled before
            // this line.
            soils_.AddItem(std::move(item));
        }
        List = &soils_;
        auto* panel = new QVBoxLayout(DataPanel());
        panel->setContentsMargins(0, 0, 0, 0);
        auto* box = new QGroupBox("Selected soil", DataPanel());
        panel->addWidget(box);
        panel->addStretch(1);
        auto* form = new QFormLayout(box);
        form->setRowWrapPolicy(QFormLayout::WrapAllRows);
        dry_ = new TNumEdit(box);
        wet_ = new TNumEdit(box);
        for (TNumEdit* e : {dry_, wet_}) e->SetRange(AsFixed, 0, 100, 6, 2);
        form->addRow("Unit weight above the water table [kN/m³]", dry_);
        form->addRow("Unit weight below the water table [kN/m³]", wet_);
    }
    void ShowSelectedName() override
    {
        const int i = GetItemIndex();
        // Without a valid selection the edits keep their last values. With 3 soils, indices 0 to 2
        // pass, while -1 and 3 return here.
        if (i < 0 || i >= soils_.Count()) return;
        dry_->SetValue(soils_.ItemAs<SoilItem>(i).GamDry);
        wet_->SetValue(soils_.ItemAs<SoilItem>(i).GamWet);
    }

private:
    SoilItemList soils_;
    TNumEdit* dry_;
    TNumEdit* wet_;
};

}  // namespace

PYLORA_GALLERY_WINDOW(TKTableDlg)
{
    return new CptTableDlg(ReadExample());
}

PYLORA_GALLERY_WINDOW(TKListDialog)
{
    return new SoilListDialog(ReadExample());
}

PYLORA_GALLERY_WINDOW(TKPageTabForm)
{
    auto* form = new TKPageTabForm;
    // Closing then only hides the form, so the pointer returned below stays valid until its holder
    // deletes it.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    form->setWindowTitle("Input");
    for (const char* page : {"Project", "Soils", "CPTs", "Profiles", "Pile types", "Positions"}) {
        auto* widget = new QWidget;
        auto* layout = new QFormLayout(widget);
        // The page name is lowered only in the label: the tab "Pile types" holds "The pile types
        // page of the input editor."
        layout->addRow(new QLabel(QString("The %1 page of the input editor.").arg(QString(page).toLower())));
        form->MainPageControl()->addTab(widget, page);
    }
    form->resize(520, 260);
    return form;
}
