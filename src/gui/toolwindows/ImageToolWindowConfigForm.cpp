/*
 * Lets the user pick the picture of an image screen object and see it before it is taken. DoLoad
 * copies the window's file name into fFilename, btnLoadClick replaces that copy once the new file
 * has been read, and DoSave hands it to the window. The window itself is therefore not changed
 * until DoSave runs.
 */
#include "gui/toolwindows/ImageToolWindowConfigForm.h"

#include "gui/toolwindows/ImageToolWindowForm.h"

#include "gui/framework/MessageDialogs.h"

#include "core/Translate.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Builds the filter in QFileDialog's syntax, where ";;" separates the entries: "All pictures
// (*.png *.jpg);;All files (*)" if png and jpg were the supported formats.
QString PictureFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return _("All pictures") + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
        + QStringLiteral(");;") + _("All files") + QStringLiteral(" (*)");
}

} // namespace

const TConfigFormClass& TImageToolWindowConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TImageToolWindowConfigForm");
        c.Form.Description = c.Form.ID;
        c.Form.Parent = &TBaseToolWindowConfigForm::Class().Form;
        c.Parent = &TBaseToolWindowConfigForm::Class();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TImageToolWindowConfigForm>(
                iOwner, ToolWindowFormOf(iObject), iInstance);
        };
        return c;
    }();
    return sClass;
}

const TToolWindowConfigFormClass& TImageToolWindowConfigForm::ToolWindowClass()
{
    // Names TImageToolWindowForm as the window class this dialog serves, under the same ID string
    // as Class().
    static const TToolWindowConfigFormClass sClass { QStringLiteral("TImageToolWindowConfigForm"),
        &BaseToolWindowConfigFormClass(), { &TImageToolWindowForm::Class() } };
    return sClass;
}

TImageToolWindowConfigForm::TImageToolWindowConfigForm(
    QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance)
    : TBaseToolWindowConfigForm(iOwner, iForm, iInstance, &Class())
{
    // Both hooks get their real dialogs here and can be replaced after construction; the code that
    // uses them accepts an unset one.
    OpenPicture = [this](const QString& iFilter, const QString& iStart) {
        return QFileDialog::getOpenFileName(this, _("Load Picture"), iStart, iFilter);
    };
    ShowError = [this](const QString& iMessage) { ShowErrorBox(this, iMessage); };

    auto* image = new QWidget(fPages);
    image->setObjectName(QStringLiteral("tsImage"));
    auto* page = new QVBoxLayout(image);
    auto* group = new QGroupBox(_("Appearance"), image);
    group->setObjectName(QStringLiteral("gbAppearance"));
    auto* groupLayout = new QVBoxLayout(group);
    imgPreview = new QLabel(group);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setAlignment(Qt::AlignCenter);
    imgPreview->setMinimumSize(120, 80);
    // With the size hint ignored, a large picture cannot force the dialog to grow; the minimum
    // size keeps the preview visible.
    imgPreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    groupLayout->addWidget(imgPreview, 1);
    auto* buttons = new QHBoxLayout();
    auto* load = new QPushButton(_("Load..."), group);
    load->setObjectName(QStringLiteral("btnLoad"));
    connect(load, &QPushButton::clicked, this, [this] { btnLoadClick(); });
    buttons->addStretch(1);
    buttons->addWidget(load);
    groupLayout->addLayout(buttons);
    page->addWidget(group, 1);
    fPages->insertTab(0, image, _("Image"));
    // Inserting a tab in front of the current one leaves the old page selected, so the new page is
    // selected explicitly.
    fPages->setCurrentIndex(0);
    resize(460, 420);
}

void TImageToolWindowConfigForm::DoLoad()
{
    TBaseToolWindowConfigForm::DoLoad();
    auto* window = qobject_cast<TImageToolWindowForm*>(fForm);
    if (!window)
        return;
    fFilename = window->Filename();
    // LoadPreview leaves the label alone on failure, so the old picture has to be cleared first.
    imgPreview->clear();
    if (!fFilename.isEmpty())
        LoadPreview(fFilename, false);
}

void TImageToolWindowConfigForm::DoSave()
{
    TBaseToolWindowConfigForm::DoSave();
    if (auto* window = qobject_cast<TImageToolWindowForm*>(fForm))
        window->SetFilename(fFilename);
}

void TImageToolWindowConfigForm::btnLoadClick()
{
    // The dialog starts at the current file. An unset hook gives an empty name and so acts like
    // Cancel.
    const QString chosen = OpenPicture ? OpenPicture(PictureFilter(), fFilename) : QString();
    if (chosen.isEmpty())
        return;
    // The name is taken only after a successful read, so fFilename and the preview keep their old
    // values when the chosen file fails.
    if (LoadPreview(chosen, true))
        fFilename = chosen;
}

bool TImageToolWindowConfigForm::LoadPreview(const QString& iFilename, bool iReportError)
{
    QString path = iFilename;
    // Names may be stored with backslashes, which only Windows accepts as separators; forward
    // slashes work on every platform Qt supports.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        // The message shows the name as it was given, not the converted path.
        if (iReportError && ShowError)
            ShowError(QStringLiteral("%1: %2").arg(iFilename, reader.errorString()));
        return false;
    }
    imgPreview->setPixmap(QPixmap::fromImage(picture));
    return true;
}
