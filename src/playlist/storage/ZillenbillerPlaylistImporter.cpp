/*
 * Builds a day's playlist from a scheduler log and then works the commercial blocks into it.
 * DoLoadPlaylist tries its line patterns in a fixed order, and a line that fits none still becomes
 * a dummy. MergeCommercials runs last, because it places the blocks by the calculated start times
 * of the finished day. Both steps read their file through ReadLines, and a malformed duration in
 * the day's log raises an exception that leaves the load without a result.
 */
#include "playlist/storage/ZillenbillerPlaylistImporter.h"

#include "playlist/storage/LineBasedPlaylistImporter.h"
#include "playlist/storage/StorageAttributes.h"

#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

const QString kCategory = QStringLiteral("Quorvane");
const QString kSection = QStringLiteral("Zillenbiller");

QStringList ReadLines(const QString& iFilename)
{
    return TLineBasedPlaylistImporter::LoadLines(
        iFilename, TLineBasedPlaylistImporter::leByteOrderMark);
}

// "mm:ss" or whole seconds; a text that is neither ends the import.
double Seconds(const QString& iText)
{
    // The fallback is negative because 0 is a valid duration: "00:00" passes, while a text that
    // cannot be read gives -1 and throws.
    const double value = ParseDuration(iText, -1);
    if (value < 0)
        throw Exception(_("\"%1\" is not a duration").arg(iText));
    return value;
}

// "hh:mm:ss" or "hh:mm" as a time of day.
TDateTime TimeOfDay(const QString& iText)
{
    // value() answers an empty text for a missing part, which counts as 0. So "10:30" needs no
    // seconds and gives 10/24 + 30/1440 = 0.4375.
    const QStringList parts = iText.split(u':');
    return parts.value(0).toInt() / 24.0 + parts.value(1).toInt() / 1440.0
        + parts.value(2).toInt() / 86400.0;
}

double TimeOfDayOf(TDateTime iValue)
{
    // Cuts off the whole days, so that a start time with a date can be compared with a bare time
    // of day: 45000.4375 becomes 0.4375.
    return iValue - std::floor(iValue);
}

} // namespace

const TClassInfo& TZillenbillerPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TZillenbillerPlaylistImporter, TBasePlaylistImporter>(
            "TZillenbillerPlaylistImporter",
            Attributes(ClassIDAttribute("Zillenbiller"),
                ClassDescriptionAttribute("Zillenbiller PL1"), SupportsExtensionAttribute("pl1")));
    return sInfo;
}

Ref<IPlaylist> TZillenbillerPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>&, TFileImportTasks iFileImportTasks,
    const Ref<IProgressIndicator>& iProgressIndicator)
{
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    QString musicFolder = config
        ? config->ReadString(kCategory, kSection, QStringLiteral("MusicFolder"), {})
        : QString();
    // Paths are joined with "/" below. With the folder "D:\Music", a line's 0012 and 07 give
    // "D:/Music/0012/07.mp3".
    musicFolder.replace(u'\\', u'/');
    if (!musicFolder.endsWith(u'/'))
        musicFolder += u'/';
    const int tohDuration = config
        ? config->ReadInteger(kCategory, kSection, QStringLiteral("TOHDuration"), 210)
        : 210;

    static const QRegularExpression sTopOfHour(QStringLiteral(R"(^(\d\d:\d\d:\d\d)M---)"));
    // Groups of both music patterns: 1 folder, 2 file number, 3 duration, 4 ramp, 5 and 6 cue-in,
    // 7 and 8 fade-out, 9 artist. Here 10 is the title; in the column form 9 holds artist and
    // title together. The jingle pattern has the same cue groups from 1 on and the file name in 7.
    // A changed group shifts the numbers used in the loop.
    static const QRegularExpression sMusicTabs(QStringLiteral(
        R"(^\d\d:\d\d:\d\dD-M-(\d\d\d\d)-(\d\d)\t<(\d\d:\d\d)>\t+(\d\d)\t\((\d\d:\d\d):(\d\d)\s-\s(\d\d:\d\d):(\d\d)\)\t(.*)\t(.*))"));
    static const QRegularExpression sMusicColumns(QStringLiteral(
        R"(^\d\d:\d\d:\d\dD-M-(\d\d\d\d)-(\d\d)\s<(\d\d:\d\d)>\s+(\d\d)\t\((\d\d:\d\d):(\d\d)\s-\s(\d\d:\d\d):(\d\d)\)\s+(.*))"));
    static const QRegularExpression sJingle(QStringLiteral(
        R"(^\d\d:\d\d:\d\d.-B\s+<(\d\d:\d\d)>\s+(\d\d)\s+\((\d\d:\d\d):(\d\d)\s-\s(\d\d:\d\d):(\d\d)\)\s+(.*))"));

    const QStringList lines = ReadLines(iFilename);
    const Ref<ISimpleProgressIndicatorAccess> progress = iProgressIndicator
        ? iProgressIndicator->StartSimpleProgress(lines.size(), rmNone)
        : nullptr;
    const Ref<IFactory> factory = InstanceFactory(fInstance);
    Ref<IPlaylist> result = NewPlaylist();
    {
        TUpdateScope update(result.get());
        // Duration, ramp 1, cue-in and fade-out from the groups from iFirst on.
        auto cues = [](IPlaylistItem& ioItem, const QRegularExpressionMatch& iMatch, int iFirst) {
            ioItem.SetDuration(Seconds(iMatch.captured(iFirst)));
            ioItem.SetCuePosition(ptRamp1, Seconds(iMatch.captured(iFirst + 1)));
            // The last two digits are hundredths of a second: "(00:01:50 - 03:20:25)" gives a
            // cue-in at 1.5 and a fade-out at 200.25 seconds.
            ioItem.SetCuePosition(ptCueIn,
                Seconds(iMatch.captured(iFirst + 2)) + iMatch.captured(iFirst + 3).toInt() / 100.0);
            ioItem.SetCuePosition(ptFadeOut,
                Seconds(iMatch.captured(iFirst + 4)) + iMatch.captured(iFirst + 5).toInt() / 100.0);
        };
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString& line = lines[i];
            if (progress)
                progress->SetPosition(i);
            Ref<IPlaylistItem> item;
            QRegularExpressionMatch m;
            if ((m = sTopOfHour.match(line)).hasMatch()) {
                item = factory->CreateDummyPlaylistItem();
                item->SetTitle(_("Top of the hour"));
                item->SetArtist(m.captured(1));
                item->SetDuration(tohDuration);
                item->SetTiming(timHard);
                item->SetFixTime(TimeOfDay(m.captured(1)));
                // The order matters: \s also matches a tab, so the column pattern would accept
                // tabbed lines too and must be tried second.
                item->SetColor(0x00FF00);
            } else if ((m = sMusicTabs.match(line)).hasMatch()
                || (m = sMusicColumns.match(line)).hasMatch()) {
                item = Supports<IPlaylistItem>(factory->CreateFilePlaylistItem(
                    musicFolder + m.captured(1) + u'/' + m.captured(2) + QStringLiteral(".mp3"),
                    iFileImportTasks));
                cues(*item, m, 3);
                // Whichever pattern matched last is kept in m, which tells here how artist and
                // title are laid out.
                if (m.regularExpression() == sMusicTabs) {
                    item->SetArtist(m.captured(9));
                    item->SetTitle(m.captured(10));
                } else {
                    // Artist and title take 20 characters each, at offsets 0 and 21; the character
                    // between them is skipped. Offsets count from the first non-blank after the
                    // bracket.
                    item->SetArtist(m.captured(9).mid(0, 20).trimmed());
                    item->SetTitle(m.captured(9).mid(21, 20).trimmed());
                }
            } else if ((m = sJingle.match(line)).hasMatch()) {
                // The name is used as the line gives it, without the music folder, and with an
                // empty set of import tasks.
                item = Supports<IPlaylistItem>(factory->CreateFilePlaylistItem(m.captured(7), {}));
                cues(*item, m, 1);
                item->SetColor(0x00FFFF);
            } else {
                // Empty lines end up here as well, as dummies without a title text.
                item = factory->CreateDummyPlaylistItem();
                item->SetTitle(line);
                item->SetArtist(QStringLiteral("?"));
            }
            if (item)
                result->Add(Ref<IInterface>(item));
        }
        update.End();
    }
    // Comes before the merge, which reads calculated start times.
    result->Invalidate();
    MergeCommercials(iFilename, result);
    return result;
}

void TZillenbillerPlaylistImporter::MergeCommercials(
    const QString& iFilename, const Ref<IPlaylist>& ioDay)
{
    const QFileInfo day(iFilename);
    // completeBaseName cuts the last extension only: "week.01.pl1" looks for "week.01.sa1".
    const QString commercials = day.path() + u'/' + day.completeBaseName() + QStringLiteral(".sa1");
    if (!QFileInfo::exists(commercials))
        return;
    // A header needs a second time at its end: "10:20 Spots 10:23" opens a block titled "Spots" at
    // 10:20.
    static const QRegularExpression sBlock(QStringLiteral(R"(^(\d\d:\d\d)\s(.*)\s+\d\d:\d\d)"));
    const Ref<IFactory> factory = InstanceFactory(fInstance);
    TFileImportTasks tasks = factory->GetDefaultImportTasks();
    // Spots are created with the factory's default tasks except fitAutoCue, not with the tasks the
    // caller chose for the day.
    tasks.Exclude(fitAutoCue);
    QList<Ref<IPlaylistItem>> blocks;
    Ref<IContainerLikePlaylistItem> current;
    for (const QString& line : ReadLines(commercials)) {
        if (line.isEmpty()) {
            // An empty line closes the block; lines after it are ignored until the next header.
            current = nullptr;
            continue;
        }
        if (const QRegularExpressionMatch m = sBlock.match(line); m.hasMatch()) {
            const Ref<IPlaylistItem> block = factory->CreateContainerPlaylistItem();
            block->SetColor(0x0000FF);
            block->SetTitle(m.captured(2).trimmed());
            block->SetTiming(timSoft);
            block->SetFixTime(TimeOfDay(m.captured(1)));
            blocks << block;
            // Another interface of the block just listed, so spots added through it land in that
            // block.
            current = Supports<IContainerLikePlaylistItem>(block);
            continue;
        }
        if (!current)
            continue;
        const Ref<IFilePlaylistItem> spot = factory->CreateFilePlaylistItem(line.mid(36), tasks);
        if (!spot)
            continue;
        Supports<IPlaylistItem>(spot)->SetTitle(line.mid(10, 15).trimmed());
        current->GetPlaylist()->Add(Ref<IInterface>(spot));
    }
    for (const Ref<IPlaylistItem>& block : blocks) {
        const double at = TimeOfDayOf(block->GetFixTime());
        // Stays at the end when no item starts later. With items at 10:00, 10:19 and 10:23, a
        // block at 10:20 gets place 2, before the last one.
        std::int32_t place = ioDay->GetCount();
        for (std::int32_t i = 0; i < ioDay->GetCount(); ++i) {
            if (ioDay->GetMetadata(i)->GetStatusFlags().Contains(pisfOverflow))
                continue;
            if (TimeOfDayOf(ioDay->GetStartTime(i, sttCalculated)) > at) {
                place = i;
                break;
            }
        }
        ioDay->Insert(place, Ref<IInterface>(block));
        // Repeated for each block, since the next one is placed by start times that must include
        // this one.
        ioDay->Invalidate();
    }
}
