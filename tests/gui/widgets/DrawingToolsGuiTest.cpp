// The drawing tools measured on images, and the ON AIR prompt answered as a user would.

#include "support/PlaylistStorageFactory.h"
#include "../GuiApplication.h"
#include "../ModalAnswer.h"

#include "gui/widgets/DrawingTools.h"
#include "gui/framework/GUIPrompts.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// An instance whose answers are public fields, so that a test can change the icon text or the
// options and read back the ON AIR flag.
class TToolsInstance : public TGuiInstance {
public:
    QString GetIconText() override { return fIconText; }
    // Icon file names are relative to the instance's temporary root, where the tests write their
    // pictures.
    QString GetIconFolder() override { return fRoot.Path(); }
    TGlobalOptions GetOptions() override { return fOptions; }
    void SetOnAir(bool iValue) override { fOnAir = iValue; }

    QString fIconText;
    TGlobalOptions fOptions;
    bool fOnAir = false;
};

class DrawingToolsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    DrawingToolsTest()
        : fFactory(&fInstance)
    {
        // The factory needs the instance's address and the instance needs the factory, so the
        // second link is made once both exist.
        fInstance.UseFactory(&fFactory);
    }

    // Encodes a picture of one colour as PNG in memory; the bytes serve as icon data, as a file's
    // content or as the fallback picture.
    static QByteArray Png(int iWidth, int iHeight, QColor iColor)
    {
        QImage image(iWidth, iHeight, QImage::Format_ARGB32);
        image.fill(iColor);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    Ref<IPlaylistItem> Item() { return fFactory.CreatePlaylistItemFromFile("/a.mp3", {}, {}); }

    // Declared ahead of the factory, which holds its address: members are built in this order and
    // destroyed in reverse.
    TToolsInstance fInstance;
    TStorageFactory fFactory;
};

TEST_F(DrawingToolsTest, SpinnerSpokesTurnWithThePhase)
{
    // Phase 13 must look like phase 1, since the phase wraps after 12 steps.
    for (int phase : { 0, 1, 13 }) {
        QImage image(40, 40, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DrawBusySpinner(painter, QPoint(20, 20), 16, phase);
        painter.end();
        // Spoke 0 points right, spoke 3 up.
        const int p = phase % 12;
        // Both points lie 12 pixels from the centre, within the radius of 16. For phase 13, p is
        // 1: the right spoke has 1 * 12 + 32 = 44 and the upper one (1 + 3) * 12 + 32 = 80.
        EXPECT_EQ(qRed(image.pixel(32, 20)), ((p * 12) + 32) & 255) << phase;
        EXPECT_EQ(qRed(image.pixel(20, 8)), ((((p + 3) % 12) * 12) + 32) & 255) << phase;
        EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255)) << "the hub stays free";
    }
}

TEST_F(DrawingToolsTest, OutlinedTextLeavesTheGroundTransparent)
{
    QImage image(80, 30, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::red);
    painter.setBrush(Qt::blue);
    // An opaque green background would fill the box behind ordinary text. No pixel may be fully
    // green, so the drawing has to turn this mode off and, as checked below, put it back.
    painter.setBackground(Qt::green);
    painter.setBackgroundMode(Qt::OpaqueMode);
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    DrawOutlinedText(painter, 2, 2, "ON AIR");
    EXPECT_EQ(painter.backgroundMode(), Qt::OpaqueMode);
    painter.end();
    // Pixels close to pure pen or brush colour are counted, with some tolerance because smoothed
    // edges mix the two. Both colours must turn up.
    int red = 0;
    int blue = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            EXPECT_NE(qGreen(pixel), 255);
            red += qRed(pixel) > 200 && qBlue(pixel) < 60;
            blue += qBlue(pixel) > 200 && qRed(pixel) < 60;
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 5);
    EXPECT_EQ(qAlpha(image.pixel(79, 29)), 0);
}

TEST_F(DrawingToolsTest, ColorBrightnessWeighsTheChannels)
{
    EXPECT_NEAR(ColorBrightness(0), 0, 0.01);
    EXPECT_NEAR(ColorBrightness(0xFFFFFF), 255, 0.01);
    // Colour values hold red in the lowest byte. Pure red gives about 139.4 and pure blue about
    // 86.1, so swapped channels would be noticed.
    EXPECT_NEAR(ColorBrightness(0x0000FF), std::sqrt(0.299) * 255, 0.01); // red
    EXPECT_NEAR(ColorBrightness(0xFF0000), std::sqrt(0.114) * 255, 0.01); // blue
}

TEST_F(DrawingToolsTest, AlbumArtIsFittedCentredIntoItsSquare)
{
    Ref<IPlaylistItem> item = Item();
    // A picture of 40 by 20 shrinks to 10 by 5 and is centred in the square of 10, so the top row
    // stays transparent while (5, 5) is red.
    item->SetIconData(Png(40, 20, Qt::red));
    QImage picture;
    ASSERT_TRUE(RenderItemAlbumArt(fInstance.Self(), picture, item, false, 10, {}));
    EXPECT_EQ(picture.size(), QSize(10, 10));
    EXPECT_EQ(qAlpha(picture.pixel(5, 0)), 0);
    EXPECT_EQ(picture.pixel(5, 5), qRgb(255, 0, 0));
    // The flag asks for a grey picture. Equal red and green prove it, as pure red would have 255
    // and 0.
    ASSERT_TRUE(RenderItemAlbumArt(fInstance.Self(), picture, item, true, 10, {}));
    EXPECT_EQ(qRed(picture.pixel(5, 5)), qGreen(picture.pixel(5, 5)));

    // The icon file, relative to the icon folder; the fallback without either.
    Ref<IPlaylistItem> byFile = Item();
    QFile file(fInstance.fRoot.Path() + "/cover.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Png(8, 8, Qt::blue));
    // Closing writes the buffered bytes out, which must happen before the file is read as an icon.
    file.close();
    byFile->SetIconFilename("cover.png");
    ASSERT_TRUE(RenderItemAlbumArt(fInstance.Self(), picture, byFile, false, 4, {}));
    EXPECT_EQ(picture.pixel(2, 2), qRgb(0, 0, 255));
    // An item with neither data nor file name takes the fallback bytes. With those empty as well,
    // the next call returns false.
    ASSERT_TRUE(
        RenderItemAlbumArt(fInstance.Self(), picture, Item(), false, 4, Png(2, 2, Qt::green)));
    EXPECT_EQ(picture.pixel(2, 2), qRgb(0, 255, 0));
    EXPECT_FALSE(RenderItemAlbumArt(fInstance.Self(), picture, Item(), false, 4, {}));
}

TEST_F(DrawingToolsTest, UndecodableIconDataGivesNoPictureEvenWithAFileName)
{
    Ref<IPlaylistItem> item = Item();
    // Icon data comes before the file name. Broken data ends the search, so the readable blue file
    // is not used in its place.
    item->SetIconData("not a picture");
    QFile file(fInstance.fRoot.Path() + "/cover.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Png(8, 8, Qt::blue));
    file.close();
    item->SetIconFilename("cover.png");
    QImage picture;
    EXPECT_FALSE(RenderItemAlbumArt(fInstance.Self(), picture, item, false, 4, {}));
    EXPECT_TRUE(picture.isNull());
}

TEST_F(DrawingToolsTest, OverlayIconShowsTheIconText)
{
    // Without an icon text there is no overlay, and the image is null.
    EXPECT_TRUE(CreateOverlayIconImage(fInstance.Self()).isNull());
    fInstance.fIconText = "B";
    const QImage icon = CreateOverlayIconImage(fInstance.Self());
    ASSERT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(icon.pixel(0, 0), qRgb(255, 255, 255));
    // Counts the dark pixels of the letter on its white ground, which does not depend on the exact
    // font.
    int dark = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            dark += qRed(icon.pixel(x, y)) < 100;
    EXPECT_GT(dark, 5);
}

TEST_F(DrawingToolsTest, OnAirModeIsConfirmedWhenTheInstanceAsks)
{
    // The options are still empty, so the mode changes without a question; a message box would
    // have no answer arranged here.
    EXPECT_TRUE(SetOnAirModeConfirmed(fInstance.Self(), true));
    EXPECT_TRUE(fInstance.fOnAir);
    fInstance.fOptions.Include(goOnAirConfirmation);
    QString asked;
    // The answer has to be arranged before the call, because the question is modal and the call
    // returns only when it has been closed.
    AnswerMessageBox(QMessageBox::No, &asked);
    EXPECT_FALSE(SetOnAirModeConfirmed(fInstance.Self(), false));
    EXPECT_EQ(asked, "Leave ON AIR mode?");
    EXPECT_TRUE(fInstance.fOnAir);
    AnswerMessageBox(QMessageBox::Yes, &asked);
    EXPECT_TRUE(SetOnAirModeConfirmed(fInstance.Self(), false));
    EXPECT_FALSE(fInstance.fOnAir);
}

TEST_F(DrawingToolsTest, EveryMonitorIsNamedOnItself)
{
    QString asked;
    // One answer is arranged for one message box, so the test expects a platform with a single
    // screen. Monitors are numbered from 1.
    AnswerMessageBox(QMessageBox::Ok, &asked);
    IdentifyMonitors();
    EXPECT_EQ(asked, "This is monitor 1.");
}

} // namespace
