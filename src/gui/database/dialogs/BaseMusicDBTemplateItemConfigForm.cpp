/*
 * Adds a block number to the base form as a spin box, loaded and saved after the base steps
 * through IMusicDBTemplateItem.
 */
#include "gui/database/dialogs/BaseMusicDBTemplateItemConfigForm.h"

#include "scheduler/model/DBTemplateIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QSpinBox>

const TConfigFormClass& TBaseMusicDBTemplateItemConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TBaseMusicDBTemplateItemConfigForm>(
        "TBaseMusicDBTemplateItemConfigForm", TBaseDBTemplateItemConfigForm::Class(),
        { IMusicDBTemplateItem::IID });
    return sClass;
}

TBaseMusicDBTemplateItemConfigForm::TBaseMusicDBTemplateItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDBTemplateItemConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* group = AddGeneralGroup(QStringLiteral("gbBlock"), _("Block"));
    // The spin box takes digits only and keeps its value when the text is not a number.
    udBlock = new QSpinBox(tsGeneral);
    udBlock->setObjectName(QStringLiteral("udBlock"));
    // QSpinBox forces values into this range, also those set by code: a stored block of 0 shows as
    // 1 and one of 40000 as 32767, and saving writes the number shown.
    udBlock->setRange(1, 32767);
    udBlock->setValue(1);
    group->addRow(_("Block number:"), udBlock);
}

TBaseMusicDBTemplateItemConfigForm::~TBaseMusicDBTemplateItemConfigForm() = default;

void TBaseMusicDBTemplateItemConfigForm::DoLoad()
{
    TBaseDBTemplateItemConfigForm::DoLoad();
    // An object without the music interface leaves the box at 1, and DoSave then skips the block
    // as well.
    if (const auto item = Supports<IMusicDBTemplateItem>(EditedObject()))
        udBlock->setValue(item->GetBlock());
}

void TBaseMusicDBTemplateItemConfigForm::DoSave()
{
    TBaseDBTemplateItemConfigForm::DoSave();
    if (const auto item = Supports<IMusicDBTemplateItem>(EditedObject()))
        item->SetBlock(udBlock->value());
}
