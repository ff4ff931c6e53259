#pragma once
// Registers the window of every menu item the maintenance program has.
void RegisterMasterEditors();
