/*
 * Resolves the items named by the report rows up front, then streams the header and the lines
 * through a buffer into a QSaveFile. The row's "Item" text is the key both for collecting the IDs
 * and for finding the loaded item again, so the two passes must read it alike. Nothing appears
 * under the target name until the final commit succeeds.
 */
#include "db/reports/SocietyReportFile.h"

#include "db/reports/ReportCells.h"
#include "db/reports/SocietyReportLines.h"

#include "db/intf/DBAccessIntf.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"

#include <QSaveFile>

#include <map>
#include <set>

void WriteSocietyReportFile(const QString& iFilename, TOutputFormat iFormat,
    const Ref<IStrings>& iParameters, const std::vector<Ref<IPersistentObject>>& iRows,
    const Ref<IDBAccess>& iAccess, IProgressIndicator* iProgress)
{
    const TSocietyReportLines lines(iFormat, iParameters);
    std::map<QString, TSocietyReportItem> items;
    if (lines.NeedsItems()) {
        std::set<QString> ids;
        for (const Ref<IPersistentObject>& row : iRows) {
            const QString id = TReportCells::String(row, QStringLiteral("Item"));
            if (!id.isEmpty())
                ids.insert(id);
        }
        // Without IDs or without database access the map stays empty, and the lines are built from
        // the rows alone.
        if (!ids.empty() && iAccess) {
            const Ref<IPlaylist> loaded = iAccess->CreatePlaylistItemMulti(
                QStringList(ids.begin(), ids.end()), false, iProgress);
            for (int i = 0; loaded && i < loaded->GetCount(); ++i)
                if (const Ref<IPlaylistItem> item = loaded->GetItem(i))
                    items.emplace(item->GetDatabaseID(), TSocietyReportItem::Of(item));
        }
    }
    QSaveFile file(iFilename);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
    QByteArray bytes = lines.Header();
    for (const Ref<IPersistentObject>& row : iRows) {
        const auto found = items.find(TReportCells::String(row, QStringLiteral("Item")));
        bytes += lines.Line(
            row, found != items.end() ? found->second : TSocietyReportItem::FromRow(row));
        // Written in pieces of at least 256 KiB, so a long report is not held in memory as one
        // block.
        if (bytes.size() >= 256 * 1024) {
            // Leaving the loop is enough here: QSaveFile remembers the write error, so the check
            // after the loop fails too and raises.
            if (file.write(bytes) != bytes.size())
                break;
            bytes.clear();
        }
    }
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Exception(
            QStringLiteral("Cannot create file \"%1\". %2").arg(iFilename, file.errorString()));
}
