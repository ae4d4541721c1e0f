// The database program's sign-in dialog and its pickers from their real classes: the
// sign-in offering two connections, "Select Item" with the hits of a search on a SQLite
// music library made for the shot, "Select Folder" with a deep folder preselected, and the
// advertising dialogs: the settings of six blocks and a campaign's weekly booking.

#include "gui/database/common/DBLoginForm.h"
#include "gui/database/common/DBLoginPresenter.h"
#include "gui/database/common/DBSelectFolderForm.h"
#include "gui/database/common/DBSelectItemForm.h"
#include "gui/database/dialogs/DBAdvertisingSettingsForm.h"
#include "gui/database/dialogs/DBEditCampaignForm.h"

#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBCampaign.h"

#include "db/BaseSQLDBConnection.h"
#include "db/DBAccessIntf.h"
#include "db/FolderTreeNode.h"
#include "db/LocalSQLDBConnection.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/PlaylistIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "support/TestSupport.h"

#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/InstanceAccess.h"
#include "core/StringsIntf.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTableView>

namespace {

const QString kShotPassword = QStringLiteral("shot-Admin-1");

// One library for every shot of the run.
struct TShotLibrary {
    testsupport::TempDir Folder;
    Ref<TSQLMusicInstance> Instance = TSQLMusicInstance::New(Folder.Path() + u'/');
    TSQLMusicDatabase Database { QStringLiteral("SQLite"), Folder.Path() };
    Ref<TBaseSQLDBConnection> Connection;
    Ref<IDBAccess> Access;
    QString FirstItem;

    TShotLibrary()
    {
        Database.Setup(kShotPassword, Folder.Path());
        Connection = Database.Configured(Instance->Instance(), kShotPassword);
        Access = Connection->CreateAccessWithAuthentication(Connection->GetDefaultAuthData(), true);
        const struct {
            const char* Title;
            double Seconds;
        } songs[] = { { "Blue Horizon", 214 }, { "Blue Morning", 187.5 }, { "Into the Blue", 243 },
            { "Blue Skies Again", 199 }, { "Deep Blue", 262 }, { "Golden Hour", 231 } };
        for (const auto& song : songs) {
            const QString file
                = Folder.File(QString::fromUtf8(song.Title) + QStringLiteral(".wav"));
            QFile f(file);
            if (f.open(QIODevice::WriteOnly))
                f.write("RIFF....WAVE");
            Ref<IPersistentObject> record = CreatePersistentObject();
            record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
            Ref<IPlaylistItem> item
                = Instance->Factory().CreatePlaylistItemFromPersistentObject(record);
            item->SetTitle(QString::fromUtf8(song.Title));
            item->SetDuration(song.Seconds);
            item->AsFile()->SetFilename(file);
            const QString id = Access->AddPlaylistItem(item, QString());
            if (FirstItem.isEmpty())
                FirstItem = id;
        }
    }
};

TShotLibrary& Library()
{
    static TShotLibrary sLibrary;
    return sLibrary;
}

Ref<TBaseDBConnection> Connection(
    const Ref<IInstanceData>& iInstance, const QString& iCaption, bool iLogin)
{
    Ref<TLocalSQLDBConnection> connection(NewObject<TLocalSQLDBConnection>(iInstance));
    connection->SetCustomCaption(iCaption);
    connection->SetFilename(QStringLiteral("/srv/radio/%1.qvdb").arg(iCaption.toLower()));
    connection->SetAuthUser(QStringLiteral("studio"));
    connection->SetAuthPassword(QStringLiteral("secret"));
    if (iLogin)
        connection->SetOptions(TDBOptions { dboManagementLogin });
    return Ref<TBaseDBConnection>(connection.get());
}

} // namespace

QWidget* MakeDBLoginShot(const Ref<IInstanceData>& iInstance)
{
    auto* presenter
        = new TDBLoginPresenter({ Connection(iInstance, QStringLiteral("Music Library"), false),
                                    Connection(iInstance, QStringLiteral("Archive"), true) },
            dboManagementLogin);
    auto* form = new TDBLoginForm(nullptr, *presenter);
    QObject::connect(form, &QObject::destroyed, [presenter] { delete presenter; });
    return form;
}

QWidget* MakeDBSelectItemShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = new TDBSelectItemForm(nullptr, Library().Access, iInstance);
    form->edSearch->setText(QStringLiteral("blue"));
    form->Search();
    return form;
}

QWidget* MakeDBSelectFolderShot(const Ref<IInstanceData>& iInstance)
{
    static TDBFolderTreeNode sRoot(TDBFolderTreeNode::kRootID, QStringLiteral("Root"));
    if (sRoot.Subfolders().empty()) {
        TDBFolderTreeNode* music = sRoot.AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("1"), QStringLiteral("Music")));
        TDBFolderTreeNode* pop = music->AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("2"), QStringLiteral("Pop")));
        pop->AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("3"), QStringLiteral("Eighties")));
        pop->AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("4"), QStringLiteral("Nineties")));
        music->AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("5"), QStringLiteral("Rock")));
        sRoot.AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("6"), QStringLiteral("Jingles")));
        sRoot.AddSubfolder(
            std::make_unique<TDBFolderTreeNode>(QStringLiteral("7"), QStringLiteral("News")));
    }
    return new TDBSelectFolderForm(
        nullptr, QStringLiteral("4"), sRoot, Library().Access, iInstance);
}

// Six blocks, one of them filled by an import source, the second focused.
QWidget* MakeDBAdvertisingSettingsShot(const Ref<IInstanceData>& iInstance)
{
    TDBAdvertisingConfig config(iInstance, QString());
    config.SetBlockCount(6);
    const char* names[] = { "Top of the hour", "Quarter past", "", "Half past", "", "Traffic" };
    for (int b = 1; b <= 6; ++b)
        config.Blocks[static_cast<std::size_t>(b)].Name = QString::fromUtf8(names[b - 1]);
    config.Blocks[6].Source = 2;
    config.Blocks[2].ProjectedTime = 15.0 / 1440;
    config.Blocks[2].Opener = Library().FirstItem;
    const Ref<IPersistentStorage> json = config.Save();
    Library().Access->SetStationConfigValue(Library().Access->GetDefaultStation(),
        QStringLiteral("AdvertisingConfig"),
        QString::fromUtf8(PersistentStorageToJSONUtf8(json, false)));
    auto* form = new TDBAdvertisingSettingsForm(
        nullptr, Library().Access->GetDefaultStation(), Library().Access, iInstance);
    form->vstBlocks->setCurrentRow(1);
    return form;
}

// A morning campaign of a spot on the weekly grid of four blocks, the third imported.
QWidget* MakeDBEditCampaignShot(const Ref<IInstanceData>& iInstance)
{
    // Both live as long as the window.
    auto* config = new TDBAdvertisingConfig(iInstance, QString());
    config->Blocks[3].Source = 1;
    auto* campaign = new TDBCampaign;
    campaign->Item = Library().FirstItem;
    campaign->Description = QStringLiteral("Spring sale");
    campaign->Stations = CreateStrings();
    for (int w = 1; w <= 5; ++w)
        for (int h = 6; h <= 9; ++h)
            campaign->SetEntry(w, h, h % 2 == 0 ? 1 : 2, true);
    campaign->SetEntry(6, 8, 4, true);
    campaign->NotBefore = EncodeDateTime(2027, 3, 1);
    campaign->NotAfter = EncodeDateTime(2027, 4, 1);
    // An existing campaign opens on the page it was left on.
    if (const Ref<IConfiguration> settings = InstanceConfig(iInstance))
        settings->WriteInteger(QStringLiteral("preferences"), QStringLiteral("DBEditCampaign"),
            QStringLiteral("TabIndex"), 3);
    auto* form
        = new TDBEditCampaignForm(nullptr, false, *campaign, *config, Library().Access, iInstance);
    QObject::connect(form, &QObject::destroyed, [config, campaign] {
        delete campaign;
        delete config;
    });
    form->vstCampaignEntries->scrollTo(
        form->vstCampaignEntries->model()->index(6 * 4, 0), QAbstractItemView::PositionAtTop);
    return form;
}
