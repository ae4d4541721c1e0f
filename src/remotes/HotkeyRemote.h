#pragma once

// THotkeyRemote: hot keys while one of the program's windows has the keyboard focus.
// Switched on, the remote takes the application's shortcut hook (ApplicationShortcutHook.h);
// for each key press every entry whose combination equals the press exactly (the same key,
// the same Shift, Ctrl and Alt) posts its command, in list order, and the key goes no
// further. Of several local hot-key remotes the one switched on last has the keys.
//
// Threads: the hook's handler runs on the main thread and reads the list under the read
// lock; it holds a reference to the remote while the hook is set, so that a key press in
// flight never meets a remote that is gone.

#include "remotes/BaseHotkeyRemote.h"

class THotkeyRemote : public TBaseHotkeyRemote {
public:
    static const TClassInfo& ClassInfo();

    explicit THotkeyRemote(const Ref<IInstanceData>& iInstance);

    // What the hook's handler does with a press: whether an entry took it.
    bool HandleShortcut(std::uint16_t iShortcut);

protected:
    ~THotkeyRemote() override;

    void DoActivate() override;
    void DoDeactivate() override;
};
