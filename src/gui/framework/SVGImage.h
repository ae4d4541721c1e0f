#pragma once

// One icon as the SVG cache hands it out: its SVG text, drawn in colour or grey-scaled,
// at any size. Made and used on the GUI thread.

#include <QByteArray>
#include <QImage>

#include <memory>

class QSvgRenderer;

class TSVGImage {
public:
    TSVGImage(const QByteArray& iSource, bool iGrey);
    ~TSVGImage();
    TSVGImage(const TSVGImage&) = delete;
    TSVGImage& operator=(const TSVGImage&) = delete;

    // Whether the text is an SVG drawing Qt can render.
    bool IsValid() const;
    bool IsGrey() const { return fGrey; }
    const QByteArray& Source() const { return fSource; }
    // The drawing scaled into a transparent square of iPixels (times the pixel ratio).
    QImage Render(int iPixels, qreal iDevicePixelRatio = 1) const;

private:
    QByteArray fSource;
    bool fGrey;
    std::unique_ptr<QSvgRenderer> fRenderer;
};
