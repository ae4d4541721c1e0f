#pragma once

// The device functions of the audio layer, in its handle style (AudioLib.h): the
// numbered device list, initializing and freeing outputs, the buffer and update period
// settings, the output's speakers, pausing and resuming, playing a channel on an
// output, and recording.
//
// Output 0 is the "No sound" device: a silent output driven by the layer's clock
// (SilentDevice.h). Outputs 1, 2, ... and inputs 0, 1, ... are those of the back-ends
// (DeviceManager.h), the system's unless SetDeviceBackends gave others.
//
// An initialized output plays one channel at a time, normally a mixer created without
// flags::StreamDecode: play more channels through a mixer. It opens its stream on the
// first ChannelPlay, at the channel's rate and channel count, with the buffer length
// and update period set at that moment.
//
// Like the rest of the layer every function sets the calling thread's last error. The
// current output and input are the calling thread's own once it called Init, SetDevice,
// RecordInit or RecordSetDevice; before that they are the last ones initialized.
// // any thread but an audio callback

#include "platform/audiolib/Device.h"

namespace audiolib {

// Init flags (accepted; an output always opens every speaker the channel has).
namespace devinit {
    inline constexpr std::uint32_t Speakers = 0x800;
    inline constexpr std::uint32_t NoSpeaker = 0x1000;
} // namespace devinit

// Settings (SetConfig, GetConfig).
namespace config {
    inline constexpr std::uint32_t Buffer = 0; // playback buffer length in ms (100 at first)
    inline constexpr std::uint32_t UpdatePeriod
        = 1; // update period in ms (10 at first), below the buffer length
} // namespace config

// IllegalType for an unknown option; IllegalParam for a value out of range (a period
// not below the buffer length, 0).
bool SetConfig(std::uint32_t iOption, std::uint32_t iValue);
// 0xFFFFFFFF on error.
std::uint32_t GetConfig(std::uint32_t iOption);

// Replaces the back-ends (tests; a configuration that leaves some out). Frees every
// device and recording first.
void SetDeviceBackends(std::vector<std::unique_ptr<TDeviceBackend>> iBackends);

// The CPU load of the initialized outputs per back-end of the device list, in its order
// and then "Silent" (the "No sound" output): the sum of their outputs' CPULoad in percent,
// -1 for a back-end none of whose outputs has played a block yet.
std::vector<std::pair<QString, double>> GetOutputCPULoads();

// Device for a number beyond the list.
bool GetDeviceInfo(int iDevice, TDeviceInfo& oInfo);
bool RecordGetDeviceInfo(int iDevice, TDeviceInfo& oInfo);

struct TOutputInfo {
    std::uint32_t Speakers = 0; // the output's channel count
    std::uint32_t Rate = 0; // the rate given to Init (the device's own when 0 was given)
    std::uint32_t BufferMs = 0; // the settings in force
    std::uint32_t PeriodMs = 0;
};

// Initializes output iDevice at iRate (0: the device's own, else 44100) and makes it
// current. Device for no such number, Already when it is initialized.
bool Init(int iDevice, std::uint32_t iRate, std::uint32_t iFlags);
// Stops and closes the current output. Init when there is none.
bool Free();
// Makes an initialized output current (Init otherwise, Device for no such number).
bool SetDevice(int iDevice);
// The current output; -1 with Init when there is none.
int GetDevice();
bool GetInfo(TOutputInfo& oInfo);
// Resumes or pauses the current output (what it plays stays set).
bool Start();
bool Stop();

// Plays a channel on the current output. Decode for a decoding channel, NotAvailable
// when the output plays another channel, Start when it is paused, Driver with the
// driver's failure (a device that went away; a later call tries to open it again).
// iRestart moves the channel to its start first where it can seek.
bool ChannelPlay(THandle iChannel, bool iRestart);
// Stops playing a channel (the output plays silence), or stops a recording.
bool ChannelStop(THandle iChannel);

// A recording procedure: iLength bytes of float samples, one update period of the
// recording. False stops the recording. // the recording thread; must not block
using TRecordDataProc
    = bool(THandle iRecord, const void* iBuffer, std::uint32_t iLength, void* iUser);

// Initializes input iDevice and makes it current (Device, Already as with Init).
bool RecordInit(int iDevice);
// Stops its recording and closes the current input.
bool RecordFree();
bool RecordSetDevice(int iDevice);
int RecordGetDevice();
// Starts recording on the current input: iFlags' upper 16 bits give the period in ms
// (0: the update period setting). Returns the recording's handle, 0 on failure
// (NotAvailable while the input records already).
THandle RecordStart(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags,
    TRecordDataProc* iProc, void* iUser);

} // namespace audiolib
