#pragma once

// TDBTemplateGridCells: what the hour template's grid shows, without widgets: the texts of
// a position's row (its start from the top of the hour, "-" when it overflows, a leading
// "-" before the hour; its length; where it takes its item from; its filter), those of the
// underrun row before a gap, and how high a row is (one pixel per ten seconds, at least
// the default). Where a position takes its item from is told by its first interface among
// random (the folder's name), sub-playlist (the sub-playlist's name, "?" beyond the
// station's list), dummy (its title), specific (the item, described once per ID), music
// ("Block %d") and advertising (the block's name); others give their summary. Main thread
// only.

#include "db/intf/DBTypes.h"

#include "core/Interface.h"

#include <QHash>
#include <QString>

#include <functional>

class IDBTemplateItem;
class TDBAdvertisingConfig;
class TDBFolderTreeNode;

class TDBTemplateGridCells {
public:
    enum TColumn { colNumber, colTime, colDuration, colType, colSource, colFilter };
    static constexpr int kColumnCount = 6;
    static constexpr int kDefaultRowHeight = 24;

    // "<ID>: <title>" of a library item (asked once per ID).
    using TDescribeItem = std::function<QString(const QString& iItemID)>;

    const TDBFolderTreeNode* Folders = nullptr;
    TDBSubPlaylistInfoArray SubPlaylists;
    const TDBAdvertisingConfig* AdConfig = nullptr;
    TDescribeItem DescribeItem;

    // "hh:nn:ss" of the absolute value, "-" in front when negative; "-" alone when the
    // position overflows the hour.
    static QString TimeText(double iOffset, bool iOverflow);
    static QString DurationText(double iSeconds);
    // The underrun row's start: the following position's start minus the gap.
    static QString UnderrunTimeText(double iOffset, double iUnderrun);
    static int RowHeight(double iSeconds);

    QString SourceText(const Ref<IDBTemplateItem>& iItem);
    // Random positions only: "Type=<caption>" for a set item type, then the attribute
    // conditions joined by ", ".
    static QString FilterText(const Ref<IDBTemplateItem>& iItem);
    // How often the library was asked to describe an item.
    int Lookups() const { return fLookups; }

private:
    QHash<QString, QString> fIDAndTitleCache;
    int fLookups = 0;
};
