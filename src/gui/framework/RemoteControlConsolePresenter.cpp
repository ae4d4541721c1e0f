/*
 * Turns messages into time-stamped lines and keeps the newest of them. HandleMessage picks out
 * commands and logged errors, AddCommand and AddError give them their form, and both end in
 * AddLine, which stamps and trims. The return value of HandleMessage tells the window whether to
 * redraw or to pass the message on.
 */
#include "gui/framework/RemoteControlConsolePresenter.h"

#include "app/SystemLogIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/StringsIntf.h"

TRemoteControlConsolePresenter::TRemoteControlConsolePresenter(TClock iClock)
    : fClock(iClock ? std::move(iClock) : TClock([] { return QTime::currentTime(); }))
{
}

bool TRemoteControlConsolePresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    if (!iMessage)
        return false;
    const QString type = iMessage->GetMessageType();
    if (type == kSystemLogMessage) {
        // A command that failed: the window that handled it logged why.
        const auto entry = Supports<IDataWrapper<TSystemLogEntry>>(iMessage->GetExtData());
        // The entry is null when the message carries no data of this type. Such a message and
        // entries of other levels return false and leave the lines unchanged.
        if (!entry || entry->GetData().LogLevel != lcError)
            return false;
        AddError(entry->GetData().LogMessage);
        return true;
    }
    // The count is tested before value 0 is read below.
    if (type != QLatin1String("EXECUTE") || iMessage->GetDataCount() < 1)
        return false;
    AddCommand(iMessage->GetData(0).toString());
    return true;
}

void TRemoteControlConsolePresenter::AddCommand(const QString& iCommand)
{
    AddLine(iCommand);
}

void TRemoteControlConsolePresenter::AddError(const QString& iText)
{
    AddLine(QStringLiteral("[Error] ") + iText);
}

void TRemoteControlConsolePresenter::AddLine(const QString& iText)
{
    fLines.append(fClock().toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral(": ") + iText);
    // Trimming follows the append, so the new line is always kept: the 51st line pushes out the
    // first.
    while (fLines.size() > kMaxLines)
        fLines.removeFirst();
}

QStringList TRemoteControlConsolePresenter::Vocabulary(const Ref<IInstanceData>& iInstance)
{
    // A missing instance or command list gives an empty vocabulary, not an error.
    const Ref<IStrings> words = iInstance ? iInstance->GetCommandList() : Ref<IStrings>();
    return words ? words->ToStringArray() : QStringList();
}
