#pragma once

// The icons of the user interface by name ("category\name", letter case ignored): the
// built-in icons (BuiltInIcons.h: theme icons and our own drawings), each replaceable by a
// user's SVG file images/<category>/<name>.svg in the images folder. The cache hands out
// one image object per name and colour (grey-scaled or not), made on first use and kept;
// a switch of the skin mode takes the icons of the theme's dark variant and forgets the
// images made so far (holders keep theirs). One cache serves the program (Program());
// tests make their own. GUI thread only; nothing is locked.

#include "gui/framework/GUITypes.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TIconTheme;
class TSVGImage;

class TSVGCache {
public:
    // iImagesFolder: where users' SVG files are looked for (empty: none).
    explicit TSVGCache(const QString& iImagesFolder, TSkinMode iMode = smLight);
    ~TSVGCache();
    TSVGCache(const TSVGCache&) = delete;
    TSVGCache& operator=(const TSVGCache&) = delete;

    // The program's cache, with the folder "images" next to the program; made, and the
    // users' files there read, on first use. It follows the skin mode of the application's
    // style (the skin manager switches it).
    static TSVGCache& Program();

    // Takes every *.svg below the images folder whose path there is exactly
    // <category>/<name>.svg as the icon of that name; deeper or shallower files and files
    // that are no drawing are left out. Forgets the images made so far.
    void LoadCustomImages();
    // The built-in names, sorted (what "DEBUG IMAGES" lists).
    QStringList GetBuiltInNames() const;
    // The names a user's file replaces, sorted.
    QStringList GetCustomNames() const;

    // Raises "Invalid SVG: %s\%s" (as given) for a name that is neither a user's nor built in.
    std::shared_ptr<const TSVGImage> GetSVG(
        const QString& iCategory, const QString& iName, bool iGrey);
    // The icon of a name "category\name" (or "category/name"), drawn at any size; its
    // disabled form is grey. Raises as GetSVG.
    QIcon GetIcon(const QString& iName);
    // One icon per name, in order.
    QList<QIcon> CreateImageList(const QStringList& iNames);

    TSkinMode GetMode() const { return fMode; }
    void SetMode(TSkinMode iMode);

private:
    const TIconTheme& Theme();

    QString fImagesFolder;
    TSkinMode fMode;
    std::unique_ptr<TIconTheme> fTheme;
    QHash<QString, QByteArray> fCustom;
    QHash<QString, std::shared_ptr<const TSVGImage>> fImages[2]; // colour, grey
};
