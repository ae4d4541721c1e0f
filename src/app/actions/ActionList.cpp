#include "app/actions/ActionList.h"

#include "core/AsyncThread.h"
#include "core/BugReport.h"
#include "core/CoreErrors.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/SimpleXMLIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QStringList>

const TClassInfo& TActionList::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TActionList, TSerializableList>("TActionList",
        Attributes(ClassIDAttribute("TActionList"), PersistentXMLNodeNameAttribute("ActionList"),
            PersistencyUseClassNameAttribute(true),
            SerializableListGUIDsAttribute(IActionList::IID, IAction::IID)));
    return sInfo;
}

TActionList::TActionList(const Ref<IInstanceData>& iInstance)
    : TSerializableList(iInstance)
{
}

HRESULT TActionList::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IActionList>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

Ref<IAction> TActionList::GetItem(std::int32_t iIndex)
{
    return Supports<IAction>(GetListItem(iIndex));
}

QString TActionList::GetCaptions()
{
    TReadScope read(this);
    QStringList captions;
    for (std::int32_t i = 0; i < DoGetCount(); ++i)
        if (Ref<IAction> action = Supports<IAction>(DoGetListItem(i)))
            captions.append(action->GetCaption());
    return captions.join(QStringLiteral(", "));
}

void TActionList::Execute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset)
{
    ExecuteReportingFailures(iDefaultPlaylist, iTimeOffset);
}

QStringList TActionList::ExecuteReportingFailures(
    std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset)
{
    QStringList failures;
    TReadScope read(this);
    bool emergency = false;
    const std::int32_t count = DoGetCount();
    for (std::int32_t i = 0; i < count && i < DoGetCount(); ++i) {
        Ref<IAction> action = Supports<IAction>(DoGetListItem(i));
        if (!action || bool(Supports<IEmergencyAction>(action)) != emergency)
            continue;
        try {
            action->Execute(iDefaultPlaylist, iTimeOffset);
        } catch (...) {
            const QString message = CurrentExceptionText();
            failures.append(message);
            LogFailure(action, message);
            if (!action->GetOptions().Contains(aoIgnoreErrors))
                emergency = true;
        }
    }
    return failures;
}

void TActionList::LogFailure(const Ref<IAction>& iAction, const QString& iMessage)
{
    QString caption;
    try {
        caption = iAction->GetCaption();
    } catch (...) {
    }
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(lcError, _("Error executing action %1: %2").arg(caption, iMessage), {}, false);
    SaveBugReport(fInstance, false, iMessage);
}

void TActionList::ExecuteAsync(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset)
{
    Ref<IActionList> copy = Supports<IActionList>(CloneList());
    if (!copy)
        throw EIntfCastError();
    TAsyncThread::Run(
        [copy, iDefaultPlaylist, iTimeOffset]() { copy->Execute(iDefaultPlaylist, iTimeOffset); },
        QStringLiteral("ActionList ExecuteAsync"));
}

QString TActionList::GetClassNameFromXML(const Ref<ISXMLNode>& iNode)
{
    const QString name = iNode->GetNodeName();
    if (name == QLatin1String("Action"))
        return iNode->GetAttribute(QStringLiteral("Class"));
    return name;
}

void TActionList::TranslateClassName(QString& ioClassName)
{
    static const char* const kRetiredInputs[]
        = { "EncoderLiveFeedDisable", "EncoderLiveFeedEnable", "EncoderMicInputEnable",
              "EncoderMicInputDisable", "EncoderLineInputEnable", "EncoderLineInputDisable" };
    for (const char* retired : kRetiredInputs)
        if (ioClassName == QLatin1String(retired)) {
            ioClassName = QStringLiteral("EncoderSwitchInput");
            return;
        }
}
