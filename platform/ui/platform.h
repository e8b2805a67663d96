#pragma once
// Puts the screen side of the platform in place at program start: the font substitutes, the
// message box, the folder browser, the wait display, the mouse wheel as arrow keys, Enter on
// a focused button as its click, and Japanese texts of Qt's own dialogs.

namespace plat::ui {

void installPlatform();

// Qt's own texts (file, print and colour dialogs, standard buttons) in Japanese, from the
// translations of the system's Qt (Debian qt6-translations-l10n). False when they are not
// installed; Qt's English texts stay then.
bool installQtTranslations();

}  // namespace plat::ui
