#pragma once

// TK8055Library: the calls of the experiment boards' library. Up to four boards are told
// apart by their card address (0 to 3, set by jumpers on the board); every call but
// OpenDevice works on the current board, the one of the last OpenDevice or
// SetCurrentDevice. Digital outputs are numbered 1 to 8, analogue outputs 1 and 2 (values
// 0 to 255), digital inputs 1 to 5 (bit i - 1 of ReadAllDigital); other numbers do nothing.
//
// Threads: none of its own and no lock: the callers serialise every group of calls that
// starts with SetCurrentDevice.

#include <cstdint>

class TK8055Library {
public:
    virtual ~TK8055Library() = default;

    // The address when the board is found and opened (it becomes the current board),
    // else -1.
    virtual std::int32_t OpenDevice(std::int32_t iAddress) = 0;
    // Closes the current board.
    virtual void CloseDevice() = 0;
    // The address when that board is open, else -1 (and no board is current).
    virtual std::int32_t SetCurrentDevice(std::int32_t iAddress) = 0;
    // The five digital inputs. The output calls throw std::runtime_error when the board
    // does not answer, as does this one.
    virtual std::int32_t ReadAllDigital() = 0;
    virtual void SetDigitalChannel(std::int32_t iChannel) = 0;
    virtual void ClearDigitalChannel(std::int32_t iChannel) = 0;
    virtual void ClearAllDigital() = 0;
    virtual void OutputAnalogChannel(std::int32_t iChannel, std::int32_t iValue) = 0;
};
