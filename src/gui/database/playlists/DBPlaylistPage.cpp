#include "gui/database/playlists/DBPlaylistPage.h"

#include "core/Translate.h"

TDBPlaylistPage::TDBPlaylistPage(QWidget* iOwner, const QString& iStation)
    : TDBPlaceholderPage(iOwner, iStation, QStringLiteral("Playlist"),
        _("The playlist of each hour and sub-playlist of the station will be edited here."))
{
}

TDBPlaylistPage::~TDBPlaylistPage() = default;
