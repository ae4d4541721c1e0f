#pragma once

// The windows' update check (gui/framework/ProgramUpdateCheck.h) answered by the program's
// update checker, which reads the signed update feed of the settings.

struct TProgramUpdateCheck;
class TUpdateChecker;

// The check over iChecker (not owned; it outlives the windows); an empty one for none.
TProgramUpdateCheck ProgramUpdateCheckOf(TUpdateChecker* iChecker);
