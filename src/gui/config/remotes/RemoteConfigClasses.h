#pragma once

// The remote controls' dialogs, registered with the factory as configuration forms: the
// program picks for a remote the most specific one whose interfaces it supports.

class IFactory;

void RegisterRemoteConfigForms(IFactory& iFactory);
