#pragma once

// How a window waits for slow work (a request over the network) without running it on the
// main thread: the work runs on a thread of its own while the main thread serves its event
// loop (no user input meanwhile), so the window repaints; what the work threw is thrown
// again here. Main thread.

#include <QString>

#include <functional>

void RunOffGuiThread(const QString& iThreadName, const std::function<void()>& iWork);
