#pragma once
// The register keeps the configuration sections it is sent and answers "Z" (get all) from them,
// in the layout of its software version: from 147 on 100 description lines with a start and a
// count per product, before that 9 lines and one line number per product.
#include "sim/SimRegister.h"

// Adds the section rows for the register's softwareVersion as it is now; call it again after
// changing the version (the lengths of "b" and "c" and the "Z" layout follow it).
void AddSectionRows(SimRegister& sim);
// The register's version as a number: every digit of its software version, joined.
long SimVersionNumber(const SimRegister& sim);
