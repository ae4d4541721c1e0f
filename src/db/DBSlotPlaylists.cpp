#include "db/intf/DBSlotPlaylists.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBPlaylistRequests.h"
#include "db/intf/DBTypes.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/SystemRoutines.h"
#include "core/Translate.h"

#include <vector>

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

namespace {

// The hours one request stores at most: a day's, so that the database is not held for
// long by one transaction and the progress moves.
constexpr std::size_t kSlotPlaylistsPerRequest = 24;

// A new version of this user and computer.
Ref<IPlaylistVersionInfo> NewSlotVersion(const Ref<IInstanceData>& iInstance)
{
    const Ref<IPlaylistVersionInfo> version = TDBPlaylistRequests::NewVersionInfo(iInstance);
    version->SetEditUser(GetUserNameStr());
    version->SetEditComputer(GetComputerNameStr());
    version->SetEditTime(Now());
    return version;
}

} // namespace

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
    // Each entry is a step of the phase, captioned with its slot.
    const auto step = [&](const QString& iText) {
        if (progress)
            progress->CreateProgressIndicator(iText, false, acAlways);
    };
    // One entry in a request of its own, with the question where a newer version stands
    // in its slot; false when the user cancelled.
    const auto saveOne = [&](const TDBSlotPlaylistsEntry& iEntry) {
        const QString text = SlotPlaylistText(iAccess, iEntry, withStation);
        step(text);
        bool force = forceAll;
        for (;;) {
            try {
                iAccess->SavePlaylistEx(iEntry.Station, iEntry.Slot, iSubPlaylist, iEntry.Playlist,
                    NewSlotVersion(iInstance), force);
                ++result.Stored;
                return true;
            } catch (const EDBBackendException& e) {
                if (e.Code() != 409 || force)
                    throw;
            }
            if (skipAll || !iQuestion) {
                ++result.Skipped;
                return true;
            }
            const TSlotOverwriteChoice choice = iQuestion(text);
            if (choice.Answer == TSlotOverwriteAnswer::Cancel)
                return false;
            if (choice.Answer == TSlotOverwriteAnswer::Skip) {
                skipAll = choice.Remember;
                ++result.Skipped;
                return true;
            }
            force = true;
            forceAll = forceAll || choice.Remember;
        }
    };
    TDBPlaylistRequests requests(*iAccess, iInstance);
    for (std::size_t first = 0; first < iList.size();) {
        // The following entries of the station go in one request, which stores all or
        // none. Where it is refused (a slot to ask about, a server that does not take it),
        // each goes on its own.
        std::size_t end = first + 1;
        while (end < iList.size() && end - first < kSlotPlaylistsPerRequest
            && iList[end].Station == iList[first].Station)
            ++end;
        if (end - first > 1) {
            std::vector<TDBPlaylistSave> saves;
            saves.reserve(end - first);
            for (std::size_t i = first; i < end; ++i)
                saves.push_back(
                    { iList[i].Slot, iList[i].Playlist, NewSlotVersion(iInstance), forceAll });
            bool stored = false;
            try {
                requests.SaveSeveral(iList[first].Station, iSubPlaylist, saves);
                stored = true;
            } catch (const EDBBackendException&) {
            } catch (const EInvalidRequest&) {
            }
            if (stored) {
                for (std::size_t i = first; i < end; ++i)
                    step(SlotPlaylistText(iAccess, iList[i], withStation));
                result.Stored += static_cast<int>(end - first);
                first = end;
                continue;
            }
        }
        for (; first < end; ++first)
            if (!saveOne(iList[first])) {
                result.Cancelled = true;
                return result;
            }
    }
    return result;
}
