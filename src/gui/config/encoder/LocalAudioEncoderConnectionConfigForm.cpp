#include "gui/config/encoder/LocalAudioEncoderConnectionConfigForm.h"

#include "encoder/LocalAudioEncoderConnection.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "audio/BassPlaybackDeviceIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The device class of the encoder's own playback devices.
const QString kEncoderDeviceClass = QStringLiteral("Encoder");

} // namespace

const TConfigFormClass& TLocalAudioEncoderConnectionConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TLocalAudioEncoderConnectionConfigForm>(
            "TLocalAudioEncoderConnectionConfigForm", TBaseEncoderConnectionConfigForm::Class(),
            { ILocalAudioEncoderConnection::IID });
    return sClass;
}

TLocalAudioEncoderConnectionConfigForm::TLocalAudioEncoderConnectionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseEncoderConnectionConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    auto* tab = new QWidget(pgcPages);
    tab->setObjectName(QStringLiteral("tsGeneral"));
    auto* layout = new QVBoxLayout(tab);
    auto* group = new QGroupBox(_("Playback Device"), tab);
    auto* rows = new QVBoxLayout(group);
    cbDevice = new QComboBox(group);
    cbDevice->setObjectName(QStringLiteral("cbDevice"));
    rows->addWidget(cbDevice);
    layout->addWidget(group);
    layout->addStretch(1);
    pgcPages->insertTab(0, tab, _("General"));
    pgcPages->setCurrentIndex(0);

    const Ref<IPlaybackDeviceList> devices = iInstance ? iInstance->GetPlaybackDevices() : nullptr;
    for (std::int32_t i = 0; devices && i < devices->GetCount(); ++i) {
        const Ref<IPlaybackDevice> device = devices->GetItem(i);
        const Ref<IAudioDevice> audio = Supports<IAudioDevice>(device);
        if (!Supports<IBassPlaybackDevice>(device) || !audio
            || audio->GetDeviceClass() == kEncoderDeviceClass)
            continue;
        cbDevice->addItem(audio->GetDisplayName());
        fDeviceIDs << audio->GetID();
    }
}

void TLocalAudioEncoderConnectionConfigForm::DoLoad()
{
    TBaseEncoderConnectionConfigForm::DoLoad();
    const Ref<ILocalAudioEncoderConnection> connection
        = Supports<ILocalAudioEncoderConnection>(EditedObject());
    if (!connection)
        return;
    const QString stored = connection->GetPlaybackDevice();
    int index = fDeviceIDs.indexOf(stored);
    if (index < 0 && !stored.isEmpty()) {
        cbDevice->addItem(_("%1 (not present)").arg(stored));
        fDeviceIDs << stored;
        index = int(fDeviceIDs.size()) - 1;
    }
    cbDevice->setCurrentIndex(index < 0 ? 0 : index);
}

void TLocalAudioEncoderConnectionConfigForm::DoSave()
{
    TBaseEncoderConnectionConfigForm::DoSave();
    const Ref<ILocalAudioEncoderConnection> connection
        = Supports<ILocalAudioEncoderConnection>(EditedObject());
    const int index = cbDevice->currentIndex();
    if (connection && index >= 0 && index < fDeviceIDs.size())
        connection->SetPlaybackDevice(fDeviceIDs[index]);
}
