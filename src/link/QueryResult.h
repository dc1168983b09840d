#pragma once
// What a query hands back: the exchange's result code (0 also for a busy refusal) and the
// parsed record, present only when a complete reply parsed.
#include <optional>

template <class T>
struct QueryResult {
    int code = 0;
    std::optional<T> record;
};
