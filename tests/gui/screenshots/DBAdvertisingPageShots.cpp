// The database program's main window on its advertising page, from the real classes on a
// SQLite library made for the shot: five spots booked as campaigns into the morning's
// blocks (one for the second region only, one disabled, one ended), the campaign list
// under "All", the focused campaign's cells marked in the week's preview of region 1.

#include "DBShotLibrary.h"
#include "../GuiFixture.h"

#include "gui/database/DBMainForm.h"
#include "gui/database/advertising/DBAdvertisingPage.h"
#include "gui/database/advertising/DBAdvertisingPresenter.h"

#include "app/ModuleList.h"
#include "db/reports/DBReportsModule.h"
#include "scheduler/advertising/DBAdvertisingModule.h"
#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBCampaign.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Fills the music library once, in its constructor: first the station's block configuration, then
// for each spot an audio item and a campaign that refers to it. The block numbers in the spot
// table are indexes into the configured blocks, so the two must be changed together.
struct TAdvertisingShotLibrary : TShotMusicLibrary {
    TAdvertisingShotLibrary()
    {
        TDBAdvertisingConfig config(Instance->Instance(), QString());
        config.Blocks[1].Name = QStringLiteral("Top of the hour");
        config.Blocks[2].Name = QStringLiteral("Regional");
        config.Blocks[2].RegionCount = 2;
        // Times are fractions of a day, so 20 minutes is 20 / 1440, about 0.0139.
        config.Blocks[2].ProjectedTime = 20.0 / (24 * 60);
        config.Blocks[3].ProjectedTime = 40.0 / (24 * 60);
        config.Blocks[4].Source = 1;
        Access->SetStationConfigValue(
            QStringLiteral("1"), QStringLiteral("AdvertisingConfig"), config.Save()->AsJSon());

        // Rounding down drops the time of day, so the campaign dates below fall on whole days.
        const TDateTime today = std::floor(Now());
        const struct {
            const char* Title;
            double Seconds;
            const char* Description;
            int FirstHour;
            int LastHour;
            int Block;
            int Region; // 0: every region
            bool Enabled;
            double EndsInDays; // 0: permanent
        } spots[] = {
            { "Harbour Motors", 30, "Spring sale", 6, 9, 1, 0, true, 0 },
            { "City Bakery", 20, "", 6, 8, 2, 0, true, 30 },
            { "Northside Dental", 25, "North only", 7, 9, 2, 2, true, 0 },
            { "Summer Fair", 15, "Weekend", 6, 9, 3, 0, false, 0 },
            { "Garden Centre", 30, "Winter offer", 6, 9, 1, 0, true, -3 },
        };
        for (const auto& spot : spots) {
            // The returned ID ties the campaign to its item and is also part of the request path
            // below.
            const QString id = AddSong(QString::fromUtf8(spot.Title), QStringLiteral("Advert"),
                spot.Seconds, Folder.File(QString::fromUtf8(spot.Title) + QStringLiteral(".mp3")));
            TDBCampaign campaign;
            campaign.Item = id;
            campaign.Description = QString::fromUtf8(spot.Description);
            campaign.Stations->Add(QStringLiteral("1"));
            campaign.Enabled = spot.Enabled;
            // Region 0 leaves the set as constructed. Northside Dental sets bit 2, so the index is
            // the region number itself, not one less.
            if (spot.Region > 0)
                campaign.Regions.set(static_cast<std::size_t>(spot.Region));
            // Garden Centre's -3 gives a span from 60 days ago to 3 days ago, so it has ended,
            // while City Bakery's 30 runs on for another 30 days. With 0 both dates keep their
            // defaults.
            if (spot.EndsInDays != 0) {
                campaign.NotBefore = today - 60;
                campaign.NotAfter = today + spot.EndsInDays;
            }
            // Both hours are included: City Bakery, 6 to 8, gets 3 hours on 7 days, 21 entries in
            // block 2.
            for (int d = 1; d <= 7; ++d)
                for (int h = spot.FirstHour; h <= spot.LastHour; ++h)
                    campaign.SetEntry(d, h, spot.Block, true);
            // The request takes a list of campaigns, even for a single one.
            Ref<IPersistentArray> list = CreatePersistentArray();
            list->Add(Ref<IPersistentStorage>(campaign.Save(false)));
            Access->ProcessRequestForStation(QStringLiteral("PUT"),
                QStringLiteral("/items/%1/campaigns").arg(id), QStringLiteral("1"), nullptr,
                Ref<IPersistentStorage>(list), nullptr);
        }
    }
};

// Created on first use and then shared, so the instance's factory and the form's database access
// come from the same library.
TAdvertisingShotLibrary& AdvertisingShotLibrary()
{
    static TAdvertisingShotLibrary sLibrary;
    return sLibrary;
}

// The shots' modules (the skin follows the run's mode), the reports and the advertising
// module, with a configuration of its own.
class TAdvertisingShotInstance : public TGuiInstance {
public:
    explicit TAdvertisingShotInstance(const Ref<IInstanceData>& iInstance)
    {
        UseFactory(&AdvertisingShotLibrary().Instance->Factory());
        // The shared modules go into a new list, so that the two added below do not end up in the
        // caller's instance.
        Ref<TModuleList> modules(new TModuleList);
        const Ref<IModuleList> shared = iInstance->GetModules();
        for (std::int32_t i = 0; i < shared->GetCount(); ++i)
            modules->Add(shared->GetItem(i));
        modules->Add(Ref<IModule>(NewObject<TDBReportsModule>(Self())));
        modules->Add(Ref<IModule>(NewObject<TDBAdvertisingModule>(Self())));
        SetModules(Ref<IModuleList>(modules.get()));
    }
};

} // namespace

QWidget* MakeDBAdvertisingPageShot(const Ref<IInstanceData>& iInstance)
{
    // Never deleted, as the form and the modules refer to it.
    static auto* sInstance = new TAdvertisingShotInstance(iInstance);
    auto* form = new TDBMainForm(nullptr, AdvertisingShotLibrary().Access, sInstance->Self());
    TDBAdvertisingPage& page = *form->AdvertisingPage();
    form->pcMain->setCurrentWidget(&page);
    page.tcCampaignFilter->setCurrentIndex(3);
    form->show();
    form->resize(1280, 760);
    QElapsedTimer waited;
    waited.start();
    // The preview needs the event loop to finish, so events are served while waiting. After 20
    // seconds the form is returned as it stands rather than hanging the run.
    while (page.Presenter().PreviewBusy() && waited.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // The row is found by its text, so it does not depend on how the list is sorted. Without a
    // match the selection stays as it was.
    for (int i = 0; i < page.vstCampaigns->count(); ++i)
        if (page.vstCampaigns->item(i)->text().startsWith(QStringLiteral("Harbour Motors")))
            page.vstCampaigns->setCurrentRow(i, QItemSelectionModel::ClearAndSelect);
    return form;
}
