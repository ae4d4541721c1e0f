/*
 * Keeps, for each template kind, the list of templates and one weekly assignment table per
 * sub-playlist, all read from the database by Load through station requests. Cell methods work on
 * the table picked by CurrentKind, CurrentSubPlaylist and CurrentCondition, and translate grid
 * columns into days. Edits to assignments stay in memory and set a change flag until
 * SaveAssignments sends the flagged tables. Template requests go out at once but leave the lists
 * and tables alone, so a caller follows them with ReloadTemplates, RenameTemplate or
 * ForgetTemplate as needed.
 */
#include "gui/database/dialogs/DBManageTemplatesModel.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseIntf.h"
#include "db/intf/TemplateAssignmentFile.h"

#include "scheduler/model/DBMusicTemplate.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DBTransitionTemplate.h"
#include "scheduler/model/DummyDBTemplateItem.h"

#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SerializableIntf.h"
#include "core/Translate.h"

namespace {

// Turns a missing answer or one that is not an array into an empty list, so Templates is never
// null and TemplateCount can use it unchecked.
Ref<IPersistentArray> TemplateList(const Ref<IPersistentStorage>& iAnswer)
{
    Ref<IPersistentArray> list
        = iAnswer && iAnswer->GetType() == ptArray ? iAnswer->AsArray() : nullptr;
    return list ? list : CreatePersistentArray();
}

// A bad index, an entry that is not an object and a missing key all give empty text, so callers
// need no check of their own.
QString ListedText(const Ref<IPersistentArray>& iList, int iIndex, const QString& iKey)
{
    if (!iList || iIndex < 0 || iIndex >= iList->GetCount())
        return QString();
    const Ref<IPersistentObject> object = iList->GetItem(iIndex)->AsObject();
    return object ? object->FindString(iKey, QString()) : QString();
}

} // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. ColorPairOf gives the index into it.
const std::array<std::array<int, 2>, TDBManageTemplatesModel::kColorPairCount>&
TDBManageTemplatesModel::ColorPairs()
{
    static const std::array<std::array<int, 2>, kColorPairCount> sPairs { {
        { 0x2B39C0, 0x3C4CE7 },
        { 0x60AE27, 0x71CC2E },
        { 0xAD448E, 0xB6599B },
        { 0x129CF3, 0x0FC4F1 },
    } };
    return sPairs;
}

TDBManageTemplatesModel::TDBManageTemplatesModel(
    const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess, const QString& iStation)
    : fInstance(iInstance)
    , fAccess(iAccess)
    , fStation(iStation)
{
    // Empty lists let the template getters work before Load has run.
    for (TKindInfo& info : fInfo)
        info.Templates = CreatePersistentArray();
}

TDBManageTemplatesModel::~TDBManageTemplatesModel() = default;

QString TDBManageTemplatesModel::KindPath(TDBTemplateKind iKind) const
{
    return QStringLiteral("/templates/") + TemplateKindPath(iKind);
}

// Starts over from the database: assignment changes that were not saved are lost, and references
// obtained from Table become invalid.
void TDBManageTemplatesModel::Load()
{
    // The names come first because their number decides how many tables are loaded for each kind.
    fSubPlaylistNames.clear();
    for (const TDBSubPlaylistInfo& sub : fAccess->GetSubPlaylists())
        fSubPlaylistNames.append(sub.Name);
    // The range 1 to 7 is what the formulas in DayToColumn and ColumnToDay rely on.
    fFirstDayOfWeek = std::clamp(fAccess->GetFirstDayOfWeek(), 1, 7);
    const Ref<IDBPermissions> permissions = fAccess->GetPermissions();
    // Missing permissions count as not being allowed to manage.
    fCanManage = permissions && permissions->GetUserLevel() >= ulManager;
    fTemplatesMenu = fAccess->GetOptions().Contains(dboTemplatesMenu);
    for (int k = 0; k < kTemplateKindCount; ++k) {
        const auto kind = static_cast<TDBTemplateKind>(k);
        ReloadTemplates(kind);
        TKindInfo& info = Info(kind);
        info.Assignment.clear();
        // The flags run parallel to Assignment, one per sub-playlist, and start cleared because
        // the tables are about to match the database.
        info.AssignmentChanged.assign(static_cast<std::size_t>(fSubPlaylistNames.size()), false);
        for (int n = 0; n < fSubPlaylistNames.size(); ++n) {
            auto table = std::make_unique<TAssignmentArray>();
            // Each kind and sub-playlist takes its own request, addressed by the sub-playlist's
            // position and not its name.
            const Ref<IPersistentStorage> records = fAccess->ProcessRequestForStation(
                QStringLiteral("GET"), KindPath(kind) + QStringLiteral("/assignment/%1").arg(n),
                fStation, nullptr, nullptr, nullptr);
            LoadTemplateAssignment(
                records && records->GetType() == ptArray ? records->AsArray() : nullptr, *table);
            // The table is added even when the answer held no array; skipping it would shift the
            // later tables away from their sub-playlists.
            info.Assignment.push_back(std::move(table));
        }
    }
}

// Replaces the list alone. Assignments and their change flags stay, while names set by
// RenameTemplate give way to the stored ones.
void TDBManageTemplatesModel::ReloadTemplates(TDBTemplateKind iKind)
{
    Info(iKind).Templates = TemplateList(fAccess->ProcessRequestForStation(QStringLiteral("GET"),
        KindPath(iKind) + QStringLiteral("/items"), fStation, nullptr, nullptr, nullptr));
}

Ref<IPersistentObject> TDBManageTemplatesModel::FetchTemplate(
    TDBTemplateKind iKind, const QString& iID)
{
    const Ref<IPersistentStorage> answer = fAccess->ProcessRequestForStation(QStringLiteral("GET"),
        KindPath(iKind) + QStringLiteral("/items/") + iID, fStation, nullptr, nullptr, nullptr);
    // The caller gets an empty object, never null, when the answer is missing or of another type.
    Ref<IPersistentObject> object
        = answer && answer->GetType() == ptObject ? answer->AsObject() : nullptr;
    return object ? object : CreatePersistentObject();
}

void TDBManageTemplatesModel::PostTemplate(
    TDBTemplateKind iKind, const Ref<IPersistentObject>& iTemplate)
{
    // The answer is not used, so the new template and its ID appear in the list only after
    // ReloadTemplates.
    fAccess->ProcessRequestForStation(QStringLiteral("POST"),
        KindPath(iKind) + QStringLiteral("/items"), fStation, nullptr,
        Ref<IPersistentStorage>(iTemplate), nullptr);
}

void TDBManageTemplatesModel::PutTemplate(
    TDBTemplateKind iKind, const QString& iID, const Ref<IPersistentObject>& iTemplate)
{
    // The listed name stays as it was; RenameTemplate can update it without another request.
    fAccess->ProcessRequestForStation(QStringLiteral("PUT"),
        KindPath(iKind) + QStringLiteral("/items/") + iID, fStation, nullptr,
        Ref<IPersistentStorage>(iTemplate), nullptr);
}

void TDBManageTemplatesModel::DeleteTemplate(TDBTemplateKind iKind, const QString& iID)
{
    // The list and the cells still hold the ID afterwards; ReloadTemplates and ForgetTemplate
    // clear them.
    fAccess->ProcessRequestForStation(QStringLiteral("DELETE"),
        KindPath(iKind) + QStringLiteral("/items/") + iID, fStation, nullptr, nullptr, nullptr);
}

void TDBManageTemplatesModel::SaveAssignments()
{
    for (int k = 0; k < kTemplateKindCount; ++k) {
        const auto kind = static_cast<TDBTemplateKind>(k);
        TKindInfo& info = Info(kind);
        for (std::size_t n = 0; n < info.Assignment.size(); ++n) {
            if (!info.AssignmentChanged[n])
                continue;
            fAccess->ProcessRequestForStation(QStringLiteral("PUT"),
                KindPath(kind) + QStringLiteral("/assignment/%1").arg(n), fStation, nullptr,
                Ref<IPersistentStorage>(SaveTemplateAssignment(*info.Assignment[n])), nullptr);
            // Cleared only once the request has returned. If it throws, this table and the ones
            // after it stay flagged, and the next call sends them again.
            info.AssignmentChanged[n] = false;
        }
    }
}

int TDBManageTemplatesModel::TemplateCount(TDBTemplateKind iKind) const
{
    return Info(iKind).Templates->GetCount();
}

QString TDBManageTemplatesModel::TemplateID(TDBTemplateKind iKind, int iIndex) const
{
    return ListedText(Info(iKind).Templates, iIndex, QStringLiteral("ID"));
}

QString TDBManageTemplatesModel::TemplateName(TDBTemplateKind iKind, int iIndex) const
{
    return ListedText(Info(iKind).Templates, iIndex, QStringLiteral("Name"));
}

QStringList TDBManageTemplatesModel::TemplateNames(TDBTemplateKind iKind) const
{
    QStringList names;
    for (int i = 0; i < TemplateCount(iKind); ++i)
        names.append(TemplateName(iKind, i));
    return names;
}

int TDBManageTemplatesModel::IndexOfTemplate(TDBTemplateKind iKind, const QString& iID) const
{
    // An empty ID means an unassigned cell. Without this test it would match a listed entry that
    // has no ID, for which TemplateID also returns empty text.
    if (iID.isEmpty())
        return -1;
    for (int i = 0; i < TemplateCount(iKind); ++i)
        if (TemplateID(iKind, i) == iID)
            return i;
    return -1;
}

int TDBManageTemplatesModel::ColorPairOf(TDBTemplateKind iKind, const QString& iID) const
{
    const int index = IndexOfTemplate(iKind, iID);
    // Pairs repeat along the list: with four pairs, the template at index 5 gets pair 1. The pair
    // depends on the position, so it can change when the list is reloaded.
    return index < 0 ? -1 : index % kColorPairCount;
}

void TDBManageTemplatesModel::RenameTemplate(
    TDBTemplateKind iKind, const QString& iID, const QString& iName)
{
    const int index = IndexOfTemplate(iKind, iID);
    // Changes the loaded list and sends nothing; an unknown ID is ignored.
    if (index >= 0)
        Info(iKind).Templates->GetItem(index)->AsObject()->SetString(QStringLiteral("Name"), iName);
}

int TDBManageTemplatesModel::DayToColumn(int iDay) const
{
    // Adding 7 keeps the remainder from going negative. With 7 as the first day, day 7 gives 0 + 1
    // = column 1, and day 1 gives 1 + 1 = column 2.
    return ((iDay - fFirstDayOfWeek + 7) % 7) + 1;
}

int TDBManageTemplatesModel::ColumnToDay(int iColumn) const
{
    // The inverse of DayToColumn. With 7 as the first day, column 1 gives 7 % 7 = 0, which stands
    // for day 7, and column 2 gives 8 % 7 = day 1.
    const int day = (iColumn + fFirstDayOfWeek - 1) % 7;
    return day == 0 ? 7 : day;
}

bool TDBManageTemplatesModel::HasTable() const
{
    // False before Load, when there are no tables yet, and when the chosen sub-playlist does not
    // exist.
    return CurrentSubPlaylist >= 0
        && CurrentSubPlaylist < static_cast<int>(Info(CurrentKind).Assignment.size());
}

QString TDBManageTemplatesModel::CellID(int iColumn, int iHour) const
{
    // Columns run from 1 to 7 and hours from 0 to 23; anything else reads as unassigned, so
    // CommonTemplate can pass a range without clipping it.
    if (!HasTable() || iColumn < 1 || iColumn > 7 || iHour < 0 || iHour > 23)
        return QString();
    return Info(CurrentKind)
        .Assignment[static_cast<std::size_t>(CurrentSubPlaylist)]
        ->At(CurrentCondition, ColumnToDay(iColumn), iHour);
}

QString TDBManageTemplatesModel::CellText(int iColumn, int iHour) const
{
    const QString id = CellID(iColumn, iHour);
    if (id.isEmpty())
        return QString();
    const int index = IndexOfTemplate(CurrentKind, id);
    // The cell names a template that is not in the list; the question mark tells it from an
    // unassigned cell.
    return index < 0 ? QStringLiteral("?") : TemplateName(CurrentKind, index);
}

QString TDBManageTemplatesModel::CommonTemplate(const TCellRange& iRange) const
{
    QString common;
    for (int column = iRange.Left; column <= iRange.Right; ++column)
        for (int hour = iRange.Top; hour <= iRange.Bottom; ++hour) {
            const QString id = CellID(column, hour);
            if (id.isEmpty())
                continue;
            // Unassigned cells are skipped, so A, empty, A gives A, while A, B gives empty text. A
            // range with no assignment gives empty text too, so the result does not tell mixed
            // from unassigned.
            if (!common.isEmpty() && common != id)
                return QString();
            common = id;
        }
    return common;
}

void TDBManageTemplatesModel::Assign(const TCellRange& iRange, const QString& iID)
{
    if (!HasTable())
        return;
    TKindInfo& info = Info(CurrentKind);
    const auto sub = static_cast<std::size_t>(CurrentSubPlaylist);
    TAssignmentArray& table = *info.Assignment[sub];
    // The range is clipped to the grid: columns 0 to 9 become 1 to 7. Cells are stored by day, not
    // by column, so they do not depend on the first day of the week.
    for (int column = std::max(1, iRange.Left); column <= std::min(7, iRange.Right); ++column)
        for (int hour = std::max(0, iRange.Top); hour <= std::min(23, iRange.Bottom); ++hour)
            table.At(CurrentCondition, ColumnToDay(column), hour) = iID;
    // Set without comparing old and new IDs, so assigning the same template again also causes a
    // request on saving.
    info.AssignmentChanged[sub] = true;
}

// Goes through all tables of the kind, not just the one on display, and flags those in which a
// cell was cleared. Nothing is sent until SaveAssignments.
void TDBManageTemplatesModel::ForgetTemplate(TDBTemplateKind iKind, const QString& iID)
{
    TKindInfo& info = Info(iKind);
    for (std::size_t n = 0; n < info.Assignment.size(); ++n)
        for (QString& cell : info.Assignment[n]->Cells)
            if (cell == iID) {
                cell.clear();
                info.AssignmentChanged[n] = true;
            }
}

bool TDBManageTemplatesModel::AssignmentChanged(TDBTemplateKind iKind, int iSubPlaylist) const
{
    const TKindInfo& info = Info(iKind);
    return iSubPlaylist >= 0 && iSubPlaylist < static_cast<int>(info.AssignmentChanged.size())
        && info.AssignmentChanged[static_cast<std::size_t>(iSubPlaylist)];
}

TAssignmentArray& TDBManageTemplatesModel::Table(TDBTemplateKind iKind, int iSubPlaylist)
{
    // An index out of range throws std::out_of_range; a negative one becomes a huge unsigned
    // number and throws as well. Writing through the reference sets no change flag, so the writer
    // has to do that, as ImportGrid does.
    return *Info(iKind).Assignment.at(static_cast<std::size_t>(iSubPlaylist));
}

QByteArray TDBManageTemplatesModel::ExportGrid()
{
    // Without a current table the export still produces a file, from an empty assignment.
    if (!HasTable()) {
        TAssignmentArray empty;
        return WriteTemplateAssignmentFile(empty, CurrentCondition);
    }
    return WriteTemplateAssignmentFile(Table(CurrentKind, CurrentSubPlaylist), CurrentCondition);
}

bool TDBManageTemplatesModel::ImportGrid(const Ref<ISXMLDocument>& iDocument)
{
    // Without a current table the document is read into a temporary one, so the caller still
    // learns whether it could be read, and the content is dropped.
    TAssignmentArray scratch;
    TAssignmentArray& table = HasTable() ? Table(CurrentKind, CurrentSubPlaylist) : scratch;
    if (!ReadTemplateAssignmentFile(iDocument, table, CurrentCondition))
        return false;
    // Reached only after a successful read, so a refused document does not flag the table for
    // saving.
    if (HasTable())
        Info(CurrentKind).AssignmentChanged[static_cast<std::size_t>(CurrentSubPlaylist)] = true;
    return true;
}

Ref<ISerializable> TDBManageTemplatesModel::NewTemplateObject(TDBTemplateKind iKind) const
{
    switch (iKind) {
    case tkHour: {
        const Ref<IDBTemplate> hour(NewObject<TDBTemplate>(fInstance));
        hour->SetName(_("New template"));
        // A new hour template already holds its start and end items, added in this order. The
        // object exists in memory only; PostTemplate is what stores a template.
        hour->Add(Ref<IInterface>(static_cast<IStartOfHourDBTemplateItem*>(
            NewObject<TStartOfHourDBTemplateItem>(fInstance))));
        hour->Add(Ref<IInterface>(static_cast<IEndOfHourDBTemplateItem*>(
            NewObject<TEndOfHourDBTemplateItem>(fInstance))));
        return Ref<ISerializable>(hour.get());
    }
    case tkMusic: {
        const Ref<IDBMusicTemplate> music(NewObject<TDBMusicTemplate>(fInstance));
        music->SetName(_("New music template"));
        return Ref<ISerializable>(music.get());
    }
    // Leaves the switch for the code below it, which also gives the function a return value on the
    // path after the switch.
    case tkTransitions:
        break;
    }
    const Ref<IDBTransitionTemplate> transitions(NewObject<TDBTransitionTemplate>(fInstance));
    transitions->SetName(_("New transition template"));
    return Ref<ISerializable>(transitions.get());
}

// The kind picks the class to create, and the object then fills itself from the stored data. The
// kind must be one of the three cases, because otherwise the object is still null when Load is
// called on it.
Ref<ISerializable> TDBManageTemplatesModel::LoadTemplateObject(
    TDBTemplateKind iKind, const Ref<IPersistentObject>& iObject) const
{
    Ref<ISerializable> object;
    switch (iKind) {
    case tkHour:
        object = Ref<ISerializable>(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(fInstance)));
        break;
    case tkMusic:
        object = Ref<ISerializable>(
            static_cast<IDBMusicTemplate*>(NewObject<TDBMusicTemplate>(fInstance)));
        break;
    case tkTransitions:
        object = Ref<ISerializable>(
            static_cast<IDBTransitionTemplate*>(NewObject<TDBTransitionTemplate>(fInstance)));
        break;
    }
    object->Load(Ref<IPersistentStorage>(iObject));
    return object;
}

// Changes the object it is given, so it should get a fetched one and not an entry of the loaded
// list. The ID is removed so that the copy does not carry the original's. With untranslated text,
// "Rock" becomes "Rock (Copy)".
void TDBManageTemplatesModel::MakeCopy(const Ref<IPersistentObject>& ioObject)
{
    ioObject->DeleteValue(QStringLiteral("ID"));
    ioObject->SetString(QStringLiteral("Name"),
        ioObject->FindString(QStringLiteral("Name"), QString()) + u' ' + _("(Copy)"));
}

QString TDBManageTemplatesModel::NameOf(const Ref<ISerializable>& iTemplate)
{
    // The kind is not passed in, so each template interface is tried in turn; an object with none
    // of them gives empty text.
    if (const Ref<IDBTemplate> hour = Supports<IDBTemplate>(iTemplate))
        return hour->GetName();
    if (const Ref<IDBMusicTemplate> music = Supports<IDBMusicTemplate>(iTemplate))
        return music->GetName();
    if (const Ref<IDBTransitionTemplate> transitions = Supports<IDBTransitionTemplate>(iTemplate))
        return transitions->GetName();
    return QString();
}
