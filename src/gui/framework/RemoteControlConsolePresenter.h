#pragma once

// TRemoteControlConsolePresenter: what the remote control console shows, without widgets:
// the last 50 commands that the remote controller handed on, oldest first, each as
// "hh:mm:ss.zzz: COMMAND" by the clock given, and between them the errors the system log
// received (why a command failed) as "hh:mm:ss.zzz: [Error] TEXT". Main thread.

#include "core/Interface.h"

#include <QStringList>
#include <QTime>

#include <functional>

class IBaseMessage;
class IInstanceData;

class TRemoteControlConsolePresenter {
public:
    static constexpr int kMaxLines = 50;
    using TClock = std::function<QTime()>;

    // Without a clock, the time of day.
    explicit TRemoteControlConsolePresenter(TClock iClock = {});

    // An "EXECUTE" message adds its command (the first value), an error entry of the
    // system log its text; true when a line was added.
    bool HandleMessage(const Ref<IBaseMessage>& iMessage);
    void AddCommand(const QString& iCommand);
    void AddError(const QString& iText);
    const QStringList& Lines() const { return fLines; }

    // The words offered for typing: the instance's whole vocabulary, naturally sorted.
    static QStringList Vocabulary(const Ref<IInstanceData>& iInstance);

private:
    void AddLine(const QString& iText);

    TClock fClock;
    QStringList fLines;
};
