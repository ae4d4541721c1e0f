/*
 * Imports a delimited catalogue, matching each line to a library item by its file name in the
 * database's first storage. BeginImport must run first: it sets the storage folder, delimiter,
 * switches and time separator that ImportLine reads. A line whose file is stored changes a clone
 * of that item, field by field as the switches allow, while any other file gives a new item with
 * all fields filled. Results leave through the two callbacks; a line that is too short or points
 * outside the storage reports only a status.
 */
#include "db/transfer/DRS2006DBImporter.h"

#include "db/transfer/DBImportSwitches.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QDir>
#include <QLocale>

namespace {

// The separator of the hours and minutes in the locale's time format.
QChar LocaleTimeSeparator()
{
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Starting at the first "h" skips anything written ahead of the hours: "HH.mm.ss" gives ".". A
    // format of only letters and spaces falls back to ":".
    const qsizetype hour = format.indexOf(u'h', 0, Qt::CaseInsensitive);
    for (qsizetype i = hour < 0 ? 0 : hour; i < format.size(); ++i)
        if (!format[i].isLetter() && !format[i].isSpace())
            return format[i];
    return u':';
}

// A catalogue name as a path of this system: either separator read, "." and ".." resolved.
QString DRS2006CleanPath(const QString& iPath)
{
    return QDir::cleanPath(QString(iPath).replace(u'\\', u'/'));
}

} // namespace

const TClassInfo& TDRS2006v3DBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDRS2006v3DBImporter, TLineBasedDBImporter>("TDRS2006v3DBImporter",
            Attributes(ClassIDAttribute("DRS2006v3"), ClassDescriptionAttribute("DRS2006 v3 HRDat"),
                SupportsExtensionAttribute("txt"), SupportsExtensionAttribute("csv")));
    return sInfo;
}

// Converts "h:m" or "h:m:s" to seconds. Two parts are read as hours and minutes, so "1:30" gives
// 5400 and "0:03:25" gives 205. Text that does not parse gives 0, which callers cannot tell from a
// real zero.
double TDRS2006v3DBImporter::LocaleTimeText(const QString& iText, QChar iSeparator)
{
    const QStringList parts = iText.trimmed().split(iSeparator);
    if (parts.size() < 2 || parts.size() > 3)
        return 0;
    const int limits[] = { 24, 60, 60 };
    const int weights[] = { 3600, 60, 1 };
    double seconds = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const uint value = parts[i].toUInt(&ok);
        // An empty, signed or fractional part fails toUInt, and a part at or over its limit is
        // refused, so "0:75:00" gives 0 as a whole.
        if (!ok || value >= uint(limits[i]))
            return 0;
        seconds += double(value) * weights[i];
    }
    return seconds;
}

void TDRS2006v3DBImporter::BeginImport(const Ref<IDBAccess>& iDatabase)
{
    TLineBasedDBImporter::BeginImport(iDatabase);
    const TDBStorageInfoArray storages
        = iDatabase ? iDatabase->GetStorages() : TDBStorageInfoArray();
    if (storages.empty())
        throw Exception(_("The database has no storage."));
    // Only the first storage is used; catalogue names are resolved against its folder.
    fStorageLocation = storages.front().Location;
    if (fStorageLocation.isEmpty())
        throw Exception(_("Cannot determine storage."));
    // Read once per import, so a setting changed while lines are being read has no effect until
    // the next one.
    const TDBImportSwitches switches(fInstance, QStringLiteral("DRS2006Import"));
    fDelimiter = switches.Text("Delimiter", QStringLiteral(";"));
    fImportArtist = switches.On("ImportArtist");
    fImportTitle = switches.On("ImportTitle");
    fImportAlbum = switches.On("ImportAlbum");
    fImportYear = switches.On("ImportYear");
    fImportComment = switches.On("ImportComment");
    fImportEndType = switches.On("ImportEndType");
    fImportRamp = switches.On("ImportRamp");
    fImportFadeOut = switches.On("ImportFadeOut");
    fImportCategory = switches.On("ImportCategory");
    fTimeSeparator = LocaleTimeSeparator();
}

void TDRS2006v3DBImporter::ImportLine(const Ref<IDBAccess>& iDatabase, const QString& iLine,
    QString& oStatus, const TItemCallback& iCallbackNew, const TItemCallback& iCallbackModified)
{
    // Checked ahead of fDelimiter[0], which needs at least one character. Only the first character
    // of a longer delimiter is used.
    if (fDelimiter.isEmpty())
        throw Exception(_("No delimiter is set for the import."));
    TDelimitedTextFormat format;
    format.Delimiter = fDelimiter[0];
    format.Loose = true;
    const QStringList fields = DelimitedFields(iLine, format);
    // The highest field read below is fields[14], so 15 fields are needed. A shorter line gets the
    // status "?" without a warning.
    if (fields.size() < 15) {
        oStatus = QStringLiteral("?");
        return;
    }
    // The catalogue's names follow the storage's folder directly (its location ends with
    // the separator); resolved, a name must stay inside it.
    const QString storage = DRS2006CleanPath(fStorageLocation);
    // cleanPath drops a trailing "/", so it is put back for the prefix test: with the storage
    // "/music", the file "/music2/a.mp3" must not pass as inside. A root of "/" already ends with
    // it.
    const QString storageFolder = storage.endsWith(u'/') ? storage : storage + u'/';
    const QString filename = DRS2006CleanPath(fStorageLocation + fields[4]);
    if (!filename.startsWith(storageFolder)) {
        oStatus = _("[outside the storage] %1").arg(fields[4]);
        AddWarning(oStatus);
        return;
    }

    const Ref<IPlaylistItem> stored = iDatabase->ReverseLookup(filename);
    Ref<IPlaylistItem> item;
    if (stored) {
        // Changes go to a clone, so that the stored item stays as it was for the Equals test at
        // the end.
        item = Supports<IPlaylistItem>(stored->Clone());
    } else {
        item = Supports<IPlaylistItem>(
            fInstance->GetFactory()->CreateFilePlaylistItem(filename, TFileImportTasks()));
        // A new item has to be reported without a database ID, so both values are cleared.
        item->SetDatabase(QString());
        item->SetDatabaseID(QString());
        // The duration is set only here; a stored item keeps its own whatever the line says.
        item->SetDuration(LocaleTimeText(fields[2], fTimeSeparator));
    }
    // The switches only protect the data of stored items; a new item takes every field regardless
    // of them.
    const bool all = !stored;
    if (all || fImportArtist)
        item->SetArtist(fields[0]);
    if (all || fImportTitle)
        item->SetTitle(fields[1]);
    const Ref<IStrings> attributes = item->GetAttributes();
    if (all || fImportCategory)
        attributes->SetValue(QStringLiteral("DRS2006 Category"), fields[3]);
    if (all || fImportAlbum)
        attributes->SetValue(_("Album"), fields[5]);
    if (all || fImportYear)
        attributes->SetValue(_("Year"), fields[6]);
    if (all || fImportEndType)
        item->SetEndType(fields[8]);
    // Cue positions are set only on items that can have them. A time that does not parse sets the
    // position to 0.
    if (item->IsCueable()) {
        if (all || fImportRamp)
            item->SetCuePosition(ptRamp1, LocaleTimeText(fields[9], fTimeSeparator));
        if (all || fImportFadeOut)
            item->SetCuePosition(ptFadeOut, LocaleTimeText(fields[12], fTimeSeparator));
    }
    if (all || fImportComment)
        item->SetComment(fields[14]);
    oStatus = fields[1];
    // A stored item is reported only if the line really changed something, so importing the same
    // data again yields no modified items.
    if (!stored)
        iCallbackNew(item);
    else if (!item->Equals(stored))
        iCallbackModified(item);
}
