/*
 * Posts a message to an object served on the main thread, throws away the event that would wake
 * its queue, and checks that the message still arrives when the MessageQueuePolling option is on.
 */
#include "app/IniFileConfiguration.h"
#include "CommandTestSupport.h"
#include "core/VCLMessageQueue.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <memory>

namespace {

using namespace apptest;

// An object whose messages are served on the main thread.
class TWindowRecorder : public TRecorder {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TWindowRecorder, TRecorder>(
            "TWindowRecorder", Attributes(MessageQueueTypeAttribute(mqtVCL)));
        return sInfo;
    }
    using TRecorder::TRecorder;
};

TEST(MessageQueuePolling, TheOptionLetsAMainThreadQueueRecoverALostWakeUp)
{
    // The other tests here run without an application: this one frees the one it made.
    std::unique_ptr<QCoreApplication> app(
        QCoreApplication::instance() ? nullptr : &testsupport::Application());
    testsupport::TempDir dir;
    TTestInstance instance;
    const Ref<IInstanceData>& instanceRef = &instance;
    instance.fConfig = TIniFileConfiguration::Create(dir.Path());
    // Written before the object exists, so its queue finds the option set however early it looks.
    instance.fConfig->WriteOnOff("Quorvane", "Options", "MessageQueuePolling", true);

    Ref<IUpdateObject> object(NewObject<TWindowRecorder>(instanceRef));
    auto& recorder = *dynamic_cast<TWindowRecorder*>(object.get());
    instance.fDispatcher.PostMessage(
        object->GetMessageHandle(), NewMessage(1, QStringLiteral("PING")));
    // A null receiver means the wake-up events of all objects. From here on only polling can bring
    // PING to the recorder.
    QCoreApplication::removePostedEvents(nullptr, TVCLMessageQueue::WakeUpEventType());
    EXPECT_TRUE(testsupport::WaitFor([&] {
        QCoreApplication::processEvents();
        return recorder.Received().size() == 1;
    }));
    // The object is released while its instance and the configuration still exist.
    object = {};
    instance.fConfig = {};
}

} // namespace
