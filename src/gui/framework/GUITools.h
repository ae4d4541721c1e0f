#pragma once

// Small routines the windows share: the abort/retry/ignore question as a number and the
// skin values of a section. Main thread only.

#include "core/ConfigIntf.h"
#include "core/InstanceDataIntf.h"

#include <QString>

// The Abort/Retry/Ignore warning (Abort the default; caption "Warning" when iCaption is
// empty): 0 for Abort, 1 for Retry, 2 for Ignore. Raises "Unexpected dialog result" for
// any other answer.
int AskRetryOrAbort(const QString& iText, const QString& iCaption = QString());
// The skin manager's values of that section, or an empty list without a skin manager.
Ref<IConfigValues> GetSkinValues(const Ref<IInstanceData>& iInstance, const QString& iSection);
