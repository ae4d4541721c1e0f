// A plain immutable message for NewMessage until the message unit brings its own message
// class; that unit replaces this file.

#include "core/InterfacedObject.h"
#include "core/MessageDispatcherIntf.h"
#include "core/RuntimeExceptions.h"

#include <chrono>

namespace {

// The fields are const and set only in the constructor, so the getters can run from several
// threads without a lock. The external data object is held by reference count and lives at least
// as long as the message.
class TPlainMessage : public TInterfacedObject, public IBaseMessage {
public:
    TPlainMessage(TObjectID iSender, const QString& iMessageType, const QVariantList& iData,
                  const Ref<IInterface>& iExtData)
        : fSender(iSender), fMessageType(iMessageType), fData(iData), fExtData(iExtData),
          fCreated(std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                       .count())
    {
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IBaseMessage>(this, iIID, oObject);
    }

    TObjectID GetSender() override { return fSender; }
    QString GetMessageType() override { return fMessageType; }
    std::int32_t GetDataCount() override { return static_cast<std::int32_t>(fData.size()); }
    QVariant GetData(std::int32_t iIndex) override
    {
        // Both ends are checked: with two data items, 0 and 1 are valid while -1 and 2 raise
        // ERangeError, and an empty list raises it for every index.
        if (iIndex < 0 || iIndex >= fData.size())
            throw ERangeError();
        return fData.at(iIndex);
    }
    Ref<IInterface> GetExtData() override { return fExtData; }
    QString GetInfo() override
    {
        // The sender follows the type as 16 upper-case hex digits, padded with zeros: 255 becomes
        // 00000000000000FF. The unsigned cast keeps a minus sign out of the text.
        return fMessageType + ' ' + QString::number(static_cast<quint64>(fSender), 16).toUpper().rightJustified(16, '0');
    }
    std::int64_t GetCreated() override { return fCreated; }

private:
    const TObjectID fSender;
    const QString fMessageType;
    const QVariantList fData;
    const Ref<IInterface> fExtData;
    // Milliseconds of the steady clock, taken at construction. They serve for differences between
    // messages of one run and can't be turned into a calendar time.
    const std::int64_t fCreated;
};

} // namespace

Ref<IBaseMessage> NewMessage(TObjectID iSender, const QString& iMessageType, const QVariantList& iData,
                             const Ref<IInterface>& iExtData)
{
    return Ref<IBaseMessage>(new TPlainMessage(iSender, iMessageType, iData, iExtData));
}
