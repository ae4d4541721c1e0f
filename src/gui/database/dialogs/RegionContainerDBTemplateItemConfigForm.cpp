#include "gui/database/dialogs/RegionContainerDBTemplateItemConfigForm.h"

#include "gui/database/common/DBDialogHelpers.h"
#include "gui/database/common/ItemPickEdit.h"

#include "gui/framework/GUITools.h"

#include "scheduler/model/DBTemplateIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

const TConfigFormClass& TRegionContainerDBTemplateItemConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TRegionContainerDBTemplateItemConfigForm>(
            "TRegionContainerDBTemplateItemConfigForm", TBaseDBTemplateItemConfigForm::Class(),
            { IRegionContainerDBTemplateItem::IID });
    return sClass;
}

TRegionContainerDBTemplateItemConfigForm::TRegionContainerDBTemplateItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDBTemplateItemConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    fSubPlaylist.fill(-1);
    QFormLayout* group = AddContainerGroup(edTitle, edArtist, cbItemType);
    cbAutoFillMethod = new QComboBox(tsGeneral);
    cbAutoFillMethod->setObjectName(QStringLiteral("cbAutoFillMethod"));
    cbAutoFillMethod->addItems({ _("None"), _("Silence"), _("Use filler (fade out at end)"),
        _("Use filler (fade in and play until end)") });
    group->addRow(_("Auto fill:"), cbAutoFillMethod);
    edFiller = new TItemPickEdit(tsGeneral);
    edFiller->setObjectName(QStringLiteral("edFiller"));
    edFiller->setPlaceholderText(_("Select..."));
    group->addRow(_("Filler item:"), edFiller);

    tsContent = new QWidget(pcMain);
    tsContent->setObjectName(QStringLiteral("tsContent"));
    auto* content = new QVBoxLayout(tsContent);
    tcRegion = new QTabBar(tsContent);
    tcRegion->setObjectName(QStringLiteral("tcRegion"));
    tcRegion->setExpanding(false);
    if (const Ref<IStrings> regions
        = iInstance ? iInstance->GetEffectiveRegionNames(false) : Ref<IStrings>())
        for (int i = 0; i < regions->GetCount(); ++i)
            tcRegion->addTab(regions->GetItem(i));
    content->addWidget(tcRegion);
    auto* subPlaylist = new QGroupBox(_("Sub-Playlist"), tsContent);
    subPlaylist->setObjectName(QStringLiteral("gbCategory"));
    auto* subPlaylistLayout = new QVBoxLayout(subPlaylist);
    cbCategory = new QComboBox(subPlaylist);
    cbCategory->setObjectName(QStringLiteral("cbCategory"));
    FillSubPlaylistComboBox(fEditData.SubPlaylists, cbCategory, 0);
    subPlaylistLayout->addWidget(cbCategory);
    content->addWidget(subPlaylist);
    content->addStretch(1);
    pcMain->addTab(tsContent, _("Content"));

    connect(tcRegion, &QTabBar::currentChanged, this, [this] { ShowRegion(); });
    // Only the user's choice replaces a region's stored index.
    connect(cbCategory, &QComboBox::activated, this, [this](int iIndex) {
        const int region = tcRegion->currentIndex() + 1;
        if (region >= 1 && region <= 255)
            fSubPlaylist[std::size_t(region)] = iIndex;
    });
    connect(edFiller, &TItemPickEdit::PickRequested, this,
        [this] { SelectItemForEdit(Instance(), fDBAccess, edFiller, fFiller); });
    connect(edFiller, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(fDBAccess, edFiller, fFiller); });
}

TRegionContainerDBTemplateItemConfigForm::~TRegionContainerDBTemplateItemConfigForm() = default;

void TRegionContainerDBTemplateItemConfigForm::ShowRegion()
{
    const int region = tcRegion->currentIndex() + 1;
    if (region < 1 || region > 255) {
        cbCategory->setCurrentIndex(-1);
        return;
    }
    cbCategory->setCurrentIndex(
        std::clamp(fSubPlaylist[std::size_t(region)], -1, cbCategory->count() - 1));
}

void TRegionContainerDBTemplateItemConfigForm::DoLoad()
{
    TBaseDBTemplateItemConfigForm::DoLoad();
    const auto item = Supports<IRegionContainerDBTemplateItem>(EditedObject());
    if (!item)
        return;
    for (int region = 1; region <= 255; ++region)
        fSubPlaylist[std::size_t(region)] = item->GetSubPlaylist(std::uint8_t(region));
    edTitle->setText(item->GetTitle());
    edArtist->setText(item->GetArtist());
    ShowItemType(cbItemType, item->GetItemType());
    cbAutoFillMethod->setCurrentIndex(
        std::clamp(static_cast<int>(item->GetAutoFillMethod()), 0, cbAutoFillMethod->count() - 1));
    fFiller = item->GetFiller();
    ShowRegion();
    ShowItemInEdit(fDBAccess, edFiller, fFiller);
}

void TRegionContainerDBTemplateItemConfigForm::DoSave()
{
    TBaseDBTemplateItemConfigForm::DoSave();
    const auto item = Supports<IRegionContainerDBTemplateItem>(EditedObject());
    if (!item)
        return;
    for (int region = 1; region <= 255; ++region)
        item->SetSubPlaylist(std::uint8_t(region), fSubPlaylist[std::size_t(region)]);
    item->SetTitle(edTitle->text());
    item->SetArtist(edArtist->text());
    item->SetItemType(ChosenItemType(cbItemType));
    item->SetAutoFillMethod(
        static_cast<TAutoFillMethod>(std::max(0, cbAutoFillMethod->currentIndex())));
    item->SetFiller(fFiller);
}
