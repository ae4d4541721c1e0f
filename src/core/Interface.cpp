#include "core/Interface.h"

#include <QUuid>

#include <cstring>

QString TGUID::ToString() const
{
    QUuid u(D1, D2, D3, D4[0], D4[1], D4[2], D4[3], D4[4], D4[5], D4[6], D4[7]);
    return u.toString(QUuid::WithBraces).toUpper();
}

bool TGUID::TryParse(const QString& iText, TGUID& oGUID)
{
    QString t = iText.trimmed();
    if (!t.startsWith('{'))
        t = '{' + t + '}';
    QUuid u = QUuid::fromString(t);
    oGUID = TGUID {};
    if (u.isNull()) {
        // The null GUID itself is well-formed.
        return t == "{00000000-0000-0000-0000-000000000000}";
    }
    oGUID.D1 = u.data1;
    oGUID.D2 = u.data2;
    oGUID.D3 = u.data3;
    std::memcpy(oGUID.D4, u.data4, 8);
    return true;
}

TGUID TGUID::Create()
{
    TGUID g;
    TryParse(QUuid::createUuid().toString(), g);
    return g;
}
