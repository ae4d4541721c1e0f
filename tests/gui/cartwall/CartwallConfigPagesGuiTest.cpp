// The cartwall's configuration pages on the instance's real configuration: the general
// page reads and writes every setting (the monitor dropped for an embedded window, an
// unknown numbering read as the default), and tells the cartwall module the player count
// as it changes; the options page writes only what it offers; the favourites page keeps
// its entries in order, adds, removes and swaps them.

#include "CartwallGuiTestSupport.h"

#include "gui/cartwall/CartwallFavoritesConfigPageForm.h"
#include "gui/cartwall/CartwallGeneralConfigPageForm.h"
#include "gui/cartwall/CartwallOptionsConfigPageForm.h"
#include "gui/cartwall/CartwallModule.h"

#include "audio/intf/AudioRoutingIntf.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

namespace {

using namespace cartwallguitest;

// Drives three cartwall configuration pages against the instance's configuration: the tests store
// strings, build a page, check its widgets, change them, save and look at what is stored. Values
// have to be stored before the page is built, because a page takes them over at that point and
// later writes don't alter its widgets. The helpers address the section "Cartwall" in two
// categories, and the favourites have a section of their own.
class CartwallConfigPagesGuiTest : public CartwallGuiFixture {
protected:
    Ref<IConfiguration> Config() { return fInstance.GetConfig(); }
    void Write(const QString& iCategory, const char* iKey, const QString& iValue)
    {
        Config()->WriteString(
            iCategory, QStringLiteral("Cartwall"), QString::fromLatin1(iKey), iValue);
    }
    QString Read(const QString& iCategory, const char* iKey)
    {
        return Config()->ReadString(iCategory, QStringLiteral("Cartwall"),
            QString::fromLatin1(iKey), QStringLiteral("<none>"));
    }
    // The page is created with a null parent, so the returned pointer is its only owner and
    // resetting it destroys the page.
    std::unique_ptr<TCartwallGeneralConfigPageForm> NewPage()
    {
        return std::unique_ptr<TCartwallGeneralConfigPageForm>(
            TBaseConfigPageForm::New<TCartwallGeneralConfigPageForm>(nullptr, false, Instance()));
    }
    const QString kMain = kQuorvaneCategory;
    const QString kGui = QStringLiteral("gui");
};

TEST_F(CartwallConfigPagesGuiTest, TheGeneralPageRoundTrips)
{
    const std::vector<std::tuple<QString, const char*, QString>> settings = {
        { kMain, "Enabled", "off" },
        { kMain, "PlayerCountX", "6" },
        { kMain, "PlayerCountY", "4" },
        { kMain, "Numbering", "TopToBottomOccupied" },
        { kMain, "DefaultOnAirMode", "PFL" },
        { kMain, "EOFWarning", "25" },
        { kMain, "FadeDuration", "1500" },
        { kGui, "TimeFormatRemain", "nn:s!s" },
        { kGui, "TimeFormatRamp", "s.z" }, // typed, not one of the list's
        { kGui, "OwnWindow", "on" },
        { kGui, "Monitor", "0" },
        { kGui, "AlwaysOnTop", "on" },
        { kGui, "RememberPosition", "off" },
        { kGui, "AlwaysShowButton", "on" },
    };
    for (const auto& [category, key, value] : settings)
        Write(category, key, value);
    auto page = NewPage();
    EXPECT_FALSE(page->cbEnabled->isChecked());
    EXPECT_EQ(page->seWidth->value(), 6);
    // 6 columns times 4 rows.
    EXPECT_EQ(page->lblPlayerCount->text(), "= 24 players");
    EXPECT_EQ(page->cbNumbering->currentText(), "Top to bottom (occupied positions only)");
    EXPECT_EQ(page->cbDefaultOnAirMode->currentText(), "PFL");
    // Index 0 is the embedded window, so OwnWindow "on" with Monitor "0" lands one place further
    // on.
    EXPECT_EQ(page->cbPosition->currentIndex(), 1);
    // RememberPosition is the only window option stored as "off" above.
    EXPECT_EQ(page->clbWindowOptions->item(1)->checkState(), Qt::Unchecked);

    // Written back as read.
    for (const auto& [category, key, value] : settings)
        Write(category, key, QString());
    // The page still holds what it read, while the stored values have just been blanked. The
    // comparison below therefore passes only if saving writes each key, not because the seeded
    // values were left in place.
    page->SaveSettings();
    for (const auto& [category, key, value] : settings) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Read(category, key), value);
    }

    // Embedded in the main window: OwnWindow off and no monitor at all.
    page->cbPosition->setCurrentIndex(0);
    page->SaveSettings();
    // The fallback here is true, so a missing key would fail the check; only a stored "off"
    // passes.
    EXPECT_FALSE(
        Config()->ReadOnOff(kGui, QStringLiteral("Cartwall"), QStringLiteral("OwnWindow"), true));
    // The first save stored "0" here, so this save has to remove the key and not merely leave it
    // out.
    EXPECT_EQ(Read(kGui, "Monitor"), "<none>");
}

TEST_F(CartwallConfigPagesGuiTest, UnknownKeysReadAsTheDefaults)
{
    Write(kMain, "Numbering", "Diagonal");
    Write(kMain, "DefaultOnAirMode", "VT"); // not offered
    auto page = NewPage();
    // The enum value is compared with the row index, so the entries of the box must keep the order
    // of the enum.
    EXPECT_EQ(page->cbNumbering->currentIndex(), cnLeftToRight);
    EXPECT_EQ(page->cbDefaultOnAirMode->currentIndex(), oamOnAir);
    // Nothing was stored for the size, so this is the default of 3 by 1, which the next test
    // counts on as well.
    EXPECT_EQ(page->seWidth->value(), 3);
    EXPECT_EQ(page->seHeight->value(), 1);
    EXPECT_EQ(page->cbPosition->currentIndex(), 0);
    EXPECT_EQ(page->clbWindowOptions->item(2)->checkState(), Qt::Checked);
}

// A new width reaches the audio device configuration at once, through the module.
TEST_F(CartwallConfigPagesGuiTest, ThePlayerCountRebuildsTheDevices)
{
    Ref<TCartwallModule> module(NewObject<TCartwallModule>(Instance()));
    // The module is registered before the page is built and changed, as the page's new count
    // reaches the devices through it.
    fInstance.fModules->Add(Ref<IModule>(module.get()));
    auto page = NewPage();
    // Counts the on-air nodes of the single players, reading the routing afresh on each call.
    // "Cartwall_OnAir" has to be excluded by name: its one underscore satisfies both the prefix
    // and the suffix test.
    auto nodes = [&] {
        int players = 0;
        for (const TAudioRoutingNode& node : Routing().GetNodes())
            if (node.NodeID.startsWith("Cartwall_") && node.NodeID.endsWith("_OnAir")
                && node.NodeID != "Cartwall_0_OnAir" && node.NodeID != "Cartwall_OnAir")
                ++players;
        return players;
    };
    EXPECT_EQ(nodes(), 3);
    // 3 columns times 2 rows give 6 players. SaveSettings is not called, so the nodes must follow
    // the edit itself.
    page->seHeight->setValue(2);
    EXPECT_EQ(page->lblPlayerCount->text(), "= 6 players");
    EXPECT_EQ(nodes(), 6);
    // The page goes first, while the module it reports to is still in working order.
    page.reset();
    module->Finalize();
}

// The options as read, each list's changes written back; keys the page does not offer
// (the waveform's test option) stay as they were.
TEST_F(CartwallConfigPagesGuiTest, TheOptionsPageWritesWhatItOffers)
{
    Write(kMain, "PageCloseConfirmation", "on");
    Write(kGui, "WaveformCueDataTest", "on");
    const auto page = std::unique_ptr<TCartwallOptionsConfigPageForm>(
        TBaseConfigPageForm::New<TCartwallOptionsConfigPageForm>(nullptr, false, Instance()));
    // An assertion that stops the test, since QListWidget::item() returns null for a row that
    // doesn't exist and the lines below dereference it.
    ASSERT_EQ(page->clbGeneral->count(), 22);
    EXPECT_EQ(page->clbGeneral->item(coLogging)->checkState(), Qt::Checked); // default
    EXPECT_EQ(page->clbGeneral->item(coShowArtist)->checkState(), Qt::Unchecked);
    EXPECT_EQ(page->clbGeneral->item(coPageCloseConfirmation)->checkState(), Qt::Checked);
    EXPECT_EQ(page->clbProgressBar->count(), 4);
    EXPECT_EQ(page->clbPeakmeter->item(1)->text(), "Show clipping indicator");
    EXPECT_EQ(page->clbWaveform->count(), 14);

    page->clbGeneral->item(coShowArtist)->setCheckState(Qt::Checked);
    page->clbProgressBar->item(0)->setCheckState(Qt::Unchecked);
    page->clbWaveform->item(0)->setCheckState(Qt::Unchecked);
    page->SaveSettings();
    EXPECT_EQ(Read(kMain, "ShowArtist"), "on");
    // Logging was neither seeded nor touched in this test, yet it must be stored after the save,
    // whereas ProgressBarAutoHide below must still be absent.
    EXPECT_EQ(Read(kMain, "Logging"), "on");
    EXPECT_EQ(Read(kGui, "ProgressBarEnabled"), "off");
    EXPECT_EQ(Read(kGui, "ProgressBarAutoHide"), "<none>");
    EXPECT_EQ(Read(kGui, "WaveformVisible"), "off");
    EXPECT_EQ(Read(kGui, "WaveformCueDataTest"), "on");
}

TEST_F(CartwallConfigPagesGuiTest, TheFavoritesPageKeepsItsEntriesInOrder)
{
    const Ref<IStrings> items = CreateStrings();
    // The empty fourth entry ends the list: of these five only the first three are read, and
    // "/after-gap.qcp" is dropped.
    for (const char* entry : { "/pages/a.qcp", "/pages/b.qcp", "/folder", "", "/after-gap.qcp" })
        items->Add(QString::fromLatin1(entry));
    Config()->WriteSectionItems(kGui, QStringLiteral("Cartwall Favorites"), items);
    const auto page = std::unique_ptr<TCartwallFavoritesConfigPageForm>(
        TBaseConfigPageForm::New<TCartwallFavoritesConfigPageForm>(nullptr, false, Instance()));
    EXPECT_EQ(page->Entries(), QStringList({ "/pages/a.qcp", "/pages/b.qcp", "/folder" }));

    // Stands in for the file dialog, so that AddPage gets an accepted file without anyone at the
    // screen.
    SetFileDialogRunner([](const TFileDialogRequest& iRequest) {
        EXPECT_EQ(iRequest.Title, "Load cart set");
        TFileDialogResult result;
        result.Accepted = true;
        result.Files << QStringLiteral("/pages/new.qvc");
        return result;
    });
    page->AddPage();
    SetFileDialogRunner({});
    // The four entries a, b, /folder, new become /folder, b, a, new.
    page->SwapEntries(0, 2);
    EXPECT_EQ(page->lbFavorites->currentRow(), 2); // the target place
    // Removal goes by selection, so whatever the swap left selected is cleared first; then only
    // row 1, "/pages/b.qcp", is removed.
    page->lbFavorites->clearSelection();
    page->lbFavorites->item(1)->setSelected(true);
    page->RemoveSelected();
    EXPECT_EQ(page->Entries(), QStringList({ "/folder", "/pages/a.qcp", "/pages/new.qvc" }));
    page->SaveSettings();
    const Ref<IStrings> saved
        = Config()->ReadSectionItems(kGui, QStringLiteral("Cartwall Favorites"));
    // Five items were stored at the start, so a count of 3 shows that saving replaces the section
    // and leaves no old entries behind the new ones.
    ASSERT_EQ(saved->GetCount(), 3);
    EXPECT_EQ(saved->GetItem(2), "/pages/new.qvc");
}

} // namespace
