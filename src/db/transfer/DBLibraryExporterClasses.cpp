/*
 * Registers three scheduler exporters with the factory through one template;
 * RegisterDBLibraryTransferClasses registers the same three under the same interface, so calling
 * both registers them twice.
 */
#include "db/transfer/DBLibraryExporterClasses.h"

#include "db/transfer/MusicGenDBExporter.h"
#include "db/transfer/MusicMasterDBExporter.h"
#include "db/transfer/PowergoldDBExporter.h"

#include "core/FactoryIntf.h"

namespace {

template <class T> void Register(IFactory& iFactory)
{
    iFactory.RegisterClass(IDBLibraryExporter::IID, T::CreateAdapter(T::ClassInfo()), 0);
}

} // namespace

void RegisterDBLibraryExporterClasses(IFactory& iFactory)
{
    Register<TPowergoldDBExporter>(iFactory);
    Register<TMusicMasterDBExporter>(iFactory);
    Register<TMusicGenDBExporter>(iFactory);
}
