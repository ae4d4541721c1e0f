#pragma once

// TSerialPortsPresenter: what the "Serial Ports" page shows and keeps, without widgets.
// One record per port name the serial-port manager offers, in its order, read from the
// configuration category "serial" (a section per port name) and written back key by key,
// so that the other keys of a port's section (its "Device") stay. The setters are the
// page's change handlers: each updates the selected port's record at once, and text that
// does not parse gives the documented fallback (9600 for the baud rate, 10240 for a
// buffer). Main thread only.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

class IConfiguration;

// One serial port's settings as the page keeps them.
struct TComPortConfig {
    std::uint8_t fPort = 0; // not used by the page
    std::int32_t BaudRate = 9600;
    std::uint8_t ByteSize = 8;
    QChar Parity = QLatin1Char('N');
    double StopBits = 1;
    std::int32_t RxBuffer = 4096;
    std::int32_t TxBuffer = 4096;

    friend bool operator==(const TComPortConfig&, const TComPortConfig&) = default;
};

class TSerialPortsPresenter {
public:
    static const QStringList& BaudRates();
    static const QStringList& ByteSizes();
    static const QStringList& Parities();
    static const QStringList& StopBitTexts();

    // The records of iPorts and the "ShowAllPorts" option from iConfig.
    void Load(const Ref<IConfiguration>& iConfig, const QStringList& iPorts);
    // Every port's six keys in order, then "ShowAllPorts".
    void Save(const Ref<IConfiguration>& iConfig) const;

    const QStringList& Ports() const { return fPorts; }
    const std::vector<TComPortConfig>& Records() const { return fRecords; }
    // -1 without ports.
    int Selected() const { return fSelected; }
    void Select(int iIndex);
    bool ShowAllPorts() const { return fShowAllPorts; }
    void SetShowAllPorts(bool iValue) { fShowAllPorts = iValue; }

    // The selected port's record as the controls show it.
    QString BaudRateText() const;
    int ByteSizeIndex() const;
    int ParityIndex() const;
    int StopBitsIndex() const;
    QString RxBufferText() const;
    QString TxBufferText() const;

    // The change handlers; nothing without a selected port.
    void SetBaudRateText(const QString& iText);
    void SetByteSizeText(const QString& iText);
    void SetParityText(const QString& iText);
    void SetStopBitsIndex(int iIndex);
    void SetRxBufferText(const QString& iText);
    void SetTxBufferText(const QString& iText);

    // "2" for 2, "1.5" for 1.5, else "1"; and the reverse ("2" and "1.5", anything else 1).
    static QString StopBitsToText(double iValue);
    static double StopBitsFromText(const QString& iText);

private:
    TComPortConfig* Current();
    const TComPortConfig* Current() const;

    QStringList fPorts;
    std::vector<TComPortConfig> fRecords;
    int fSelected = -1;
    bool fShowAllPorts = false;
};
