#pragma once

// TMDBToolsRowSource: reads a table of an Access file with "mdb-export" of the mdbtools
// (found on the PATH), run with an argument list and no shell, so that no file or table
// name can change what runs. Its CSV (a header of the column names, then one record per
// row; a null value an empty unquoted field) becomes the rows. Without the program the
// read fails with a message that says what to install.
//
// Threads: any; each read runs its own process.

#include "db/transfer/DBTableRowSourceIntf.h"

#include "core/InterfacedObject.h"

class TMDBToolsRowSource : public TInterfacedObject, public IDBTableRowSource {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QList<TDBTableRow> ReadTable(const QString& iFilename, const QString& iTable) override;

    // The rows of mdb-export's output.
    static QList<TDBTableRow> ParseExport(const QByteArray& iOutput);
};
