#pragma once
// The one crossing between the program's byte text (Windows-1252, one byte a character) and Qt's
// strings. Everything that reaches a widget or comes from one goes through this pair.
#include <QString>
#include <string>

QString ToQt(const std::string& bytes);
// Characters outside Windows-1252 become "?".
std::string FromQt(const QString& text);
