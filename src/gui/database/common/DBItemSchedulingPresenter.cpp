/*
 * Loads one item's folders and restrictions at one station and sends back what was changed. Load
 * settles the station in fEffectiveStation, which Save uses again, so changes go to the station
 * they were read from unless ApplyToAll is set. Load has to come before Folders and Save: until
 * then there are no folder checks, and Save returns at once. The folder checks report their own
 * changes, while restrictions count as changed only through the flag.
 */
#include "gui/database/common/DBItemSchedulingPresenter.h"

#include "gui/database/common/DBFolderChecks.h"
#include "gui/database/common/DBItemPages.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseIntf.h"
#include "db/intf/FolderTreeNode.h"

#include "core/PersistentStorageIntf.h"

TDBItemSchedulingPresenter::TDBItemSchedulingPresenter(
    const Ref<IDBAccess>& iAccess, const QString& iItemID, const QString& iStation)
    : fAccess(iAccess)
    , fItemID(iItemID)
    , fStation(iStation)
{
}

TDBItemSchedulingPresenter::~TDBItemSchedulingPresenter() = default;

void TDBItemSchedulingPresenter::Load()
{
    const Ref<IDBPermissions> permissions = fAccess->GetPermissions();
    fCanEdit = permissions && permissions->GetUserLevel() >= ulManager;
    // The checks were built on the old tree, so they go before it is replaced. If building the new
    // tree raises, they stay null and Save sends nothing.
    fFolders.reset();
    fTree = BuildFolderTree(fAccess->GetFolders({}), true);
    fFolders = std::make_unique<TDBFolderChecks>(*fTree);
    fStations = fAccess->GetStations();
    fEffectiveStation = ItemPageStation(*fAccess, fStation);

    QStringList folders;
    const Ref<IPersistentStorage> answer = fAccess->ProcessRequestForStation(QStringLiteral("GET"),
        QStringLiteral("/items/%1/folders").arg(fItemID), fEffectiveStation, {}, {}, nullptr);
    if (answer && answer->GetType() == ptArray) {
        const Ref<IPersistentArray> ids = answer->AsArray();
        for (int i = 0; i < ids->GetCount(); ++i) {
            const Ref<IPersistentStorage> id = ids->GetItem(i);
            // An ID that is no JSON string is taken as its JSON text, so the number 42 becomes
            // "42".
            folders.append(id->GetType() == ptString ? id->AsString()->GetValue() : id->AsJSon());
        }
    }
    fFolders->Load(folders);
    Restrictions = TDBItemRestrictions::FromAnswer(fAccess->ProcessRequestForStation(
        QStringLiteral("GET"), QStringLiteral("/items/%1/restrictions").arg(fItemID),
        fEffectiveStation, {}, {}, nullptr));
    // Reached only when the requests above succeeded; one that raises leaves both flags as they
    // were.
    RestrictionsChanged = false;
    ApplyToAll = false;
}

void TDBItemSchedulingPresenter::Save()
{
    if (!fCanEdit || !fFolders)
        return;
    if (fFolders->Changed()) {
        Ref<IPersistentArray> ids = CreatePersistentArray();
        // The complete list is sent, not the difference from what was loaded.
        for (const QString& id : fFolders->ItemFolders())
            ids->AddString(id);
        fAccess->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/items/%1/folders").arg(fItemID), fEffectiveStation, {},
            Ref<IPersistentStorage>(ids.get()), nullptr);
    }
    if (!RestrictionsChanged)
        return;
    const Ref<IPersistentObject> document = Restrictions.Document();
    QStringList stations;
    if (ApplyToAll)
        for (const TDBStationInfo& station : fStations)
            stations.append(station.ID);
    else
        stations.append(fEffectiveStation);
    // The stations are served one after another with the same document; a request that raises ends
    // the loop, and the stations after it are not sent anything.
    for (const QString& station : stations)
        fAccess->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/items/%1/restrictions").arg(fItemID), station, {},
            Ref<IPersistentStorage>(document.get()), nullptr);
}
