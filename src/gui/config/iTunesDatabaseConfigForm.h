#pragma once

// TiTunesDatabaseConfigForm: the form of the property-list music library browser: page
// "Settings" with the library file (typed or chosen), the path substitution and the
// pattern of the hour playlists' names, with what the pattern resolves to at the
// instance's time now, shown as it is typed. Main thread only.

#include "gui/config/BaseDatabaseConfigForm.h"

class QLabel;

class TiTunesDatabaseConfigForm : public TBaseDatabaseConfigForm {
    Q_OBJECT
public:
    // Supports IiTunesDatabase.
    static const TConfigFormClass& Class();

    TiTunesDatabaseConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QLineEdit* edFilename;
    QLineEdit* edSubstPathFrom;
    QLineEdit* edSubstPathTo;
    QLineEdit* edPlaylistPattern;
    QLabel* lblResolvesTo;

protected:
    void DoLoad() override;

private:
    void UpdateResolvesTo();
};
