/*
 * Stores a sender, a type, data values and an extra object, stamped with the tick count at
 * construction, and hands them back through getters. GetInfo turns sender, type and values into
 * one line of text, passing each value to ValueInfo, which picks hex, decimal, date or masked text
 * by the variant's type. The extra object and the time stay out of that line.
 */
#include "core/BaseMessage.h"

#include "core/RuntimeExceptions.h"
#include "core/TickClock.h"

#include <QDate>
#include <QDateTime>

TBaseMessage::TBaseMessage(
    TObjectID iSender, const QString& iMessageType, const Ref<IInterface>& iExtData)
    : fSender(iSender)
    , fMessageType(iMessageType)
    , fExtData(iExtData)
    , fCreated(TickCount64())
{
}

TBaseMessage::TBaseMessage(TObjectID iSender, const QString& iMessageType,
    const TMessageData& iData, const Ref<IInterface>& iExtData)
    : fSender(iSender)
    , fMessageType(iMessageType)
    , fData(iData)
    , fExtData(iExtData)
    , fCreated(TickCount64())
{
}

Ref<IBaseMessage> TBaseMessage::New(
    TObjectID iSender, const QString& iMessageType, const Ref<IInterface>& iExtData)
{
    return Ref<IBaseMessage>(new TBaseMessage(iSender, iMessageType, iExtData));
}

Ref<IBaseMessage> TBaseMessage::New(TObjectID iSender, const QString& iMessageType,
    const TMessageData& iData, const Ref<IInterface>& iExtData)
{
    return Ref<IBaseMessage>(new TBaseMessage(iSender, iMessageType, iData, iExtData));
}

HRESULT TBaseMessage::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IBaseMessage>(this, iIID, oObject);
}

std::int32_t TBaseMessage::_AddRef()
{
    // Relaxed order is enough, because taking a further reference publishes nothing and the caller
    // already keeps the object alive.
    return fRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::int32_t TBaseMessage::_Release()
{
    // The release half orders this thread's earlier use before the delete, and the acquire half
    // lets the deleting thread see it. The result is kept in a local because the object may be
    // gone by the return.
    const std::int32_t count = fRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0)
        delete this;
    return count;
}

TObjectID TBaseMessage::GetSender()
{
    return fSender;
}

QString TBaseMessage::GetMessageType()
{
    return fMessageType;
}

std::int32_t TBaseMessage::GetDataCount()
{
    return static_cast<std::int32_t>(fData.size());
}

QVariant TBaseMessage::GetData(std::int32_t iIndex)
{
    // A message without data values raises ERangeError for every index.
    if (iIndex < 0 || iIndex >= fData.size())
        throw ERangeError();
    return fData.at(iIndex);
}

Ref<IInterface> TBaseMessage::GetExtData()
{
    return fExtData;
}

std::int64_t TBaseMessage::GetCreated()
{
    return fCreated;
}

namespace {

QString Hex(std::uint64_t iValue, int iMinDigits)
{
    // Pads but doesn't cut: 0x1F with 4 digits gives 001F, while a longer value keeps all its
    // digits.
    return QString::number(iValue, 16).toUpper().rightJustified(iMinDigits, QLatin1Char('0'));
}

// Signed values below 64 bits are shown as their 32-bit two's complement.
QString Hex32(std::int64_t iValue, int iMinDigits)
{
    return Hex(static_cast<std::uint32_t>(static_cast<std::int32_t>(iValue)), iMinDigits);
}

template <class Char> QString Printable(const Char* iText, qsizetype iLength)
{
    QString result;
    result.reserve(iLength);
    for (qsizetype i = 0; i < iLength; ++i) {
        // The mask undoes the sign extension of a signed char: byte 0xE9 read as -23 widens to
        // 0xFFFFFFE9 and comes back as 0xE9, which prints as an underscore.
        const unsigned code
            = static_cast<unsigned>(iText[i]) & (sizeof(Char) == 1 ? 0xFFu : 0xFFFFu);
        result.append(
            code >= 32 && code <= 127 ? QChar(static_cast<char16_t>(code)) : QLatin1Char('_'));
    }
    return result;
}

} // namespace

QString TBaseMessage::ValueInfo(const QVariant& iValue)
{
    switch (iValue.metaType().id()) {
    case QMetaType::Short:
        // A negative value outgrows the minimum width: -2 gives FFFFFFFE, while 2 gives 0002.
        return Hex32(iValue.value<short>(), 4);
    case QMetaType::UShort:
        return Hex(iValue.value<unsigned short>(), 4);
    case QMetaType::Int:
        return Hex32(iValue.value<int>(), 8);
    case QMetaType::UInt:
        return Hex(iValue.value<unsigned>(), 8);
    case QMetaType::LongLong:
        return Hex(static_cast<std::uint64_t>(iValue.value<qlonglong>()), 16);
    case QMetaType::UChar:
        return Hex(iValue.value<unsigned char>(), 2);
    case QMetaType::Float:
        return QString::number(iValue.value<float>(), 'g', 7);
    case QMetaType::Double:
        return QString::number(iValue.value<double>(), 'g', 15);
    case QMetaType::QDateTime:
        // The time of day is dropped.
        return iValue.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QDate:
        return iValue.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Bool:
        return iValue.toBool() ? QStringLiteral("T") : QStringLiteral("F");
    case QMetaType::QString: {
        const QString text = iValue.toString();
        return Printable(text.utf16(), text.size());
    }
    case QMetaType::QByteArray: {
        const QByteArray text = iValue.toByteArray();
        return Printable(text.constData(), text.size());
    }
    // Types without a case, qulonglong among them, and an invalid variant end here.
    default:
        return QStringLiteral("?");
    }
}

QString TBaseMessage::GetInfo()
{
    // Sender 0x2A, type LIST_CHANGE and one int 1 give LIST_CHANGE 000000000000002A 00000001.
    QString info = fMessageType + QLatin1Char(' ') + Hex(static_cast<std::uint64_t>(fSender), 16);
    for (const QVariant& value : fData)
        info += QLatin1Char(' ') + ValueInfo(value);
    return info;
}

Ref<IBaseMessage> NewMessage(TObjectID iSender, const QString& iMessageType,
    const QVariantList& iData, const Ref<IInterface>& iExtData)
{
    return TBaseMessage::New(iSender, iMessageType, iData, iExtData);
}
