// The encoder connections' dialogs on real connections of a real encoder: each loads and
// saves without changing what it was not told to (a bit rate outside the list, regions
// the list does not show), the format list of a connection that allows fewer formats maps
// back, the regions tab follows the encoder's region count, and the aircheck dialog hands
// its format copy over only on save.

#include "EncoderWindowFixture.h"

#include "gui/config/encoder/AircheckEncoderConnectionConfigForm.h"
#include "gui/config/encoder/InternalServerEncoderConnectionConfigForm.h"

#include "encoder/AircheckEncoderConnection.h"
#include "encoder/EncoderModule.h"
#include "encoder/InternalServerEncoderConnection.h"
#include "encoder/ShoutcastEncoderConnection.h"

#include "audio/BassFileEncoderSettingsIntf.h"
#include "core/ClassAttributes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabWidget>

namespace {

using namespace encodertest;

class EncoderConnectionFormsTest : public EncoderWindowTest {
protected:
    void UseEncoder(int iRegionCount)
    {
        Config(QStringLiteral("General"), QStringLiteral("RegionCount"),
            QString::number(iRegionCount));
        AddEncoderModule();
    }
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
    server->SetBitrate(100);
    server->SetPort(8123);
    server->SetHostname(QStringLiteral("127.0.0.2"));
    TSetOfByte regions;
    regions.set(0).set(200);
    server->SetRegions(regions);
    auto form = Form<TInternalServerEncoderConnectionConfigForm>(server);
    EXPECT_EQ(form->BitrateBox()->currentText(), QStringLiteral("100"));
    EXPECT_FALSE(form->Pages()->isTabVisible(form->Pages()->indexOf(form->RegionsTab())))
        << "an encoder without regions";
    EXPECT_EQ(form->FormatBox()->count(), 5);
    form->OkClick();
    EXPECT_EQ(server->GetBitrate(), 100);
    EXPECT_EQ(server->GetPort(), 8123);
    EXPECT_EQ(server->GetHostname(), QStringLiteral("127.0.0.2"));
    EXPECT_EQ(server->GetRegions(), regions);
    EXPECT_EQ(server->GetSamplerate(), 0);
}

TEST_F(EncoderConnectionFormsTest, AShoutcastFormatListMapsBack)
{
    UseEncoder(2);
    Ref<TShoutcastEncoderConnection> shoutcast(NewObject<TShoutcastEncoderConnection>(Instance()));
    TSetOfByte regions;
    regions.set(0).set(255);
    shoutcast->SetRegions(regions);
    auto form = std::unique_ptr<TBaseBassEncEncoderConnectionConfigForm>(
        TBaseConfigForm::New<TBaseBassEncEncoderConnectionConfigForm>(nullptr, Instance(),
            Ref<IInterface>(static_cast<IEncoderConnection*>(shoutcast.get())), nullptr, nullptr));
    ASSERT_EQ(form->FormatBox()->count(), 2);
    EXPECT_EQ(form->FormatBox()->itemText(1), QStringLiteral("Custom"));
    EXPECT_TRUE(form->Pages()->isTabVisible(form->Pages()->indexOf(form->RegionsTab())));
    // The test instance names no regions: "Common" alone.
    ASSERT_EQ(form->RegionList()->count(), 1);
    form->FormatBox()->setCurrentIndex(1);
    EXPECT_TRUE(form->MimeTypeEdit()->isEnabled());
    form->RegionList()->item(0)->setCheckState(Qt::Unchecked);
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
    aircheck->GetEncoderSettings()->SetBitrate(192);
    TPlaylistItemTypes types;
    types.Include(pitMusic);
    aircheck->SetCueSheetItemTypes(types);
    auto form = Form<TAircheckEncoderConnectionConfigForm>(aircheck);
    EXPECT_EQ(form->DirectoryEdit()->text(), QStringLiteral("/srv/aircheck"));
    EXPECT_EQ(form->SplitDuration()->value(), 60);
    EXPECT_EQ(form->FormatSummary()->text(), QStringLiteral("MP3, 192 kbps, joint stereo"));
    form->EncoderSettings()->SetAudioFormat(effFLAC);
    EXPECT_EQ(aircheck->GetEncoderSettings()->GetAudioFormat(), effMP3) << "a copy until saved";
    form->SplitDuration()->setValue(30);
    form->OkClick();
    EXPECT_EQ(aircheck->GetEncoderSettings()->GetAudioFormat(), effFLAC);
    EXPECT_EQ(aircheck->GetSplitDuration(), 30);
    EXPECT_EQ(aircheck->GetCueSheetItemTypes(), types);
    EXPECT_EQ(aircheck->GetDirectory(), QStringLiteral("/srv/aircheck"));
}

} // namespace
