#include "gui/config/SerialPortsPresenter.h"

#include "core/ConfigurationIntf.h"

#include <algorithm>

namespace {

const QString kCategory = QStringLiteral("serial");

std::int32_t ParsedOr(const QString& iText, std::int32_t iFallback)
{
    bool ok = false;
    const std::int32_t value = iText.trimmed().toInt(&ok);
    return ok ? value : iFallback;
}

} // namespace

const QStringList& TSerialPortsPresenter::BaudRates()
{
    static const QStringList sRates { QStringLiteral("1200"), QStringLiteral("2400"),
        QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("19200"),
        QStringLiteral("38400"), QStringLiteral("57600"), QStringLiteral("115200") };
    return sRates;
}

const QStringList& TSerialPortsPresenter::ByteSizes()
{
    static const QStringList sSizes { QStringLiteral("7"), QStringLiteral("8") };
    return sSizes;
}

const QStringList& TSerialPortsPresenter::Parities()
{
    static const QStringList sParities { QStringLiteral("N"), QStringLiteral("E"),
        QStringLiteral("O"), QStringLiteral("M"), QStringLiteral("S") };
    return sParities;
}

const QStringList& TSerialPortsPresenter::StopBitTexts()
{
    static const QStringList sTexts { QStringLiteral("1"), QStringLiteral("1.5"),
        QStringLiteral("2") };
    return sTexts;
}

QString TSerialPortsPresenter::StopBitsToText(double iValue)
{
    if (iValue == 2)
        return QStringLiteral("2");
    if (iValue == 1.5)
        return QStringLiteral("1.5");
    return QStringLiteral("1");
}

double TSerialPortsPresenter::StopBitsFromText(const QString& iText)
{
    if (iText == QLatin1String("2"))
        return 2;
    if (iText == QLatin1String("1.5"))
        return 1.5;
    return 1;
}

void TSerialPortsPresenter::Load(const Ref<IConfiguration>& iConfig, const QStringList& iPorts)
{
    fPorts = iPorts;
    fRecords.clear();
    for (const QString& port : fPorts) {
        TComPortConfig record;
        if (iConfig) {
            record.BaudRate
                = iConfig->ReadInteger(kCategory, port, QStringLiteral("BaudRate"), 9600);
            record.ByteSize = static_cast<std::uint8_t>(
                iConfig->ReadInteger(kCategory, port, QStringLiteral("ByteSize"), 8));
            const QString parity = iConfig->ReadString(
                kCategory, port, QStringLiteral("Parity"), QStringLiteral("N"));
            record.Parity = parity.isEmpty() ? QLatin1Char('N') : parity.at(0);
            record.StopBits = StopBitsFromText(iConfig->ReadString(
                kCategory, port, QStringLiteral("StopBits"), QStringLiteral("1")));
            record.RxBuffer
                = iConfig->ReadInteger(kCategory, port, QStringLiteral("RxBuffer"), 4096);
            record.TxBuffer
                = iConfig->ReadInteger(kCategory, port, QStringLiteral("TxBuffer"), 4096);
        }
        fRecords.push_back(record);
    }
    fShowAllPorts = iConfig
        && iConfig->ReadOnOff(
            kCategory, QStringLiteral("Options"), QStringLiteral("ShowAllPorts"), false);
    fSelected = fRecords.empty() ? -1 : 0;
}

void TSerialPortsPresenter::Save(const Ref<IConfiguration>& iConfig) const
{
    if (!iConfig)
        return;
    for (std::size_t i = 0; i < fRecords.size(); ++i) {
        const QString& port = fPorts[static_cast<qsizetype>(i)];
        const TComPortConfig& r = fRecords[i];
        iConfig->WriteInteger(kCategory, port, QStringLiteral("BaudRate"), r.BaudRate);
        iConfig->WriteInteger(kCategory, port, QStringLiteral("ByteSize"), r.ByteSize);
        iConfig->WriteString(kCategory, port, QStringLiteral("Parity"), QString(r.Parity));
        iConfig->WriteString(
            kCategory, port, QStringLiteral("StopBits"), StopBitsToText(r.StopBits));
        iConfig->WriteInteger(kCategory, port, QStringLiteral("RxBuffer"), r.RxBuffer);
        iConfig->WriteInteger(kCategory, port, QStringLiteral("TxBuffer"), r.TxBuffer);
    }
    iConfig->WriteOnOff(
        kCategory, QStringLiteral("Options"), QStringLiteral("ShowAllPorts"), fShowAllPorts);
}

void TSerialPortsPresenter::Select(int iIndex)
{
    if (iIndex >= 0 && iIndex < static_cast<int>(fRecords.size()))
        fSelected = iIndex;
}

TComPortConfig* TSerialPortsPresenter::Current()
{
    return fSelected >= 0 ? &fRecords[static_cast<std::size_t>(fSelected)] : nullptr;
}

const TComPortConfig* TSerialPortsPresenter::Current() const
{
    return fSelected >= 0 ? &fRecords[static_cast<std::size_t>(fSelected)] : nullptr;
}

QString TSerialPortsPresenter::BaudRateText() const
{
    return Current() ? QString::number(Current()->BaudRate) : QString();
}

int TSerialPortsPresenter::ByteSizeIndex() const
{
    if (!Current())
        return -1;
    return std::max<int>(0, ByteSizes().indexOf(QString::number(Current()->ByteSize)));
}

int TSerialPortsPresenter::ParityIndex() const
{
    if (!Current())
        return -1;
    return std::max<int>(0, Parities().indexOf(QString(Current()->Parity)));
}

int TSerialPortsPresenter::StopBitsIndex() const
{
    if (!Current())
        return -1;
    return static_cast<int>(StopBitTexts().indexOf(StopBitsToText(Current()->StopBits)));
}

QString TSerialPortsPresenter::RxBufferText() const
{
    return Current() ? QString::number(Current()->RxBuffer) : QString();
}

QString TSerialPortsPresenter::TxBufferText() const
{
    return Current() ? QString::number(Current()->TxBuffer) : QString();
}

void TSerialPortsPresenter::SetBaudRateText(const QString& iText)
{
    if (TComPortConfig* r = Current())
        r->BaudRate = ParsedOr(iText, 9600);
}

void TSerialPortsPresenter::SetByteSizeText(const QString& iText)
{
    if (TComPortConfig* r = Current())
        r->ByteSize = static_cast<std::uint8_t>(ParsedOr(iText, r->ByteSize));
}

void TSerialPortsPresenter::SetParityText(const QString& iText)
{
    if (TComPortConfig* r = Current(); r && !iText.isEmpty())
        r->Parity = iText.at(0);
}

void TSerialPortsPresenter::SetStopBitsIndex(int iIndex)
{
    if (TComPortConfig* r = Current())
        r->StopBits = iIndex == 2 ? 2 : (iIndex == 1 ? 1.5 : 1);
}

void TSerialPortsPresenter::SetRxBufferText(const QString& iText)
{
    if (TComPortConfig* r = Current())
        r->RxBuffer = ParsedOr(iText, 10240);
}

void TSerialPortsPresenter::SetTxBufferText(const QString& iText)
{
    if (TComPortConfig* r = Current())
        r->TxBuffer = ParsedOr(iText, 10240);
}
