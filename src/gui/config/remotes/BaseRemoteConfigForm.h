#pragma once

// TBaseRemoteConfigForm: the base of the remote controls' dialogs ("Configure Remote
// Control"). Its page control pcMain holds the pages of the descendants and the "Players"
// page, on which a descendant with settings per player shows them for the playlist and
// player chosen in the two tab rows. The page is hidden unless a descendant shows it
// (ShowPlayersPage, before the form is loaded) and the configuration has playlists; a
// playlist without players shows no player tab. The form copies the instance's playout
// configuration and command list (for the command editors of the descendants) when it is
// made. Main thread only.

#include "gui/framework/BaseConfigForm.h"

#include "core/InstanceTypes.h"

class IStrings;
class QTabBar;
class QTabWidget;

class TBaseRemoteConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IRemote.
    static const TConfigFormClass& Class();

    TBaseRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = &Class());
    ~TBaseRemoteConfigForm() override;

    QTabWidget* pcMain;
    QWidget* tsAutoPlayers;
    QTabBar* tcAutoPlaylist;
    QTabBar* tcAutoPlayer;

    // -1 while none is chosen.
    std::int32_t SelectedPlaylist() const { return fSelectedPlaylist; }
    std::int32_t SelectedPlayer() const { return fSelectedPlayer; }

protected:
    void AfterLoad() override;
    // The player chosen changed; nothing here.
    virtual void DoSelectPlayer() { }
    void ShowPlayersPage() { fShowPlayers = true; }
    // A page of pcMain with a vertical layout, added before the "Players" page.
    QWidget* AddPage(const QString& iName, const QString& iCaption);

    Ref<IStrings> fCommandList;
    TPlayoutConfig fPlayoutConfig;
    std::int32_t fSelectedPlaylist = -1;
    std::int32_t fSelectedPlayer = -1;

private:
    void PlaylistChanged();
    void PlayerChanged();

    bool fShowPlayers = false;
};
