/*
 * Parses one line of command text into a verb, a name and up to four numbers, and applies such a
 * command to a widget. The caller does the step between, finding the widget for the parsed name.
 * Parsing changes nothing, and a text that fits no form gives an empty result.
 */
#include "gui/playout/mainform/LayoutCommand.h"

#include <QRegularExpression>
#include <QWidget>

namespace {

// Numbers must equal the count of digit groups in Expression, since the parser reads that many
// captures after the name.
struct TPattern {
    TLayoutCommand::TVerb Verb;
    const char* Expression;
    int Numbers;
};

// The largest edge or size a command may give: beyond any screen, within int.
constexpr qint64 kMaxValue = 1 << 20;

} // namespace

std::optional<TLayoutCommand> ParseLayoutCommand(
    const QString& iText, const std::function<bool(const QString& iName)>& iKnown)
{
    static const TPattern kPatterns[] = {
        { TLayoutCommand::lvSet, "^LAYOUT SET (\\S+) (\\d+) (\\d+) (\\d+) (\\d+)$", 4 },
        { TLayoutCommand::lvMove, "^LAYOUT MOVE (\\S+) (\\d+) (\\d+)$", 2 },
        { TLayoutCommand::lvResize, "^LAYOUT RESIZE (\\S+) (\\d+) (\\d+)$", 2 },
        { TLayoutCommand::lvHide, "^LAYOUT HIDE (\\S+)$", 0 },
        { TLayoutCommand::lvShow, "^LAYOUT SHOW (\\S+)$", 0 },
        { TLayoutCommand::lvBringToFront, "^LAYOUT BRINGTOFRONT (\\S+)$", 0 },
        { TLayoutCommand::lvSendToBack, "^LAYOUT SENDTOBACK (\\S+)$", 0 },
    };
    // Turns other texts away before any expression is compiled.
    if (!iText.startsWith(QLatin1String("LAYOUT ")))
        return std::nullopt;
    for (const TPattern& p : kPatterns) {
        // Without Unicode properties \d is 0-9 only.
        const QRegularExpression re(QString::fromLatin1(p.Expression));
        const QRegularExpressionMatch m = re.match(iText);
        // Capture 1 is the name and the numbers follow: "LAYOUT MOVE A 10 20" gives A, then 10 and
        // 20 from captures 2 and 3.
        if (!m.hasMatch() || !iKnown(m.captured(1)))
            continue;
        TLayoutCommand command;
        command.Verb = p.Verb;
        command.Name = m.captured(1);
        bool valid = true;
        for (int i = 0; i < p.Numbers; ++i) {
            bool ok = false;
            const qint64 value = m.captured(2 + i).toLongLong(&ok);
            // The conversion fails for digits beyond 64 bits, and the limit keeps the cast to int
            // exact: 1048576 passes, 1048577 does not.
            if (!ok || value > kMaxValue) {
                valid = false;
                break;
            }
            command.Values[i] = int(value);
        }
        if (valid)
            return command;
    }
    return std::nullopt;
}

void ApplyLayoutCommand(const TLayoutCommand& iCommand, QWidget* iWindow)
{
    if (!iWindow)
        return;
    // The verb decides what the values mean: the first two are left and top for a set or a move,
    // but width and height for a resize.
    const int* v = iCommand.Values;
    switch (iCommand.Verb) {
    case TLayoutCommand::lvSet:
        iWindow->setGeometry(v[0], v[1], v[2], v[3]);
        break;
    case TLayoutCommand::lvMove:
        iWindow->move(v[0], v[1]);
        break;
    case TLayoutCommand::lvResize:
        iWindow->resize(v[0], v[1]);
        break;
    case TLayoutCommand::lvHide:
        iWindow->hide();
        break;
    case TLayoutCommand::lvShow:
        iWindow->show();
        break;
    case TLayoutCommand::lvBringToFront:
        iWindow->raise();
        break;
    case TLayoutCommand::lvSendToBack:
        iWindow->lower();
        break;
    }
}
