#include "playlist/ItemAttributes.h"

TItemAttributes::TItemAttributes()
{
    Strings().OnChange = [this] { fDirty = true; };
}

void TItemAttributes::SetOnChanged(std::function<void()> iHandler)
{
    std::lock_guard guard(Mutex());
    fOnChanged = std::move(iHandler);
}

void TItemAttributes::EndModify()
{
    // Taken under the lock; the list marks itself dirty only when its outermost batch
    // ends, which is inside the base's EndModify.
    std::function<void()> handler = fOnChanged;
    TStringsAdapter::EndModify();
    if (fDirty.exchange(false) && handler)
        handler();
}
