#pragma once

// The attribute lines of an item (name=value), as the IStrings that the item's field
// table, GetAttributes and scripts share. A change made through it calls the item's
// change handler after the list's own lock was released, so that the item's lock is
// never taken while the list's is held (the item holds its lock when it reads the list).
//
// Threads: any thread; the list has the lock of TStringsAdapter.

#include "core/StringsAdapter.h"

#include <atomic>
#include <functional>

class TItemAttributes : public TStringsAdapter {
public:
    TItemAttributes();

    // Called on the changing thread after each change; cleared by the item's destructor.
    void SetOnChanged(std::function<void()> iHandler);

protected:
    void EndModify() override;

private:
    std::function<void()> fOnChanged;
    std::atomic<bool> fDirty { false };
};
