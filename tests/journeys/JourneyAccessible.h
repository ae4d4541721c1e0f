#pragma once

// TJourneyAccessible: the program's widgets as a screen reader finds them: by their
// accessible names on the session's accessibility bus (AT-SPI), with their place on the
// screen, so that a journey clicks and types where a user would. The journey runs inside
// a session bus of its own (dbus-run-session); Open starts the accessibility bus and its
// registry on it, and a program started after Open registers with it.

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

class QDBusConnection;

class TJourneyAccessible {
public:
    TJourneyAccessible();
    ~TJourneyAccessible();
    TJourneyAccessible(const TJourneyAccessible&) = delete;
    TJourneyAccessible& operator=(const TJourneyAccessible&) = delete;

    // Empty when the accessibility bus and its registry answer (and programs started from
    // now on use them), waited for with a bound, and tried again while they fail to start;
    // else why not.
    QString Open();

    // A shown widget of the program named iName, with a role named iRole when that is not
    // empty ("push button", "check box", "spin box", "tree item"...): its place on the
    // screen; empty when there is none now.
    QRect Find(const QString& iName, const QString& iRole = {}) const;
    // Waits (bounded) for such a widget.
    QRect WaitFor(const QString& iName, const QString& iRole = {}, int iSeconds = 30) const;
    // Whether such a widget (a check box, a check item of a list) is checked; none when
    // there is no such widget now.
    std::optional<bool> Checked(const QString& iName, const QString& iRole) const;
    // The text in such a widget (an edit, a spin box); none when there is no such widget.
    std::optional<QString> Text(const QString& iName, const QString& iRole) const;
    // The name of the first shown widget with the role iRole that is selected (the chosen
    // node of a tree); none when there is none.
    std::optional<QString> FirstSelected(const QString& iRole) const;
    // "role: name" of every shown widget, for a failure's message.
    QStringList Shown() const;
    // The same, one a line, as a failure's message prints it.
    std::string ShownText() const;
    // Waits (bounded) for such a widget and clicks it iClicks times, in its middle or, when
    // it is wide, near its left end; false when it did not come.
    bool Click(
        const QString& iName, const QString& iRole = {}, int iClicks = 1, int iSeconds = 30) const;

private:
    std::unique_ptr<QDBusConnection> fBus;
};
