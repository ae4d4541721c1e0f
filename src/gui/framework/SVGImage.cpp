#include "gui/framework/SVGImage.h"

#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

TSVGImage::TSVGImage(const QByteArray& iSource, bool iGrey)
    : fSource(iSource)
    , fGrey(iGrey)
    , fRenderer(std::make_unique<QSvgRenderer>(iSource))
{
}

TSVGImage::~TSVGImage() = default;

bool TSVGImage::IsValid() const
{
    return fRenderer->isValid();
}

QImage TSVGImage::Render(int iPixels, qreal iDevicePixelRatio) const
{
    const int side = std::max(1, static_cast<int>(std::lround(iPixels * iDevicePixelRatio)));
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (fRenderer->isValid()) {
        QPainter painter(&image);
        // Keep the drawing's proportions, centred in the square.
        QSizeF size = fRenderer->defaultSize();
        if (size.isEmpty())
            size = QSizeF(side, side);
        size.scale(side, side, Qt::KeepAspectRatio);
        fRenderer->render(&painter,
            QRectF((side - size.width()) / 2, (side - size.height()) / 2, size.width(),
                size.height()));
    }
    if (fGrey) {
        for (int y = 0; y < side; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < side; ++x) {
                const int g = qGray(line[x]); // premultiplied channels stay premultiplied
                line[x] = qRgba(g, g, g, qAlpha(line[x]));
            }
        }
    }
    image.setDevicePixelRatio(iDevicePixelRatio);
    return image;
}
