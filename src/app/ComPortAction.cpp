/*
 * Sends a configured text or byte sequence to a serial port when the action runs. The two
 * persistent fields, registered in ClassInfo as "Data" and "Port", are all the state it has.
 * DoExecute turns the data into bytes with DecodeData, then looks the port up by name in the
 * instance's port manager and sends them.
 */
#include "app/ComPortAction.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "audio/intf/SerialPortIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QStringEncoder>

#include <cctype>

const TClassInfo& TComPortAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TComPortAction, TBaseAction>("TComPortAction",
        Attributes(ClassIDAttribute("ComPortSend"), ClassCategoryAttribute("Miscellaneous"),
            ClassDescriptionAttribute("Send data to serial port"),
            PersistentFields(Field(&TComPortAction::fData, PersistentStringAttribute("Data", "")),
                Field(&TComPortAction::fPort, PersistentStringAttribute("Port", "")))));
    return sInfo;
}

HRESULT TComPortAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IComPortAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAction::QueryInterface(iIID, oObject);
}

QString TComPortAction::DoGetCaption()
{
    TReadScope read(this);
    return QStringLiteral("%1 (%2, %3)").arg(TBaseAction::DoGetCaption(), fPort, fData);
}

bool TComPortAction::DecodeData(const QString& iData, QByteArray& oBytes)
{
    // The 8-bit form: Windows-1252, the code page old stations wrote these texts in.
    QStringEncoder encoder("windows-1252");
    // Without a Windows-1252 encoder the text goes out as Latin-1, which differs from it only in
    // 0x80 to 0x9F.
    QByteArray text = encoder.isValid() ? QByteArray(encoder.encode(iData)) : iData.toLatin1();
    oBytes.clear();
    if (text.isEmpty())
        return false;
    if (text.at(0) != '$') {
        oBytes = text;
        return true;
    }
    QByteArray rest = text.mid(1);
    if (rest.startsWith('$')) {
        oBytes = rest;
        return true;
    }
    // "$0D0A" gives the two bytes 0D 0A; "$0D0" gives only 0D, since the loop needs a full pair.
    for (qsizetype i = 0; i + 1 < rest.size(); i += 2) {
        const QByteArray pair = rest.mid(i, 2);
        // Both digits are checked first because toInt alone would also accept a sign or a blank,
        // such as "+5".
        bool ok = std::isxdigit(static_cast<unsigned char>(pair.at(0)))
            && std::isxdigit(static_cast<unsigned char>(pair.at(1)));
        const int value = ok ? pair.toInt(&ok, 16) : 0;
        if (!ok)
            throw Exception(_("'%1' is not a valid integer value")
                                .arg(QStringLiteral("$") + QString::fromLatin1(pair)));
        oBytes.append(static_cast<char>(value));
    }
    return true;
}

void TComPortAction::DoExecute(std::int32_t, std::int32_t)
{
    QByteArray bytes;
    // Empty data ends here, before the port manager is asked for, so such an action does not raise
    // when there is none.
    if (!DecodeData(fData, bytes))
        return;
    Ref<ISerialPortManager> ports = fInstance ? fInstance->GetSerialPortManager() : nullptr;
    if (!ports)
        throw Exception(_("%1 is not available").arg(QStringLiteral("ISerialPortManager")));
    ports->GetPort(fPort)->SendStr(bytes);
}
