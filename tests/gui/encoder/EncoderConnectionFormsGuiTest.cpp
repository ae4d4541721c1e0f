// The encoder connections' dialogs on real connections of a real encoder: each loads and
// saves without changing what it was not told to (a bit rate outside the list, regions
// the list does not show), the format list of a connection that allows fewer formats maps
// back, the regions tab follows the encoder's region count, and the aircheck dialog hands
// its format copy over only on save; the streaming servers' dialogs save untouched exactly
// what they loaded, mask the password and write what is typed; the local playback dialog
// keeps a device that is not present.

#include "EncoderWindowFixture.h"

#include "gui/config/encoder/AircheckEncoderConnectionConfigForm.h"
#include "gui/config/encoder/IcecastEncoderConnectionConfigForm.h"
#include "gui/config/encoder/InternalServerEncoderConnectionConfigForm.h"
#include "gui/config/encoder/LocalAudioEncoderConnectionConfigForm.h"
#include "gui/config/encoder/ShoutcastEncoderConnectionConfigForm.h"

#include "gui/framework/ConfigObjectListConfigPageForm.h"

#include "encoder/AircheckEncoderConnection.h"
#include "encoder/EncoderModule.h"
#include "encoder/IcecastEncoderConnection.h"
#include "encoder/InternalServerEncoderConnection.h"
#include "encoder/LocalAudioEncoderConnection.h"
#include "encoder/ShoutcastEncoderConnection.h"

#include "audio/intf/AudioDeviceIntf.h"
#include "audio/BassDSPPluginIntf.h"
#include "audio/BassFileEncoderSettingsIntf.h"
#include "core/ClassAttributes.h"
#include "core/InstanceDataIntf.h"
#include "core/ConfigIntf.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

#include <functional>

namespace {

using namespace encodertest;

// Each test calls UseEncoder first, then sets up a connection, opens its dialog, presses OK and
// looks at the connection again.
class EncoderConnectionFormsTest : public EncoderWindowTest {
protected:
    // The region count has to be in the configuration before the encoder is made, since that is
    // when it is read.
    void UseEncoder(int iRegionCount)
    {
        Config(QStringLiteral("General"), QStringLiteral("RegionCount"),
            QString::number(iRegionCount));
        AddEncoderModule();
    }
    // The connection's settings as sorted "key=value" lines.
    static QStringList Lines(IEncoderConnection& iConnection)
    {
        // Two snapshots can be compared as a whole, because sorting removes the order in which a
        // connection writes its keys.
        const Ref<IConfigValues> config = iConnection.GetConfig();
        QStringList lines;
        for (int i = 0; i < config->GetCount(); ++i)
            lines << config->GetItem(i);
        lines.sort();
        return lines;
    }
    // Passes the connection on as the plain IInterface that the dialogs take. The dialog gets no
    // parent, so the returned pointer owns it.
    template <class F, class C> std::unique_ptr<F> Form(const Ref<C>& iConnection)
    {
        return std::unique_ptr<F>(TBaseConfigForm::New<F>(nullptr, Instance(),
            Ref<IInterface>(static_cast<IEncoderConnection*>(iConnection.get())), nullptr));
    }
};

TEST_F(EncoderConnectionFormsTest, TheServerFormKeepsWhatItWasNotToldToChange)
{
    UseEncoder(0);
    Ref<TInternalServerEncoderConnection> server(
        NewObject<TInternalServerEncoderConnection>(Instance()));
    // A rate that is not in the dialog's list; it has to appear as text in the box and come back
    // unchanged.
    server->SetBitrate(100);
    server->SetPort(8123);
    server->SetHostname(QStringLiteral("127.0.0.2"));
    TSetOfByte regions;
    // The encoder is made without regions, so the dialog hides the tab for them. Both numbers
    // still have to survive the save.
    regions.set(0).set(200);
    server->SetRegions(regions);
    auto form = Form<TInternalServerEncoderConnectionConfigForm>(server);
    EXPECT_EQ(form->BitrateBox()->currentText(), QStringLiteral("100"));
    EXPECT_FALSE(form->Pages()->isTabVisible(form->Pages()->indexOf(form->RegionsTab())))
        << "an encoder without regions";
    // This connection offers five formats, the Shoutcast one in the next test only two.
    EXPECT_EQ(form->FormatBox()->count(), 5);
    EXPECT_EQ(form->DSPPluginsPage()->ConfigList().get(),
        static_cast<IConfigObjectList*>(server->GetDSPPlugins().get()))
        << "the connection's own chain";
    // OK without touching a control: whatever differs afterwards was changed by loading and saving
    // alone.
    form->OkClick();
    EXPECT_EQ(server->GetBitrate(), 100);
    EXPECT_EQ(server->GetPort(), 8123);
    EXPECT_EQ(server->GetHostname(), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(server->GetRegions(), regions);
    // Not set by the test, and the save must not put another rate in its place.
    EXPECT_EQ(server->GetSamplerate(), 0);
}

TEST_F(EncoderConnectionFormsTest, AShoutcastFormatListMapsBack)
{
    UseEncoder(2);
    Ref<TShoutcastEncoderConnection> shoutcast(NewObject<TShoutcastEncoderConnection>(Instance()));
    TSetOfByte regions;
    // Region 0 is the "Common" entry of the list, while 255 has no entry there.
    regions.set(0).set(255);
    shoutcast->SetRegions(regions);
    // Creates the shared base dialog directly. It takes one argument more than the helper Form
    // passes, so the helper cannot be used here.
    auto form = std::unique_ptr<TBaseBassEncEncoderConnectionConfigForm>(
        TBaseConfigForm::New<TBaseBassEncEncoderConnectionConfigForm>(nullptr, Instance(),
            Ref<IInterface>(static_cast<IEncoderConnection*>(shoutcast.get())), nullptr, nullptr));
    ASSERT_EQ(form->FormatBox()->count(), 2);
    EXPECT_EQ(form->FormatBox()->itemText(1), QStringLiteral("Custom"));
    EXPECT_TRUE(form->Pages()->isTabVisible(form->Pages()->indexOf(form->RegionsTab())));
    // The test instance names no regions: "Common" alone.
    ASSERT_EQ(form->RegionList()->count(), 1);
    // The box holds only the formats this connection allows, so its index 1 has to be mapped back
    // to sfCustom and cannot be stored as it is.
    form->FormatBox()->setCurrentIndex(1);
    EXPECT_TRUE(form->MimeTypeEdit()->isEnabled());
    // Takes away region 0 alone. Saving has to start from the connection's own set {0, 255} and
    // end with {255}; building the set from the visible list would lose 255.
    form->RegionList()->item(0)->setCheckState(Qt::Unchecked);
    // Text that is not a number must not reach the connection, which ends up with 128.
    form->BitrateBox()->setCurrentText(QStringLiteral("fast"));
    form->SampleRateEdit()->setText(QStringLiteral("48000"));
    form->OkClick();
    EXPECT_EQ(shoutcast->GetAudioFormat(), sfCustom);
    EXPECT_EQ(shoutcast->GetBitrate(), 128) << "not a number";
    EXPECT_EQ(shoutcast->GetSamplerate(), 48000);
    TSetOfByte expected;
    expected.set(255);
    EXPECT_EQ(shoutcast->GetRegions(), expected) << "region 255 kept, Common taken off";
}

TEST_F(EncoderConnectionFormsTest, TheAircheckFormHandsItsFormatOverOnSave)
{
    UseEncoder(0);
    Ref<TAircheckEncoderConnection> aircheck(NewObject<TAircheckEncoderConnection>(Instance()));
    aircheck->SetDirectory(QStringLiteral("/srv/aircheck"));
    aircheck->SetSplitDuration(60);
    // Goes into the connection's own settings, and the dialog's summary has to show it, so the
    // copy is made from them.
    aircheck->GetEncoderSettings()->SetBitrate(192);
    TPlaylistItemTypes types;
    types.Include(pitMusic);
    aircheck->SetCueSheetItemTypes(types);
    auto form = Form<TAircheckEncoderConnectionConfigForm>(aircheck);
    EXPECT_EQ(form->DirectoryEdit()->text(), QStringLiteral("/srv/aircheck"));
    EXPECT_EQ(form->SplitDuration()->value(), 60);
    EXPECT_EQ(form->FormatSummary()->text(), QStringLiteral("MP3, 192 kbps, joint stereo"));
    // Changes the dialog's copy of the format settings. The connection still reports MP3 until OK
    // hands the copy over.
    form->EncoderSettings()->SetAudioFormat(effFLAC);
    EXPECT_EQ(aircheck->GetEncoderSettings()->GetAudioFormat(), effMP3) << "a copy until saved";
    form->SplitDuration()->setValue(30);
    form->OkClick();
    EXPECT_EQ(aircheck->GetEncoderSettings()->GetAudioFormat(), effFLAC);
    EXPECT_EQ(aircheck->GetSplitDuration(), 30);
    // The item types and the directory were not touched in the dialog, so they come back as they
    // were set.
    EXPECT_EQ(aircheck->GetCueSheetItemTypes(), types);
    EXPECT_EQ(aircheck->GetDirectory(), QStringLiteral("/srv/aircheck"));
}

TEST_F(EncoderConnectionFormsTest, TheStreamingServerFormsKeepWhatTheyLoad)
{
    UseEncoder(2);
    // One configuration for both server types. It includes values that are easily lost, such as a
    // bit rate outside the list and region 255, which the list does not show. StreamID and Mount
    // are left out, because each case types its own.
    const QStringList lines { "Hostname=https://cast.example", "Port=8443", "Bitrate=100",
        "Format=Custom", "MIMEType=audio/x-test", "Password=hackme", "User=dj", "Regions=0, 255",
        "Charset=Latin1", "IncludeItemTypes=Music", "TitleUpdateDelay=7", "Public=off",
        "ConnectDelay=3", "Title=Radio One", "Genre=Jazz", "Samplerate=48000" };
    struct TCase {
        const char* Name;
        // Make and Open are functions, because the classes of connection and dialog differ from
        // case to case.
        std::function<Ref<IEncoderConnection>()> Make;
        // Types the case's own field before it returns, so each opening does that again. The
        // pointer it returns is raw, and the caller has to take ownership of it.
        std::function<TBaseShoutcastEncoderConnectionConfigForm*(const Ref<IInterface>&)> Open;
        // The line that has to be among the saved ones after the typing.
        const char* Leaf;
        // The key of that line, used to leave it out when the remaining lines are compared.
        const char* LeafKey;
    };
    const TCase cases[] = {
        { "shoutcast",
            [&] {
                return Ref<IEncoderConnection>(static_cast<IEncoderConnection*>(
                    NewObject<TShoutcastEncoderConnection>(Instance())));
            },
            [&](const Ref<IInterface>& iObject) -> TBaseShoutcastEncoderConnectionConfigForm* {
                auto* form = TBaseConfigForm::New<TShoutcastEncoderConnectionConfigForm>(
                    nullptr, Instance(), iObject, nullptr);
                form->edStreamID->setText(QStringLiteral("2"));
                return form;
            },
            "StreamID=2", "StreamID" },
        { "icecast",
            [&] {
                return Ref<IEncoderConnection>(static_cast<IEncoderConnection*>(
                    NewObject<TIcecastEncoderConnection>(Instance())));
            },
            [&](const Ref<IInterface>& iObject) -> TBaseShoutcastEncoderConnectionConfigForm* {
                auto* form = TBaseConfigForm::New<TIcecastEncoderConnectionConfigForm>(
                    nullptr, Instance(), iObject, nullptr);
                form->edMount->setText(QStringLiteral("/live"));
                return form;
            },
            "Mount=/live", "Mount" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<IEncoderConnection> connection = c.Make();
        Ref<IConfigValues> config = CreateConfigValues();
        for (const QString& line : lines)
            config->Add(line);
        connection->SetConfig(config);
        // Read back from the connection and not taken from the list above, so keys it adds or
        // values it writes in its own way appear on both sides of the comparison.
        const QStringList loaded = Lines(*connection);

        std::unique_ptr<TBaseShoutcastEncoderConnectionConfigForm> form(
            c.Open(Ref<IInterface>(connection)));
        // Masking changes only what is displayed; text() still returns the real value, which is
        // what gets saved.
        EXPECT_EQ(form->PasswordEdit()->echoMode(), QLineEdit::Password);
        EXPECT_EQ(form->PasswordEdit()->text(), QStringLiteral("hackme"));
        EXPECT_EQ(form->CharsetBox()->currentText(), QStringLiteral("Latin1"));
        EXPECT_EQ(form->BitrateBox()->currentText(), QStringLiteral("100"));
        EXPECT_EQ(form->FormatBox()->currentText(), QStringLiteral("Custom"));
        EXPECT_EQ(form->TitleUpdateDelay()->value(), 7);
        // The leaf's own field was typed; everything else is saved as it came.
        form->OkClick();
        QStringList saved = Lines(*connection);
        EXPECT_TRUE(saved.contains(QLatin1String(c.Leaf)));
        // Taken out of both lists, as it is the one line meant to differ. The "=" in the prefix
        // keeps a longer key with the same beginning in the comparison.
        saved.removeIf([&](const QString& iLine) {
            return iLine.startsWith(QLatin1String(c.LeafKey) + QLatin1Char('='));
        });
        // A copy, since the loaded lines are const and removeIf changes the list in place.
        QStringList before = loaded;
        before.removeIf([&](const QString& iLine) {
            return iLine.startsWith(QLatin1String(c.LeafKey) + QLatin1Char('='));
        });
        EXPECT_EQ(saved, before);

        // Typed values reach their keys.
        form.reset(c.Open(Ref<IInterface>(connection)));
        // Index 1 of the box is UTF8. The dialog in use here is a second one, opened on the
        // connection as the first save left it.
        form->CharsetBox()->setCurrentIndex(1);
        form->ConnectDelay()->setValue(9);
        // Checking one more type has to change the saved list, so the test only asks that it is no
        // longer "Music" alone.
        form->ItemTypeFilter()->item(0)->setCheckState(Qt::Checked);
        form->OkClick();
        const Ref<IConfigValues> after = connection->GetConfig();
        EXPECT_EQ(after->ReadString(QStringLiteral("Charset"), QString()), QStringLiteral("UTF8"));
        EXPECT_EQ(after->ReadInteger(QStringLiteral("ConnectDelay"), 0), 9);
        // Not typed in either dialog, so the rate outside the list has to survive a second save
        // too.
        EXPECT_EQ(after->ReadInteger(QStringLiteral("Bitrate"), 0), 100);
        EXPECT_NE(after->ReadString(QStringLiteral("IncludeItemTypes"), QString()),
            QStringLiteral("Music"));
    }
}

TEST_F(EncoderConnectionFormsTest, TheLocalAudioFormKeepsADeviceThatIsNotPresent)
{
    UseEncoder(0);
    const Ref<IPlaybackDeviceList> devices = Instance()->GetPlaybackDevices();
    // With a single device the choice of the second could not be told from that of the first.
    ASSERT_GT(devices->GetCount(), 1);
    const QString second = Supports<IAudioDevice>(devices->GetItem(1))->GetID();
    Ref<TLocalAudioEncoderConnection> local(NewObject<TLocalAudioEncoderConnection>(Instance()));

    local->SetPlaybackDevice(second);
    auto form = Form<TLocalAudioEncoderConnectionConfigForm>(local);
    // The number of entries while the chosen device is present, to compare with the list for a
    // missing one.
    const int present = form->DeviceBox()->count();
    EXPECT_EQ(form->DeviceBox()->currentText(),
        Supports<IAudioDevice>(devices->GetItem(1))->GetDisplayName());
    // The box shows display names, but the connection has to receive the device's ID.
    form->DeviceBox()->setCurrentIndex(0);
    form->OkClick();
    EXPECT_EQ(local->GetPlaybackDevice(), Supports<IAudioDevice>(devices->GetItem(0))->GetID());

    // An ID that is not expected among the devices. The dialog adds one entry for it, so the box
    // can show the setting without falling back to another device.
    local->SetPlaybackDevice(QStringLiteral("BASS:unplugged"));
    form = Form<TLocalAudioEncoderConnectionConfigForm>(local);
    EXPECT_EQ(form->DeviceBox()->count(), present + 1);
    EXPECT_TRUE(form->DeviceBox()->currentText().startsWith(QStringLiteral("BASS:unplugged")));
    // The box text only has to begin with the ID, but the saved value must equal it, so nothing
    // that follows the ID in the box may be stored.
    form->OkClick();
    EXPECT_EQ(local->GetPlaybackDevice(), QStringLiteral("BASS:unplugged"));
}

} // namespace
