/*
 * Registers three library exporter classes under one shared interface ID, each through an adapter
 * made from its own ClassInfo, so T must offer static ClassInfo and CreateAdapter.
 */
#include "db/DBLibraryExporterClasses.h"

#include "db/MusicGenDBExporter.h"
#include "db/MusicMasterDBExporter.h"
#include "db/PowergoldDBExporter.h"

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
