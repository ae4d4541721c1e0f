#pragma once

// TBaseSubPlaylistDBTemplateItemConfigForm: the dialog of the hour template's sub-playlist
// positions ("Next from sub-playlist", "All from sub-playlist"): the base pages and, on
// "General", the group "Sub-Playlist": the station (empty for the current one), the
// sub-playlist among the station's, the hour offset, the region mapping and whether the
// sub-playlist restarts from its beginning. A stored sub-playlist beyond the station's list
// shows no selection and is saved unchanged unless the user picks one. Main thread only.

#include "gui/database/dialogs/BaseDBTemplateItemConfigForm.h"

class QSpinBox;

class TBaseSubPlaylistDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    Q_OBJECT
public:
    // Supports ISubPlaylistDBTemplateItem.
    static const TConfigFormClass& Class();

    TBaseSubPlaylistDBTemplateItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TBaseSubPlaylistDBTemplateItemConfigForm() override;

    QLineEdit* edStation;
    QComboBox* cbSubPlaylist;
    QSpinBox* edHourOffset;
    QLineEdit* edRegionMapping;
    QCheckBox* cbReset;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    std::int32_t fSubPlaylist = -1;
};
