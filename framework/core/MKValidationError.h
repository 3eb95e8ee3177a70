// The failure of an input check of a window: the message names the field and what is wrong; the
// window that asked for the check shows it.
#pragma once

#include "MKException.h"

PYLORA_EXCEPTION(EValidationError, Exception);
