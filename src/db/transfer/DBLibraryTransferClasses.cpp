/*
 * Registers the library's transfer classes with the factory and turns the registered importers
 * into the filter of an open dialog. DBLibraryImportFilters reads what the factory holds at the
 * time of the call, so registration has to come first. DBLibraryImportFilterText joins that list
 * in the same order, so the position of a filter in the dialog text is also its index in the list,
 * where ClassID leads back to the importer.
 */
#include "db/transfer/DBLibraryTransferClasses.h"

#include "db/transfer/CSVDBExporters.h"
#include "db/transfer/CSVDBImporters.h"
#include "db/transfer/CarmenDBImporters.h"
#include "db/transfer/CustomDBLibraryExporter.h"
#include "db/transfer/DRS2006DBImporter.h"
#include "db/transfer/GSelectorDBImporters.h"
#include "db/transfer/MusicGenDBExporter.h"
#include "db/transfer/MusicMasterDBExporter.h"
#include "db/transfer/PowergoldDBExporter.h"
#include "db/transfer/RadugaDBExporters.h"
#include "db/transfer/SAM4DBImporters.h"

#include "playlist/intf/PlaylistStorageIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObjectIntf.h"
#include "core/StringsIntf.h"

namespace {

// Nothing here ties iKind to T, so the compiler accepts an importer registered as an exporter;
// each call must name the interface that T implements.
template <class T> void RegisterTransferClass(IFactory& iFactory, const TGUID& iKind)
{
    iFactory.RegisterClass(iKind, TBaseFileStorage::CreateAdapter(T::ClassInfo()), 0);
}

} // namespace

void RegisterDBLibraryTransferClasses(IFactory& iFactory)
{
    RegisterTransferClass<TCSVDBExporter>(iFactory, IDBLibraryExporter::IID);
    RegisterTransferClass<TCSVNoIDsDBExporter>(iFactory, IDBLibraryExporter::IID);
    RegisterTransferClass<TCSVZeroPadDBExporter>(iFactory, IDBLibraryExporter::IID);
    RegisterTransferClass<TPowergoldDBExporter>(iFactory, IDBLibraryExporter::IID);
    RegisterTransferClass<TMusicMasterDBExporter>(iFactory, IDBLibraryExporter::IID);
    RegisterTransferClass<TMusicGenDBExporter>(iFactory, IDBLibraryExporter::IID);
    RegisterTransferClass<TCustomDBLibraryExporter>(iFactory, IDBLibraryExporter::IID);
    RegisterTransferClass<TRadugaAlbumDBExporter>(iFactory, IDBLibraryExporter::IID);
    RegisterTransferClass<TShuffledRadugaAlbumDBExporter>(iFactory, IDBLibraryExporter::IID);
    RegisterTransferClass<TRadugaRotationDBExporter>(iFactory, IDBLibraryExporter::IID);
    RegisterTransferClass<TShuffledRadugaRotationDBExporter>(iFactory, IDBLibraryExporter::IID);
    // The importers start here. DBLibraryImportFilters asks only for classes under this interface,
    // so the exporters above stay out of its list.
    RegisterTransferClass<TCSVDBImporter>(iFactory, IDBLibraryImporter::IID);
    RegisterTransferClass<TExactCSVDBImporter>(iFactory, IDBLibraryImporter::IID);
    RegisterTransferClass<TSAM4DBImporter>(iFactory, IDBLibraryImporter::IID);
    RegisterTransferClass<TSAM4NewDBImporter>(iFactory, IDBLibraryImporter::IID);
    RegisterTransferClass<TCarmenDigitalDBImporter>(iFactory, IDBLibraryImporter::IID);
    RegisterTransferClass<TCarmenJinglesDBImporter>(iFactory, IDBLibraryImporter::IID);
    RegisterTransferClass<TGSelectorDBImporter>(iFactory, IDBLibraryImporter::IID);
    RegisterTransferClass<TGSelectorLinkDBImporter>(iFactory, IDBLibraryImporter::IID);
    RegisterTransferClass<TDRS2006v3DBImporter>(iFactory, IDBLibraryImporter::IID);
}

QList<TDBLibraryImportFilter> DBLibraryImportFilters(IFactory& iFactory)
{
    QList<TDBLibraryImportFilter> filters;
    for (const Ref<IFactoryClass>& c : iFactory.GetClasses(IDBLibraryImporter::IID)) {
        // The file filter comes from IFileStorageClass, so a class without it has nothing to show
        // and is skipped.
        const Ref<IFileStorageClass> storage = Supports<IFileStorageClass>(c);
        if (!storage)
            continue;
        const Ref<IStrings> entries = storage->GetFileFilter();
        // A class with several filter lines adds one entry for each, all with the same ClassID.
        for (int i = 0; i < entries->GetCount(); ++i)
            filters.append({ c->GetClassID(), entries->GetName(i), entries->GetValueFromIndex(i) });
    }
    return filters;
}

QString DBLibraryImportFilterText(const QList<TDBLibraryImportFilter>& iFilters)
{
    QString text;
    // Each entry ends with a bar, the last one too: "Text" with "*.txt" and "CSV" with "*.csv"
    // give "Text|*.txt|CSV|*.csv|". A bar inside a caption or mask would shift the pairs after it.
    for (const TDBLibraryImportFilter& filter : iFilters)
        text += filter.Caption + u'|' + filter.Mask + u'|';
    return text;
}
