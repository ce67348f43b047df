// The child of tst_backupkill: puts a backup copy in the place of the
// database the definition "Ulmora" names, the way the restore window does
// when answered "Sim" (prepare, then replaceCurrent), in a process the test
// can stop at the restore's stop points (ULMORA_PARAR_EM).
//
//   ulmora_restorer CONNECTION-DEFINITIONS COPY
//
// Prints the restored file and exits with 0, or prints the reason and exits
// with 1.

#include "ConnectionSettings.h"
#include "DatabaseRestore.h"
#include "FbError.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() != 3) {
        err << "usage: ulmora_restorer CONNECTION-DEFINITIONS COPY\n";
        return 2;
    }
    try {
        DatabaseRestore restore(ConnectionSettings::load(arguments.at(1), QStringLiteral("Ulmora")));
        const DatabaseRestore::Prepared prepared = restore.prepare(arguments.at(2));
        restore.replaceCurrent(prepared.file, arguments.at(1));
        out << prepared.file << '\n';
    } catch (const FbError &error) {
        err << error.message() << '\n';
        return 1;
    }
    return 0;
}
