#pragma once

// TK8055HidLibrary: the experiment boards' library over USB HID. A board with card address
// a is the HID device 10CF:5500 + a. It takes output reports of eight bytes (command 5,
// the digital outputs as a bit mask, analogue output 1, analogue output 2) and sends input
// reports of eight bytes whose first byte holds the digital inputs 1 to 5 in bits 4, 5, 0,
// 6 and 7. Every output call sends all outputs, as this side keeps them; reading takes the
// newest report the board has sent, waiting a little for one when none is queued.
//
// Threads: as TK8055Library.

#include "platform/k8055/K8055Library.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class THIDDevice;

class TK8055HidLibrary : public TK8055Library {
public:
    static constexpr std::uint16_t VendorID = 0x10CF;
    static constexpr std::uint16_t FirstProductID = 0x5500;
    static constexpr int MaxBoards = 4;
    // How long a read waits for a report when none is queued.
    static constexpr int ReadTimeout = 100;

    // Opens the board with the address (null and the reason when it cannot).
    using TOpener = std::function<std::unique_ptr<THIDDevice>(std::int32_t, QString&)>;

    // Without an opener the boards are the attached HID devices.
    explicit TK8055HidLibrary(TOpener iOpener = {});
    ~TK8055HidLibrary() override;

    std::int32_t OpenDevice(std::int32_t iAddress) override;
    void CloseDevice() override;
    std::int32_t SetCurrentDevice(std::int32_t iAddress) override;
    std::int32_t ReadAllDigital() override;
    void SetDigitalChannel(std::int32_t iChannel) override;
    void ClearDigitalChannel(std::int32_t iChannel) override;
    void ClearAllDigital() override;
    void OutputAnalogChannel(std::int32_t iChannel, std::int32_t iValue) override;

    // The input bits of a report's first byte as the mask of inputs 1 to 5, and back.
    static std::int32_t InputsOfReport(std::uint8_t iByte);
    static std::uint8_t ReportOfInputs(std::int32_t iMask);

private:
    struct TBoard {
        std::unique_ptr<THIDDevice> Device;
        std::uint8_t Digital = 0;
        std::array<std::uint8_t, 2> Analog {};
        std::int32_t Inputs = 0;
    };

    TBoard* Current();
    void SendOutputs(TBoard& iBoard);

    TOpener fOpener;
    std::array<TBoard, MaxBoards> fBoards;
    std::int32_t fCurrent = -1;
};
