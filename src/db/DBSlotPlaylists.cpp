#include "db/DBSlotPlaylists.h"

#include "db/DBAccessIntf.h"
#include "db/DBPlaylistRequests.h"
#include "db/DBTypes.h"
#include "playlist/PlaylistVersionInfoIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/SystemRoutines.h"
#include "core/Translate.h"

QString SlotPlaylistText(
    const Ref<IDBAccess>& iAccess, const TDBSlotPlaylistsEntry& iEntry, bool iWithStation)
{
    QString text = FormatDateTime(QStringLiteral("dddddd t"), iEntry.Slot);
    if (iWithStation) {
        QString name = iEntry.Station;
        for (const TDBStationInfo& s : iAccess->GetStations())
            if (s.ID == iEntry.Station)
                name = s.Name;
        text += QStringLiteral(" (%1)").arg(name);
    }
    return text;
}

TSlotPlaylistsSaveResult SaveSlotPlaylists(const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iAccess, int iSubPlaylist, const TDBSlotPlaylists& iList,
    bool iOverwriteAll, const TSlotOverwriteQuestion& iQuestion, IProgressIndicator* iProgress)
{
    TSlotPlaylistsSaveResult result;
    const Ref<IProgressIndicatorAccess> progress = iProgress
        ? iProgress->StartProgressWithCount(static_cast<std::int32_t>(iList.size()), rmNumber)
        : nullptr;
    const bool withStation = iAccess->GetStations().size() > 1;
    bool forceAll = iOverwriteAll;
    bool skipAll = false;
    for (const TDBSlotPlaylistsEntry& entry : iList) {
        const QString text = SlotPlaylistText(iAccess, entry, withStation);
        // Each entry is a step of the phase, captioned with its slot.
        if (progress)
            progress->CreateProgressIndicator(text, false, acAlways);
        bool force = forceAll;
        for (;;) {
            const Ref<IPlaylistVersionInfo> version
                = TDBPlaylistRequests::NewVersionInfo(iInstance);
            version->SetEditUser(GetUserNameStr());
            version->SetEditComputer(GetComputerNameStr());
            version->SetEditTime(Now());
            try {
                iAccess->SavePlaylistEx(
                    entry.Station, entry.Slot, iSubPlaylist, entry.Playlist, version, force);
                ++result.Stored;
                break;
            } catch (const EDBBackendException& e) {
                if (e.Code() != 409 || force)
                    throw;
            }
            if (skipAll || !iQuestion) {
                ++result.Skipped;
                break;
            }
            const TSlotOverwriteChoice choice = iQuestion(text);
            if (choice.Answer == TSlotOverwriteAnswer::Cancel) {
                result.Cancelled = true;
                return result;
            }
            if (choice.Answer == TSlotOverwriteAnswer::Skip) {
                skipAll = choice.Remember;
                ++result.Skipped;
                break;
            }
            force = true;
            forceAll = forceAll || choice.Remember;
        }
    }
    return result;
}
