/*
 * Answers campaign requests from four SQL tables that share the key (item, campaign):
 * item_campaigns holds the campaign itself, and the station, region and entry tables hang their
 * rows on it. Both GET handlers end in LoadCampaigns, which builds the records from the main table
 * first and then attaches the rows of the other three to them. The PUT handler deletes what an
 * item has in the four tables and inserts the uploaded list in its place. AddTo registers the
 * handlers, and a handler takes its path groups, parameters, station and permissions from the
 * context it is given.
 */
#include "db/CampaignRoutes.h"

#include "db/DBPermissions.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "platform/sql/SQLIntf.h"

#include <map>
#include <utility>

namespace {

using TContext = TSQLRouteContext;

// The mode decides both the conditions of a statement and the parameters bound to it, so the two
// must change together: cmAll binds nothing, cmItem binds :item, cmCurrent binds :station and
// :date.
enum TCampaignMode { cmAll, cmItem, cmCurrent };

// A half-open range in which a NULL limit leaves its side open. A campaign from day 1 to day 8 is
// current at the start of day 1 and of day 7, but no longer at the start of day 8. The text begins
// with AND and uses the alias ic, so it must follow a WHERE condition in a statement that has
// item_campaigns under that alias.
const QString kCurrent = QStringLiteral(
    " AND (ic.not_before IS NULL OR ic.not_before <= :date) AND (ic.not_after IS NULL OR "
    "ic.not_after > :date)");

// The campaign records of the mode: every campaign, those of one item (without "Item"),
// or those current for a station at a moment (listing that station only).
Ref<IPersistentArray> LoadCampaigns(
    const TContext& iContext, TCampaignMode iMode, int iItem, int iStation, TDateTime iDate)
{
    // Binds by mode and not by statement, so a statement run here has to contain the placeholders
    // of the current mode, which the tail below provides for the dependent tables.
    const auto run = [&](const QString& iSQL) {
        SQLStatementPtr s = iContext.Prepare(iSQL);
        if (iMode == cmItem)
            s->SetIntByName(QStringLiteral("item"), iItem);
        if (iMode == cmCurrent) {
            s->SetIntByName(QStringLiteral("station"), iStation);
            s->SetTimestampByName(QStringLiteral("date"), iDate);
        }
        return s->ExecuteQueryPrepared();
    };
    // The tail of each statement by mode; the alias is that of the statement's own table.
    const auto tail = [&](const QString& iAlias, bool iJoinCampaigns, bool iJoinStations) {
        if (iMode == cmAll)
            return QString();
        if (iMode == cmItem)
            return QStringLiteral(" WHERE %1.item=:item").arg(iAlias);
        // The station condition needs ics and the date limits need ic, so a statement joins
        // whichever of the two it lacks: the station rows are ics already and join ic, while
        // region and entry rows join both.
        QString joins;
        if (iJoinCampaigns)
            joins += QStringLiteral(" JOIN item_campaigns ic ON ic.item=%1.item AND "
                                    "ic.campaign=%1.campaign")
                         .arg(iAlias);
        if (iJoinStations)
            joins += QStringLiteral(" JOIN item_campaign_stations ics ON ics.item=%1.item AND "
                                    "ics.campaign=%1.campaign")
                         .arg(iAlias);
        return joins + QStringLiteral(" WHERE ics.station=:station") + kCurrent;
    };
    Ref<IPersistentArray> result = CreatePersistentArray();
    // Finds the record of a campaign again when the rows of the dependent tables come in. It
    // refers to the same objects as the result, so what is added through the map appears in the
    // answer.
    std::map<std::pair<int, int>, Ref<IPersistentObject>> records;
    SQLResultSetPtr r = run(
        QStringLiteral("SELECT ic.item, ic.campaign, ic.description, ic.pos, ic.priority, "
                       "ic.reminder, ic.not_before, ic.not_after, ic.enabled FROM item_campaigns "
                       "ic")
        + (iMode == cmAll         ? QString()
                : iMode == cmItem ? QStringLiteral(" WHERE ic.item=:item")
                                  : QStringLiteral(" JOIN item_campaign_stations ics ON "
                                                   "ics.item=ic.item AND ics.campaign=ic.campaign "
                                                   "WHERE ics.station=:station")
                    + kCurrent));
    for (bool more = r->First(); more; more = r->Next()) {
        Ref<IPersistentObject> record = result->AddObject();
        if (iMode != cmItem)
            record->SetString(QStringLiteral("Item"), QString::number(r->GetInt(1)));
        record->SetString(QStringLiteral("Description"), SQLRouteColumnText(r, 3));
        record->SetString(QStringLiteral("Position"), SQLRouteColumnText(r, 4));
        // A NULL priority reads as 0, whereas an unset reminder or time limit is left out of the
        // record, so that its absence can be told from a value.
        record->SetNumber(QStringLiteral("Priority"), r->IsNull(5) ? 0 : r->GetInt(5));
        if (!r->IsNull(6))
            record->SetString(QStringLiteral("Reminder"), QString::number(r->GetInt(6)));
        if (!r->IsNull(7))
            record->SetString(QStringLiteral("NotBefore"), DateTimeToISO8601(r->GetTimestamp(7)));
        if (!r->IsNull(8))
            record->SetString(QStringLiteral("NotAfter"), DateTimeToISO8601(r->GetTimestamp(8)));
        // A NULL in the column counts as disabled, unlike a missing "Enabled" in an upload, which
        // is stored as 1.
        record->SetBoolean(QStringLiteral("Enabled"), !r->IsNull(9) && r->GetInt(9) != 0);
        // Columns count from 1 in the order of the SELECT list. The campaign number in column 2
        // serves as part of this key and is not written to the record.
        records[{ r->GetInt(1), r->GetInt(2) }] = record;
    }
    // Expects item and campaign as the first two columns of the statement. A row whose campaign is
    // not among the records is passed over, so the main query alone decides which campaigns are
    // listed.
    const auto each = [&](const QString& iSQL, const auto& iAdd) {
        SQLResultSetPtr rows = run(iSQL);
        for (bool more = rows->First(); more; more = rows->Next()) {
            const auto it = records.find({ rows->GetInt(1), rows->GetInt(2) });
            if (it != records.end())
                iAdd(it->second, rows);
        }
    };
    // Creates the list at its first row, so a campaign without such rows has no member of that
    // name instead of an empty array.
    const auto array = [](const Ref<IPersistentObject>& iRecord, const QString& iName) {
        Ref<IPersistentArray> a;
        if (!iRecord->FindArray(iName, a)) {
            a = CreatePersistentArray();
            iRecord->SetValue(iName, a);
        }
        return a;
    };
    // Station numbers go out as strings and region numbers as numbers. PutItemCampaigns accepts
    // either form for both.
    each(QStringLiteral("SELECT DISTINCT ics.item, ics.campaign, ics.station FROM "
                        "item_campaign_stations ics")
            + tail(QStringLiteral("ics"), true, false),
        [&](const Ref<IPersistentObject>& iRecord, const SQLResultSetPtr& iRow) {
            array(iRecord, QStringLiteral("Stations"))->AddString(QString::number(iRow->GetInt(3)));
        });
    // DISTINCT keeps a region once per campaign even if the table or the join yields it several
    // times.
    each(QStringLiteral("SELECT DISTINCT icr.item, icr.campaign, icr.region FROM "
                        "item_campaign_regions icr")
            + tail(QStringLiteral("icr"), true, true),
        [&](const Ref<IPersistentObject>& iRecord, const SQLResultSetPtr& iRow) {
            array(iRecord, QStringLiteral("Regions"))->AddNumber(iRow->GetInt(3));
        });
    // A row with weekday 2, hour 9 and block 1 becomes one object with these three numbers; an
    // identical second row is folded into it by DISTINCT.
    each(QStringLiteral("SELECT DISTINCT ice.item, ice.campaign, ice.weekday, ice.hour, ice.block "
                        "FROM item_campaign_entries ice")
            + tail(QStringLiteral("ice"), true, true),
        [&](const Ref<IPersistentObject>& iRecord, const SQLResultSetPtr& iRow) {
            Ref<IPersistentObject> entry = array(iRecord, QStringLiteral("Entries"))->AddObject();
            entry->SetNumber(QStringLiteral("Weekday"), iRow->GetInt(3));
            entry->SetNumber(QStringLiteral("Hour"), iRow->GetInt(4));
            entry->SetNumber(QStringLiteral("Block"), iRow->GetInt(5));
        });
    return result;
}

Ref<IPersistentStorage> GetItemCampaigns(TContext& iContext)
{
    return LoadCampaigns(iContext, cmItem, iContext.GroupInt(1), 0, 0);
}

// The request's station matters only together with a date; without one the campaigns of all
// stations are returned.
Ref<IPersistentStorage> GetCampaigns(TContext& iContext)
{
    const QString date = iContext.Parameters->GetValue(QStringLiteral("date"));
    if (date.isEmpty())
        return LoadCampaigns(iContext, cmAll, 0, 0, 0);
    return LoadCampaigns(iContext, cmCurrent, 0, iContext.Station, ISO8601ToDate(date, 0));
}

// An empty text becomes NULL, which kCurrent takes as no limit on that side. Both branches set the
// parameter because the statement is reused from one campaign to the next.
void BindMoment(const SQLStatementPtr& iStatement, const QString& iName, const QString& iText)
{
    if (iText.isEmpty())
        iStatement->SetNullByName(iName, ftDateTime);
    else
        iStatement->SetTimestampByName(iName, ISO8601ToDateTime(iText, 0));
}

// Replaces the item's whole list, so a campaign missing from the upload is gone afterwards. The
// manager level is checked before the first deletion.
Ref<IPersistentStorage> PutItemCampaigns(TContext& iContext)
{
    iContext.Permissions->RequireUserLevel(QString(), ulManager, QString());
    const int item = iContext.GroupInt(1);
    // The dependent tables come before item_campaigns, so no row refers to a campaign that is
    // already deleted. A table name cannot be a bound parameter, so it is put into the text from
    // this fixed list.
    for (const char* table : { "item_campaign_entries", "item_campaign_regions",
             "item_campaign_stations", "item_campaigns" }) {
        SQLStatementPtr s = iContext.Prepare(
            QStringLiteral("DELETE FROM %1 WHERE item=:item").arg(QLatin1String(table)));
        s->SetIntByName(QStringLiteral("item"), item);
        s->ExecuteUpdatePrepared();
    }
    // Without an uploaded array nothing is inserted, and the item ends with no campaigns, just as
    // with an empty array.
    const Ref<IPersistentStorage>& upload = iContext.Request.UploadDocument;
    if (!upload || upload->GetType() != ptArray)
        return SQLRouteNull();
    const Ref<IPersistentArray> list = upload->AsArray();
    // The four inserts are prepared once and run again with new values for each row. They name
    // item and campaign alike, which lets the key helper below serve them all.
    SQLStatementPtr campaign = iContext.Prepare(
        QStringLiteral("INSERT INTO item_campaigns (item, campaign, description, pos, priority, "
                       "reminder, not_before, not_after, enabled) VALUES (:item, :campaign, "
                       ":description, :pos, :priority, :reminder, :not_before, :not_after, "
                       ":enabled)"));
    SQLStatementPtr station = iContext.Prepare(
        QStringLiteral("INSERT INTO item_campaign_stations (item, campaign, station) VALUES "
                       "(:item, :campaign, :station)"));
    SQLStatementPtr region = iContext.Prepare(
        QStringLiteral("INSERT INTO item_campaign_regions (item, campaign, region) VALUES (:item, "
                       ":campaign, :region)"));
    SQLStatementPtr entry = iContext.Prepare(
        QStringLiteral("INSERT INTO item_campaign_entries (item, campaign, weekday, hour, block) "
                       "VALUES (:item, :campaign, :weekday, :hour, :block)"));
    const auto key = [&](const SQLStatementPtr& iStatement, int iCampaign) {
        iStatement->SetIntByName(QStringLiteral("item"), item);
        iStatement->SetIntByName(QStringLiteral("campaign"), iCampaign);
    };
    for (int i = 0; i < list->GetCount(); ++i) {
        const Ref<IPersistentStorage> element = list->GetItem(i);
        if (element->GetType() != ptObject)
            throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
        const Ref<IPersistentObject> record = element->AsObject();
        // The position in the list is the campaign number: three records get 1, 2 and 3. If the
        // first is dropped in the next upload, the other two become 1 and 2, so a number does not
        // identify a campaign across uploads.
        const int number = i + 1;
        key(campaign, number);
        campaign->SetStringByName(
            QStringLiteral("description"), SQLRouteText(record, QStringLiteral("Description")));
        campaign->SetStringByName(
            QStringLiteral("pos"), SQLRouteText(record, QStringLiteral("Position")));
        campaign->SetIntByName(
            QStringLiteral("priority"), SQLRouteWhole(record, QStringLiteral("Priority")));
        const QString reminder = SQLRouteText(record, QStringLiteral("Reminder"));
        if (reminder.isEmpty())
            campaign->SetNullByName(QStringLiteral("reminder"), ftInteger);
        else
            campaign->SetIntByName(QStringLiteral("reminder"), SQLRouteNumber(reminder));
        BindMoment(campaign, QStringLiteral("not_before"),
            SQLRouteText(record, QStringLiteral("NotBefore")));
        BindMoment(campaign, QStringLiteral("not_after"),
            SQLRouteText(record, QStringLiteral("NotAfter")));
        campaign->SetIntByName(QStringLiteral("enabled"),
            record->FindBoolean(QStringLiteral("Enabled"), true) ? 1 : 0);
        // The campaign row is written before its stations, regions and entries, the reverse of the
        // deletion order, so that they refer to an existing row.
        campaign->ExecuteUpdatePrepared();
        Ref<IPersistentArray> values;
        if (record->FindArray(QStringLiteral("Stations"), values))
            for (int j = 0; j < values->GetCount(); ++j) {
                const Ref<IPersistentStorage> v = values->GetItem(j);
                key(station, number);
                // A JSON string gives its bare value and another type its JSON text, so "12" and
                // 12 both arrive as the text 12.
                station->SetIntByName(QStringLiteral("station"),
                    SQLRouteNumber(
                        v->GetType() == ptString ? v->AsString()->GetValue() : v->AsJSon()));
                station->ExecuteUpdatePrepared();
            }
        if (record->FindArray(QStringLiteral("Regions"), values))
            for (int j = 0; j < values->GetCount(); ++j) {
                key(region, number);
                const Ref<IPersistentStorage> v = values->GetItem(j);
                // A number is converted directly, while a string is parsed first, so 7 and "7"
                // mean the same region.
                region->SetIntByName(QStringLiteral("region"),
                    v->GetType() == ptNumber
                        ? SQLRouteWhole(v->AsNumber()->GetValue())
                        : SQLRouteNumber(
                            v->GetType() == ptString ? v->AsString()->GetValue() : v->AsJSon()));
                region->ExecuteUpdatePrepared();
            }
        if (record->FindArray(QStringLiteral("Entries"), values))
            for (int j = 0; j < values->GetCount(); ++j) {
                const Ref<IPersistentStorage> v = values->GetItem(j);
                if (v->GetType() != ptObject)
                    throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
                const Ref<IPersistentObject> e = v->AsObject();
                key(entry, number);
                entry->SetIntByName(
                    QStringLiteral("weekday"), SQLRouteWhole(e, QStringLiteral("Weekday")));
                entry->SetIntByName(
                    QStringLiteral("hour"), SQLRouteWhole(e, QStringLiteral("Hour")));
                entry->SetIntByName(
                    QStringLiteral("block"), SQLRouteWhole(e, QStringLiteral("Block")));
                entry->ExecuteUpdatePrepared();
            }
    }
    return SQLRouteNull();
}

} // namespace

void TCampaignRoutes::AddTo(TSQLRouteTable& ioTable)
{
    // The patterns are anchored at both ends, so "/campaigns" does not catch
    // "/items/42/campaigns". In the latter the first group is 42, which the handlers read with
    // GroupInt(1). GET and PUT share a pattern and differ by method.
    AddSQLRoute(ioTable, "GET", R"(^/items/(\S+)/campaigns$)", GetItemCampaigns);
    AddSQLRoute(ioTable, "PUT", R"(^/items/(\S+)/campaigns$)", PutItemCampaigns);
    AddSQLRoute(ioTable, "GET", R"(^/campaigns$)", GetCampaigns);
}
