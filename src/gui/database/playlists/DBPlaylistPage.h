#pragma once

// TDBPlaylistPage: the main window's page of the playlist of each station, hour and
// sub-playlist. Until the playlist views are placed here it says what it will hold and has
// nothing unsaved. Main thread only.

#include "gui/database/DBMainPage.h"

#include <QWidget>

class QLabel;

class TDBPlaylistPage : public QWidget, public IDBMainPage {
    Q_OBJECT
public:
    explicit TDBPlaylistPage(QWidget* iOwner, const QString& iStation);
    ~TDBPlaylistPage() override;

    const QString& CurrentStation() const { return fStation; }

    void SetCurrentStation(const QString& iStation) override { fStation = iStation; }
    bool QuerySave() override { return true; }

    QLabel* lblPlaceholder = nullptr;

private:
    QString fStation;
};
