// The product's program settings, which replace the framework's at start-up
// (InstallProductProgramSettings) and add one preference: whether a CPT's classified layers
// are copied into its soil profile automatically.
#pragma once

#include "MKProgramSettings.h"

class TPLProgramSettings : public TKProgramSettings {
public:
    TPLProgramSettings();

    bool AutomaticCopyOfInterpretation = true;

    // The inherited defaults, then the automatic copy on and Dutch enabled as output language.
    void SetDefaults() override;
    // The inherited reading, then "Automatic Copy Of Interpretation On" when the preferences
    // key exists (the current value stays when the value is absent).
    void ReadFromRegistry(int Right, int Bottom, int Left, int Top) override;
    // The inherited writing, then the product's value (the key created when missing).
    void WriteToRegistry() override;
    // The inherited lines, then Prefix + "Automatic Copy Of Interpretation On = " + 0 or 1.
    void WriteToStrings(std::vector<std::string>& Strings, const std::string& Prefix) const override;
};

// Start-up: a TPLProgramSettings with its defaults takes the place of the framework's
// instance (which is freed). Shut-down: a fresh framework instance is put back, so that the
// framework's own shut-down frees a valid object.
void InstallProductProgramSettings();
void UninstallProductProgramSettings();
