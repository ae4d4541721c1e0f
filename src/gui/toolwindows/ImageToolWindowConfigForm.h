#pragma once

// TImageToolWindowConfigForm: the dialog of an image screen object. Its page "Image" holds
// the group "Appearance" with a centred preview of the picture and "Load...", which asks
// for a picture file in any format the picture support reads; a chosen file that cannot
// be read is reported and not taken, while a configured file that is missing is kept. OK gives the
// object the chosen file. Main thread only.

#include "gui/framework/BaseToolWindowConfigForm.h"

#include <functional>

class QLabel;

class TImageToolWindowConfigForm : public TBaseToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TImageToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);

    QLabel* Preview() const { return imgPreview; }
    const QString& Filename() const { return fFilename; }

    // The open-picture dialog (an empty name for Cancel) and the message of a file that
    // cannot be read; tests put their own answers here.
    std::function<QString(const QString& iFilter, const QString& iStart)> OpenPicture;
    std::function<void(const QString& iMessage)> ShowError;

    // "Load...": ask for a file and preview it.
    void btnLoadClick();

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    // False, and the reason reported when asked, for a file that cannot be read.
    bool LoadPreview(const QString& iFilename, bool iReportError);

    QLabel* imgPreview = nullptr;
    QString fFilename;
};
