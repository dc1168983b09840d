#pragma once
// What a query hands back: the exchange's result code (0 also for a busy refusal) and the
// parsed record, present only when a complete reply parsed.
#include <functional>
#include <optional>

template <class T>
struct QueryResult {
    int code = 0;
    std::optional<T> record;
};

// How a caller shows a query's record while the query's frame still stands: the busy flag the
// query took stays held and the progress label keeps its text until the record is shown.
template <class T>
using ShowRecord = std::function<void(const T&)>;
