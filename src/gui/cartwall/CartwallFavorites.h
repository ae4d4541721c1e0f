#pragma once

// TCartwallFavorites: the favourite cartwall pages the window offers on its toolbar,
// from the entries of "gui" / "Cartwall Favorites" (Item0, Item1, ...): a file entry
// stands as it is, a folder gives its page files ("*.qcp" sorted by name, then the older
// "*.qvc" sorted by name, no subfolders). More favourites than the drop-down limit
// ("FavoritesMaxDropdown" of "gui" / "Cartwall", 15 by default) are offered in a
// selection dialog instead of the menu. Plain C++; main thread only.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

class IInstanceData;

class TCartwallFavorites {
public:
    explicit TCartwallFavorites(const Ref<IInstanceData>& iInstance);

    // Reads the entries again, unless they were read before and iReload is false. True
    // when they were read.
    bool Load(bool iReload);
    bool Loaded() const { return fLoaded; }
    const QStringList& Files() const { return fFiles; }
    // What the menu and the dialog show: each file's name without folder and extension.
    QStringList Names() const;
    int MaxDropdown() const { return fMaxDropdown; }
    bool UsesDialog() const { return fFiles.size() > fMaxDropdown; }

    // The entries with every folder replaced by its page files.
    static QStringList Expand(const QStringList& iEntries);

private:
    Ref<IInstanceData> fInstance;
    QStringList fFiles;
    int fMaxDropdown = 15;
    bool fLoaded = false;
};
