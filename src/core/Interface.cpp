#include "core/Interface.h"

#include <QRandomGenerator>
#include <QUuid>

#include <cstring>

QString TGUID::ToString() const
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    QString text(38, Qt::Uninitialized);
    QChar* out = text.data();
    const auto hex = [&out](std::uint32_t iValue, int iDigits) {
        for (int shift = 4 * (iDigits - 1); shift >= 0; shift -= 4)
            *out++ = QLatin1Char(kDigits[(iValue >> shift) & 0xF]);
    };
    *out++ = u'{';
    hex(D1, 8);
    *out++ = u'-';
    hex(D2, 4);
    *out++ = u'-';
    hex(D3, 4);
    *out++ = u'-';
    hex(D4[0], 2);
    hex(D4[1], 2);
    *out++ = u'-';
    for (int i = 2; i < 8; ++i)
        hex(D4[i], 2);
    *out = u'}';
    return text;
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
    // The process's securely seeded generator: the system's source, which QUuid takes,
    // costs microseconds a GUID where the processor's random instruction is emulated,
    // and playlists make one for every place.
    std::uint32_t words[4];
    QRandomGenerator::global()->fillRange(words);
    TGUID g;
    g.D1 = words[0];
    g.D2 = static_cast<std::uint16_t>(words[1]);
    g.D3 = static_cast<std::uint16_t>(((words[1] >> 16) & 0x0FFF) | 0x4000); // version 4
    for (int i = 0; i < 4; ++i) {
        g.D4[i] = static_cast<std::uint8_t>(words[2] >> (8 * i));
        g.D4[4 + i] = static_cast<std::uint8_t>(words[3] >> (8 * i));
    }
    g.D4[0] = static_cast<std::uint8_t>((g.D4[0] & 0x3F) | 0x80); // the RFC 4122 variant
    return g;
}
