#pragma once

// The start-up offer to import the configuration of another installed version: the import
// dialog, shown only in a program with windows and only where the root folder holds no
// configuration yet while another version's folder exists. Main thread.

#include <QString>

void OfferConfigImport(const QString& iRootFolder);
