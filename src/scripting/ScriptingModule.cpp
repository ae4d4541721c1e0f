/*
 * Ties script files and background scripts to the life of the application instance. Initialize
 * subscribes to the startup and shutdown messages and fills the list of background scripts from
 * the configuration; HandleMessage later switches that list on and off, and Finalize empties and
 * releases it. RUNSCRIPT commands take a separate path from HandleMessage through
 * RunCommandScript, which checks the file's place and logs errors, to RunScript, which compiles
 * and executes it. Callers of RunScript itself get neither that check nor that logging.
 */
#include "scripting/ScriptingModule.h"

#include "scripting/DBLiteScriptPlugin.h"

#include "scripting/BassAudioScriptPlugin.h"
#include "scripting/CoreGUINotificationScriptPlugin.h"
#include "scripting/MixdownScriptPlugin.h"
#include "scripting/NotificationScript.h"
#include "scripting/QuorvaneScript.h"
#include "scripting/ScriptDatabase.h"
#include "scripting/ScriptingRESTPlugin.h"

#include "net/RESTInterfaces.h"

#include "app/ModuleAttributes.h"
#include "app/RemoteControllerIntf.h"
#include "core/ClassAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageQueue.h"
#include "core/StringsIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

const TClassInfo& TScriptingModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TScriptingModule, TModule>("TScriptingModule",
        Attributes(ClassIDAttribute("Scripting"), ClassDescriptionAttribute("Scripting"),
            MessageQueueTypeAttribute(mqtThread),
            ProvidesClassAttribute(IDatabase::IID, TScriptDatabase::ClassInfo(), 0),
            ProvidesClassAttribute(INotificationScript::IID, TNotificationScript::ClassInfo(), 0),
            ProvidesClassAttribute(IRESTPlugin::IID, TScriptingRESTPlugin::ClassInfo(), 0),
            // The windows' events: the windows broadcast them, below the script host.
            ProvidesClassAttribute(
                INotificationScriptPlugin::IID, TCoreGUINotificationScriptPlugin::ClassInfo(), 0),
            // The audio engine and the mixdown lie below the script host, so the host's
            // module offers their script plugins, the audio engine's first.
            ProvidesClassAttribute(IScriptPlugin::IID, TBassAudioScriptPlugin::ClassInfo(), 1),
            ProvidesClassAttribute(IScriptPlugin::IID, TMixdownScriptPlugin::ClassInfo(), 0),
            // Likewise the music database.
            ProvidesClassAttribute(IScriptPlugin::IID, TDBLiteScriptPlugin::ClassInfo(), 0)));
    return sInfo;
}

TScriptingModule::TScriptingModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

TScriptingModule::~TScriptingModule() = default;

HRESULT TScriptingModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IScriptingModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

Ref<IStrings> TScriptingModule::GetCommandList()
{
    Ref<IStrings> list = CreateStrings();
    // The trailing blank belongs to the command: HandleMessage wants white space between the word
    // and the file name.
    list->Add(QStringLiteral("RUNSCRIPT "));
    return list;
}

void TScriptingModule::Initialize()
{
    TModule::Initialize();
    if (TMessageQueue* queue = MessageQueue()) {
        if (Ref<IObservable> remotes = Supports<IObservable>(fInstance->GetRemoteController())) {
            queue->BeginObserve(remotes);
            // Tells Finalize that there is an observation to end; it stays false without a queue
            // or an observable remote controller.
            fObservingRemotes = true;
        }
        queue->SubscribeToMessage(QStringLiteral("INSTANCE_STARTUP"));
        queue->SubscribeToMessage(QStringLiteral("INSTANCE_SHUTDOWN"));
    }
    fNotificationScripts
        = Ref<INotificationScriptList>(NewObject<TNotificationScriptList>(fInstance));
    // Only the settings are handed over here; SetActive(true) waits for INSTANCE_STARTUP. Without
    // a configuration the list gets no settings.
    if (Ref<IConfiguration> config = fInstance->GetConfig())
        fNotificationScripts->SetConfig(config->ReadMultiSectionValues(
            TNotificationScriptList::kConfigCategory, fNotificationScripts->GetSectionPrefix()));
}

void TScriptingModule::Finalize()
{
    // The scripts are switched off before the list is cleared, and both happen before the base
    // class finalizes, while fInstance and the queue can still be used. Afterwards
    // GetNotificationScripts yields null, which HandleMessage allows for.
    if (fNotificationScripts) {
        fNotificationScripts->SetActive(false);
        fNotificationScripts->Clear();
        fNotificationScripts = nullptr;
    }
    if (fObservingRemotes && fInstance)
        if (Ref<IObservable> remotes = Supports<IObservable>(fInstance->GetRemoteController()))
            if (TMessageQueue* queue = MessageQueue())
                queue->EndObserve(remotes);
    fObservingRemotes = false;
    TModule::Finalize();
}

Ref<IConfigObjectList> TScriptingModule::GetNotificationScripts()
{
    return ReadField(fNotificationScripts);
}

// Asks GetDefaultDirectory for the run-script folder, with the root folder as the fallback, and
// returns it with forward slashes. Without a configuration the root folder comes back as it is,
// and without an instance an empty string.
QString TScriptingModule::ScriptFolder()
{
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : Ref<IConfiguration>();
    const QString root = fInstance ? fInstance->GetRootFolder() : QString();
    if (!config)
        return root;
    QString folder = GetDefaultDirectory(
        [config](const QString& iCategory, const QString& iSection, const QString& iKey,
            const QString& iDefault) {
            return config->ReadString(iCategory, iSection, iKey, iDefault);
        },
        ddRunScript, root);
    folder.replace(u'\\', u'/');
    return folder;
}

// Runs the script on the calling thread and returns when Execute does; an exception on the way
// reaches the caller. With the script folder D:/Scripts, the name jobs\a.pas becomes
// D:/Scripts/jobs/a.pas, while an absolute name is used wherever it points.
void TScriptingModule::RunScript(
    const QString& iFilename, const QString& iParameters, const Ref<IPlaylist>& iCurrentPlaylist)
{
    (void)iParameters;
    QString filename = iFilename;
    filename.replace(u'\\', u'/');
    if (QFileInfo(filename).isRelative())
        filename = QDir(ScriptFolder()).absoluteFilePath(filename);
    TQuorvaneScript script(fInstance, iCurrentPlaylist);
    script.LoadFromFile(filename);
    script.Compile();
    script.Execute();
}

void TScriptingModule::RunCommandScript(const QString& iFilename)
{
    try {
        QString name = iFilename;
        name.replace(u'\\', u'/');
        // Canonical paths have links and ".." resolved, so the comparison below sees where the
        // file really lies. They are empty for something that does not exist, hence the separate
        // test of path before the folder test.
        const QString folder = QFileInfo(ScriptFolder()).canonicalFilePath();
        const QString path
            = QFileInfo(QDir(ScriptFolder()).absoluteFilePath(name)).canonicalFilePath();
        if (path.isEmpty())
            throw Exception(_("Cannot open file \"%1\".").arg(iFilename));
        // The added slash keeps out neighbours with a similar name. With the folder /data/scripts,
        // the name ../scripts2/a.pas resolves to /data/scripts2/a.pas, which begins with
        // /data/scripts but not with /data/scripts/. Absolute names pass through the same test.
        if (folder.isEmpty() || !path.startsWith(folder + u'/'))
            throw Exception(_("The script is not inside the script folder %1").arg(ScriptFolder()));
        RunScript(path, QString(), Ref<IPlaylist>());
    } catch (const std::exception& error) {
        // The error ends here in the log, so that a failing script does not disturb the handling
        // of later messages. Exception carries its text in Message(); other exceptions offer only
        // what().
        const auto* exception = dynamic_cast<const Exception*>(&error);
        if (Ref<ISystemLog> log = fInstance->GetSystemLog())
            log->Log(lcError,
                _("Error running script %1: %2")
                    .arg(iFilename,
                        exception ? exception->Message() : QString::fromUtf8(error.what())),
                {}, false);
    }
}

void TScriptingModule::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TModule::HandleMessage(iMessage);
    const QString type = iMessage->GetMessageType();
    if (type == u"EXECUTE") {
        // "RUNSCRIPT a.pas" captures "a.pas". Exactly one white space character is skipped, so
        // further blanks count as part of the name, and a bare "RUNSCRIPT" does not match. The
        // match is case-sensitive.
        static const QRegularExpression command(
            QStringLiteral("^RUNSCRIPT\\s(.*)$"), QRegularExpression::DotMatchesEverythingOption);
        const QRegularExpressionMatch match = command.match(iMessage->GetData(0).toString());
        if (match.hasMatch())
            RunCommandScript(match.captured(1));
    } else if (type == u"INSTANCE_STARTUP") {
        // In other run modes the background scripts stay off; RUNSCRIPT commands do not depend on
        // the mode.
        if (fInstance->GetRunMode() == rmPlayout)
            if (Ref<IConfigObjectList> scripts = GetNotificationScripts())
                scripts->SetActive(true);
    } else if (type == u"INSTANCE_SHUTDOWN") {
        if (Ref<IConfigObjectList> scripts = GetNotificationScripts())
            scripts->SetActive(false);
    }
}
