/*
 * Points standard error at /dev/null for the length of one FcInit() call, then puts the saved
 * descriptor back.
 */
#include "fontcatalogue.h"

#include <fontconfig/fontconfig.h>

#include <fcntl.h>
#include <unistd.h>

namespace gradomat {

void loadFontCatalogueQuietly(bool confined)
{
    if (!confined)
        return;
    const int terminal = ::dup(STDERR_FILENO);
    const int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without a saved copy standard error could not be restored, so any failure here skips
    // FcInit() and leaves the loading to Qt.
    if (terminal < 0 || nowhere < 0 || ::dup2(nowhere, STDERR_FILENO) < 0) {
        if (terminal >= 0)
            ::close(terminal);
        if (nowhere >= 0)
            ::close(nowhere);
        return;
    }
    FcInit();
    ::dup2(terminal, STDERR_FILENO);
    ::close(terminal);
    ::close(nowhere);
}

} // namespace gradomat
