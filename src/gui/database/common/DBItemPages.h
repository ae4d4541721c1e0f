#pragma once

// What the database's pages of the item properties dialog share: the connection of an
// item's database, when that database is one of the instance's enabled music-library
// connections and the connection leaves the page on, and the station the next page opened
// is for, which the window opening the dialog hands over before it does (taken and
// cleared by the page as it is made). RegisterDBItemPages files the pages with the class
// factory (gui/framework/EditPlaylistItemPageAdapter.h). Main thread only.

#include "db/intf/DBTypes.h"

#include "core/Interface.h"

#include <QString>

class IDBAccess;
class IFactory;
class IInstanceData;
class IPlaylistItem;
class IDBConnection;

// None when the item names no such database, or its options hold iHidingOption.
Ref<IDBConnection> ItemDBConnection(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem, TDBOption iHidingOption);

// The station a page's requests go for: iStation when the library has it, else the
// library's default station.
QString ItemPageStation(IDBAccess& iAccess, const QString& iStation);

// The Scheduling and History pages.
void RegisterDBItemPages(IFactory& iFactory);
