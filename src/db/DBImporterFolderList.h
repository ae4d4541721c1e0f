#pragma once

// TDBImporterFolderList: the watched folders of one database. They live in the
// configuration category "dbimporter" as the numbered sections "<database ID>_Folder0",
// "<database ID>_Folder1" ..., so every database keeps a list of its own. Items are made
// through the factory's class for IDBImporterFolder, named by each section's "Type".
//
// Threads: as every list.

#include "app/ConfigObjectList.h"
#include "db/DBImporterFolder.h"

#include <vector>

class IConfiguration;
struct TDBImporterWatch;

class IDBImporterFolderList : public virtual IConfigObjectList {
public:
    static constexpr TGUID IID = TGUID::FromString("{E84B2C17-6A53-4D9F-B0E1-72C5A9F3D614}");

    // The folder at the index.
    virtual Ref<IDBImporterFolder> GetItem(std::int32_t iIndex) = 0;
};

class TDBImporterFolderList : public TConfigObjectList, public virtual IDBImporterFolderList {
public:
    static inline const QString kConfigCategory = QStringLiteral("dbimporter");

    static const TClassInfo& ClassInfo();

    explicit TDBImporterFolderList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects = true);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IDBImporterFolder> GetItem(std::int32_t iIndex) override;

    // The prefix of the database's sections.
    static QString SectionPrefixFor(const QString& iDatabaseID);
    void ReadFrom(const Ref<IConfiguration>& iConfig, const QString& iDatabaseID);
    void WriteTo(const Ref<IConfiguration>& iConfig, const QString& iDatabaseID);
    // What a scan needs of each folder, in list order.
    std::vector<TDBImporterWatch> Watches();

protected:
    ~TDBImporterFolderList() override;
};
