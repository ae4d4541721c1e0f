/*
 * Describes the module class and, at initialization, adds the database window's pre-listen node to
 * the playback routing.
 */
#include "db/DBLiteModule.h"

#include "audio/intf/AudioRoutingIntf.h"

#include "core/ClassAttributes.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

const TClassInfo& TDBLiteModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TDBLiteModule, TModule>("TDBLiteModule",
        Attributes(
            ClassIDAttribute("DBLite"), ClassDescriptionAttribute("QuorvaneDB (local mode)")));
    return sInfo;
}

void TDBLiteModule::Initialize()
{
    TPlainModule::Initialize();
    // An instance without playback routing gets no node, and initialization still ends normally.
    if (const Ref<IPlaybackAudioRouting> routing = fInstance->GetPlaybackRouting())
        routing->AddNode(QStringLiteral("QuorvaneDB"), QStringLiteral("DefaultPFL"), QString(),
            _("PFL") + u'\\' + _("Database Window"), 4, ncPFL, {});
}
