#pragma once

// The timeline strip below a waveform: ticks and time labels at a whole step (milliseconds,
// seconds or minutes that divide their next unit, or whole hours) wide enough for a label
// and a half, and the current position as a line. Drawn into an image the control keeps;
// GUI thread.

#include <QImage>
#include <QString>

class ISkinManager;
class TWaveformSkin;

// The step between two labels and the format of a label.
struct TTimelineStep {
    double Seconds = 0; // 0: no labels
    QString Format;
};

// The step for labels iLabelWidth pixels wide at iResolution pixels per second.
TTimelineStep TimelineStep(int iLabelWidth, double iResolution);

class TWaveformTimelineBitmap {
public:
    // The height of "0" in the skin's timeline font plus 4 pixels; the width is the
    // control's.
    void AdjustHeight(const TWaveformSkin& iSkin, int iWidth);
    void SetSize(int iWidth, int iHeight);
    // The whole strip in the timeline background (iActive) or the inactive colour.
    void DrawEmpty(const TWaveformSkin& iSkin, ISkinManager& iSkinManager, bool iActive);
    // Labels count from iPlaybackOffset seconds; iCurrentPosition (timeline seconds, negative
    // for none) is drawn as a line; iDrawOffset is the pixel of the timeline at x 0.
    void DrawTimeline(const TWaveformSkin& iSkin, ISkinManager& iSkinManager,
        double iPlaybackOffset, double iCurrentPosition, int iDrawOffset, double iResolution);

    const QImage& Image() const { return fImage; }
    int Height() const { return fImage.height(); }
    int Width() const { return fImage.width(); }

private:
    QImage fImage;
};
