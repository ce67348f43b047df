#pragma once

#include <QString>
#include <QStringList>

// The association's program's command line, for an administrator's
// scheduled task; no window, no display, no login:
//
//   ulmora --backup [PASTA]   (or --backup=PASTA) a verified backup copy of
//                             the database the connection definition names,
//                             with the rotation of the copies: prints where
//                             it wrote the copy and ends with 0, or prints
//                             the reason and ends with 1;
//   ulmora --verificar-copia ARQUIVO [--completo]
//                             checks a copy against its manifest (with
//                             --completo also restores it into a scratch
//                             database and compares every table): 0 good,
//                             1 damaged or unverifiable, with the reason;
//   ulmora --help             the options.
//
// Without arguments the program opens its windows. Any argument makes it a
// command: an unknown option, a missing or empty value prints the usage and
// ends with 2, never reaching for a display.
namespace CommandLine {

struct Request
{
    enum class Action { Windows, Help, Backup, CheckCopy, Usage };
    Action action = Action::Windows;
    QString folder; // --backup: empty for the remembered folder
    QString file; // --verificar-copia
    bool complete = false; // --completo
    QString error; // Usage: what was wrong, in Portuguese
};

// The request the arguments (without the program's name) make.
Request parse(const QStringList &arguments);

// The arguments ask for the command line (main then builds no windows,
// which need a display).
bool runsWithoutWindows(int argc, char **argv);

// Runs it; needs a QCoreApplication. `iniFile`: the program's ini file
// (with the remembered backup folder).
int run(const QString &iniFile);

} // namespace CommandLine
