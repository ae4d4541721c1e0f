/*
 * Shows a picture file in a label that fills the window and keeps the file's name in the
 * configuration. SetFilename is the one way in, for the configuration as well as for other
 * callers. The name and the picture can differ: the name is stored before loading, and the picture
 * changes only if loading succeeds.
 */
#include "gui/toolwindows/ImageToolWindowForm.h"

#include "core/ConfigIntf.h"

#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

const TToolWindowFormClass& TImageToolWindowForm::Class()
{
    static const TToolWindowFormClass sClass = [] {
        TToolWindowFormClass c;
        c.ID = QStringLiteral("Image");
        c.Description = QStringLiteral("Image");
        c.TypeDescription = QStringLiteral("Screen object");
        c.Parent = &TBaseToolWindowForm::BaseClass();
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TImageToolWindowForm(iOwner, iInstance);
        };
        return c;
    }();
    return sClass;
}

TImageToolWindowForm::TImageToolWindowForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const TToolWindowFormClass* iClass)
    : TBaseToolWindowForm(iOwner, iInstance, iClass ? iClass : &Class())
{
    resize(200, 100);
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(0, 0, 0, 0);
    imgImage = new QLabel(MainPanel());
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setAlignment(Qt::AlignCenter);
    // Keeps the picture's size from dictating the window's minimum size through the layout.
    imgImage->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout->addWidget(imgImage);
}

void TImageToolWindowForm::SetFilename(const QString& iFilename)
{
    fFilename = iFilename;
    if (fFilename.isEmpty())
        return;
    // Only this copy is converted, so GetConfig writes the name back with its original separators.
    QString path = fFilename;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QPixmap picture;
    if (picture.load(path))
        imgImage->setPixmap(picture);
}

QString TImageToolWindowForm::GetCaption()
{
    QString name = fFilename;
    // QFileInfo splits at backslashes only on Windows; after the conversion C:\Pics\logo.png
    // yields "logo.png" everywhere.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QStringLiteral("%1 (%2)").arg(
        TBaseToolWindowForm::GetCaption(), QFileInfo(name).fileName());
}

int TImageToolWindowForm::GetPreferredHeight()
{
    // Without a picture the label's pixmap is null and the height is 0.
    return imgImage->pixmap().height();
}

Ref<IConfigValues> TImageToolWindowForm::GetConfig()
{
    Ref<IConfigValues> values = TBaseToolWindowForm::GetConfig();
    // The base class creates the value set, and this form adds its own key to it.
    values->WriteString(QStringLiteral("Filename"), fFilename);
    return values;
}

void TImageToolWindowForm::SetConfig(const Ref<IConfigValues>& iValues)
{
    TBaseToolWindowForm::SetConfig(iValues);
    // The current name is the default, so a configuration without the key keeps it.
    if (iValues)
        SetFilename(iValues->ReadString(QStringLiteral("Filename"), fFilename));
}
