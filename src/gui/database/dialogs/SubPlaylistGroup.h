#pragma once

// The group of the batch dialogs that picks the sub-playlist: the database's sub-playlists
// in a list, iSubPlaylist selected (limited to the list), the group hidden when there is
// at most one. GUI thread only.

#include "core/Interface.h"

#include <QString>

class IDBAccess;
class QBoxLayout;
class QComboBox;
class QWidget;

// Adds the group at the end of iLayout; the list, named "cbSubPlaylist".
QComboBox* AddSubPlaylistGroup(QWidget* iForm, QBoxLayout* iLayout, const QString& iCaption,
    const Ref<IDBAccess>& iDBAccess, int iSubPlaylist);
