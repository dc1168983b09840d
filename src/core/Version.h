#pragma once
#include <string>

// "2.00.0674": major, minor as two digits, revision as four.
std::string GetAppVersionString();
