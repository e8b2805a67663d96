#pragma once
// Puts the screen side of the platform in place at program start: the font substitutes, the
// message box, the folder browser, the mouse wheel as arrow keys, and Japanese texts of Qt's
// own dialogs.

namespace plat::ui {

void installPlatform();

}  // namespace plat::ui
