#pragma once

// TBaseDBTemplateItemConfigForm ("Edit Template Item"): the dialog of a position of an hour
// template, and the base of every kind's own dialog. Page "General": the group "Duration"
// (the planned length, "Infinite/fill", the overflow); page "Settings": the timing with the
// fixed time (before the top of the hour when ticked) and its time frame in seconds, the
// opener and closer items (shown only for positions that have them), the options; page
// "Restrictions": the weekday hours in which the position is used. The caller's edit
// context is a TEditDBTemplateData. A descendant adds its groups to "General" (or pages
// to pcMain), fills its lists before calling FormCreate, and loads and saves its own
// properties in DoLoad and DoSave after the base step. Main thread only.

#include "gui/framework/BaseConfigForm.h"

#include "db/intf/DBTypes.h"

#include "core/InstanceTypes.h"
#include "core/TextRoutines.h"

#include <QString>

class IDBAccess;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTimeEdit;
class TDBFolderTreeNode;
class TDBHourRestrictionGrid;
class TItemPickEdit;

// What the hour template's page hands the dialog of one of its positions: the database the
// template belongs to, the station being edited, the station's folder tree (null: none)
// and sub-playlists, and the grid column double-clicked to open it (0: none).
struct TEditDBTemplateData {
    Ref<IDBAccess> Database;
    QString Station;
    const TDBFolderTreeNode* Folders = nullptr;
    TDBSubPlaylistInfoArray SubPlaylists;
    int ClickedColumn = 0;
};

class TBaseDBTemplateItemConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IDBTemplateItem.
    static const TConfigFormClass& Class();

    // iContext: a TEditDBTemplateData, or null for none.
    TBaseDBTemplateItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TBaseDBTemplateItemConfigForm() override;

    QTabWidget* pcMain;
    QWidget* tsGeneral;
    QWidget* tsSettings;
    QWidget* tsRestrictions;
    QTimeEdit* dtpDuration;
    QCheckBox* cbInfinite;
    QTimeEdit* dtpExtraDuration;
    QComboBox* cbTiming;
    QTimeEdit* dtpFixTime;
    QCheckBox* cbFixTimeNegative;
    QLineEdit* edFixTimeFrame;
    QGroupBox* gbOpenerCloser;
    TItemPickEdit* edOpener;
    TItemPickEdit* edCloser;
    QListWidget* clbOptions;
    TDBHourRestrictionGrid* vstRestrictions;

protected:
    void DoLoad() override;
    void DoSave() override;

    // A group of the page "General", with a form layout of its own.
    QFormLayout* AddGeneralGroup(const QString& iName, const QString& iCaption);
    // A page of its own after the base pages, with a form layout.
    QFormLayout* AddPage(QWidget*& oPage, const QString& iName, const QString& iCaption);
    // The group "Container Properties" of the page "General": "Title:", "Artist:" and
    // "Type:" (the item types with their icons).
    QFormLayout* AddContainerGroup(QLineEdit*& oTitle, QLineEdit*& oArtist, QComboBox*& oType);
    // An item-type list's entry of the type (clamped to the list), and the type chosen.
    static void ShowItemType(QComboBox* ioBox, TPlaylistItemType iType);
    static TPlaylistItemType ChosenItemType(const QComboBox* iBox);
    // The planned length shown, in seconds.
    void SetShownDuration(double iSeconds);

    TEditDBTemplateData fEditData;
    Ref<IDBAccess> fDBAccess;
    QString fOpenerID;
    QString fCloserID;
    TWeekdayHourFilter fRestrictionHours;

private:
    void ShowTimingRules();
    void ShowInfiniteRules();

    QFormLayout* fGeneral;
};

// A time picker "HH:mm:ss" and the seconds it shows (clamped to a day).
void ShowSecondsInTimeEdit(QTimeEdit* ioEdit, double iSeconds);
double SecondsOfTimeEdit(const QTimeEdit* iEdit);
