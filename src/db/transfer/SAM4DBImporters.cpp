/*
 * Updates library items from the records of a song list. BeginImport reads the switches, then
 * ImportLine splits a record, looks the file up in the database, changes a clone of the stored
 * item and reports the clone if it differs. The two concrete importers share all of this and
 * differ only in the column table that Layout returns. A further layout therefore needs a new
 * table and a small subclass, not new parsing code.
 */
#include "db/transfer/SAM4DBImporters.h"

#include "db/transfer/DBImportSwitches.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"
#include "core/QuorvaneTypes.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

// The columns of one layout, numbered from 0; -1: the layout has none.
struct TSAM4Layout {
    // A record must have exactly this many fields. Each column number below has to be smaller,
    // since ImportLine indexes the fields with no other check.
    qsizetype ColumnCount;
    const char* HeaderMarker;
    const char* HeaderStatus;
    // Filename, Artist, Title, Comment and Cues are used without a test for -1, so every layout
    // must have them.
    int Filename;
    int Artist;
    int Title;
    int Comment;
    int Cues;
    int SongType;
    int Album;
    int ISRC;
    int Year;
    int Genre;
    int Picture;
};

namespace {

// The values are positional and must follow the order of the members of TSAM4Layout. This layout
// has no song type and no picture column, hence its two -1 entries.
constexpr TSAM4Layout kSAM4OldLayout = { 45, "ID", "", 1, 14, 15, 29, 36, -1, 16, 21, 25, 26, -1 };
constexpr TSAM4Layout kSAM4NewLayout
    = { 50, "songID", "(skipped)", 6, 1, 2, 34, 41, 9, 21, 26, 30, 31, 36 };

// Comma text as the song list writes it: blanks outside quotes separate fields too.
const TDelimitedTextFormat& SAM4CommaText()
{
    static const TDelimitedTextFormat sFormat = [] {
        TDelimitedTextFormat format;
        format.Loose = true;
        return format;
    }();
    return sFormat;
}

} // namespace

const TClassInfo& TBaseSAM4DBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseSAM4DBImporter, TLineBasedDBImporter>("TBaseSAM4DBImporter");
    return sInfo;
}

void TBaseSAM4DBImporter::BeginImport(const Ref<IDBAccess>& iDatabase)
{
    TLineBasedDBImporter::BeginImport(iDatabase);
    // The switches are read once per import, so a change in the configuration takes effect with
    // the next import.
    const TDBImportSwitches switches(fInstance, QStringLiteral("SAM4Import"));
    fImportArtist = switches.On("ImportArtist");
    fImportTitle = switches.On("ImportTitle");
    fImportComment = switches.On("ImportComment");
    fImportCueIn = switches.On("ImportCueIn");
    fImportRamp = switches.On("ImportRamp");
    fImportFadeOut = switches.On("ImportFadeOut");
    fImportAttributes = switches.On("ImportAttributes");
    fImportSongType = switches.On("ImportSongtype");
}

void TBaseSAM4DBImporter::ImportLine(const Ref<IDBAccess>& iDatabase, const QString& iLine,
    QString& oStatus, const TItemCallback&, const TItemCallback& iCallbackModified)
{
    const TSAM4Layout& layout = Layout();
    const QStringList fields = DelimitedFields(iLine, SAM4CommaText());
    // This test comes before any access by column and so guards all the indexing below.
    if (fields.size() != layout.ColumnCount) {
        oStatus = _("[wrong column count]");
        return;
    }
    if (fields[0] == QLatin1String(layout.HeaderMarker)) {
        oStatus = QString::fromLatin1(layout.HeaderStatus);
        return;
    }
    const Ref<IPlaylistItem> stored
        = iDatabase ? iDatabase->ReverseLookup(fields[layout.Filename]) : nullptr;
    // oStatus is left untouched here.
    if (!stored)
        return;
    // The changes go to a clone, so that stored keeps the old values for the comparison at the
    // end.
    const Ref<IPlaylistItem> item = Supports<IPlaylistItem>(stored->Clone());
    if (fImportArtist)
        item->SetArtist(fields[layout.Artist]);
    if (fImportTitle)
        item->SetTitle(fields[layout.Title]);
    if (fImportComment)
        item->SetComment(fields[layout.Comment]);
    const Ref<IStrings> attributes = item->GetAttributes();
    if (fImportSongType && layout.SongType >= 0)
        attributes->SetValue(QStringLiteral("SAM4 Songtype"), fields[layout.SongType]);
    if (item->IsCueable()) {
        // ImportFadeOut switches two marks, the fade out and the start of the next item.
        const struct {
            const char* Pattern;
            TCuePositionType Type;
            bool On;
        } marks[] = { { "c=(\\d+)", ptCueIn, fImportCueIn }, { "i=(\\d+)", ptRamp1, fImportRamp },
            { "f=(\\d+)", ptFadeOut, fImportFadeOut },
            { "x=(\\d+)", ptStartNext, fImportFadeOut } };
        QStringList groups;
        // "c=1500" sets the cue in to 1.5 seconds. A mark that is missing from the text leaves the
        // item's position as it was, while "i=0" does set ramp 1 to 0.
        for (const auto& mark : marks)
            if (mark.On
                && RegexMatchGroups(fields[layout.Cues], QLatin1String(mark.Pattern), groups)
                && groups.size() > 1)
                item->SetCuePosition(mark.Type, groups[1].toDouble() / 1000);
    }
    if (fImportAttributes) {
        const struct {
            const char* Name;
            int Column;
        } columns[] = { { "Album", layout.Album }, { "ISRC", layout.ISRC }, { "Year", layout.Year },
            { "Genre", layout.Genre }, { "Picture", layout.Picture } };
        // Unlike "SAM4 Songtype" above, these attribute names pass through the translation. A
        // column the layout lacks is skipped, but an empty field is still handed on as the value.
        for (const auto& column : columns)
            if (column.Column >= 0)
                attributes->SetValue(_(column.Name), fields[column.Column]);
    }
    // A record that changes nothing is not reported as modified.
    if (!item->Equals(stored))
        iCallbackModified(item);
    // Column 1 is the file name in the old layout and the artist in the new one.
    oStatus = fields[1];
}

const TClassInfo& TSAM4DBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSAM4DBImporter, TBaseSAM4DBImporter>("TSAM4DBImporter",
            Attributes(ClassIDAttribute("SAM4"), ClassDescriptionAttribute("SAM4 CSV"),
                SupportsExtensionAttribute("csv")));
    return sInfo;
}

const TSAM4Layout& TSAM4DBImporter::Layout() const
{
    return kSAM4OldLayout;
}

const TClassInfo& TSAM4NewDBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSAM4NewDBImporter, TBaseSAM4DBImporter>("TSAM4NewDBImporter",
            Attributes(ClassIDAttribute("SAM4New"), ClassDescriptionAttribute("SAM4 CSV New"),
                SupportsExtensionAttribute("csv")));
    return sInfo;
}

const TSAM4Layout& TSAM4NewDBImporter::Layout() const
{
    return kSAM4NewLayout;
}
