/*
 * Cuts the byte stream of a serial port into lines and posts the accepted ones as commands.
 * DoDataReceived gathers bursts in fData and passes complete lines to HandleLine, which decodes
 * the text, checks it against the allowed words and posts or refuses it. fData and fDiscarding
 * carry an unfinished line from one burst to the next, so bursts must come in order and one at a
 * time.
 */
#include "remotes/SerialRemote.h"

#include "app/CommandText.h"
#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/TextEncoding.h"
#include "core/UpdateScope.h"

#include <QRegularExpression>

namespace {

constexpr char kCR = '\r';
constexpr char kLF = '\n';

} // namespace

const TClassInfo& TSerialRemote::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSerialRemote, TBaseComPortRemote>("TSerialRemote",
            Attributes(ClassIDAttribute("Serial"), ClassCategoryAttribute("Generic"),
                ClassDescriptionAttribute("Serial port"),
                PersistentFields(Field(&TSerialRemote::fAllowedCommands,
                    PersistentStringAttribute("AllowedCommands", QString())))));
    return sInfo;
}

TSerialRemote::TSerialRemote(const Ref<IInstanceData>& iInstance)
    : TBaseComPortRemote(iInstance)
{
}

TSerialRemote::~TSerialRemote() = default;

HRESULT TSerialRemote::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISerialRemote>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseComPortRemote::QueryInterface(iIID, oObject);
}

QString TSerialRemote::GetAllowedCommands()
{
    return ReadField(fAllowedCommands);
}

void TSerialRemote::SetAllowedCommands(const QString& iValue)
{
    TUpdateScope update(this);
    UpdateField(fAllowedCommands, iValue, 1u);
    update.End();
}

qsizetype TSerialRemote::GetPendingSize()
{
    TReadScope read(this);
    return fData.size();
}

QStringList TSerialRemote::ParseAllowedCommands(const QString& iValue)
{
    // Runs of separators count as one and empty pieces are skipped: "play, stop;next" gives PLAY,
    // STOP and NEXT. A setting of nothing but separators gives an empty list, which allows every
    // text.
    static const QRegularExpression sSeparators(QStringLiteral("[\\s,;]+"));
    return iValue.toUpper().split(sSeparators, Qt::SkipEmptyParts);
}

bool TSerialRemote::IsAllowed(const QString& iText, const QStringList& iAllowed, QString& oWord)
{
    if (iAllowed.isEmpty())
        return true;
    static const QRegularExpression sBlank(QStringLiteral("\\s"));
    for (QString part : SplitCommandText(iText)) {
        // The voice-tracking module runs what follows these prefixes.
        for (;;) {
            // Five characters take in the blank, so a word such as "NOVTX" is no prefix. The loop
            // strips stacked prefixes: "NOVT isvt play 1" is checked as PLAY.
            const QString upper = part.left(5).toUpper();
            if (upper != QLatin1String("NOVT ") && upper != QLatin1String("ISVT "))
                break;
            part = part.mid(5).trimmed();
        }
        const QString word = part.section(sBlank, 0, 0).toUpper();
        if (!iAllowed.contains(word)) {
            oWord = word;
            return false;
        }
    }
    return true;
}

void TSerialRemote::DoDataReceived(const QByteArray& iData)
{
    fData.append(iData);
    for (;;) {
        const qsizetype end = fData.indexOf(kCR);
        if (end < 0)
            break;
        const QByteArray line = fData.left(end);
        fData.remove(0, end + 1);
        if (fData.startsWith(kLF))
            fData.remove(0, 1);
        if (fDiscarding)
            fDiscarding = false; // the rest of the line that was too long
        else if (line.size() > MaxLineLength)
            Log(lcWarning,
                QStringLiteral("a received line of more than %1 bytes was dropped")
                    .arg(MaxLineLength));
        else
            HandleLine(line);
    }
    // What remains has no carriage return yet. With 5000 such bytes the buffer is emptied and one
    // warning logged; if "abc", a carriage return, "PLAY" and another carriage return follow,
    // "abc" is dropped and "PLAY" is handled.
    if (fData.size() > MaxLineLength) {
        if (!fDiscarding)
            Log(lcWarning,
                QStringLiteral("a received line of more than %1 bytes was dropped")
                    .arg(MaxLineLength));
        fDiscarding = true;
        fData.clear();
        fData.squeeze();
    }
}

void TSerialRemote::HandleLine(const QByteArray& iLine)
{
    const QString text = AnsiToString(iLine);
    if (text.isEmpty())
        return;
    QString word;
    // The setting is parsed anew for each line, so a change holds from the next line on.
    if (!IsAllowed(text, ParseAllowedCommands(fAllowedCommands), word)) {
        // Both values go into one arg call, so a "%2" within the received text is not taken for a
        // placeholder.
        Log(lcWarning,
            QStringLiteral("refused \"%1\": the command %2 is not allowed")
                .arg(text, word.isEmpty() ? QStringLiteral("(empty)") : word));
        return;
    }
    PostCommand(text);
}
