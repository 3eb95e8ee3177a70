// The interface language of one test: set for the scope, the previous one put back after it.
#pragma once

#include "MKLanguage.h"

namespace pylora::testing {

class InterfaceLanguage {
public:
    explicit InterfaceLanguage(int language) : saved_(GetInterfaceLanguage()) { SetInterfaceLanguageCell(language); }
    ~InterfaceLanguage() { SetInterfaceLanguageCell(saved_); }
    InterfaceLanguage(const InterfaceLanguage&) = delete;
    InterfaceLanguage& operator=(const InterfaceLanguage&) = delete;

private:
    int saved_;
};

} // namespace pylora::testing
