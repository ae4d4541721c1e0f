#pragma once

// TMainFormCloseDialogs: the on-air window's own answers to the questions of its close
// query and of its playlist commands: message boxes for Yes/No and Yes/No/Cancel, the
// playlist view's SaveConfirmation option (the configuration's where the window is no
// playlist window of this family), saving through the playlist commands, the cartwall's
// own question and the password dialog. Main thread.

#include "gui/playout/mainform/MainFormPresenter.h"

#include <functional>

class IInstanceData;
class QWidget;
class TPlaylistContentCommands;

class TMainFormCloseDialogs : public IMainFormCloseHost {
public:
    // iPlaylistWindow: the window of a playlist, or null; iCartwall: the cartwall window,
    // or null.
    TMainFormCloseDialogs(QWidget* iWindow, const Ref<IInstanceData>& iInstance,
        const TPlaylistContentCommands& iCommands, std::function<QWidget*(int)> iPlaylistWindow,
        std::function<QWidget*()> iCartwall);

    bool ConfirmYesNo(const QString& iText) override;
    TSaveAnswer ConfirmSave(const QString& iText) override;
    bool SaveConfirmation(int iPlaylist) override;
    void SaveContent(int iPlaylist) override;
    bool ConfirmSaveCartwall() override;
    std::optional<QString> AskPassword(bool iAgain) override;

private:
    QWidget* fWindow;
    Ref<IInstanceData> fInstance;
    const TPlaylistContentCommands& fCommands;
    std::function<QWidget*(int)> fPlaylistWindow;
    std::function<QWidget*()> fCartwall;
};
