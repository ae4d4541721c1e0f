#pragma once

// TDBPlaylistPage: the main window's page of the playlist of each station, hour and
// sub-playlist. Until the playlist views are placed here it says what it will hold and has
// nothing unsaved; then it answers the window's question to save before a station switch
// and the close (QuerySave). Main thread only.

#include "gui/database/DBPlaceholderPage.h"

class TDBPlaylistPage : public TDBPlaceholderPage {
    Q_OBJECT
public:
    TDBPlaylistPage(QWidget* iOwner, const QString& iStation);
    ~TDBPlaylistPage() override;
};
