// Renders each window and panel of the GUI with test data into PNG files, one per entry of
// the table below, in light and dark mode and switched from light to dark while shown:
// `make screenshots` runs it under Xvfb into
// build/screenshots. Every window a GUI issue adds gets a line in the table.
//
// Usage: gui_screenshots <output folder>. Exit status 1 when a window could not be made or
// saved, or does not follow the light and dark modes (ShotModeCheck.h).

#include "db/DBConnectionTools.h"
#include "../GuiFixture.h"
#include "ButtonShots.h"
#include "EditorShots.h"
#include "ActionEditorShots.h"
#include "FrameworkShots.h"
#include "ShotModeCheck.h"
#include "ToolShots.h"
#include "ToolWindowShots.h"
#ifdef QUORVANE_WITH_WEBVIEW
#include "WebBrowserShot.h"
#endif

#include "gui/framework/AboutForm.h"
#include "gui/framework/AdjustTimeForm.h"
#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/EditColorConfigForm.h"
#include "gui/framework/InputQueryHistoryForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/SelectItemsForm.h"
#include "gui/framework/SignInForm.h"
#include "gui/framework/SkinManagerIntf.h"

#include "app/ModuleList.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QTimeEdit>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The instance parameter has no name because this dialog needs none. It stays in the signature so
// that the function fits the Make member of TShot, which is called with the instance for each row
// of the table.
QWidget* MakeSelectItems(const Ref<IInstanceData>&)
{
    // The form gets no parent here, nor in the other functions below. shoot() takes the returned
    // pointer into a unique_ptr and deletes the window itself, so a parent would be a second
    // owner, and the widget would no longer be free to stand as a window of its own.
    auto* form = new TSelectItemsForm(nullptr);
    form->setWindowTitle(QStringLiteral("Select Columns"));
    // The items come before the selection because SetSelected below refers to them by position.
    // Changing their order or number changes which ones the loop marks.
    form->SetItems({ "Title", "Artist", "Duration", "Start time", "Item type" });
    // Positions count from 0, so this marks "Title", "Artist" and "Start time" and leaves
    // "Duration" and "Item type" unmarked. The picture then shows both states of an entry, with a
    // gap between the marked ones. An index added here must stay below the number of items set
    // above.
    for (int i : { 0, 1, 3 })
        form->SetSelected(i, true);
    return form;
}

QWidget* MakeInputQuery(const Ref<IInstanceData>& iInstance)
{
    // The address is sample text under a domain reserved for examples, so the picture names no
    // real station. The instance is handed on here, unlike in MakeSelectItems and MakeSignIn,
    // because the constructor of this form asks for it.
    return new TInputQueryHistoryForm(nullptr, QStringLiteral("http://radio.example/live.mp3"),
        QStringLiteral("Enter URL"), QStringLiteral("New Stream"), QStringLiteral("StreamURLs"),
        iInstance);
}

QWidget* MakeSignIn(const Ref<IInstanceData>&)
{
    // Built without the instance, so what the picture shows of the user comes from the two setters
    // below and is the same in each pass.
    auto* form = new TSignInForm(nullptr);
    form->SetUser(QStringLiteral("editor"));
    // Sample text that belongs to no account. It is there so that the password field is shown
    // filled in and not empty.
    form->SetPassword(QStringLiteral("password"));
    return form;
}

// The colour dialog on a skin colour: the "Dynamic" tab with the colour's row.
QWidget* MakeColorDialog(const Ref<IInstanceData>& iInstance)
{
    // The skin manager is looked up through the instance, so this works only once main has given
    // the instance its module list and initialised the GUI module. A shot made before that point
    // would have no manager to hand to the dialog.
    return new TEditColorConfigForm(
        nullptr, GetSkinManager(iInstance), TColorConfig::Skin(scButtonInactiveBackground));
}

// The pickers at a fixed moment, so that two pictures made seconds apart are the same.
QWidget* MakeAdjustTime(const Ref<IInstanceData>& iInstance)
{
    // The pickers are set after the constructor has run, so the fixed values replace whatever the
    // form put there itself. Setting them any earlier is not possible, as they are reached through
    // the form's own accessors.
    auto* form = new TAdjustTimeForm(nullptr, iInstance);
    form->DateEdit()->setDate(QDate(2026, 3, 14));
    // The seconds are given as 0 explicitly, so that a display format with seconds is also the
    // same in each picture.
    form->TimeEdit()->setTime(QTime(9, 41, 0));
    return form;
}

QWidget* MakeAbout(const Ref<IInstanceData>&)
{
    // Nothing is set on this form, so its whole content comes from its constructor. A change of
    // the texts there shows up in the three pictures of this row without any change here.
    return new TAboutForm(nullptr);
}

// Every built-in icon at 22 pixels, enabled and disabled, one row per category.
QWidget* MakeIcons(const Ref<IInstanceData>& iInstance)
{
    // A plain base form serves as the canvas. It has no layout for the icons: each label is placed
    // by hand with setGeometry, so the form does not find its size from them and has to be resized
    // at the end.
    auto* form = new TBaseInstanceForm(nullptr, iInstance);
    form->setWindowTitle(QStringLiteral("Icons"));
    // This is a reference to the one cache of the program, not a copy. What is set on it stays set
    // after this shot is over.
    TSVGCache& cache = TSVGCache::Program();
    // The mode has to be set before the first GetIcon call below, as the labels receive finished
    // pixmaps. It is read from the form's skin manager, so that the icons are fetched for the mode
    // in which shoot() has the window made.
    cache.SetMode(form->SkinManager()->GetMode());
    QString category;
    int x = 0;
    // One row above the top edge, because the first icon opens a new row and adds 26 before
    // anything is placed. The category starts empty and the first name has one, so the first row
    // lands at 0.
    int y = -26;
    // Rows follow the order of the names. A category gives one block of rows only when its names
    // come one after another; if they were scattered, each change back to it would open a new row.
    for (const QString& name : cache.GetBuiltInNames()) {
        // The category is the text before the first backslash; a name without a backslash is its
        // own category, since section() then returns the whole name. A row also ends when it is
        // full. The limit is 26 * 28 = 728: the icon at x = 728 is still placed, then x becomes
        // 754 and the next one wraps. That makes 29 icons to a row.
        if (name.section(QLatin1Char('\\'), 0, 0) != category || x > 26 * 28) {
            category = name.section(QLatin1Char('\\'), 0, 0);
            x = 0;
            // Rows are 26 pixels apart and the icons are 22 high, which leaves 4 pixels between
            // them. Columns are spaced the same way by the step of x below, so the two steps
            // should change together with the sizes used in the limit and in the final resize.
            y += 26;
        }
        // The form is the parent of the label and deletes it when the window goes, so no pointer
        // to it has to be kept.
        auto* label = new QLabel(form);
        label->setPixmap(cache.GetIcon(name).pixmap(22));
        // The tooltip does not appear in the saved picture. It helps only someone who hovers over
        // the window while it is shown, or who inspects the widgets, to tell which name belongs to
        // an icon.
        label->setToolTip(name);
        // The offset of 2 gives the first row and column a margin. The label is exactly as large
        // as the pixmap, so the icon is neither cut off nor surrounded by space that would upset
        // the grid.
        label->setGeometry(x + 2, y + 2, 22, 22);
        x += 26;
    }
    // The width is 26 * 29 + 4 = 758, room for a full row of 29 whether or not one is full. The
    // height comes from the last row: with three rows y ends at 52 and the form is 82 high, while
    // the last icons end at 76. The resize has to follow the loop, because y is not known before
    // it.
    form->resize(26 * 29 + 4, y + 30);
    return form;
}
} // namespace

// These declarations stand between the two anonymous namespaces on purpose. Inside one of them
// each function would get internal linkage and become a different function from the one defined in
// its own source file, and the program would not link. A new shot needs its definition, a
// declaration here or in an included header, and a row in kShots; the signature must match in all
// of them.
QWidget* MakeControlPanel(const Ref<IInstanceData>& iInstance);
QWidget* MakeConfigWindowShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeBackgroundScriptsPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeBackgroundScriptDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeBackupRestorePageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeUpgradePageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeImportConfigShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeLibraryDatabaseFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeScriptDatabaseFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAdvertisingTemplateItemFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeSQLLibraryFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeHTTPLogFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeTuneInLogFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeLogOutputFilterShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeRadioplayerLogFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeRadioplayer2LogFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeFileLogFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeXMLLogFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDatabaseLogFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeEmailLogFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeIcecastLogFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeFileSystemLogFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeEmailSystemLogFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeClientDatabaseFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeClientDatabaseTranscodingShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeClientDatabaseSettingsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeLocalSQLFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeLocalSQLUpgradeShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeLocalSQLMaintenanceShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeNetworkSQLFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeNetworkSQLSetupShot(const Ref<IInstanceData>& iInstance);
// The shots of the database windows rely on InstallDBConnectionTools, which main calls before it
// makes any window. A program that used these functions on their own would have to make that call
// first.
QWidget* MakeDBServerShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBLoginShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBSelectItemShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBSelectFolderShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBFolderPropertiesShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBFolderSeparationsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBItemSchedulingShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBItemDialogSchedulingShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBItemDialogHistoryShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBMergePlaylistsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBItemDialogAttributesShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBPlaylistConflictShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBLibraryShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBMainFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBLibrarySynchronizeMenuShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBLibraryDeleteChoiceShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBLibraryDeleteFileShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBMainFormSmallShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBMainFormSearchShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBAdvertisingPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBMainFormPlaylistShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBEmbeddedShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBEmbeddedPlayoutShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBPlaylistToolsGenerateMenuShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBPlaylistToolsGenerateHourShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBPlaylistToolsAdvertisingShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBReportsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBSelectPlaylistShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBSelectPlaylistErrorCheckShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBAdvertisingSettingsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBEditCampaignShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBSQLConsoleShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBCloneShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBUserManagementShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBAboutShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBAboutLocalizationShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBEditUserShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBBatchPlaylistImportShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBBatchPlaylistExportShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBSchedulerParametersShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBSchedulerAssignmentShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBSchedulerPreviewShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBImportPreviewShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBImportPreviewNewShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBMusicTemplateBlocksShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBMusicTemplateTransitionsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTransitionTemplateShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTransitionRuleShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBMusicBlockEntryShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBSoftAttributeFilterShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBManageTemplatesShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBSelectTemplatesShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBPlaylistViewShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBConfigStoragesShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBConfigStationsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBConfigSubPlaylistsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBConfigSchedulerShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBConfigArtistGroupsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBConfigAdvancedShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBConfigAttributesShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBConfigSettingsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBStorageEditShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBSyncShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBMatchFilenamesShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBImporterStatusShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBImporterFoldersShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBImporterLogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBHourTemplateEditorShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTemplateItemRandomShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTemplateItemSettingsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTemplateItemRestrictionsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTemplateItemSpecificShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTemplateItemExternalShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTemplateItemDummyShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTemplateItemMusicShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTemplateItemRegionShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTemplateItemSubPlaylistShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBTemplateItemSubPlaylistContainerShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBImporterFolderFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDBImportSettingsFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeStandardAttributeShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeVTConfigPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeVTRecorderShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAircheckRecorderShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeEncoderStatusShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAircheckConnectionFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeInternalServerFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeEncoderPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeEncoderPageOptionsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeEncoderPageProcessingShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeEncoderStatusDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAircheckRecorderDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeSwitchInputActionShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAircheckActionShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeShoutcastFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeShoutcastMetadataShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeIcecastFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeLocalAudioFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeSerialRemoteShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeTandriRemoteShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeQuillbusRemoteShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeQuillbusCommandsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeHotkeyRemoteShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeIOWarriorRemoteShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeIOWarriorDeviceShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMidiRemoteShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMidiCommandShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeJoystickRemoteShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeK8055RemoteShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeK8055RemoteDeviceShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeLumetraRemoteShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMirapostelPlayersShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeHalveroRemoteShot(const Ref<IInstanceData>& iInstance);
QWidget* MakePlaylistViewShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMainFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMainFormDockedCartwallShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMainToolsWindowShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMainFormCartwallWindowShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeLayoutDesignerShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeSystemLogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeProgressPanelShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeSkinEditorShot(const Ref<IInstanceData>& iInstance);
QWidget* MakePlaylistViewMenuShot(const Ref<IInstanceData>& iInstance);
QWidget* MakePlaylistWindowShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMixdownShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeTextPlaylistShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeRegionContainerPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeNewsContainerPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakePeakmeterShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCartwallPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeBrowserHostShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeBrowserHostTabsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeBrowserClocksShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDatabaseSearchShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDatabaseTreeShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeConsoleShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeTaggerShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCartwallPagePropertiesShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCartwallWindowShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCartSettingsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCartTriggerShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCartwallGeneralPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCartwallOptionsPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCartwallFavoritesPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeEventSchedulerShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMixEditorShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMixEditorScreenObjectShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeEventEditorShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeMassEditShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAudioGeneralPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAudioNativePageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAudioEndpointPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAudioChannelPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeChannelGroupsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeFileFormatDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDSPParametersDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDSPChainPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDownmixDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeLegacyDSPDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeProcessorDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeProcessorAdvancedDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakePlugInDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeSelectPlugInShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeSilenceDetectorDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDeviceSoundProcessingPageShot(const Ref<IInstanceData>& iInstance);
// The page does not run on the program's instance. A host object builds a separate one, adds the
// program's GUI module to its module list and starts an audio module there. The host is made a
// child of the page, so the page's own destructor still finds the instance alive, and the host
// then finalises the audio module and releases the services. The GUI module is only dropped from
// the host's list there; finalising it remains the task of main.
QWidget* MakeAudioRoutingPageShot(const Ref<IInstanceData>& iInstance);
// Builds a fresh host like the routing page does, so each pass starts and stops an audio module
// again: three such shots in three passes make nine starts. Because shoot() deletes each window
// before the next is made, these modules follow one another and do not overlap.
QWidget* MakeSelectPlaybackDeviceShot(const Ref<IInstanceData>& iInstance);
// Differs from the playback variant in the form and in the list it is given, which is the record
// device list of the host's instance. The list belongs to that instance, so the host has to live
// as long as the form; being its child sees to that.
QWidget* MakeSelectRecordDeviceShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeOptionsPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeFeaturesPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeSettingsPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeModulesPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeHooksPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAudioEditorPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakePasswordsPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeFileImportPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeFileManagementPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeAutoCuePageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeNormalizationPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDataFoldersPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDefaultDirectoriesPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeSystemLogPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeGUIGeneralPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeItemColorsPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCueEditorSettingsPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeProgressBarPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeBrowserPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDatabasesPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeRemotesPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeStandardActionsPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeStandardAttributesPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeSerialPortsPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeRegionsPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeEmailPageShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeTCPRemoteShot(const Ref<IInstanceData>& iInstance);
QWidget* MakePlaylistImportShot(const Ref<IInstanceData>& iInstance);

namespace {

// One row of the table: a name and the function that makes the window. Make runs up to three times
// in one run of the program, once for each pass, so it must be able to start over and must not
// depend on being the first call. It returns a new window with no parent, never null, and the
// caller deletes it.
struct TShot {
    // Becomes part of the file name, so it must be unique in the table, or one shot overwrites the
    // pictures of another. It may not contain a slash, as no subfolder is created for it, and is
    // read as Latin-1. It is also what the name prefix on the command line is compared with:
    // "config-database-client" selects its own row and also the rows for transcoding and settings,
    // whose names begin the same way.
    const char* Name;
    // A std::function and not a plain function pointer type in each row's terms: it accepts the
    // named functions as well as the lambdas, and converts a returned pointer to a derived form
    // into a QWidget pointer.
    std::function<QWidget*(const Ref<IInstanceData>& iInstance)> Make;
};

// Each pass takes the shots in this order, on one shared instance. What a function changes in that
// instance is still changed for the rows after it, so moving a row can alter other pictures. Rows
// inside a preprocessor condition exist only in builds with that feature, and so do their files.
const TShot kShots[] = {
    { "base-form", MakeBaseFormShot },
    { "check-list-box", MakeCheckListShot },
    { "confirm-yes-no",
        [](const Ref<IInstanceData>&) {
            // The box is returned without being run. shoot() shows it with show(), which comes
            // back at once, whereas exec() would wait for an answer that nobody gives. The same
            // holds for the two entries below.
            return CreateMessageBox(QMessageBox::Question, QStringLiteral("Confirmation"),
                QStringLiteral("Enter ON AIR mode?"), QMessageBox::Yes | QMessageBox::No,
                QMessageBox::Yes, QMessageBox::No);
        } },
    { "abort-retry-ignore",
        [](const Ref<IInstanceData>&) {
            // Here Abort is passed for both of the last two arguments, where the confirmation
            // above passes two different buttons. The three buttons and the warning type give a
            // second layout of the same kind of box.
            return CreateMessageBox(QMessageBox::Warning, QStringLiteral("Warning"),
                QStringLiteral("The recording folder is full."),
                QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::Abort,
                QMessageBox::Abort);
        } },
    { "task-dialog-choice",
        [](const Ref<IInstanceData>&) {
            // The answers are free texts and not standard buttons, which is what sets this dialog
            // apart from the two boxes above. Their order in the list matters to a caller that
            // works with positions.
            return CreateTaskDialog(QStringLiteral("The playlist has changed on disk."),
                QStringLiteral("Keep your version, load the new one, or merge both?"),
                { "Keep mine", "Load theirs", "Merge" }, QMessageBox::Question, 2);
        } },
    { "select-items", MakeSelectItems },
    { "input-query-history", MakeInputQuery },
    { "sign-in", MakeSignIn },
    { "adjust-time", MakeAdjustTime },
    { "about-box", MakeAbout },
    { "icons", MakeIcons },
    { "button-toolbar", MakeButtonToolbarShot },
    { "progress-bars", MakeProgressBarShot },
    { "screen-object", MakeScreenObjectShot },
    { "screen-object-dialog", MakeScreenObjectDialogShot },
    { "action-form", MakeActionFormShot },
    { "list-config-page", MakeListPageShot },
    { "menu-check-list", MakeCheckListMenuShot },
    { "menu-list-view", MakeListViewMenuShot },
    { "menu-list-add", MakeAddMenuShot },
    { "menu-search-fields", MakeSearchFieldMenuShot },
    { "control-panel", MakeControlPanel },
    { "progress-form", MakeProgressFormShot },
    { "open-playlist", MakeOpenPlaylistShot },
    { "drawing-tools", MakeDrawingToolsShot },
    { "main-window", MakeMainFormShot },
    { "main-window-docked-cartwall", MakeMainFormDockedCartwallShot },
    { "main-tools-window", MakeMainToolsWindowShot },
    { "main-window-own-cartwall", MakeMainFormCartwallWindowShot },
    { "layout-designer", MakeLayoutDesignerShot },
    { "system-log", MakeSystemLogShot },
    { "progress-panel", MakeProgressPanelShot },
    { "skin-editor", MakeSkinEditorShot },
    { "playlist-view", MakePlaylistViewShot },
    { "menu-playlist-view", MakePlaylistViewMenuShot },
    { "playlist-window", MakePlaylistWindowShot },
    { "mixdown", MakeMixdownShot },
    { "peakmeter", MakePeakmeterShot },
    { "cartwall-page", MakeCartwallPageShot },
    { "browser-host", MakeBrowserHostShot },
    { "browser-host-tabs", MakeBrowserHostTabsShot },
    { "browser-clock-pages", MakeBrowserClocksShot },
    { "browser-database-search", MakeDatabaseSearchShot },
    { "browser-database-tree", MakeDatabaseTreeShot },
    { "remote-control-console", MakeConsoleShot },
    { "file-tagger", MakeTaggerShot },
    { "cartwall-page-properties", MakeCartwallPagePropertiesShot },
    { "cartwall-window", MakeCartwallWindowShot },
    { "cart-settings", MakeCartSettingsShot },
    { "cart-trigger", MakeCartTriggerShot },
    { "cartwall-config-general", MakeCartwallGeneralPageShot },
    { "cartwall-config-options", MakeCartwallOptionsPageShot },
    { "cartwall-config-favorites", MakeCartwallFavoritesPageShot },
    { "waveform", MakeWaveformShot },
    { "item-page-general", MakeGeneralPageShot },
    { "item-page-attributes", MakeAttributesPageShot },
    { "item-page-cartwall-page", MakeCartwallPageItemPageShot },
    { "item-dialog", MakeItemDialogShot },
    { "cue-editor", MakeCueEditorShot },
    { "cue-editor-text", MakeTextCueEditorShot },
    { "item-page-file", MakeFilePageShot },
    { "item-page-stream", MakeStreamPageShot },
    { "item-page-live-feed", MakeLiveFeedPageShot },
    { "item-page-cue-editor", MakeCueEditorPageShot },
    { "text-playlist-view", MakeTextPlaylistShot },
    { "event-scheduler", MakeEventSchedulerShot },
    { "mix-editor", MakeMixEditorShot },
    { "screen-mix-editor", MakeMixEditorScreenObjectShot },
    { "event-editor", MakeEventEditorShot },
    { "mass-edit", MakeMassEditShot },
    { "item-page-region-container", MakeRegionContainerPageShot },
    { "item-page-news-container", MakeNewsContainerPageShot },
    { "screen-led-clock", MakeLEDClockShot },
    { "screen-countdowns", MakeCountdownsShot },
    { "screen-status-lamps", MakeStatusLampsShot },
    { "screen-objects", MakeScreenObjectsShot },
    { "screen-led-clock-dialog", MakeLEDClockDialogShot },
    { "screen-clock-dialog", MakeClockDialogShot },
    { "screen-player-countdown-dialog", MakePlayerCountdownDialogShot },
    { "screen-status-dialog", MakeStatusDialogShot },
    { "screen-static-text-dialog", MakeStaticTextDialogShot },
    { "screen-comment-dialog", MakeCommentDialogShot },
    { "screen-image-dialog", MakeImageDialogShot },
    { "screen-button-dialog", MakeButtonDialogShot },
    { "screen-button-dialog-actions", MakeButtonDialogActionsShot },
    { "screen-extended-button-dialog", MakeExtendedButtonDialogShot },
    { "color-dialog", MakeColorDialog },
    { "config-window-player", MakeConfigWindowShot },
    { "config-background-scripts", MakeBackgroundScriptsPageShot },
    { "config-background-script", MakeBackgroundScriptDialogShot },
    { "config-page-backup-restore", MakeBackupRestorePageShot },
    { "config-page-upgrade", MakeUpgradePageShot },
    { "config-import", MakeImportConfigShot },
    { "config-database-library", MakeLibraryDatabaseFormShot },
    { "config-database-script", MakeScriptDatabaseFormShot },
    { "config-template-item-advertising", MakeAdvertisingTemplateItemFormShot },
    { "config-database-sql-library", MakeSQLLibraryFormShot },
    { "config-log-output-http", MakeHTTPLogFormShot },
    { "config-log-output-tunein", MakeTuneInLogFormShot },
    { "config-log-output-filter", MakeLogOutputFilterShot },
    { "config-log-output-radioplayer", MakeRadioplayerLogFormShot },
    { "config-log-output-radioplayer2", MakeRadioplayer2LogFormShot },
    { "config-log-output-file", MakeFileLogFormShot },
    { "config-log-output-xml", MakeXMLLogFormShot },
    { "config-log-output-database", MakeDatabaseLogFormShot },
    { "config-log-output-email", MakeEmailLogFormShot },
    { "config-log-output-icecast", MakeIcecastLogFormShot },
    { "config-system-log-file", MakeFileSystemLogFormShot },
    { "config-system-log-email", MakeEmailSystemLogFormShot },
    { "config-database-client", MakeClientDatabaseFormShot },
    { "config-database-client-transcoding", MakeClientDatabaseTranscodingShot },
    { "config-database-client-settings", MakeClientDatabaseSettingsShot },
    { "config-database-local-sql", MakeLocalSQLFormShot },
    { "config-database-local-sql-upgrade", MakeLocalSQLUpgradeShot },
    { "config-database-local-sql-maintenance", MakeLocalSQLMaintenanceShot },
    { "config-database-network-sql", MakeNetworkSQLFormShot },
    { "config-database-network-sql-setup", MakeNetworkSQLSetupShot },
    { "database-server", MakeDBServerShot },
    { "database-login", MakeDBLoginShot },
    { "database-select-item", MakeDBSelectItemShot },
    { "database-select-folder", MakeDBSelectFolderShot },
    { "database-folder-properties", MakeDBFolderPropertiesShot },
    { "database-folder-separations", MakeDBFolderSeparationsShot },
    { "database-item-scheduling", MakeDBItemSchedulingShot },
    { "database-item-dialog-scheduling", MakeDBItemDialogSchedulingShot },
    { "database-item-dialog-history", MakeDBItemDialogHistoryShot },
    { "database-merge-playlists", MakeDBMergePlaylistsShot },
    { "database-item-dialog-attributes", MakeDBItemDialogAttributesShot },
    { "database-playlist-conflict", MakeDBPlaylistConflictShot },
    { "database-library", MakeDBLibraryShot },
    { "DBMainForm-library", MakeDBMainFormShot },
    { "DBMainForm-library-1024x600", MakeDBMainFormSmallShot },
    { "DBMainForm-search", MakeDBMainFormSearchShot },
    { "DBMainForm-advertising", MakeDBAdvertisingPageShot },
    { "DBMainForm-playlist", MakeDBMainFormPlaylistShot },
    { "DBEmbedded-database-window", MakeDBEmbeddedShot },
    { "DBEmbedded-playout-window", MakeDBEmbeddedPlayoutShot },
    { "DBMainForm-synchronize-menu", MakeDBLibrarySynchronizeMenuShot },
    { "DBMainForm-delete-from-library", MakeDBLibraryDeleteChoiceShot },
    { "DBMainForm-delete-file", MakeDBLibraryDeleteFileShot },
    { "DBPlaylistTools-generate-menu", MakeDBPlaylistToolsGenerateMenuShot },
    { "DBPlaylistTools-generate-hour", MakeDBPlaylistToolsGenerateHourShot },
    { "DBPlaylistTools-advertising", MakeDBPlaylistToolsAdvertisingShot },
    { "database-reports", MakeDBReportsShot },
    { "database-select-playlist", MakeDBSelectPlaylistShot },
    { "database-select-playlist-error-check", MakeDBSelectPlaylistErrorCheckShot },
    { "database-advertising-settings", MakeDBAdvertisingSettingsShot },
    { "database-edit-campaign", MakeDBEditCampaignShot },
    { "database-sql-console", MakeDBSQLConsoleShot },
    { "database-clone", MakeDBCloneShot },
    { "database-user-management", MakeDBUserManagementShot },
    { "database-about-box", MakeDBAboutShot },
    { "database-about-box-localization", MakeDBAboutLocalizationShot },
    { "database-edit-user", MakeDBEditUserShot },
    { "database-batch-playlist-import", MakeDBBatchPlaylistImportShot },
    { "database-batch-playlist-export", MakeDBBatchPlaylistExportShot },
    { "database-scheduler-parameters", MakeDBSchedulerParametersShot },
    { "database-scheduler-assignment", MakeDBSchedulerAssignmentShot },
    { "database-scheduler-preview", MakeDBSchedulerPreviewShot },
    { "database-import-preview", MakeDBImportPreviewShot },
    { "database-import-preview-new", MakeDBImportPreviewNewShot },
    { "database-music-template-blocks", MakeDBMusicTemplateBlocksShot },
    { "database-music-template-transitions", MakeDBMusicTemplateTransitionsShot },
    { "database-transition-template", MakeDBTransitionTemplateShot },
    { "database-transition-rule", MakeDBTransitionRuleShot },
    { "database-music-block-entry", MakeDBMusicBlockEntryShot },
    { "database-soft-attribute-filter", MakeDBSoftAttributeFilterShot },
    { "database-manage-templates", MakeDBManageTemplatesShot },
    { "database-select-templates", MakeDBSelectTemplatesShot },
    { "database-playlist-view", MakeDBPlaylistViewShot },
    { "database-config-storages", MakeDBConfigStoragesShot },
    { "database-config-stations", MakeDBConfigStationsShot },
    { "database-config-sub-playlists", MakeDBConfigSubPlaylistsShot },
    { "database-config-scheduler", MakeDBConfigSchedulerShot },
    { "database-config-artist-groups", MakeDBConfigArtistGroupsShot },
    { "database-config-advanced", MakeDBConfigAdvancedShot },
    { "database-config-attributes", MakeDBConfigAttributesShot },
    { "database-config-settings", MakeDBConfigSettingsShot },
    { "database-storage-edit", MakeDBStorageEditShot },
    { "database-sync", MakeDBSyncShot },
    { "database-match-filenames", MakeDBMatchFilenamesShot },
    { "dbimporter-status", MakeDBImporterStatusShot },
    { "dbimporter-folders", MakeDBImporterFoldersShot },
    { "dbimporter-log", MakeDBImporterLogShot },
    { "dbimporter-folder-form", MakeDBImporterFolderFormShot },
    { "dbimporter-import-settings", MakeDBImportSettingsFormShot },
    { "standard-attribute-dialog", MakeStandardAttributeShot },
    { "config-page-voice-tracking", MakeVTConfigPageShot },
    { "voice-track-recorder", MakeVTRecorderShot },
    { "aircheck-recorder", MakeAircheckRecorderShot },
    { "encoder-status", MakeEncoderStatusShot },
    { "config-encoder-aircheck", MakeAircheckConnectionFormShot },
    { "config-encoder-internal-server", MakeInternalServerFormShot },
    { "config-page-encoder", MakeEncoderPageShot },
    { "config-page-encoder-options", MakeEncoderPageOptionsShot },
    { "config-page-encoder-processing", MakeEncoderPageProcessingShot },
    { "encoder-status-options", MakeEncoderStatusDialogShot },
    { "aircheck-recorder-options", MakeAircheckRecorderDialogShot },
    { "config-action-encoder-switch-input", MakeSwitchInputActionShot },
    { "config-action-aircheck-recorder", MakeAircheckActionShot },
    { "config-encoder-shoutcast", MakeShoutcastFormShot },
    { "config-encoder-shoutcast-metadata", MakeShoutcastMetadataShot },
    { "config-encoder-icecast", MakeIcecastFormShot },
    { "config-encoder-local-audio", MakeLocalAudioFormShot },
    { "remote-serial", MakeSerialRemoteShot },
    { "remote-tandri", MakeTandriRemoteShot },
    { "remote-quillbus", MakeQuillbusRemoteShot },
    { "remote-quillbus-commands", MakeQuillbusCommandsShot },
    { "remote-hotkeys", MakeHotkeyRemoteShot },
    { "remote-iowarrior", MakeIOWarriorRemoteShot },
    { "remote-iowarrior-device", MakeIOWarriorDeviceShot },
    { "remote-midi", MakeMidiRemoteShot },
    { "remote-midi-command", MakeMidiCommandShot },
    { "remote-joystick", MakeJoystickRemoteShot },
    { "remote-k8055", MakeK8055RemoteShot },
    { "remote-k8055-device", MakeK8055RemoteDeviceShot },
    { "remote-lumetra", MakeLumetraRemoteShot },
    { "remote-mirapostel-players", MakeMirapostelPlayersShot },
    { "remote-halvero", MakeHalveroRemoteShot },
    { "config-audio-general", MakeAudioGeneralPageShot },
    { "config-audio-native", MakeAudioNativePageShot },
    { "config-audio-endpoint", MakeAudioEndpointPageShot },
    { "config-audio-channel", MakeAudioChannelPageShot },
    { "config-audio-channel-groups", MakeChannelGroupsShot },
    { "config-audio-file-format", MakeFileFormatDialogShot },
    { "config-dsp-parameters", MakeDSPParametersDialogShot },
    { "config-dsp-chain", MakeDSPChainPageShot },
    { "config-dsp-downmix", MakeDownmixDialogShot },
    { "config-dsp-legacy-plugin", MakeLegacyDSPDialogShot },
    { "config-dsp-processor", MakeProcessorDialogShot },
    { "config-dsp-processor-advanced", MakeProcessorAdvancedDialogShot },
    { "config-dsp-plugin", MakePlugInDialogShot },
    { "config-dsp-plugin-select", MakeSelectPlugInShot },
    { "config-dsp-silence-detector", MakeSilenceDetectorDialogShot },
    { "config-audio-sound-processing", MakeDeviceSoundProcessingPageShot },
    { "config-audio-routing", MakeAudioRoutingPageShot },
    { "config-select-playback-device", MakeSelectPlaybackDeviceShot },
    { "config-select-record-device", MakeSelectRecordDeviceShot },
    { "config-page-options", MakeOptionsPageShot },
    { "config-page-features", MakeFeaturesPageShot },
    { "config-page-settings", MakeSettingsPageShot },
    { "config-page-modules", MakeModulesPageShot },
    { "config-page-hooks", MakeHooksPageShot },
    { "config-page-audio-editor", MakeAudioEditorPageShot },
    { "config-page-passwords", MakePasswordsPageShot },
    { "config-page-file-import", MakeFileImportPageShot },
    { "config-page-file-management", MakeFileManagementPageShot },
    { "config-page-auto-cue", MakeAutoCuePageShot },
    { "config-page-normalization", MakeNormalizationPageShot },
    { "config-page-data-folders", MakeDataFoldersPageShot },
    { "config-page-default-directories", MakeDefaultDirectoriesPageShot },
    { "config-page-system-log", MakeSystemLogPageShot },
    { "config-page-gui-general", MakeGUIGeneralPageShot },
    { "config-page-item-colors", MakeItemColorsPageShot },
    { "config-page-cue-editor", MakeCueEditorSettingsPageShot },
    { "config-page-progress-bar", MakeProgressBarPageShot },
    { "config-page-browser", MakeBrowserPageShot },
    { "action-list-editor", MakeActionListEditorShot },
    { "action-form-action-list", MakeActionListActionFormShot },
    { "action-form-file", MakeFileActionFormShot },
    { "action-form-playlist", MakePlaylistActionFormShot },
    { "action-form-url", MakeURLActionFormShot },
    { "action-form-stream", MakeStreamActionFormShot },
    { "action-form-database", MakeDatabaseActionFormShot },
    { "action-form-database-playlist", MakeDatabasePlaylistActionFormShot },
    { "action-form-generate-playlists", MakeDBGeneratePlaylistsActionFormShot },
    { "action-form-command", MakeCommandActionFormShot },
    { "action-form-serial-port", MakeComPortActionFormShot },
    { "action-form-email", MakeEmailActionFormShot },
    { "action-form-download", MakeDownloadActionFormShot },
    { "action-form-mixer", MakeMixerActionFormShot },
    { "cue-data-track", MakeTrackCueDataShot },
    { "cue-data-actions", MakeActionsCueDataShot },
    { "item-page-playback", MakePlaybackPageShot },
    { "config-page-databases", MakeDatabasesPageShot },
    { "config-page-remote-control", MakeRemotesPageShot },
    { "config-page-actions", MakeStandardActionsPageShot },
    { "config-page-standard-attributes", MakeStandardAttributesPageShot },
    { "config-page-serial-ports", MakeSerialPortsPageShot },
    { "config-page-regions", MakeRegionsPageShot },
    { "config-page-email", MakeEmailPageShot },
    { "remote-tcp", MakeTCPRemoteShot },
    { "playlist-import-settings", MakePlaylistImportShot },
    { "db-hour-template-editor", MakeDBHourTemplateEditorShot },
    { "db-template-item-random", MakeDBTemplateItemRandomShot },
    { "db-template-item-settings", MakeDBTemplateItemSettingsShot },
    { "db-template-item-restrictions", MakeDBTemplateItemRestrictionsShot },
    { "db-template-item-specific", MakeDBTemplateItemSpecificShot },
    { "db-template-item-external", MakeDBTemplateItemExternalShot },
    { "db-template-item-dummy", MakeDBTemplateItemDummyShot },
    { "db-template-item-music", MakeDBTemplateItemMusicShot },
    { "db-template-item-region", MakeDBTemplateItemRegionShot },
    { "db-template-item-subplaylist", MakeDBTemplateItemSubPlaylistShot },
    { "db-template-item-subplaylist-container", MakeDBTemplateItemSubPlaylistContainerShot },
#ifdef QUORVANE_WITH_WEBVIEW
    { "screen-web-browser", MakeWebBrowserShot },
#endif
};

} // namespace

// Sets up one instance with the GUI module, takes the pictures in three passes over the table,
// then checks them by name. The exit status is 2 when the output folder is not given, 1 when at
// least one picture or check failed, and 0 otherwise. A failure does not end the run, so one run
// reports all of them.
int main(int argc, char** argv)
{
#ifdef QUORVANE_WITH_WEBVIEW
    // This must stay above the QApplication. Qt WebEngine needs part of its set-up, such as the
    // sharing of OpenGL contexts, to be in place before the application object is created, and
    // doing it later has no effect.
    PrepareWebEngine();
#endif
    // No widget may be created before this object exists. It also takes Qt's own options out of
    // argc and argv, which is why the arguments are looked at only afterwards: with "-platform
    // offscreen out" on the command line, argv[1] is "out" by then. Being declared first, it is
    // destroyed after the instance and the modules below.
    QApplication app(argc, argv);
    // The database pages reach the database unit through the tools the run modes install.
    InstallDBConnectionTools();
    if (argc < 2) {
        std::fprintf(stderr, "usage: gui_screenshots <output folder> [name prefix]\n");
        // A status of its own, so that a wrong call can be told from a failed shot. Nothing has
        // been initialised yet, so there is nothing to finalise before leaving.
        return 2;
    }
    // The argument arrives in the encoding of the system's locale, so it is converted with that
    // encoding; reading it as Latin-1, as is done for the names in the table, would spoil a folder
    // name with other characters.
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // Only the shots whose names begin so, when given (for looking at one window).
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    // Creates missing parent folders too and is content with a folder that already exists.
    // Pictures from an earlier run are not removed: those taken again are overwritten and the rest
    // stay. When the folder cannot be made, the run goes on and each save below fails and is
    // counted.
    QDir().mkpath(folder);

    // All shots share this instance, except where a function builds its own as the routing shots
    // do. It is declared outside the passes because making it and starting the GUI module once is
    // enough for the whole run.
    TGuiInstance instance;
    Ref<ICoreGUIModule> module(NewObject<TCoreGUIModule>(instance.Self()));
    Ref<TModuleList> modules(new TModuleList);
    // The list gets a second counted reference to the same module object, under its general
    // interface. The variable above keeps the specific one, which is needed for GetSkinManager.
    modules->Add(Ref<IModule>(module.get()));
    // The list is set on the instance before the module is initialised, so code that looks up a
    // module through the instance finds the GUI module from then on. The routing shots depend on
    // this: they fetch it with Find and put it into the list of their own instance.
    instance.SetModules(Ref<IModuleList>(modules.get()));
    module->Initialize();

    // Counts pictures that could not be saved and windows that fail the mode check alike. The
    // lambda below changes it through its reference capture.
    int failures = 0;
    // Each window is made and shown in iMade, then the mode switches to iShown while it is
    // on screen, as a presenter switches it: a window must follow the switch live.
    auto shoot = [&](const TShot& iShot, TSkinMode iMade, TSkinMode iShown,
                     const QString& iSuffix) {
        // Without a second argument the prefix is a null string, with which every name begins, so
        // all shots are taken. The comparison is case-sensitive: "main-window" takes three rows
        // but not "main-tools-window", and "dbmainform" takes none of those that begin with
        // "DBMainForm". A prefix that fits no name gives no pictures and still exits with 0.
        if (!QString::fromLatin1(iShot.Name).startsWith(only))
            return;
        const Ref<ISkinManager> skin = module->GetSkinManager();
        // The mode is set before the window is made, since a window picks up its colours while it
        // is built. It also undoes what the shot before left behind: in the last pass each shot
        // ends in dark mode, and the next must start in light mode again.
        skin->SetMode(iMade);
        // From here the pointer owns the window, so it is deleted even when the lambda is left
        // early. Helper objects that a function has made children of its window go with it.
        std::unique_ptr<QWidget> window(iShot.Make(instance.Self()));
        // Returns at once, for dialogs too. The window has to be on screen, and not only rendered,
        // so that it gets its show, layout and paint events and the later mode switch reaches it
        // while visible.
        window->show();
        // One call handles what is waiting and returns, but handling it can post new events: a
        // layout request leads to a resize, and that to a repaint. Repeating the call lets such
        // chains run out. It does not wait for time to pass, so a window that fills itself after a
        // longer timer may be pictured before that.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        // The first two passes give the same mode twice and skip this block; only the
        // light-to-dark pass enters it.
        if (iShown != iMade) {
            // The same window stays open during the switch. Making it anew would only repeat the
            // dark pass and would hide a widget that keeps the colours it was created with.
            skin->SetMode(iShown);
            // The switch needs event rounds of its own, because repaints and queued handlers run
            // only when events are processed. Without them the picture could still hold parts of
            // the old mode.
            for (int i = 0; i < 20; ++i)
                QApplication::processEvents();
        }
        // For folder "out", name "about-box" and suffix "light-to-dark" this gives
        // "out/about-box-light-to-dark.png". All three texts go into a single arg() call, which
        // fills the places in one step; with chained calls a folder name that contains "%2" would
        // be taken for a place to fill. The suffix must differ from pass to pass, or a later pass
        // overwrites an earlier one.
        const QString file
            = QStringLiteral("%1/%2-%3.png").arg(folder, QString::fromLatin1(iShot.Name), iSuffix);
        // grab() renders the widget and its children, so the frame and title bar drawn by the
        // window manager are not in the picture. save() takes the format from the file extension
        // and returns false when the file cannot be written. That is counted and the run
        // continues.
        if (!window->grab().save(file)) {
            std::fprintf(stderr, "could not save %s\n", qPrintable(file));
            ++failures;
        } else {
            // Paths of saved pictures go to standard output and errors to standard error, so a
            // script can read the list of files without sorting out messages.
            std::printf("%s\n", qPrintable(file));
        }
        // What the window handed to the event loop to free goes before the next shot.
        window.reset();
        // The program never enters app.exec(), and processEvents does not reliably carry out a
        // deleteLater() requested outside a running event loop, so these deletions are asked for
        // by type. The null receiver means the objects of the whole application. Left waiting,
        // they would pile up and could still react to the mode switch of a later shot.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Takes the complete table in light mode, then the complete table in dark mode. The mode is
    // made and shown alike, so no switch happens while a window is open. The lower-case key of the
    // mode becomes the file suffix and keeps the two sets apart.
    for (TSkinMode mode : { smLight, smDark })
        for (const TShot& shot : kShots)
            shoot(shot, mode, mode, SkinModeKey(mode).toLower());
    // The third pass opens each selected window once more. With the two before it, a run without a
    // prefix writes three pictures for each row of the table.
    for (const TShot& shot : kShots)
        shoot(shot, smLight, smDark, QStringLiteral("light-to-dark"));
    // Every window follows the mode, when it is made and when it is switched while shown.
    for (const TShot& shot : kShots) {
        // The check receives the name exactly as shoot() put it into the file names, without a
        // suffix, so both places must convert it in the same way.
        const QString name = QString::fromLatin1(shot.Name);
        // The same filter as in shoot(). Without it a run for one window would also check rows
        // whose pictures were not taken in this run.
        if (!name.startsWith(only))
            continue;
        // Runs in a loop of its own after the last pass, because a shot is complete only when its
        // light, dark and light-to-dark pictures have been taken. The windows are gone by then,
        // and the check is given just the folder and the name.
        const QString why = CheckShotModes(folder, name);
        // An empty text means that the shot passed; otherwise the text is the reason, ready to be
        // printed as it is.
        if (!why.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            ++failures;
        }
    }
    // Comes after the last window has been deleted, since windows may use the skin manager of this
    // module up to their destructor. There is no return between Initialize and this line, so the
    // two are always paired.
    module->Finalize();
    // The count is reduced to 0 or 1 because the system keeps only the low 8 bits of an exit
    // status: 256 failures returned as they are would look like success.
    return failures ? 1 : 0;
}
