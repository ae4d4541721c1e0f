/*
 * Loads, saves and hands out the watched folders of one database. ReadFrom and WriteTo move the
 * whole list between the configuration and the base class's own configuration form, and Watches
 * converts the list for TDBImporterEngine::Scan.
 */
#include "db/DBImporterFolderList.h"

#include "core/ConfigurationIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SerializableList.h"
#include "db/DBImporterEngine.h"
#include "db/intf/DBImportSettings.h"

// Ties the list to its element interface: the second identifier names the kind of object the list
// holds.
const TClassInfo& TDBImporterFolderList::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBImporterFolderList, TConfigObjectList>(
        "TDBImporterFolderList",
        Attributes(PersistentXMLNodeNameAttribute("DBImporterFolders"),
            SerializableListGUIDsAttribute(IDBImporterFolderList::IID, IDBImporterFolder::IID)));
    return sInfo;
}

TDBImporterFolderList::TDBImporterFolderList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects)
    : TConfigObjectList(iInstance, iOwnsObjects)
{
}

TDBImporterFolderList::~TDBImporterFolderList() = default;

HRESULT TDBImporterFolderList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBImporterFolderList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObjectList::QueryInterface(iIID, oObject);
}

// Narrows the base class's general object to the folder interface, which Watches needs to read it.
Ref<IDBImporterFolder> TDBImporterFolderList::GetItem(std::int32_t iIndex)
{
    return Supports<IDBImporterFolder>(GetConfigObject(iIndex));
}

// Used for reading and writing alike, so both address the same sections: the ID "Main" gives
// "Main_Folder", to which the section number is added.
QString TDBImporterFolderList::SectionPrefixFor(const QString& iDatabaseID)
{
    return iDatabaseID + QStringLiteral("_Folder");
}

void TDBImporterFolderList::ReadFrom(const Ref<IConfiguration>& iConfig, const QString& iDatabaseID)
{
    SetConfig(iConfig->ReadMultiSectionValues(kConfigCategory, SectionPrefixFor(iDatabaseID)));
}

void TDBImporterFolderList::WriteTo(const Ref<IConfiguration>& iConfig, const QString& iDatabaseID)
{
    iConfig->WriteMultiSectionValues(kConfigCategory, SectionPrefixFor(iDatabaseID), GetConfig());
}

// Builds new watches on each call, so a change to a folder takes effect with the next call, while
// watches taken earlier keep their values.
std::vector<TDBImporterWatch> TDBImporterFolderList::Watches()
{
    std::vector<TDBImporterWatch> result;
    for (std::int32_t i = 0; i < GetCount(); ++i)
        result.push_back(WatchOf(fInstance, GetItem(i)));
    return result;
}
