#include "workspace/OptionsKeys.h"

#include <cctype>
#include <cmath>

#include "core/modINI.h"

double LeadingNumber(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        number += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (std::isdigit(static_cast<unsigned char>(c)))
            number += c;
        else if (c == '.' && !point) {
            point = true;
            number += c;
        } else
            break;
    }
    try {
        return std::stod(number);
    } catch (...) {
        return 0.0;
    }
}

std::optional<int> NearestIndex(const std::string& stored, int count)
{
    const double n = std::nearbyint(LeadingNumber(stored));
    if (n < 0 || n >= count)
        return std::nullopt;
    return int(n);
}

StoredOptions ReadStoredOptions()
{
    StoredOptions o;
    o.portIndex = NearestIndex(GetINIString("Main", "COMPort", "0", gsIniFileName), kPortCount);
    o.speedIndex = NearestIndex(GetINIString("Main", "COMSpeed", "3", gsIniFileName), int(kSpeeds.size()));
    o.b3400 = LeadingNumber(GetINIString("Main", "TabsDravinType", "0", gsIniFileName)) != 0;
    return o;
}

void WriteOptions(std::optional<int> portIndex, std::optional<int> speedIndex, bool b3400)
{
    if (portIndex) {
        WriteINIString("Main", "TabsCOMPort", std::to_string(*portIndex + 1), gsIniFileName);
        WriteINIString("Main", "COMPort", std::to_string(*portIndex), gsIniFileName);
    }
    if (speedIndex) {
        WriteINIString("Main", "TabsCOMSpeed", kSpeeds.at(*speedIndex), gsIniFileName);
        WriteINIString("Main", "COMSpeed", std::to_string(*speedIndex), gsIniFileName);
    }
    WriteINIString("Main", "TabsDravinType", b3400 ? "1" : "0", gsIniFileName);
}
