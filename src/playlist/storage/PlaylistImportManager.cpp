/*
 * Answers a request for one slot either through an external importer or by loading a file,
 * depending on whether the settings name an external source. Both ways look in a cache first and
 * create the importer on a miss. On the file way the region acts only through the expanded file
 * name, while the import style decides whether hour and block also cut the file.
 */
#include "playlist/storage/PlaylistImportManager.h"

#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/intf/PlaylistStorageIntf.h"
#include "playlist/storage/PlaylistImportSettings.h"

#include "core/ConfigIntf.h"
#include "core/FactoryIntf.h"
#include "core/FactoryRoutines.h"
#include "core/InstanceDataIntf.h"

#include "core/Exception.h"

#include <algorithm>
#include <cmath>

TPlaylistImportManager::TPlaylistImportManager(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaylistImportSettings>& iSettings, const Ref<IItemLookup>& iLookup)
    : fInstance(iInstance)
    , fSettings(Supports<IPlaylistImportSettings>(iSettings->Clone()))
    , fItemLookup(iLookup)
{
}

TPlaylistImportManager::~TPlaylistImportManager() = default;

Ref<IPlaylist> TPlaylistImportManager::GetPlaylist(
    TDateTime iSlot, std::int32_t iBlock, std::int32_t iRegion)
{
    const TFileImportTasks tasks = fSettings->GetFileImportTasks();
    const QString source = fSettings->GetExtSource();
    if (!source.isEmpty()) {
        // value() gives a null reference for an unknown key, which leads to creation below.
        Ref<IExtPlaylistImporter> importer = fExtImporterCache.value(source);
        if (!importer) {
            importer = Supports<IExtPlaylistImporter>(
                fInstance->GetFactory()->CreateObjectByClassID(IExtPlaylistImporter::IID, source));
            if (!importer)
                throw Exception(QStringLiteral("Invalid class ID: %1").arg(source));
            // Configuring once is enough because fSettings is a private copy. The importer is
            // cached only afterwards, so one whose configuration throws is not kept.
            importer->SetConfig(fSettings->GetExtConfig());
            fExtImporterCache.insert(source, importer);
        }
        return importer->GetPlaylist(iSlot, iBlock, iRegion, fItemLookup, tasks);
    }

    const QString file = ExpandImportFilename(fInstance, fSettings->GetSourceFolder(),
        fSettings->GetFilenameFormat(), iSlot, iBlock, iRegion);
    Ref<IPlaylistImporter> importer = fImporterCache.value(file);
    if (!importer) {
        importer = Supports<IPlaylistImporter>(CreateInstanceFromFactoryClasses(fInstance,
            fInstance->GetFactory()->GetClasses(IPlaylistImporter::IID),
            fSettings->GetFileFormat()));
        if (!importer)
            throw Exception(QStringLiteral("Unknown class: %1").arg(fSettings->GetFileFormat()));
        fImporterCache.insert(file, importer);
    }
    const double days = std::floor(iSlot);
    // The hour is the day fraction times 24: 45000.25 gives 6. The small addend keeps a fraction
    // stored slightly below a full hour, such as 6.9999999, from falling to 6 instead of 7; the
    // clamp holds a slot just before midnight at 23 when the addend lifts it to 24.
    const std::int32_t hour
        = std::clamp(static_cast<std::int32_t>(std::floor((iSlot - days) * 24.0 + 1e-6)), 0, 23);
    switch (fSettings->GetImportStyle()) {
    case isDay:
        return importer->LoadPlaylistBlock(file, hour, iBlock, fSettings->GetHourSplitMode(),
            fSettings->GetHourSplitParameter(), fSettings->GetBlockSplitMode(),
            fSettings->GetBlockSplitParameter(), fItemLookup, tasks, {});
    // The file already stands for one hour, so -1 and smNone switch off the hour cut and only the
    // block is cut out.
    case isHour:
        return importer->LoadPlaylistBlock(file, -1, iBlock, smNone, QString(),
            fSettings->GetBlockSplitMode(), fSettings->GetBlockSplitParameter(), fItemLookup, tasks,
            {});
    case isBlock:
        break;
    }
    // With isBlock the file is taken whole, without any cut.
    return importer->LoadPlaylist(file, fItemLookup, tasks, {});
}
