#include "remotes/HotkeyRemote.h"

#include "remotes/ApplicationShortcutHook.h"

#include "core/ClassAttributes.h"

const TClassInfo& THotkeyRemote::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<THotkeyRemote, TBaseHotkeyRemote>("THotkeyRemote",
            Attributes(ClassIDAttribute("Hotkeys"), ClassCategoryAttribute("Generic"),
                ClassDescriptionAttribute("Hotkeys (local)")));
    return sInfo;
}

THotkeyRemote::THotkeyRemote(const Ref<IInstanceData>& iInstance)
    : TBaseHotkeyRemote(iInstance)
{
}

THotkeyRemote::~THotkeyRemote()
{
    applicationshortcuts::ClearHandler(this);
}

bool THotkeyRemote::HandleShortcut(std::uint16_t iShortcut)
{
    bool handled = false;
    for (const TEntry& entry : Entries())
        if (entry.Shortcut == iShortcut) {
            PostCommand(entry.Command);
            handled = true;
        }
    return handled;
}

void THotkeyRemote::DoActivate()
{
    TBaseHotkeyRemote::DoActivate();
    const Ref<THotkeyRemote> self(this);
    applicationshortcuts::SetHandler(
        this, [self](std::uint16_t iShortcut) { return self->HandleShortcut(iShortcut); });
}

void THotkeyRemote::DoDeactivate()
{
    applicationshortcuts::ClearHandler(this);
    TBaseHotkeyRemote::DoDeactivate();
}
