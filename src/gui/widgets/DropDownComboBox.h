#pragma once

// TDropDownComboBox: a combo box that says when its list is about to drop down, so that
// its owner can fill the list just then (values that depend on another field). Main
// thread only.

#include <QComboBox>

#include <functional>

class TDropDownComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

    // Runs before the list shows.
    std::function<void()> OnDropDown;

    void showPopup() override;
};
