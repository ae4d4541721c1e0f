/*
 * Converts the ad block definition between JSON text, persistent objects and the block list.
 * Construction creates the import sources and then loads the text; loading either reads the blocks
 * or falls back to the defaults. Entry 0 of the list is a placeholder that every path keeps, so a
 * block's number is also its index. The import source objects live as long as the configuration
 * and are refilled rather than replaced by a load. Nothing here locks, so callers have to keep
 * access to one thread at a time.
 */
#include "scheduler/model/DBAdvertisingConfig.h"

#include "playlist/storage/PlaylistImportSettings.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/Translate.h"

#include <QRegularExpression>

namespace {

// Writes the time of day only, so a date part is dropped: 0.5 becomes "12:00:00". The result has
// the form that TextTime reads.
QString TimeText(TDateTime iTime)
{
    const TDateTimeParts parts = DecodeDateTime(iTime);
    return QStringLiteral("%1:%2:%3")
        .arg(parts.Hour, 2, 10, QLatin1Char('0'))
        .arg(parts.Minute, 2, 10, QLatin1Char('0'))
        .arg(parts.Second, 2, 10, QLatin1Char('0'));
}

// Only "hh:nn:ss" that forms a valid time; 0 else.
TDateTime TextTime(const QString& iText)
{
    // Two digits are required in each place, so "7:30:00" does not match and gives 0.
    static const QRegularExpression kPattern(QStringLiteral("^(\\d\\d):(\\d\\d):(\\d\\d)$"));
    const QRegularExpressionMatch m = kPattern.match(iText);
    if (!m.hasMatch())
        return 0;
    const int h = m.captured(1).toInt(), n = m.captured(2).toInt(), s = m.captured(3).toInt();
    // The pattern still lets through "24:00:00" or "12:75:00"; these are turned away here.
    if (h > 23 || n > 59 || s > 59)
        return 0;
    // A time is a fraction of a day: "00:30:00" gives 1800 / 86400.0, about 0.0208. With an
    // integer divisor the result would be 0 for every valid time.
    return (h * 3600 + n * 60 + s) / 86400.0;
}

// "#RRGGBB", "#RGB" or a decimal number; clNone else.
TColor TextColor(const QString& iText)
{
    TColor color = clNone;
    if (TryParseHTMLColor(iText, color))
        return color;
    // A failed toInt returns 0, which is also a valid number, so ok alone decides between the
    // value and clNone.
    bool ok = false;
    const int value = iText.toInt(&ok);
    return ok ? value : clNone;
}

std::int32_t Integer(const Ref<IPersistentObject>& iObject, const QString& iName, int iDefault)
{
    return static_cast<std::int32_t>(iObject->FindInteger(iName, iDefault));
}

// Source keeps its 0, which makes the block internal. The artist text is translated once, here,
// and from then on is ordinary stored data.
TAdBlockInfo NewBlock(std::int32_t iNumber)
{
    TAdBlockInfo block;
    block.AlwaysContainer = true;
    block.ContainerArtist = _("Advertising");
    block.ContainerItemType = pitAdvertising;
    block.ImportBlockNumber = iNumber;
    return block;
}

} // namespace

TDBAdvertisingConfig::TDBAdvertisingConfig(
    const Ref<IInstanceData>& iInstance, const QString& iJSON)
{
    // Every slot has to be filled before LoadJSON, because Load and Save call through the slots
    // without a null check.
    for (Ref<IPlaylistImportSettings>& source : fImportSources)
        source = Ref<IPlaylistImportSettings>(
            static_cast<IPlaylistImportSettings*>(NewObject<TPlaylistImportSettings>(iInstance)));
    LoadJSON(iJSON);
}

TDBAdvertisingConfig::~TDBAdvertisingConfig() = default;

void TDBAdvertisingConfig::LoadJSON(const QString& iJSON)
{
    if (!iJSON.trimmed().isEmpty()) {
        try {
            // An exception may also come halfway through Load. LoadDefaults then cuts the list
            // back to entry 0, so no partly read blocks remain.
            Ref<IPersistentStorage> value = JSONToPersistentStorage(iJSON);
            Load(value->AsObject());
            return;
        } catch (...) {
            // Unreadable settings fall back to the defaults, as an empty value does.
        }
    }
    LoadDefaults();
}

void TDBAdvertisingConfig::LoadDefaults()
{
    // SetBlockCount keeps existing blocks; without this cut, reloading the defaults would leave up
    // to four old blocks in place.
    Blocks.resize(1);
    SetBlockCount(4);
}

void TDBAdvertisingConfig::SetBlockCount(std::int32_t iValue)
{
    // The size includes entry 0 and so equals the number of the first new block. Going from 2
    // blocks to 5, the size grows from 3 to 6 and blocks 3, 4 and 5 are set up. When shrinking,
    // the loop does not run; a negative count leaves only entry 0. There is no upper limit here.
    const std::int32_t old = static_cast<std::int32_t>(Blocks.size());
    Blocks.resize(static_cast<std::size_t>(std::max(0, iValue) + 1));
    for (std::int32_t i = old; i <= iValue; ++i)
        Blocks[static_cast<std::size_t>(i)] = NewBlock(i);
}

QString TDBAdvertisingConfig::GetBlockName(std::int32_t iBlock, bool iWithPrefix) const
{
    // A number outside the list is not an error and gets the generic name. An unnamed block 3
    // gives "Block 3", or "3: Block 3" with the prefix.
    QString name;
    if (iBlock >= 1 && iBlock <= GetBlockCount())
        name = Blocks[static_cast<std::size_t>(iBlock)].Name;
    if (name.isEmpty())
        name = _("Block %1").arg(iBlock);
    return iWithPrefix ? QStringLiteral("%1: %2").arg(iBlock).arg(name) : name;
}

std::int32_t TDBAdvertisingConfig::GetInternalBlockCount() const
{
    // Counting starts at 1 because the placeholder entry also has Source 0 and would be taken for
    // an internal block.
    std::int32_t count = 0;
    for (std::size_t i = 1; i < Blocks.size(); ++i)
        if (Blocks[i].Source == 0)
            ++count;
    return count;
}

Ref<IPlaylistImportSettings> TDBAdvertisingConfig::ImportSource(std::int32_t iNumber) const
{
    // Source 0 means internal scheduling and has no settings object, so it raises like 9 does. The
    // caller gets the configuration's own object: changes made through it are written by Save.
    if (iNumber < 1 || iNumber > kAdImportSourceCount)
        throw ERangeError();
    return fImportSources[static_cast<std::size_t>(iNumber - 1)];
}

void TDBAdvertisingConfig::Load(const Ref<IPersistentObject>& iValue)
{
    // If "Blocks" is absent the count stays 0. A readable "{}" therefore gives no blocks, not the
    // four defaults.
    Blocks.resize(1);
    Ref<IPersistentArray> blocks;
    if (iValue->FindArray(QStringLiteral("Blocks"), blocks)) {
        for (int i = 0; i < blocks->GetCount(); ++i) {
            const std::int32_t number = i + 1;
            Ref<IPersistentStorage> entry = blocks->GetItem(i);
            // An entry that is not an object is read as an empty one. Skipping it would move all
            // later blocks down by one number.
            Ref<IPersistentObject> b
                = entry->GetType() == ptObject ? entry->AsObject() : CreatePersistentObject();
            TAdBlockInfo block;
            block.Name = b->FindString(QStringLiteral("Name"), QString());
            block.Source = Integer(b, QStringLiteral("Source"), 0);
            block.RegionCount = Integer(b, QStringLiteral("RegionCount"), 0);
            block.Opener = b->FindString(QStringLiteral("Opener"), QString());
            block.Closer = b->FindString(QStringLiteral("Closer"), QString());
            block.Inliner = b->FindString(QStringLiteral("Inliner"), QString());
            block.AlwaysContainer = b->FindBoolean(QStringLiteral("AlwaysContainer"), true);
            block.ContainerArtist = b->FindString(QStringLiteral("ContainerArtist"), QString());
            block.ContainerTitle = b->FindString(QStringLiteral("ContainerTitle"), QString());
            block.ContainerItemType = TEnum<TPlaylistItemType>::FromKey(
                b->FindString(QStringLiteral("ContainerItemType"), QString()), pitAdvertising);
            block.ContainerColor
                = TextColor(b->FindString(QStringLiteral("ContainerColor"), QString()));
            block.ContainerAutoFillMethod = TEnum<TAutoFillMethod>::FromKey(
                b->FindString(QStringLiteral("ContainerAutoFillMethod"), QString()), afmNone);
            block.ContainerFiller = b->FindString(QStringLiteral("ContainerFiller"), QString());
            // "AliasNumber" wins when it is at least 1. For the third entry, alias 7 gives 7;
            // alias 0 leaves the choice to "ImportBlockNumber", and if that is missing too the
            // result is 3.
            const std::int32_t alias = Integer(b, QStringLiteral("AliasNumber"), 0);
            block.ImportBlockNumber
                = alias >= 1 ? alias : Integer(b, QStringLiteral("ImportBlockNumber"), number);
            block.ProjectedTime
                = TextTime(b->FindString(QStringLiteral("ProjectedTime"), QString()));
            Blocks.push_back(std::move(block));
        }
    }
    Ref<IPersistentArray> sources;
    // Sources are matched by position. Entries after the eighth are ignored, and a source without
    // an entry keeps its present settings.
    if (iValue->FindArray(QStringLiteral("ImportSources"), sources))
        for (int i = 0; i < sources->GetCount() && i < kAdImportSourceCount; ++i)
            fImportSources[static_cast<std::size_t>(i)]->Load(sources->GetItem(i));
}

Ref<IPersistentObject> TDBAdvertisingConfig::Save()
{
    Ref<IPersistentObject> result = CreatePersistentObject();
    Ref<IPersistentArray> blocks = result->CreateArray(QStringLiteral("Blocks"));
    // Entry 0 is left out, so block 1 becomes array item 0, which Load numbers as 1 again.
    for (std::size_t i = 1; i < Blocks.size(); ++i) {
        const TAdBlockInfo& block = Blocks[i];
        Ref<IPersistentObject> b = blocks->AddObject();
        b->SetString(QStringLiteral("Name"), block.Name);
        b->SetNumber(QStringLiteral("Source"), block.Source);
        b->SetNumber(QStringLiteral("RegionCount"), block.RegionCount);
        b->SetString(QStringLiteral("Opener"), block.Opener);
        b->SetString(QStringLiteral("Closer"), block.Closer);
        b->SetString(QStringLiteral("Inliner"), block.Inliner);
        b->SetBoolean(QStringLiteral("AlwaysContainer"), block.AlwaysContainer);
        b->SetString(QStringLiteral("ContainerArtist"), block.ContainerArtist);
        b->SetString(QStringLiteral("ContainerTitle"), block.ContainerTitle);
        b->SetString(QStringLiteral("ContainerItemType"),
            TEnum<TPlaylistItemType>::ToKey(block.ContainerItemType));
        b->SetString(QStringLiteral("ContainerColor"), ColorToHTML(block.ContainerColor));
        b->SetString(QStringLiteral("ContainerAutoFillMethod"),
            TEnum<TAutoFillMethod>::ToKey(block.ContainerAutoFillMethod));
        b->SetString(QStringLiteral("ContainerFiller"), block.ContainerFiller);
        // The same number goes under both names, so Load gets it back whichever it picks: an alias
        // below 1 is passed over there and the value comes from this key.
        b->SetNumber(QStringLiteral("ImportBlockNumber"), block.ImportBlockNumber);
        b->SetNumber(QStringLiteral("AliasNumber"), block.ImportBlockNumber);
        b->SetString(QStringLiteral("ProjectedTime"), TimeText(block.ProjectedTime));
    }
    Ref<IPersistentArray> sources = result->CreateArray(QStringLiteral("ImportSources"));
    for (const Ref<IPlaylistImportSettings>& source : fImportSources)
        sources->Add(source->Save());
    return result;
}
