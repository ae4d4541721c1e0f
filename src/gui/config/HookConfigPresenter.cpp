/*
 * Reads the hook settings from the main configuration into plain texts and a file list, and writes
 * them back on Save. The constructor loads everything once; from then until Save the public
 * members hold the edited state, and the page changes them directly. A table of keys drives both
 * directions and is matched to the texts by index.
 */
#include "gui/config/HookConfigPresenter.h"

#include "gui/config/SettingsCategories.h"

#include "playlist/ItemRoutines.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/StringsIntf.h"

namespace {

const QString kRepository = QStringLiteral("Repository");

struct THookKey {
    const char* Key;
    int Default;
    int Fallback;
};
// Rows are indexed like Edits, so their order must follow TEdit.
const THookKey kKeys[] = {
    { "DefaultHookStart", 60, 60 },
    { "DefaultHookDuration", 10, 10 },
    { "DefaultFadeIn", 500, 1000 },
    { "DefaultFadeOut", 1000, 1000 },
};

} // namespace

QStringList THookConfigPresenter::RepositoryCaptions()
{
    return TEnumSet<TRepositoryItem>::Captions();
}

THookConfigPresenter::THookConfigPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    for (std::size_t i = 0; i < Edits.size(); ++i)
        Edits[i] = QString::number(
            ReadHookSetting(config, QLatin1String(kKeys[i].Key), kKeys[i].Default));
    for (int i = 0; i < TEnum<TRepositoryItem>::Count(); ++i)
        RepositoryFiles << config->ReadString(kMainConfigCategory, kRepository,
            TEnum<TRepositoryItem>::ToKey(static_cast<TRepositoryItem>(i)), {});
}

void THookConfigPresenter::Save()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    for (std::size_t i = 0; i < Edits.size(); ++i) {
        bool ok = false;
        // " 45 " is stored as 45, while an empty text, "4.5" or a number too large for int leaves
        // ok false and stores the fallback.
        const int value = Edits[i].trimmed().toInt(&ok);
        config->WriteInteger(kMainConfigCategory, kOptionsSection, QLatin1String(kKeys[i].Key),
            ok ? value : kKeys[i].Fallback);
    }
    // Must come before the writes, or it would wipe the new paths. In the loop, value() gives an
    // empty string for an item beyond the list's end.
    config->EraseSection(kMainConfigCategory, kRepository);
    for (int i = 0; i < TEnum<TRepositoryItem>::Count(); ++i)
        config->WriteString(kMainConfigCategory, kRepository,
            TEnum<TRepositoryItem>::ToKey(static_cast<TRepositoryItem>(i)),
            RepositoryFiles.value(i));
}
