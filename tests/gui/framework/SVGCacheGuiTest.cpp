// The icon cache on the offscreen platform: every built-in name resolves to a drawing, the
// theme's where it has one; users' files replace icons one folder level deep only.

#include "../GuiApplication.h"

#include "gui/framework/BuiltInIcons.h"
#include "gui/framework/EnumImageList.h"
#include "gui/framework/IconTheme.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/SVGImage.h"
#include "gui/framework/SkinManagerIntf.h"

#include "support/TestSupport.h"

#include "core/Exception.h"

#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// GoogleTest makes a fresh fixture object for each test, so each test starts with its own fImages
// folder and sees no icon files written by another.
class SVGCacheTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, because the pixmaps and icons used below need
    // a running GUI application.
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    void WriteImage(const QString& iRelative, const QByteArray& iText)
    {
        // The relative path may name folders that do not exist yet, and opening a file for writing
        // does not create them, so the folder is made first.
        const QString file = fImages.File(iRelative);
        QDir().mkpath(QFileInfo(file).path());
        testsupport::WriteFileBytes(file, iText);
    }
    // Counts pixels with an alpha above zero, faint ones included. A drawing that parses but
    // paints nothing gives 0, which a validity check alone would not reveal.
    static int OpaquePixels(const QImage& iImage)
    {
        int n = 0;
        for (int y = 0; y < iImage.height(); ++y)
            for (int x = 0; x < iImage.width(); ++x)
                n += qAlpha(iImage.pixel(x, y)) > 0;
        return n;
    }

    testsupport::TempDir fImages;
};

// The rectangle covers the whole view box, so an inner pixel of a rendering is pure red with no
// blended edge, whatever the size.
const QByteArray kRedSquare = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\">"
                              "<rect width=\"10\" height=\"10\" fill=\"#FF0000\"/></svg>";

TEST_F(SVGCacheTest, EveryIconNameResolvesToADrawingInBothModes)
{
    // The exact count is pinned, so adding or removing a built-in name means changing the number
    // here too.
    const QStringList names = BuiltInIconNames();
    ASSERT_EQ(names.size(), 310);
    int fromTheme = 0;
    for (TSkinMode mode : { smLight, smDark }) {
        TSVGCache cache(QString(), mode);
        const TIconTheme theme(mode == smDark ? "breeze-dark" : "breeze");
        ASSERT_GT(theme.Count(), 1000) << "the icon theme is installed";
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            // Names have the form category, backslash, rest: "player\start" gives "player" and
            // "start". The second call takes everything after the first backslash, so a further
            // backslash would stay in the rest.
            const QString category = name.section('\\', 0, 0);
            const QString rest = name.section('\\', 1);
            std::shared_ptr<const TSVGImage> image;
            ASSERT_NO_THROW(image = cache.GetSVG(category, rest, false));
            EXPECT_TRUE(image->IsValid());
            // The blank icon must still load and be valid, but it is exempt from the check that
            // more than 20 pixels are painted.
            if (name != QLatin1String("other\\blank")) {
                EXPECT_GT(OpaquePixels(image->Render(22)), 20);
            }
            // An empty theme name means that the icon has no counterpart in the theme. Otherwise
            // the cached source must equal the file of the theme for this mode, byte for byte.
            const QString themeName = BuiltInIconThemeName(name);
            if (!themeName.isEmpty()) {
                QFile file(theme.FindFile(themeName));
                ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << themeName.toStdString();
                EXPECT_EQ(image->Source(), file.readAll()) << "the theme's drawing is used";
                // Adds one in the light pass only, so a name is counted once although the loop
                // visits it in both modes, and the limit below applies to names.
                fromTheme += mode == smLight;
            }
        }
    }
    EXPECT_GT(fromTheme, 200) << "our own drawings only where the theme has none";
}

TEST_F(SVGCacheTest, OneObjectPerNameAndColour)
{
    // The braces matter: with round brackets this line would declare a function named cache
    // instead of an object.
    TSVGCache cache { QString() };
    auto a = cache.GetSVG("Timing", "HARD", false);
    // Shared pointers are compared here, so equality means the very same object. The lookup
    // ignores case, and the grey form is a separate object.
    EXPECT_EQ(cache.GetSVG("timing", "hard", false), a);
    auto grey = cache.GetSVG("timing", "hard", true);
    EXPECT_NE(grey, a);
    EXPECT_TRUE(grey->IsGrey());
    const QImage image = grey->Render(16);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
        }
    // The exception is caught by hand because its text is checked as well: it repeats the category
    // and name in the case the caller used.
    try {
        cache.GetSVG("Nowhere", "Nothing", false);
        FAIL() << "an unknown icon was made";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Invalid SVG: Nowhere\\Nothing");
    }
}

TEST_F(SVGCacheTest, AUsersFileOneFolderDeepReplacesTheBuiltInIcon)
{
    // Of these five files only the first two count. They show that folder, name and extension may
    // be in any case; the others lie too high, lie too deep or hold no drawing.
    WriteImage("player/start.svg", kRedSquare);
    WriteImage("Player/Stop.SVG", kRedSquare);
    WriteImage("start.svg", kRedSquare);
    WriteImage("a/b/c.svg", kRedSquare);
    WriteImage("player/pause.svg", "this is no drawing");
    TSVGCache cache(fImages.Path());
    // Read before the users' files are loaded, so this is certain to be the built-in drawing that
    // the later comparison needs.
    const QByteArray builtInPause = cache.GetSVG("player", "pause", false)->Source();
    cache.LoadCustomImages();

    // Custom names come back in lower case with a backslash, so "Player/Stop.SVG" is listed as
    // "player\stop".
    EXPECT_EQ(cache.GetCustomNames(), (QStringList { "player\\start", "player\\stop" }));
    EXPECT_EQ(cache.GetSVG("player", "start", false)->Source(), kRedSquare);
    EXPECT_EQ(cache.GetSVG("player", "stop", false)->Source(), kRedSquare);
    const QImage start = cache.GetSVG("player", "start", false)->Render(8);
    EXPECT_EQ(start.pixel(4, 4), qRgb(255, 0, 0));
    EXPECT_EQ(cache.GetSVG("player", "pause", false)->Source(), builtInPause)
        << "a file that is no drawing leaves the built-in icon";
    // The file that lies too deep and the one directly in the root cannot be reached under the
    // names their paths suggest either.
    EXPECT_THROW(cache.GetSVG("a\\b", "c", false), Exception);
    EXPECT_THROW(cache.GetSVG("", "start", false), Exception);
    // Replacing icons leaves the list of built-in names as it was.
    EXPECT_EQ(cache.GetBuiltInNames(), BuiltInIconNames());
}

TEST_F(SVGCacheTest, AnIconsDisabledFormIsGrey)
{
    WriteImage("player/start.svg", kRedSquare);
    TSVGCache cache(fImages.Path());
    cache.LoadCustomImages();
    // Both separators are accepted in a list of names, the backslash and the slash.
    const QList<QIcon> icons = cache.CreateImageList({ "player\\start", "timing/hard" });
    ASSERT_EQ(icons.size(), 2);
    const QImage normal = icons[0].pixmap(16, QIcon::Normal).toImage();
    const QImage disabled = icons[0].pixmap(16, QIcon::Disabled).toImage();
    ASSERT_EQ(normal.width(), 16);
    EXPECT_EQ(normal.pixel(8, 8), qRgb(255, 0, 0));
    // Equal red, green and blue make a grey. The normal pixmap of the same icon is pure red at
    // this point, so the grey comes from the disabled form alone.
    const QRgb grey = disabled.pixel(8, 8);
    EXPECT_EQ(qRed(grey), qGreen(grey));
    EXPECT_EQ(qGreen(grey), qBlue(grey));
    // An unknown name throws here, whereas CreateEnumImageList answers one with a null icon.
    EXPECT_THROW(cache.GetIcon("player\\nothing"), Exception);
}

TEST_F(SVGCacheTest, TheProgramsIconsFollowTheSkinMode)
{
    // The mode is set only on the skin manager and read back from the program's cache, so this
    // checks that the one passes it on to the other, in both directions.
    TGuiModuleInstance instance;
    Ref<ISkinManager> skin = instance.fModule->GetSkinManager();
    skin->SetMode(smDark);
    EXPECT_EQ(TSVGCache::Program().GetMode(), smDark);
    QFile dark(TIconTheme("breeze-dark").FindFile("media-playback-start"));
    ASSERT_TRUE(dark.open(QIODevice::ReadOnly));
    EXPECT_EQ(TSVGCache::Program().GetSVG("player", "start", false)->Source(), dark.readAll());
    skin->SetMode(smLight);
    EXPECT_EQ(TSVGCache::Program().GetMode(), smLight);
}

} // namespace

namespace {

TEST_F(SVGCacheTest, AButtonSetTakesItsIconsFromTheProgramsCollection)
{
    // The player's start and stop buttons resolve; a key that no icon has gives none.
    const QList<QIcon> icons = CreateEnumImageList(
        { QStringLiteral("Start"), QStringLiteral("Stop"), QStringLiteral("NoSuchKey") },
        QStringLiteral("Player"));
    // The unknown key keeps its place in the list as a null icon, so the index of an icon still
    // equals the index of its key.
    ASSERT_EQ(icons.size(), 3);
    EXPECT_FALSE(icons[0].pixmap(16).isNull());
    EXPECT_FALSE(icons[1].pixmap(16).isNull());
    EXPECT_TRUE(icons[2].isNull());
}

} // namespace
