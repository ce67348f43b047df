#pragma once

#include "BackupProgress.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QMetaObject>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>
#include <type_traits>

// The backup windows' long work (a backup, a restore and its checks) runs
// on a worker thread while the GUI thread goes on painting: it waits in an
// event loop of its own that leaves the person's input out, so nothing else
// starts meanwhile.
namespace BackgroundWork {

// Runs `work` on a worker thread and answers its result here, or rethrows
// here what it threw.
template<typename F>
auto run(F &&work) -> decltype(work())
{
    using Result = decltype(work());
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> result;
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([&] {
        try {
            if constexpr (std::is_void_v<Result>) {
                work();
                result.emplace(true);
            } else {
                result.emplace(work());
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    if (!watcher.isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    watcher.waitForFinished();
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<Result>)
        return std::move(*result);
}

// `progress` called on the thread of `receiver` whatever thread reports.
inline BackupProgress onThreadOf(QObject *receiver, BackupProgress progress)
{
    return [receiver, progress = std::move(progress)](int percent, const QString &step) {
        QMetaObject::invokeMethod(
            receiver, [progress, percent, step] { progress(percent, step); }, Qt::QueuedConnection);
    };
}

} // namespace BackgroundWork
