#pragma once

// The configuration program's pages of configured object lists and outside services
// (databases, remote controls, standard actions and attributes, serial ports, regions,
// e-mail), the dialogs of the remote controls and the playlist import dialog, for the
// class factory.

class IFactory;

void RegisterServicePageClasses(IFactory& iFactory);
