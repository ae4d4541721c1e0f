#pragma once

// Main-window classes as the application core sees them: the run mode and configuration
// parts an instance serves, the class descriptors of the main-window classes, and the
// run-mode offers that feature modules make. The module list provides the offers;
// program start-up (app/startup) picks one and makes its window.

#include "core/InstanceTypes.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class TBaseMainWindow;

// What a main-window object is made from.
struct TMainWindowArguments {
    QString RootFolder;
    QString InstanceName;
    QString IconText;
    QString Mode;
};

struct TMainWindowClassInfo;
// The class reference of a main-window class.
using TMainWindowClass = const TMainWindowClassInfo*;

// The descriptor of a main-window class: its name, its parent and the two class
// attributes (unset when the class itself carries none; ancestors are searched).
struct TMainWindowClassInfo {
    const char* ClassName;
    TMainWindowClass Parent;
    std::optional<TInstanceRunMode> RunModeAttribute;
    std::optional<TInstanceConfigParts> ConfigPartsAttribute;
    // Makes the main-window object; empty for a class that is only a base.
    std::function<std::unique_ptr<TBaseMainWindow>(
        TMainWindowClass iClass, const TMainWindowArguments& iArguments)>
        Create;
};

// The run mode of a class: its own attribute or its nearest ancestor's; rmOther without.
TInstanceRunMode ClassRunMode(TMainWindowClass iClass);
// The configuration parts of a class, searched the same way; all parts without.
TInstanceConfigParts ClassConfigParts(TMainWindowClass iClass);

// One run mode a feature module offers (its ProvidesMainWindowAttribute).
struct TMainWindowOffer {
    QString Identifier;
    TMainWindowClass MainWindowClass = nullptr;
    int Priority = 0;
};

// The offers of the registered module classes, in registration order and, within a
// module, in the order its attributes are declared. The module list implements it.
class IMainWindowOffers {
public:
    virtual ~IMainWindowOffers() = default;
    virtual QList<TMainWindowOffer> MainWindowOffers() const = 0;
};
