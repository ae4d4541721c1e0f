/*
 * Finds an icon's SVG source by name, makes an image from it and wraps the images in a QIcon that
 * draws itself at the size asked for. GetIcon splits the name and calls GetSVG for the colour and
 * the grey image; GetSVG looks in the image cache, then among the users' files, then among the
 * built-in icons. LoadCustomImages and SetMode empty the image cache because both change what a
 * name stands for. Icons already handed out share ownership of their images and keep drawing the
 * old ones.
 */
#include "gui/framework/SVGCache.h"

#include "gui/framework/BuiltInIcons.h"
#include "gui/framework/IconTheme.h"
#include "gui/framework/SVGImage.h"

#include "core/Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QIconEngine>
#include <QPainter>

#include <algorithm>

namespace {

QString ThemeOf(TSkinMode iMode)
{
    return iMode == smDark ? QStringLiteral("breeze-dark") : QStringLiteral("breeze");
}

// Storing and looking up must both use this form, or a user's file would not be found: "Actions"
// and "Open" give "actions\open".
QString KeyOf(const QString& iCategory, const QString& iName)
{
    return iCategory.toLower() + QLatin1Char('\\') + iName.toLower();
}

// Draws the colour image, or the grey one for the disabled form.
class TSVGIconEngine : public QIconEngine {
public:
    TSVGIconEngine(std::shared_ptr<const TSVGImage> iColor, std::shared_ptr<const TSVGImage> iGrey)
        : fColor(std::move(iColor))
        , fGrey(std::move(iGrey))
    {
    }
    void paint(QPainter* iPainter, const QRect& iRect, QIcon::Mode iMode, QIcon::State) override
    {
        // The device's pixel ratio lets the image be rendered with enough pixels for a
        // high-resolution screen; without a device it counts as 1.
        const qreal ratio = iPainter->device() ? iPainter->device()->devicePixelRatioF() : 1;
        // The icon is drawn as a square, centred in the rectangle: in one of 30 by 20 the side is
        // 20 and the left margin 5.
        const int side = std::min(iRect.width(), iRect.height());
        const QImage image = ImageFor(iMode).Render(side, ratio);
        iPainter->drawImage(QRect(iRect.x() + (iRect.width() - side) / 2,
                                iRect.y() + (iRect.height() - side) / 2, side, side),
            image);
    }
    QPixmap pixmap(const QSize& iSize, QIcon::Mode iMode, QIcon::State) override
    {
        return QPixmap::fromImage(ImageFor(iMode).Render(std::min(iSize.width(), iSize.height())));
    }
    QPixmap scaledPixmap(const QSize& iSize, QIcon::Mode iMode, QIcon::State, qreal iScale) override
    {
        return QPixmap::fromImage(
            ImageFor(iMode).Render(std::min(iSize.width(), iSize.height()), iScale));
    }
    QSize actualSize(const QSize& iSize, QIcon::Mode, QIcon::State) override
    {
        // Must agree with the square that pixmap renders: a request for 32 by 24 gives 24 by 24.
        const int side = std::min(iSize.width(), iSize.height());
        return { side, side };
    }
    // The copy shares both images, so copying an icon renders nothing.
    QIconEngine* clone() const override { return new TSVGIconEngine(fColor, fGrey); }
    QString key() const override { return QStringLiteral("quorvane-svg"); }

private:
    const TSVGImage& ImageFor(QIcon::Mode iMode) const
    {
        // Active and selected icons look like normal ones; only the disabled mode is grey.
        return iMode == QIcon::Disabled ? *fGrey : *fColor;
    }
    std::shared_ptr<const TSVGImage> fColor;
    std::shared_ptr<const TSVGImage> fGrey;
};

} // namespace

TSVGCache::TSVGCache(const QString& iImagesFolder, TSkinMode iMode)
    : fImagesFolder(iImagesFolder)
    , fMode(iMode)
{
}

// Defined here because the header only declares TIconTheme, and the unique_ptr needs the full type
// to delete it.
TSVGCache::~TSVGCache() = default;

TSVGCache& TSVGCache::Program()
{
    // The users' files are loaded inside the initializer, so no caller gets the cache before they
    // are read. The application object must exist by then, since the folder is derived from its
    // path.
    static TSVGCache* sCache = [] {
        static TSVGCache cache(QCoreApplication::applicationDirPath() + QStringLiteral("/images"));
        cache.LoadCustomImages();
        return &cache;
    }();
    return *sCache;
}

const TIconTheme& TSVGCache::Theme()
{
    // Made on first need and again after SetMode has reset it, so the theme always matches fMode.
    if (!fTheme)
        fTheme = std::make_unique<TIconTheme>(ThemeOf(fMode));
    return *fTheme;
}

void TSVGCache::SetMode(TSkinMode iMode)
{
    // Setting the current mode again keeps the images. On a real change fCustom stays, as the
    // users' sources do not depend on the mode, but their images are made again with the rest.
    if (iMode == fMode)
        return;
    fMode = iMode;
    fTheme.reset();
    fImages[0].clear();
    fImages[1].clear();
}

void TSVGCache::LoadCustomImages()
{
    // Cleared before the folder is checked, so a reload also drops icons whose files are gone.
    fCustom.clear();
    fImages[0].clear();
    fImages[1].clear();
    if (fImagesFolder.isEmpty())
        return;
    const QDir base(fImagesFolder);
    QDirIterator it(
        fImagesFolder, { QStringLiteral("*.svg") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // "category/name.svg" below the folder; one level exactly.
        const QString relative = base.relativeFilePath(file);
        // "actions/open.svg" gives two parts and is taken; "open.svg" gives one and "a/b/c.svg"
        // three, and both are skipped.
        const QStringList parts = relative.split(QLatin1Char('/'));
        if (parts.size() != 2)
            continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray source = f.readAll();
        // The image made here only proves that the source can be drawn. The source itself is
        // stored, because GetSVG makes the colour and the grey image from it separately.
        if (!TSVGImage(source, false).IsValid())
            continue;
        // Only the last suffix is cut, so "zoom.in.svg" becomes "zoom.in". Of two files whose
        // names differ only in letter case, the one read later wins.
        fCustom.insert(KeyOf(parts[0], QFileInfo(parts[1]).completeBaseName()), source);
    }
}

QStringList TSVGCache::GetBuiltInNames() const
{
    return BuiltInIconNames();
}

QStringList TSVGCache::GetCustomNames() const
{
    QStringList r = fCustom.keys();
    // QHash returns its keys in no particular order.
    std::sort(r.begin(), r.end());
    return r;
}

std::shared_ptr<const TSVGImage> TSVGCache::GetSVG(
    const QString& iCategory, const QString& iName, bool iGrey)
{
    const QString key = KeyOf(iCategory, iName);
    auto& images = fImages[iGrey ? 1 : 0];
    if (auto found = images.constFind(key); found != images.constEnd())
        return *found;
    // A name without a user's file yields an empty array, which leads on to the built-in source.
    QByteArray source = fCustom.value(key);
    if (source.isEmpty())
        source = BuiltInIconSource(key, Theme());
    auto image = std::make_shared<const TSVGImage>(source, iGrey);
    // Checked before the insert, so a failed name is never cached and raises again on each
    // request.
    if (source.isEmpty() || !image->IsValid())
        throw Exception(QStringLiteral("Invalid SVG: %1\\%2").arg(iCategory, iName));
    images.insert(key, image);
    return image;
}

QIcon TSVGCache::GetIcon(const QString& iName)
{
    const QString name = QString(iName).replace(QLatin1Char('/'), QLatin1Char('\\'));
    const QString category = name.section(QLatin1Char('\\'), 0, 0);
    // Everything after the first separator belongs to the name. Without a separator the name is
    // empty and the whole text is the category.
    const QString rest = name.section(QLatin1Char('\\'), 1);
    // Both images are fetched now, so an unknown name raises here and not later during painting.
    // The QIcon takes ownership of the engine.
    return QIcon(new TSVGIconEngine(GetSVG(category, rest, false), GetSVG(category, rest, true)));
}

QList<QIcon> TSVGCache::CreateImageList(const QStringList& iNames)
{
    QList<QIcon> r;
    r.reserve(iNames.size());
    // One unknown name raises and no list is returned, so a finished list has an icon at the index
    // of each name.
    for (const QString& name : iNames)
        r.append(GetIcon(name));
    return r;
}
