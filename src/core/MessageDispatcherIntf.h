#pragma once

// Messages and the message dispatcher, as the object model sees them.
//
// A message is immutable and reference-counted: a type string, the sender's object ID, data
// values, an optional interface payload and the tick at which it was made. The dispatcher
// owns the table of message queues and hands messages to them: to one queue by its handle,
// after a delay, or to every queue subscribed to the message's type and every catch-all
// queue. Every operation of IMessageDispatcher may be called from any thread; handing a
// message to a queue only appends it there, so no handler runs on the posting thread.

#include "core/CoreTypes.h"
#include "core/Interface.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <cstdint>
#include <functional>

class IBaseMessage : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{9CA8F23F-7717-41AF-A69F-5AFD1439125C}");

    virtual TObjectID GetSender() = 0;
    virtual QString GetMessageType() = 0;
    virtual std::int32_t GetDataCount() = 0;
    // A copy of value iIndex (from 0); an index outside the values raises ERangeError.
    virtual QVariant GetData(std::int32_t iIndex) = 0;
    virtual Ref<IInterface> GetExtData() = 0;
    // A one-line description for logs.
    virtual QString GetInfo() = 0;
    // Creation time on the millisecond tick clock.
    virtual std::int64_t GetCreated() = 0;
};

// A queue's enqueue procedure: takes one message; called under the dispatcher's lock.
using TMessageProc = std::function<void(const Ref<IBaseMessage>& iMessage)>;

class IMessageDispatcher : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{250F5978-9D5F-4DCF-A631-CF5A7F88E550}");

    // Registers a queue and returns its new handle.
    virtual TMessageHandle CreateQueue(TMessageProc iProc, bool iCatchAll) = 0;
    virtual void DeleteQueue(TMessageHandle iHandle) = 0;
    // The queue receives broadcasts of that message type (compared case-sensitively).
    virtual void SubscribeToMessage(TMessageHandle iHandle, const QString& iMessage) = 0;
    // Hands the message to that queue now; false when no queue has the handle.
    virtual bool PostMessage(TMessageHandle iHandle, const Ref<IBaseMessage>& iMessage) = 0;
    // Hands the message to that queue once iDelay milliseconds have passed.
    virtual void PostMessageDelayed(
        TMessageHandle iHandle, std::int32_t iDelay, const Ref<IBaseMessage>& iMessage)
        = 0;
    // Hands the message to every subscriber of its type and to every catch-all queue.
    virtual void BroadcastMessage(const Ref<IBaseMessage>& iMessage) = 0;
    // Whether a broadcast of that type would reach a queue now (a subscriber of the type
    // or a catch-all queue): senders skip making messages that no one would receive.
    virtual bool HasBroadcastReceivers(const QString& iMessageType) = 0;
};

// Makes a message with the given sender, type, data values and payload, stamped with the
// tick clock now. Defined by the message unit.
Ref<IBaseMessage> NewMessage(TObjectID iSender, const QString& iMessageType,
    const QVariantList& iData = {}, const Ref<IInterface>& iExtData = {});
