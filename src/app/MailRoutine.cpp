#include "app/MailRoutine.h"

#include "app/SMTPMailSender.h"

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
    const Ref<IMailSender> sender
        = factory ? factory(iInstance) : Ref<IMailSender>(new TSMTPMailSender(iInstance));
    if (!sender)
        throw EMailError(QStringLiteral("No mail client is available"));
    sender->SendEmail(iRecipient, iSubject, iBody);
}
