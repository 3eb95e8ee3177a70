#include "MKProgramWork.h"

TKProgramWork::TKProgramWork(TKWorkKind Kind, std::string Project) : kind_(Kind), project_(std::move(Project))
{
    if (current_) {
        // The results of a calculation shown at its end (the report of a model without a design
        // results window) are the calculation's own last step, not a work of their own.
        nested_ = Kind == TKWorkKind::ReportOutput && current_->kind_ == TKWorkKind::Calculation &&
                  current_->project_ == project_;
        refused_ = !nested_;
        return;
    }
    current_ = this;
    if (OnChange) OnChange(true);
}

TKProgramWork::~TKProgramWork()
{
    if (refused_ || nested_ || current_ != this) return;
    current_ = nullptr;
    if (OnChange) {
        try {
            OnChange(false);
        } catch (...) {
        }
    }
}
