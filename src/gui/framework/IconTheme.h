#pragma once

// An installed freedesktop icon theme ("breeze", "breeze-dark", ...) as a name index: the
// SVG file of each icon name, found once by walking the theme's folders under the XDG data
// folders. Where an icon exists in several sizes, the 22-pixel drawing is preferred, then
// 32, 16, 24, 48 and larger; high-density and symbolic variants come last. A theme that is
// not installed has no icons. Built once, then read-only; any thread may read.

#include <QHash>
#include <QString>

class TIconTheme {
public:
    explicit TIconTheme(const QString& iName);

    const QString& Name() const { return fName; }
    // The SVG file of the icon, or empty.
    QString FindFile(const QString& iIconName) const;
    int Count() const { return static_cast<int>(fFiles.size()); }

private:
    QString fName;
    QHash<QString, QString> fFiles;
};
