#pragma once

// TSkinManager: the look of the program's windows (ISkinManager). The core GUI module
// creates one and frees it (it is not reference-counted).
//
// Threads: commands ("SKIN RELOAD", "DARKMODE ON", "DARKMODE OFF", "DARKMODE ON/OFF")
// arrive as EXECUTE messages on the manager's queue, served by the shared worker; windows
// read on the main thread. Sections and the mode are read under the object's read lock and
// rewritten inside an update. The colour tables and custom colours that colour resolution
// reads without a lock are one immutable snapshot: Reload builds a new one and publishes it
// by an atomic swap, so a reader sees either the old tables or the new ones, never a mix.
// Switching the application's palette (the visual style of a mode) and the program's icons
// happens on the main thread after the update is closed: directly when SetMode runs there, else
// posted to the main thread without waiting, so a main-thread reader blocked on the lock cannot
// deadlock with the switch.

#include "gui/framework/SkinManagerIntf.h"

#include "core/UpdateObject.h"

#include <QHash>
#include <QPalette>

#include <atomic>
#include <memory>

class TSkinManager : public TUpdateObject, public virtual ISkinManager {
public:
    static const TClassInfo& ClassInfo();

    explicit TSkinManager(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void Reload() override;
    QString GetFilename() override { return fFilename; }
    TSkinMode GetMode() override;
    void SetMode(TSkinMode iMode) override;
    Ref<IConfigValues> GetSectionValues(const QString& iSection) override;
    Ref<IConfigValues> GetSectionValuesEx(const QStringList& iSections) override;
    TColorPair GetEffectiveColors(const TColorConfig& iColor) override;
    TColor GetEffectiveColorForMode(const TColorConfig& iColor, TSkinMode iMode) override;
    TColor GetEffectiveColor(const TColorConfig& iColor) override;
    void AssignFont(QFont& ioFont, QColor& oColor, const TFontConfig& iFont) override;
    int GetFontHeight(const TFontConfig& iFont) override;
    TColor GetEffectiveColorFromString(const QString& iColor, TColor iDefault) override;
    QList<TCustomColor> GetCustomColors() override;

    // The palette that stands for the visual style of a mode.
    static const QPalette& StylePalette(TSkinMode iMode);
    // The red of warning texts on the mode's window colour, readable (4.5:1) on it.
    static QColor WarningTextColor(TSkinMode iMode);

protected:
    ~TSkinManager() override = default;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void AfterConstruction() override;

private:
    struct TTables {
        TSkinColorTable Colors[kSkinModeCount];
        QList<TCustomColor> CustomColors;
    };

    // Under the read lock.
    void MergeSection(const Ref<IConfigValues>& ioValues, const QString& iSection);
    TColor Resolve(const TTables& iTables, const TColorConfig& iColor, TSkinMode iMode) const;
    // Main thread, or posted there.
    static void ApplyStyle(TSkinMode iMode);

    QString fFilename;
    TSkinMode fMode = smLight;
    QHash<QString, QList<std::pair<QString, QString>>> fSections;
    std::atomic<std::shared_ptr<const TTables>> fTables;
};
