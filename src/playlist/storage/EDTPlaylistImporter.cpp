/*
 * Walks the lines as a small state machine: "Mark" only raises newItem, and the next other line
 * creates the part and uses up a file number. The variables item and previous live across lines,
 * which lets "Position" set the link of the part before. Within a part "Length" has to come before
 * "Fade", because closing the envelope uses the duration.
 */
#include "playlist/storage/EDTPlaylistImporter.h"

#include "playlist/storage/LineBasedPlaylistImporter.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include <QFileInfo>
#include <QRegularExpression>

const TClassInfo& TEDTPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TEDTPlaylistImporter, TBasePlaylistImporter>("TEDTPlaylistImporter",
            Attributes(ClassIDAttribute("EDT"), ClassDescriptionAttribute("WinMedia EDT Show"),
                SupportsExtensionAttribute("edt")));
    return sInfo;
}

Ref<IPlaylist> TEDTPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>&, TFileImportTasks, const Ref<IProgressIndicator>&)
{
    QString name = iFilename;
    // With slashes QFileInfo can split a Windows path on any platform; the file itself is still
    // loaded under the name passed in.
    name.replace(u'\\', u'/');
    const QFileInfo file(name);
    // Only the last suffix is cut: "a.b.edt" leads to the folder "a.b".
    const QString folder = file.path() + u'/' + file.completeBaseName() + u'/';
    const QStringList lines
        = TLineBasedPlaylistImporter::LoadLines(iFilename, TLineBasedPlaylistImporter::leUTF8);

    const Ref<IFactory> factory = InstanceFactory(fInstance);
    Ref<IPlaylist> result = NewPlaylist();
    TUpdateScope update(result.get());
    bool newItem = true;
    int counter = 0;
    Ref<IPlaylistItem> item;
    Ref<IPlaylistItem> previous;
    qlonglong lastPosition = 0;
    static const QRegularExpression sPoint(QStringLiteral(R"(^~(\d+)!(-?\d+)(.+))"));
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        const QString key = equals < 0 ? line : line.left(equals);
        const QString value = equals < 0 ? QString() : line.mid(equals + 1);
        if (key == QLatin1String("Mark")) {
            // Since this is only a flag, several marks in a row open one part and a mark at the
            // end opens none.
            newItem = true;
            continue;
        }
        if (newItem) {
            previous = item;
            // Any line other than a mark gets here, even one with an unknown key, so a part exists
            // before its values are set.
            item = Supports<IPlaylistItem>(
                factory->CreateFilePlaylistItem(folder + QString::number(counter), {}));
            result->Add(Ref<IInterface>(item));
            ++counter;
            newItem = false;
        }
        if (key == QLatin1String("Name")) {
            const Ref<IStrings> parts = SplitRegex(QStringLiteral(" - "), value);
            if (parts->GetCount() >= 2) {
                item->SetArtist(parts->GetItem(0));
                item->SetTitle(parts->GetItem(1));
            } else {
                item->SetTitle(value);
            }
        } else if (key == QLatin1String("Length")) {
            bool ok = false;
            const qlonglong ms = value.toLongLong(&ok);
            item->SetDuration(ok ? ms / 1000.0 : 0);
        } else if (key == QLatin1String("Position")) {
            bool ok = false;
            const qlonglong position = value.toLongLong(&ok);
            if (ok) {
                // The link is the distance between two starts: positions 0 and 180000 make the
                // first part start the next at 180.0 seconds. A position that is not a number
                // changes neither the link nor lastPosition.
                if (previous)
                    previous->SetCuePosition(ptStartNext, (position - lastPosition) / 1000.0);
                lastPosition = position;
            }
        } else if (key == QLatin1String("Fade")) {
            const Ref<IEnvelope> envelope = item->GetVolumeEnvelope();
            QString rest = value;
            // Each pass takes one point off the front and goes on with the shorter remainder,
            // until that no longer matches.
            for (QRegularExpressionMatch m = sPoint.match(rest); m.hasMatch();
                 m = sPoint.match(rest)) {
                envelope->AddPoint(m.captured(1).toLongLong() / 1000.0, m.captured(2).toInt());
                rest = m.captured(3);
            }
            const std::int32_t count = envelope->GetCount();
            if (count > 0) {
                // The end is closed first, while count - 1 still names the last point; a point
                // added at 0 beforehand could shift the indexes.
                if (envelope->GetValue(count - 1) != 0)
                    envelope->AddPoint(item->GetDuration(), -999);
                if (envelope->GetValue(0) != 0)
                    envelope->AddPoint(0, -999);
            }
        }
    }
    update.End();
    return result;
}
