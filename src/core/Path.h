#pragma once
// A path is the file system's own bytes (any bytes but NUL, UTF-8 as a rule), from where it
// enters (a dialog, the kernel, the settings file, the environment) to the system call. It is
// not text: Windows-1252 text does not become a path, nor a path text, but through a named
// conversion (PathText for the log, PathToQt and PathShown at the Qt boundary).
#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

// A name or suffix of the program's own (".bak", "-varnel.ini") that joins a path: a constant
// only, a literal or a constexpr array, so no text read or typed joins one by accident.
struct PathSuffix {
    // Measuring the letters here is what refuses an array that is not a constant.
    consteval PathSuffix(const char* suffix) : text(suffix) {}   // NOLINT(google-explicit-constructor)
    std::string_view text;
};

// A path's bytes as a system call takes them (open, stat, rename). It joins no text: "+", "+="
// and "<<" refuse it, and so does every function that takes a std::string, where a const char*
// would have become one.
class PathCString {
public:
    explicit PathCString(const char* bytes) : bytes_(bytes) {}
    operator const char*() const { return bytes_; }   // NOLINT(google-explicit-constructor)

    template <class Text>
    friend void operator+(const Text&, PathCString) = delete;
    template <class Text>
    friend void operator+(PathCString, const Text&) = delete;
    template <class Text>
    friend void operator+=(Text&, PathCString) = delete;
    template <class Stream>
    friend void operator<<(Stream&, PathCString) = delete;

private:
    const char* bytes_;
};

class Path {
public:
    Path() = default;
    // Bytes that name a file: as the system, a dialog or the settings file gave them, cut from a
    // path's own bytes, or built by the program from text of its own (a device's name, a ticket
    // file's name with its date).
    explicit Path(std::string bytes) : bytes_(std::move(bytes)) {}

    // The bytes themselves, for a system call or a named crossing: never for a message.
    const std::string& Bytes() const { return bytes_; }
    PathCString c_str() const { return PathCString(bytes_.c_str()); }
    // The standard library's own path of the same bytes, for its file system calls; a Path never
    // becomes one unasked. Defined in core/PathFs.h, so that only a unit that calls it compiles
    // <filesystem>.
    template <class = void>
    auto Fs() const;
    bool empty() const { return bytes_.empty(); }
    std::size_t size() const { return bytes_.size(); }

    // Up to and including the last "/" (empty when there is none).
    Path Folder() const { return Path(bytes_.substr(0, bytes_.rfind('/') + 1)); }
    // After the last "/".
    Path Name() const { return Path(bytes_.substr(bytes_.rfind('/') + 1)); }
    // The folder above, ending in "/": "/a/" for "/a/b" and "/a/b/" alike; empty above a
    // relative path's first folder and above "/".
    Path Above() const
    {
        std::string_view bytes = bytes_;
        if (bytes.ends_with('/'))
            bytes.remove_suffix(1);
        const std::size_t slash = bytes.rfind('/');
        return Path(std::string(bytes.substr(0, slash == std::string_view::npos ? 0 : slash + 1)));
    }

    Path operator+(const Path& more) const { return Path(bytes_ + more.bytes_); }
    Path operator+(PathSuffix suffix) const { return Path(bytes_ + std::string(suffix.text)); }
    Path& operator+=(const Path& more)
    {
        bytes_ += more.bytes_;
        return *this;
    }
    Path& operator+=(PathSuffix suffix)
    {
        bytes_ += suffix.text;
        return *this;
    }

    friend bool operator==(const Path&, const Path&) = default;
    friend std::strong_ordering operator<=>(const Path&, const Path&) = default;

private:
    std::string bytes_;
};
