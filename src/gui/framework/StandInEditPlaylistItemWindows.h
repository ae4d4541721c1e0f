#pragma once

// The stand-in of the Extra PFL windows until the item properties dialog exists: a small
// non-modal window per item that names it (its summary, "on air" while its player plays),
// closed with the item's Close or by the user. It has no modal dialog: EditModal commits
// nothing. Embedded, it is a panel that names the item.

#include "gui/framework/EditPlaylistItemWindows.h"

#include "core/CoreTypes.h"

#include <QPointer>
#include <QWidget>

#include <map>

class TStandInEditPlaylistItemWindows : public IEditPlaylistItemWindows {
public:
    ~TStandInEditPlaylistItemWindows() override;

    void Show(QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
        bool iOnAir, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    void Close(const Ref<IPlaylistItem>& iItem) override;
    bool IsOpen(const Ref<IPlaylistItem>& iItem) override;
    bool EditModal(const Ref<IInstanceData>&, const Ref<IPlaylistItem>&) override { return false; }
    QWidget* Embed(QWidget* iParent, const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylistItem>& iItem) override;
    void CloseAll() override;

    // The window open for the item, or none.
    QWidget* Window(const Ref<IPlaylistItem>& iItem);

private:
    std::map<TObjectID, QPointer<QWidget>> fWindows;
    QPointer<QWidget> fEmbedded;
};
