/*
 * Raises SIGKILL at the point ULMORA_PARAR_EM names, first flushing stdout so that what was
 * printed survives.
 */
#include "StopPoint.h"

#include <QByteArray>
#include <QtGlobal>

#include <csignal>
#include <cstdio>

namespace StopPoint {

void reached(const char *name)
{
    static const QByteArray wanted = qgetenv("ULMORA_PARAR_EM");
    if (wanted.isEmpty() || wanted != name)
        return;
    std::fflush(stdout);
    std::raise(SIGKILL);
}

} // namespace StopPoint
