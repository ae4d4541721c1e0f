#include "db/transfer/PowergoldDBExporter.h"

#include "db/DBAccessIntf.h"

#include "playlist/PlaylistIntf.h"

#include "core/ClassAttributes.h"

#include <algorithm>
#include <cmath>

namespace {

// A comma-text field: quoted when it holds a blank, a control character, a comma or a
// double quote.
QString CommaField(const QString& iValue)
{
    const bool quote = std::any_of(iValue.begin(), iValue.end(),
        [](QChar c) { return c.unicode() <= 0x20 || c == u',' || c == u'"'; });
    if (!quote)
        return iValue;
    QString doubled = iValue;
    doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + doubled + u'"';
}

} // namespace

const TClassInfo& TPowergoldDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPowergoldDBExporter, TLineBasedDBLibraryExporter>("TPowergoldDBExporter",
            Attributes(
                ClassIDAttribute("Powergold"), ClassDescriptionAttribute("Powergold Import File")));
    return sInfo;
}

QString TPowergoldDBExporter::DoGenerateLine(
    const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem)
{
    QString id;
    if (iDatabase && iDatabase->GetOptions().Contains(dboUseExternalIDs)) {
        id = iItem->GetExternalID();
    } else {
        bool ok = false;
        const qlonglong number = iItem->GetDatabaseID().toLongLong(&ok);
        id = QStringLiteral("%1").arg(ok ? number : 0, 8, 10, QLatin1Char('0'));
    }
    const Ref<IFilePlaylistItem> file = iItem->IsFile() ? iItem->AsFile() : nullptr;
    const double duration = iItem->GetDuration();
    const QStringList fields
        = { id, iItem->GetTitle(), iItem->GetArtist(), file ? file->GetFilename() : QString(),
              duration != 0 ? QString::number(static_cast<qlonglong>(std::trunc(duration * 1000)))
                            : QString() };
    QStringList quoted;
    for (const QString& field : fields)
        quoted << CommaField(field);
    return quoted.join(u',');
}
