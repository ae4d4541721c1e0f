/*
 * Formats each item as a comma-text record: DoGenerateLine collects five fields in a fixed order,
 * and the one shared writer from CommaText quotes and joins them.
 */
#include "db/transfer/PowergoldDBExporter.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"
#include "core/DelimitedText.h"
#include "core/TextRoutines.h"

#include <cmath>

namespace {

// Comma text: a field is quoted when it holds a blank, a control character, a comma or a
// double quote.
const TDelimitedTextWriter& CommaText()
{
    // Built once, on the first call, and then shared by every record.
    static const TDelimitedTextWriter sWriter = [] {
        TDelimitedTextFormat format;
        format.QuoteBlanks = true;
        return TDelimitedTextWriter(format);
    }();
    return sWriter;
}

} // namespace

const TClassInfo& TPowergoldDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TPowergoldDBExporter, TLineBasedDBLibraryExporter>("TPowergoldDBExporter",
            Attributes(ClassIDAttribute("Powergold"),
                ClassDescriptionAttribute("Powergold Import File"),
                SupportsExtensionAttribute("txt")));
    return sInfo;
}

QString TPowergoldDBExporter::DoGenerateLine(
    const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem)
{
    QString id;
    // Without a database the numeric form below is used.
    if (iDatabase && iDatabase->GetOptions().Contains(dboUseExternalIDs)) {
        id = iItem->GetExternalID();
    } else {
        // "42" becomes "00000042"; an ID that is no number is written as 0, "00000000", and does
        // not stop the export.
        bool ok = false;
        const qlonglong number = iItem->GetDatabaseID().toLongLong(&ok);
        id = IntToStrZeroPad(8, ok ? number : 0);
    }
    const Ref<IFilePlaylistItem> file = iItem->IsFile() ? iItem->AsFile() : nullptr;
    const double duration = iItem->GetDuration();
    // The duration is cut, not rounded: 215.6789 seconds gives "215678". Only an exact 0 gives an
    // empty field, so 0.0004 seconds gives "0".
    const QStringList fields
        = { id, iItem->GetTitle(), iItem->GetArtist(), file ? file->GetFilename() : QString(),
              duration != 0 ? QString::number(static_cast<qlonglong>(std::trunc(duration * 1000)))
                            : QString() };
    return CommaText().Record(fields);
}
