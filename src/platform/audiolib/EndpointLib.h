#pragma once

// Endpoint functions of the audio layer, in its handle style (AudioLib.h): the sinks
// and sources of the PulseAudio server (PULSE_SERVER, else the user's) as numbered
// endpoints that play a decoding channel or record into a push stream, each opened on
// its own, with notifications when endpoints come, go or become the default.
//
// Numbers: every sink and source seen in this process keeps its number from the first
// listing on (outputs and inputs share one numbering, in the order first seen), also
// while it is gone and after it comes back; a gone endpoint is listed without
// devflag::Enabled. The sinks' monitors are inputs with devflag::Loopback.
//
// An output pulls its channel (a decoding channel, normally a mixer) in the server's
// event thread; an input pushes what it records into a push stream (CreatePushStream)
// in whole update periods. Neither callback allocates, locks or does I/O. A shared
// endpoint is opened in the endpoint's own format when Init gives rate and channels
// 0 (the channel's format is then used), in the given format otherwise; the server
// converts between the two. "Exclusive" opens in exactly the format given; the server
// offers no exclusive access to a sink, so other clients still play beside it.
//
// Notifications come on a thread of the layer's own ("EndpointWatch"), never on the
// server's event thread: an endpoint came (Enabled), went (Disabled), an open endpoint
// failed (Fail), or the server's default sink or source changed (DefOutput,
// DefInput). The procedure should only post a message.
//
// Like the rest of the layer every function sets the calling thread's last error:
// Device for a number that is not listed, Init for an endpoint not initialized, Already
// for one initialized, NotAvailable for one that is gone, Driver with the server's
// refusal, Handle for a channel that does not exist. // any thread but a callback

#include "platform/audiolib/Device.h"

#include <cstdint>

namespace audiolib {

// EndpointInit flags.
namespace endpointinit {
    inline constexpr std::uint32_t Exclusive = 0x1; // the format given, as it is
    inline constexpr std::uint32_t AutoFormat = 0x2; // accepted; formats are always converted
    inline constexpr std::uint32_t Event = 0x10; // accepted; the server always drives
    inline constexpr std::uint32_t Raw = 0x80; // accepted; the server has no enhancements
} // namespace endpointinit

// Notification codes.
namespace endpointnotify {
    inline constexpr std::uint32_t Enabled = 0;
    inline constexpr std::uint32_t Disabled = 1;
    inline constexpr std::uint32_t DefOutput = 2;
    inline constexpr std::uint32_t DefInput = 3;
    inline constexpr std::uint32_t Fail = 0x100;
} // namespace endpointnotify

struct TEndpointInfo {
    QString Name; // the description the server shows
    QString Id; // the sink's or source's name
    std::uint32_t Flags = 0; // devflag: Enabled, Default, Input, Loopback
    std::uint32_t MixRate = 0; // the endpoint's own format
    std::uint32_t MixChannels = 0;
};

// What an initialized endpoint runs at.
struct TEndpointStreamInfo {
    std::uint32_t Rate = 0;
    std::uint32_t Channels = 0;
};

// Lists the server's endpoints again for iDevice 0 and for a number not listed yet.
// Device for a number beyond the list.
bool EndpointGetDeviceInfo(int iDevice, TEndpointInfo& oInfo);

using TEndpointNotifyProc = void(std::uint32_t iNotify, int iDevice, void* iUser);
// Sets the notification procedure (nullptr: none). Returns once a procedure set before
// no longer runs.
bool EndpointSetNotify(TEndpointNotifyProc* iProc, void* iUser);

// Opens endpoint iDevice, stopped, at iRate and iChannels (0: the channel's format),
// with the buffer length and update period in seconds (0: 50 ms and 10 ms). An output
// plays iChannel, a decoding channel; an input records into iChannel, a push stream.
// Format when the channel does not fit.
bool EndpointInit(int iDevice, std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags,
    float iBufferSeconds, float iPeriodSeconds, THandle iChannel);
bool EndpointGetInfo(int iDevice, TEndpointStreamInfo& oInfo);
bool EndpointStart(int iDevice);
// Stops pulling or recording; iReset drops what the server buffered.
bool EndpointStop(int iDevice, bool iReset);
// Stops and closes the endpoint.
bool EndpointFree(int iDevice);

} // namespace audiolib
