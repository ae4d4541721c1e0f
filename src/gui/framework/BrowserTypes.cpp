/*
 * Maps browser options and images to their texts, and reads and writes the option set as one
 * on/off setting per option. Reading and writing share BrowserOptionKey, so both always address
 * the same setting.
 */
#include "gui/framework/BrowserTypes.h"

#include "core/ConfigurationIntf.h"

namespace {

const QString kCategory = QStringLiteral("gui");
const QString kSection = QStringLiteral("Browser");

} // namespace

QString BrowserOptionKey(TBrowserOption iOption)
{
    // Must follow the order of TBrowserOption, as must the captions below: index 7 is
    // "FileDuration" here and "Show file durations (may be slow)" there. These keys name stored
    // settings, so changing one loses the saved value.
    static const char* const kKeys[BrowserOptionCount]
        = { "FullHeight", "ToolbarButton", "VisibleAtStartup", "SeparateWindow", "AlwaysOnTop",
              "ResizablePanes", "OldStyle", "FileDuration", "DirectoryAutoUpdate",
              "DirectoryReadOnly", "DisableExplorerColors", "SearchHistory", "SearchAutoComplete" };
    return iOption < BrowserOptionCount ? QString::fromLatin1(kKeys[iOption]) : QString();
}

QString BrowserOptionCaption(TBrowserOption iOption)
{
    static const char* const kCaptions[BrowserOptionCount] = { "Use full height for the browser",
        "Show Browser button in toolbar", "Visible at startup",
        "Use a separate window for the browser", "Separate browser window is always on top",
        "Allow stack of panes to be minimized", "Show panes as tabs",
        "Show file durations (may be slow)", "Auto update folder contents",
        "Folder browsers are read only", "Disable Windows Explorer colors", "Keep search history",
        "Enable autocompletion for search history" };
    return iOption < BrowserOptionCount ? QString::fromLatin1(kCaptions[iOption]) : QString();
}

TBrowserOptions ReadBrowserOptions(IConfiguration& iConfig)
{
    TBrowserOptions result;
    for (int i = 0; i < BrowserOptionCount; ++i) {
        const auto option = static_cast<TBrowserOption>(i);
        // The default is looked up per option, so a setting that was never written takes its state
        // from DefaultBrowserOptions.
        if (iConfig.ReadOnOff(kCategory, kSection, BrowserOptionKey(option),
                DefaultBrowserOptions.Contains(option)))
            result.Include(option);
    }
    return result;
}

void WriteBrowserOptions(IConfiguration& iConfig, TBrowserOptions iOptions)
{
    // Writes the options that are off as well, since a missing one would be read back as its
    // default.
    for (int i = 0; i < BrowserOptionCount; ++i) {
        const auto option = static_cast<TBrowserOption>(i);
        iConfig.WriteOnOff(
            kCategory, kSection, BrowserOptionKey(option), iOptions.Contains(option));
    }
}

QString BrowserImageName(TBrowserImage iImage)
{
    static const char* const kNames[BrowserImageCount]
        = { "recyclebin", "directory", "file", "clock", "database", "search" };
    return iImage < BrowserImageCount ? QString::fromLatin1(kNames[iImage]) : QString();
}
