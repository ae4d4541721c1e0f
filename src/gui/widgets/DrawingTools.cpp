/*
 * Independent drawing helpers that share no state; only the overlay icon builds on another of
 * them, DrawTextCentered. The text helpers use the font, pen and brush already set on the caller's
 * painter. The two image makers draw into an image of their own and hand it over when finished.
 * The album art reports failure, exceptions included, through its result, while the overlay icon
 * falls back to built-in colours and font where nothing is configured.
 */
#include "gui/widgets/DrawingTools.h"

#include "gui/framework/QtColor.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/FontData.h"
#include "core/InstanceDataIntf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

void DrawBusySpinner(QPainter& iPainter, const QPoint& iCentre, int iRadius, int iPhase)
{
    iPainter.save();
    iPainter.setBrush(Qt::SolidPattern);
    // One pixel up to a radius of 11, two from 12.
    const int width = std::max(1, iRadius / 6);
    for (int i = 0; i < 12; ++i) {
        // The double remainder keeps negative phases in range: phase -1 gives spoke 0 the step 11,
        // grey 11 * 12 + 32 = 164. The levels run from 32 to 164.
        const int grey = (((((iPhase + i) % 12 + 12) % 12) * 12) + 32) & 255;
        iPainter.setPen(QPen(QColor(grey, grey, grey), width));
        // Spoke 0 points right and spoke 3 up, since y grows downwards. Raising the phase by one
        // gives each spoke the level its next one had, so the pattern turns clockwise.
        const double angle = (12.0 - i) / 12.0 * 2 * std::numbers::pi;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        // Each spoke runs from half the radius to the full radius, leaving the middle free.
        iPainter.drawLine(QPoint(static_cast<int>(std::lround(iCentre.x() + c * iRadius / 2.0)),
                              static_cast<int>(std::lround(iCentre.y() + s * iRadius / 2.0))),
            QPoint(static_cast<int>(std::lround(iCentre.x() + c * iRadius)),
                static_cast<int>(std::lround(iCentre.y() + s * iRadius))));
    }
    iPainter.restore();
}

void DrawTextCentered(QPainter& iPainter, const QRect& iRect, const QString& iText)
{
    const QFontMetrics metrics(iPainter.font());
    const int width = metrics.horizontalAdvance(iText);
    const int height = metrics.height();
    // Text wider than the rectangle starts left of it: 21 pixels in 16 give an offset of -2.
    const int x = iRect.left() + (iRect.width() - width) / 2;
    const int y = iRect.top() + (iRect.height() - height) / 2;
    iPainter.drawText(QRect(x, y, width, height), Qt::AlignLeft | Qt::AlignTop, iText);
}

void DrawOutlinedText(QPainter& iPainter, int iX, int iY, const QString& iText)
{
    const QFontMetrics metrics(iPainter.font());
    QPainterPath path;
    // addText expects the baseline, so the ascent is added to turn the top edge into it: top 10
    // with ascent 12 gives baseline 22.
    path.addText(iX, iY + metrics.ascent(), iPainter.font(), iText);
    const Qt::BGMode mode = iPainter.backgroundMode();
    iPainter.setBackgroundMode(Qt::TransparentMode);
    iPainter.drawPath(path);
    iPainter.setBackgroundMode(mode);
}

// The weights add up to 1, so the result runs from 0 for black to 255 for white; pure green gives
// about 195 and pure blue about 86.
float ColorBrightness(TColor iColor)
{
    const QColor color = ToQColor(iColor);
    return static_cast<float>(std::sqrt(0.299 * color.red() * color.red()
        + 0.587 * color.green() * color.green() + 0.114 * color.blue() * color.blue()));
}

bool RenderItemAlbumArt(const Ref<IInstanceData>& iInstance, QImage& oPicture,
    const Ref<IPlaylistItem>& iItem, bool iGrey, int iSize, const QByteArray& iFallback)
{
    try {
        QString filename;
        QByteArray data;
        // Only the two values are fetched between BeginRead and EndRead; loading and scaling come
        // after. EndRead must run on an exception too, hence the inner catch, which passes the
        // exception on to the outer one.
        iItem->BeginRead();
        try {
            filename = iItem->GetIconFilename();
            data = iItem->GetIconData();
        } catch (...) {
            iItem->EndRead();
            throw;
        }
        iItem->EndRead();
        QImage picture;
        bool loaded = false;
        // The first source that is not empty decides. Icon data that fails to decode gives false
        // and does not fall through to the file or iFallback.
        if (!data.isEmpty()) {
            loaded = picture.loadFromData(data);
        } else if (!filename.isEmpty()) {
            // Relative names are under the icon folder; both separators are read.
            const QString name = QString(filename).replace(u'\\', u'/');
            const QString path = QFileInfo(name).isAbsolute()
                ? name
                : QDir(iInstance->GetIconFolder()).filePath(name);
            loaded = picture.load(path);
        } else if (!iFallback.isEmpty()) {
            loaded = picture.loadFromData(iFallback);
        }
        if (!loaded || picture.isNull() || iSize <= 0)
            return false;
        if (iGrey)
            picture = picture.convertToFormat(QImage::Format_Grayscale8);
        // A 400 x 200 picture with iSize 100 becomes 100 x 50 and is drawn 25 pixels down, with
        // transparent bands above and below.
        const QImage scaled
            = picture.scaled(iSize, iSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QImage square(iSize, iSize, QImage::Format_ARGB32_Premultiplied);
        square.fill(Qt::transparent);
        QPainter painter(&square);
        painter.drawImage((iSize - scaled.width()) / 2, (iSize - scaled.height()) / 2, scaled);
        painter.end();
        // Assigned only here, after everything has succeeded, so a failure leaves the caller's
        // picture as it was.
        oPicture = square;
        return true;
    } catch (...) {
        return false;
    }
}

QImage CreateOverlayIconImage(const Ref<IInstanceData>& iInstance)
{
    const QString text = iInstance->GetIconText();
    if (text.isEmpty())
        return {};
    const Ref<IConfiguration> config = iInstance->GetConfig();
    const QString category = QStringLiteral("gui");
    const QString section = QStringLiteral("Instance");
    // Without a configuration the ground is white, the same as the default for a missing entry.
    const TColor ground = config
        ? config->ReadColor(category, section, QStringLiteral("IconTransparentColor"), 0xFFFFFF)
        : 0xFFFFFF;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(ToQColor(ground));
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setPointSize(11);
    // Steps down from 11 points until the text is at most 16 pixels wide. The last step is from 6
    // to 5, where it stops even if the text is still too wide.
    while (QFontMetrics(font).horizontalAdvance(text) > 16 && font.pointSize() >= 6)
        font.setPointSize(font.pointSize() - 1);
    QColor color(Qt::black);
    if (config
        && !config->ReadString(category, section, QStringLiteral("IconFontName"), {}).isEmpty()) {
        // Starts from the fitted font in black. A configured font is then used at its own size,
        // with no further shrinking.
        TFontData data { font.family(), font.pointSize(), fsBold, 0 };
        config->ReadFont(category, section, QStringLiteral("Icon"), data);
        font = QFont(data.Name, data.Size);
        font.setBold(data.Style & fsBold);
        font.setItalic(data.Style & fsItalic);
        font.setUnderline(data.Style & fsUnderline);
        font.setStrikeOut(data.Style & fsStrikeOut);
        color = ToQColor(data.Color);
    }
    painter.setFont(font);
    painter.setPen(color);
    DrawTextCentered(painter, image.rect(), text);
    painter.end();
    return image;
}
