#pragma once
// The crossings between the program's strings and Qt's. Text (Windows-1252, one byte a
// character) crosses through ToQt and FromQt: everything that reaches a widget or comes from one.
// A path (the file system's own bytes) crosses through PathToQt and PathFromQt, Qt's file-name
// encoding, and never through the text pair.
#include <QString>
#include <string>

QString ToQt(const std::string& bytes);
// Characters outside Windows-1252 become "?".
std::string FromQt(const QString& text);

QString PathToQt(const std::string& path);
std::string PathFromQt(const QString& path);
