#pragma once

// The library's importer and exporter classes: registers them under IDBLibraryImporter and
// IDBLibraryExporter (the CSV classes, the music schedulers' import files, the song lists,
// catalogues and XML exports of other station programs), and reads the registered ones
// back as the database program offers them: the exporters by description, the importers
// as the filter entries of one open dialog.

#include "core/Interface.h"

#include <QList>
#include <QString>

class IFactory;

void RegisterDBLibraryTransferClasses(IFactory& iFactory);

// One entry of the import dialog's filter: its caption and mask, and the importer class
// it belongs to.
struct TDBLibraryImportFilter {
    QString ClassID;
    QString Caption;
    QString Mask;
};

// Every filter entry of every registered importer class, in registry order.
QList<TDBLibraryImportFilter> DBLibraryImportFilters(IFactory& iFactory);
// The open dialog's filter text: "caption|mask|" per entry.
QString DBLibraryImportFilterText(const QList<TDBLibraryImportFilter>& iFilters);
