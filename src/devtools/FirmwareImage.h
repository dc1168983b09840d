#pragma once
// The firmware image a register's program is loaded from: Intel HEX records, one per line, of
// which the loader sends those in the program window. The whole file is checked before anything
// is sent, since a register given a damaged image is left without a working program.
#include <optional>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Path.h"

// The register's program window: records at 0800 up to 5FFF are sent.
constexpr unsigned kProgramWindowStart = 0x0800;
constexpr unsigned kProgramWindowEnd = 0x6000;

struct FirmwareImage {
    // Every line of the file in order (line n at index n - 1): the record's text when the line
    // is sent, empty when it is skipped.
    std::vector<std::string> lines;
    // What keeps the image from being sent; empty for a sound image. With badLine, what is wrong
    // with the record on that line (from 1); without it, what is wrong with the image as a whole,
    // the lines it concerns named in the text, so that no sound record is called a bad one.
    std::string fault;
    int badLine = 0;

    bool sound() const { return fault.empty(); }
};

// Lines end at CR LF, CR or LF. A line beginning with ":" must be a well-formed record: hex
// digits in pairs, its byte count matching its length, its checksum, a known record type with
// the length that type has. Lines not beginning with ":" are skipped. The image holds at least
// one data record, and its last record is the end-of-file record. A record is sent when its
// address field lies in the program window and no extended address moves it elsewhere.
FirmwareImage ReadFirmwareImage(const std::string& sFile);

// The characters the loader sends between "u" and "|": the sent records, in order, without
// line ends.
std::string FirmwareCharacters(const FirmwareImage& image);

// The file's bytes; nullopt with err when it cannot be read.
std::optional<std::string> ReadFirmwareFile(const Path& sPath, Error& err);

// The refusal box's text for an image that is not sound.
std::string FirmwareRefusalText(const FirmwareImage& image);
