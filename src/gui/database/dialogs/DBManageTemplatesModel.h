#pragma once

// TDBManageTemplatesModel: what "Manage Templates" shows of one station and sends about it,
// without widgets. Per template kind the database's list of templates (in its order, each
// with one of four colour pairs in turn) and one weekly assignment table per sub-playlist
// with a changed flag; the kind, sub-playlist and condition shown; the grid's weekday
// columns (1 to 7, column 1 the database's first day of the week); the template objects the
// editors work on.
//
// The requests (Load, the template requests, SaveAssignments) may run on any thread, one
// at a time; the rest is for the main thread. Template changes are sent at once, with the
// clean-up of a deleted template's assignments made by the database in the same request;
// assignment changes stay here until SaveAssignments, which writes the changed tables only.

#include "db/intf/TemplateAssignment.h"

#include "core/Interface.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <vector>

class IDBAccess;
class IInstanceData;
class IPersistentArray;
class IPersistentObject;
class ISerializable;
class ISXMLDocument;

class TDBManageTemplatesModel {
public:
    static constexpr int kColorPairCount = 4;
    // The colour pairs (light, dark) of the templates in list order, 0xBBGGRR.
    static const std::array<std::array<int, 2>, kColorPairCount>& ColorPairs();

    // A column (1 to 7) and hour (0 to 23) range of the grid, both ends included.
    struct TCellRange {
        int Left = 1;
        int Top = 0;
        int Right = 1;
        int Bottom = 0;
    };

    TDBManageTemplatesModel(const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess,
        const QString& iStation);
    ~TDBManageTemplatesModel();

    // Requests.
    // The sub-playlists, first day of the week, user level and options, then each kind's
    // list and the assignment of each sub-playlist.
    void Load();
    void ReloadTemplates(TDBTemplateKind iKind);
    Ref<IPersistentObject> FetchTemplate(TDBTemplateKind iKind, const QString& iID);
    void PostTemplate(TDBTemplateKind iKind, const Ref<IPersistentObject>& iTemplate);
    void PutTemplate(
        TDBTemplateKind iKind, const QString& iID, const Ref<IPersistentObject>& iTemplate);
    // The database removes the template's assignments with it.
    void DeleteTemplate(TDBTemplateKind iKind, const QString& iID);
    // PUTs the tables whose flag is set, kind by kind, and clears their flags.
    void SaveAssignments();

    // What was loaded.
    const QStringList& SubPlaylistNames() const { return fSubPlaylistNames; }
    int FirstDayOfWeek() const { return fFirstDayOfWeek; }
    // At least the manager's level: Copy and Delete.
    bool CanManage() const { return fCanManage; }
    // One context menu entry per template.
    bool TemplatesMenu() const { return fTemplatesMenu; }

    // The view.
    TDBTemplateKind CurrentKind = tkHour;
    int CurrentSubPlaylist = 0;
    TDBTemplateAssignmentCondition CurrentCondition = tacDefault;

    // The templates of a kind (default: the current one), in the database's order.
    int TemplateCount(TDBTemplateKind iKind) const;
    QString TemplateID(TDBTemplateKind iKind, int iIndex) const;
    QString TemplateName(TDBTemplateKind iKind, int iIndex) const;
    QStringList TemplateNames(TDBTemplateKind iKind) const;
    // -1 for an ID the list does not hold.
    int IndexOfTemplate(TDBTemplateKind iKind, const QString& iID) const;
    // The colour pair of the template, -1 for an ID the list does not hold.
    int ColorPairOf(TDBTemplateKind iKind, const QString& iID) const;
    // After Edit: the listed template takes the new name.
    void RenameTemplate(TDBTemplateKind iKind, const QString& iID, const QString& iName);

    int DayToColumn(int iDay) const;
    int ColumnToDay(int iColumn) const;
    // Of the current kind, sub-playlist and condition; column 1 to 7, hour 0 to 23. Empty
    // without sub-playlists.
    QString CellID(int iColumn, int iHour) const;
    // The template's name, "?" for an ID no listed template has, empty for none.
    QString CellText(int iColumn, int iHour) const;
    // The template all non-empty cells of the range hold; empty when they differ or none
    // holds one.
    QString CommonTemplate(const TCellRange& iRange) const;
    // Every cell of the range gets the ID (empty: cleared); the sub-playlist is changed.
    void Assign(const TCellRange& iRange, const QString& iID);
    // A deleted template: every cell of the kind holding it, under every condition and in
    // every sub-playlist, is cleared, and those sub-playlists are changed.
    void ForgetTemplate(TDBTemplateKind iKind, const QString& iID);
    bool AssignmentChanged(TDBTemplateKind iKind, int iSubPlaylist) const;
    // The table of a kind and sub-playlist (for the tests and the file).
    TAssignmentArray& Table(TDBTemplateKind iKind, int iSubPlaylist);

    // The file of the current grid. Import answers false (nothing changed) for a document
    // that is no assignment file.
    QByteArray ExportGrid();
    bool ImportGrid(const Ref<ISXMLDocument>& iDocument);

    // The kind's template object for the editor: a new one (an hour template with its start
    // and end of hour), or one loaded from the database's object.
    Ref<ISerializable> NewTemplateObject(TDBTemplateKind iKind) const;
    Ref<ISerializable> LoadTemplateObject(
        TDBTemplateKind iKind, const Ref<IPersistentObject>& iObject) const;
    // The stored template as a new one: no "ID", the name followed by " (Copy)".
    static void MakeCopy(const Ref<IPersistentObject>& ioObject);
    static QString NameOf(const Ref<ISerializable>& iTemplate);

private:
    struct TKindInfo {
        Ref<IPersistentArray> Templates;
        std::vector<std::unique_ptr<TAssignmentArray>> Assignment;
        std::vector<bool> AssignmentChanged;
    };
    TKindInfo& Info(TDBTemplateKind iKind) { return fInfo[static_cast<std::size_t>(iKind)]; }
    const TKindInfo& Info(TDBTemplateKind iKind) const
    {
        return fInfo[static_cast<std::size_t>(iKind)];
    }
    bool HasTable() const;
    QString KindPath(TDBTemplateKind iKind) const;

    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    QString fStation;
    QStringList fSubPlaylistNames;
    int fFirstDayOfWeek = 1;
    bool fCanManage = false;
    bool fTemplatesMenu = false;
    std::array<TKindInfo, kTemplateKindCount> fInfo;
};
