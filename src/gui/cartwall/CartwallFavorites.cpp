#include "gui/cartwall/CartwallFavorites.h"

#include "core/ConfigurationIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {

// The files of the folder matching the mask, sorted by name.
QStringList SortedFiles(const QString& iFolder, const char* iMask)
{
    QStringList files = FindFiles(QDir(iFolder).filePath(QLatin1String(iMask)), false);
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return QFileInfo(a).fileName().compare(QFileInfo(b).fileName(), Qt::CaseInsensitive) < 0;
    });
    return files;
}

} // namespace

TCartwallFavorites::TCartwallFavorites(const Ref<IInstanceData>& iInstance)
    : fInstance(iInstance)
{
    if (const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr)
        fMaxDropdown = config->ReadInteger(QStringLiteral("gui"), QStringLiteral("Cartwall"),
            QStringLiteral("FavoritesMaxDropdown"), 15);
}

bool TCartwallFavorites::Load(bool iReload)
{
    if (fLoaded && !iReload)
        return false;
    fLoaded = true;
    fFiles.clear();
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    const Ref<IStrings> entries = config
        ? config->ReadSectionItems(QStringLiteral("gui"), QStringLiteral("Cartwall Favorites"))
        : nullptr;
    QStringList list;
    for (int i = 0; entries && i < entries->GetCount(); ++i)
        list << entries->GetItem(i);
    fFiles = Expand(list);
    return true;
}

QStringList TCartwallFavorites::Names() const
{
    QStringList names;
    for (const QString& file : fFiles)
        names << ExtractFileNameWithoutExt(file);
    return names;
}

QStringList TCartwallFavorites::Expand(const QStringList& iEntries)
{
    QStringList files;
    for (QString entry : iEntries) {
        // Entries written on other systems may use either separator.
        entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (entry.isEmpty() || !QFileInfo(entry).isDir()) {
            files << entry;
            continue;
        }
        files << SortedFiles(entry, "*.qcp") << SortedFiles(entry, "*.qvc");
    }
    return files;
}
