#pragma once

// Named points of a backup or a restore where the test suite can stop the
// process as a kill or a power cut would (SIGKILL, no clean-up of any kind):
// the process stops at the point the environment variable ULMORA_PARAR_EM
// names. Unset in any real run, where this does nothing.
namespace StopPoint {

void reached(const char *name);

} // namespace StopPoint
