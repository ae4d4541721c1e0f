#include "gui/framework/RemoteControlConsolePresenter.h"

#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/StringsIntf.h"

TRemoteControlConsolePresenter::TRemoteControlConsolePresenter(TClock iClock)
    : fClock(iClock ? std::move(iClock) : TClock([] { return QTime::currentTime(); }))
{
}

bool TRemoteControlConsolePresenter::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    if (!iMessage || iMessage->GetMessageType() != QLatin1String("EXECUTE")
        || iMessage->GetDataCount() < 1)
        return false;
    AddCommand(iMessage->GetData(0).toString());
    return true;
}

void TRemoteControlConsolePresenter::AddCommand(const QString& iCommand)
{
    fLines.append(
        fClock().toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral(": ") + iCommand);
    while (fLines.size() > kMaxLines)
        fLines.removeFirst();
}

QStringList TRemoteControlConsolePresenter::Vocabulary(const Ref<IInstanceData>& iInstance)
{
    const Ref<IStrings> words = iInstance ? iInstance->GetCommandList() : Ref<IStrings>();
    return words ? words->ToStringArray() : QStringList();
}
