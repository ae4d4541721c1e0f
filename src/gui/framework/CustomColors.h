#pragma once

// The custom colours of the colour dialog as "Color<letter>=<six hex digits>" lines,
// lettered from A in order; the digits are the colour value's, blue byte first.

#include "core/TextRoutines.h"

#include <QStringList>

void AddCustomColor(QStringList& ioList, TColor iColor);
// The seven default custom colours.
void FillDefaultCustomColors(QStringList& ioList);
// Gives the colour dialog the custom colours of such a list, in order (lines that are no
// colour are passed over).
void SetColorDialogCustomColors(const QStringList& iList);
