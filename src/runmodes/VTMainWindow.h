#pragma once

// TVTMainWindow: the voice-tracking run mode ("vt"), so that another program can have a
// voice track recorded for a playlist: "-mode vt <playlist>" opens the playlist, runs the
// recorder between its first two items (either may be missing) and, on SAVE, writes the
// playlist with the voice track inserted to the file named by the argument followed by
// "-vt.qvp" (the input stays as it was). The exit code is 1 when a voice track was saved,
// else 0 (cancel, a wrong argument count, an unreadable playlist: a message says which).
// Main thread.

#include "app/startup/BaseMainWindow.h"

class TVTMainWindow : public TBaseMainWindow {
public:
    using TBaseMainWindow::TBaseMainWindow;
    int Run(const QStringList& iParameters) override;
};

// The built class of the run mode (derived from the declared one).
extern const TMainWindowClassInfo TBuiltVTMainWindowClass;
