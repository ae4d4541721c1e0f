#pragma once

// TDBAdminArtistGroupEditForm: "Edit Artist Group", one artist name per line of a memo.
// OK replaces the group by the lines that are not empty, as typed; Cancel leaves it alone.
// Modal through the base's ShowModal, on the configuration dialog's access. Main thread
// only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <QStringList>

class QPlainTextEdit;
class QPushButton;

class TDBAdminArtistGroupEditForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBAdminArtistGroupEditForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance, QStringList& ioArtists);
    ~TDBAdminArtistGroupEditForm() override;

    QPlainTextEdit* mmArtists;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    QStringList& fArtists;
};
