#include "MKProgramWork.h"

TKProgramWork::TKProgramWork(TKWorkKind Kind, std::string Project) : kind_(Kind), project_(std::move(Project))
{
    if (current_) {
        refused_ = true;
        return;
    }
    current_ = this;
    if (OnChange) OnChange(true);
}

TKProgramWork::~TKProgramWork()
{
    if (refused_ || current_ != this) return;
    current_ = nullptr;
    if (OnChange) {
        try {
            OnChange(false);
        } catch (...) {
        }
    }
}
