/*
 * Turns command texts and compound commands into plain values without touching a player.
 * ResolvePlayerCommand picks the plain command from the state it is given. ParseVolumeCommand
 * tries its patterns in turn, converts the numbers to a gain in dB and passes them through a local
 * TClamp, which both limits a value and notes what it limited. ParseOptionCommand looks its key up
 * in the type info of the option enum. A text that fits no form is reported through the return
 * value.
 */
#include "playout/PlayerCommands.h"

#include "playout/PlayoutTypes.h"

#include "core/TextRoutines.h"

#include <QRegularExpression>

#include <algorithm>

TPlayerCommand ResolvePlayerCommand(TPlayerCommand iCommand, TPlayerState iState, bool iPFL)
{
    const auto in = [iState](std::initializer_list<TPlayerState> iStates) {
        return std::find(iStates.begin(), iStates.end(), iState) != iStates.end();
    };
    switch (iCommand) {
    case pcStartPause:
        // At psEOF this gives pcPause, while pcStartPauseStop below gives pcStop in the same
        // state.
        return in({ psPlaying, psEOF }) ? pcPause : pcStart;
    case pcPauseStop:
        return iState == psPlaying ? pcPause : pcStop;
    case pcPausePauseStop:
        if (iState == psPlaying)
            return pcPause;
        // A second press on a paused player does nothing here, where pcPauseStop would stop it.
        return iState == psPaused ? pcNone : pcStop;
    case pcStartPauseStop:
        if (in({ psEmpty, psLoaded, psPaused }))
            return pcStart;
        return iState == psPlaying ? pcPause : pcStop;
    case pcStartStop:
        return in({ psPlaying, psEOF, psError, psPaused }) ? pcStop : pcStart;
    case pcStartFadeOut:
        return in({ psPlaying, psEOF, psError, psPaused }) ? pcFadeOut : pcStart;
    case pcPFLOnOff:
        return iPFL ? pcPFLOff : pcPFLOn;
    default:
        return iCommand;
    }
}

TPlayerCommand PlayerCommandFromWord(const QString& iWord)
{
    // Relies on the enum running without gaps from pcNone to pcClose; a command placed after
    // pcClose would not be found.
    for (int c = pcNone; c <= pcClose; ++c)
        if (PlayerCommandToString(static_cast<TPlayerCommand>(c)) == iWord)
            return static_cast<TPlayerCommand>(c);
    return pcNone;
}

namespace {

QString DBText(double iValue)
{
    // Only the plus sign is added by hand, as QString::number writes the minus itself.
    return (iValue > 0 ? QStringLiteral("+") : QString()) + QString::number(iValue, 'f', 2)
        + QStringLiteral(" dB");
}

QString PercentText(double iFactor)
{
    return QString::number(iFactor * 100, 'f', 0) + QStringLiteral(" %");
}

// Collects what was held to the player's range for one text.
class TClamp {
public:
    explicit TClamp(const QString& iCommand)
        : fCommand(iCommand)
    {
    }
    double Factor(double iFactor)
    {
        if (iFactor > PLAYER_MAX_FACTOR) {
            Add(PercentText(iFactor) + QStringLiteral(" clamped to ")
                + PercentText(PLAYER_MAX_FACTOR));
            return PLAYER_MAX_FACTOR;
        }
        // A factor below 0 can come from a "VOLUME -n%" step: from 0 dB, "VOLUME -120%" gives 1 -
        // 1.2 = -0.2, which becomes 0 without a note.
        return std::max(iFactor, 0.0);
    }
    double Gain(double iDB)
    {
        if (iDB > PLAYER_MAX_GAIN_DB) {
            Add(DBText(iDB) + QStringLiteral(" clamped to ") + DBText(PLAYER_MAX_GAIN_DB));
            return PLAYER_MAX_GAIN_DB;
        }
        if (iDB < PLAYER_SILENCE_DB) {
            Add(DBText(iDB) + QStringLiteral(" clamped to silence"));
            return PLAYER_SILENCE_DB;
        }
        return iDB;
    }
    double Position(double iA, double iB)
    {
        // The caller has to rule out a divisor of 0. The patterns accept digits only, so r cannot
        // be negative and needs just the upper limit.
        const double r = iA / iB;
        if (r > 1) {
            Add(QStringLiteral("fader position %1/%2 clamped to %2/%2")
                    .arg(QString::number(iA, 'f', 0), QString::number(iB, 'f', 0)));
            return 1;
        }
        return r;
    }
    QString Note() const
    {
        return fNotes.isEmpty() ? QString() : fCommand + QStringLiteral(": ") + fNotes.join(", ");
    }

private:
    void Add(const QString& iNote) { fNotes.append(iNote); }

    QString fCommand;
    QStringList fNotes;
};

bool Match(
    const QRegularExpression& iPattern, const QString& iText, QRegularExpressionMatch& oMatch)
{
    oMatch = iPattern.match(iText);
    return oMatch.hasMatch();
}

// A whole number of a min or max group; the default when the group is empty.
double GroupOr(const QRegularExpressionMatch& iMatch, int iGroup, double iDefault)
{
    bool ok = false;
    const double value = iMatch.captured(iGroup).toDouble(&ok);
    return ok ? value : iDefault;
}

} // namespace

TVolumeCommandResult ParseVolumeCommand(const QString& iCommand, float iCurrentVolume)
{
    static const QRegularExpression kPercent(QStringLiteral("^VOLUME\\s+(\\d+)%$"));
    static const QRegularExpression kPlusPercent(QStringLiteral("^VOLUME\\s+\\+(\\d+)%$"));
    static const QRegularExpression kMinusPercent(QStringLiteral("^VOLUME\\s+\\-(\\d+)%$"));
    static const QRegularExpression kDB(QStringLiteral("^VOLUME\\s+((\\-)?\\d+(\\.\\d+)?)$"));
    static const QRegularExpression kMeter(QStringLiteral("^VOLUME\\s+(\\d+)/(\\d+)$"));
    static const QRegularExpression kFader(
        QStringLiteral("^VOLUME\\s+(\\d+)/(\\d+)(/(%|dB)(/(\\-?\\d+)/(\\-?\\d+))?)?"));

    TVolumeCommandResult result;
    TClamp clamp(iCommand);
    QRegularExpressionMatch m;
    // The percent steps add to the linear factor, not to the dB value: 0 dB is factor 1, so
    // "VOLUME -50%" gives 0.5, about -6.02 dB.
    const double current = DBToFactor(iCurrentVolume);
    double volume = 0;
    if (Match(kPercent, iCommand, m)) {
        volume = FactorToDB(clamp.Factor(m.captured(1).toDouble() / 100));
    } else if (Match(kPlusPercent, iCommand, m)) {
        volume = FactorToDB(clamp.Factor(current + m.captured(1).toDouble() / 100));
    } else if (Match(kMinusPercent, iCommand, m)) {
        volume = FactorToDB(clamp.Factor(current - m.captured(1).toDouble() / 100));
    } else if (Match(kDB, iCommand, m)) {
        volume = clamp.Gain(StrToSingleDot(m.captured(1)));
    } else if (Match(kMeter, iCommand, m)) {
        const double b = m.captured(2).toDouble();
        // Returning here keeps the division in Position from a zero divisor and leaves Matched
        // false, so the volume stays as it is.
        if (b == 0)
            return result;
        volume = MeterPositionToDB(0, clamp.Position(m.captured(1).toDouble(), b));
    } else if (Match(kFader, iCommand, m)) {
        const double b = m.captured(2).toDouble();
        if (b == 0)
            return result;
        const double r = clamp.Position(m.captured(1).toDouble(), b);
        if (m.captured(4).toUpper() == QStringLiteral("DB")) {
            const double lo = GroupOr(m, 6, -60);
            const double hi = GroupOr(m, 7, 0);
            // "VOLUME 3/4/dB/-40/0" gives r = 0.75 and 0.75 * 40 - 40 = -10 dB.
            volume = clamp.Gain(r * (hi - lo) + lo);
        } else {
            const double lo = GroupOr(m, 6, 0);
            const double hi = GroupOr(m, 7, 100);
            // "VOLUME 3/4/%/0/200" gives 150, so factor 1.5, about +3.52 dB.
            volume = FactorToDB(clamp.Factor((r * (hi - lo) + lo) / 100));
        }
    } else {
        return result;
    }
    result.Matched = true;
    result.Volume = static_cast<float>(volume);
    result.ClampNote = clamp.Note();
    return result;
}

bool ParseOptionCommand(
    const QString& iCommand, TPlayerControlOption& oOption, bool& oOn, bool& oToggle)
{
    // "ON/OFF" matches although ON is listed first: the closing $ makes the expression go on to
    // the next alternative.
    static const QRegularExpression kOption(QStringLiteral("^OPTION\\s+(.*)\\s+(ON|OFF|ON/OFF)$"));
    const QRegularExpressionMatch m = kOption.match(iCommand);
    if (!m.hasMatch())
        return false;
    const TEnumTypeInfo& info = EnumTypeInfo<TPlayerControlOption>();
    const QString key = m.captured(1).toUpper();
    for (int i = 0; i < info.Count(); ++i) {
        if (EnumValueToKey(&info, i).toUpper() != key)
            continue;
        // The index serves as the enum value, so the options must be numbered from 0 without gaps.
        // The output parameters are written only on this path.
        oOption = static_cast<TPlayerControlOption>(i);
        oToggle = m.captured(2) == QStringLiteral("ON/OFF");
        oOn = m.captured(2) == QStringLiteral("ON");
        return true;
    }
    return false;
}
