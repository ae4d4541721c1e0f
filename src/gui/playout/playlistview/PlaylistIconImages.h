#pragma once

// TPlaylistIconImages: the icons of the playlist view's rows ("playlist", "timing" and
// "itemtype" icons of the program's icon cache) rendered once per name, colour and size
// and kept, so that painting neither reads icon files nor renders drawings again. Prepare
// takes every icon the view draws from the icon cache (which may read theme files) and is
// called outside painting; a mode switch of the icon cache forgets the images. Main
// thread.

#include <QHash>
#include <QImage>
#include <QString>

#include <memory>

class TSVGCache;
class TSVGImage;

class TPlaylistIconImages {
public:
    // iCache: the icon cache to draw from (the program's when null).
    explicit TPlaylistIconImages(TSVGCache* iCache = nullptr);

    // Takes the drawings of every icon of the view from the icon cache.
    void Prepare();
    // The icon "category\name" as a square image of iSize pixels; a null image for a name
    // that is not known.
    const QImage& Image(const QString& iCategory, const QString& iName, bool iGrey, int iSize);

private:
    TSVGCache& Cache();

    TSVGCache* fCache;
    int fMode = -1;
    QHash<QString, std::shared_ptr<const TSVGImage>> fDrawings;
    QHash<QString, QImage> fImages;
    QImage fNull;
};
