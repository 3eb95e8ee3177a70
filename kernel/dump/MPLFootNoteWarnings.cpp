/*
 * Sets Count and the length of Items together.
 */
#include "MPLFootNoteWarnings.h"

void TPLFootNoteWarnings::SetCount(std::int32_t NewCount)
{
    // Unclamped, -1 would cast to a huge size_t below.
    if (NewCount < 0) NewCount = 0;
    Count = NewCount;
    Items.resize(static_cast<std::size_t>(NewCount));
}
