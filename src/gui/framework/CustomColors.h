#pragma once

// The custom colours of the colour dialog as "Color<letter>=<six hex digits>" lines,
// lettered from A in order; the digits are the colour value's, blue byte first.

#include "core/Interface.h"
#include "core/TextRoutines.h"

#include <QStringList>

class IInstanceData;

void AddCustomColor(QStringList& ioList, TColor iColor);
// The seven default custom colours.
void FillDefaultCustomColors(QStringList& ioList);
// Gives the colour dialog the custom colours of such a list, in order (lines that are no
// colour are passed over).
void SetColorDialogCustomColors(const QStringList& iList);

// The colour dialog's custom colours from configuration category "preferences", section
// "CustomColors", and back there (a configuration that cannot be written keeps the ones it
// had). Main thread.
void LoadColorDialogCustomColors(const Ref<IInstanceData>& iInstance);
void SaveColorDialogCustomColors(const Ref<IInstanceData>& iInstance);
