/*
 * Converts between QVariant and script values by switching on the stored type; both directions
 * have a default for types without a case.
 */
#include "scripting/intf/ScriptValues.h"

namespace scriptvalues {

TValue OfVariant(const QVariant& iValue)
{
    if (!iValue.isValid() || iValue.isNull())
        return TValue();
    switch (iValue.typeId()) {
    case QMetaType::Bool:
        return TValue::OfBool(iValue.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Char:
        return TValue::OfInt(iValue.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return TValue::OfFloat(iValue.toDouble());
    case QMetaType::QByteArray:
        return OfBytes(iValue.toByteArray());
    default:
        // Types without a case, a date for instance, reach the script as the text toString gives.
        return Of(iValue.toString());
    }
}

QVariant Variant(const TValue& iValue)
{
    const TValue& v = iValue.Deref();
    switch (v.Kind) {
    case TValue::TKind::Int:
        return QVariant(static_cast<qlonglong>(v.Int));
    case TValue::TKind::Float:
        return QVariant(v.Float);
    case TValue::TKind::String:
        // Str is decoded as UTF-8, so bytes stored by OfBytes come back as a QString, not a
        // QByteArray.
        return QVariant(QString::fromStdString(v.Str));
    default:
        return QVariant();
    }
}

} // namespace scriptvalues
