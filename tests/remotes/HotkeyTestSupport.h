#pragma once

// What the hot-key tests share: a hot-key remote with a list of entries, added to a
// remote controller and switched on.

#include "remotes/BaseHotkeyRemote.h"

#include "core/ListIntf.h"
#include "core/StringsIntf.h"

#include <vector>

namespace remotetest {

template <class T>
Ref<T> NewHotkeyRemote(const Ref<IInstanceData>& iInstance, const Ref<IBaseList>& iController,
    const std::vector<TBaseHotkeyRemote::TEntry>& iEntries)
{
    Ref<T> remote(NewObject<T>(iInstance));
    Ref<IStrings> list = CreateStrings();
    for (const auto& entry : iEntries)
        list->AddObject(entry.Command, entry.Shortcut);
    remote->SetShortcuts(list);
    iController->Add(Ref<IInterface>(static_cast<IRemote*>(remote.get())));
    remote->SetActive(true);
    return remote;
}

} // namespace remotetest
