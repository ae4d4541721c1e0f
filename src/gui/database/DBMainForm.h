#pragma once

// TDBMainForm: the main window of the database program, made with the signed-in access
// and the instance. So far it says which database it is signed in to, as whom, and at
// which user level; its pages come with the library, playlist, advertising and reports
// work. Closing it ends the run. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

class QLabel;

class TDBMainForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBMainForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance, const QString& iDatabaseCaption);
    ~TDBMainForm() override;

    QLabel* lblSignedIn;
};
