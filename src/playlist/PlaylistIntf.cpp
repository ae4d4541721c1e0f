/*
 * Supplies the names of playlist enumerations and maps stored item class names to current ones.
 * Each EnumTypeInfo specialization builds its table once, on the first call, and then returns the
 * same object, so the reference stays valid. GetItemClassNameFromXML gives the name as stored; it
 * has to pass through TranslateItemClassName to become a current one.
 */
#include "playlist/PlaylistIntf.h"

#include "core/SimpleXMLIntf.h"

// The names follow the order of the enumerators: place 3, counted from 0, is timBacktimed, whose
// value is 3. A new enumerator has to enter both lists at the same place.
template <> const TEnumTypeInfo& EnumTypeInfo<TTiming>()
{
    static const TEnumTypeInfo kInfo {
        "TTiming",
        "tim",
        { "timNormal", "timHard", "timSoft", "timBacktimed", "timFixed", "timExcluded" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistSplitMode>()
{
    static const TEnumTypeInfo kInfo {
        "TPlaylistSplitMode",
        "sm",
        { "smAutomatic", "smNone", "smFixedTime", "smDuration", "smTitle", "smExactTitle",
            "smTitleRemove", "smExactTitleRemove" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemState>()
{
    static const TEnumTypeInfo kInfo {
        "TPlaylistItemState",
        "pis",
        { "pisNormal", "pisPlayed", "pisSkipped", "pisPlaying" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemStatusFlag>()
{
    static const TEnumTypeInfo kInfo {
        "TPlaylistItemStatusFlag",
        "pisf",
        { "pisfInLinkChain", "pisfLinkSlave", "pisfLinkSlavePadded", "pisfError",
            "pisfPrebufferError", "pisfFixedStart", "pisfFixedStartWait", "pisfOverflow",
            "pisfWasStarted", "pisfPrebuffering", "pisfRealtime" },
        {},
        {},
    };
    return kInfo;
}

// kStartTimeTypeCount is 5, the number of names here, and has to change with them.
template <> const TEnumTypeInfo& EnumTypeInfo<TStartTimeType>()
{
    static const TEnumTypeInfo kInfo {
        "TStartTimeType",
        "stt",
        { "sttStarted", "sttCalculated", "sttReal", "sttSinceLastBreak", "sttExpected" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TLevelType>()
{
    static const TEnumTypeInfo kInfo {
        "TLevelType",
        "lt",
        { "ltPeak", "ltTruePeak", "ltLoudness" },
        {},
        {},
    };
    return kInfo;
}

QString TranslateLegacyItemClassName(const QString& iName)
{
    static const QStringList kLegacyFileClasses { QStringLiteral("MP3File"),
        QStringLiteral("MP2File"), QStringLiteral("OggFile"), QStringLiteral("WAVFile"),
        QStringLiteral("FLACFile"), QStringLiteral("NetworkFile") };
    // "MP3File" becomes "File", but "mp3file" stays as it is. "File" itself is not in the list, so
    // translating twice changes nothing.
    if (kLegacyFileClasses.contains(iName, Qt::CaseSensitive))
        return QStringLiteral("File");
    return iName;
}

QString GetItemClassNameFromXML(const Ref<ISXMLNode>& iNode)
{
    QString name = iNode->GetNodeName();
    // Example: a PlaylistItem node with the Class "WAVFile" gives "WAVFile", still untranslated; a
    // node named File gives "File" without a look at its attributes.
    if (name == QLatin1String("PlaylistItem"))
        return iNode->GetAttribute(QStringLiteral("Class"));
    return name;
}

QString TranslateItemClassName(const QString& iClassName)
{
    return TranslateLegacyItemClassName(iClassName);
}
