#pragma once

// TPasswordsConfigPageForm: the page "Miscellaneous\Passwords": the configuration
// password (asked when the configuration program starts) and the shutdown password (asked
// when the playout program closes), typed masked and stored as salted digests on Apply,
// on a TPasswordsConfigPresenter. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include <memory>

class QLineEdit;
class TPasswordsConfigPresenter;

class TPasswordsConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TPasswordsConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TPasswordsConfigPageForm() override;

    void ApplySettings() override;

    QLineEdit* edConfigPassword;
    QLineEdit* edShutdownPassword;

private:
    void ShowState();

    std::unique_ptr<TPasswordsConfigPresenter> fPresenter;
};
