/*
 * Defines the menu, button, column and message texts of the shell's windows. Each entry has five
 * places in a fixed order: Dutch comes first and French fourth, and the others hold English. Where
 * no French text is given, the English one is repeated so that the place is not empty. The
 * header's extern declarations matter here, since a const object at namespace scope would
 * otherwise be local to this file.
 */
#include "MKShellUIStrings.h"

const TSL SKTableClose{"Sluiten", "Close", "Close", "Fermer", "Close"};
const TSL SKTableCut{"Knippen", "Cut", "Cut", "Couper", "Cut"};
const TSL SKTableCopy{"Kopieren", "Copy", "Copy", "Copier", "Copy"};
const TSL SKTableCopyWithHeaders{"Kopieren met kopteksten (alleen export)", "Copy with headers (export only)",
                                 "Copy with headers (export only)", "Copy with headers (export only)",
                                 "Copy with headers (export only)"};
const TSL SKTablePaste{"Plakken", "Paste", "Paste", "Coller", "Paste"};
// The four numbers stand in the same order in each language: rows pasted, first row, resulting
// rows, maximum. Pasting 30 rows from row 80 would make 109 rows. The string pieces join directly,
// so the space ending a piece belongs to the text.
const TSL SKTablePasteTooManyRows{
    "De geplakte tekst heeft %d rijen: vanaf rij %d zou de tabel %d rijen hebben, waar %d het maximum is. Er is "
    "niets geplakt.",
    "The pasted text holds %d rows: from row %d the table would hold %d rows, where %d is the maximum. Nothing is "
    "pasted.",
    "The pasted text holds %d rows: from row %d the table would hold %d rows, where %d is the maximum. Nothing is "
    "pasted.",
    "The pasted text holds %d rows: from row %d the table would hold %d rows, where %d is the maximum. Nothing is "
    "pasted.",
    "The pasted text holds %d rows: from row %d the table would hold %d rows, where %d is the maximum. Nothing is "
    "pasted."};
const TSL SKTableInsertRow{"Rij tussenvoegen", "Insert row", "Insert row", "Insert row", "Insert row"};
const TSL SKTableDeleteRow{"Rij verwijderen", "Delete row", "Delete row", "Delete row", "Delete row"};
const TSL SKTableAddRow{"Rij toevoegen", "Add row", "Add row", "Add row", "Add row"};

const TSL SKListItemName{"Element naam", "Item name", "Item name", "Item name", "Item name"};
const TSL SKListName{"Naam", "Name", "Name", "Nom", "Name"};
const TSL SKListDelete{"Wis", "Delete", "Delete", "Delete", "Delete"};
const TSL SKListInsert{"Tussen", "Insert", "Insert", "Insert", "Insert"};
const TSL SKListAdd{"Nieuw", "Add", "Add", "Add", "Add"};
const TSL SKListRename{"Hernoem", "Rename", "Rename", "Rename", "Rename"};
const TSL SKListMoveUp{"Verplaats omhoog", "Move Up", "Move Up", "Move Up", "Move Up"};
const TSL SKListMoveDown{"Verplaats omlaag", "Move Down", "Move Down", "Move Down", "Move Down"};

// In a Qt menu the ampersand makes the next letter the access key: W in Dutch, V elsewhere.
const TSL SKViewPreferences{"&Weergave voorkeuren...", "&View Preferences...", "&View Preferences...",
                            "&View Preferences...", "&View Preferences..."};
