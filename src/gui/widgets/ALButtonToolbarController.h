#pragma once

// TALButtonToolbarController<T>: a row of skinned graphic buttons on a host panel, one per
// value of the button enumeration T, built from T's toolbar items (ALButtonToolbarItems.h).
// Each button sits on a panel of its own (docked left, right or filling the rest, with
// margins) and has its own TALButtonSkin. The owner shows, hides, enables and lights
// buttons by value; a skin section overrides height, background, visibility, margins,
// widths, captions and every button skin:
//
//   Height, BackgroundColor, FullWidth; ButtonVisible, ButtonMarginLeft, ButtonMarginRight,
//   ButtonMarginTop, ButtonMarginBottom, ButtonWidth (all buttons), the same behind a
//   button's key ("PlayButtonWidth"), key + "ButtonCaption"; the button skins under the
//   prefixes "Button" and key + "Button".
//
// A button hidden by its owner stays hidden whatever the skin says, and the other way
// round. Left-docked buttons stand left to right in value order, so do right-docked ones;
// with FullWidth every visible panel gets an equal share of the row (the first ones one
// pixel more where it does not divide). Main thread only; the controller must be freed
// before its host panel.

#include "gui/widgets/ALButtonSkin.h"
#include "gui/widgets/ALButtonToolbarItems.h"
#include "gui/widgets/ALGraphicButtonEx.h"

#include <QObject>
#include <QPalette>

#include <memory>
#include <vector>

class QMenu;

class TALButtonToolbarControllerBase : public QObject {
    Q_OBJECT
public:
    using TClickHandler = std::function<void(int iValue, Qt::KeyboardModifiers iShiftState)>;

    TALButtonToolbarControllerBase(QWidget* iPanel, const Ref<ISkinManager>& iSkinManager,
        const TEnumTypeInfo& iType, const QList<TToolbarItem>& iItems);
    ~TALButtonToolbarControllerBase() override;

    void LoadDefaultSkin();
    // On top of the current state: call LoadDefaultSkin first.
    void LoadSkin(const Ref<IConfigValues>& iValues);
    void UpdateButtonLayout();

    int Count() const { return static_cast<int>(fButtons.size()); }
    QString Key(int iValue) const { return Info(iValue).Key; }
    TALGraphicButtonEx* Button(int iValue) const { return Info(iValue).Button; }
    QWidget* ButtonPanel(int iValue) const { return Info(iValue).Panel; }
    TALButtonSkin& Skin(int iValue) const { return *Info(iValue).Skin; }
    void SetEnabled(int iValue, bool iFlag);
    bool Enabled(int iValue) const { return Info(iValue).Button->isEnabled(); }
    void SetVisible(int iValue, bool iFlag);
    bool Visible(int iValue) const { return Info(iValue).IsVisible; }
    void SetActive(int iValue, bool iFlag);
    bool Active(int iValue) const { return Info(iValue).Active; }
    void SetPopupMenu(int iValue, QMenu* iMenu);
    QMenu* PopupMenu(int iValue) const { return Info(iValue).PopupMenu; }
    // Pops the menu up below the button's bottom-left corner.
    void ShowPopupMenu(int iValue, QMenu* iMenu);
    bool FullWidth() const { return fFullWidth; }
    void SetFullWidth(bool iValue);
    void SetOnClick(TClickHandler iHandler) { fOnClick = std::move(iHandler); }

protected:
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    struct TButtonInfo {
        QString Key;
        bool NoImage = false;
        bool Active = false;
        bool IsVisible = true;
        bool HiddenBySkin = false;
        TALGraphicButtonEx* Button = nullptr;
        QWidget* Panel = nullptr;
        std::unique_ptr<TALButtonSkin> Skin;
        QMenu* PopupMenu = nullptr;
        Qt::KeyboardModifiers ShiftState;
        TButtonAlign Align = baLeft;
        int MarginLeft = 0;
        int MarginTop = 0;
        int MarginRight = 0;
        int MarginBottom = 0;
        TButtonAlign DefaultAlign = baLeft;
        int DefaultWidth = 0;
        int DefaultMarginLeft = 0;
        int DefaultMarginTop = 0;
        int DefaultMarginRight = 0;
        int DefaultMarginBottom = 0;
        QString DefaultCaption;
    };

    // Raises "Argument out of range" for a value outside the row.
    const TButtonInfo& Info(int iValue) const;
    TButtonInfo& Info(int iValue);
    void ButtonClick(int iValue);
    // Docks the panels in the host: left ones from the left, right ones from the right,
    // both in value order, a filling one in the rest.
    void ArrangePanels();
    // The width that shows the button's caption on one line; 0 without a caption.
    int CaptionWidth(const TButtonInfo& iInfo) const;
    void ApplyVisibility(TButtonInfo& ioInfo);

    QWidget* fPanel;
    Ref<ISkinManager> fSkinManager;
    std::vector<TButtonInfo> fButtons;
    bool fFullWidth = false;
    bool fDefaultFullWidth = false;
    int fDefaultHeight = 0;
    int fDefaultButtonWidth = 0;
    QPalette fDefaultPalette;
    bool fDefaultParentBackground = true;
    std::unique_ptr<TALButtonSkin> fDefaultSkin;
    QList<QIcon> fButtonImages;
    TClickHandler fOnClick;
};

template <class T> class TALButtonToolbarController : public TALButtonToolbarControllerBase {
public:
    static_assert(std::is_enum_v<T>, "a button set is an enumeration");
    using TButtonClickEvent = std::function<void(
        TALButtonToolbarController* iSender, T iValue, Qt::KeyboardModifiers iShiftState)>;

    TALButtonToolbarController(QWidget* iPanel, const Ref<ISkinManager>& iSkinManager)
        : TALButtonToolbarControllerBase(iPanel, iSkinManager, EnumTypeInfo<T>(), ToolbarItems<T>())
    {
    }

    TALGraphicButtonEx* GetButton(T iValue) const { return Button(Ord(iValue)); }
    QWidget* GetButtonPanel(T iValue) const { return ButtonPanel(Ord(iValue)); }
    TALButtonSkin& GetSkin(T iValue) const { return Skin(Ord(iValue)); }
    void SetEnabled(T iValue, bool iFlag)
    {
        TALButtonToolbarControllerBase::SetEnabled(Ord(iValue), iFlag);
    }
    bool GetEnabled(T iValue) const { return Enabled(Ord(iValue)); }
    void SetVisible(T iValue, bool iFlag)
    {
        TALButtonToolbarControllerBase::SetVisible(Ord(iValue), iFlag);
    }
    bool GetVisible(T iValue) const { return Visible(Ord(iValue)); }
    void SetActive(T iValue, bool iFlag)
    {
        TALButtonToolbarControllerBase::SetActive(Ord(iValue), iFlag);
    }
    bool GetActive(T iValue) const { return Active(Ord(iValue)); }
    void SetPopupMenu(T iValue, QMenu* iMenu)
    {
        TALButtonToolbarControllerBase::SetPopupMenu(Ord(iValue), iMenu);
    }
    QMenu* GetPopupMenu(T iValue) const { return PopupMenu(Ord(iValue)); }
    void SetOnButtonClick(TButtonClickEvent iEvent)
    {
        if (!iEvent) {
            SetOnClick({});
            return;
        }
        SetOnClick([this, iEvent](int iValue, Qt::KeyboardModifiers iShiftState) {
            iEvent(this, static_cast<T>(iValue), iShiftState);
        });
    }

private:
    static int Ord(T iValue) { return static_cast<int>(iValue); }
};
