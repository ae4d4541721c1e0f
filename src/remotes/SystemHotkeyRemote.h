#pragma once

// TSystemHotkeyRemote: hot keys whichever program has the keyboard focus, as key grabs on
// the X server (platform/hotkeys/SystemHotKeys.h). Switched on, it grabs the combination
// of every entry in list order; a combination that another program or an earlier entry
// holds is not grabbed and never fires (a warning says which), so of two entries with the
// same combination only the first runs. A list change restarts the remote, which lets go
// of every key and grabs them again.
//
// Threads: the hot keys' thread posts the command of the entry pressed; fActions is
// written only while that thread is not running (switching on and off, under the lock),
// so it reads it (and the caption taken then) without a lock. The keys need no window message loop
// here, so the remote has the default queue.

#include "remotes/BaseHotkeyRemote.h"

#include <QStringList>

#include <memory>

class TSystemHotKeys;

class TSystemHotkeyRemote : public TBaseHotkeyRemote {
public:
    static const TClassInfo& ClassInfo();

    explicit TSystemHotkeyRemote(const Ref<IInstanceData>& iInstance);

    // Whether entry iIndex holds its key (while on).
    bool IsRegistered(std::int32_t iIndex);

protected:
    ~TSystemHotkeyRemote() override;

    void DoActivate() override;
    void DoDeactivate() override;

private:
    void HotKey(int iIdentifier);

    std::unique_ptr<TSystemHotKeys> fHotkeys;
    QStringList fActions;
    QString fCaption; // read by the keys' thread, as fActions
};
