#pragma once
// The real folder browser: a Qt folder dialog kept inside the drive root.

#include "platform/folderbrowse.h"

class QFileDialog;

namespace plat::ui {

// Shows the dialog modally, centred on the screen, and answers in drive form or "".
QString browseFolderDialog(const plat::FolderBrowseRequest& request);

// Makes browseFolderDialog the folder browser of the program.
void installFolderBrowser();

}  // namespace plat::ui
