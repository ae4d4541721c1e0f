#pragma once

// TPlayerStatusPanel: a plain player panel for the main form while no richer one is
// given: the player's caption, its state, the item's artist and title and the time played
// and left, read from the player every 100 ms (short reads of the player's own fields).
// Main thread.

#include "core/Interface.h"

#include <QFrame>

class IPlaylistPlayerControl;
class QLabel;

class TPlayerStatusPanel : public QFrame {
public:
    TPlayerStatusPanel(const Ref<IPlaylistPlayerControl>& iPlayer, QWidget* iParent);
    ~TPlayerStatusPanel() override;

    // What the panel shows now.
    QString StateText() const;
    QString ItemText() const;
    QString TimeText() const;

private:
    void Refresh();

    Ref<IPlaylistPlayerControl> fPlayer;
    QLabel* fCaption = nullptr;
    QLabel* fState = nullptr;
    QLabel* fItem = nullptr;
    QLabel* fTime = nullptr;
};
