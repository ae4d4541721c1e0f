#pragma once

// The categories and common sections the settings pages write: "Quorvane" is the main
// configuration file, "gui" the GUI's.

#include <QString>

inline const QString kMainConfigCategory = QStringLiteral("Quorvane");
inline const QString kGuiConfigCategory = QStringLiteral("gui");
inline const QString kOptionsSection = QStringLiteral("Options");
