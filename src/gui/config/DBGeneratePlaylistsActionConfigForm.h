#pragma once

// TDBGeneratePlaylistsActionConfigForm: the form of the generate-playlists action: the
// database settings (tab "General") and how many hours ahead are generated (0 to 3600),
// whether the current hour counts, whether existing playlists (all, or those with
// errors) are overwritten and whether the scheduler writes a debug log file. Main thread
// only.

#include "gui/config/BaseDBActionConfigForm.h"

#include "gui/widgets/LinkTo.h"

class QCheckBox;
class QSpinBox;

class TDBGeneratePlaylistsActionConfigForm : public TBaseDBActionConfigForm {
    Q_OBJECT
public:
    // Supports IDBGeneratePlaylistsAction.
    static const TConfigFormClass& Class();

    TDBGeneratePlaylistsActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QSpinBox* edHours;
    QCheckBox* cbIncludeCurrent;
    QCheckBox* cbOverwrite;
    QCheckBox* cbDebugLog;
    QCheckBox* cbOverwriteErrors;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QList<TLinkTo> fLinks;
};
