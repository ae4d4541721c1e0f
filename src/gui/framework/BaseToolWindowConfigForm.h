#pragma once

// The configuration dialogs of screen objects. A dialog class names the screen-object
// classes it edits (each with its descendants); it inherits the names of its parent
// dialog. The configuration program picks, for a screen object, the registered dialog
// with the highest SupportsObject score (the first registered among equal scores): the
// base dialog names no class and scores 1 for every screen object, a more specific one
// scores one more for every name it matches along its ancestry, and 0 as soon as one name
// does not match.

#include "gui/framework/BaseConfigForm.h"
#include "gui/framework/BaseToolWindowForm.h"

#include <QList>

class IInstanceData;

struct TToolWindowConfigFormClass {
    QString ID;
    const TToolWindowConfigFormClass* Parent = nullptr;
    QList<const TToolWindowFormClass*> SupportsToolWindow;

    // 0 for an object that is no screen object or one this dialog cannot edit.
    int SupportsObject(const Ref<IInterface>& iObject) const;
};

// The base dialog's class: it edits every screen object.
const TToolWindowConfigFormClass& BaseToolWindowConfigFormClass();

// The window of a screen object; raises for an object that is none.
TBaseToolWindowForm* ToolWindowFormOf(const Ref<IInterface>& iObject);

// "Left", "Right" or "Center", and back (the text exactly; else iDefault).
QString AlignmentToText(Qt::Alignment iAlignment);
Qt::Alignment TextToAlignment(const QString& iText, Qt::Alignment iDefault);

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

// The dialog of one screen object: the page "Advanced" with its position, automatic
// hiding (enabled only where the class has twcAutoHide), border width and colour, and its
// remote ID (shown only where the class has twcExecuteCommand). Dialogs of more specific
// screen objects add their pages before "Advanced" and extend DoLoad and DoSave. The
// settings go into the window on OK or Apply. The dialog edits the window itself, not a
// configuration object: the form base holds no edited object. Made in two steps like every
// configuration form (TBaseConfigForm::New). Main thread only.
class TBaseToolWindowConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports IToolWindow; a descendant of the base form class. Its forms edit the window
    // of the object they are made for.
    static const TConfigFormClass& Class();

    TBaseToolWindowConfigForm(QWidget* iOwner, TBaseToolWindowForm* iForm,
        const Ref<IInstanceData>& iInstance, const TConfigFormClass* iClass = nullptr);
    ~TBaseToolWindowConfigForm() override;

    // Shows the dialog for the screen object modally: true when it was closed with OK; false
    // at once for an object that is no screen object.
    static bool ConfigureExistingObject(const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext = nullptr);

protected:
    // The positions into cbPosition, the base's FormCreate (which loads), then the title
    // from the window's class.
    void FormCreate() override;
    // The window's settings into the controls, and back.
    void DoLoad() override;
    void DoSave() override;

    TBaseToolWindowForm* fForm;
    Ref<IInstanceData> fInstance;
    QTabWidget* fPages = nullptr;
    QComboBox* cbPosition = nullptr;
    QCheckBox* cbAutoHide = nullptr;
    QSpinBox* udBorderWidth = nullptr;
    QPushButton* shBorderColor = nullptr;
    QGroupBox* gbRemoteControl = nullptr;
    QLineEdit* edRemoteID = nullptr;

private:
    void SetSwatch(TColor iColor);
    void btnSelectBorderColorClick();

    TColor fBorderColor = 0;
};
