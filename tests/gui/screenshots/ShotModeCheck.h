#pragma once

// Whether a window follows the light and dark modes, from its three pictures: made light
// ("<name>-light.png"), made dark ("-dark.png") and switched from light to dark while shown
// ("-light-to-dark.png"). The switched picture must look as the one made dark, and the
// dark one must not keep the light one's colours, each but for a share of the pixels
// that the window's clocks, temporary paths, live meters or colours of its own explain
// (a table in ShotModeCheck.cpp, a default for the rest). Pixels count as alike when no
// channel differs by more than a small step (gradients and smoothing differ slightly);
// pictures of different sizes are not compared.

#include <QString>

class QImage;

// The percentage of pixels of iA and iB that are alike; -1 when their sizes differ.
double AlikePercent(const QImage& iA, const QImage& iB);

// Empty when the shot's pictures in iFolder pass (or some are missing), else why not.
QString CheckShotModes(const QString& iFolder, const QString& iName);
