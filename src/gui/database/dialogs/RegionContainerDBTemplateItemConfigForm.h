#pragma once

// TRegionContainerDBTemplateItemConfigForm: the dialog of the hour template's "Region
// Container" position: the base pages; on "General" the group "Container Properties"
// (title, artist, item type, how a short region is filled, the filler item); the page
// "Content" with a tab per region of the instance and the sub-playlist of the region of
// the selected tab. All 255 regions' sub-playlists are kept: those not shown, and a stored
// index beyond the station's list (shown as the last entry), are written back unchanged
// unless the user picks another entry for that region. Main thread only.

#include "gui/database/dialogs/BaseDBTemplateItemConfigForm.h"

#include <array>

class QTabBar;

class TRegionContainerDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    Q_OBJECT
public:
    // Supports IRegionContainerDBTemplateItem.
    static const TConfigFormClass& Class();

    TRegionContainerDBTemplateItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TRegionContainerDBTemplateItemConfigForm() override;

    QLineEdit* edTitle;
    QLineEdit* edArtist;
    QComboBox* cbItemType;
    QComboBox* cbAutoFillMethod;
    TItemPickEdit* edFiller;
    QWidget* tsContent;
    QTabBar* tcRegion;
    QComboBox* cbCategory;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void ShowRegion();

    // Index 1 to 255: the region's sub-playlist.
    std::array<std::int32_t, 256> fSubPlaylist {};
    QString fFiller;
};
