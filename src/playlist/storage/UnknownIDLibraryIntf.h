#pragma once

// A database that keeps, in its own library, error items for the external IDs an import
// named and it did not know (the program's own music database offers it). Importers ask
// for it once per import on the database they look items up in.

#include "core/Interface.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <QString>

class IUnknownIDLibrary : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{5E0B7C21-93D4-4F1A-8B6E-2D47A9C0F318}");

    // Whether the database wants such items ("AutoCreateErrorItem" is "on"); oFolder is
    // the library folder for them ("AutoCreateErrorItemFolder").
    virtual bool KeepsUnknownExternalIDs(QString& oFolder) = 0;
    // Marks the item as the database's, adds it to the library in iFolder and answers its
    // new ID.
    virtual QString AddUnknownExternalID(const Ref<IPlaylistItem>& iItem, const QString& iFolder)
        = 0;
};
