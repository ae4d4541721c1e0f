#pragma once

// The factory filings of the cue editors and of the item dialog's pages for items that
// play audio of their own (file, stream, live feed, cue editor), and the forms of cue data
// entries. Main thread only.

class IFactory;

// The graphical (priority 1) and the text cue editor (0) under ICueEditor::IID.
void RegisterCueEditors(IFactory& iFactory);
// The "Audio File", "Stream", "Live Feed" and "Cue Editor" pages.
void RegisterMediaEditPlaylistItemPages(IFactory& iFactory);
// The forms of a cue data entry, of a track entry and of an actions entry under
// IConfigFormAdapter::IID.
void RegisterCueDataItemForms(IFactory& iFactory);
