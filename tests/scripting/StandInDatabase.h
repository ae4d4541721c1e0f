/*
 * Provides a database object that can be configured and found by its unique ID but holds no data:
 * lookups and item creation give empty references, and saving does nothing. Scripts can so be
 * tested on choosing a database without a real one.
 */
#pragma once

// A configured database of the scripts' tests that answers nothing: one that is no music
// database of this program, of the unique ID the test names.

#include "app/DatabaseIntf.h"
#include "core/ClassInfo.h"
#include "core/ConfigObject.h"
#include "core/StandardAttributeIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QString>

#include <utility>

namespace scripttest {

class TStandInDatabase : public TConfigObject, public virtual IDatabase {
public:
    // Built once, on the first call, and shared by all instances of the class.
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TStandInDatabase, TConfigObject>("TStandInDatabase", Attributes());
        return sInfo;
    }
    explicit TStandInDatabase(
        const Ref<IInstanceData>& iInstance, QString iUniqueID = QStringLiteral("first"))
        : TConfigObject(iInstance)
        , fUniqueID(std::move(iUniqueID))
    {
    }
    // IDatabase is tried first; other interfaces, such as those of a configuration object, are
    // left to the base class.
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IDatabase>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TConfigObject::QueryInterface(iIID, oObject);
    }
    void SetActiveSync() override { }
    QString GetUniqueID() override { return fUniqueID; }
    Ref<IPlaylistItem> CreatePlaylistItem(const QString&) override { return {}; }
    TDatabaseCapabilities GetCapabilities() override { return {}; }
    // Accepts the item and drops it, so a later ReverseLookup still finds nothing.
    void SavePlaylistItem(const Ref<IPlaylistItem>&) override { }
    Ref<IPlaylistItem> ReverseLookup(const QString&) override { return {}; }
    Ref<IStandardAttributeList> GetStandardAttributes() override { return {}; }

private:
    QString fUniqueID;
};

} // namespace scripttest
