// The stand-in kernel of the build as the calculation kernel, with English messages, for one
// test; afterwards no kernel library is loaded or set and the previous language is back.
#pragma once

#include <string>

#include "MKLanguage.h"
#include "PLFoundationCalcDllWrapper.h"

namespace kdoc {

class StandinKernelScope {
public:
    explicit StandinKernelScope(const std::string& Library) : savedLanguage_(GetInterfaceLanguage())
    {
        SetInterfaceLanguageCell(lnEnglish);
        UnloadKernelLibrary();
        SetKernelLibraryPath(Library);
    }
    ~StandinKernelScope()
    {
        UnloadKernelLibrary();
        SetKernelLibraryPath("");
        SetInterfaceLanguageCell(savedLanguage_);
    }
    StandinKernelScope(const StandinKernelScope&) = delete;
    StandinKernelScope& operator=(const StandinKernelScope&) = delete;

private:
    int savedLanguage_;
};

} // namespace kdoc
