/*
 * Splits a playlist into items fit for mixdown and the rest, has the user confirm the loss, and
 * runs the mixdown window on what remains.
 */
#include "gui/tools/MixdownModule.h"

#include "gui/tools/BassMixdownForm.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"

#include "audio/Mixdown.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "app/ModuleAttributes.h"

#include "core/ClassAttributes.h"
#include "core/Translate.h"

#include <QApplication>

const TClassInfo& TMixdownModule::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TMixdownModule, TModule>("TMixdownModule",
        Attributes(ClassIDAttribute("Mixdown"), ClassDescriptionAttribute("Mixdown")));
    return sInfo;
}

TMixdownModule::TMixdownModule(const Ref<IInstanceData>& iInstance)
    : TModule(iInstance)
{
}

HRESULT TMixdownModule::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The module's own interface is tried first; other requests go to the base class.
    if (QueryInterfaceOf<IMixdownModule>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TModule::QueryInterface(iIID, oObject);
}

void TMixdownModule::MixdownPlaylistInteractive(const Ref<IPlaylist>& iPlaylist)
{
    QStringList leftOut;
    const Ref<IPlaylist> playable = SplitMixdownItems(fInstance, iPlaylist, leftOut);
    if (!leftOut.isEmpty()) {
        const QString question = _("The following items are not suitable for mixdown:")
            + QStringLiteral("\n\n") + leftOut.join(QLatin1Char('\n')) + QLatin1Char('\n')
            + _("Ignore them and continue?");
        if (!AskConfirmation(QApplication::activeWindow(), question, true))
            return;
    }
    // Checked after the question, so a playlist of nothing but unsuitable items first lists them
    // and then counts as empty.
    if (playable->GetCount() == 0) {
        ShowInformation(_("Playlist is empty."));
        return;
    }
    // Lives on the stack: its destructor stores the settings when this method returns. The result
    // is not needed, as the window reports success itself.
    TBassMixdownForm form(QApplication::activeWindow(), fInstance, playable);
    form.ShowModal();
}
