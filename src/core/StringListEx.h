#pragma once

// TStringListEx: a line list that reports the start and the end of its outermost batch
// update, so an owner can bracket a batch change of the lines. Guarded by its owner.

#include "core/StringList.h"

#include <functional>

class TStringListEx : public TStringList {
public:
    using TNotifyEvent = std::function<void(TStringListEx* iSender)>;

    // Called when the list enters its outermost batch update.
    void SetOnBeginUpdate(TNotifyEvent iHandler) { fOnBeginUpdate = std::move(iHandler); }
    // Called when the list leaves its outermost batch update.
    void SetOnEndUpdate(TNotifyEvent iHandler) { fOnEndUpdate = std::move(iHandler); }

protected:
    void SetUpdateState(bool iUpdating) override;

private:
    TNotifyEvent fOnBeginUpdate;
    TNotifyEvent fOnEndUpdate;
};
