#pragma once

// The waveform display as the other window families embed it (IWaveformStrip of the
// framework): InstallWaveformStrip makes CreateWaveformStrip hand out a waveform display,
// UninstallWaveformStrip brings back the stand-in. Main thread only.

void InstallWaveformStrip();
void UninstallWaveformStrip();
