#include "playlist/storage/LineBasedPlaylistImporter.h"

#include "core/DateTimeRoutines.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/TextEncoding.h"
#include "core/UpdateScope.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

QString DecodeLines(const QByteArray& iBytes, TLineBasedPlaylistImporter::TLineEncoding iEncoding)
{
    switch (iEncoding) {
    case TLineBasedPlaylistImporter::leByteOrderMark: {
        std::optional<QStringConverter::Encoding> found;
        return DecodeTextWithBOM(iBytes, found);
    }
    case TLineBasedPlaylistImporter::leUTF8: {
        QStringDecoder decoder(QStringConverter::Utf8);
        return decoder.decode(iBytes.startsWith("\xEF\xBB\xBF") ? iBytes.mid(3) : iBytes);
    }
    default:
        return AnsiToString(iBytes);
    }
}

} // namespace

const TClassInfo& TLineBasedPlaylistImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TLineBasedPlaylistImporter, TBasePlaylistImporter>(
            "TLineBasedPlaylistImporter");
    return sInfo;
}

QStringList TLineBasedPlaylistImporter::LoadLines(const QString& iFilename, TLineEncoding iEncoding)
{
    return SplitTextLines(DecodeLines(LoadFileBytes(iFilename), iEncoding));
}

Ref<IPlaylist> TLineBasedPlaylistImporter::DoLoadPlaylist(const QString& iFilename,
    const Ref<IItemLookup>& iLookup, TFileImportTasks iFileImportTasks,
    const Ref<IProgressIndicator>& iProgressIndicator)
{
    return DoLoadPlaylistFiltered(iFilename, -1, -1, iLookup, iFileImportTasks, iProgressIndicator);
}

Ref<IPlaylist> TLineBasedPlaylistImporter::DoLoadPlaylistFiltered(const QString& iFilename,
    std::int32_t iHour, std::int32_t iBlock, const Ref<IItemLookup>& iLookup,
    TFileImportTasks iFileImportTasks, const Ref<IProgressIndicator>& iProgressIndicator)
{
    Ref<IPlaylist> result = NewPlaylist();
    const QStringList lines = LoadLines(iFilename, GetEncoding());
    BeginParse(result, iHour, iBlock, iLookup, iFileImportTasks);
    TUpdateScope update(result.get());
    const QString time = FormatDateTime(QStringLiteral("ddddd ttt"), Now());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = QStringLiteral("Line %1").arg(i);
        fCurrentContext = fCurrentFilename + QLatin1Char('\r') + time + QLatin1Char('\r') + line
            + QLatin1Char('\r') + lines[i];
        try {
            ParseLine(lines[i], result, iHour, iBlock, iFileImportTasks, iProgressIndicator);
        } catch (const Exception& e) {
            result->Add(CreateContextErrorItem(e.Message()));
        } catch (const std::exception& e) {
            result->Add(CreateContextErrorItem(QString::fromLocal8Bit(e.what())));
        }
    }
    update.End();
    return result;
}

void TLineBasedPlaylistImporter::BeginParse(
    const Ref<IPlaylist>&, std::int32_t, std::int32_t, const Ref<IItemLookup>&, TFileImportTasks)
{
    fLastHour = -1;
    fLastBlock = -1;
    fCurrentHour = 0;
    fCurrentBlock = 1;
    fHaveContent = false;
}

QString TLineBasedPlaylistImporter::FullPathOf(const QString& iName)
{
    if (iName.contains(QLatin1String("://")))
        return iName;
    QString name = iName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A network share keeps its two leading slashes.
    if (name.startsWith(QLatin1String("//")))
        return name;
    const bool drive = name.size() >= 2 && name[0].isLetter() && name[1] == QLatin1Char(':');
    if (drive || name.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(name);
    return QDir::cleanPath(QFileInfo(fCurrentFilename).absoluteDir().filePath(name));
}

Ref<IPlaylistItem> TLineBasedPlaylistImporter::ItemFromFile(
    const QString& iName, TFileImportTasks iFileImportTasks)
{
    Ref<IFactory> factory = InstanceFactory(fInstance);
    return factory ? factory->CreatePlaylistItemFromFile(FullPathOf(iName), iFileImportTasks, {})
                   : Ref<IPlaylistItem>();
}

Ref<IFilePlaylistItem> TLineBasedPlaylistImporter::AudioFileItem(
    const QString& iName, TFileImportTasks iFileImportTasks)
{
    Ref<IFactory> factory = InstanceFactory(fInstance);
    return factory ? factory->CreateFilePlaylistItem(FullPathOf(iName), iFileImportTasks)
                   : Ref<IFilePlaylistItem>();
}
