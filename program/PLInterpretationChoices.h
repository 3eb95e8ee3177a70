// The product's choices of CPT interpretation model, shared by the interpretation model dialog
// and the layers page: the NEN rule also in its stress-dependent variant, as a separate entry.
//
//   entry 0 "NEN rule"                (model 0)
//   entry 1 "NEN rule (stress dep.)"  (model 0, stress dependent)
//   entry 2 "CUR rule"                (model 1)
//   entry 3 "3-type rule"             (model 2)
//   entry 4 "Qc only rule"            (model 3)
//   entry 5 "User defined rule"       (model 4)
// No entry (-1) stands for model 5, undefined.
#pragma once

#include <array>
#include <string>

inline constexpr int kInterpretationChoiceCount = 6;
extern const std::array<const char*, kInterpretationChoiceCount> kInterpretationChoiceTexts;

// The entry of a model: -1 for model 5 (undefined) and any model outside 0 .. 4; model + 1 when
// the model is not 0 or the stress-dependent flag is set (a flag with another model than the NEN
// rule has no entry of its own), otherwise 0.
int InterpretationChoiceOfModel(int Model, bool StressDependent);
// The model and the flag of an entry: -1 gives model 5 without the flag; entry 1 the NEN rule
// with the flag; entry e > 0 model e - 1.
void ModelOfInterpretationChoice(int Choice, int& Model, bool& StressDependent);
