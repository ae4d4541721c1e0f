#pragma once

// TDBBatchPlaylistImportForm ("Playlist Import"): stores playlists imported from files as
// consecutive hour playlists of one station and sub-playlist. The user picks a split rule,
// generates the hours, looks at the list of slots and saves; an hour that already holds a
// stored playlist is replaced only as the user answers the overwrite question. The split
// rule and its text and duration are kept in the preferences (section "PlaylistImport").

#include "gui/database/common/BaseDBAccessForm.h"

#include "playlist/BatchPlaylistSplitter.h"

#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;

class TDBBatchPlaylistImportForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    // Raises "No playlists." for an empty list, before the window exists.
    TDBBatchPlaylistImportForm(QWidget* iOwner, int iSubPlaylist, TDateTime iFirstSlot,
        std::vector<Ref<IPlaylist>> iPlaylists, const QString& iStation,
        const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TDBBatchPlaylistImportForm() override;

    const std::vector<TOutputPlaylistInfo>& OutputPlaylists() const { return fOutput; }

    QLabel* lblInputPlaylistCount;
    QDateEdit* dtpOutputDate;
    QComboBox* cbOutputHour;
    QComboBox* cbSplitType;
    QTimeEdit* dtpSplitDuration;
    QLineEdit* edSplitText;
    QPushButton* btnOutputGenerate;
    QLabel* lblOutputStatus;
    QComboBox* cbOutputPlaylist;
    QComboBox* cbSubPlaylist;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    TPlaylistSplitMode SplitMode() const;
    void UpdateSplitControls();
    void btnOutputGenerateClick();
    void btnOkClick();

    std::unique_ptr<TBatchPlaylistSplitter> fSplitter;
    QString fStation;
    std::vector<TOutputPlaylistInfo> fOutput;
};
