#pragma once

// The message objects that program objects send one another.
//
// A message is built on one thread and never changed afterwards, so any thread may read
// it and one message may wait in several queues at once. It is reference-counted through
// IBaseMessage (atomic count); the last release frees it, on whatever thread that is.

#include "core/MessageDispatcherIntf.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <atomic>

// The data values of a message, in the order the sender gave them.
using TMessageData = QVariantList;

class TBaseMessage : public IBaseMessage {
public:
    TBaseMessage(
        TObjectID iSender, const QString& iMessageType, const Ref<IInterface>& iExtData = {});
    TBaseMessage(TObjectID iSender, const QString& iMessageType, const TMessageData& iData,
        const Ref<IInterface>& iExtData = {});

    // Shorthands that build a message and hand out its interface.
    static Ref<IBaseMessage> New(
        TObjectID iSender, const QString& iMessageType, const Ref<IInterface>& iExtData = {});
    static Ref<IBaseMessage> New(TObjectID iSender, const QString& iMessageType,
        const TMessageData& iData, const Ref<IInterface>& iExtData = {});

    // IInterface
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    std::int32_t _AddRef() override;
    std::int32_t _Release() override;

    // IBaseMessage
    TObjectID GetSender() override;
    QString GetMessageType() override;
    std::int32_t GetDataCount() override;
    QVariant GetData(std::int32_t iIndex) override;
    Ref<IInterface> GetExtData() override;
    QString GetInfo() override;
    std::int64_t GetCreated() override;

    // The text of one value as GetInfo writes it.
    static QString ValueInfo(const QVariant& iValue);

protected:
    virtual ~TBaseMessage() = default;

    const TObjectID fSender;
    const QString fMessageType;
    const TMessageData fData;
    const Ref<IInterface> fExtData;
    const std::int64_t fCreated;

private:
    std::atomic<std::int32_t> fRefCount { 0 };
};
