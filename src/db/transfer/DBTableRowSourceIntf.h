#pragma once

// IDBTableRowSource: the rows of one table of a desktop database file (the Access files
// other station programs keep their catalogues in), for the importers that read such
// files. The installed source answers; without one the mdbtools reader does
// (MDBToolsRowSource.h), where its programs are installed.
//
// Threads: installed and read on the main thread; the installation itself is guarded.

#include "core/Interface.h"

#include <QHash>
#include <QList>
#include <QString>

// One row: the value of each column as text; a column whose value is null is absent.
using TDBTableRow = QHash<QString, QString>;

class IDBTableRowSource : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{9C2E5B17-4A80-4D3F-8E61-73B0A5D2C94E}");

    // Every row of iTable in iFilename, in the file's order; raises with the reader's
    // error when the file cannot be read or has no such table.
    virtual QList<TDBTableRow> ReadTable(const QString& iFilename, const QString& iTable) = 0;
};

// Installs the source of rows (null: the mdbtools reader again).
void SetDBTableRowSource(const Ref<IDBTableRowSource>& iSource);
// The installed source, else the mdbtools reader.
Ref<IDBTableRowSource> GetDBTableRowSource();
