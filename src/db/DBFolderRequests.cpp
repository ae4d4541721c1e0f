/*
 * Turns folder operations into requests sent through fAccess and unpacks the answers. Adding,
 * moving and emptying all meet in Post and differ there only in flag and body. The reading calls
 * check the answer's type before converting it, so a missing or unexpected answer becomes an empty
 * result. The access and the instance are held by reference and must outlive this object.
 */
#include "db/DBFolderRequests.h"

#include "db/DBItemRequests.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBRequestParts.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

Ref<IPersistentArray> TDBFolderRequests::GetFolders(const QString& iParent)
{
    Ref<IStrings> parameters = CreateStrings();
    // Without a parent the parameter is left out altogether, not sent empty.
    if (!iParent.isEmpty())
        parameters->Add(QStringLiteral("parent=") + iParent);
    Ref<IPersistentStorage> answer = fAccess.ProcessRequest(
        QStringLiteral("GET"), QStringLiteral("/folders"), parameters, {}, nullptr);
    if (!answer || answer->GetType() != ptArray)
        return CreatePersistentArray();
    return answer->AsArray();
}

QString TDBFolderRequests::Create(const QString& iName, const QString& iParent)
{
    Ref<IPersistentObject> body = CreatePersistentObject();
    body->SetString(QStringLiteral("Name"), iName);
    // An empty iParent is sent as an empty string here, whereas GetFolders omits it.
    body->SetString(QStringLiteral("Parent"), iParent);
    Ref<IPersistentStorage> answer = fAccess.ProcessRequest(
        QStringLiteral("POST"), QStringLiteral("/folders"), {}, body, nullptr);
    if (!answer || answer->GetType() != ptObject)
        return {};
    return answer->AsObject()->FindString(QStringLiteral("ID"), QString());
}

Ref<IPlaylist> TDBFolderRequests::GetContent(const QString& iFolderID)
{
    Ref<IPersistentStorage> answer
        = fAccess.ProcessRequest(QStringLiteral("GET"), QStringLiteral("/items"),
            DBRequestParameters(
                { QStringLiteral("folder=") + iFolderID, QStringLiteral("icons=true") }),
            {}, nullptr);
    // Made before the answer is looked at, so the caller gets this playlist, still empty, when no
    // array came back.
    Ref<IPlaylist> playlist = fInstance->GetFactory()->CreatePlaylist();
    if (answer && answer->GetType() == ptArray)
        TDBItemRequests::AddRecords(fAccess, playlist, answer->AsArray());
    return playlist;
}

void TDBFolderRequests::PostItem(
    const QString& iFolderID, const QString& iFlag, const QString& iItemID)
{
    Ref<IPersistentArray> ids = CreatePersistentArray();
    ids->AddString(iItemID);
    Post(iFolderID, iFlag, ids);
}

void TDBFolderRequests::Post(
    const QString& iFolderID, const QString& iFlag, const Ref<IPersistentStorage>& iBody)
{
    // AddItem("7", "3") arrives here as a POST to /folders/3/items with the flag "add" and a body
    // array holding "7". The answer is dropped, so callers get no result to check.
    fAccess.ProcessRequest(QStringLiteral("POST"),
        QStringLiteral("/folders/%1/items").arg(iFolderID), DBRequestParameters({ iFlag }), iBody,
        nullptr);
}

void TDBFolderRequests::AddItem(const QString& iItemID, const QString& iFolderID)
{
    PostItem(iFolderID, QStringLiteral("add"), iItemID);
}

void TDBFolderRequests::MoveItem(const QString& iItemID, const QString& iFolderID)
{
    PostItem(iFolderID, QStringLiteral("move"), iItemID);
}

void TDBFolderRequests::DeleteAllItems(const QString& iFolderID)
{
    // The null body carries no IDs: the folder in the path and the flag say it all.
    Post(iFolderID, QStringLiteral("deleteall"), {});
}
