#pragma once

// TDBPlaylistImportSelectFilesForm ("Import Playlist Contents"): the first step of the
// import of another scheduler's playlist files into hour playlists. The user picks the
// files (the open dialog's filter entry gives the format), whether each file holds a day,
// an hour or a block, and how a day is split into hours. OK (enabled once files are
// chosen) stores the choices in the preferences and closes with OK; the caller reads
// Selection. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDBPlaylistImportSelection;

class TDBPlaylistImportSelectFilesForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBPlaylistImportSelectFilesForm(
        QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TDBPlaylistImportSelectFilesForm() override;

    // The choices; complete after OK.
    const TDBPlaylistImportSelection& Selection() const { return *fSelection; }

    QListWidget* lbFiles;
    QPushButton* btnSelectFiles;
    QLabel* lblFileFormat;
    QComboBox* cbImportStyle;
    QComboBox* cbHourSplitMode;
    QLineEdit* edHourSplitParameter;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnSelectFilesClick();
    void btnOkClick();

    std::unique_ptr<TDBPlaylistImportSelection> fSelection;
};
