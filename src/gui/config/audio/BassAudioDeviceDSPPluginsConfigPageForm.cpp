/*
 * Lets the user pick a device by kind and name and shows its processing chain on an embedded list
 * page. The constructor collects the devices once into fDevices, by type; a tab change refills the
 * combo box from there, and a device change hands the chosen chain to the embedded page. That page
 * works on the live chain, so there is nothing to apply here, and SaveSettings writes the chains
 * as they stand.
 */
#include "gui/config/audio/BassAudioDeviceDSPPluginsConfigPageForm.h"

#include "gui/config/audio/AudioConfigPageClass.h"
#include "gui/config/audio/BassDSPPluginsConfigPageForm.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "audio/BassDSPPluginIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/StringsAdapter.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Gives null when the device does not offer chains or has none. The constructor uses this as its
// filter.
Ref<IBassDSPPluginList> ChainOf(const Ref<IAudioDevice>& iDevice)
{
    const Ref<IBassStreamDSPPluginProvider> provider
        = Supports<IBassStreamDSPPluginProvider>(iDevice);
    return provider ? provider->GetDSPPlugins() : nullptr;
}

} // namespace

const TConfigPageClass& TBassAudioDeviceDSPPluginsConfigPageForm::Class()
{
    static const TConfigPageClass sClass
        = AudioConfigPageClass<TBassAudioDeviceDSPPluginsConfigPageForm>(
            "TBassAudioDeviceDSPPluginsConfigPageForm", "Sound Processing", 401,
            "Audio Settings\\Sound Processing");
    return sClass;
}

TBassAudioDeviceDSPPluginsConfigPageForm::TBassAudioDeviceDSPPluginsConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    tcDeviceType = new QTabBar(pnlMain);
    tcDeviceType->setObjectName(QStringLiteral("tcDeviceType"));
    tcDeviceType->setExpanding(false);
    layout->addWidget(tcDeviceType);
    cbDevice = new QComboBox(pnlMain);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    cbDevice->setMaxVisibleItems(32);
    layout->addWidget(cbDevice);
    fListPage = TBaseConfigPageForm::New<TBassDSPPluginsConfigPageForm>(pnlMain, iRuntime, iInstance);
    layout->addWidget(fListPage, 1);

    const TEnumTypeInfo& types = EnumTypeInfo<TAudioDeviceType>();
    // The enum value serves both as tab index and as index into the two-element fDevices, so
    // adtPlayback and adtRecording have to be 0 and 1.
    for (int type = adtPlayback; type <= adtRecording; ++type) {
        tcDeviceType->addTab(_(EnumValueToCaption(&types, type)));
        const Ref<IAudioDeviceList> list
            = iInstance ? iInstance->GetAudioDevices(static_cast<TAudioDeviceType>(type)) : nullptr;
        std::vector<Ref<IAudioDevice>>& devices = fDevices[static_cast<std::size_t>(type)];
        // Testing the list in the condition covers a missing instance or list: the tab is still
        // added and simply has no devices.
        for (std::int32_t i = 0; list && i < list->GetCount(); ++i) {
            const Ref<IAudioDevice> device = list->GetAudioDevice(i);
            if (ChainOf(device))
                devices.push_back(device);
        }
        std::stable_sort(devices.begin(), devices.end(),
            [](const Ref<IAudioDevice>& a, const Ref<IAudioDevice>& b) {
                if (a->GetSortOrder() != b->GetSortOrder())
                    return a->GetSortOrder() < b->GetSortOrder();
                return CompareTextNatural(a->GetDisplayName(), b->GetDisplayName()) < 0;
            });
    }
    // Connected only now because QTabBar makes the first added tab current and signals it, at a
    // time when fDevices is not filled yet. The call to TypeChanged below does the first filling
    // instead.
    connect(tcDeviceType, &QTabBar::currentChanged, this, [this] { TypeChanged(); });
    connect(cbDevice, &QComboBox::currentIndexChanged, this, [this] { DeviceChanged(); });
    TypeChanged();
}

// The embedded page goes first: it observes the chain shown.
TBassAudioDeviceDSPPluginsConfigPageForm::~TBassAudioDeviceDSPPluginsConfigPageForm()
{
    // Left to its parent, the page would be deleted in the base class destructor, after fDevices
    // has released its devices. Deleting a child also removes it from its parent, so it is not
    // deleted twice.
    delete fListPage;
}

void TBassAudioDeviceDSPPluginsConfigPageForm::TypeChanged()
{
    const int type = std::max(0, tcDeviceType->currentIndex());
    // Clearing and refilling the box would otherwise call DeviceChanged for passing states; the
    // single call at the end replaces those.
    const QSignalBlocker quiet(cbDevice);
    cbDevice->clear();
    for (const Ref<IAudioDevice>& device : fDevices[static_cast<std::size_t>(type)])
        cbDevice->addItem(device->GetDisplayName());
    // Without devices the index is -1, which DeviceChanged turns into an empty list.
    cbDevice->setCurrentIndex(cbDevice->count() > 0 ? 0 : -1);
    DeviceChanged();
}

void TBassAudioDeviceDSPPluginsConfigPageForm::DeviceChanged()
{
    const int type = std::max(0, tcDeviceType->currentIndex());
    const std::vector<Ref<IAudioDevice>>& devices = fDevices[static_cast<std::size_t>(type)];
    const int index = cbDevice->currentIndex();
    // An index out of range passes an empty reference, so the embedded page drops the chain shown
    // before.
    fListPage->SetList(index >= 0 && index < static_cast<int>(devices.size())
            ? Ref<IBaseList>(ChainOf(devices[static_cast<std::size_t>(index)]).get())
            : Ref<IBaseList>());
}

void TBassAudioDeviceDSPPluginsConfigPageForm::SaveSettings()
{
    const Ref<IConfiguration> config = Instance() ? Instance()->GetConfig() : nullptr;
    if (!config)
        return;
    const TEnumTypeInfo& types = EnumTypeInfo<TAudioDeviceType>();
    for (int type = adtPlayback; type <= adtRecording; ++type)
        for (const Ref<IAudioDevice>& device : fDevices[static_cast<std::size_t>(type)])
            if (const Ref<IBassDSPPluginList> chain = ChainOf(device))
                config->WriteMultiSectionValues(QStringLiteral("bass"),
                    QStringLiteral("%1_%2_DSPPlugin")
                        .arg(EnumValueToCaption(&types, type), device->GetID()),
                    chain->GetConfig());
}
