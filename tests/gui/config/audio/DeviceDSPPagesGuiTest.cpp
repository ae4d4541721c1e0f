// The silence detector's dialog and the devices' "Sound Processing" page as windows on
// real objects: the detection settings and both action lists are taken over on OK and
// left alone on Cancel; the page lists only devices with a chain, each on its kind's
// tab, by sort order and then by name with numbers compared as numbers, shows the
// chosen device's chain and saves the chain of every device.

#include "AudioConfigInstance.h"

#include "gui/config/audio/BassAudioDeviceDSPPluginsConfigPageForm.h"
#include "gui/config/audio/BassDSPPluginsConfigPageForm.h"
#include "gui/config/audio/SilenceDetectorDSPPluginConfigForm.h"

#include "gui/framework/EditActionListForm.h"

#include "audio/AmplificationDSPPlugin.h"
#include "audio/AudioDeviceList.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassRecordDevice.h"
#include "audio/SilenceDetectorDSPPlugin.h"

#include "app/actions/ActionClasses.h"
#include "app/actions/ActionsIntf.h"
#include "app/actions/DummyAction.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Action lists of the real kind, as the program's factory makes them.
class TActionListFactory : public TFactoryStub {
public:
    // Points at the owner's reference and holds none itself, so the factory does not keep the
    // instance alive. It must be set before CreateActionList, which uses it unchecked.
    const Ref<IInstanceData>* Instance = nullptr;
    Ref<IActionList> CreateActionList() override { return CreateTActionList(*Instance); }
};

// The audio test instance with device lists of the test's own.
class TDeviceInstance : public TAudioConfigInstance {
public:
    // Puts the factory in place while the instance is being built, so it is there before the
    // fixture calls Start.
    TDeviceInstance()
    {
        fLists.Instance = &Self();
        UseFactory(&fLists);
    }
    Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType iType) override
    {
        // Every type other than adtPlayback gets the recording list. Both are null until a test
        // assigns them, so a test that opens the device page has to set them first.
        return iType == adtPlayback ? fPlayback : fRecording;
    }
    Ref<IAudioDeviceList> fPlayback;
    Ref<IAudioDeviceList> fRecording;
    TActionListFactory fLists;
};

class DeviceDSPPagesGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    DeviceDSPPagesGuiTest()
    {
        // The action classes are registered with the same factory that makes the action lists, and
        // before the instance starts.
        RegisterActionClasses(fInstance.fLists);
        fInstance.Start(true);
    }

    TDeviceInstance fInstance;
};

} // namespace

TEST_F(DeviceDSPPagesGuiTest, SilenceDetectorSettingsAndActionsAreTakenOverOnOKOnly)
{
    Ref<TSilenceDetectorDSPPlugin> plugin(NewObject<TSilenceDetectorDSPPlugin>(fInstance.Self()));
    // The dialog is opened twice on the same plugin, once for Cancel and once for OK, and the
    // second opening must start from unchanged settings.
    auto open = [&] {
        return std::unique_ptr<TSilenceDetectorDSPPluginConfigForm>(
            TBaseConfigForm::New<TSilenceDetectorDSPPluginConfigForm>(
                nullptr, fInstance.Self(), Ref<IInterface>(plugin.get()), nullptr));
    };
    auto form = open();
    EXPECT_EQ(form->udThreshold->value(), -20);
    EXPECT_EQ(form->udDuration->value(), 10);
    form->udThreshold->setFocus();
    form->udThreshold->selectAll();
    // The letter is typed over the selected number, so nothing valid is left in the box when
    // Return is pressed.
    QTest::keyClicks(form->udThreshold, QStringLiteral("x"));
    QTest::keyClick(form->udThreshold, Qt::Key_Return);
    EXPECT_EQ(form->udThreshold->value(), -20) << "not a number: the value stays";
    form->udThreshold->setValue(-42);
    form->udDuration->setValue(30);
    // This is the form's own list and not the plugin's: the action added here must not show up in
    // the plugin after Cancel.
    form->fSilenceActionsForm->ActionList()->Add(
        Ref<IAction>(NewObject<TDummyAction>(fInstance.Self())));
    form->CancelClick();
    // The form is destroyed before the plugin is read, so the checks also cover anything that
    // closing it might still write.
    form.reset();
    EXPECT_EQ(plugin->GetThreshold(), -20);
    EXPECT_EQ(plugin->GetSilenceActions()->GetCount(), 0) << "Cancel leaves the lists";

    form = open();
    form->udThreshold->setValue(-42);
    form->udDuration->setValue(30);
    form->fSilenceActionsForm->ActionList()->Add(
        Ref<IAction>(NewObject<TDummyAction>(fInstance.Self())));
    // Two recovery actions against one silence action: with unequal counts, lists stored the wrong
    // way round would be noticed.
    form->fRecoveryActionsForm->ActionList()->Add(
        Ref<IAction>(NewObject<TDummyAction>(fInstance.Self())));
    form->fRecoveryActionsForm->ActionList()->Add(
        Ref<IAction>(NewObject<TDummyAction>(fInstance.Self())));
    form->OkClick();
    form.reset();
    EXPECT_EQ(plugin->GetThreshold(), -42);
    EXPECT_EQ(plugin->GetDuration(), 30);
    EXPECT_EQ(plugin->GetSilenceActions()->GetCount(), 1);
    EXPECT_EQ(plugin->GetRecoveryActions()->GetCount(), 2);
}

TEST_F(DeviceDSPPagesGuiTest, SoundProcessingPageListsTheChainsAndSavesEveryDevice)
{
    const Ref<IInstanceData>& instance = fInstance.Self();
    Ref<TAudioDeviceList> playback(NewObject<TAudioDeviceList>(instance, adtPlayback));
    Ref<TAudioDeviceList> recording(NewObject<TAudioDeviceList>(instance, adtRecording));
    struct TDevice {
        const char* ID;
        const char* Name;
        std::int32_t SortOrder;
    };
    // The devices are added in an order that differs from the one expected. Zone comes first by
    // its sort order 0; the other two share 1 and go by name, where 9 comes before 10 as a number
    // although "10" sorts before "9" as text.
    for (const TDevice& d : { TDevice { "out:10", "Output 10", 1 },
             TDevice { "out:9", "Output 9", 1 }, TDevice { "out:z", "Zone", 0 } })
        playback->Add(Ref<IInterface>(NewObject<TBassPlaybackDevice>(instance,
            Ref<IBassMixerProvider>(), 0, 2, 1, QStringLiteral("TEST"), QString::fromLatin1(d.ID),
            QString::fromLatin1(d.Name), QString(), d.SortOrder)));
    recording->Add(Ref<IInterface>(
        NewObject<TBassRecordDevice>(instance, Ref<IRecordDeviceAccess>(), 0, 2, 1, false,
            QStringLiteral("TEST"), QStringLiteral("in:1"), QStringLiteral("Mic"), QString(), 0)));
    // The lists must be in place before the page is made, because it fills its tabs and device box
    // from them.
    fInstance.fPlayback = playback;
    fInstance.fRecording = recording;

    std::unique_ptr<TBassAudioDeviceDSPPluginsConfigPageForm> page(
        TBaseConfigPageForm::New<TBassAudioDeviceDSPPluginsConfigPageForm>(
            nullptr, true, instance));
    ASSERT_EQ(page->tcDeviceType->count(), 2);
    EXPECT_EQ(page->tcDeviceType->tabText(0), "Playback");
    QStringList names;
    for (int i = 0; i < page->cbDevice->count(); ++i)
        names << page->cbDevice->itemText(i);
    EXPECT_EQ(names, QStringList({ "Zone", "Output 9", "Output 10" }));

    // The chosen device's own chain, live: a plugin added here runs in that device.
    page->cbDevice->setCurrentIndex(2);
    // The box and the list count differently: entry 2 of the sorted box is Output 10, which was
    // added first and so is device 0 of the list.
    const Ref<IBassStreamDSPPluginProvider> chosen
        = Supports<IBassStreamDSPPluginProvider>(playback->GetAudioDevice(0));
    // Compares the objects themselves and not their contents: the page has to work on the device's
    // own chain, since edits to a copy would not be heard.
    EXPECT_EQ(page->fListPage->ConfigList().get(),
        Supports<IConfigObjectList>(chosen->GetDSPPlugins()).get());
    // Goes straight into the device's chain, past the page, and must still be saved below.
    chosen->GetDSPPlugins()->Add(Ref<IInterface>(NewObject<TAmplificationDSPPlugin>(instance)));

    // Leaves the recording tab in front, so the save that follows has to reach playback devices
    // that are not on show.
    page->tcDeviceType->setCurrentIndex(1);
    ASSERT_EQ(page->cbDevice->count(), 1);
    EXPECT_EQ(page->cbDevice->itemText(0), "Mic");

    page->SaveSettings();
    // The section name is put together from the kind of device, its ID and the plugin's place in
    // the chain, counted from 0: Playback, out:10 and DSPPlugin0.
    EXPECT_EQ(fInstance.Saved(QStringLiteral("Playback_out:10_DSPPlugin0"), QStringLiteral("Type")),
        "Amplification");
    EXPECT_EQ(fInstance.Saved(QStringLiteral("Playback_out:9_DSPPlugin0"), QStringLiteral("Type")),
        "<absent>")
        << "an empty chain writes no section";
}
