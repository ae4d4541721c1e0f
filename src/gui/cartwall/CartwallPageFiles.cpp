/*
 * Runs the file dialogs and save prompts of the cartwall's pages and presets, and passes the
 * chosen names to the cartwall control or to a page. The functions build on each other: menu
 * entries that replace or save the whole set first go through SaveConfirmation, which runs
 * ConfirmSavePage for the pages in order, and that ends in SavePageAs when the answer is yes. A
 * false result anywhere in this chain stops the action before a file is chosen or a page removed.
 * Load and save errors arrive as exceptions and become prompts, except in OpenPage and
 * LoadDefaultPreset, which leave them to the caller.
 */
#include "gui/cartwall/CartwallPageFiles.h"

#include "gui/cartwall/CartwallPrompts.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "playout/CartwallIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QFileInfo>

namespace {

// Captions and patterns alternate between the bars, and semicolons join several patterns of one
// entry. The text must stay within Latin-1, since Request converts it with fromLatin1.
const char* const kPageFilter
    = "All supported files|*.qcp;*.qvc|Cartwall Page|*.qcp|Cart Set|*.qvc|All Files|*.*";
const char* const kSavePageFilter = "Cartwall Page|*.qcp|All Files|*.*";
const char* const kPresetFilter = "Cartwall Preset (*.qcpx)|*.qcpx|All Files|*.*";

TFileDialogRequest Request(bool iSave, const QString& iTitle, const QString& iFolder,
    const char* iFilter, const char* iSuffix = "")
{
    TFileDialogRequest request;
    request.Save = iSave;
    request.Title = iTitle;
    request.Folder = iFolder;
    request.Filter = QString::fromLatin1(iFilter);
    request.DefaultSuffix = QString::fromLatin1(iSuffix);
    return request;
}

// The what() bytes are read as UTF-8, so a message with accented file names survives only if it
// was encoded that way.
QString MessageOf(const std::exception& iError)
{
    return QString::fromUtf8(iError.what());
}

} // namespace

// The prompts are kept as a plain reference and must outlive this object.
TCartwallPageFiles::TCartwallPageFiles(const Ref<IInstanceData>& iInstance,
    const Ref<ICartwallControl>& iCartwall, ICartwallPrompts& iPrompts)
    : fInstance(iInstance)
    , fCartwall(iCartwall)
    , fPrompts(iPrompts)
    , fFavorites(iInstance)
{
}

bool TCartwallPageFiles::ConfirmSavePage(int iIndex, bool iClosing)
{
    const TCartwallOptions options = fCartwall->GetOptions();
    // Without this option neither question below is asked, so the close prompt depends on it too.
    if (!options.Contains(coSaveConfirmation))
        return true;
    const Ref<ICartwallPageControl> page = fCartwall->GetPages()->GetItem(iIndex);
    if (page->GetModified()) {
        const QString file = page->GetFilename();
        const QString text = file.isEmpty() ? _("Cartwall page has been modified. Save it?")
                                            : _("Save changes to %s?").replace("%s", file);
        // No lets the caller go on and leaves the page modified; only Yes leads to a save.
        switch (fPrompts.AskYesNoCancel(text)) {
        case paCancel:
            return false;
        case paNo:
            return true;
        case paYes:
            break;
        }
        // Even a page that has a file goes through the file dialog, and cancelling that dialog
        // counts as cancelling the whole action.
        return SavePageAs(page);
    }
    // Reached only by an unmodified page, so closing asks one question at most. An empty page
    // closes without any.
    if (iClosing && page->GetItems()->GetCount() > 0 && options.Contains(coPageCloseConfirmation))
        return fPrompts.AskYesNo(_("Close page?"), false);
    return true;
}

bool TCartwallPageFiles::SavePageAs(const Ref<ICartwallPageControl>& iPage)
{
    TFileDialogRequest request = Request(true, _("Save Cartwall Page"),
        DefaultDialogFolder(fInstance, ddCartwallPages), kSavePageFilter, "qcp");
    const QString file = iPage->GetFilename();
    if (!file.isEmpty()) {
        // A page loaded from /carts/a.qcp opens the dialog in /carts with that file proposed; a
        // page without a file stays in the default folder and proposes its caption.
        request.Folder = QFileInfo(file).absolutePath();
        request.FileName = file;
    } else {
        request.FileName = iPage->GetCaption();
    }
    const TFileDialogResult result = fPrompts.RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return false;
    try {
        iPage->SaveToFile(result.Files.first());
    } catch (const std::exception& e) {
        // A page that could not be saved is still modified: whatever asked goes no further.
        fPrompts.ShowError(MessageOf(e));
        return false;
    }
    return true;
}

bool TCartwallPageFiles::SaveConfirmation()
{
    const int count = fCartwall->GetPages()->GetCount();
    // Pages saved before a later page is refused stay saved; nothing is rolled back.
    for (int i = 0; i < count; ++i)
        if (!ConfirmSavePage(i, false))
            return false;
    return true;
}

bool TCartwallPageFiles::ClosePage(int iIndex)
{
    const Ref<ICartwallPageControlList> pages = fCartwall->GetPages();
    if (iIndex < 0 || iIndex >= pages->GetCount())
        return false;
    // Checked before the prompts, so the user is not asked to save a page that cannot close
    // anyway.
    if (pages->GetItem(iIndex)->GetActiveItemCount() > 0)
        return false;
    if (!ConfirmSavePage(iIndex, true))
        return false;
    fCartwall->DeletePage(iIndex);
    return true;
}

void TCartwallPageFiles::OpenPage(const QString& iFileName)
{
    const Ref<ICartwallPageControlList> pages = fCartwall->GetPages();
    // The names are compared as plain strings, so the same file written with another case or as a
    // relative path counts as a different page.
    for (int i = 0; i < pages->GetCount(); ++i)
        if (pages->GetItem(i)->GetFilename() == iFileName) {
            fCartwall->SetActivePageIndex(i);
            return;
        }
    // Remembered before AddPage, because the new page may become the active one.
    const int previous = fCartwall->GetActivePageIndex();
    const Ref<ICartwallPageControl> page = fCartwall->AddPage(true);
    try {
        page->LoadFromFile(iFileName);
    } catch (...) {
        // The wall keeps the pages it had, with the one shown before.
        for (int i = 0; i < pages->GetCount(); ++i)
            if (pages->GetItem(i).get() == page.get()) {
                // The page is found by identity, not by an assumed position, and deleted directly
                // instead of through ClosePage, so a failed load raises no save or close question.
                fCartwall->DeletePage(i);
                break;
            }
        // The index is checked against the present count, as it was taken before the page was
        // added and removed.
        if (previous < pages->GetCount())
            fCartwall->SetActivePageIndex(previous);
        // Rethrown unchanged, so OpenPageShowingErrors can show the text of the original error.
        throw;
    }
}

bool TCartwallPageFiles::OpenPageShowingErrors(const QString& iFileName)
{
    try {
        OpenPage(iFileName);
        return true;
    } catch (const std::exception& e) {
        // The two-argument arg fills both places in one pass, so a file name that itself contains
        // %2 is not taken for a placeholder.
        fPrompts.ShowError(
            _("The cartwall page \"%1\" could not be opened: %2").arg(iFileName, MessageOf(e)));
        return false;
    }
}

QString TCartwallPageFiles::DefaultPresetFileName() const
{
    return IncludeTrailingPathDelimiterOrEmpty(fInstance->GetConfigFolder())
        + QStringLiteral("default.qcpx");
}

void TCartwallPageFiles::LoadDefaultPreset()
{
    // A missing file is no error: the pages stay as they are and nothing is shown. A file that
    // exists but fails to load raises to the caller.
    const QString file = DefaultPresetFileName();
    if (QFileInfo::exists(file))
        fCartwall->LoadPageListFromFile(file);
}

void TCartwallPageFiles::NewPage()
{
    fCartwall->AddPage(true);
}

void TCartwallPageFiles::OpenPageDialog()
{
    TFileDialogRequest request = Request(
        false, _("Open Page"), DefaultDialogFolder(fInstance, ddCartwallPages), kPageFilter);
    const TFileDialogResult result = fPrompts.RunFileDialog(request);
    if (result.Accepted && !result.Files.isEmpty())
        OpenPageShowingErrors(result.Files.first());
}

void TCartwallPageFiles::LoadPresetShowingErrors(const QString& iFileName)
{
    try {
        fCartwall->LoadPageListFromFile(iFileName);
    } catch (const std::exception& e) {
        fPrompts.ShowError(
            _("The cartwall preset \"%1\" could not be loaded: %2").arg(iFileName, MessageOf(e)));
    }
}

void TCartwallPageFiles::LoadPresetDialog()
{
    // The modified pages are settled before the file dialog opens, so a refusal there means no
    // preset is ever asked for.
    if (!SaveConfirmation())
        return;
    TFileDialogRequest request = Request(false, _("Load Preset..."),
        DefaultDialogFolder(fInstance, ddCartwallPresets), kPresetFilter, "qcpx");
    const TFileDialogResult result = fPrompts.RunFileDialog(request);
    if (result.Accepted && !result.Files.isEmpty())
        LoadPresetShowingErrors(result.Files.first());
}

void TCartwallPageFiles::LoadDefaultPresetWithPrompt()
{
    if (!SaveConfirmation())
        return;
    try {
        LoadDefaultPreset();
    } catch (const std::exception& e) {
        fPrompts.ShowError(_("The cartwall preset \"%1\" could not be loaded: %2")
                               .arg(DefaultPresetFileName(), MessageOf(e)));
    }
}

void TCartwallPageFiles::SavePageDialog(const Ref<ICartwallPageControl>& iPage)
{
    if (iPage)
        SavePageAs(iPage);
}

void TCartwallPageFiles::SavePresetDialog()
{
    // A preset holds only the file names of the pages, so changes not yet written to the page
    // files would be missing when it is loaded again.
    if (!SaveConfirmation())
        return;
    TFileDialogRequest request = Request(true, _("Save Preset..."),
        DefaultDialogFolder(fInstance, ddCartwallPresets), kPresetFilter, "qcpx");
    const TFileDialogResult result = fPrompts.RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return;
    try {
        fCartwall->SavePageListToFile(result.Files.first());
    } catch (const std::exception& e) {
        fPrompts.ShowError(MessageOf(e));
    }
}

void TCartwallPageFiles::SaveDefaultPresetWithPrompt()
{
    if (!SaveConfirmation())
        return;
    // The target name is fixed and no file dialog opens, so this question is the only chance to
    // keep an existing default preset.
    if (!fPrompts.AskYesNo(_("Save current cartwall pages as default preset?"), true))
        return;
    try {
        fCartwall->SavePageListToFile(DefaultPresetFileName());
    } catch (const std::exception& e) {
        fPrompts.ShowError(MessageOf(e));
    }
}

bool TCartwallPageFiles::LoadFavorites()
{
    return fFavorites.Load(fCartwall->GetOptions().Contains(coAutoReloadFavorites));
}

bool TCartwallPageFiles::FavoritesClick()
{
    // Must come before UsesDialog, which would otherwise judge a list not yet read.
    LoadFavorites();
    if (!fFavorites.UsesDialog())
        return false;
    const int chosen = fPrompts.SelectSingleItem(_("Open..."), fFavorites.Names());
    // The chosen number is a position in Names used to index Files, so both lists must keep the
    // same order. A value outside the list opens nothing.
    if (chosen >= 0 && chosen < fFavorites.Files().size())
        OpenPageShowingErrors(fFavorites.Files().at(chosen));
    // True even when nothing was chosen or the page failed to open: the click has been dealt with
    // and no menu should follow.
    return true;
}
