#pragma once

// Channel-level drivers of the audio layer, in its handle style (AudioLib.h), on JACK:
// driver n is a JACK server (driver 0 the one JACK_DEFAULT_SERVER names, else the
// default server; further ones those SetDriverServers adds), listed whether it runs
// or not, as installed drivers are: only opening one asks the server.
// Its channels are the server's physical ports: outputs are the playback ports,
// inputs the capture ports, numbered from 0 in the server's order.
//
// The process has one client of each server ("Quorvane"), made on first use and kept:
// opening and closing clients in quick succession can hang inside the JACK library.
// DriverInit opens the driver on it; DriverStart registers one port per enabled
// channel, connects each to its physical port and activates the client; DriverStop and
// DriverFree deactivate it and drop the ports again. In
// the server's process callback the joined outputs pull one decoding channel (normally
// a mixer) whose channel i plays on the i-th enabled output, and the joined inputs push
// into one push stream whose channel i comes from the i-th enabled input. The callback
// never allocates, locks or does I/O; a channel busy in another thread gives silence.
// The channels' rate must be the server's (Format otherwise).
//
// Like the rest of the layer every function sets the calling thread's last error:
// Device for a driver that is not listed or does not answer, Init for one not opened,
// Already for one opened or started, Format, Handle, Driver with the server's refusal.
// // any thread but the process callback

#include "platform/audiolib/AudioLib.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace audiolib {

struct TDriverInfo {
    QString Name; // "JACK: " + the server's name
    QString Driver; // the server's name
};

struct TDriverChannelsInfo {
    std::uint32_t Outputs = 0;
    std::uint32_t Inputs = 0;
    std::uint32_t Rate = 0;
    std::uint32_t BufferFrames = 0;
};

// What a started driver plays and records.
struct TDriverLayout {
    std::vector<int> Outputs; // enabled output channels, in the order of the channel's channels
    THandle OutputChannel = 0; // a decoding channel of Outputs.size() channels; 0: none
    std::vector<int> Inputs;
    THandle InputChannel = 0; // a push stream of Inputs.size() channels; 0: none
};

// Adds servers after the default one (tests, a configuration). Any thread.
void SetDriverServers(const QStringList& iServers);

// Device for a number beyond the list. Does not ask the server.
bool DriverGetDeviceInfo(int iDriver, TDriverInfo& oInfo);
// Opens the driver; Device when its server does not answer.
bool DriverInit(int iDriver);
bool DriverFree(int iDriver);
bool DriverGetInfo(int iDriver, TDriverChannelsInfo& oInfo);
// The name of a channel (its physical port's full name).
bool DriverChannelGetName(int iDriver, bool iInput, int iChannel, QString& oName);
bool DriverStart(int iDriver, const TDriverLayout& iLayout);
bool DriverStop(int iDriver);
// Whether the driver runs.
bool DriverIsStarted(int iDriver);
// The DSP load the servers of the started drivers report, in percent (the highest of
// them); -1 while no driver is started. Any thread.
double DriverGetCPULoad();
// The name of the process's client on the driver's server, which its ports carry
// ("Quorvane", or as the server renamed it).
bool DriverGetClientName(int iDriver, QString& oName);

} // namespace audiolib
