#pragma once

// TSQLCell: one cell of a fetched result. The kinds rows hold nearly always (a null of its
// type, a whole number, a floating-point number, a Boolean, a text) are kept as they are;
// any other value as the variant it came as, on the heap. Reading a cell then costs no
// variant, and a cell is no larger than one.

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
#include <variant>

class TSQLCell {
    struct TNull {
        QMetaType Type;
    };

public:
    // The null of a text column, as the SQLite engine reports every null.
    TSQLCell()
        : fValue(TNull { QMetaType::fromType<QString>() })
    {
    }
    // A null of the type.
    static TSQLCell Null(QMetaType iType)
    {
        TSQLCell cell;
        cell.fValue = TNull { iType };
        return cell;
    }
    explicit TSQLCell(qlonglong iValue)
        : fValue(iValue)
    {
    }
    explicit TSQLCell(double iValue)
        : fValue(iValue)
    {
    }
    explicit TSQLCell(QString iValue)
        : fValue(std::move(iValue))
    {
    }
    // Any value; the kinds kept in place are taken out of the variant.
    static TSQLCell FromVariant(QVariant iValue)
    {
        TSQLCell cell;
        if (iValue.isNull())
            return Null(iValue.metaType());
        switch (iValue.typeId()) {
        case QMetaType::LongLong:
            cell.fValue = iValue.value<qlonglong>();
            break;
        case QMetaType::Double:
            cell.fValue = iValue.value<double>();
            break;
        case QMetaType::Bool:
            cell.fValue = iValue.value<bool>();
            break;
        case QMetaType::QString:
            cell.fValue = iValue.value<QString>();
            break;
        default:
            cell.fValue = std::make_unique<QVariant>(std::move(iValue));
            break;
        }
        return cell;
    }

    bool IsNull() const
    {
        if (std::holds_alternative<TNull>(fValue))
            return true;
        const auto* other = std::get_if<std::unique_ptr<QVariant>>(&fValue);
        return other && (*other)->isNull();
    }
    // The value kept in place, or null.
    const qlonglong* Integer() const { return std::get_if<qlonglong>(&fValue); }
    const double* Float() const { return std::get_if<double>(&fValue); }
    const QString* Text() const { return std::get_if<QString>(&fValue); }
    // The cell as the variant it stands for.
    QVariant ToVariant() const
    {
        switch (fValue.index()) {
        case 0:
            return QVariant(std::get<TNull>(fValue).Type);
        case 1:
            return QVariant(std::get<qlonglong>(fValue));
        case 2:
            return QVariant(std::get<double>(fValue));
        case 3:
            return QVariant(std::get<bool>(fValue));
        case 4:
            return QVariant(std::get<QString>(fValue));
        default:
            return *std::get<std::unique_ptr<QVariant>>(fValue);
        }
    }

private:
    std::variant<TNull, qlonglong, double, bool, QString, std::unique_ptr<QVariant>> fValue;
};
