/*
 * Reads and writes the settings ini through TIniFile. Load copies each key into the values struct,
 * using a fresh TValues for any missing key, and Save writes the struct back. The setters marked
 * as saving change one field and then call Save, so they also write every change the plain setters
 * made in memory only. DefaultPath chooses the file: the environment variable first, then a file
 * beside a portable executable, then the user's configuration folder. Window placement lives under
 * [Forms] in keys made of the window name and a suffix, and the backup counter stays in memory
 * only.
 */
#include "app/Config.h"

#include "app/AppCore.h"
#include "app/IniFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Section names of the ini file.
constexpr QStringView Preferences = u"Preferences";
constexpr QStringView Environment = u"Environment";
constexpr QStringView Print = u"Print";
constexpr QStringView Outline = u"Outline";
constexpr QStringView ToDo = u"ToDo";
constexpr QStringView Debug = u"Debug";
constexpr QStringView Data = u"Data";
constexpr QStringView Forms = u"Forms";

QString ExecutablePath()
{
    // Once an application object exists, Qt's own path is used; before that comes the /proc link,
    // which exists on Linux, and elsewhere symLinkTarget gives an empty string, which
    // DefaultPathFor sends to the configuration folder.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFile::symLinkTarget(u"/proc/self/exe"_qs);
}

// An installed program has its share folder beside its bin folder (where the help pages are).
bool IsInstalled(const QString& executablePath)
{
    // For example, /usr/bin/tavolin counts as installed when /usr/bin/../share/tavolin is a
    // folder.
    return QFileInfo(QFileInfo(executablePath).absolutePath() + u"/../share/tavolin").isDir();
}

QString FormKey(const QString& name, QStringView suffix)
{
    // For example, "Main" and ".Top" give "Main.Top".
    return name + suffix;
}

} // namespace

QString TConfig::DefaultPath()
{
    // qEnvironmentVariable returns an empty string when the variable is unset, so unset and empty
    // both fall through.
    const QString configured = qEnvironmentVariable("TAVOLIN_CONFIG");
    if (!configured.isEmpty())
        return configured;
    return DefaultPathFor(ExecutablePath());
}

QString TConfig::DefaultPathFor(const QString& executablePath)
{
    // An installed program never keeps its settings beside itself, not even for a user who may
    // write there (root): its folder holds only what the package put there.
    if (!executablePath.isEmpty() && !IsInstalled(executablePath)) {
        const QFileInfo executable(executablePath);
        QString name = executable.fileName();
        // For example, C:/Apps/Tavolin.EXE gives C:/Apps/Tavolin.ini, and /opt/t/tavolin gives
        // /opt/t/tavolin.ini.
        if (name.endsWith(u".exe", Qt::CaseInsensitive))
            name.chop(4);
        const QString beside = executable.absolutePath() + u'/' + name + u".ini";
        // An existing file is used even in a read-only folder, so its values can still be read
        // there.
        if (QFileInfo(executable.absolutePath()).isWritable() || QFileInfo::exists(beside))
            return beside;
    }
    // On Linux this is usually ~/.config/tavolin/tavolin.ini.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           u"/tavolin/tavolin.ini";
}

TConfig::TConfig(const QString& iniPath) : ini_(std::make_unique<TIniFile>(iniPath))
{
    Load();
}

TConfig::~TConfig() = default;

const QString& TConfig::Path() const
{
    return ini_->Path();
}

void TConfig::Load()
{
    // A default-built TValues supplies the fallback for each key the file lacks.
    const TValues defaults;
    const TIniFile& ini = *ini_;
    values_.language = ini.ReadString(Preferences, u"Language", defaults.language);
    values_.showOutlineIcons =
        ini.ReadBool(Environment, u"ShowOutlineIcons", defaults.showOutlineIcons);
    values_.showPriorityScore =
        ini.ReadBool(Environment, u"ShowPriorityScore", defaults.showPriorityScore);
    values_.showToolBarButtonCaptions =
        ini.ReadBool(Environment, u"ShowToolBarButtonCaptions", defaults.showToolBarButtonCaptions);
    values_.showDueDatesInOutline =
        ini.ReadBool(Environment, u"ShowDueDatesInOutline", defaults.showDueDatesInOutline);
    // Integers are taken as read, with no range check here.
    values_.styleNo = ini.ReadInteger(Environment, u"StyleNo", defaults.styleNo);
    values_.backupsCount = ini.ReadInteger(Environment, u"BackupsCount", defaults.backupsCount);
    values_.autoSave = ini.ReadBool(Environment, u"AutoSave", defaults.autoSave);
    values_.autoBackup = ini.ReadBool(Environment, u"AutoBackup", defaults.autoBackup);
    values_.toDoIncludedSubContexts =
        ini.ReadBool(Environment, u"ToDoIncludedSubContexts", defaults.toDoIncludedSubContexts);
    values_.autoTypeForSubItems =
        ini.ReadBool(Environment, u"AutoTypeForSubItems", defaults.autoTypeForSubItems);
    values_.lastPrinter = ini.ReadString(Print, u"LastPrinter", defaults.lastPrinter);
    values_.selectedTaskID = ini.ReadString(Outline, u"SelectedTaskID", defaults.selectedTaskID);
    values_.selectedContextID =
        ini.ReadString(ToDo, u"SelectedContextID", defaults.selectedContextID);
    values_.showDebug = ini.ReadBool(Debug, u"ShowDebug", defaults.showDebug);
    values_.fileName = ini.ReadString(Data, u"FileName", defaults.fileName);
}

void TConfig::Save()
{
    // Each write reaches the file before the next one starts, so a failure leaves the earlier
    // values written and the later ones as they were.
    TIniFile& ini = *ini_;
    ini.WriteString(Preferences, u"Language", values_.language);
    ini.WriteBool(Environment, u"ShowOutlineIcons", values_.showOutlineIcons);
    ini.WriteBool(Environment, u"ShowPriorityScore", values_.showPriorityScore);
    ini.WriteBool(Environment, u"ShowToolBarButtonCaptions", values_.showToolBarButtonCaptions);
    ini.WriteBool(Environment, u"ShowDueDatesInOutline", values_.showDueDatesInOutline);
    ini.WriteBool(Environment, u"AutoSave", values_.autoSave);
    ini.WriteBool(Environment, u"AutoBackup", values_.autoBackup);
    ini.WriteBool(Environment, u"ToDoIncludedSubContexts", values_.toDoIncludedSubContexts);
    ini.WriteBool(Environment, u"AutoTypeForSubItems", values_.autoTypeForSubItems);
    ini.WriteInteger(Environment, u"StyleNo", values_.styleNo);
    ini.WriteInteger(Environment, u"BackupsCount", values_.backupsCount);
    ini.WriteString(Print, u"LastPrinter", values_.lastPrinter);
    ini.WriteString(Outline, u"SelectedTaskID", values_.selectedTaskID);
    ini.WriteString(ToDo, u"SelectedContextID", values_.selectedContextID);
    ini.WriteString(Data, u"FileName", values_.fileName);
}

void TConfig::SetLanguage(const QString& language)
{
    values_.language = language;
    Save();
}

void TConfig::SetAutoSave(bool on)
{
    values_.autoSave = on;
    Save();
}

void TConfig::SetFileName(const QString& path)
{
    values_.fileName = path;
    Save();
}

void TConfig::AdvanceBackupNo()
{
    // Backup numbers run from 1 to BackupsCount; one from a damaged data file starts over too.
    const bool wraps = nextBackupNo_ < 1 || nextBackupNo_ >= values_.backupsCount;
    // With BackupsCount 5: 0 becomes 1, 1 becomes 2, 4 becomes 5, 5 becomes 1, and 9 becomes 1.
    // With a count of 1 or less, the result is always 1.
    nextBackupNo_ = wraps ? 1 : nextBackupNo_ + 1;
    // Checked because a TConfig can exist without a registry, where Core() would be invalid.
    if (CoreExists())
        Core().Log(u"NextBackupNo changed to "_qs + QString::number(nextBackupNo_));
}

void TConfig::RestoreForm(const QString& name, IFormPlacement& window)
{
    // Applied as stored: a window off the screen is the window manager's to bring back.
    window.SetTop(ini_->ReadInteger(Forms, FormKey(name, u".Top"), window.Top()));
    window.SetLeft(ini_->ReadInteger(Forms, FormKey(name, u".Left"), window.Left()));
    window.SetWidth(ini_->ReadInteger(Forms, FormKey(name, u".Width"), window.Width()));
    window.SetHeight(ini_->ReadInteger(Forms, FormKey(name, u".Height"), window.Height()));
    // Maximised after the stored geometry is set, so the stored normal size is already in place.
    if (ini_->ReadBool(Forms, FormKey(name, u".Maximized"), false))
        window.Maximize();
}

void TConfig::StoreForm(const QString& name, const IFormPlacement& window)
{
    // The values written are whatever the window reports, whether or not it is maximised.
    ini_->WriteInteger(Forms, FormKey(name, u".Top"), window.Top());
    ini_->WriteInteger(Forms, FormKey(name, u".Left"), window.Left());
    ini_->WriteInteger(Forms, FormKey(name, u".Width"), window.Width());
    ini_->WriteInteger(Forms, FormKey(name, u".Height"), window.Height());
    ini_->WriteBool(Forms, FormKey(name, u".Maximized"), window.IsMaximized());
}
