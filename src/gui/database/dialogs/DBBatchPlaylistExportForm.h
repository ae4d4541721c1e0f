#pragma once

// TDBBatchPlaylistExportForm ("Export Playlists"): writes the stored hour playlists of a
// station over a range of days and a set of hours to files, one an hour, in one of the
// playlist export formats. Hours, folder, name template and format are kept in the
// preferences of the database ("DBPlaylistExport <database ID>").

#include "gui/database/common/BaseDBAccessForm.h"

#include "db/transfer/DBBatchPlaylistExport.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

class TDBBatchPlaylistExportForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBBatchPlaylistExportForm(QWidget* iOwner, int iSubPlaylist, TDateTime iFirstSlot,
        const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
    ~TDBBatchPlaylistExportForm() override;

    // The files the last run wrote.
    const QStringList& Written() const { return fWritten; }

    QDateEdit* dtpFirstDay;
    QPushButton* btnToday;
    QPushButton* btnTomorrow;
    QPushButton* btnNextMonday;
    QDateEdit* dtpLastDay;
    QPushButton* btnOneDay;
    QPushButton* btnOneWeek;
    std::vector<QCheckBox*> clbHours;
    QPushButton* btnHoursAll;
    QPushButton* btnHoursNone;
    QLineEdit* edOutputFolder;
    QPushButton* btnSelectOutputFolder;
    QLineEdit* edFilenameFormat;
    QComboBox* cbFileFormat;
    QComboBox* cbSubPlaylist;
    QPushButton* btnExport;
    QPushButton* btnCancel;

private:
    void SetFirstDay(const QDate& iDay);
    TDBBatchPlaylistExportSettings Settings() const;
    void btnExportClick();

    QString fStation;
    QString fPreferencesSection;
    std::vector<TPlaylistExportFormat> fFormats;
    QStringList fWritten;
};
