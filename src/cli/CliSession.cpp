/*
 * Sets up one run of the companion: a fresh registry with the companion's clock, prompts,
 * configuration path and language, and the data file resolved from --file or the configuration.
 * Open, Save, HoldWriterLock and the item and context lookups turn each failure into a TCliFailure
 * with its exit status, which Run reports. The session owns the clock and prompts the registry
 * points to. Members are declared so that core_ is destroyed before both. When the process ends
 * with the run, the destructor lets go of the lock and keeps the registry alive instead of
 * destroying it.
 */
#include "cli/CliSession.h"

#include "app/Config.h"
#include "datafile/DataFile.h"
#include "languages/LanguagesEngine.h"
#include "model/Contexts.h"
#include "model/Tasks.h"
#include "platform/Error.h"
#include "views/ToDo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

[[noreturn]] void Fail(TCliFailure::Status status, const QString& message)
{
    throw TCliFailure{status, message};
}

} // namespace

TCliSession::TCliSession(const TCliOptions& options, bool endsProcess)
    : options_(options), prompts_(options.yes), core_(std::make_unique<TCore>()),
      endsProcess_(endsProcess)
{
    if (!options.now.isEmpty()) {
        const std::optional<TDateTime> now = DateTime::FromIsoStamp(options.now);
        if (!now)
            Fail(TCliFailure::Usage, u"--now takes YYYY-MM-DD or YYYY-MM-DDTHH:MM[:SS]"_qs);
        // The fixed clock is installed before CreateModules, so the modules read --now rather than
        // the real time.
        fixedClock_ = std::make_unique<TFixedClock>(*now);
        core_->SetClock(fixedClock_.get());
    }
    core_->SetPrompts(&prompts_);
    // The resolved path (option, then existing variable, then default) is written back into the
    // variable before the modules are created.
    qputenv("TAVOLIN_CONFIG", ConfigPath(options).toLocal8Bit());
    core_->CreateModules();
    // An explicit --lang takes "cs" as Czech and any other value as English; without it the
    // configured language is used.
    const TLanguage language =
        options.language.isEmpty()
            ? LanguageFromConfigName(core_->Config()->Language())
            : (options.language == u"cs" ? TLanguage::Czech : TLanguage::English);
    core_->LanguagesEngine()->SetLanguage(language);
    // Set only when --wait was given, so 0 is kept as "do not wait" and no option keeps the data
    // file's own wait.
    if (options.wait)
        core_->DataFile()->SetLockWait(*options.wait);
}

TCliSession::~TCliSession()
{
    if (!endsProcess_)
        return;
    // The lock is released by hand because the registry that holds it is never destroyed.
    core_->DataFile()->ReleaseWriterLock();
    // Still reachable from here, so that leak checkers see memory in use rather than lost.
    static auto* const leftToTheEnd = new std::vector<std::unique_ptr<TCore>>;
    leftToTheEnd->push_back(std::move(core_));
}

QString TCliSession::ConfigPath(const TCliOptions& options)
{
    if (!options.config.isEmpty())
        return options.config;
    if (const QString fromEnvironment = qEnvironmentVariable("TAVOLIN_CONFIG");
        !fromEnvironment.isEmpty())
        return fromEnvironment;
    // The windows' own ini: the companion shares the user's settings and last data file.
    return TConfig::DefaultPathFor(QCoreApplication::applicationDirPath() + u"/tavolin");
}

QString TCliSession::DataFilePath() const
{
    // --file wins over the configuration's last file; a relative path is taken from the current
    // directory.
    const QString path = options_.file.isEmpty() ? core_->Config()->FileName() : options_.file;
    if (path.trimmed().isEmpty())
        Fail(TCliFailure::Usage,
             u"No data file: name one with --file, or open one in Tavolin first"_qs);
    return QFileInfo(path).absoluteFilePath();
}

void TCliSession::Open(bool forChange)
{
    const QString path = DataFilePath();
    // Anything else that is there, a FIFO say, the load refuses with its own message.
    if (!QFileInfo::exists(path))
        Fail(TCliFailure::LoadFailed, core_->Translate(u"ErrorLoad"_qs) + u" | " +
                                          QDir::toNativeSeparators(path) + u": no such file"_qs);
    TDataFile& dataFile = *core_->DataFile();
    dataFile.ChooseStartupFile({path});
    // Reading commands leave no trace on disk, not even a backup.
    if (forChange)
        HoldWriterLock();
    else
        core_->Config()->SetAutoBackup(false);
    // Load reports its own error through the prompts, so the failure carries no message; exit
    // status 2.
    if (!dataFile.Load())
        throw TCliFailure{TCliFailure::LoadFailed, QString()}; // the error is shown already
}

void TCliSession::RefreshViews(const TKavContext* context, std::optional<bool> includeIncluded)
{
    TTodoView& todo = *core_->TodoView();
    todo.SelectContext(context);
    todo.SetIncludeIncluded(includeIncluded.value_or(core_->Config()->ToDoIncludedSubContexts()));
    core_->Tasks()->UpdateViews();
}

void TCliSession::HoldWriterLock()
{
    try {
        // A lock that cannot be had ends the run with status 3, with the message prefixed like a
        // save error.
        core_->DataFile()->HoldWriterLock();
    } catch (const std::exception& error) {
        Fail(TCliFailure::SaveFailed,
             core_->Translate(u"ErrorSave"_qs) + u" | " + ErrorMessage(error));
    }
}

void TCliSession::Save()
{
    TDataFile& dataFile = *core_->DataFile();
    // Marked modified, so Save writes even when the command's change did not set the flag itself.
    dataFile.SetModified(true);
    // The number of errors before saving: more afterwards means Save showed its failure; the same
    // number means a question stopped the save, which gets the message below.
    const qsizetype errors = prompts_.Errors().size();
    if (dataFile.Save())
        return;
    // A failure has been shown; a question answered no has not.
    Fail(TCliFailure::SaveFailed,
         prompts_.Errors().size() > errors
             ? QString()
             : u"Nothing was written to " + QDir::toNativeSeparators(dataFile.Path()));
}

TTask& TCliSession::Item(const QString& idText)
{
    if (TTask* item = core_->Tasks()->FindByIdText(idText.trimmed()))
        return *item;
    Fail(TCliFailure::NotFound, u"No item with the id " + idText);
}

TKavContext& TCliSession::Context(const QString& nameOrId)
{
    TContexts& contexts = *core_->Contexts();
    // An id wins over a name. Names must match exactly, untrimmed, and of duplicate names the
    // first context in the list is taken.
    if (TKavContext* byId = contexts.FindByIdText(nameOrId.trimmed()))
        return *byId;
    for (int i = 0; i < contexts.Count(); ++i) {
        if (contexts.Get(i)->Name() == nameOrId)
            return *contexts.Get(i);
    }
    Fail(TCliFailure::NotFound, u"No context named " + nameOrId);
}
