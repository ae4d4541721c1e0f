#pragma once

// What the side-panel browsers, their host and the main window share: the browser options
// (configuration category gui, section Browser, one On/Off key per option), the page images
// and where the items a browser hands over are inserted.

#include "core/EnumSet.h"

#include <QString>

#include <cstdint>

class IConfiguration;

enum TBrowserOption : std::uint8_t {
    boFullHeight,
    boToolbarButton,
    boVisibleAtStartup,
    boSeparateWindow,
    boAlwaysOnTop,
    boResizablePanes,
    boOldStyle,
    boFileDuration,
    boDirectoryAutoUpdate,
    boDirectoryReadOnly,
    boDisableExplorerColors,
    boSearchHistory,
    boSearchAutoComplete,
};
inline constexpr int BrowserOptionCount = boSearchAutoComplete + 1;
using TBrowserOptions = TSet<TBrowserOption>;
inline constexpr TBrowserOptions DefaultBrowserOptions { boVisibleAtStartup, boFileDuration,
    boDirectoryAutoUpdate, boDirectoryReadOnly, boSearchHistory, boSearchAutoComplete };

// The key ("FullHeight" ...) and the untranslated caption of an option.
QString BrowserOptionKey(TBrowserOption iOption);
QString BrowserOptionCaption(TBrowserOption iOption);
// A missing key takes the option's bit of the default set.
TBrowserOptions ReadBrowserOptions(IConfiguration& iConfig);
void WriteBrowserOptions(IConfiguration& iConfig, TBrowserOptions iOptions);

// The image of a browser's page, in the order of the host's image list.
enum TBrowserImage : std::uint8_t {
    biRecycleBin,
    biDirectory,
    biFile,
    biClock,
    biDatabase,
    biSearch
};
inline constexpr int BrowserImageCount = biSearch + 1;
// "recyclebin", "directory" ...: the name of the image in the icon set's "browser" folder.
QString BrowserImageName(TBrowserImage iImage);

// Where the items a browser hands over go; the owner of the host decides what each means.
enum TInsertPosition : std::uint8_t { ipAuto, ipCursor, ipNext, ipTop, ipBottom };
