// The encoder's page of the control panel on a real encoder: it shows the encoder's
// settings and the region count of the configuration, Apply sets the encoder (which keeps
// its regions until it is made again), Save writes what a new encoder reads back equal
// (settings, options, connections, a sound-processing chain); the connection list shows
// the running connections' states and listeners; without an encoder the page says so.

#include "EncoderWindowFixture.h"

#include "gui/config/encoder/EncoderConfigPageForm.h"
#include "gui/config/encoder/EncoderConnectionsConfigPageForm.h"

#include "gui/framework/BaseListTreeView.h"
#include "gui/framework/ConfigObjectListConfigPageForm.h"
#include "gui/framework/EncoderConfigPageIntf.h"

#include "encoder/EncoderModule.h"

#include "audio/AmplificationDSPPlugin.h"
#include "audio/BassDSPPluginIntf.h"
#include "core/ConfigurationIntf.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace {

using namespace encodertest;

// Adds to the window fixture a way to build the page and one to read its connection list as text.
class EncoderConfigPageTest : public EncoderWindowTest {
protected:
    // True makes the page for a running encoder, whose connection list has status columns; false
    // makes the one for the configuration program. The page has no parent, so the returned pointer
    // owns it.
    std::unique_ptr<TEncoderConfigPageForm> Page(bool iRuntime)
    {
        return std::unique_ptr<TEncoderConfigPageForm>(
            TBaseConfigPageForm::New<TEncoderConfigPageForm>(nullptr, iRuntime, Instance()));
    }
    // A cell without data gives an empty string, as an invalid QVariant does.
    static QString Cell(QAbstractItemModel* iModel, int iRow, int iColumn)
    {
        return iModel->index(iRow, iColumn).data().toString();
    }
};

TEST_F(EncoderConfigPageTest, SavesWhatANewEncoderReadsBack)
{
    // Both values are written before the encoder exists, because it takes its region count from
    // the configuration when it is made.
    Config(QStringLiteral("General"), QStringLiteral("RegionCount"), QStringLiteral("2"));
    Config(QStringLiteral("General"), QStringLiteral("DuckLevel"), QStringLiteral("-12"));
    AddEncoderModule();
    AddConnection()->SetCustomCaption(QStringLiteral("Main stream"));
    Ref<IBassDSPPluginList> master = fEncoder->GetDSPPlugins(dspMaster);
    // The casts climb one base at a time, which settles the base whose IInterface the list
    // receives.
    master->Add(Ref<IInterface>(static_cast<IBassDSPPlugin*>(
        static_cast<IBassStreamDSPPlugin*>(NewObject<TAmplificationDSPPlugin>(Instance())))));

    auto page = Page(false);
    EXPECT_TRUE(
        Supports<IEncoderConfigPage>(Ref<IInterface>(static_cast<IConfigPage*>(page.get()))));
    EXPECT_EQ(page->udDuckLevel->value(), -12);
    EXPECT_EQ(page->udRegionCount->value(), 2);
    EXPECT_EQ(page->edSamplerate->text(), QString::number(fEncoder->GetSamplerate()));
    // The master tab comes first, so input i has tab 1 + i.
    ASSERT_EQ(page->tcSoundProcessing->count(), 1 + kEncoderInputCount);
    EXPECT_EQ(page->tcSoundProcessing->tabText(0), QStringLiteral("Master"));

    page->udDuckLevel->setValue(-20);
    page->udDuckSpeed->setValue(750);
    page->udRegionCount->setValue(3);
    page->edSamplerate->setText(QStringLiteral("fast"));
    // The test does not name this option again; its effect is checked by comparing the options of
    // both encoders at the end.
    page->clbOptions->item(0)->setCheckState(Qt::Checked);
    // Noted before Apply, so the check afterwards tells a kept rate from one that was replaced.
    const std::int32_t rate = fEncoder->GetSamplerate();
    page->ApplySettings();
    EXPECT_EQ(fEncoder->GetDuckLevel(), -20);
    EXPECT_EQ(fEncoder->GetDuckSpeed(), 750);
    EXPECT_EQ(fEncoder->GetSamplerate(), rate) << "not a number: the current rate";
    EXPECT_EQ(fEncoder->GetRegionCount(), 2) << "until the encoder is made again";
    // Writes the page's values, including the region count of 3 that the running encoder has not
    // taken on.
    page->SaveSettings();
    page.reset();

    // A second encoder made from the saved configuration. Settings the page was given are compared
    // with those numbers, the rest with the first encoder.
    Ref<TBassStreamingEncoder> again(NewObject<TBassStreamingEncoder>(Instance()));
    EXPECT_EQ(again->GetDuckLevel(), -20);
    EXPECT_EQ(again->GetDuckSpeed(), 750);
    EXPECT_EQ(again->GetSamplerate(), rate);
    EXPECT_EQ(again->GetRegionCount(), 3);
    EXPECT_EQ(again->GetOptions(), fEncoder->GetOptions());
    EXPECT_EQ(again->GetHighPriorityFadeDuration(), fEncoder->GetHighPriorityFadeDuration());
    EXPECT_EQ(again->GetSilenceLevel(), fEncoder->GetSilenceLevel());
    ASSERT_EQ(again->GetConnections()->GetCount(), 1);
    EXPECT_EQ(again->GetConnections()->GetItem(0)->GetCaption(), QStringLiteral("Main stream"));
    // The one plugin comes back in the master chain, and the empty microphone chain shows that it
    // was not saved to an input as well.
    EXPECT_EQ(again->GetDSPPlugins(dspMaster)->GetCount(), 1);
    EXPECT_EQ(again->GetInputDSPPlugins(eiMic)->GetCount(), 0);
}

TEST_F(EncoderConfigPageTest, TheRunningListShowsStatesAndListeners)
{
    AddEncoderModule();
    Ref<TTestConnection> main = AddConnection();
    main->SetCustomCaption(QStringLiteral("Main stream"));
    Ref<TTestConnection> spare = AddConnection();
    spare->SetCustomCaption(QStringLiteral("Spare"));
    // A disabled connection is passed over by Connect, which gives the list a row that stays
    // disconnected.
    spare->SetEnabled(false);
    fEncoder->Connect(false);
    // The reported number is what the third column has to show for this connection.
    main->Report(40);

    auto page = Page(true);
    // The list view is found by its type, and the cells are read from its model, so nothing has to
    // be drawn.
    QAbstractItemModel* model = page->fConnections->findChild<TBaseListTreeView*>()->model();
    ASSERT_EQ(model->columnCount(), 3);
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Status"));
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(Cell(model, 0, 0), QStringLiteral("Main stream"));
    EXPECT_EQ(Cell(model, 0, 1), QStringLiteral("Connected"));
    EXPECT_EQ(Cell(model, 0, 2), QStringLiteral("40"));
    EXPECT_EQ(Cell(model, 1, 1), QStringLiteral("Disconnected"));
    EXPECT_EQ(Cell(model, 1, 2), QString()) << "no count while not connected";
    fEncoder->Disconnect();

    // The configuration program's page shows the caption alone.
    page = Page(false);
    EXPECT_EQ(page->fConnections->findChild<TBaseListTreeView*>()->model()->columnCount(), 1);
    // The chain under the tabs follows the chosen tab.
    page->tcSoundProcessing->setCurrentIndex(1 + eiMic);
    // Compares pointers: the page has to show the encoder's own chain for that input, not a copy
    // with the same contents.
    EXPECT_EQ(page->fDSPPlugins->ConfigList().get(),
        static_cast<IConfigObjectList*>(fEncoder->GetInputDSPPlugins(eiMic).get()));
}

TEST_F(EncoderConfigPageTest, WithoutAnEncoderThePageSaysSoAndSavesNothing)
{
    // AddEncoderModule is not called in this test, so the page finds no encoder and pcMain stays
    // null.
    auto page = Page(false);
    EXPECT_EQ(page->pcMain, nullptr);
    EXPECT_NE(page->findChild<QLabel*>(QStringLiteral("lblNoEncoder")), nullptr);
    // Both calls have to cope with controls that were never made.
    page->ApplySettings();
    page->SaveSettings();
    // -1 is the default passed in, so getting it back means that no region count was written.
    EXPECT_EQ(fInstance.fConfig->ReadInteger(QStringLiteral("encoder"), QStringLiteral("General"),
                  QStringLiteral("RegionCount"), -1),
        -1);
}

} // namespace
