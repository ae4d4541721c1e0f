#include "db/transfer/BaseCSVDBExporter.h"

#include "db/DBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistTypes.h"

#include "core/EnumRoutines.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

namespace {

QString CSVSeconds(double iValue)
{
    return iValue != 0 ? FloatToStr3Dot(iValue) : QString();
}

} // namespace

const TClassInfo& TBaseCSVDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseCSVDBExporter, TLineBasedDBLibraryExporter>("TBaseCSVDBExporter");
    return sInfo;
}

const QStringList& TBaseCSVDBExporter::FixedColumns()
{
    static const QStringList sColumns = [] {
        QStringList columns = { QStringLiteral("ID"), QStringLiteral("ExternalID"),
            QStringLiteral("Filename"), QStringLiteral("Title"), QStringLiteral("Artist"),
            QStringLiteral("Comment"), QStringLiteral("EndType"), QStringLiteral("Duration"),
            QStringLiteral("EffectiveDuration") };
        for (int i = 0; i < kCuePositionTypeCount; ++i)
            columns << TEnum<TCuePositionType>::ToKey(TCuePositionType(i));
        columns << QStringLiteral("Amplification");
        for (const TLevelType level : { ltPeak, ltTruePeak, ltLoudness })
            columns << QStringLiteral("Level") + TEnum<TLevelType>::ToKey(level);
        return columns;
    }();
    return sColumns;
}

void TBaseCSVDBExporter::BeginExport(const Ref<IDBAccess>& iDatabase)
{
    TLineBasedDBLibraryExporter::BeginExport(iDatabase);
    fFormat = TCSVDBFormat::Read(fInstance);
    fWriter = TDelimitedTextWriter(fFormat.Text);
}

void TBaseCSVDBExporter::DoGenerateHeader(
    const Ref<IDBAccess>& iDatabase, const QList<Ref<IPlaylistItem>>& iItems, QStringList& ioLines)
{
    TLineBasedDBLibraryExporter::DoGenerateHeader(iDatabase, iItems, ioLines);
    fFields.clear();
    fFieldIndex.clear();
    auto add = [this](const QString& iName) {
        if (!fFieldIndex.contains(iName)) {
            fFieldIndex.insert(iName, fFields.size());
            fFields << iName;
        }
    };
    for (const QString& name : FixedColumns())
        add(name);
    if (iDatabase)
        if (const Ref<IStandardAttributeList> standard = iDatabase->GetStandardAttributes())
            for (const QString& name : standard->GetNames()->ToStringArray())
                add(name);
    for (const Ref<IPlaylistItem>& item : iItems) {
        const Ref<IStrings> attributes = item->GetAttributes();
        for (int i = 0; i < attributes->GetCount(); ++i)
            add(attributes->GetName(i));
    }
    ioLines << fWriter.Record(fFields);
}

QString TBaseCSVDBExporter::DoGenerateLine(
    const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem)
{
    QString line;
    AppendLine(line, iDatabase, iItem);
    return line;
}

void TBaseCSVDBExporter::AppendLine(
    QString& ioText, const Ref<IDBAccess>&, const Ref<IPlaylistItem>& iItem)
{
    // One read of the item for all its values.
    const TReadScope read(iItem.get());
    QStringList& values = fValues;
    if (values.size() != fFields.size())
        values = QStringList(fFields.size());
    else
        for (QString& value : values)
            value = QString();
    qsizetype column = 0;
    auto next = [&](QString iValue) { values[column++] = std::move(iValue); };
    const Ref<IFilePlaylistItem> file = iItem->IsFile() ? iItem->AsFile() : nullptr;
    next(FormatID(iItem));
    next(iItem->GetExternalID());
    next(file ? file->GetFilename() : QString());
    next(iItem->GetTitle());
    next(iItem->GetArtist());
    next(iItem->GetComment());
    next(iItem->GetEndType());
    next(CSVSeconds(iItem->GetDuration()));
    next(CSVSeconds(iItem->GetEffectivePlaybackDuration()));
    const bool cueable = iItem->IsCueable();
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        next(cueable ? CSVSeconds(iItem->GetCuePosition(TCuePositionType(i))) : QString());
    next(iItem->IsPlayable() ? FloatToStr3Dot(iItem->GetAmplification()) : QString());
    for (const TLevelType level : { ltPeak, ltTruePeak, ltLoudness }) {
        const double value = file ? file->GetLevel(level) : LevelNotMeasured;
        next(value != LevelNotMeasured ? FloatToStr3Dot(value) : QString());
    }
    const Ref<IStrings> attributes = iItem->GetAttributes();
    for (int i = 0; i < attributes->GetCount(); ++i) {
        const auto found = fFieldIndex.constFind(attributes->GetName(i));
        if (found != fFieldIndex.constEnd())
            values[*found] = attributes->GetValueFromIndex(i);
    }
    if (fFormat.FilterNewline)
        for (QString& value : values)
            value.replace(u'\r', u' ').remove(u'\n');
    fWriter.AppendFields(ioText, values);
}
