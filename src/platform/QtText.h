#pragma once
// The crossings between the program's strings and Qt's. Text (Windows-1252, one byte a
// character) crosses through ToQt and FromQt: everything that reaches a widget or comes from one.
// A path (the file system's own bytes) crosses through PathToQt and PathFromQt, Qt's file-name
// encoding, and is shown through PathShown; a message that names paths through ScreenToQt.
#include <QString>
#include <QUrl>
#include <string>

#include "core/Path.h"
#include "core/ScreenText.h"

QString ToQt(const std::string& bytes);
// Characters outside Windows-1252 become "?".
std::string FromQt(const QString& text);

QString PathToQt(const Path& path);
Path PathFromQt(const QString& path);

// The path as the desktop's file manager shows it: every letter as it is, a letter followed by
// combining marks drawn as one, each byte that is not UTF-8 as "?".
QString PathShown(const Path& path);
// The message's text as Windows-1252, its paths as PathShown.
QString ScreenToQt(const ScreenText& text);

// Whether Qt holds the path exactly. Qt reads a name that is not UTF-8 as other letters, which
// name another file or none: such a path must not cross through PathToQt to a file operation.
bool PathCrossesExactly(const Path& path);
// The path itself when Qt holds it exactly, else the nearest folder above it that Qt does
// (ending in "/"; empty for a relative path without one).
Path NearestPathQtHolds(const Path& path);
// A file URL made of the path's own bytes, percent-encoded, so whoever opens it gets exactly that
// file whatever its name; a relative path is taken from the working folder.
QUrl FileUrl(const Path& path);
