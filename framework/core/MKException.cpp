#include "MKException.h"

// Anchors the class's virtual table in this translation unit.
Exception::~Exception() = default;
