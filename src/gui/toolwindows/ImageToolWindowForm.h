#pragma once

// TImageToolWindowForm (class ID Image, "Image"): a picture file, centred. Its preferred
// height is the picture's own, so a tall picture makes a tall window. A file that cannot
// be read leaves the picture as it was; the "Filename" key keeps the name. Main thread
// only.

#include "gui/framework/BaseToolWindowForm.h"

class QLabel;

class TImageToolWindowForm : public TBaseToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TImageToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    QLabel* Image() const { return imgImage; }
    const QString& Filename() const { return fFilename; }
    void SetFilename(const QString& iFilename);

    QString GetCaption() override;
    int GetPreferredHeight() override;
    Ref<IConfigValues> GetConfig() override;
    void SetConfig(const Ref<IConfigValues>& iValues) override;

private:
    QLabel* imgImage = nullptr;
    QString fFilename;
};
