// The configuration window for the screenshot program, on its player page: the first
// player of the first playlist selected, with the settings of a station's studio player.
// The pages in the tree are whatever the screenshot instance's factory holds.

#include "gui/config/ConfigForm.h"
#include "gui/config/PlayerSheet.h"

#include <QTreeWidget>

QWidget* MakeConfigWindowShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = new TConfigForm(nullptr, iInstance);
    form->SetPasswordCheck([](const QString&) { return true; });
    TPlayerConfig& player = form->Settings().Player(0, 0);
    player.Name = QStringLiteral("Studio");
    player.EOFWarning = 12;
    player.FadeDuration = 1500;
    player.ClickCommand = pcStartPauseStop;
    form->SelectNode(form->PlaylistRootNode()->child(0)->child(0));
    return form;
}
