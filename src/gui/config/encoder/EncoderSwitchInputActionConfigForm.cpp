#include "gui/config/encoder/EncoderSwitchInputActionConfigForm.h"

#include "encoder/EncoderActions.h"

#include "core/EnumRoutines.h"
#include "core/SerializableIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TEncoderSwitchInputActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TEncoderSwitchInputActionConfigForm>(
        "TEncoderSwitchInputActionConfigForm", TBaseActionConfigForm::Class(),
        { IEncoderSwitchInputAction::IID });
    return sClass;
}

TEncoderSwitchInputActionConfigForm::TEncoderSwitchInputActionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseActionConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    auto* page = new QWidget(pcMain);
    page->setObjectName(QStringLiteral("tsSettings"));
    auto* column = new QVBoxLayout(page);
    auto* group = new QGroupBox(_("Switch"), page);
    group->setObjectName(QStringLiteral("gbSwitch"));
    auto* rows = new QFormLayout(group);
    // The inputs in the order of their values, which the box stands for.
    cbInput = new QComboBox(group);
    cbInput->setObjectName(QStringLiteral("cbInput"));
    const TEnumTypeInfo& inputs = EnumTypeInfo<TEncoderInput>();
    for (int i = 0; i < kEncoderInputCount; ++i)
        cbInput->addItem(_(EnumValueToCaption(&inputs, i)));
    fLinks.append({ cbInput, { QStringLiteral("Input"), {}, {} } });
    rows->addRow(_("Input:"), cbInput);
    auto* state = new QHBoxLayout;
    rbOn = new QRadioButton(_("on"), group);
    rbOn->setObjectName(QStringLiteral("rbOn"));
    rbOff = new QRadioButton(_("off"), group);
    rbOff->setObjectName(QStringLiteral("rbOff"));
    state->addWidget(rbOn);
    state->addWidget(rbOff);
    state->addStretch(1);
    rows->addRow(_("New State:"), state);
    column->addWidget(group);
    column->addStretch(1);
    pcMain->insertTab(0, page, _("Settings"));
    pcMain->setCurrentIndex(0);
}

void TEncoderSwitchInputActionConfigForm::DoLoad()
{
    TBaseActionConfigForm::DoLoad();
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
    if (const Ref<IEncoderSwitchInputAction> action
        = Supports<IEncoderSwitchInputAction>(EditedObject())) {
        const bool on = action->GetNewState();
        rbOn->setChecked(on);
        rbOff->setChecked(!on);
    }
}

void TEncoderSwitchInputActionConfigForm::DoSave()
{
    TBaseActionConfigForm::DoSave();
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
    if (const Ref<IEncoderSwitchInputAction> action
        = Supports<IEncoderSwitchInputAction>(EditedObject()))
        action->SetNewState(rbOn->isChecked());
}
