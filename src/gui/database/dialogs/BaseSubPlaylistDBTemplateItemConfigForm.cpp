/*
 * Edits which sub-playlist a template item refers to, together with station, hour offset, region
 * mapping and restart flag. The chosen index lives in fSubPlaylist rather than in the combo box:
 * DoLoad takes it from the item, the user's choice replaces it, and DoSave writes it back. The
 * other values go straight between item and widgets.
 */
#include "gui/database/dialogs/BaseSubPlaylistDBTemplateItemConfigForm.h"

#include "gui/database/common/DBDialogHelpers.h"

#include "scheduler/model/DBTemplateIntf.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QSpinBox>

#include <limits>

const TConfigFormClass& TBaseSubPlaylistDBTemplateItemConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TBaseSubPlaylistDBTemplateItemConfigForm>(
            "TBaseSubPlaylistDBTemplateItemConfigForm", TBaseDBTemplateItemConfigForm::Class(),
            { ISubPlaylistDBTemplateItem::IID });
    return sClass;
}

TBaseSubPlaylistDBTemplateItemConfigForm::TBaseSubPlaylistDBTemplateItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDBTemplateItemConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* group = AddGeneralGroup(QStringLiteral("gbSubPlaylist"), _("Sub-Playlist"));
    edStation = new QLineEdit(tsGeneral);
    edStation->setObjectName(QStringLiteral("edStation"));
    group->addRow(_("Station (empty=current):"), edStation);
    cbSubPlaylist = new QComboBox(tsGeneral);
    cbSubPlaylist->setObjectName(QStringLiteral("cbSubPlaylist"));
    group->addRow(_("Sub-Playlist:"), cbSubPlaylist);
    edHourOffset = new QSpinBox(tsGeneral);
    edHourOffset->setObjectName(QStringLiteral("edHourOffset"));
    // The default range of a QSpinBox is 0 to 99, which would turn an offset of -1 into 0. The
    // full int range lets each stored offset through unchanged.
    edHourOffset->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    group->addRow(_("Hour offset:"), edHourOffset);
    edRegionMapping = new QLineEdit(tsGeneral);
    edRegionMapping->setObjectName(QStringLiteral("edRegionMapping"));
    group->addRow(_("Region mapping:"), edRegionMapping);
    cbReset = new QCheckBox(_("&Restart from beginning of sub-playlist"), tsGeneral);
    cbReset->setObjectName(QStringLiteral("cbReset"));
    group->addRow(QString(), cbReset);
    // Only the user's choice replaces the stored index.
    connect(
        cbSubPlaylist, &QComboBox::activated, this, [this](int iIndex) { fSubPlaylist = iIndex; });
}

TBaseSubPlaylistDBTemplateItemConfigForm::~TBaseSubPlaylistDBTemplateItemConfigForm() = default;

void TBaseSubPlaylistDBTemplateItemConfigForm::DoLoad()
{
    TBaseDBTemplateItemConfigForm::DoLoad();
    const auto item = Supports<ISubPlaylistDBTemplateItem>(EditedObject());
    if (!item)
        return;
    fSubPlaylist = item->GetSubPlaylist();
    // Emptied first, so that loading again does not append the entries a second time.
    cbSubPlaylist->clear();
    FillSubPlaylistComboBox(fEditData.SubPlaylists, cbSubPlaylist, fSubPlaylist);
    // A negative index means that no entry is selected. Setting the index from code does not emit
    // activated, so fSubPlaylist keeps its value.
    if (fSubPlaylist < 0)
        cbSubPlaylist->setCurrentIndex(-1);
    edStation->setText(item->GetStation());
    edHourOffset->setValue(item->GetHourOffset());
    edRegionMapping->setText(item->GetRegionMapping());
    cbReset->setChecked(item->GetReset());
}

void TBaseSubPlaylistDBTemplateItemConfigForm::DoSave()
{
    TBaseDBTemplateItemConfigForm::DoSave();
    const auto item = Supports<ISubPlaylistDBTemplateItem>(EditedObject());
    if (!item)
        return;
    // Writes the member, not currentIndex. With three sub-playlists and a stored index of 7, the 7
    // survives saving unless the user picks an entry.
    item->SetSubPlaylist(fSubPlaylist);
    item->SetStation(edStation->text());
    item->SetHourOffset(edHourOffset->value());
    item->SetRegionMapping(edRegionMapping->text());
    item->SetReset(cbReset->isChecked());
}
