/*
 * Builds the General page and carries values between its widgets and fItem along two paths. Title,
 * artist and icon are written to the item by their own handlers, while the remaining editable
 * fields wait in the widgets, and the colour in fColor, until DoSave. fLoading keeps DoLoad's own
 * filling of the fields from being taken for typing. fOriginalDurationText holds the duration as
 * last shown, the measure for whether the user changed it. ShowColor and RenderIcon redraw their
 * panels from the stored state.
 */
#include "core/InstanceDataIntf.h"
#include "gui/editors/GeneralEditPlaylistItemPageForm.h"

#include "gui/framework/CustomColors.h"
#include "gui/framework/GUITools.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/QtColor.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/FileRoutines.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Has no place for fractions, so 61.5 seconds lose their half second in the text. Loading, leaving
// the field and change notices all format with it, which makes the texts comparable.
const QString kDurationFormat = QStringLiteral("hh:nn:ss");
constexpr int kIconSize = 64;

QString DurationText(double iSeconds)
{
    return FormatTimeValue(kDurationFormat, false, iSeconds);
}

// Joins caption and patterns with a bar, and the patterns with semicolons: the formats png and jpg
// give "Pictures|*.png;*.jpg" before translation.
QString PictureFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return _("Pictures") + QLatin1Char('|') + patterns.join(QLatin1Char(';'));
}

QString Normalized(const QString& iPath)
{
    QString path = iPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

} // namespace

// With the folder "C:\Icons", the path "c:/icons/News/a.png" is stored as "News/a.png". A path
// outside the folder comes back as given, with its own separators.
QString IconFilenameFor(const QString& iIconFolder, const QString& iPath)
{
    if (iIconFolder.isEmpty())
        return iPath;
    QString folder = Normalized(iIconFolder);
    // The closing slash makes the prefix end at a folder boundary; without it "C:/Icons2/a.png"
    // would count as inside "C:/Icons". It also keeps the result from starting with a slash.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString path = Normalized(iPath);
    if (path.toUpper().startsWith(folder.toUpper()))
        return path.mid(folder.size());
    return iPath;
}

const TFormClass& TGeneralEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TGeneralEditPlaylistItemPageForm>("General");
    return sClass;
}

TGeneralEditPlaylistItemPageForm::TGeneralEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseEditPlaylistItemPageForm(iOwner, iInstance, &Class())
{
    setWindowTitle(QStringLiteral("General"));
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Places a caption and its field in the next grid row; row is captured by reference and moves
    // on with each call, so the order of the calls is the order on the page.
    auto addRow = [&](const QString& iCaption, QWidget* iField, bool iTop = false) {
        auto* label = new QLabel(iCaption, this);
        label->setBuddy(iField);
        grid->addWidget(label, row, 0, Qt::AlignLeft | (iTop ? Qt::AlignTop : Qt::AlignVCenter));
        grid->addWidget(iField, row, 1);
        ++row;
    };
    auto buttonRow = [&](QWidget* iFirst, QPushButton* iSelect, QPushButton* iClear) {
        auto* box = new QWidget(this);
        auto* layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(iFirst, 1);
        layout->addWidget(iSelect);
        layout->addWidget(iClear);
        return box;
    };
    edTitle = new QLineEdit(this);
    addRow(QStringLiteral("Title:"), edTitle);
    edArtist = new QLineEdit(this);
    addRow(QStringLiteral("Artist:"), edArtist);
    cbItemType = new QComboBox(this);
    cbItemType->setMaxVisibleItems(20);
    // DoLoad and DoSave cast between the item type and the list index, so the entries must stand
    // in the order of the enum values, without gaps.
    FillItemTypeComboBox(cbItemType);
    addRow(QStringLiteral("Type:"), cbItemType);
    memComment = new QPlainTextEdit(this);
    memComment->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memComment->setTabChangesFocus(true);
    addRow(QStringLiteral("Comment/Description:"), memComment, true);
    edEndType = new QLineEdit(this);
    addRow(QStringLiteral("Ending:"), edEndType);
    edDuration = new QLineEdit(this);
    addRow(QStringLiteral("Duration:"), edDuration);

    pnlColor = new QLabel(this);
    pnlColor->setFrameShape(QFrame::StyledPanel);
    pnlColor->setAlignment(Qt::AlignCenter);
    pnlColor->setMinimumHeight(24);
    btnColorSelect = new QPushButton(QStringLiteral("Select..."), this);
    btnColorClear = new QPushButton(QStringLiteral("Clear"), this);
    addRow(QStringLiteral("Color:"), buttonRow(pnlColor, btnColorSelect, btnColorClear));
    // A label has no clicked signal, so a press on the colour panel is caught in eventFilter.
    pnlColor->installEventFilter(this);

    pbIcon = new QLabel(this);
    pbIcon->setFixedSize(kIconSize, kIconSize);
    pbIcon->setFrameShape(QFrame::StyledPanel);
    pbIcon->setAlignment(Qt::AlignCenter);
    btnIconSelect = new QPushButton(QStringLiteral("Select..."), this);
    btnIconClear = new QPushButton(QStringLiteral("Clear"), this);
    auto* iconRow = buttonRow(pbIcon, btnIconSelect, btnIconClear);
    // buttonRow lets its first widget take the spare width, but the icon has a fixed size. The
    // stretch moves to the end of the row so that the buttons stay beside the icon.
    static_cast<QHBoxLayout*>(iconRow->layout())->addStretch(1);
    static_cast<QHBoxLayout*>(iconRow->layout())->setStretch(0, 0);
    addRow(QStringLiteral("Icon:"), iconRow);
    // The clicked signal does not tell which keys were held, so the filter notes them at the mouse
    // press for SelectIcon.
    btnIconSelect->installEventFilter(this);

    edDatabaseID = new QLineEdit(this);
    edDatabaseID->setReadOnly(true);
    addRow(QStringLiteral("Internal ID:"), edDatabaseID);
    edExternalID = new QLineEdit(this);
    addRow(QStringLiteral("External ID:"), edExternalID);
    grid->setColumnStretch(1, 1);
    // Row 3 is the comment, after title (0), artist (1) and type (2); it takes the spare height. A
    // row added above it shifts this number.
    grid->setRowStretch(3, 1);

    // textChanged also fires for setText, so without the fLoading test DoLoad would write the
    // title straight back into the item.
    connect(edTitle, &QLineEdit::textChanged, this, [this](const QString& iText) {
        if (!fLoading && fItem)
            fItem->SetTitle(iText);
    });
    connect(edArtist, &QLineEdit::textChanged, this, [this](const QString& iText) {
        if (!fLoading && fItem)
            fItem->SetArtist(iText);
    });
    connect(edDuration, &QLineEdit::editingFinished, this, [this] { DurationLeft(); });
    connect(btnColorSelect, &QPushButton::clicked, this, [this] { SelectColor(); });
    connect(btnColorClear, &QPushButton::clicked, this, [this] { ShowColor(clNone); });
    connect(btnIconSelect, &QPushButton::clicked, this, [this] { SelectIcon(); });
    connect(btnIconClear, &QPushButton::clicked, this, [this] { ClearIcon(); });

    // The default chooser, which SetColorChooser can replace. A cancelled dialog yields an invalid
    // colour; ioColor then stays as it was and false tells SelectColor to change nothing.
    fChooseColor = [this](QColor& ioColor) {
        const QColor chosen
            = QColorDialog::getColor(ioColor, this, QString(), QColorDialog::DontUseNativeDialog);
        if (!chosen.isValid())
            return false;
        ioColor = chosen;
        return true;
    };
    LoadColorDialogCustomColors(Instance());
    // Read once, so storing and drawing an icon use the same folder for as long as the page lives.
    fIconFolder = Instance()->GetIconFolder();
    // Puts panel, Clear button and fColor in step before an item is loaded.
    ShowColor(clNone);
}

TGeneralEditPlaylistItemPageForm::~TGeneralEditPlaylistItemPageForm()
{
    SaveColorDialogCustomColors(Instance());
}

bool TGeneralEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>&, const Ref<IPlaylistItemMetadata>&)
{
    return true;
}

void TGeneralEditPlaylistItemPageForm::DoLoad()
{
    fLoading = true;
    edTitle->setText(fItem->GetTitle());
    edArtist->setText(fItem->GetArtist());
    cbItemType->setCurrentIndex(static_cast<int>(fItem->GetItemType()));
    // Keeps the very text that goes into the field, so DoSave can tell an untouched duration by
    // plain comparison.
    fOriginalDurationText = DurationText(fItem->GetDuration());
    edDuration->setText(fOriginalDurationText);
    edDuration->setEnabled(fItem->GetCapabilities().Contains(picEditDuration));
    edEndType->setText(fItem->GetEndType());
    edDatabaseID->setText(fItem->GetDatabaseID());
    edExternalID->setText(fItem->GetExternalID());
    memComment->setPlainText(fItem->GetComment());
    ShowColor(fItem->GetColor());
    fLoading = false;
    // Draws from the item and not from a widget, so it stands outside the fLoading section.
    RenderIcon();
}

void TGeneralEditPlaylistItemPageForm::DoSave()
{
    fItem->SetItemType(static_cast<TPlaylistItemType>(cbItemType->currentIndex()));
    // An item of 61.5 seconds whose text was not edited skips SetDuration and keeps its fraction.
    // Parsing the text would store whole seconds.
    if (fItem->GetCapabilities().Contains(picEditDuration)
        && edDuration->text() != fOriginalDurationText)
        fItem->SetDuration(ParseTimeValue(edDuration->text()));
    fItem->SetEndType(edEndType->text());
    fItem->SetExternalID(edExternalID->text());
    fItem->SetComment(memComment->toPlainText());
    // The attributes page, always saved later, writes the whole list again.
    if (const Ref<IStrings> attributes = fItem->GetAttributes())
        attributes->Clear();
    fItem->SetColor(fColor);
}

// Follows a duration changed elsewhere, unless the item's options forbid it. Text typed into the
// field but not yet committed is replaced.
void TGeneralEditPlaylistItemPageForm::ItemChange(std::uint32_t iDetails)
{
    if (!fItem || !(iDetails & cdPIDuration) || fItem->GetOptions().Contains(pioDontUpdateDuration))
        return;
    // The new duration counts as loaded: a commit does not round it.
    fOriginalDurationText = DurationText(fItem->GetDuration());
    edDuration->setText(fOriginalDurationText);
}

void TGeneralEditPlaylistItemPageForm::SetDefaultFocus()
{
    edTitle->setFocus();
}

// Rewrites the typed text in the common format when editing ends. A duration spelled differently
// that comes out as the loaded text therefore counts as unchanged in DoSave.
void TGeneralEditPlaylistItemPageForm::DurationLeft()
{
    if (edDuration->isEnabled())
        edDuration->setText(DurationText(ParseTimeValue(edDuration->text())));
}

// Changes the page only; the item gets fColor in DoSave. That is why Clear and the chooser can
// both go through here.
void TGeneralEditPlaylistItemPageForm::ShowColor(TColor iColor)
{
    fColor = iColor;
    if (iColor == clNone) {
        pnlColor->setAutoFillBackground(false);
        pnlColor->setPalette(palette());
        pnlColor->setText(_("(not set)"));
        btnColorClear->setEnabled(false);
    } else {
        // Starts from the page's palette and replaces just the background role. The label paints
        // that role only with autoFillBackground on, which the branch above turns off again.
        QPalette colored = palette();
        colored.setColor(QPalette::Window, ToQColor(iColor));
        pnlColor->setPalette(colored);
        pnlColor->setAutoFillBackground(true);
        pnlColor->setText(QString());
        btnColorClear->setEnabled(true);
    }
}

// The panel holds a copy of the page's palette from the last ShowColor, so it has to be built anew
// from the new skin.
void TGeneralEditPlaylistItemPageForm::SkinChanged()
{
    ShowColor(fColor);
}

void TGeneralEditPlaylistItemPageForm::SelectColor()
{
    // With no colour set, the chooser opens on the page's background colour.
    QColor color = fColor == clNone ? palette().color(QPalette::Window) : ToQColor(fColor);
    if (fChooseColor && fChooseColor(color))
        ShowColor(FromQColor(color));
}

bool TGeneralEditPlaylistItemPageForm::eventFilter(QObject* iObject, QEvent* iEvent)
{
    // Events are only watched: the base class still decides the result, so the press goes on to
    // the button and leads to its click. The keys count as they were at the press, not at the
    // release.
    if (iEvent->type() == QEvent::MouseButtonPress) {
        if (iObject == btnIconSelect)
            fLastShiftState = static_cast<QMouseEvent*>(iEvent)->modifiers();
        else if (iObject == pnlColor)
            SelectColor();
    }
    return TBaseEditPlaylistItemPageForm::eventFilter(iObject, iEvent);
}

void TGeneralEditPlaylistItemPageForm::SelectIcon()
{
    if (!fItem)
        return;
    // Taken and cleared at once. A later click from the keyboard passes no mouse press, and would
    // otherwise be handled with the Shift of an earlier one.
    const Qt::KeyboardModifiers modifiers = fLastShiftState;
    fLastShiftState = {};
    TFileDialogRequest request;
    request.Title = _("Select Icon");
    const Ref<IConfiguration> config = Instance()->GetConfig();
    // Without a configuration the lookup answers with the default it was given.
    request.Folder = GetDefaultDirectory(
        [&](const QString& iCategory, const QString& iSection, const QString& iKey,
            const QString& iDefault) {
            return config ? config->ReadString(iCategory, iSection, iKey, iDefault) : iDefault;
        },
        ddSelectIcon, fIconFolder);
    request.Filter = PictureFilter();
    const TFileDialogResult result = RunFileDialog(request);
    if (!result.Accepted || result.Files.isEmpty())
        return;
    const QString path = result.Files.first();
    {
        // Holds both setters in one update of the item, and the block ends it before the icon is
        // drawn. If the file cannot be opened, the early return closes the scope too, with the
        // item's icon unchanged.
        TUpdateScope scope(fItem.get());
        // Shift embeds the file's bytes in the item and keeps the bare file name; a plain click
        // stores only a name that points to the file.
        if (modifiers.testFlag(Qt::ShiftModifier)) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return;
            fItem->SetIconData(file.readAll());
            fItem->SetIconFilename(QFileInfo(path).fileName());
        } else {
            // RenderIcon prefers embedded data to the name, so old data left here would hide the
            // newly chosen file.
            fItem->SetIconData(QByteArray());
            fItem->SetIconFilename(IconFilenameFor(fIconFolder, path));
        }
    }
    RenderIcon();
}

void TGeneralEditPlaylistItemPageForm::ClearIcon()
{
    if (!fItem)
        return;
    {
        TUpdateScope scope(fItem.get());
        fItem->SetIconData(QByteArray());
        fItem->SetIconFilename(QString());
    }
    RenderIcon();
}

// Embedded data comes first, then the file name. A relative name is looked up in the icon folder:
// "C:\Icons" and "News\a.png" give "C:/Icons/News/a.png".
void TGeneralEditPlaylistItemPageForm::RenderIcon()
{
    // Cleared first, so an item without an icon, or a picture that fails to load, ends with an
    // empty panel instead of the former icon.
    fIconImage = QImage();
    if (fItem) {
        const QByteArray embedded = fItem->GetIconData();
        if (!embedded.isEmpty()) {
            fIconImage.loadFromData(embedded);
        } else if (const QString name = fItem->GetIconFilename(); !name.isEmpty()) {
            const QString path = QFileInfo(Normalized(name)).isAbsolute()
                ? name
                : Normalized(fIconFolder) + QLatin1Char('/') + Normalized(name);
            fIconImage.load(path);
        }
    }
    // Scaling keeps the proportions within the 64 pixel square: 128 by 64 becomes 64 by 32, and a
    // 16 by 16 picture is enlarged to fill it. A null image has nothing to scale and clears the
    // label.
    if (fIconImage.isNull())
        pbIcon->setPixmap(QPixmap());
    else
        pbIcon->setPixmap(QPixmap::fromImage(
            fIconImage.scaled(pbIcon->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}
