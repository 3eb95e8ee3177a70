// The report status window as it stands while the pages of a report are laid out.
#include "MKReportStatusForm.h"
#include "PyloraGallery.h"

PYLORA_GALLERY_WINDOW(ReportStatusForm)
{
    auto* form = new TKReportStatusForm;
    form->ShowStep(TReportStatusStep::Generating, 12);
    return form;
}
