#pragma once

// TDBClientDatabaseConfigForm: the form of a connection through a database server: group
// "Database Server" (host, port, TLS, path prefix) on the connection page, and the page
// "Transcoding" with the download quality of each audio purpose. The form's own requests
// go to the server as typed. Main thread only.

#include "gui/config/BaseDBConfigForm.h"

class QCheckBox;
class QComboBox;
class QTableWidget;

class TDBClientDatabaseConfigForm : public TBaseDBConfigForm {
    Q_OBJECT
public:
    // Supports IDBClientDatabase.
    static const TConfigFormClass& Class();

    TDBClientDatabaseConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    // "http[s]://host:port[path]" as typed.
    QString ServerBase() const;
    // The quality box of a purpose's row.
    QComboBox* QualityBox(int iPurpose) const;

    QLineEdit* edHost;
    QSpinBox* udPort;
    QCheckBox* cbUseSSL;
    QLineEdit* edPath;
    QTableWidget* vstQualities;

protected:
    Ref<IDBBackend> CreateBackend() override;
    Ref<IDBAuthClient> CreateAuthClient() override;
    void DoLoad() override;
    void DoSave() override;
};
