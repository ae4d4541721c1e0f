#include "gui/framework/ScriptFileRun.h"

#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "scripting/intf/ScriptingModuleIntf.h"

#include "core/Exception.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/Translate.h"
#include "playlist/intf/PlaylistIntf.h"

#include <QPointer>
#include <QThreadPool>

Ref<IScriptingModule> FindScriptingModule(const Ref<IInstanceData>& iInstance)
{
    const Ref<IModuleList> modules = iInstance ? iInstance->GetModules() : Ref<IModuleList>();
    return modules ? Supports<IScriptingModule>(modules->Find(IScriptingModule::IID, false))
                   : Ref<IScriptingModule>();
}

bool RunScriptFile(QObject* iContext, QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const QString& iFilename, const Ref<IPlaylist>& iPlaylist)
{
    const Ref<IScriptingModule> module = FindScriptingModule(iInstance);
    if (!module)
        return false;
    QPointer<QObject> context(iContext);
    QPointer<QWidget> owner(iOwner);
    QThreadPool::globalInstance()->start([context, owner, module, iPlaylist, iFilename] {
        QString error;
        try {
            module->RunScript(iFilename, QString(), iPlaylist);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (error.isEmpty() || !context)
            return;
        QMetaObject::invokeMethod(
            context,
            [context, owner, error] {
                if (context)
                    ShowErrorBox(owner, _("Error running script: %1").arg(error));
            },
            Qt::QueuedConnection);
    });
    return true;
}

void ChooseAndRunScriptFile(QObject* iContext, QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const std::function<Ref<IPlaylist>()>& iPlaylist)
{
    TFileDialogRequest request;
    request.Title = _("Run Script");
    request.Folder = DefaultDialogFolder(iInstance, ddRunScript);
    request.Filter = GetScriptFileFilter();
    const TFileDialogResult answer = RunFileDialog(request);
    if (answer.Accepted && !answer.Files.isEmpty())
        RunScriptFile(iContext, iOwner, iInstance, answer.Files.front(),
            iPlaylist ? iPlaylist() : Ref<IPlaylist>());
}
