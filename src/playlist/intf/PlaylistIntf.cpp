/*
 * Describes the playlist enums by type name, prefix, keys and captions, and determines the class
 * name of a stored playlist item. Each description is a function-local constant, built once on the
 * first call, even with several threads, and returned by reference for the rest of the program.
 * Reading a class name from XML and translating old names are separate steps: the reader returns
 * the name as stored, and its caller has to apply the translation.
 */
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistStorageIntf.h"

#include "core/SimpleXML.h"
#include "core/SimpleXMLIntf.h"

#include <cstring>

// The lists carry no numeric values, so position alone ties a key to its enum value and its
// caption. A new value has to be inserted at the same index in the enum, the keys and the
// captions, or every later entry shifts.
template <> const TEnumTypeInfo& EnumTypeInfo<TTiming>()
{
    static const TEnumTypeInfo kInfo {
        "TTiming",
        "tim",
        { "timNormal", "timHard", "timSoft", "timBacktimed", "timFixed", "timExcluded" },
        { "Normal", "Hard fixed time", "Soft fixed time", "Backtimed", "Fixed",
            "Excluded from backtiming" },
        {},
    };
    return kInfo;
}

// The 23 keys and 23 captions break their lines at different places, so count positions when
// changing them: pioAdjustTime at index 6 belongs to "Set internal clock to fixed time when
// started".
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemOption>()
{
    static const TEnumTypeInfo kInfo {
        "TPlaylistItemOption",
        "pio",
        { "pioNoLogging", "pioSkipInAutomation", "pioFadeOutAll", "pioNoFadeOut",
            "pioNoFadeOutAfterStartNext", "pioNoOverlap", "pioAdjustTime", "pioFadeOnStop",
            "pioLinked", "pioDontMoveToHistory", "pioHourlyFixTime", "pioNoPrebuffering",
            "pioNoFileManager", "pioVBR", "pioExpandVariables", "pioDontUpdateDuration",
            "pioErrorCheckIgnore", "pioErrorCheckError", "pioFailsafeContainerPlayback",
            "pioPreventFloat", "pioAutoAutoCue", "pioAutoNormalize", "pioAutoReload" },
        { "Exclude from logging", "Skip in automation mode",
            "Fade out all other players in automation mode", "Don't fade out in automation",
            "Don't fade out in automation when after Start Next",
            "Avoid overlap with previous item", "Set internal clock to fixed time when started",
            "Always fade out on STOP", "Linked to next item", "Don't move to history",
            "Hourly fixed time", "Do not prebuffer", "Do not use File Manager",
            "Extra handling for VBR files", "Expand variables in URL/filename",
            "Don't automatically update duration field",
            "Never consider as erroneous during error check",
            "Always consider as erroneous during error check", "Failsafe container playback",
            "Prevent auto float around this item",
            "Automatically redo Auto Cue every time the file is opened",
            "Automatically redo normalization every time the file is opened",
            "Try to reload player when content changes" },
        {},
    };
    return kInfo;
}

// The title modes come in pairs: smTitle and smExactTitle have counterparts at the end of the list
// whose captions add that the item is removed.
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistSplitMode>()
{
    static const TEnumTypeInfo kInfo {
        "TPlaylistSplitMode",
        "sm",
        { "smAutomatic", "smNone", "smFixedTime", "smDuration", "smTitle", "smExactTitle",
            "smTitleRemove", "smExactTitleRemove" },
        { "Automatic", "Don't split", "Fixed time", "Duration", "Title", "Exact title",
            "Title, remove item", "Exact title, remove item" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistImportStyle>()
{
    static const TEnumTypeInfo kInfo {
        "TPlaylistImportStyle",
        "is",
        { "isDay", "isHour", "isBlock" },
        { "One file per day", "One file per hour", "One file per block" },
        {},
    };
    return kInfo;
}

// The key says what to compare and TFileSortOrder below gives the direction, so the two combine
// into four orderings.
template <> const TEnumTypeInfo& EnumTypeInfo<TFileSortKey>()
{
    static const TEnumTypeInfo kInfo {
        "TFileSortKey",
        "sk",
        { "skName", "skDate" },
        { "Filename", "Date modified" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TFileSortOrder>()
{
    static const TEnumTypeInfo kInfo {
        "TFileSortOrder",
        "so",
        { "soAscending", "soDescending" },
        { "Ascending", "Descending" },
        {},
    };
    return kInfo;
}

// The empty fourth list means that the states have keys but no display text; the same holds for
// the status flags, start times and calculated durations below.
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

// With no captions to compare against, the order of these eleven keys can only be checked against
// the enum itself.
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

// ExpandUpcomingPlaceholder reads sttExpected from an entry's metadata for the start time of the
// entries after the first.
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

template <> const TEnumTypeInfo& EnumTypeInfo<TCalculatedDurationType>()
{
    static const TEnumTypeInfo kInfo {
        "TCalculatedDurationType",
        "cdt",
        { "cdtTotal", "cdtRemaining", "cdtUnderrun", "cdtOffset" },
        {},
        {},
    };
    return kInfo;
}

// pifDummy is the only key, so a set of these flags has a single possible member.
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemFlag>()
{
    static const TEnumTypeInfo kInfo { "TPlaylistItemFlag", "pif", { "pifDummy" }, {}, {} };
    return kInfo;
}

// The unit is part of each caption because the scales differ: -23 means LUFS for ltLoudness but
// dBFS for ltPeak.
template <> const TEnumTypeInfo& EnumTypeInfo<TLevelType>()
{
    static const TEnumTypeInfo kInfo {
        "TLevelType",
        "lt",
        { "ltPeak", "ltTruePeak", "ltLoudness" },
        { "Peak (dBFS)", "True Peak (dBTP)", "Loudness (LUFS)" },
        {},
    };
    return kInfo;
}

// nmR128 names two units, as it involves both a loudness in LUFS and a true peak in dBTP, where
// the other two methods have one.
template <> const TEnumTypeInfo& EnumTypeInfo<TNormalizationMethod>()
{
    static const TEnumTypeInfo kInfo {
        "TNormalizationMethod",
        "nm",
        { "nmPeak", "nmTruePeak", "nmR128" },
        { "Peak (dBFS)", "True Peak (dBTP)", "EBU R128 (LUFS + dBTP)" },
        {},
    };
    return kInfo;
}

// Six format-specific names all become "File". The comparison respects case and any other name
// passes through unchanged, "File" included, so translating a name twice does no harm.
QString TranslateLegacyItemClassName(const QString& iName)
{
    static const QStringList kLegacyFileClasses { QStringLiteral("MP3File"),
        QStringLiteral("MP2File"), QStringLiteral("OggFile"), QStringLiteral("WAVFile"),
        QStringLiteral("FLACFile"), QStringLiteral("NetworkFile") };
    if (kLegacyFileClasses.contains(iName, Qt::CaseSensitive))
        return QStringLiteral("File");
    return iName;
}

// Accepts both ways of storing an item: an element PlaylistItem names its class in the attribute
// "Class", while for any other element the node name is the class. An element named MP3File
// therefore gives "MP3File", not "File". iNode must not be null.
QString GetItemClassNameFromXML(const Ref<ISXMLNode>& iNode)
{
    // A parsed element is asked by its UTF-8 names (a list's load asks each of its items).
    if (TSXMLNode* node = TSXMLNode::Cast(iNode.get()))
        if (!node->IsAttribute() && node->Node().type() == pugi::node_element
            && std::strcmp(node->Node().name(), "PlaylistItem") == 0)
            return node->GetAttributeUtf8("Class");
    // Reached for other node implementations, for attributes and for elements with another name.
    // The PlaylistItem test is repeated because the quick path above covers only TSXMLNode
    // elements; both paths have to give the same answer.
    QString name = iNode->GetNodeName();
    if (name == QLatin1String("PlaylistItem"))
        return iNode->GetAttribute(QStringLiteral("Class"));
    return name;
}

// Forwards to the legacy table, so the list of old names is kept in one place.
QString TranslateItemClassName(const QString& iClassName)
{
    return TranslateLegacyItemClassName(iClassName);
}
