#pragma once

// TDBLiteUnicodeConverterForm: "Convert Database File to Unicode": the old file, the new
// one beside it (".qvdb"), the messages of the conversion, "Convert" and "Cancel". An
// existing new file is replaced only after asking. A failed conversion shows its message
// in the list and the dialog stays for another try; a good one closes with OK. The work
// runs off the main thread. Main thread only.

#include "core/Interface.h"

#include <QDialog>

class IInstanceData;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TDBLiteUnicodeConverterForm : public QDialog {
    Q_OBJECT
public:
    TDBLiteUnicodeConverterForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TDBLiteUnicodeConverterForm() override;

    void SetInputFilename(const QString& iFilename);
    QString GetOutputFilename() const;
    // "Convert"; true when it converted.
    bool Convert();

    QLineEdit* edInputFile;
    QLineEdit* edOutputFile;
    QPlainTextEdit* memLog;
    QPushButton* btnConvert;
    QPushButton* btnCancel;

private:
    void Log(const QString& iLine);

    Ref<IInstanceData> fInstance;
};
