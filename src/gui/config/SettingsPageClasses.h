#pragma once

// The settings pages of the configuration program that the class factory offers (kind
// IConfigPageAdapter): options, runtime features, settings, modules, hooks and the audio
// editor, the file import and analysis pages, the folder, password and system log pages
// and the GUI pages. RegisterConfigProgramClasses registers them.

class IFactory;

void RegisterSettingsPageClasses(IFactory& iFactory);
