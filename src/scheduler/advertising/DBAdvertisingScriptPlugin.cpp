/*
 * Adds two procedures to each script being compiled, both running the same playlist update and
 * differing only in where the outcome goes: to the system log or back into the script's variables.
 * The plugin has no fields of its own, so creation and finalization have nothing to do.
 */
#include "scheduler/advertising/DBAdvertisingScriptPlugin.h"

#include "scheduler/DBAdvertisingTools.h"

#include "scripting/intf/ScriptIntf.h"
#include "scripting/ScriptSlotTable.h"
#include "scripting/intf/ScriptValues.h"

#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "playlist/intf/PlaylistListIntf.h"

using pascalscript::TValue;
using pascalscript::TValues;

const TClassInfo& TDBAdvertisingScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBAdvertisingScriptPlugin, TBaseScriptPlugin>(
        "TDBAdvertisingScriptPlugin");
    return sInfo;
}

void TDBAdvertisingScriptPlugin::OnCreate(IScript&) { }

void TDBAdvertisingScriptPlugin::OnCompile(IScript& iScript)
{
    // The lambdas capture this local reference by value, not the plugin, so a call made later
    // needs only the instance.
    const Ref<IInstanceData> instance = fInstance;
    iScript.AddMethod(this, QStringLiteral("procedure UpdateAdvertising(iItems: IPlaylist);"),
        [instance](TValues& a) {
            std::int32_t inspected = 0, changed = 0;
            QStringList errors;
            UpdatePlaylistAdvertising(
                instance, ScriptNative<IPlaylist>(a[0]), inspected, changed, errors, nullptr);
            // Without a system log the outcome is dropped, though the playlist has been updated.
            // Otherwise two error lines give three entries: both errors, then the counters.
            if (const Ref<ISystemLog> log = instance->GetSystemLog()) {
                for (const QString& line : errors)
                    log->Log(lcError, line, {}, false);
                log->Log(lcInfo,
                    _("Advertising containers inspected: %1, changed: %2")
                        .arg(inspected)
                        .arg(changed),
                    {}, false);
            }
            return TValue();
        });
    iScript.AddMethod(this,
        QStringLiteral("procedure UpdateAdvertisingEx(iItems: IPlaylist; var oInspected, "
                       "oChanged: integer; var oErrors: IStrings);"),
        [instance](TValues& a) {
            std::int32_t inspected = 0, changed = 0;
            QStringList errors;
            UpdatePlaylistAdvertising(
                instance, ScriptNative<IPlaylist>(a[0]), inspected, changed, errors, nullptr);
            // Reached only when the update returns; if it throws, the script's three variables
            // stay as they were.
            const Ref<IStrings> list = CreateStrings();
            list->AddStringArray(errors);
            // The indexes follow the declared parameter list: a[0] is the playlist, a[1] to a[3]
            // are the var parameters. A change to the signature text above has to be repeated
            // here.
            scriptvalues::Store(a[1], scriptvalues::Of(static_cast<int>(inspected)));
            scriptvalues::Store(a[2], scriptvalues::Of(static_cast<int>(changed)));
            scriptvalues::Store(a[3], TScriptConv<Ref<IStrings>>::To(list));
            return TValue();
        });
}

void TDBAdvertisingScriptPlugin::Finalize() { }
