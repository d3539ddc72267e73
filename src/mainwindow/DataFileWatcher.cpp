/*
 * Runs a callback once a burst of file system changes around the followed data file has gone
 * quiet. Each change restarts a single-shot timer, and its timeout watches the file again and then
 * checks. A held THold puts that check off until the last hold ends.
 */
#include "mainwindow/DataFileWatcher.h"

#include <QFileInfo>
#include <utility>

TDataFileWatcher::TDataFileWatcher(std::function<void()> check, QObject* parent)
    : QObject(parent), check_(std::move(check))
{
    quiet_.setSingleShot(true);
    quiet_.setInterval(QuietTime);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TDataFileWatcher::Changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TDataFileWatcher::Changed);
    connect(&quiet_, &QTimer::timeout, this, [this] {
        WatchFile();
        Check();
    });
}

TDataFileWatcher::THold::THold(TDataFileWatcher& watcher) : watcher_(watcher)
{
    ++watcher_.holds_;
}

TDataFileWatcher::THold::~THold()
{
    // Only the last hold's end runs the check, and only once however many checks waited. The
    // exchange clears the flag before the call.
    if (--watcher_.holds_ == 0 && std::exchange(watcher_.checkWaiting_, false))
        watcher_.check_();
}

void TDataFileWatcher::Check()
{
    if (holds_ > 0)
        checkWaiting_ = true;
    else
        check_();
}

void TDataFileWatcher::Follow(const QString& path)
{
    if (path == path_)
        return;
    // Everything watched before is dropped, file and folder alike. The pending quiet timeout is
    // stopped too, so the old file is not checked.
    if (const QStringList watched = watcher_.files() + watcher_.directories(); !watched.isEmpty())
        watcher_.removePaths(watched);
    quiet_.stop();
    path_ = path;
    if (path_.isEmpty())
        return;
    const QString folder = QFileInfo(path_).absolutePath();
    if (QFileInfo(folder).isDir())
        watcher_.addPath(folder);
    WatchFile();
}

void TDataFileWatcher::Changed()
{
    WatchFile();
    quiet_.start();
}

void TDataFileWatcher::WatchFile()
{
    // A file replaced by a rename is a new file: the old one's watch went with it.
    if (!path_.isEmpty() && !watcher_.files().contains(path_) && QFileInfo::exists(path_))
        watcher_.addPath(path_);
}
