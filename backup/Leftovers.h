#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// What runs killed halfway leave in a folder: provisional copies
// (*.fbk.parcial), scratch databases (*-verificacao.fdb), manifests whose
// copy is not there (*.fbk.manifesto), restores never finished
// (NAME-restaurado-STAMP.fdb.parcial) and restores never taken
// (NAME-restaurado-STAMP.fdb dated after `inUse`, the database the connection
// definition names; one dated before it is a database that a restore stopped
// halfway had replaced, and stays). Removes those last
// modified before `runStart`: a run at work keeps writing its own, and the
// folder's lock file keeps a second run out meanwhile. Answers the paths
// removed.
QStringList removeLeftovers(const QString &folder, const QDateTime &runStart, const QString &inUse = QString());

class QLockFile;

// The lock file (a QLockFile) a backup, a check or a restore holds in the
// folder it writes into while it runs. A killed run's lock is taken over.
QString lockFileOf(const QString &folder);
// Takes `lock`, the lock of `folder`, without waiting; answers why not, in
// Portuguese, when it can't (another run holds it, or the folder can't be
// written).
QString takeFolderLock(QLockFile &lock, const QString &folder);
