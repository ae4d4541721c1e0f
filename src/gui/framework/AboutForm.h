#pragma once

// TAboutForm: the about box: the product name, "Version" with release and build, the build
// date (the program's build stamp), and two pages, "Credits" (the libraries the program
// is built on) and "Localization" (the translators named by the active translation's
// header), with "Close" as the default and cancel button. Main thread only.

#include <QDialog>

class QLabel;
class QListWidget;

class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* iOwner);

    QLabel* VersionLabel() const { return fVersion; }
    QLabel* BuildDateLabel() const { return fBuildDate; }
    QListWidget* Credits() const { return fCredits; }
    QListWidget* Localization() const { return fLocalization; }

    // "yyyy-MM-dd hh:mm:ss" of the program's build stamp.
    static QString BuildDateText();
    // Shows the box modally.
    static void Run(QWidget* iOwner);

private:
    QLabel* fVersion = nullptr;
    QLabel* fBuildDate = nullptr;
    QListWidget* fCredits = nullptr;
    QListWidget* fLocalization = nullptr;
};
