/*
 * Turns database addresses into file paths by their text alone, without looking whether the file
 * exists, and refuses those with another ID. A test can set the date it reports and read back the
 * purpose of the last address resolved. The other database calls are stubs: creating an item
 * throws, and the rest do nothing or return empty results.
 */
#pragma once

// A database-server client standing in for the database access unit: it answers for
// "dbserver:<its ID>:<storage>:<path>" with the file <folder>/<storage>/<path> and tells
// a fixed modification time for every file of its own.

#include "app/DatabaseIntf.h"
#include "core/ConfigObject.h"
#include "db/intf/DBClientIntf.h"
#include "core/Exception.h"
#include "core/StandardAttributeIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QDir>

class TStandInDBClient : public TConfigObject,
                         public virtual IDatabase,
                         public virtual IDBClientDatabase {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TStandInDBClient, TConfigObject>("TStandInDBClient");
        return sInfo;
    }
    TStandInDBClient(const Ref<IInstanceData>& iInstance, QString iID, QString iFolder)
        : TConfigObject(iInstance)
        , fID(std::move(iID))
        , fFolder(std::move(iFolder))
    {
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IDBClientDatabase, IDatabase>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    void SetActiveSync() override { }
    QString GetUniqueID() override { return fID; }
    Ref<IPlaylistItem> CreatePlaylistItem(const QString& iID) override
    {
        throw Exception(QStringLiteral("Item %1 not found").arg(iID));
    }
    TDatabaseCapabilities GetCapabilities() override { return {}; }
    void SavePlaylistItem(const Ref<IPlaylistItem>&) override { }
    Ref<IPlaylistItem> ReverseLookup(const QString&) override { return {}; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return {}; }
    bool ResolveDBUrl(const QString& iURL, TAudioPurpose iPurpose, QString& oURL, bool) override
    {
        // With the ID "db1", "dbserver:db1:music:a/b.wav" has four parts and gives
        // <folder>/music/a/b.wav. A colon within the path makes five parts, and the address is
        // refused with oURL and LastPurpose unchanged.
        const QStringList parts = iURL.split(u':');
        if (parts.size() != 4 || parts[1] != fID)
            return false;
        LastPurpose = iPurpose;
        oURL = QDir(fFolder).filePath(parts[2] + u'/' + parts[3]);
        return true;
    }
    bool GetFileDate(const QString& iURL, TDateTime& oDate) override
    {
        // The closing colon keeps the ID "db1" from matching an address of "db12". Storage and
        // path are not looked at.
        if (!iURL.startsWith(QStringLiteral("dbserver:") + fID + u':'))
            return false;
        oDate = FileDate;
        return true;
    }
    bool AuthorizeRequest(const QString&, THTTPClientRequest&) override { return false; }

    TDateTime FileDate = 45000.5;
    // Keeps its value when an address is refused.
    TAudioPurpose LastPurpose = apOther;

private:
    QString fID;
    QString fFolder;
};
