#pragma once

// A shot with a skin manager of its own follows the program's light or dark mode: the
// light-to-dark pass switches the program's skin, and the shot hears of it as a palette change.

#include "gui/framework/SkinManagerIntf.h"

#include <QEvent>

inline void FollowProgramSkinMode(
    const QEvent* iEvent, ISkinManager* iShotSkin, ISkinManager* iProgramSkin)
{
    if (iEvent->type() == QEvent::PaletteChange && iShotSkin && iProgramSkin
        && iShotSkin->GetMode() != iProgramSkin->GetMode())
        iShotSkin->SetMode(iProgramSkin->GetMode());
}
