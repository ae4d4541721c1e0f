#pragma once

// How the audio device lists and routings become services of the central instance, and
// how the routing assignments reach the configuration.
//
// The instance creates the playback list, the record list, the playback routing and the
// record routing in this order (each list reads its device history as it is created);
// then SetUpInstanceRoutings adds the default nodes ("Default" and "DefaultPFL" for
// playback, "Default" for recording) and loads both assignments from "devices",
// sections "Playback" and "Recording". SaveRoutingAssignments writes them back, and the
// configuration program then calls SaveHistory on both lists.
//
// Main thread, while the instance is created or the configuration is saved.

#include "core/Interface.h"

class IInstanceData;
class TInstanceServices;

// The four services, in this order, into the instance's service table; the last one's
// SetUp step runs SetUpInstanceRoutings.
void InstallAudioRoutingServices(TInstanceServices& ioServices);
// The default nodes and the stored assignments of the instance's two routings.
void SetUpInstanceRoutings(const Ref<IInstanceData>& iInstance);
// Replaces "devices"/"Playback" and "devices"/"Recording" by the two assignments.
void SaveRoutingAssignments(const Ref<IInstanceData>& iInstance);
// One error in the system log for each playback node whose own assignment names a device
// that is not there (a sound card gone since the configuration was saved), with the device
// that plays in its place; so the start's errors say that the station is not on its card.
void LogMissingPlaybackDevices(const Ref<IInstanceData>& iInstance);
