#pragma once

// The rows of a benchmark's music library, written with multi-row inserts: iItems items
// (storage 1, created on 1 January 2026), each with an album attribute and two cue markers.
// The schema and the storage are the caller's; so is the transaction around it.

#include "platform/sql/SQLIntf.h"

#include <QStringList>

#include <functional>

inline void BenchExec(const SQLConnectionPtr& iConnection, const QString& iSQL)
{
    iConnection->PrepareStatement(iSQL)->ExecuteUpdatePrepared();
}

// iHead followed by the rows iRow makes, 500 to a statement.
inline void BenchInsertRows(const SQLConnectionPtr& iConnection, const QString& iHead,
    const std::function<QString(int)>& iRow, int iCount)
{
    constexpr int kBatch = 500;
    QStringList rows;
    for (int i = 0; i < iCount; ++i) {
        rows << iRow(i);
        if (rows.size() == kBatch || i == iCount - 1) {
            BenchExec(iConnection, iHead + rows.join(QStringLiteral(", ")));
            rows.clear();
        }
    }
}

// Two cue markers of each of the items 1 to iItems (a table of every schema version).
inline void BenchInsertCueMarkers(const SQLConnectionPtr& iConnection, int iItems)
{
    BenchInsertRows(
        iConnection, QStringLiteral("INSERT INTO item_cuemarkers (item, type, value) VALUES "),
        [](int i) {
            return QStringLiteral("(%1, '%2', %3)")
                .arg(i / 2 + 1)
                .arg(i % 2 ? QStringLiteral("Outro") : QStringLiteral("CueIn"))
                .arg(i % 2 ? 190.5 : 0.25);
        },
        2 * iItems);
}

inline void BenchInsertLibraryItems(const SQLConnectionPtr& iConnection, int iItems)
{
    BenchInsertRows(
        iConnection,
        QStringLiteral("INSERT INTO items (idx, title, artist, type, duration, totalduration, "
                       "comment, endtype, storage, filename, xmltype, created, updated) VALUES "),
        [](int i) {
            return QStringLiteral("(%1, 'Title %1', 'Artist %2', 'Music', 200.5, 210.25, '', "
                                  "'', 1, 'music/%1.mp3', 'File', '2026-01-01 00:00:00', "
                                  "'2026-01-02 00:00:00')")
                .arg(i + 1)
                .arg(i % 997);
        },
        iItems);
    BenchInsertRows(
        iConnection, QStringLiteral("INSERT INTO item_attributes (item, name, value) VALUES "),
        [](int i) { return QStringLiteral("(%1, 'Album', 'Album %2')").arg(i + 1).arg(i % 113); },
        iItems);
    BenchInsertCueMarkers(iConnection, iItems);
}
