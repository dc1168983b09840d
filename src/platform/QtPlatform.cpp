#include "platform/QtPlatform.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>
#include <QUrl>

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <filesystem>

#include "core/DialogStart.h"
#include "core/PathFs.h"
#include "platform/QtText.h"

QString QtFilterFromVb(const std::string& filter)
{
    const QStringList parts = ToQt(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        QString patterns = parts[i + 1].trimmed().replace(';', ' ');
        if (!description.endsWith("(" + patterns + ")"))
            description += " (" + patterns + ")";
        filters << description;
    }
    return filters.join(";;");
}

namespace {

QWidget* DialogParent() { return QApplication::activeWindow(); }

// An empty title shows the application's own name, as a plain box always did.
QString TitleOrDefault(const ScreenText& title)
{
    return title.empty() ? QGuiApplication::applicationDisplayName() : ScreenToQt(title);
}

// The file or folder a dialog opens on. Where its folder is not there, the dialog opens in the
// nearest folder above that is and offers no name: Qt would offer the missing folder's own name
// as the file's, or open in the working folder. Where Qt cannot hold its name, the dialog opens
// in the nearest folder above that it can and offers no name: Qt would offer, and save to,
// another one.
QString StartPath(const Path& initialDir, const Path& fileName)
{
    Path start = fileName;
    if (!initialDir.empty() && !fileName.Bytes().starts_with('/'))
        start = initialDir + (initialDir.Bytes().ends_with('/') || fileName.empty() ? Path() : Path("/")) + fileName;
    const FileDialogStart at =
        fileName.empty() ? StartWhereThere(start, Path()) : StartWhereThere(start.Folder(), start.Name());
    return PathToQt(NearestPathQtHolds(at.folder + at.fileName));
}

std::optional<Path> Chosen(const QString& path)
{
    if (path.isEmpty())
        return std::nullopt;
    return PathFromQt(path);
}

} // namespace

int QtPrompts::MsgBox(const ScreenText& text, MsgButtons buttons, MsgIcon icon, const ScreenText& title)
{
    QMessageBox box(DialogParent());
    box.setWindowTitle(TitleOrDefault(title));
    box.setText(ScreenToQt(text));
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    switch (buttons) {
    case MsgButtons::OkOnly: box.setStandardButtons(QMessageBox::Ok); break;
    case MsgButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case MsgButtons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    case MsgButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return vbOK;
    case QMessageBox::Yes: return vbYes;
    case QMessageBox::No: return vbNo;
    case QMessageBox::Cancel: return vbCancel;
    }
    // Closed without a button: the cancelling answer where the box has one.
    return buttons == MsgButtons::OkCancel || buttons == MsgButtons::YesNoCancel ? vbCancel : vbOK;
}

std::optional<std::string> QtPrompts::InputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText)
{
    bool ok = false;
    QString text = QInputDialog::getText(DialogParent(), TitleOrDefault(title), ToQt(prompt), QLineEdit::Normal,
                                         ToQt(defaultText), &ok);
    if (!ok)
        return std::nullopt;
    return FromQt(text);
}

std::optional<Path> QtPrompts::OpenFileDialog(const std::string& title, const std::string& filter,
                                              const Path& initialDir, const Path& fileName)
{
    return Chosen(QFileDialog::getOpenFileName(DialogParent(), ToQt(title), StartPath(initialDir, fileName),
                                               QtFilterFromVb(filter)));
}

std::optional<Path> QtPrompts::SaveFileDialog(const std::string& title, const std::string& filter,
                                              const Path& initialDir, const Path& fileName)
{
    // The callers ask their own overwrite question.
    return Chosen(QFileDialog::getSaveFileName(DialogParent(), ToQt(title), StartPath(initialDir, fileName),
                                               QtFilterFromVb(filter), nullptr,
                                               QFileDialog::DontConfirmOverwrite));
}

void QtPump::DoEvents() { QCoreApplication::processEvents(); }

void QtPump::Sleep(int ms)
{
    if (ms > 0)
        QThread::msleep(static_cast<unsigned long>(ms));
}

namespace {

// The pointer belongs to a GUI application; a program without one (a console tool, a test)
// only keeps the state.
bool HasPointer() { return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr; }

} // namespace

bool QtPump::IsBusyPointer() const
{
    if (!HasPointer())
        return busyWithoutPointer_;
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

void QtPump::ShowBusyPointer()
{
    if (!HasPointer()) {
        busyWithoutPointer_ = true;
        return;
    }
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtPump::RestorePointer()
{
    if (!HasPointer()) {
        busyWithoutPointer_ = false;
        return;
    }
    // Back to the pointer that showed before the hourglass (the default one when there was none).
    while (IsBusyPointer())
        QGuiApplication::restoreOverrideCursor();
}

LocalDateTime QtClock::Now() const
{
    const QDateTime now = QDateTime::currentDateTime();
    const QDate d = now.date();
    const QTime t = now.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second()};
}

bool QtShell::Open(const Path& path) { return QDesktopServices::openUrl(FileUrl(path)); }

SystemName QtSystemInfo::ComputerName() const { return {HostName().value.value_or("")}; }

namespace {

// The drive type codes: 2 removable, 3 fixed, 4 remote, 5 CD-ROM, 6 RAM disk.
int DriveTypeCode(const QStorageInfo& volume)
{
    const QString fs = QString::fromLatin1(volume.fileSystemType()).toLower();
    static const QStringList ram = {"tmpfs", "ramfs"};
    static const QStringList remote = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "ncpfs", "afs", "9p"};
    static const QStringList optical = {"iso9660", "udf"};
    if (ram.contains(fs))
        return 6;
    if (remote.contains(fs) || fs.startsWith("fuse.sshfs"))
        return 4;
    if (optical.contains(fs))
        return 5;
    // A block device that the kernel marks removable (its partitions sit one folder below the disk).
    const QString dev = QFileInfo(QFile::decodeName(volume.device())).fileName();
    if (!dev.isEmpty()) {
        const QString sys = QFileInfo("/sys/class/block/" + dev).canonicalFilePath();
        for (const QString& flag : {sys + "/removable", sys + "/../removable"}) {
            QFile f(flag);
            if (f.open(QIODevice::ReadOnly))
                return f.readAll().trimmed() == "1" ? 2 : 3;
        }
    }
    return 3;
}

} // namespace

std::optional<DriveFacts> QtSystemInfo::Drive(const Path& path) const
{
    QStorageInfo volume(PathToQt(NearestPathQtHolds(path)));
    if (!volume.isValid() || !volume.isReady())
        return std::nullopt;
    DriveFacts facts;
    facts.root = PathFromQt(volume.rootPath());
    facts.label = FromQt(volume.name());
    struct statvfs sv {};
    if (statvfs(facts.root.c_str(), &sv) == 0)
        facts.serial = static_cast<std::uint32_t>(sv.f_fsid);
    facts.typeCode = DriveTypeCode(volume);
    return facts;
}

LookupResult QtSystemInfo::HostName() const
{
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return {std::nullopt, errno};
    return {std::string(name), 0};
}

LookupResult QtSystemInfo::FirstAddress(const std::string& hostName) const
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    int rc = getaddrinfo(hostName.c_str(), nullptr, &hints, &found);
    if (rc != 0 || !found)
        return {std::nullopt, rc};
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    freeaddrinfo(found);
    return {std::string(text), 0};
}

namespace {

// The executable as the kernel names it, in its own bytes (empty where it cannot say).
Path KernelExecutablePath()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? Path() : PathOf(exe);
}

} // namespace

QtSystemInfo::QtSystemInfo() : executable_(KernelExecutablePath()) {}

// Not Qt's answer: it reads a folder named in bytes that are not UTF-8 as another, or gives none.
Path QtSystemInfo::ExecutablePath() const
{
    return executable_.empty() ? PathFromQt(QCoreApplication::applicationFilePath()) : executable_;
}

Path HomeFolder()
{
    const char* home = std::getenv("HOME");
    return home && *home ? Path(home) : PathFromQt(QDir::homePath());
}

Path QtSystemInfo::DocumentsFolder() const
{
    // Qt reads a home folder named in bytes that are not UTF-8 as another: the documents folder is
    // then the desktop's default one under the home folder's own bytes.
    const Path home = HomeFolder();
    if (!PathCrossesExactly(home))
        return home + "/Documents";
    return PathFromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

// The folder Qt's generic data location names, in the environment's own bytes, which Qt would
// read as another folder where they are not UTF-8. A relative XDG_DATA_HOME is ignored, as the
// desktop's base-directory rules say.
Path QtSystemInfo::DataHomeFolder() const
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome == '/')
        return Path(dataHome);
    return HomeFolder() + "/.local/share";
}
