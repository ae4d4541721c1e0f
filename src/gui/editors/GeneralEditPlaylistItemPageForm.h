#pragma once

// TGeneralEditPlaylistItemPageForm: the "General" page of the item properties dialog, the
// first tab of every item: title, artist, type, comment, ending, duration, colour, icon and
// the two IDs. Title, artist and icon edits reach the edited clone at once (the dialog's
// caption follows the typing); the other fields on commit. A duration is written back only
// when its text was changed, so committing never rounds a duration with fractions.
// Main thread.

#include "gui/editors/BaseEditPlaylistItemPageForm.h"

#include "core/TextRoutines.h"

#include <QColor>
#include <QImage>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TGeneralEditPlaylistItemPageForm : public TBaseEditPlaylistItemPageForm {
    Q_OBJECT
public:
    static constexpr const char* kClassID = "General";
    static constexpr int kPriority = 0;
    static const TFormClass& Class();

    TGeneralEditPlaylistItemPageForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    // Writes the colour dialog's custom colours back to the preferences.
    ~TGeneralEditPlaylistItemPageForm() override;

    bool SupportsItem(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>& iMetadata) override;
    void ItemChange(std::uint32_t iDetails) override;
    void SetDefaultFocus() override;

    // How a colour is chosen: the colour dialog unless set (tests answer for the user).
    using TColorChooser = std::function<bool(QColor& ioColor)>;
    void SetColorChooser(TColorChooser iChooser) { fChooseColor = std::move(iChooser); }

    // The colour the panel shows; clNone when it shows "(not set)".
    TColor PanelColor() const { return fColor; }

    QLineEdit* edTitle = nullptr;
    QLineEdit* edArtist = nullptr;
    QComboBox* cbItemType = nullptr;
    QPlainTextEdit* memComment = nullptr;
    QLineEdit* edEndType = nullptr;
    QLineEdit* edDuration = nullptr;
    QLabel* pnlColor = nullptr;
    QPushButton* btnColorSelect = nullptr;
    QPushButton* btnColorClear = nullptr;
    QLabel* pbIcon = nullptr;
    QPushButton* btnIconSelect = nullptr;
    QPushButton* btnIconClear = nullptr;
    QLineEdit* edDatabaseID = nullptr;
    QLineEdit* edExternalID = nullptr;

protected:
    void DoLoad() override;
    void DoSave() override;
    bool eventFilter(QObject* iObject, QEvent* iEvent) override;
    void SkinChanged() override;

private:
    void ShowColor(TColor iColor);
    void SelectColor();
    void SelectIcon();
    void ClearIcon();
    void RenderIcon();
    void DurationLeft();

    QString fOriginalDurationText;
    QString fIconFolder;
    QImage fIconImage;
    Qt::KeyboardModifiers fLastShiftState;
    TColor fColor = clNone;
    bool fLoading = false;
    TColorChooser fChooseColor;
};

// The name an icon chosen at iPath is stored under: relative to the icon folder when it
// lies inside it (compared without regard to case, either separator), else the full path.
QString IconFilenameFor(const QString& iIconFolder, const QString& iPath);
