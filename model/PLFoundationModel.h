// Which of the three calculation models a project uses, with a notification before a change.
//
//   0 bearing piles, 1 tension piles, 2 shallow foundations. Model 3 (withdrawn) exists only in
//   old files and is refused on reading with EDllBelgianModelError.
//
// "[MODEL]" section body, one line: "0 : Model = Bearing Piles (EC7-NL)"; the reader takes the
// leading integer and ignores the name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class TKTextReader;
class TKTextWriter;

// The calculation model of a project. The values are the digits the "[MODEL]" section and the
// kernel document carry; a file may hold any other byte, which validation refuses.
enum class TPLModel : std::uint8_t {
    BearingPiles = 0,
    TensionPiles = 1,
    ShallowFoundations = 2,
};

// The digit a file or a table index carries for the model.
constexpr int ModelDigit(TPLModel Model) { return static_cast<int>(Model); }
// The model a digit names (any byte is kept, so that validation can refuse it).
constexpr TPLModel ModelFromDigit(int Digit) { return static_cast<TPLModel>(Digit & 0xFF); }
// True for the two pile models, which share type and position handling.
constexpr bool IsPileModel(TPLModel Model)
{
    return Model == TPLModel::BearingPiles || Model == TPLModel::TensionPiles;
}

class TPLFoundationModel {
public:
    using TModelChangeEvent = std::function<void(TPLFoundationModel& Sender, TPLModel NewModel,
                                                 TPLModel OldModel, std::uint8_t ReviewMaterials)>;

    TPLFoundationModel() { SetDefaults(); }
    TPLFoundationModel(const TPLFoundationModel&) = delete;
    TPLFoundationModel& operator=(const TPLFoundationModel&) = delete;

    TPLModel Model = TPLModel::BearingPiles;
    // Called by SetModel before the change (the handler still sees the old model stored).
    TModelChangeEvent OnChange;
    // Set by the model dialog when the user agreed to review the materials; cleared by SetModel.
    std::uint8_t ReviewMaterials = 0;

    // Model 0, ReviewMaterials off; OnChange stays.
    void SetDefaults();
    TPLModel GetModel() const { return Model; }
    // OnChange(self, new, current, ReviewMaterials) when assigned; then Model := new and
    // ReviewMaterials := off.
    void SetModel(TPLModel NewModel);
    // Model and the OnChange handler (not ReviewMaterials); nothing for a null Source.
    void Assign(const TPLFoundationModel* Source);

    // The leading integer of the line; 3 raises EDllBelgianModelError, any other value is stored
    // as its low byte without range check or notification.
    void ReadFromFile(TKTextReader& F);
    void WriteToFile(TKTextWriter& F) const;

    // "MODEL" + CR + the range message of "Model choice" (0..2) + CR; empty when valid.
    void Validate(std::string& Msg) const;
    // The model's name in the interface language ("None" for an unknown model).
    void GetModelName(std::string& Name) const;
    static std::string ModelName(TPLModel Model);
};
