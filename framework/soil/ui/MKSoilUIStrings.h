// The texts of the soil windows, in the five language slots.
#pragma once

#include "MKLanguage.h"

// Declares the constant texts that the soil table and match material dialogs show, as extern
// objects, so that each has one definition however many sources include this header.
extern const TSL SSoilTableCaption;
extern const TSL SSoilTableFilterFor;
extern const TSL SSoilTableIdentifier;
extern const TSL SSoilTableNewSoil;
extern const TSL SSoilTableNone;
extern const TSL SSoilTableMatchMaterial;
extern const TSL SSoilTableSelectRow;
extern const TSL SSoilTableInUse;
extern const TSL SSoilTableCannotDelete;
extern const TSL SSoilTableEmptyName;
extern const TSL SSoilTableDuplicateName;

extern const TSL SMatchCaption;
extern const TSL SMatchCohesionPhi;
extern const TSL SMatchSoilType;
extern const TSL SMatchCopy;
extern const TSL SMatchKeep;
