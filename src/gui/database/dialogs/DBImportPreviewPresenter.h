#pragma once

// TDBImportPreviewPresenter: what "Import Preview" shows and keeps, without widgets: the
// two tabs' captions with their counts, the tab it opens on ("Unidentified Items" when
// there are only unidentified items), the item types offered for new items, and the
// user's choices for them ("AddNew", "AddFolder", "AddType"), read from the preferences
// section "DBImportPreview <database ID>" when made and written back by Save.

#include "core/Interface.h"

#include <QString>
#include <QStringList>

class IConfiguration;

class TDBImportPreviewPresenter {
public:
    enum TTab { tabModified, tabNew };

    TDBImportPreviewPresenter(
        Ref<IConfiguration> iConfig, const QString& iDatabaseID, int iModifiedCount, int iNewCount);

    QString TabCaption(TTab iTab) const;
    TTab InitialTab() const;
    // The captions of every item type, in ordinal order (the first: keep each item's type).
    static QStringList TypeCaptions();
    // The folder's "..." and the type are offered only while new items are added.
    bool AddOptionsEnabled() const { return AddNew; }
    const QString& Section() const { return fSection; }
    void Save() const;

    bool AddNew = true;
    QString AddFolder;
    // The index in TypeCaptions (0: keep each item's type).
    int AddType = 0;

private:
    Ref<IConfiguration> fConfig;
    QString fSection;
    int fModifiedCount;
    int fNewCount;
};
