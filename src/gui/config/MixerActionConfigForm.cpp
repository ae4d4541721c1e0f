#include "gui/config/MixerActionConfigForm.h"

#include "app/actions/ActionsIntf.h"

#include "platform/mixer/AlsaMixer.h"

#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSignalBlocker>
#include <QTabWidget>

#include <algorithm>

const TConfigFormClass& TMixerActionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TMixerActionConfigForm>(
        "TMixerActionConfigForm", TBaseActionConfigForm::Class(), { IBaseMixerAction::IID });
    return sClass;
}

TMixerActionConfigForm::TMixerActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseActionConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    auto* page = new QWidget(pcMain);
    page->setObjectName(QStringLiteral("tsMixer"));
    pcMain->insertTab(0, page, _("Mixer"));
    pcMain->setCurrentIndex(0);
    auto* layout = new QFormLayout(page);
    layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    cbDevice = new QComboBox(page);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    cbDevice->setMinimumWidth(260);
    for (std::int32_t i = 0, count = alsamixer::DeviceCount(); i < count; ++i) {
        const std::unique_ptr<alsamixer::TMixerDevice> device = alsamixer::OpenDevice(i);
        cbDevice->addItem(
            device ? QString::fromStdString(device->ProductName()) : _("Card %1").arg(i + 1));
    }
    layout->addRow(_("Device:"), cbDevice);
    cbDestination = new QComboBox(page);
    cbDestination->setObjectName(QStringLiteral("cbDestination"));
    layout->addRow(_("Destination:"), cbDestination);
    cbSource = new QComboBox(page);
    cbSource->setObjectName(QStringLiteral("cbSource"));
    layout->addRow(_("Source:"), cbSource);
    connect(cbDevice, &QComboBox::currentIndexChanged, this, [this] { ShowDestinations(0, -1); });
    connect(cbDestination, &QComboBox::currentIndexChanged, this, [this] { ShowSources(-1); });
}

void TMixerActionConfigForm::ShowDestinations(int iDestination, int iSource)
{
    const QSignalBlocker block(cbDestination);
    cbDestination->clear();
    fControls.clear();
    if (cbDevice->currentIndex() >= 0)
        if (const std::unique_ptr<alsamixer::TMixerDevice> device
            = alsamixer::OpenDevice(cbDevice->currentIndex()))
            for (std::int32_t i = 0, count = device->DestinationCount(); i < count; ++i)
                fControls.push_back(device->LineName(i));
    for (const std::string& name : fControls)
        cbDestination->addItem(QString::fromStdString(name));
    cbDestination->setCurrentIndex(std::min(iDestination, cbDestination->count() - 1));
    ShowSources(iSource);
}

void TMixerActionConfigForm::ShowSources(int iSource)
{
    cbSource->clear();
    cbSource->addItem(_("(All channels)"));
    if (cbDestination->currentIndex() >= 0)
        for (const std::string& name : fControls)
            cbSource->addItem(QString::fromStdString(name));
    const int entry = iSource + 1;
    cbSource->setCurrentIndex(entry >= 0 && entry < cbSource->count() ? entry : -1);
}

void TMixerActionConfigForm::DoLoad()
{
    TBaseActionConfigForm::DoLoad();
    const Ref<IBaseMixerAction> action = Supports<IBaseMixerAction>(EditedObject());
    if (!action)
        return;
    {
        const QSignalBlocker block(cbDevice);
        const int device = action->GetDevice();
        cbDevice->setCurrentIndex(device >= 0 && device < cbDevice->count() ? device : -1);
    }
    ShowDestinations(std::max(action->GetDestination(), 0), action->GetSource());
}

void TMixerActionConfigForm::DoSave()
{
    TBaseActionConfigForm::DoSave();
    const Ref<IBaseMixerAction> action = Supports<IBaseMixerAction>(EditedObject());
    if (!action)
        return;
    if (cbDevice->currentIndex() >= 0)
        action->SetDevice(cbDevice->currentIndex());
    if (cbDestination->currentIndex() >= 0)
        action->SetDestination(cbDestination->currentIndex());
    if (cbSource->currentIndex() >= 0)
        action->SetSource(cbSource->currentIndex() - 1);
}
