#pragma once

// TDBAdminConfigForm: "Database Configuration", the database-wide settings of
// gui/database/dialogs/DBAdminConfigModel.h on pages: Storages (the list of
// DBStorageTreeView.h; Add, Remove and Edit send their requests at once), Stations (names
// edited in place and sent at once; Add, Remove, Rename), Sub-Playlists (65 rows whose
// Name, Group and Target Duration are edited in place, from row 1), Mini Scheduler
// (separations, artist groups, options, week numbering and alternative attributes),
// Standard Attributes and Playlist Attributes (the list page of the framework; a list
// whose stored text does not parse is shown read-only with a note and not saved) and
// Settings (the folder of error items, the import settings of the database and of the
// station, each "Edit..." opening the import settings form, and the voice track folder). Below the
// administrator's level the controls are disabled and OK writes nothing. OK checks the
// sub-playlists, saves, and asks running programs to restart when sub-playlists, stations, storages
// or attribute lists changed. The requests run off the main thread while the dialog waits. Opened
// with ShowModal. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <memory>

class IDBImportSettings;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TDBAdminConfigModel;
class TDBFolderTreeNode;
class TDBStorageTreeView;
class TEditDBSchedulerSettingsForm;
class TEditStandardAttributesForm;

class TDBAdminConfigForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBAdminConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IDBAccess>& iDBAccess, const QString& iStation);
    ~TDBAdminConfigForm() override;

    TDBAdminConfigModel& Model() { return *fModel; }

    void AddStorage();
    void EditStorage();
    void RemoveStorage();
    void AddStation();
    void RemoveStation();
    void AddArtistGroup();
    void EditArtistGroup();
    void DeleteArtistGroup();
    // Checks, saves and closes with OK; the dialog stays open when the check fails.
    void Accept();

    QTabWidget* pcPages;
    TDBStorageTreeView* vstStorages;
    QPushButton* btnAddStorage;
    QPushButton* btnRemoveStorage;
    QPushButton* btnEditStorage;
    QTreeWidget* vstStations;
    QPushButton* btnAddStation;
    QPushButton* btnRemoveStation;
    QPushButton* btnRenameStation;
    QTreeWidget* vstSubPlaylists;
    TEditDBSchedulerSettingsForm* fSchedulerSettingsForm;
    QListWidget* lbArtistGroups;
    QPushButton* btnAddGroup;
    QPushButton* btnEditGroup;
    QPushButton* btnDeleteGroup;
    QListWidget* clbOptions;
    QDateEdit* edWeekReference;
    QLineEdit* edAlternativeArtists;
    QLineEdit* edAlternativeTitles;
    QComboBox* cbFirstDayOfWeek;
    TEditStandardAttributesForm* fStandardAttributesForm;
    TEditStandardAttributesForm* fPlaylistAttributesForm;
    QComboBox* cbArchivedFilenamesAttribute;
    QLabel* lblStandardUnreadable;
    QLabel* lblPlaylistUnreadable;
    QCheckBox* cbAutoCreateErrorItem;
    QLineEdit* edErrorItemFolder;
    QPushButton* btnErrorItemFolder;
    QPushButton* btnEditGlobalImportSettings;
    QCheckBox* cbImportSettingsOverride;
    QPushButton* btnEditStationImportSettings;
    QLineEdit* edVoiceTrackFolder;
    QPushButton* btnVoiceTrackFolder;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    QWidget* StoragesPage();
    QWidget* StationsPage();
    QWidget* SubPlaylistsPage();
    QWidget* SchedulerPage();
    QWidget* AttributesPage(bool iPlaylist);
    QWidget* SettingsPage();
    void FillControls();
    void FillStations();
    void FillSubPlaylists();
    void FillArtistGroups();
    void UpdateStationButtons();
    void SubPlaylistEdited(QTreeWidgetItem* iItem, int iColumn);
    void StationEdited(QTreeWidgetItem* iItem, int iColumn);
    void PickFolder(QString& ioFolder, QLineEdit* iEdit);
    void EditImportSettings(const Ref<IDBImportSettings>& iSettings);
    void CollectControls();

    std::unique_ptr<TDBAdminConfigModel> fModel;
    std::unique_ptr<TDBFolderTreeNode> fFolders;
    bool fFilling = false;
};
