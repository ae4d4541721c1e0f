#include "gui/database/playlists/DBPlaylistPage.h"

#include "core/Translate.h"

#include <QLabel>
#include <QVBoxLayout>

TDBPlaylistPage::TDBPlaylistPage(QWidget* iOwner, const QString& iStation)
    : QWidget(iOwner)
    , fStation(iStation)
{
    setObjectName(QStringLiteral("tsPlaylist"));
    auto* layout = new QVBoxLayout(this);
    lblPlaceholder = new QLabel(
        _("The playlist of each hour and sub-playlist of the station will be edited here."), this);
    lblPlaceholder->setObjectName(QStringLiteral("lblPlaylistPlaceholder"));
    lblPlaceholder->setWordWrap(true);
    lblPlaceholder->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblPlaceholder);
}

TDBPlaylistPage::~TDBPlaylistPage() = default;
