#pragma once
// Registers the work window of every item code the program has.
void RegisterWorkForms();
