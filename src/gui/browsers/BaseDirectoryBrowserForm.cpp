/*
 * Holds what folder-based browser pages share: the start directory, the folder prompt, the file
 * filter and the import of files into a playlist. The directory comes from the caller or from the
 * XML attribute "Directory", serves as the default caption, and SaveAsXML writes the shown
 * directory back under the same name.
 */
#include "gui/browsers/BaseDirectoryBrowserForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QFileDialog>

TBaseDirectoryBrowserForm::TBaseDirectoryBrowserForm(QWidget* iOwner, const QString& iDirectory,
    const QString& iCustomCaption, const Ref<IInstanceData>& iInstance,
    const TBrowserFormClass* iClass)
    : TBaseVTBrowserForm(iOwner, iCustomCaption, iInstance, iClass)
    , fDirectory(iDirectory)
{
}

TBaseDirectoryBrowserForm::TBaseDirectoryBrowserForm(QWidget* iOwner, const Ref<ISXMLNode>& iXML,
    const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass)
    : TBaseVTBrowserForm(iOwner, iXML, iInstance, iClass)
    , fDirectory(XMLAttribute(iXML, QStringLiteral("Directory")))
{
}

QString TBaseDirectoryBrowserForm::AskForFolder(const Ref<IInstanceData>& iInstance)
{
    const Ref<IConfiguration> config = InstanceConfig(iInstance);
    // The lookup reads settings through the configuration, or answers with the given default when
    // there is none.
    const QString start = GetDefaultDirectory(
        [&](const QString& iCategory, const QString& iSection, const QString& iKey,
            const QString& iDefault) {
            return config ? config->ReadString(iCategory, iSection, iKey, iDefault) : iDefault;
        },
        ddAddDirectoryBrowser);
    // Cancelling the dialog returns an empty string, which callers must take as no choice.
    return QFileDialog::getExistingDirectory(nullptr, _("Add Folder"), start);
}

bool TBaseDirectoryBrowserForm::IsListedFile(
    const Ref<IInstanceData>& iInstance, const QString& iFilename)
{
    // Without a factory no file counts as listed.
    const Ref<IFactory> factory = InstanceFactory(iInstance);
    return factory && (factory->IsAudioFile(iFilename) || factory->IsPlaylistFile(iFilename));
}

Ref<IPlaylist> TBaseDirectoryBrowserForm::ImportFiles(const QStringList& iFiles)
{
    if (iFiles.isEmpty())
        return TBaseVTBrowserForm::GetSelection();
    Ref<IStrings> names = CreateStrings();
    for (const QString& file : iFiles)
        names->Add(file);
    Ref<IPlaylist> result = InsertFilesIntoPlaylist(
        Instance(), names, InstanceFactory(Instance())->GetDefaultImportTasks());
    // A null import result is replaced by the base class's empty list, the same answer as for no
    // files.
    return result ? result : TBaseVTBrowserForm::GetSelection();
}

QString TBaseDirectoryBrowserForm::GetCaption()
{
    return CustomCaption().isEmpty() ? fDirectory : CustomCaption();
}

Ref<ISXMLNode> TBaseDirectoryBrowserForm::SaveAsXML(const Ref<ISXMLDocument>& iDocument)
{
    // The inherited element comes first, so "Directory" is added to the one that may already carry
    // "Caption".
    Ref<ISXMLNode> node = TBaseVTBrowserForm::SaveAsXML(iDocument);
    node->SetAttribute(QStringLiteral("Directory"), ShownDirectory());
    return node;
}
