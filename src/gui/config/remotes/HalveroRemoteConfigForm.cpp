/*
 * Fills the shared console dialog with this desk's colours, options, signals and channels, and
 * adds an "Advanced" page. The base constructor receives the lists from two local helpers; loading
 * and saving then run the base step, the cartwall, the advanced settings and the record. The
 * record stays in fConfigData between load and save, and the pages are shown from it and taken
 * back into it.
 */
#include "gui/config/remotes/HalveroRemoteConfigForm.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QStringList HalveroColorCaptions()
{
    QStringList result;
    // The position in the list equals the enum value, so the order must not be changed or sorted.
    for (int c = 0; c < TEnum<THalveroColor>::Count(); ++c)
        result.append(TEnum<THalveroColor>::ToCaption(THalveroColor(c)));
    return result;
}

QStringList SignalNumbers()
{
    QStringList result;
    // Signals are numbered from 1, so entry 0 of the list reads "1".
    for (int s = 1; s <= HalveroSignalCount; ++s)
        result.append(QString::number(s));
    return result;
}

} // namespace

const TConfigFormClass& THalveroRemoteConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<THalveroRemoteConfigForm>("THalveroRemoteConfigForm",
            TBaseRemoteConfigForm::Class(), { IHalveroRemote::IID }, "K&V Halvero Configuration");
    return sClass;
}

THalveroRemoteConfigForm::THalveroRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConsoleRemoteConfigForm(iOwner, iInstance, iObject, iContext, &Class(),
        HalveroColorCaptions(), HalveroPlayerOptionCount, _("SW #"), SignalNumbers(), false)
{
    setWindowTitle(_("K&V Halvero Configuration"));
    QStringList channels;
    for (int k = 1; k <= HalveroUSBChannelCount; ++k)
        channels.append(QStringLiteral("USB %1").arg(k));
    SetChannelItems(channels);

    tsAdvanced = AddPage(QStringLiteral("tsAdvanced"), _("Advanced"));
    auto* advanced = new QFormLayout;
    static_cast<QVBoxLayout*>(tsAdvanced->layout())->addLayout(advanced);
    edTimeout = new QLineEdit(tsAdvanced);
    edTimeout->setObjectName(QStringLiteral("edTimeout"));
    // The validator limits what can be typed to 0 to 60000; setText in DoLoad is not checked by
    // it.
    edTimeout->setValidator(new QIntValidator(0, 60000, edTimeout));
    advanced->addRow(_("Read timeout (ms):"), edTimeout);
    cbEnableLogging = new QCheckBox(_("Enable debug log file"), tsAdvanced);
    cbEnableLogging->setObjectName(QStringLiteral("cbEnableLogging"));
    tsAdvanced->layout()->addWidget(cbEnableLogging);
    static_cast<QVBoxLayout*>(tsAdvanced->layout())->addStretch(1);
}

THalveroRemoteConfigForm::~THalveroRemoteConfigForm() = default;

void THalveroRemoteConfigForm::DoLoad()
{
    TBaseConsoleRemoteConfigForm::DoLoad();
    const Ref<IHalveroRemote> remote = Supports<IHalveroRemote>(EditedObject());
    if (!remote)
        return;
    ShowCartwall(remote);
    // The remote's read mode is the number this dialog presents as the time-out in milliseconds.
    edTimeout->setText(QString::number(remote->GetReadMode()));
    cbEnableLogging->setChecked(remote->GetEnableLogging());
    fConfigData = remote->GetConfigData();
    ShowRecord(fConfigData);
}

void THalveroRemoteConfigForm::DoSave()
{
    TBaseConsoleRemoteConfigForm::DoSave();
    const Ref<IHalveroRemote> remote = Supports<IHalveroRemote>(EditedObject());
    if (!remote)
        return;
    TakeCartwall(remote);
    bool ok = false;
    // An empty edit fails the conversion and leaves the remote's time-out as it is; "250" sets
    // 250.
    if (const std::int32_t timeout = edTimeout->text().toInt(&ok); ok)
        remote->SetReadMode(timeout);
    remote->SetEnableLogging(cbEnableLogging->isChecked());
    // The record taken from the pages starts from the loaded copy, so whatever TakeRecord does not
    // touch goes back to the remote as it came.
    TakeRecord(fConfigData);
    remote->SetConfigData(fConfigData);
}
