#pragma once
// Command buttons answer Enter as they answer Space: a button that has the keyboard focus is
// clicked by Enter (the main key and the keypad's), once per press, and the key goes no
// further. One rule for every button of the program, the screens' own and those of dialogs.

namespace plat::ui {

// Installs the rule on the application (once; later calls do nothing).
void installEnterClicksButtons();

}  // namespace plat::ui
