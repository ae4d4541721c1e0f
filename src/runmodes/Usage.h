#pragma once

// The text of "quorvane --help": the command line, its options, and the run modes of this
// build, each marked built or not built yet, the one chosen without "-mode" marked as
// the default.

#include "app/MainWindowIntf.h"

#include <QString>

// iOffers: the run modes start-up chooses from.
QString UsageText(const QList<TMainWindowOffer>& iOffers);

// Whether the arguments (argument 0, the program, skipped) ask for the usage.
bool AsksForUsage(const QStringList& iArguments);
