/*
 * Converts between a model number with its stress-dependent flag and an index in the choice texts;
 * the two functions undo each other for every index from -1 to 5.
 */
#include "PLInterpretationChoices.h"

const std::array<const char*, kInterpretationChoiceCount> kInterpretationChoiceTexts = {
    "NEN rule", "NEN rule (stress dep.)", "CUR rule", "3-type rule", "Qc only rule", "User defined rule",
};

int InterpretationChoiceOfModel(int Model, bool StressDependent)
{
    if (Model < 0 || Model > 4)
        return -1;
    // Model 2 gives entry 3: the stress-dependent variant occupies entry 1 and shifts the later
    // models by one.
    if (Model != 0 || StressDependent)
        return Model + 1;
    return 0;
}

void ModelOfInterpretationChoice(int Choice, int& Model, bool& StressDependent)
{
    if (Choice < 0 || Choice >= kInterpretationChoiceCount) {
        Model = 5;
        StressDependent = false;
        return;
    }
    StressDependent = Choice == 1;
    Model = Choice > 0 ? Choice - 1 : 0;
}
