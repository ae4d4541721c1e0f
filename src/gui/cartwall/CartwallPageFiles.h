#pragma once

// TCartwallPageFiles: the file side of the cartwall window: opening and saving single
// pages, loading and saving presets (the file names of the open pages), the default
// preset "default.qcpx" in the configuration folder, the favourites, and the prompts that
// protect modified pages when a page closes, a preset replaces the pages or the program
// ends. The cartwall's pages read and write the files (written to a temporary file and
// renamed into place); this class chooses the files and asks the questions through its
// prompts. A page file that cannot be read leaves the wall as it was: the page opened for
// it goes again and the page shown before comes back. Main thread only.

#include "gui/cartwall/CartwallFavorites.h"

#include "core/Interface.h"

#include <QString>

class ICartwallControl;
class ICartwallPageControl;
class ICartwallPrompts;
class IInstanceData;

class TCartwallPageFiles {
public:
    TCartwallPageFiles(const Ref<IInstanceData>& iInstance, const Ref<ICartwallControl>& iCartwall,
        ICartwallPrompts& iPrompts);

    // The save prompt of page iIndex (and with iClosing the close prompt): false when the
    // page must stay as it is.
    bool ConfirmSavePage(int iIndex, bool iClosing);
    // Asks for the file and saves the page; false when cancelled or the save failed (the
    // error shown).
    bool SavePageAs(const Ref<ICartwallPageControl>& iPage);
    // The save prompt of every page in order; false at the first page that must stay.
    bool SaveConfirmation();
    // Closes the page after its prompts; false when it stays (also while carts play).
    bool ClosePage(int iIndex);
    // Shows the page whose file name is exactly iFileName, else opens the file as a new
    // page. Raises the load error (the new page gone again).
    void OpenPage(const QString& iFileName);
    // OpenPage, the error shown instead of raised; false on an error.
    bool OpenPageShowingErrors(const QString& iFileName);
    QString DefaultPresetFileName() const;
    // Loads the default preset when its file exists; no question.
    void LoadDefaultPreset();
    void NewPage();

    // The menu entries: each asks what it must and shows the errors of the files.
    void OpenPageDialog();
    void LoadPresetDialog();
    void LoadDefaultPresetWithPrompt();
    void SavePageDialog(const Ref<ICartwallPageControl>& iPage);
    void SavePresetDialog();
    void SaveDefaultPresetWithPrompt();
    // Loads a preset without any question (the command word); errors shown.
    void LoadPresetShowingErrors(const QString& iFileName);

    // The favourites, read again when the cartwall asks for it (coAutoReloadFavorites)
    // or when they were never read; true when they were read.
    bool LoadFavorites();
    TCartwallFavorites& Favorites() { return fFavorites; }
    // The favourites button: with more favourites than the drop-down shows, the selection
    // dialog (and the chosen page opened); false when the caller is to drop the menu down.
    bool FavoritesClick();

private:
    Ref<IInstanceData> fInstance;
    Ref<ICartwallControl> fCartwall;
    ICartwallPrompts& fPrompts;
    TCartwallFavorites fFavorites;
};
