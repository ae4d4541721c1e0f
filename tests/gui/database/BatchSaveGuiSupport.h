#pragma once

// Helpers of the batch dialogs' tests: the titles of a stored hour of station 1, and the
// text of the message box shown now.

#include "db/intf/DBAccessIntf.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>

inline QStringList StoredHourTitles(const Ref<IDBAccess>& iAccess, TDateTime iSlot)
{
    Ref<IPlaylistVersionInfo> version;
    const Ref<IPlaylist> hour = iAccess->GetPlaylist(iSlot, QStringLiteral("1"), 0, version);
    QStringList titles;
    for (std::int32_t i = 0; i < hour->GetCount(); ++i)
        titles << hour->GetItem(i)->GetTitle();
    return titles;
}

// The text of the message box shown now (closing it), or empty.
inline QString TakeShownMessage()
{
    QString text;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
            text = box->text();
            box->close();
        }
    return text;
}
