// The base of notification plugins: a message passed to the plugin is handled as its own.

#include "ScriptTestFixture.h"

#include "scripting/intf/BaseNotificationScriptPlugin.h"

#include "core/BaseMessage.h"

namespace scripttest {
namespace {

    // A plugin that notes the type of each message its handler receives is given two messages
    // through its public interface, and the noted types must match them in order.
    class TRecordingNotificationPlugin : public TBaseNotificationScriptPlugin {
    public:
        static const TClassInfo& ClassInfo()
        {
            static const TClassInfo sInfo
                = TClassInfo::Of<TRecordingNotificationPlugin, TBaseNotificationScriptPlugin>(
                    "TRecordingNotificationPlugin");
            return sInfo;
        }
        using TBaseNotificationScriptPlugin::TBaseNotificationScriptPlugin;
        QStringList fTypes;

    protected:
        void HandleMessage(const Ref<IBaseMessage>& iMessage) override
        {
            // The base handler runs first, so the recording adds to the normal handling and does
            // not replace it.
            TBaseNotificationScriptPlugin::HandleMessage(iMessage);
            fTypes.append(iMessage->GetMessageType());
        }
    };

    using NotificationScriptPlugin = ScriptFixture;

    TEST_F(NotificationScriptPlugin, MessagesReachTheHandler)
    {
        Ref<TRecordingNotificationPlugin> plugin(
            NewObject<TRecordingNotificationPlugin>(&fInstance));
        // HandleMessage is protected, so the messages go in through the interface; the class
        // reference is kept for reading fTypes.
        Ref<INotificationScriptPlugin> asPlugin = Supports<INotificationScriptPlugin>(plugin.get());
        ASSERT_TRUE(asPlugin);
        asPlugin->ProcessMessage(TBaseMessage::New(0, "PLAYERCONTROL_START"));
        asPlugin->ProcessMessage(TBaseMessage::New(0, "TIMER"));
        // Compared without waiting: ProcessMessage must have run the handler before it returns.
        EXPECT_EQ(plugin->fTypes, (QStringList { "PLAYERCONTROL_START", "TIMER" }));
    }

} // namespace
} // namespace scripttest
