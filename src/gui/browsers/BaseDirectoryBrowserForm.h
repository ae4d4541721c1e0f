#pragma once

// TBaseDirectoryBrowserForm: a browser of one folder. Its caption is the folder unless the
// user gave one; its element keeps the folder it shows as "Directory". Made interactively it
// asks for the folder ("Add Folder", starting in the remembered folder of that dialog) and
// yields no browser when the question is cancelled. The enumeration filter admits the
// files the class factory takes for audio or playlist files. Main thread only.

#include "gui/browsers/BaseVTBrowserForm.h"

class TBaseDirectoryBrowserForm : public TBaseVTBrowserForm {
    Q_OBJECT
public:
    TBaseDirectoryBrowserForm(QWidget* iOwner, const QString& iDirectory,
        const QString& iCustomCaption, const Ref<IInstanceData>& iInstance,
        const TBrowserFormClass* iClass);
    TBaseDirectoryBrowserForm(QWidget* iOwner, const Ref<ISXMLNode>& iXML,
        const Ref<IInstanceData>& iInstance, const TBrowserFormClass* iClass);

    // The picked folder, or empty when the user cancelled.
    static QString AskForFolder(const Ref<IInstanceData>& iInstance);
    // Whether the factory takes the file for an audio or a playlist file; any thread.
    static bool IsListedFile(const Ref<IInstanceData>& iInstance, const QString& iFilename);

    QString Directory() const { return fDirectory; }
    QString GetCaption() override;
    Ref<ISXMLNode> SaveAsXML(const Ref<ISXMLDocument>& iDocument) override;

protected:
    // The files imported with the factory's default import tasks under the progress window
    // "Insert Files"; an empty list for none or when the user cancelled.
    Ref<IPlaylist> ImportFiles(const QStringList& iFiles);
    // The folder the view shows at the moment.
    virtual QString ShownDirectory() { return fDirectory; }

private:
    QString fDirectory;
};

// The class of a folder browser T (constructors (owner, folder, caption, instance) and
// (owner, element, instance)): made on a folder, from XML, or interactively after asking
// for the folder; listed under iKind besides IBrowser.
template <class T>
TBrowserFormClass MakeDirectoryBrowserClass(
    const QString& iID, const QString& iDescription, const TGUID& iKind)
{
    TBrowserFormClass c;
    c.ID = iID;
    c.Description = iDescription;
    c.Image = biDirectory;
    c.CreateOnDirectory = [](QWidget* iOwner, const QString& iDirectory,
                              const Ref<IInstanceData>& iInstance) -> TBaseBrowserForm* {
        return new T(iOwner, iDirectory, QString(), iInstance);
    };
    c.CreateDefault = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
        return new T(iOwner, QString(), QString(), iInstance);
    };
    c.CreateInteractive
        = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) -> TBaseBrowserForm* {
        const QString folder = TBaseDirectoryBrowserForm::AskForFolder(iInstance);
        return folder.isEmpty() ? nullptr : new T(iOwner, folder, QString(), iInstance);
    };
    c.CreateFromXML = [](QWidget* iOwner, const Ref<ISXMLNode>& iXML,
                          const Ref<IInstanceData>& iInstance) -> TBaseBrowserForm* {
        return new T(iOwner, iXML, iInstance);
    };
    c.OtherKinds = { iKind };
    return c;
}
