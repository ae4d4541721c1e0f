/*
 * Passes REST requests to the background scripts and brings back the first answer. Each handler
 * names a script event, and JSONRequest or RawRequest wraps the request into a call that Offer
 * makes on one script after another, in list order, on the script's own thread. The calling thread
 * waits for each call up to the timeout. Since a call may outlive that wait, it shares ownership
 * of what it writes to and holds its own copy of the request.
 */
#include "scripting/ScriptingRESTPlugin.h"

#include "scripting/NotificationScript.h"
#include "scripting/PSImport_RESTTypes.h"
#include "scripting/QuorvaneNotificationScript.h"
#include "scripting/ScriptSlotTable.h"
#include "scripting/intf/ScriptingModuleIntf.h"

#include "net/RESTException.h"

#include "app/SystemLogIntf.h"
#include "core/ClassAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

using pascalscript::TValue;

namespace {

const QString kSection = QStringLiteral("Options");

// A var argument that lives in iValue.
TValue VarOf(TValue& iValue)
{
    // The reference only points at iValue, which must therefore outlive the script call; both
    // callers pass a local variable of the function that makes the call.
    TValue ref;
    ref.Kind = TValue::TKind::Ref;
    ref.Ref = &iValue;
    return ref;
}

// Any one of the three marks makes the response an answer; with none of them set, Offer goes on to
// the next script.
bool Answered(const TRawRESTResponse& iResponse)
{
    return iResponse.Handled || iResponse.Upgrade || iResponse.SendFile;
}

} // namespace

const TClassInfo& TScriptingRESTPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TScriptingRESTPlugin, TInstanceObject>("TScriptingRESTPlugin",
            Attributes(ClassIDAttribute("Scripting"),
                ClassDescriptionAttribute("Request handling through background scripts")));
    return sInfo;
}

TScriptingRESTPlugin::TScriptingRESTPlugin(const Ref<IInstanceData>& iInstance)
    : TInstanceObject(iInstance)
{
    const Ref<IModuleList> modules = iInstance ? iInstance->GetModules() : Ref<IModuleList>();
    if (!modules)
        throw Exception(_("Module not found"));
    fModule = Supports<IScriptingModule>(modules->Find(IScriptingModule::IID, true));
    // The settings are read once, when the object is made. Requests without authentication are off
    // by default, and an empty file root makes FileToSend refuse every file. A RESTTimeout of 0 or
    // less becomes 1 ms.
    if (const Ref<IConfiguration> config = iInstance->GetConfig()) {
        const QString category = QStringLiteral("scripting");
        fUnauthenticated
            = config->ReadOnOff(category, kSection, QStringLiteral("RESTUnauthenticated"), false);
        fFileRoot = config->ReadString(category, kSection, QStringLiteral("RESTFileRoot"), {});
        fTimeout = std::chrono::milliseconds(std::max(1,
            config->ReadInteger(
                category, kSection, QStringLiteral("RESTTimeout"), kDefaultTimeoutMs)));
    }
}

TScriptingRESTPlugin::~TScriptingRESTPlugin() = default;

HRESULT TScriptingRESTPlugin::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRESTPlugin>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInstanceObject::QueryInterface(iIID, oObject);
}

QString TScriptingRESTPlugin::GetObjectClassID()
{
    return TInstanceObject::GetObjectClassID();
}

std::vector<Ref<INotificationScript>> TScriptingRESTPlugin::ScriptsDefining(const QString& iEvent)
{
    // Holds references, so that the scripts found stay alive after the read scope ends, even if
    // the list drops them meanwhile.
    std::vector<Ref<INotificationScript>> result;
    const Ref<IConfigObjectList> list = fModule->GetNotificationScripts();
    if (!list)
        return result;
    // The list as it stands now; the calls themselves run without its lock, so that a
    // script that takes long holds up no change of the list.
    TReadScope read(Supports<IUpdateObject>(list).get());
    for (std::int32_t i = 0; i < list->GetCount(); ++i)
        if (Ref<INotificationScript> script = Supports<INotificationScript>(list->GetListItem(i)))
            if (script->HasMethod(iEvent))
                result.push_back(script);
    return result;
}

// Returns true at the first script that answers and false if none does. The timeout applies to
// each script, not to the whole: with a limit of 1000 ms, two scripts taking 900 ms each before
// declining hold the request for 1800 ms.
bool TScriptingRESTPlugin::Offer(const QString& iEvent, const TScriptCall& iCall)
{
    for (const Ref<INotificationScript>& script : ScriptsDefining(iEvent)) {
        auto* own = dynamic_cast<TNotificationScript*>(script.get());
        if (!own)
            continue;
        // Set on the script's thread; read here only after the call has ended.
        auto answered = std::make_shared<bool>(false);
        const auto result = own->CallOnScriptThread(
            [iCall, answered](TQuorvaneNotificationScript& iScript) { *answered = iCall(iScript); },
            fTimeout);
        if (result == TNotificationScript::TCallResult::TimedOut) {
            const QString message = _("Background script %1 did not answer %2 within %3 ms")
                                        .arg(script->GetFilename(), iEvent)
                                        .arg(fTimeout.count());
            if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : Ref<ISystemLog>())
                log->Log(lcError, message, {}, false);
            // A timeout ends the request at once; scripts further down the list are not asked.
            throw ERESTException(503, QStringLiteral("Service Unavailable"));
        }
        // A call that ended in another way, or a script that declined, leaves the request to the
        // next script.
        if (result == TNotificationScript::TCallResult::Done && *answered)
            return true;
    }
    return false;
}

void TScriptingRESTPlugin::JSONRequest(
    const QString& iEvent, const TRESTRequest& iRequest, Ref<IPersistentStorage>& oResponse)
{
    // Owned by the call too, so that a call that ends after the wait writes into it.
    auto response = std::make_shared<Ref<IPersistentStorage>>();
    const bool answered
        = Offer(iEvent, [iEvent, iRequest, response](TQuorvaneNotificationScript& iScript) {
              const TScriptProc proc = iScript.GetProcMethod(iEvent);
              // ScriptsDefining asked for the method earlier and on another thread, so its absence
              // is still possible here and counts as no answer.
              if (!proc)
                  return false;
              TValue result;
              proc({ scriptrest::RequestValue(iRequest), VarOf(result) });
              *response = ScriptNative<IPersistentStorage>(result);
              // A script that leaves its result unset, or sets something that is no storage, has
              // not answered, and the next one is asked.
              return bool(*response);
          });
    if (answered)
        oResponse = *response;
}

void TScriptingRESTPlugin::RawRequest(
    const QString& iEvent, const TRawRESTRequest& iRequest, TRawRESTResponse& oResponse)
{
    // The script works on a copy that starts with the caller's values. oResponse is assigned only
    // at the end, so it stays unchanged if no script answers, the wait times out or FileToSend
    // throws.
    auto response = std::make_shared<TRawRESTResponse>(oResponse);
    const bool answered
        = Offer(iEvent, [iEvent, iRequest, response](TQuorvaneNotificationScript& iScript) {
              const TScriptProc proc = iScript.GetProcMethod(iEvent);
              if (!proc)
                  return false;
              TValue value = scriptrest::RawResponseValue(*response);
              proc({ scriptrest::RawRequestValue(iRequest), VarOf(value) });
              *response = scriptrest::RawResponse(value);
              return Answered(*response);
          });
    if (!answered)
        return;
    // Replaces the script's file name with the checked canonical path before the caller gets to
    // see it.
    if (response->SendFile)
        response->Filename = FileToSend(response->Filename);
    oResponse = *response;
}

// Turns a name from a script into the canonical path of a file below the file root, or throws.
// With the root /srv/files, a.txt gives /srv/files/a.txt; ../b.txt, if it exists, resolves to
// /srv/b.txt and ends in 403.
QString TScriptingRESTPlugin::FileToSend(const QString& iFilename)
{
    QString name = iFilename;
    name.replace(u'\\', u'/');
    const QString root = fFileRoot.isEmpty() ? QString() : QFileInfo(fFileRoot).canonicalFilePath();
    const QFileInfo file(
        QFileInfo(name).isRelative() && !root.isEmpty() ? QDir(root).filePath(name) : name);
    const QString path = file.canonicalFilePath();
    // An empty path means that the file does not exist, which is left to the 404 below as long as
    // a root is set. The root folder itself also fails here, since it lacks the trailing slash.
    if (root.isEmpty() || (!path.isEmpty() && !path.startsWith(root + u'/'))) {
        if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : Ref<ISystemLog>())
            log->Log(lcError,
                _("A background script's answer names the file %1 outside the folder of files "
                  "it may send")
                    .arg(iFilename),
                {}, false);
        throw ERESTException(403, QStringLiteral("Forbidden"));
    }
    // A folder below the root passes the test above but cannot be sent, so it counts as not found.
    if (path.isEmpty() || !file.isFile())
        throw ERESTException(404, QStringLiteral("Not found"));
    return path;
}

void TScriptingRESTPlugin::HandleRequestUnauthenticated(
    const TRESTRequest& iRequest, Ref<IPersistentStorage>& oResponse)
{
    // With the setting off, no script is asked and oResponse stays as it came.
    if (fUnauthenticated)
        JSONRequest(QStringLiteral("ONRESTREQUESTUNAUTHENTICATED"), iRequest, oResponse);
}

void TScriptingRESTPlugin::HandleRequestRawUnauthenticated(
    const TRawRESTRequest& iRequest, TRawRESTResponse& oResponse)
{
    if (fUnauthenticated)
        RawRequest(QStringLiteral("ONRESTREQUESTRAWUNAUTHENTICATED"), iRequest, oResponse);
}

void TScriptingRESTPlugin::HandleRequest(
    const TRESTRequest& iRequest, Ref<IPersistentStorage>& oResponse)
{
    JSONRequest(QStringLiteral("ONRESTREQUEST"), iRequest, oResponse);
}

void TScriptingRESTPlugin::HandleRequestRaw(
    const TRawRESTRequest& iRequest, TRawRESTResponse& oResponse)
{
    RawRequest(QStringLiteral("ONRESTREQUESTRAW"), iRequest, oResponse);
}

// WebSocket events are not passed on to the scripts; the four handlers do nothing.
void TScriptingRESTPlugin::WSNewConnection(const TRESTWSNewConnectionEvent&) { }

void TScriptingRESTPlugin::WSConnectionClosed(const TRESTWSConnectionClosedEvent&) { }

void TScriptingRESTPlugin::WSTextData(const TRESTWSTextDataEvent&) { }
