/*
 * Throws an exception type declared with the macro and reads its message back through the base
 * class.
 */
#include "MKException.h"

#include <gtest/gtest.h>

PYLORA_EXCEPTION(ETestError, Exception);

TEST(Exception, CarriesItsMessageThroughTheBase)
{
    try {
        throw ETestError("Error while reading the SOIL-block: no number.");
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Error while reading the SOIL-block: no number.");
    }
}
