#pragma once

// TSerialLine: one serial line on the POSIX terminal interface (a tty device such as
// /dev/ttyS0 or /dev/ttyUSB0, or one end of a pseudo terminal). The line is set to raw
// mode; while it is open a reader thread waits for incoming bytes and hands each burst it
// reads to the data handler, on that thread.
//
// Threads: Open, Close and the setters from one thread at a time; Write from one thread at
// a time (it blocks until every byte is handed to the driver or the line fails); the
// handler runs on the reader thread and must not call Close.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

class TSerialLine {
public:
    enum class TParity { None, Odd, Even, Mark, Space };
    struct TSettings {
        std::int32_t BaudRate = 9600;
        std::int32_t DataBits = 8; // 5 to 8
        TParity Parity = TParity::None;
        std::int32_t StopBits = 1; // 1 or 2
        bool UseRTS = false; // RTS/CTS hardware handshake (any of the four options)
        bool UseDTR = false;
        bool RequireDSR = false;
        bool RequireCTS = false;
    };
    using TDataHandler = std::function<void(const QByteArray& iData)>;
    using THangUpHandler = std::function<void(const QString& iReason)>;

    TSerialLine() = default;
    ~TSerialLine();
    TSerialLine(const TSerialLine&) = delete;
    TSerialLine& operator=(const TSerialLine&) = delete;

    // Whether the path names a character device (a candidate serial line).
    static bool DeviceExists(const QString& iPath);
    // The nearest standard rate at or below iBaudRate (at least 50).
    static std::int32_t SupportedBaudRate(std::int32_t iBaudRate);

    void SetDataHandler(TDataHandler iHandler) { fHandler = std::move(iHandler); }
    // Set before Open.
    void SetHangUpHandler(THangUpHandler iHandler) { fHangUpHandler = std::move(iHandler); }
    // Applied now when open, else at the next Open.
    void SetSettings(const TSettings& iSettings);
    TSettings GetSettings() const { return fSettings; }
    // Throws std::runtime_error with the system's reason ("<path>: <reason>").
    void Open(const QString& iPath);
    void Close();
    bool IsOpen() const { return fFD >= 0; }
    // Throws std::runtime_error when the line is not open or the write fails.
    void Write(const QByteArray& iData);
    // Raises or drops the DTR line (when open; otherwise remembered for Open).
    void SetDTR(bool iValue);

private:
    void Apply();
    void ReadLoop();

    TSettings fSettings;
    TDataHandler fHandler;
    THangUpHandler fHangUpHandler;
    QString fPath;
    int fFD = -1;
    int fWakePipe[2] = { -1, -1 };
    bool fDTR = true;
    std::thread fReader;
    std::mutex fWriteLock;
};
