/*
 * Offers the ad blocks in a combo box whose index is the block number minus one. FormCreate
 * fetches the station's configuration, fills the box with names and then lets the base form
 * continue; DoLoad and DoSave convert between index and block number.
 */
#include "gui/database/dialogs/AdvertisingDBTemplateItemConfigForm.h"

#include "gui/framework/ProgressFormIndicator.h"

#include "db/intf/DBAccessIntf.h"
#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBTemplateIntf.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>

#include <algorithm>

const TConfigFormClass& TAdvertisingDBTemplateItemConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TAdvertisingDBTemplateItemConfigForm>(
        "TAdvertisingDBTemplateItemConfigForm", TBaseDBTemplateItemConfigForm::Class(),
        { IAdvertisingDBTemplateItem::IID });
    return sClass;
}

TAdvertisingDBTemplateItemConfigForm::TAdvertisingDBTemplateItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDBTemplateItemConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* block = AddGeneralGroup(QStringLiteral("gbBlock"), _("Block"));
    cbBlock = new QComboBox;
    cbBlock->setObjectName(QStringLiteral("cbBlock"));
    cbBlock->setMinimumWidth(240);
    block->addRow(_("Block:"), cbBlock);
}

// Needs the complete TDBAdvertisingConfig for the unique_ptr member, which the header only
// forward-declares.
TAdvertisingDBTemplateItemConfigForm::~TAdvertisingDBTemplateItemConfigForm() = default;

void TAdvertisingDBTemplateItemConfigForm::FormCreate()
{
    QString json;
    if (fDBAccess) {
        const Ref<IDBAccess> access = fDBAccess;
        const QString station = fEditData.Station;
        try {
            TProgressFormIndicator progress(Instance(), _("Advertising"), false, acAlways, this);
            // The work uses only local variables, not members of the form, because it runs off the
            // main thread.
            progress.Run([&](const Ref<IProgressIndicator>&) {
                json = access->GetStationConfigValue(
                    station, QStringLiteral("AdvertisingConfig"), QString());
            });
        } catch (const std::exception&) {
            // The blocks keep their generic names.
            json.clear();
        }
    }
    // Created even when json is empty, so the loop below can ask it for names in every case.
    fAdConfig = std::make_unique<TDBAdvertisingConfig>(Instance(), json);
    for (int n = 1; n <= kBlockCount; ++n)
        cbBlock->addItem(fAdConfig->GetBlockName(n, true));
    // Comes last because the list has to be filled before the base step; with no entries the upper
    // bound of the clamp in DoLoad would be -1, below its lower one.
    TBaseDBTemplateItemConfigForm::FormCreate();
}

void TAdvertisingDBTemplateItemConfigForm::DoLoad()
{
    TBaseDBTemplateItemConfigForm::DoLoad();
    // Block 5 selects index 4. A stored 200 gives 199, clamped to 127, which is block 128; a
    // stored 0 gives -1, clamped to 0, which is block 1.
    if (const auto item = Supports<IAdvertisingDBTemplateItem>(EditedObject()))
        cbBlock->setCurrentIndex(std::clamp(item->GetBlock() - 1, 0, cbBlock->count() - 1));
}

void TAdvertisingDBTemplateItemConfigForm::DoSave()
{
    TBaseDBTemplateItemConfigForm::DoSave();
    if (const auto item = Supports<IAdvertisingDBTemplateItem>(EditedObject()))
        item->SetBlock(cbBlock->currentIndex() + 1);
}
