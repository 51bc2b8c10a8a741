#pragma once

namespace yy {

class Program;

// Ends the application's event loop once the program has finished. Not QCoreApplication::quit:
// that first asks every shown window to close, and the main window (to the tray) and the update
// window (which ends the program again) answer their close boxes in their own way, so the quit
// would be cancelled or start over.
void exit_when_finished(const Program& program);

}  // namespace yy
