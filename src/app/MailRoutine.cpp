#include "app/MailRoutine.h"

#include <mutex>
#include <utility>

namespace {

std::mutex gFactoryLock;
TMailSenderFactory gFactory;

} // namespace

TMailSenderFactory SetMailSenderFactory(TMailSenderFactory iFactory)
{
    std::lock_guard guard(gFactoryLock);
    return std::exchange(gFactory, std::move(iFactory));
}

void SendEmail(const Ref<IInstanceData>& iInstance, const QString& iRecipient,
    const QString& iSubject, const QString& iBody)
{
    TMailSenderFactory factory;
    {
        std::lock_guard guard(gFactoryLock);
        factory = gFactory;
    }
    Ref<IMailSender> sender = factory ? factory(iInstance) : Ref<IMailSender>();
    if (!sender)
        throw EMailError(QStringLiteral("No mail client is available"));
    sender->SendEmail(iRecipient, iSubject, iBody);
}
