#pragma once

// The fixture of the mini scheduler's windows: the template fixture's SQLite library with
// a second station "Second", an hour template "Hour of C" of the one song "C", and its
// weekly assignment to chosen hours of both stations' sub-playlist 0; the instance's day
// is Wednesday 4 March 2026.

#include "DBTemplateGuiTest.h"

#include "support/HourTemplates.h"

#include "app/IniFileConfiguration.h"
#include "db/intf/DBAccessIntf.h"
#include "core/EngineClock.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include <QDir>
#include <QStringList>

// The instance's clock held on Wednesday 4 March 2026, 10:00, so that the dialogs' days
// are known.
class TMiniSchedulerTestClock : public TEngineClock {
public:
    TDateTime Now() override { return EncodeDateTime(2026, 3, 4, 10); }
};

class MiniSchedulerGuiTest : public DBTemplateGuiTest {
protected:
    void SetUp() override
    {
        DBTemplateGuiTest::SetUp();
        TEngineClock::Set(&fClock);
        // The dialogs keep their choices in the preferences.
        QDir(fDir.Path()).mkpath(QStringLiteral("config"));
        fConfig = TIniFileConfiguration::Create(fDir.Path() + QStringLiteral("/config"));
        fInstance->UseConfig(fConfig.get());
        fSecond = fAccess
                      ->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), nullptr,
                          JSONToPersistentStorage(QStringLiteral("{\"Name\":\"Second\"}")), nullptr)
                      ->AsObject()
                      ->FindString(QStringLiteral("ID"), QString());
        // A new access knows the new station.
        fAccess
            = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
        fSong = AddItem(QStringLiteral("C"), 180);
        fHour = StoreHour(QStringLiteral("Hour of C"), fSong);
    }

    void TearDown() override
    {
        TEngineClock::Set(nullptr);
        DBTemplateGuiTest::TearDown();
    }

    QString StoreHour(const QString& iName, const QString& iItem)
    {
        return testsupport::PostSpecificHourTemplate(fAccess, Instance(), iName, iItem);
    }
    void Assign(const QString& iTemplate, const std::vector<int>& iHours, const QString& iStation)
    {
        testsupport::PutHourAssignment(fAccess, iTemplate, iHours, iStation);
    }
    QStringList StoredTitles(const QString& iStation, TDateTime iSlot)
    {
        Ref<IPlaylistVersionInfo> version;
        const Ref<IPlaylist> hour = fAccess->GetPlaylist(iSlot, iStation, 0, version);
        QStringList titles;
        for (std::int32_t i = 0; i < hour->GetCount(); ++i)
            titles << hour->GetItem(i)->GetTitle();
        return titles;
    }

    // The mini scheduler's preferences of the database's sub-playlist 0.
    void Prefer(const char* iKey, const QString& iValue)
    {
        fConfig->WriteString(QStringLiteral("preferences"),
            QStringLiteral("DBScheduler %1 SubPlaylist 0").arg(fAccess->GetDatabaseID()),
            QLatin1String(iKey), iValue);
    }
    QString Preferred(const char* iKey)
    {
        return fConfig->ReadString(QStringLiteral("preferences"),
            QStringLiteral("DBScheduler %1 SubPlaylist 0").arg(fAccess->GetDatabaseID()),
            QLatin1String(iKey), QStringLiteral("<none>"));
    }

    TMiniSchedulerTestClock fClock;
    Ref<TIniFileConfiguration> fConfig;
    QString fSecond;
    QString fSong;
    QString fHour;
};
