#pragma once

// TBaseHotkeyRemote: the base of the remotes that turn key combinations into command
// texts. It holds the list of entries, each a shortcut (platform/hotkeys/Shortcut.h) and
// its command, in configuration order; a combination may appear more than once. The list
// is stored as "Key%d" (the shortcut number in decimal) and "Action%d" (its command) for
// n = 0, 1, 2 ...; reading stops at the first empty or missing "Key%d", and an entry whose
// key is not a shortcut number is skipped with a warning, so that one bad line by hand
// costs that line only.
//
// Threads: as TBaseRemote; the list under the remote's lock.

#include "remotes/BaseRemote.h"
#include "remotes/CoreRemoteIntf.h"

#include <vector>

class TBaseHotkeyRemote : public TBaseRemote, public virtual IBaseHotkeyRemote {
public:
    static constexpr std::uint32_t SHORTCUTS_CHANGED = 0x1004u;

    struct TEntry {
        QString Command;
        std::uint16_t Shortcut = 0;

        friend bool operator==(const TEntry&, const TEntry&) = default;
    };

    static const TClassInfo& ClassInfo();

    explicit TBaseHotkeyRemote(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBaseHotkeyRemote
    Ref<IStrings> GetShortcuts() override;
    void SetShortcuts(const Ref<IStrings>& iValue) override;

    // The list, under the read lock.
    std::vector<TEntry> Entries();

protected:
    ~TBaseHotkeyRemote() override;

    Ref<IConfigValues> DoGetConfig() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;

    std::vector<TEntry> fShortCuts;
};
