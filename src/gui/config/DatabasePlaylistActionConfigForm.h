#pragma once

// TDatabasePlaylistActionConfigForm: the form of the actions that fetch scheduled hours
// from a database: the database settings, what is done to the hours fetched (fixed
// times, advertising, error reports), the script run on each hour afterwards and how
// many hours are fetched (0 to 3600). Main thread only.

#include "gui/config/DatabaseActionConfigForm.h"

#include "gui/widgets/LinkTo.h"

class QLineEdit;
class QListWidget;
class QSpinBox;

class TDatabasePlaylistActionConfigForm : public TDatabaseActionConfigForm {
    Q_OBJECT
public:
    // Supports IDatabasePlaylistAction.
    static const TConfigFormClass& Class();

    TDatabasePlaylistActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QListWidget* clbDatabasePlaylistOptions;
    QLineEdit* edPostprocessingScript;
    QSpinBox* edHours;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QList<TLinkTo> fLinks;
};
