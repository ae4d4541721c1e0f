/*
 * Keeps a list of shortcut and command pairs and converts it between the member vector, the string
 * list of the interface and the numbered configuration keys. Nothing here listens for keys.
 */
#include "remotes/BaseHotkeyRemote.h"

#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

const TClassInfo& TBaseHotkeyRemote::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseHotkeyRemote, TBaseRemote>("TBaseHotkeyRemote");
    return sInfo;
}

TBaseHotkeyRemote::TBaseHotkeyRemote(const Ref<IInstanceData>& iInstance)
    : TBaseRemote(iInstance)
{
}

TBaseHotkeyRemote::~TBaseHotkeyRemote() = default;

HRESULT TBaseHotkeyRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBaseHotkeyRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRemote::QueryInterface(iIID, oObject);
}

std::vector<TBaseHotkeyRemote::TEntry> TBaseHotkeyRemote::Entries()
{
    return ReadField(fShortCuts);
}

Ref<IStrings> TBaseHotkeyRemote::GetShortcuts()
{
    // Entries returns a copy, so the result is built without the lock. The command becomes the
    // text and the shortcut its attached number, the layout SetShortcuts reads back.
    Ref<IStrings> result = CreateStrings();
    for (const TEntry& entry : Entries())
        result->AddObject(entry.Command, entry.Shortcut);
    return result;
}

void TBaseHotkeyRemote::SetShortcuts(const Ref<IStrings>& iValue)
{
    // Built before the update scope opens. A null list gives no entries and so clears the setting;
    // only the low 16 bits of a number count, so 0x10041 is stored as 0x0041.
    std::vector<TEntry> entries;
    if (iValue)
        for (int i = 0; i < iValue->GetCount(); ++i)
            entries.push_back(
                { iValue->GetItem(i), static_cast<std::uint16_t>(iValue->GetData(i) & 0xFFFFu) });
    TUpdateScope update(this);
    UpdateField(fShortCuts, entries, SHORTCUTS_CHANGED);
    update.End();
}

Ref<IConfigValues> TBaseHotkeyRemote::DoGetConfig()
{
    Ref<IConfigValues> config = TBaseRemote::DoGetConfig();
    // Numbered by position without gaps, because DoSetConfig stops at the first missing key.
    for (std::size_t n = 0; n < fShortCuts.size(); ++n) {
        config->WriteInteger(QStringLiteral("Key%1").arg(n), fShortCuts[n].Shortcut);
        config->WriteString(QStringLiteral("Action%1").arg(n), fShortCuts[n].Command);
    }
    return config;
}

void TBaseHotkeyRemote::DoSetConfig(const Ref<IConfigValues>& iConfig)
{
    TBaseRemote::DoSetConfig(iConfig);
    fShortCuts.clear();
    // With Key0=65, Key1=abc and Key2=66 the list gets two entries; with Key1 missing it would get
    // only the first. Numbers are read as decimal, so "0x41" is skipped too.
    for (int n = 0;; ++n) {
        const QString key = iConfig->ReadString(QStringLiteral("Key%1").arg(n), QString());
        if (key.isEmpty())
            break;
        bool ok = false;
        const int value = key.trimmed().toInt(&ok);
        if (!ok || value <= 0 || value > 0xFFFF) {
            Log(lcWarning,
                QStringLiteral("\"Key%1\" is not a key combination (\"%2\"); the entry is skipped")
                    .arg(n)
                    .arg(key));
            continue;
        }
        fShortCuts.push_back({ iConfig->ReadString(QStringLiteral("Action%1").arg(n), QString()),
            static_cast<std::uint16_t>(value) });
    }
}
