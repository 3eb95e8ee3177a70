// The support dialog of Help > Support, its two pages, and the confirmation of the support mail.
#include <QPlainTextEdit>
#include <QTabWidget>

#include "MKSupportDlg.h"
#include "PyloraGallery.h"

namespace {

const char* kProblem =
    "After importing CPT S-01 the calculation of pile type \"Prefab 290\" stops with an error "
    "about the negative skin friction layer.\n\nSteps: open BearingPiles.pli, File > Import CPT, calculate.";

// The dialog as the user meets it: on the problem page, partly typed.
class ProblemPage : public TKSupportDlg {
public:
    ProblemPage() { InputFileName = "/home/engineer/projects/BearingPiles.pli"; }
    void AfterShow() override
    {
        TKSupportDlg::AfterShow();
        ProblemEdit()->setPlainText(kProblem);
    }
};

// The same dialog on its system information page.
class SystemPage : public ProblemPage {
public:
    void AfterShow() override
    {
        ProblemPage::AfterShow();
        SupportPageControl()->setCurrentIndex(0);
    }
};

} // namespace

PYLORA_GALLERY_WINDOW(TKSupportDlg) { return new ProblemPage; }
PYLORA_GALLERY_WINDOW(TKSupportDlgSystemInfo) { return new SystemPage; }
PYLORA_GALLERY_WINDOW(TKSupportMailDlg)
{
    auto* d = new TKSupportMailDlg;
    d->Address = "support@quenlar.example";
    d->FileExists = true;
    return d;
}
