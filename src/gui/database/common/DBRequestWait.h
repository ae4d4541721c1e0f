#pragma once

// How a database window waits for a request without running it on the main thread: the
// work runs on a thread of its own while the main thread serves its event loop (no user
// input meanwhile), so the window repaints and its progress shows; what the work threw is
// thrown again here. Main thread.

#include <QString>

#include <functional>

void RunRequestOffGuiThread(const QString& iThreadName, const std::function<void()>& iWork);
