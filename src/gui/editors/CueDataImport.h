#pragma once

// The import of track markers into an item's marker list: a CUE sheet, or (by the file's
// extension ".csv" in any case) a tab-separated marker list. The file is read into a new
// list first, so a file that cannot be read raises and leaves the item's list as it was.
// When the list holds track markers already, the caller's question decides: replace them
// (other markers stay), keep them beside the new ones, or cancel. Main thread.

#include "core/Interface.h"

#include <QString>

#include <functional>

class ICueData;

enum TCueDataReplaceAnswer { craReplace, craKeep, craCancel };

// False when the question was answered with cancel (nothing changed).
bool ImportCueDataFile(const Ref<ICueData>& iList, const QString& iFilename,
    const std::function<TCueDataReplaceAnswer()>& iAskReplace);
