/*
 * Grabs a key for each list entry and posts that entry's command when it fires. DoActivate copies
 * the entries into fHotkeys and fActions in one order, so a hot key's identifier is its index in
 * both, and HotKey uses it to find the command. The copies may change only while the hot keys are
 * off, which is why DoActivate fills them before SetActive(true).
 */
#include "remotes/SystemHotkeyRemote.h"

#include "core/ClassAttributes.h"
#include "core/UpdateScope.h"

#include "platform/hotkeys/Shortcut.h"
#include "platform/hotkeys/SystemHotKeys.h"

const TClassInfo& TSystemHotkeyRemote::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSystemHotkeyRemote, TBaseHotkeyRemote>("TSystemHotkeyRemote",
            Attributes(ClassIDAttribute("SystemHotkeys"), ClassCategoryAttribute("Generic"),
                ClassDescriptionAttribute("Hotkeys (system-wide)")));
    return sInfo;
}

TSystemHotkeyRemote::TSystemHotkeyRemote(const Ref<IInstanceData>& iInstance)
    : TBaseHotkeyRemote(iInstance)
{
}

TSystemHotkeyRemote::~TSystemHotkeyRemote()
{
    SetActive(false); // the keys' thread ends while this class's handler still exists
}

bool TSystemHotkeyRemote::IsRegistered(std::int32_t iIndex)
{
    TReadScope read(this);
    // False before the first activation, when fHotkeys is still null, and while the keys are off.
    return fHotkeys && fHotkeys->Active() && fHotkeys->Registered(iIndex);
}

void TSystemHotkeyRemote::DoActivate()
{
    TBaseHotkeyRemote::DoActivate();
    if (!fHotkeys) {
        fHotkeys = std::make_unique<TSystemHotKeys>();
        fHotkeys->SetOnHotKey([this](int iIdentifier) { HotKey(iIdentifier); });
    }
    // fHotkeys is kept across restarts; entries left in either list would shift the identifiers.
    fHotkeys->Clear();
    fActions.clear();
    fCaption = GetCaption();
    for (const TEntry& entry : fShortCuts) {
        fHotkeys->AddShortcut(entry.Shortcut);
        fActions.append(entry.Command);
    }
    fHotkeys->SetActive(true);
    // Without a display no key can be grabbed, so one warning replaces one for every entry.
    if (!fHotkeys->DisplayError().isEmpty()) {
        Log(lcWarning, QStringLiteral("no system-wide hot keys: %1").arg(fHotkeys->DisplayError()));
        return;
    }
    for (int i = 0; i < fHotkeys->Count(); ++i)
        if (!fHotkeys->Registered(i))
            Log(lcWarning,
                QStringLiteral("the hot key %1 is held elsewhere; \"%2\" will not run")
                    .arg(shortcut::ToText(fShortCuts[static_cast<std::size_t>(i)].Shortcut),
                        fActions[i]));
}

void TSystemHotkeyRemote::DoDeactivate()
{
    if (fHotkeys) {
        fHotkeys->SetActive(false);
        fHotkeys->Clear();
    }
    TBaseHotkeyRemote::DoDeactivate();
}

void TSystemHotkeyRemote::HotKey(int iIdentifier)
{
    if (iIdentifier >= 0 && iIdentifier < fActions.size())
        PostCommandAs(fCaption, fActions[iIdentifier]);
}
