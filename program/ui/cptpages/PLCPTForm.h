// The construction sequence page ("CPTs"): the time order in which the CPT, the excavation and
// the installation of the piles took place. The CPT view reduces qc for an excavation by it.
#pragma once

#include <cstdint>

#include "MKForm.h"
#include "PLInputForm.h"
#include "PLFoundationModel.h"

class QButtonGroup;
class QGroupBox;
class QWidget;

class TPLCPTForm : public TKForm, public TPLInputPageBinding {
public:
    explicit TPLCPTForm(QWidget* parent = nullptr);

    void BindToProject(TPLGlobals* Project, TKObject* Item, TPLModel Model) override;
    // Keeps the order and selects its radio item.
    void SetTimeOrder(std::uint8_t Value);
    std::uint8_t TimeOrder() const { return timeOrder_; }

    // The project's CPT time order onto the page.
    void DataToForm() override;
    // The selected order kept and stored as the project's CPT time order (the input editor then
    // passes it on to the CPTs).
    void FormToData() override;

    QGroupBox* TimeOrderRadioGroup = nullptr;
    QButtonGroup* TimeOrderButtons = nullptr;
    QWidget* BPTimePanel = nullptr;

    static const char* const kTimeOrderTexts[7];

protected:
    void FormShow() override;

private:
    TPLGlobals* project_ = nullptr;
    std::uint8_t timeOrder_ = 0;
};
