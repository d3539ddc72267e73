/*
 * Keeps the data file's folder, name, modified flag and on-disk identity, and runs loading,
 * reloading, blank starts, saving, backups and the auto-save timer through the app core. Reading
 * and writing run inside a busy scope, and operations that start with RefusedWhileBusy are turned
 * away while one runs, as are auto-save ticks and watcher checks. Reads run inside the views'
 * update bracket. The identity stored after each successful read or write lets Write and
 * CheckFileOnDisk notice a change made by another program; a user save then asks whether to
 * overwrite, reload or save elsewhere. Writes and backups take a writer lock unless the one held
 * by HoldWriterLock already covers the path.
 */
#include "datafile/DataFile.h"

#include "app/AppCore.h"
#include "app/Config.h"
#include "datafile/AtomicFile.h"
#include "datafile/DataFileReader.h"
#include "datafile/DataFileWriter.h"
#include "datafile/SideFiles.h"
#include "datafile/WriterLock.h"
#include "model/Contexts.h"
#include "model/SubContexts.h"
#include "model/Tasks.h"
#include "platform/Error.h"
#include "views/Outline.h"
#include "views/ToDo.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Keeps the views' update bracket closed on every way out.
class TUpdateBracket {
public:
    // The destructor ends the bracket even when a read throws, so the views never stay in update
    // mode. Copying is deleted so that each Begin is matched by exactly one End.
    TUpdateBracket() { Core().BeginUpdateViews(); }
    ~TUpdateBracket() { Core().EndUpdateViews(); }
    TUpdateBracket(const TUpdateBracket&) = delete;
    TUpdateBracket& operator=(const TUpdateBracket&) = delete;
};

class TBusyScope {
public:
    // The destructor sets the flag to false, not back to its earlier value, so one scope is meant
    // for code that starts with the flag clear.
    explicit TBusyScope(bool& busy) : busy_(busy) { busy_ = true; }
    ~TBusyScope() { busy_ = false; }
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    bool& busy_;
};

} // namespace

// The timer gets its interval here but runs only after StartAutoSave. Each tick goes through
// Core().Guarded.
TDataFile::TDataFile() : lockWait_(TWriterLock::DefaultWait)
{
    autoSaveTimer_.setInterval(AutoSaveInterval);
    QObject::connect(&autoSaveTimer_, &QTimer::timeout,
                     [this] { Core().Guarded([this] { AutoSaveTick(); }); });
}

TDataFile::~TDataFile() = default;

QString TDataFile::GetDisplayName() const
{
    return IsUntitled() ? Core().Translate(u"Untitled"_qs) : name_;
}

void TDataFile::SetModified(bool modified)
{
    // The controls are adjusted on every change to the flag, so they always follow it.
    modified_ = modified;
    Core().AdjustControls();
}

void TDataFile::ChooseStartupFile(const QStringList& arguments)
{
    // Exactly one argument names the file. None, or more than one, falls back to the configured
    // file. An empty argument stays empty, so a later Open starts blank.
    if (arguments.size() == 1) {
        const QString& parameter = arguments.front();
        Core().Log(u"Launched with param " + parameter);
        // Absolute, so that the dialogs and the backups find the folder whatever happens to the
        // working folder later.
        SetPath(parameter.isEmpty() ? parameter : QFileInfo(parameter).absoluteFilePath());
    } else {
        Core().Log(u"Launched without param - data file will open by ini"_qs);
        UseConfiguredFile();
    }
}

void TDataFile::UseConfiguredFile()
{
    const QString& configured = Core().Config()->FileName();
    // An empty configured name leaves the current path as it is.
    if (configured.isEmpty())
        return;
    SetPath(configured);
    Core().Log(u"Data file set to " + configured);
}

bool TDataFile::Load()
{
    // Whether a backup is made on load comes from the configuration's AutoBackup setting.
    return Open(Core().Config()->AutoBackup());
}

bool TDataFile::Open(bool makeBackup)
{
    if (RefusedWhileBusy(u"Load"))
        return false;
    // A blank name or a missing file is not a failure: it gives a blank data file and true. A read
    // that throws shows the error, starts blank and returns false.
    if (name_.trimmed().isEmpty() || !QFileInfo::exists(Path())) {
        StartBlank();
        return true;
    }
    try {
        const TBusyScope busy(busy_);
        ReadFile(makeBackup, false);
        return true;
    } catch (const std::exception& error) {
        Core().ShowStatus(QString());
        Core().ShowError(Core().Translate(u"ErrorLoad"_qs), ErrorMessage(error));
    }
    StartBlank();
    return false;
}

void TDataFile::ReadFile(bool makeBackup, bool keepOnFailure)
{
    Core().ShowStatus(Core().Translate(u"Reading file"_qs) + u' ' + name_);
    TFileIdentity identity;
    // The identity is filled from the same read whose bytes go to the reader, so it describes
    // exactly the content that was loaded.
    TDataFileReader reader(TFileIdentity::Read(Path(), identity));
    // What the user sees gives way only to a file read in full: a copy waits to be put back.
    const QByteArray shown = keepOnFailure ? TDataFileWriter::WriteAll().ToBytes() : QByteArray();
    try {
        const TUpdateBracket bracket;
        reader.ReadAll();
        Core().Tasks()->RestoreExpanded();
    } catch (const std::exception&) {
        // After a failure with keepOnFailure set, the copy is read back in its own bracket and the
        // error is thrown again. The identity and the modified flag are left as they were, because
        // those steps come after this block.
        if (keepOnFailure) {
            const TUpdateBracket bracket;
            TDataFileReader(shown).ReadAll();
            Core().Tasks()->RestoreExpanded();
        }
        throw;
    }
    // The identity is stored only after a full read, so later change checks compare against what
    // was actually loaded.
    RememberIdentity(identity);
    // Before anything is saved over the dates that are gone.
    if (const int unread = reader.UnreadDates(); unread > 0) {
        Core().ShowMessage(Core()
                               .Translate(u"DatesReplacedByToday"_qs)
                               .arg(QDir::toNativeSeparators(Path()), QString::number(unread)));
    }
    // The backup copies the file just read, and it is made after the read has succeeded.
    if (makeBackup)
        MakeBackup();
    SetModified(false);
}

void TDataFile::NewBlank()
{
    if (!RefusedWhileBusy(u"NewBlank"))
        StartBlank();
}

void TDataFile::StartBlank()
{
    Core().Log(u"Creating new blank data file"_qs);
    folder_.clear();
    name_.clear();
    modified_ = false;
    RememberIdentity(TFileIdentity());
    {
        const TUpdateBracket bracket;
        // The views link to the items, and the relation to the contexts: those go first.
        Core().ClearViews();
        Core().Tasks()->Clear();
        Core().SubContexts()->Clear();
        Core().Contexts()->Reset();
        TTask* item = Core().Tasks()->Add(nullptr);
        Core().Outline()->AddItemNode(*item);
        Core().SelectItem(item);
    }
    Core().Log(u"New blank data file sucesfully created "_qs);
}

bool TDataFile::Reload()
{
    if (RefusedWhileBusy(u"Reload"))
        return false;
    // The current item and the chosen context are kept as id texts, because rereading the file
    // replaces the objects they point to.
    const TTask* current = Core().CurrentItem();
    const TKavContext* context = Core().TodoView()->ChosenContext();
    const QString itemId = current ? current->IdText() : QString();
    const QString contextId = context ? context->IdText() : QString();
    Core().Log(u"Reading the data file again: " + Path());
    bool loaded = false;
    QString failure;
    try {
        const TBusyScope busy(busy_);
        // No backup is made here, and what is shown is kept if the read fails.
        ReadFile(false, true);
        loaded = true;
    } catch (const std::exception& error) {
        failure = ErrorMessage(error);
    }
    // The selection is restored in both cases: from the new data after a successful read, or from
    // the restored copy after a failure.
    RestoreSelection(itemId, contextId);
    if (!loaded) {
        // Shown once the data are back, so that the box stands over what the user had.
        Core().ShowStatus(Core().Translate(u"ReloadFailedKept"_qs));
        Core().ShowError(Core().Translate(u"ErrorLoad"_qs),
                         failure + u' ' + Core().Translate(u"ReloadFailedKept"_qs));
    }
    return loaded;
}

void TDataFile::RestoreSelection(const QString& itemId, const QString& contextId)
{
    TCore& core = Core();
    // The context is chosen and the views updated before the item is selected, so the lists are
    // built for that context. An item that is gone falls back to the first item in the outline.
    core.TodoView()->SelectContext(core.Contexts()->FindByIdText(contextId));
    core.Tasks()->UpdateViews();
    TTask* item = core.Tasks()->FindByIdText(itemId);
    core.SelectItem(item ? item : core.Tasks()->FirstInOutline());
}

bool TDataFile::Save()
{
    if (RefusedWhileBusy(u"Save"))
        return false;
    // Text still open in the editor is committed first, so it is part of what gets written.
    Core().CommitPendingEdit();
    // Without a name there is nowhere to write: the user names the file first.
    if (IsUntitled())
        return SaveAs();
    // Only ChangedOnDisk leaves the switch; it leads to the question to the user.
    switch (Write(TWriteMode::UserAsked)) {
    case TWriteResult::Written:
        return true;
    case TWriteResult::Failed:
        return false;
    case TWriteResult::ChangedOnDisk:
        break;
    }
    return AnswerChangedFile();
}

TDataFile::TWriteResult TDataFile::Write(TWriteMode mode)
{
    // The busy flag is held for the whole write, including the lock wait, so timer ticks and
    // watcher checks stay out.
    const TBusyScope busy(busy_);
    Core().Log(u"TDataFile.Save start"_qs);
    Core().ShowStatus(Core().Translate(u"Saving file ..."_qs));
    TWriteResult result = TWriteResult::Failed;
    try {
        // Checked under the lock, so that no other writer comes between the check and the
        // rename; released before anyone is asked anything. Auto-save does not keep the
        // window waiting: another program at work means a file about to change.
        const std::unique_ptr<TWriterLock> lock = LockForWriting(
            mode == TWriteMode::Automatic ? std::chrono::milliseconds(0) : lockWait_);
        // Overwrite skips the check; it is used when the user has chosen to replace the other
        // program's change.
        if (mode != TWriteMode::Overwrite && IsChangedOnDisk()) {
            Core().Log(u"Not saved: another program changed " + Path() +
                       u" since it was read or saved");
            result = TWriteResult::ChangedOnDisk;
        } else {
            // The identity of the file just written is stored, so the save itself is never taken
            // for another program's change.
            RememberIdentity(TDataFileWriter::WriteAll().SaveTo(Path()));
            for (const QString& leftover : SideFiles::RemoveLeftovers(Path()))
                Core().Log(u"Removed the temporary file of an unfinished save: " + leftover);
            SetModified(false);
            result = TWriteResult::Written;
        }
    } catch (const TWriterLock::TBusy& busyLock) {
        if (mode == TWriteMode::Automatic) {
            Core().Log(u"Not saved: another program is writing " + Path());
            result = TWriteResult::ChangedOnDisk;
        } else {
            Core().ShowError(Core().Translate(u"ErrorSave"_qs), busyLock.Message());
        }
    } catch (const std::exception& error) {
        Core().ShowError(Core().Translate(u"ErrorSave"_qs), ErrorMessage(error));
    }
    // The status line is cleared on every way out.
    Core().ShowStatus(QString());
    return result;
}

bool TDataFile::AnswerChangedFile()
{
    const TChangedFileQuestion question{
        Core().Translate(u"Confirmation"_qs),
        ChangedOnDiskText() + u' ' + Core().Translate(u"ChangedOnDiskSaveQuestion"_qs),
        Core().Translate(u"ChangedOnDiskOverwrite"_qs),
        Core().Translate(u"ChangedOnDiskReload"_qs),
        Core().Translate(u"Save As..."_qs),
    };
    // Overwrite writes without the disk check. Reload drops the local changes and returns false,
    // since nothing was saved. Save As lets the user pick another file. Cancel saves nothing.
    switch (Core().Prompts().AskChangedFile(question)) {
    case TChangedFileAnswer::Overwrite:
        return Write(TWriteMode::Overwrite) == TWriteResult::Written;
    case TChangedFileAnswer::Reload:
        Core().ShowMessage(Core().Translate(u"ReloadDropsChanges"_qs));
        Reload();
        return false;
    case TChangedFileAnswer::SaveAs:
        return SaveAs();
    case TChangedFileAnswer::Cancel:
        break;
    }
    return false;
}

QString TDataFile::ChangedOnDiskText() const
{
    return Core().Translate(u"ChangedOnDisk1"_qs) + u' ' + name_ + u' ' +
           Core().Translate(u"ChangedOnDisk2"_qs);
}

bool TDataFile::SaveAs()
{
    // Save runs only once a file has been chosen, and it then writes to the chosen path.
    return ChooseFileToSave() && Save();
}

void TDataFile::AskSaveChanges()
{
    Core().CommitPendingEdit();
    // Nothing modified means there is no question to ask. If the user declines, the changes stay
    // unsaved in memory.
    if (!modified_)
        return;
    const QString question = Core().Translate(u"Save changes"_qs) + u' ' +
                             Core().Translate(u"in file"_qs) + u' ' + name_ + u'?';
    if (!Core().Confirm(question))
        return;
    if (IsUntitled())
        SaveAs();
    else
        Save();
}

bool TDataFile::ChooseFileToOpen()
{
    return ChooseFile(&IUserPrompts::ChooseFileToOpen, u"ErrorOpen"_qs);
}

bool TDataFile::ChooseFileToSave()
{
    return ChooseFile(&IUserPrompts::ChooseFileToSave, u"ErrorSave"_qs);
}

bool TDataFile::ChooseFile(TFileDialog dialog, const QString& errorKey)
{
    // The dialog gets the file type, the filter and default extension for .kav files, and a
    // starting path made of the current folder and display name.
    const TFileDialogRequest request{
        TCore::GetAppName() + u' ' + Core().Translate(u"data file"_qs),
        u"*.kav"_qs,
        u".kav"_qs,
        folder_ + GetDisplayName(),
    };
    std::optional<QString> path;
    try {
        // The member pointer chooses the open or the save dialog. A dialog that throws shows the
        // error under errorKey and returns false.
        path = (Core().Prompts().*dialog)(request);
    } catch (const std::exception&) {
        Core().ShowError(Core().Translate(errorKey), QString());
        return false;
    }
    // An empty result means the user cancelled, so the path stays unchanged.
    if (!path)
        return false;
    SetPath(*path);
    try {
        // A configuration that cannot store the name does not undo the new path, which is already
        // set.
        Core().Config()->SetFileName(*path);
    } catch (const std::exception& error) {
        // The configuration keeps the path in memory; the data file goes on regardless.
        Core().HandleException(error);
    }
    return true;
}

bool TDataFile::MakeBackup()
{
    try {
        TConfig& config = *Core().Config();
        // The number is advanced before the backup path is built from it.
        config.AdvanceBackupNo();
        const QString backup = SideFiles::BackupPath(Path(), config.NextBackupNo());
        Core().Log(u"Creating backup file " + backup);
        // The copy is made under the writer lock, so it never sees a half-finished write.
        const std::unique_ptr<TWriterLock> lock = LockForWriting(lockWait_);
        TAtomicFile::Copy(Path(), backup);
        return true;
    } catch (const std::exception& error) {
        Core().ShowError(Core().Translate(u"Error creating backup file"_qs), ErrorMessage(error));
        return false;
    }
}

bool TDataFile::BackUpFileToReplace()
{
    try {
        // The file's own cycle goes on; a file that cannot be read starts one of its own.
        TFileIdentity replaced;
        // A file that cannot be read is only logged. The backup below is still made.
        TDataFileReader(TFileIdentity::Read(Path(), replaced)).ReadHeader();
    } catch (const std::exception& error) {
        Core().Log(u"No backup number in the file to be replaced: " + ErrorMessage(error));
    }
    return MakeBackup();
}

void TDataFile::HoldWriterLock()
{
    // The lock is taken again when the path has changed since it was taken, because the old lock
    // no longer covers the file.
    if (!heldLock_ || !heldLock_->Covers(Path()))
        heldLock_ = TakeWriterLock(lockWait_);
}

void TDataFile::ReleaseWriterLock()
{
    heldLock_.reset();
}

std::unique_ptr<TWriterLock> TDataFile::LockForWriting(std::chrono::milliseconds wait) const
{
    // An empty pointer means the held lock already covers the path. The caller then writes under
    // that lock, and the empty pointer releases nothing.
    return heldLock_ && heldLock_->Covers(Path()) ? nullptr : TakeWriterLock(wait);
}

std::unique_ptr<TWriterLock> TDataFile::TakeWriterLock(std::chrono::milliseconds wait) const
{
    std::unique_ptr<TWriterLock> lock;
    try {
        lock = std::make_unique<TWriterLock>(Path(), wait);
    } catch (const TWriterLock::TBusy&) {
        // A busy lock is thrown again with a translated message that names the file in native
        // form.
        throw TWriterLock::TBusy(Core().Translate(u"FileBusy"_qs) + u' ' +
                                 QDir::toNativeSeparators(Path()));
    }
    // A lock the file system cannot make effective is still returned, and the write goes ahead
    // after a log line.
    if (!lock->IsEffective())
        Core().Log(u"The file system cannot lock: " + Path() + u" is written unlocked");
    return lock;
}

void TDataFile::RememberIdentity(const TFileIdentity& identity)
{
    // Tying the identity to the path means that, after a move to another path, IsChangedOnDisk is
    // false until the next read or write. Clearing changeTold_ lets the next change be reported
    // again.
    identity_ = identity;
    identityPath_ = Path();
    changeTold_ = false;
}

bool TDataFile::IsChangedOnDisk()
{
    // A change counts only when the identity is known, belongs to the current path, and the file
    // now differs from it.
    return identity_.IsKnown() && identityPath_ == Path() &&
           identity_.Check(Path()) == TFileIdentity::TState::Changed;
}

void TDataFile::CheckFileOnDisk()
{
    // The watcher hears of every write the other program makes; the user hears of it once,
    // and after that the next save asks.
    if (busy_ || changeTold_ || !IsChangedOnDisk())
        return;
    // A change still in the item editor counts as unsaved: reading the file again would drop it.
    Core().CommitPendingEdit();
    // With no unsaved changes the file is reread without asking. A failed reload marks the change
    // as told, so each further write by the other program does not trigger another attempt.
    if (!modified_) {
        Core().Log(u"Another program changed " + Path() + u", which is read again");
        if (Reload())
            Core().ShowStatus(Core().Translate(u"ReloadedAfterChange"_qs));
        else
            changeTold_ = true;
        return;
    }
    changeTold_ = true;
    Core().Log(u"Another program changed " + Path() + u" while changes here are unsaved");
    Core().ShowStatus(Core().Translate(u"ChangedOnDiskNextSaveAsks"_qs));
    Core().ShowMessage(ChangedOnDiskText() + u' ' + Core().Translate(u"NextSaveAsks"_qs));
}

void TDataFile::StartAutoSave()
{
    // The timer keeps running; whether to save is decided at each tick.
    autoSaveTimer_.start();
}

void TDataFile::AutoSaveTick()
{
    Core().Log(u"AutoSaveTimer started"_qs);
    // A tick inside a running load or save waits for the next one.
    if (busy_)
        return;
    Core().CommitPendingEdit();
    // The auto-save writes only when enabled in the configuration, modified and named. A lock that
    // is busy or a file changed elsewhere shows the skipped status instead.
    if (Core().Config()->AutoSave() && modified_ && !IsUntitled() &&
        Write(TWriteMode::Automatic) == TWriteResult::ChangedOnDisk)
        Core().ShowStatus(Core().Translate(u"AutoSaveSkipped"_qs));
}

void TDataFile::SetPath(const QString& path)
{
    // The path is split at its last '/'. For example, "/data/list.kav" gives folder "/data/" and
    // name "list.kav". A path without '/' gives separator -1, an empty folder and the whole path
    // as the name.
    const qsizetype separator = path.lastIndexOf(u'/');
    folder_ = path.left(separator + 1);
    name_ = path.mid(separator + 1);
}

bool TDataFile::RefusedWhileBusy(QStringView operation) const
{
    // The refusal is logged, and the caller learns of it from the result.
    if (busy_)
        Core().Log(u"TDataFile." + operation + u" refused: the data file is being read or saved");
    return busy_;
}
