#pragma once

// The GUI thread: the main thread of a windowed program (its application object is a
// QGuiApplication or a QApplication). Windows run there, so engine objects keep their
// work off it: an update that the GUI thread ends hands its follow-up to the object's own
// thread instead of running it. Headless programs (a QCoreApplication, or none) have no
// GUI thread. Any thread may ask.

bool IsGUIThread();
