// The five-language texts of the shell's windows (table dialog, list dialog, page tab form).
#pragma once

#include "MKLanguage.h"

extern const TSL SKTableClose;
extern const TSL SKTableCut;
extern const TSL SKTableCopy;
extern const TSL SKTableCopyWithHeaders;
extern const TSL SKTablePaste;
// "The pasted text holds %d rows: from row %d the table would hold %d rows, where %d is the
// maximum. Nothing is pasted."
extern const TSL SKTablePasteTooManyRows;
extern const TSL SKTableInsertRow;
extern const TSL SKTableDeleteRow;
extern const TSL SKTableAddRow;

extern const TSL SKListItemName;
extern const TSL SKListName;
extern const TSL SKListDelete;
extern const TSL SKListInsert;
extern const TSL SKListAdd;
extern const TSL SKListRename;
extern const TSL SKListMoveUp;
extern const TSL SKListMoveDown;

extern const TSL SKViewPreferences;
