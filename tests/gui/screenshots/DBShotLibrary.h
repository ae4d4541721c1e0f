#pragma once

// A SQLite music library made for the database program's shots, in a folder of its own,
// set up and signed in as its administrator; the shots fill it.

#include "db/BaseSQLDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/SQLMusicDatabases.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"

#include "../GuiFixture.h"

#include "app/ModuleList.h"

#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"

#include "support/TestSupport.h"

#include <QFile>

#include <initializer_list>

// Songs as a station's library holds them.
struct TShotSong {
    const char* Title;
    const char* Artist;
    double Seconds;
};
inline constexpr TShotSong kShotSongs[]
    = { { "Blue Horizon", "The Tides", 214 }, { "Harbour Song", "Nova Lane", 187.5 },
          { "Late Train", "Polar Kids", 243 }, { "Golden Hour", "Amber Road", 231 },
          { "Morning Light", "The Skylarks", 199 }, { "Weather Report", "Juniper", 262 },
          { "Paper Boats", "Mara Quinn", 205 }, { "City of Rain", "Northbound", 238.5 },
          { "Silver Echo", "Elena Sol", 221 }, { "Wild Summer Night", "Kite Avenue", 196 },
          { "Orchid Dreams", "Orchid Club", 254 }, { "River of Fire", "Jonah Reed", 247 } };

struct TShotMusicLibrary {
    testsupport::TempDir Folder;
    Ref<TSQLMusicInstance> Instance = TSQLMusicInstance::New(Folder.Path() + u'/');
    TSQLMusicDatabase Database { QStringLiteral("SQLite"), Folder.Path() };
    Ref<TBaseSQLDBConnection> Connection;
    Ref<IDBAccess> Access;

    TShotMusicLibrary()
    {
        const QString password = QStringLiteral("shot-Admin-1");
        Database.Setup(password, Folder.Path());
        Connection = Database.Configured(Instance->Instance(), password);
        Access = Connection->CreateAccessWithAuthentication(Connection->GetDefaultAuthData(), true);
    }

    // A music file item of iFile (none: a short file of the title made in the folder),
    // added to iFolder (empty: to none); its ID.
    QString AddSong(const QString& iTitle, const QString& iArtist, double iSeconds,
        QString iFile = {}, const QString& iFolder = {})
    {
        if (iFile.isEmpty()) {
            iFile = Folder.File(iTitle + QStringLiteral(".wav"));
            QFile f(iFile);
            if (f.open(QIODevice::WriteOnly))
                f.write("RIFF....WAVE");
        }
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QStringLiteral("File"));
        Ref<IPlaylistItem> item
            = Instance->Factory().CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(iTitle);
        item->SetArtist(iArtist);
        item->SetItemType(pitMusic);
        item->SetDuration(iSeconds);
        item->AsFile()->SetFilename(iFile);
        return Access->AddPlaylistItem(item, iFolder);
    }
};

// The instance a database shot's window works in: the shots' modules (the skin follows the
// run's mode) and the modules iExtra makes for it, the factory of iLibrary, a configuration
// of its own.
class TDBShotInstance : public TGuiInstance {
public:
    using TMakeModule = Ref<IModule> (*)(const Ref<IInstanceData>& iInstance);
    TDBShotInstance(const Ref<IInstanceData>& iShots, TShotMusicLibrary& iLibrary,
        std::initializer_list<TMakeModule> iExtra = {})
    {
        UseFactory(&iLibrary.Instance->Factory());
        Ref<TModuleList> modules(new TModuleList);
        const Ref<IModuleList> shared = iShots->GetModules();
        for (std::int32_t i = 0; i < shared->GetCount(); ++i)
            modules->Add(shared->GetItem(i));
        for (TMakeModule make : iExtra)
            modules->Add(make(Self()));
        SetModules(Ref<IModuleList>(modules.get()));
    }
};
