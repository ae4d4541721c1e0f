#pragma once

// TSQLConsoleModel: what the SQL console runs and shows, without widgets. It opens a
// connection of its own on the signed-in access's database (at the first run, and keeps it
// for its life, so that a transaction begun in the console stays open across runs) and
// runs the typed text unchanged: a text that starts with SELECT (after blanks, in any case)
// as a query whose rows it keeps as text, anything else as a statement whose count of
// changed rows it reports. A failing text leaves the previous result in place and gives the
// error as the status. Only the administrator runs anything: below that level, or on an
// access that is not opened over SQL here, every run is refused before a connection opens.
// Main thread, or any one thread at a time.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class IDBAccess;
class ISQLConnection;

class TSQLConsoleModel {
public:
    explicit TSQLConsoleModel(const Ref<IDBAccess>& iAccess);
    ~TSQLConsoleModel();
    TSQLConsoleModel(const TSQLConsoleModel&) = delete;
    TSQLConsoleModel& operator=(const TSQLConsoleModel&) = delete;

    // Whether the access may open the console: the administrator's level on an SQL access.
    static bool Permitted(const Ref<IDBAccess>& iAccess);
    // Whether the text runs as a query.
    static bool IsQuery(const QString& iText);

    // Runs the text; false when it failed or was refused (Status then holds why).
    bool Execute(const QString& iText);

    const QStringList& Columns() const { return fColumns; }
    const std::vector<QStringList>& Rows() const { return fRows; }
    const QString& Status() const { return fStatus; }
    bool Failed() const { return fFailed; }

    // The result as CSV (RFC 4180): the column names, then a record per row; nothing after
    // a statement.
    QString CSV() const;
    // Writes CSV to the file (through a temporary file renamed into place); false with the
    // reason in oError when it cannot be written.
    bool SaveCSV(const QString& iFileName, QString& oError) const;

private:
    Ref<IDBAccess> fAccess;
    std::shared_ptr<ISQLConnection> fConnection;
    QStringList fColumns;
    std::vector<QStringList> fRows;
    QString fStatus;
    bool fFailed = false;
};
