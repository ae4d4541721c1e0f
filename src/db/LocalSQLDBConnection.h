#pragma once

// TLocalSQLDBConnection: a music database in a local SQLite file (".qvdb"), opened in
// write-ahead-log mode with date-times kept as text. Its file name is stored with the
// instance's data folder written as "$DATAFOLDER\".
//
// The class functions build and open the connection of any file without a configuration
// (the database copy makes new files with them); a configured connection refuses a file
// that is missing or that is not a ".qvdb" file (the files of older versions, ".db").

#include "db/BaseSQLDBConnection.h"
#include "db/intf/SQLDBConnectionIntf.h"

class TLocalSQLDBConnection : public TBaseSQLDBConnection, public virtual ILocalSQLDBConnection {
public:
    static const TClassInfo& ClassInfo();

    explicit TLocalSQLDBConnection(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The file name as given (the placeholder expanded).
    QString GetFilename() override;
    void SetFilename(const QString& iValue) override;
    // Empty, "OFF", "NORMAL" or "FULL".
    QString GetSynchronousMode() override;
    void SetSynchronousMode(const QString& iValue) override;

    static QString GetConnectionString(
        const QString& iFilename, const QString& iSynchronousMode, const QString& iExtraOptions);
    // The file is made when missing; lock wait is on.
    static SQLConnectionPtr CreateConnection(
        const QString& iFilename, const QString& iSynchronousMode, const QString& iExtraOptions);

    TDBSQLServerType GetServerType() override { return stSQLite; }
    // EMessage "File not found." or the Unicode-conversion message for another extension.
    QString GetConnectionString() override;

protected:
    ~TLocalSQLDBConnection() override;

    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    Ref<IConfigValues> DoGetConfig() override;

private:
    QString RootFolder();

    QString fFilename;
    QString fSynchronousMode;
};
