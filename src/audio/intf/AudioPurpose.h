#pragma once

// What a use of audio is for: the purpose an item's source, a file's data or a device's
// source is made with (the on-air playback, the pre-fade listening, voice tracking, a
// mixdown, an analysis, an import or an export). Apart from the source interfaces, so that
// the item and device interfaces name it without them.

enum TAudioPurpose { apOnAir, apPFL, apVT, apMixdown, apAnalyze, apImport, apExport, apOther };
