#pragma once

// The audio engine's configuration forms for the class factory: the pages "Audio
// Settings\General", "Audio Settings\DirectSound", "Audio Settings\WASAPI" and "Audio
// Settings\ASIO", the output file format dialog of file encoder settings and the dialogs
// of the sound-processing plugins. The run modes that edit the configuration install this
// call. Main thread only.

class IFactory;

void RegisterAudioConfigClasses(IFactory& iFactory);
