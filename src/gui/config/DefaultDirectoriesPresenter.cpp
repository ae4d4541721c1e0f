/*
 * Reads the start folders into a public list on construction and writes that list back on Save;
 * edits in between stay in memory. Both passes take their order from Keys(), so a folder and its
 * key are matched by index alone.
 */
#include "gui/config/DefaultDirectoriesPresenter.h"

#include "core/ConfigurationIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"

namespace {

const QString kDefaultDirectoriesCategory = QStringLiteral("defaultdirectories");
const QString kDefaultDirectoriesSection = QStringLiteral("DefaultDirectories");

} // namespace

QStringList TDefaultDirectoriesPresenter::Keys()
{
    QStringList keys;
    for (int i = 0; i < DefaultDirectoryCount; ++i)
        keys << DefaultDirectoryKey(static_cast<TDefaultDirectory>(i));
    return keys;
}

TDefaultDirectoriesPresenter::TDefaultDirectoriesPresenter(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    for (const QString& key : Keys())
        Folders << config->ReadString(
            kDefaultDirectoriesCategory, kDefaultDirectoriesSection, key, {});
}

void TDefaultDirectoriesPresenter::Save()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    const QStringList keys = Keys();
    // Folders can be changed from outside and may be shorter than the key list; value(i) then
    // yields an empty string, where at(i) would be out of range.
    for (int i = 0; i < keys.size(); ++i)
        config->WriteString(
            kDefaultDirectoriesCategory, kDefaultDirectoriesSection, keys.at(i), Folders.value(i));
}
