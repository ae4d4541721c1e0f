#pragma once

// Small drawing routines shared by the windows: the busy spinner, centred and outlined
// text, a colour's perceived brightness, the album-art picture of an item and the
// instance's icon text as a small image. Main thread only (the album art may be made on
// any thread: it uses QImage only).

#include "core/Interface.h"
#include "core/TextRoutines.h"

#include <QByteArray>
#include <QString>

class IInstanceData;
class IPlaylistItem;
class QImage;
class QPainter;
class QPoint;
class QRect;

// Twelve spokes around the centre, their grey levels turning with the phase.
void DrawBusySpinner(QPainter& iPainter, const QPoint& iCentre, int iRadius, int iPhase);
// The text's extent centred in the rectangle (halves rounded toward zero).
void DrawTextCentered(QPainter& iPainter, const QRect& iRect, const QString& iText);
// The text as a path stroked with the pen and filled with the brush; iX, iY is the top
// left of its extent.
void DrawOutlinedText(QPainter& iPainter, int iX, int iY, const QString& iText);
// sqrt(0.299 R² + 0.587 G² + 0.114 B²).
float ColorBrightness(TColor iColor);

// The item's picture (its icon data, else its icon file under the instance's icon
// folder, else iFallback) fitted centred into an iSize square, grey when asked. False,
// with oPicture untouched, when nothing could be loaded; a picture that cannot be decoded
// gives false too.
bool RenderItemAlbumArt(const Ref<IInstanceData>& iInstance, QImage& oPicture,
    const Ref<IPlaylistItem>& iItem, bool iGrey, int iSize, const QByteArray& iFallback);

// The instance's icon text (the "-icontext" argument) drawn on a 16 x 16 image for the
// window icon's overlay: "IconTransparentColor" of "gui"/"Instance" as the ground, bold
// black text shrunk until it fits (or the configured font "Icon"). A null image for an
// instance without icon text.
QImage CreateOverlayIconImage(const Ref<IInstanceData>& iInstance);
