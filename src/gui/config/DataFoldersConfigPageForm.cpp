#include "gui/config/DataFoldersConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/SettingsPageControls.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

const TConfigPageClass& TDataFoldersConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TDataFoldersConfigPageForm>(
        "TDataFoldersConfigPageForm", "Data Folders", "Advanced\\Data Folders", true);
    return sClass;
}

TDataFoldersConfigPageForm::TDataFoldersConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    OpenFolder
        = [](const QString& iFolder) { QDesktopServices::openUrl(QUrl::fromLocalFile(iFolder)); };
    auto* layout = new QVBoxLayout(pnlMain);
    auto* text = new QLabel(_("All data of this installation is kept below its root data folder: "
                              "the configuration, playlists, logs and caches."),
        pnlMain);
    text->setWordWrap(true);
    layout->addWidget(text);
    const auto group = [&](const QString& iTitle, const QString& iText, const char* iEdit,
                           const char* iButton, QLineEdit*& oEdit, QPushButton*& oButton) {
        QGroupBox* box = NewGroup(pnlMain, layout, iTitle);
        auto* boxLayout = static_cast<QVBoxLayout*>(box->layout());
        auto* label = new QLabel(iText, box);
        label->setWordWrap(true);
        boxLayout->addWidget(label);
        auto* row = new QHBoxLayout;
        oEdit = NewLineEdit(box, iEdit);
        oEdit->setReadOnly(true);
        oButton = new QPushButton(_("Explore Folder..."), box);
        oButton->setObjectName(QString::fromLatin1(iButton));
        row->addWidget(oEdit, 1);
        row->addWidget(oButton);
        boxLayout->addLayout(row);
    };
    group(_("Root Data Folder"), _("This folder contains all other data folders."), "edRootFolder",
        "btnOpenRootFolder", edRootFolder, btnOpenRootFolder);
    group(_("Config Folder"), _("This folder contains all the configuration files (*.ini)."),
        "edConfigFolder", "btnOpenConfigFolder", edConfigFolder, btnOpenConfigFolder);
    layout->addStretch(1);

    QString root = Instance()->GetRootFolder();
    if (!root.isEmpty() && !root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    edRootFolder->setText(root);
    edConfigFolder->setText(root + QStringLiteral("config/"));
    connect(btnOpenRootFolder, &QPushButton::clicked, this, [this] {
        if (OpenFolder)
            OpenFolder(edRootFolder->text());
    });
    connect(btnOpenConfigFolder, &QPushButton::clicked, this, [this] {
        if (OpenFolder)
            OpenFolder(edConfigFolder->text());
    });
}

TDataFoldersConfigPageForm::~TDataFoldersConfigPageForm() = default;
