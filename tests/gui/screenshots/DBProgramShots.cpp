// The database program's sign-in dialog and its pickers from their real classes: the
// sign-in offering two connections, "Select Item" with the hits of a search on a SQLite
// music library made for the shot, and "Select Folder" with a deep folder preselected.

#include "gui/database/common/DBLoginForm.h"
#include "gui/database/common/DBLoginPresenter.h"
#include "gui/database/common/DBSelectFolderForm.h"
#include "gui/database/common/DBSelectItemForm.h"

#include "db/BaseSQLDBConnection.h"
#include "db/DBAccessIntf.h"
#include "db/FolderTreeNode.h"
#include "db/LocalSQLDBConnection.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/PlaylistItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QLineEdit>

namespace {

const QString kShotPassword = QStringLiteral("shot-Admin-1");

// One library for every shot of the run.
struct TShotLibrary {
    testsupport::TempDir Folder;
    Ref<TSQLMusicInstance> Instance = TSQLMusicInstance::New(Folder.Path() + u'/');
    TSQLMusicDatabase Database { QStringLiteral("SQLite"), Folder.Path() };
    Ref<TBaseSQLDBConnection> Connection;
    Ref<IDBAccess> Access;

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
            Access->AddPlaylistItem(item, QString());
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
