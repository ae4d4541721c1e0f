/*
 * Answers the questions a close query asks by turning message boxes, options and dialogs into
 * plain return values. The two std::function members are called anew for each question, so a
 * window that has come or gone since construction is noticed. The command object is held by
 * reference and must outlive this one.
 */
#include "gui/playout/mainform/MainFormCloseDialogs.h"

#include "gui/playout/mainform/PlaylistContentCommands.h"

#include "gui/playout/PlaybackForm.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"

#include "gui/framework/CartwallWindowIntf.h"
#include "gui/framework/MessageDialogs.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QInputDialog>
#include <QLineEdit>

TMainFormCloseDialogs::TMainFormCloseDialogs(QWidget* iWindow, const Ref<IInstanceData>& iInstance,
    const TPlaylistContentCommands& iCommands, std::function<QWidget*(int)> iPlaylistWindow,
    std::function<QWidget*()> iCartwall)
    : fWindow(iWindow)
    , fInstance(iInstance)
    , fCommands(iCommands)
    , fPlaylistWindow(std::move(iPlaylistWindow))
    , fCartwall(std::move(iCartwall))
{
}

bool TMainFormCloseDialogs::ConfirmYesNo(const QString& iText)
{
    // The leading :: picks the free function; unqualified, the name would find this one-argument
    // member and not compile.
    return ::ConfirmYesNo(iText, false);
}

IMainFormCloseHost::TSaveAnswer TMainFormCloseDialogs::ConfirmSave(const QString& iText)
{
    switch (ConfirmYesNoCancel(iText)) {
    case QMessageBox::Yes:
        return saYes;
    case QMessageBox::No:
        return saNo;
    // Any result other than Yes or No counts as Cancel, so an unclear answer never passes for
    // consent.
    default:
        return saCancel;
    }
}

bool TMainFormCloseDialogs::SaveConfirmation(int iPlaylist)
{
    // The playlist view's option, which commands can switch; the configuration without one.
    if (auto* form = dynamic_cast<TPlaybackForm*>(fPlaylistWindow(iPlaylist)))
        return form->TreeView()->Options().Contains(plgoSaveConfirmation);
    const Ref<IConfiguration> config = fInstance->GetConfig();
    // The section follows the playlist number: 2 reads from "Playlist2".
    return config->ReadOnOff(QStringLiteral("gui"), QStringLiteral("Playlist%1").arg(iPlaylist),
        QStringLiteral("SaveConfirmation"), true);
}

void TMainFormCloseDialogs::SaveContent(int iPlaylist)
{
    fCommands.SaveContent(iPlaylist);
}

bool TMainFormCloseDialogs::ConfirmSaveCartwall()
{
    ICartwallWindow* cartwall = AsCartwallWindow(fCartwall());
    // With no cartwall there is nothing to ask, and the answer is true.
    return !cartwall || cartwall->ConfirmSaveCartwallPages();
}

std::optional<QString> TMainFormCloseDialogs::AskPassword(bool iAgain)
{
    bool ok = false;
    const QString text = QInputDialog::getText(fWindow, _("Password"),
        iAgain ? _("Invalid password. Try again.") : _("Password:"), QLineEdit::Password, QString(),
        &ok);
    if (!ok)
        return std::nullopt;
    // An accepted but empty entry returns an empty string, which callers can tell from the nullopt
    // of a cancelled dialog.
    return text;
}
