// "Select Playlist" with the advertising module on a SQLite library made by the test, whose
// hour at 07 holds the container of ad block 2 as the scheduler built it: the "Update
// Advertising" items only with the module, the week's update from the grid's menu bringing
// a campaign booked since into the stored hour and reporting the containers inspected and
// changed, an hour saved meanwhile by another user left as that user saved it and named in
// the report, and the cells' icons in the duration and error check views.

#include "DBCampaignTestSupport.h"

#include "../GuiApplication.h"

#include "gui/database/common/DBSelectPlaylistForm.h"
#include "gui/database/common/DBSelectPlaylistWeek.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SVGCache.h"

#include "app/DatabaseList.h"
#include "app/ModuleList.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "scheduler/DBAdvertisingScheduler.h"
#include "scheduler/advertising/DBAdvertisingModule.h"

#include "core/StringsIntf.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QTableWidget>
#include <QTabBar>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace {

// A Monday, 07:00: the hour the fixture's campaigns are booked in (block 2).
TDateTime AdSlot()
{
    return EncodeDateTime(2026, 3, 2, 7);
}

// The advertising module, and what a test does while it refreshes an hour (another user
// saving that hour, say).
class TWatchedAdvertisingModule : public TDBAdvertisingModule {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TWatchedAdvertisingModule, TDBAdvertisingModule>(
                "TWatchedAdvertisingModule", Attributes(ClassIDAttribute("WatchedDBAdvertising")));
        return sInfo;
    }
    using TDBAdvertisingModule::TDBAdvertisingModule;

    void UpdatePlaylistAdvertising(const Ref<IPlaylist>& iPlaylist, std::int32_t& oInspected,
        std::int32_t& oChanged, QStringList& oMessages) override
    {
        TDBAdvertisingModule::UpdatePlaylistAdvertising(iPlaylist, oInspected, oChanged, oMessages);
        if (Meanwhile)
            Meanwhile();
    }

    std::function<void()> Meanwhile;
};

class DBSelectPlaylistAdvertisingGuiTest : public DBCampaignGuiTest {
protected:
    void SetUp() override
    {
        DBCampaignGuiTest::SetUp();
        if (IsSkipped())
            return;
        // The containers name the library as their database: the instance knows it.
        fInstance->Databases = Ref<IDatabaseList>(NewObject<TDatabaseList>(fInstance->Instance()));
        fConnection->SetDefaultStation(QStringLiteral("1"));
        fConnection->ConnectSync(amCredentials, QString(), QString());
        fInstance->Databases->Add(Ref<IInterface>(static_cast<IDatabase*>(fConnection.get())));
        SetInformationSink([this](const QString& iText) { fTold << iText; });
    }
    void TearDown() override
    {
        SetInformationSink({});
        fModule = nullptr;
        if (fConnection)
            fConnection->SetActive(false);
        DBCampaignGuiTest::TearDown();
    }
    void UseAdvertising(bool iLoaded)
    {
        Ref<TModuleList> modules(new TModuleList);
        modules->Add(Ref<IModule>(fGui.fModule));
        fModule = nullptr;
        if (iLoaded) {
            fModule = Ref<TWatchedAdvertisingModule>(
                NewObject<TWatchedAdvertisingModule>(fInstance->Instance()));
            modules->Add(Ref<IModule>(fModule.get()));
        }
        fGui.SetModules(Ref<IModuleList>(modules.get()));
    }
    // The hour at 07 with a song and block 2's container as it is booked now.
    void StoreAdHour()
    {
        const Ref<IPlaylist> hour = fInstance->Factory().CreatePlaylist();
        hour->Add(fAccess->CreatePlaylistItem(fOther, false));
        TDBAdvertisingScheduler scheduler(fInstance->Instance(), fAccess, QStringLiteral("1"));
        hour->Add(scheduler.GetAdBlock(AdSlot(), 2)->GetItem(0));
        fAccess->SavePlaylist(QStringLiteral("1"), AdSlot(), 0, hour);
    }
    // The titles of the stored hour's container, in order.
    QStringList StoredSpots()
    {
        Ref<IPlaylistVersionInfo> version;
        const Ref<IPlaylist> hour = fAccess->GetPlaylist(AdSlot(), QStringLiteral("1"), 0, version);
        QStringList titles;
        for (int i = 0; hour && i < hour->GetCount(); ++i)
            if (const auto ad = Supports<IAdContainerPlaylistItem>(hour->GetItem(i)))
                for (int j = 0; j < ad->GetPlaylist()->GetCount(); ++j)
                    titles << ad->GetPlaylist()->GetItem(j)->GetTitle();
        return titles;
    }
    std::unique_ptr<TDBSelectPlaylistForm> Open()
    {
        auto form = std::make_unique<TDBSelectPlaylistForm>(
            nullptr, fGui.Self(), fAccess, QStringLiteral("1"), 0, AdSlot());
        form->show();
        return form;
    }
    // A click on the cell, the grid's menu there, and a click on one of its items.
    static void ChooseFromMenu(TDBSelectPlaylistForm& iForm, int iRow, int iColumn, QAction* iItem)
    {
        QTableWidget* grid = iForm.vstGrid;
        const QPoint at = grid->visualRect(grid->model()->index(iRow, iColumn)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &menu);
        ASSERT_TRUE(iForm.GridMenu()->isVisible());
        ASSERT_TRUE(iItem->isVisible());
        QTest::mouseClick(
            iForm.GridMenu(), Qt::LeftButton, {}, iForm.GridMenu()->actionGeometry(iItem).center());
    }
    static QImage Face(const QIcon& iIcon) { return iIcon.pixmap(16, 16).toImage(); }
    static QImage Face(const char* iName)
    {
        return Face(TSVGCache::Program().GetIcon(QString::fromLatin1(iName)));
    }

    TGuiModuleInstance fGui;
    Ref<TWatchedAdvertisingModule> fModule;
    QStringList fTold;
};

TEST_F(DBSelectPlaylistAdvertisingGuiTest, TheItemsShowOnlyWithTheAdvertisingModule)
{
    for (const bool loaded : { false, true }) {
        UseAdvertising(loaded);
        const auto form = Open();
        for (QAction* action : { form->miUpdateAdvertisingSlot, form->miUpdateAdvertisingDay,
                 form->miUpdateAdvertisingWeek })
            EXPECT_EQ(action->isVisible(), loaded) << loaded;
    }
}

TEST_F(DBSelectPlaylistAdvertisingGuiTest, TheWeeksUpdateBringsNewBookingsIntoTheStoredHour)
{
    const auto a = Booked(fSpot, QStringLiteral("a"));
    Store(fSpot, { a.get() });
    StoreAdHour();
    ASSERT_EQ(StoredSpots(), (QStringList { "Spot A" }));
    // Another hour without advertising is looked at and left alone.
    const Ref<IPlaylist> plain = fInstance->Factory().CreatePlaylist();
    plain->Add(fAccess->CreatePlaylistItem(fOther, false));
    fAccess->SavePlaylist(QStringLiteral("1"), AdSlot() + 1.0 / 24, 0, plain);
    const auto b = Booked(fOther, QStringLiteral("b"));
    Store(fOther, { b.get() });

    UseAdvertising(true);
    const auto form = Open();
    ChooseFromMenu(*form, 7, 1, form->miUpdateAdvertisingWeek);
    EXPECT_EQ(fTold, (QStringList { "Advertising containers inspected: 1, changed: 1" }));
    EXPECT_EQ(StoredSpots().size(), 2);
    EXPECT_TRUE(StoredSpots().contains(QStringLiteral("Spot B")));

    // Nothing new: nothing saved.
    fTold.clear();
    ChooseFromMenu(*form, 7, 1, form->miUpdateAdvertisingSlot);
    EXPECT_EQ(fTold, (QStringList { "Advertising containers inspected: 1, changed: 0" }));
}

TEST_F(DBSelectPlaylistAdvertisingGuiTest, AnHourSavedMeanwhileKeepsWhatItsUserSaved)
{
    StoreAdHour();
    const auto b = Booked(fOther, QStringLiteral("b"));
    Store(fOther, { b.get() });
    UseAdvertising(true);
    // While the update refreshes the hour, another user saves it with one song only.
    fModule->Meanwhile = [&] {
        const Ref<IPlaylist> theirs = fInstance->Factory().CreatePlaylist();
        theirs->Add(fAccess->CreatePlaylistItem(fSpot, false));
        fConnection->CreateAccess(false)->SavePlaylist(QStringLiteral("1"), AdSlot(), 0, theirs);
    };
    const auto form = Open();
    ChooseFromMenu(*form, 7, 1, form->miUpdateAdvertisingDay);
    ASSERT_EQ(fTold.size(), 2) << fTold.join(u'\n').toStdString();
    EXPECT_EQ(fTold[0],
        QStringLiteral("The playlist for %1 was changed meanwhile; its advertising was not "
                       "updated.")
            .arg(FormatDateTime(QStringLiteral("dddd ddddd hh:00"), AdSlot())));
    EXPECT_EQ(fTold[1], QStringLiteral("Advertising containers inspected: 1, changed: 0"));
    Ref<IPlaylistVersionInfo> version;
    const Ref<IPlaylist> stored = fAccess->GetPlaylist(AdSlot(), QStringLiteral("1"), 0, version);
    ASSERT_EQ(stored->GetCount(), 1);
    EXPECT_EQ(stored->GetItem(0)->GetTitle(), QStringLiteral("Spot A"));
}

TEST_F(DBSelectPlaylistAdvertisingGuiTest, TheCellsCarryTheIconsOfTheirView)
{
    // The hour at 07 is far shorter than its target; 08 is longer.
    StoreAdHour();
    const double target = fAccess->GetSubPlaylists().at(0).TargetDuration;
    const QString longSpot = AddItem(QStringLiteral("Long"), target + 60);
    const Ref<IPlaylist> full = fInstance->Factory().CreatePlaylist();
    full->Add(fAccess->CreatePlaylistItem(longSpot, false));
    fAccess->SavePlaylist(QStringLiteral("1"), AdSlot() + 1.0 / 24, 0, full);
    UseAdvertising(false);
    const auto form = Open();
    QTableWidget* grid = form->vstGrid;
    const auto icon = [&](int iRow) { return Face(grid->item(iRow, 1)->icon()); };
    ASSERT_EQ(form->tsViewMode->currentIndex(), 0);
    EXPECT_EQ(icon(7), Face("icons8\\error")) << "shorter than the target";
    EXPECT_EQ(icon(8), Face("icons8\\ok"));
    EXPECT_TRUE(grid->item(9, 1)->icon().isNull()) << "an empty hour";

    QTest::mouseClick(form->tsViewMode, Qt::LeftButton, {}, form->tsViewMode->tabRect(1).center());
    EXPECT_EQ(icon(7), Face("icons8\\question-mark")) << "not checked yet";
    ChooseFromMenu(*form, 7, 1, form->miErrorCheckSlot);
    EXPECT_EQ(icon(7), Face("icons8\\error")) << "its check found the short hour";
    EXPECT_EQ(icon(8), Face("icons8\\question-mark"));
    EXPECT_TRUE(grid->item(9, 1)->icon().isNull());
}

} // namespace
