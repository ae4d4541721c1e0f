// The database program's template windows on a SQLite library made for the shots: Manage
// Templates with a week of hour templates assigned to the master playlist, and Select
// Templates for a Wednesday morning hour of that week.

#include "DBShotLibrary.h"

#include "gui/database/dialogs/DBAdminManageTemplatesForm.h"
#include "gui/database/dialogs/DBSelectTemplatesForm.h"

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"

#include <QListWidget>
#include <QStringList>

namespace {

// The base constructor has already set up the database and signed in when this body runs, so
// Access can be used from its first line.
struct TItemTemplateShotLibrary : TShotMusicLibrary {
    TItemTemplateShotLibrary()
    {
        const QString station = Access->GetDefaultStation();
        Access->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/subplaylists"), {},
            JSONToPersistentStorage(QStringLiteral(
                R"([{"Name":"Master"},{"Name":"News","TargetDuration":180},{"Name":"Traffic","TargetDuration":60}])")),
            nullptr);
        // Creates a template and returns the ID from the reply, or an empty string if the reply
        // has none. iKind becomes part of the path. iName is put into the JSON text unescaped, so
        // it must not contain quotes or backslashes.
        const auto post = [&](const char* iKind, const char* iName) {
            return Access
                ->ProcessRequestForStation(QStringLiteral("POST"),
                    QStringLiteral("/templates/%1/items").arg(QLatin1String(iKind)), station, {},
                    JSONToPersistentStorage(
                        QStringLiteral(R"({"Name":"%1"})").arg(QString::fromUtf8(iName))),
                    nullptr)
                ->AsObject()
                ->FindString(QStringLiteral("ID"), {});
        };
        const QString night = post("hour", "Night Owls");
        const QString morning = post("hour", "Morning Drive");
        const QString midday = post("hour", "Midday Hits");
        const QString afternoon = post("hour", "Afternoon Mix");
        const QString evening = post("hour", "Evening Show");
        const QString weekend = post("hour", "Weekend Hits");
        for (const char* name : { "Current Rotation", "Gold Hour", "Request Blocks" })
            post("music", name);
        // This template is created but assigned to no hour, so Select Templates has one to offer
        // while none is set.
        post("transitions", "Smooth Tempo");
        QStringList cells;
        // Builds one cell for each hour of the week, 7 x 24 = 168. Days count from 1 for Monday,
        // so 6 and 7 are the weekend, where the night lasts until 6 instead of 5. Day 3, hour 8
        // fails the tests for the weekend and for hour < 5, passes hour < 10 and gets Morning
        // Drive; day 6, hour 5 still gets Night Owls.
        for (int day = 1; day <= 7; ++day)
            for (int hour = 0; hour < 24; ++hour) {
                QString id;
                if (day >= 6)
                    id = hour < 6 ? night : weekend;
                else if (hour < 5)
                    id = night;
                else if (hour < 10)
                    id = morning;
                else if (hour < 14)
                    id = midday;
                else if (hour < 18)
                    id = afternoon;
                else if (hour < 22)
                    id = evening;
                else
                    id = night;
                cells << QStringLiteral(
                    R"({"Condition":"Default","Day":%1,"Hour":%2,"Template":"%3"})")
                             .arg(day)
                             .arg(hour)
                             .arg(id);
            }
        Access->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/templates/hour/assignment/0"), station, {},
            JSONToPersistentStorage(u'[' + cells.join(u',') + u']'), nullptr);
        // The inner post runs while the body is being built, so Morning Energy exists before the
        // request that assigns its ID is sent. Its single cell, day 3 at 8, is the hour
        // MakeDBSelectTemplatesShot opens.
        Access->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/templates/music/assignment/0"), station, {},
            JSONToPersistentStorage(
                QStringLiteral(R"([{"Condition":"Default","Day":3,"Hour":8,"Template":"%1"}])")
                    .arg(post("music", "Morning Energy"))),
            nullptr);
    }
};

// Built on first use and shared by both template windows, so the templates are posted just once in
// a run.
TItemTemplateShotLibrary& TemplateShotLibrary()
{
    static TItemTemplateShotLibrary sLibrary;
    return sLibrary;
}

} // namespace

// The master playlist's week, Morning Drive selected.
QWidget* MakeDBManageTemplatesShot(const Ref<IInstanceData>& iInstance)
{
    TItemTemplateShotLibrary& library = TemplateShotLibrary();
    auto* form = new TDBAdminManageTemplatesForm(
        nullptr, library.Access->GetDefaultStation(), library.Access, iInstance);
    // The row is a position in the list, not the order of creation, in which Morning Drive came
    // second. By name the hour templates run Afternoon Mix, Evening Show, Midday Hits, Morning
    // Drive, so it has row 3 counted from 0. A new hour template with an earlier name would move
    // the selection.
    form->lbTemplates->setCurrentRow(3);
    form->resize(1120, 740);
    return form;
}

// Wednesday 08:00: Morning Drive and Morning Energy assigned, no transition template.
QWidget* MakeDBSelectTemplatesShot(const Ref<IInstanceData>& iInstance)
{
    TItemTemplateShotLibrary& library = TemplateShotLibrary();
    // 4 March 2026 is a Wednesday, day 3 of the assignments, so this date and hour meet both the
    // hour cell and the music cell. Another date must keep the weekday, or the music template
    // drops out.
    return new TDBSelectTemplatesForm(nullptr, 0, EncodeDateTime(2026, 3, 4, 8),
        library.Access->GetDefaultStation(), library.Access, iInstance);
}
