/*
 * Turns a log entry into one tab-separated line or into a value tree, and fills an entry from such
 * a tree. The category table supplies both spellings: captions go into the line, keys go into the
 * tree and are looked up again on reading.
 */
#include "core/SystemLogEntry.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TLogCategory>()
{
    // Keys and captions stand in the enumerators' order, so a new category needs its text at the
    // same place in both lists.
    static const TEnumTypeInfo kInfo {
        "TLogCategory",
        "lc",
        { "lcInfo", "lcError", "lcWarning", "lcStatus", "lcPlaylist", "lcDebug", "lcUnknown" },
        { "Information", "Error", "Warning", "Status", "Playlist", "Debug", "Unknown" },
        {},
    };
    return kInfo;
}

QString SystemLogEntryToText(const TSystemLogEntry& iEntry)
{
    QString r = FormatDateTime(QStringLiteral("ddddd ttt"), iEntry.Timestamp) + '\t'
        + TEnum<TLogCategory>::ToCaption(iEntry.LogLevel) + '\t' + iEntry.LogMessage;
    if (iEntry.Data)
        r += '\t' + iEntry.Data->AsJSon(false);
    return r;
}

Ref<IPersistentObject> SystemLogEntryToPersistent(const TSystemLogEntry& iEntry)
{
    Ref<IPersistentObject> r = CreatePersistentObject();
    r->SetString(QStringLiteral("Timestamp"), DateTimeToISO8601(iEntry.Timestamp, false, true));
    r->SetString(QStringLiteral("Level"), TEnum<TLogCategory>::ToKey(iEntry.LogLevel));
    r->SetString(QStringLiteral("Message"), iEntry.LogMessage);
    // The tree gets a clone, because copies of the entry share the data object.
    if (iEntry.Data)
        r->SetObject(QStringLiteral("Data"), iEntry.Data->Clone()->AsObject());
    return r;
}

void SystemLogEntryFromPersistent(const Ref<IPersistentObject>& iObject, TSystemLogEntry& ioEntry)
{
    if (!iObject) {
        ioEntry.Timestamp = 0;
        ioEntry.LogLevel = lcUnknown;
        ioEntry.LogMessage.clear();
        return;
    }
    // A member that is absent, null or not a string reads as empty text, so a Level stored as the
    // number 1 gives lcUnknown, not lcError.
    auto stringMember = [&](const QString& iName) {
        Ref<IPersistentStorage> v;
        if (iObject->TryGetValue(iName, v) && v && v->GetType() == ptString)
            return v->AsString()->GetValue();
        return QString();
    };
    ioEntry.Timestamp = ISO8601ToDateTime(stringMember(QStringLiteral("Timestamp")), 0);
    ioEntry.LogLevel
        = TEnum<TLogCategory>::FromKey(stringMember(QStringLiteral("Level")), lcUnknown);
    ioEntry.LogMessage = stringMember(QStringLiteral("Message"));
    Ref<IPersistentObject> data;
    if (iObject->FindObject(QStringLiteral("Data"), data) && data)
        ioEntry.Data = data->Clone()->AsObject();
}
