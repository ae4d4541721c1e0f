#include "journeys/JourneyAccessible.h"

#include "journeys/JourneyScreen.h"
#include "support/TestSupport.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QThread>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
// The state "showing" (AT-SPI's state 25): the widget and all its parents are shown.
constexpr unsigned kShowing = 1u << 25;
// The state "checked" (AT-SPI's state 4).
constexpr unsigned kChecked = 1u << 4;
// The state "selected" (AT-SPI's state 23).
constexpr unsigned kSelected = 1u << 23;
// The bound on bringing up the accessibility bus and its registry.
constexpr int kStartSeconds = 60;

// The reply timeout of a call made while waiting for iDeadline: what is left of it.
int CallTimeout(const QDeadlineTimer& iDeadline)
{
    return int(std::max<qint64>(iDeadline.remainingTime(), 1000));
}

struct TNode {
    QString Bus;
    QString Path;
};

QDBusMessage Call(const QDBusConnection& iBus, const TNode& iNode, const QString& iInterface,
    const QString& iMethod, const QVariantList& iArguments = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(iNode.Bus, iNode.Path, iInterface, iMethod);
    call.setArguments(iArguments);
    return iBus.call(call, QDBus::Block, 5000);
}

std::vector<TNode> Children(const QDBusConnection& iBus, const TNode& iNode)
{
    const QDBusMessage reply = Call(iBus, iNode, kAccessible, QStringLiteral("GetChildren"));
    std::vector<TNode> children;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return children;
    const QDBusArgument list = reply.arguments().first().value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        TNode child;
        QDBusObjectPath path;
        list.beginStructure();
        list >> child.Bus >> path;
        list.endStructure();
        child.Path = path.path();
        children.push_back(child);
    }
    list.endArray();
    return children;
}

QString Text(const QDBusConnection& iBus, const TNode& iNode, const QString& iMethod)
{
    const QDBusMessage reply = Call(iBus, iNode, kAccessible, iMethod);
    return reply.arguments().isEmpty() ? QString() : reply.arguments().first().toString();
}

QString Name(const QDBusConnection& iBus, const TNode& iNode)
{
    const QDBusMessage reply = Call(iBus, iNode, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"), { kAccessible, QStringLiteral("Name") });
    return reply.arguments().isEmpty()
        ? QString()
        : reply.arguments().first().value<QDBusVariant>().variant().toString();
}

// The first word of the node's states (those below 32).
unsigned States(const QDBusConnection& iBus, const TNode& iNode)
{
    const QDBusMessage reply = Call(iBus, iNode, kAccessible, QStringLiteral("GetState"));
    if (reply.arguments().isEmpty())
        return 0;
    const QDBusArgument states = reply.arguments().first().value<QDBusArgument>();
    QList<unsigned> words;
    states >> words;
    return words.isEmpty() ? 0 : words.first();
}

bool Showing(const QDBusConnection& iBus, const TNode& iNode)
{
    return (States(iBus, iNode) & kShowing) != 0;
}

QRect Extents(const QDBusConnection& iBus, const TNode& iNode)
{
    // Coordinates of the screen (0).
    const QDBusMessage reply = Call(iBus, iNode, QStringLiteral("org.a11y.atspi.Component"),
        QStringLiteral("GetExtents"), { QVariant::fromValue(0u) });
    if (reply.arguments().isEmpty())
        return {};
    const QDBusArgument box = reply.arguments().first().value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return QRect(x, y, width, height);
}

// Every shown widget of the programs on the bus, parents first, until iVisit answers true.
void Walk(const QDBusConnection& iBus,
    const std::function<bool(const TNode&, const QString& iRole, const QString& iName)>& iVisit)
{
    std::vector<TNode> pending;
    for (const TNode& application :
        Children(iBus, { QStringLiteral("org.a11y.atspi.Registry"), kRoot }))
        pending.push_back(application);
    while (!pending.empty()) {
        const TNode node = pending.back();
        pending.pop_back();
        const QString role = Text(iBus, node, QStringLiteral("GetRoleName"));
        // The application itself is never "showing"; its windows and their widgets are.
        if (role != QLatin1String("application") && !Showing(iBus, node))
            continue;
        if (iVisit(node, role, Name(iBus, node)))
            return;
        std::vector<TNode> children = Children(iBus, node);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

} // namespace

TJourneyAccessible::TJourneyAccessible() = default;

TJourneyAccessible::~TJourneyAccessible()
{
    if (fBus)
        QDBusConnection::disconnectFromBus(fBus->name());
}

QString TJourneyAccessible::Open()
{
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected())
        return QStringLiteral("no session bus (the journey runs under dbus-run-session)");
    // A loaded machine may take long to start the accessibility bus and its registry, and
    // a registry whose own start timed out ends and must be started again: both are tried
    // again until they answer, within a bound that only a broken set-up reaches.
    const QDeadlineTimer deadline { std::chrono::seconds(kStartSeconds) };
    QDBusMessage reply;
    // Asking for the address starts the accessibility bus.
    for (;;) {
        reply = session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"),
                                 QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
                                 QStringLiteral("GetAddress")),
            QDBus::Block, CallTimeout(deadline));
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            break;
        if (deadline.hasExpired())
            return QStringLiteral("no accessibility bus within %1 s: ").arg(kStartSeconds)
                + reply.errorMessage();
        QThread::msleep(100);
    }
    fBus = std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(
        reply.arguments().first().toString(), QStringLiteral("journey-accessibility")));
    if (!fBus->isConnected())
        return QStringLiteral("the accessibility bus cannot be reached: ")
            + fBus->lastError().message();
    // The registry is started on the bus only when first called, and a program registers
    // its windows with it once, when it starts: it is started here, before any program,
    // and waited for until it answers.
    const TNode registry { QStringLiteral("org.a11y.atspi.Registry"), kRoot };
    QString why;
    for (;;) {
        QDBusMessage start = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
            QStringLiteral("StartServiceByName"));
        start.setArguments({ registry.Bus, QVariant::fromValue(0u) });
        const QDBusMessage started = fBus->call(start, QDBus::Block, CallTimeout(deadline));
        if (started.type() == QDBusMessage::ReplyMessage) {
            QDBusMessage children = QDBusMessage::createMethodCall(
                registry.Bus, registry.Path, kAccessible, QStringLiteral("GetChildren"));
            const QDBusMessage answer = fBus->call(children, QDBus::Block, CallTimeout(deadline));
            if (answer.type() == QDBusMessage::ReplyMessage)
                break;
            why = answer.errorMessage();
        } else {
            why = started.errorMessage();
        }
        if (deadline.hasExpired())
            return QStringLiteral("the accessibility registry did not answer within %1 s: ")
                       .arg(kStartSeconds)
                + why;
        QThread::msleep(100);
    }
    // Qt's widgets answer on it only when asked to, without a screen reader running.
    qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return {};
}

namespace {

// The first shown widget named iName with the role iRole (any role when empty); none also
// when there is no bus.
std::optional<TNode> FindNode(
    const QDBusConnection* iBus, const QString& iName, const QString& iRole)
{
    std::optional<TNode> found;
    if (!iBus)
        return found;
    Walk(*iBus, [&](const TNode& iNode, const QString& iNodeRole, const QString& iNodeName) {
        if (iNodeName != iName || (!iRole.isEmpty() && iNodeRole != iRole))
            return false;
        found = iNode;
        return true;
    });
    return found;
}

} // namespace

QRect TJourneyAccessible::Find(const QString& iName, const QString& iRole) const
{
    const std::optional<TNode> node = FindNode(fBus.get(), iName, iRole);
    return node ? Extents(*fBus, *node) : QRect();
}

std::optional<bool> TJourneyAccessible::Checked(const QString& iName, const QString& iRole) const
{
    const std::optional<TNode> node = FindNode(fBus.get(), iName, iRole);
    if (!node)
        return {};
    return (States(*fBus, *node) & kChecked) != 0;
}

std::optional<QString> TJourneyAccessible::Text(const QString& iName, const QString& iRole) const
{
    const std::optional<TNode> node = FindNode(fBus.get(), iName, iRole);
    if (!node)
        return {};
    // From the first character to the last (-1).
    const QDBusMessage reply = Call(
        *fBus, *node, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), { 0, -1 });
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().first().toString();
}

QRect TJourneyAccessible::WaitFor(const QString& iName, const QString& iRole, int iSeconds) const
{
    QRect found;
    testsupport::WaitFor(
        [&] { return !(found = Find(iName, iRole)).isEmpty(); }, std::chrono::seconds(iSeconds));
    return found;
}

std::optional<QString> TJourneyAccessible::FirstSelected(const QString& iRole) const
{
    std::optional<QString> selected;
    if (fBus)
        Walk(*fBus, [&](const TNode& iNode, const QString& iNodeRole, const QString& iName) {
            if (iNodeRole != iRole || (States(*fBus, iNode) & kSelected) == 0)
                return false;
            selected = iName;
            return true;
        });
    return selected;
}

QStringList TJourneyAccessible::Shown() const
{
    QStringList shown;
    if (fBus)
        Walk(*fBus, [&](const TNode&, const QString& iRole, const QString& iName) {
            shown << iRole + QStringLiteral(": ") + iName;
            return false;
        });
    // A program that never reached the bus, told apart from one whose widgets are hidden.
    if (fBus && shown.isEmpty())
        shown << QStringLiteral(
                     "no program is listed by the accessibility registry; on the bus are: ")
                + fBus->interface()->registeredServiceNames().value().join(QLatin1Char(' '));
    return shown;
}

std::string TJourneyAccessible::ShownText() const
{
    return Shown().join(QLatin1Char('\n')).toStdString();
}

bool TJourneyAccessible::Click(
    const QString& iName, const QString& iRole, int iClicks, int iSeconds) const
{
    const QRect widget = WaitFor(iName, iRole, iSeconds);
    if (widget.isEmpty())
        return false;
    // A cell of a tree may reach far past its view (a column wider than the view): near
    // its left end, on its text.
    constexpr int kIn = 40;
    TJourneyScreen::Click(widget.width() > 2 * kIn
            ? QRect(widget.left(), widget.top(), 2 * kIn, widget.height())
            : widget,
        iClicks);
    return true;
}
