#pragma once

// TDBLoginForm: the database sign-in dialog over a TDBLoginPresenter: the offered
// connections (a click selects, a double-click confirms), user and password (masked, not
// copyable), OK (the default button) and Cancel (Escape). It keeps no credentials of its
// own: the boxes mirror the presenter, and the password box is emptied when the dialog is
// freed. Main thread only.

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;
class TDBLoginPresenter;

class TDBLoginForm : public QDialog {
    Q_OBJECT
public:
    TDBLoginForm(QWidget* iOwner, TDBLoginPresenter& iPresenter);
    ~TDBLoginForm() override;

    // The boxes again from the presenter (after a failed sign-in they keep their entries).
    void ShowPresenter();

    QListWidget* lbDatabases;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    TDBLoginPresenter& fPresenter;
    bool fShowing = false;
};
