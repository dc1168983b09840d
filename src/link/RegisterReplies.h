#pragma once
// The register's fixed-position replies as records, their parsers (each also lists what it
// decoded in the traffic log), and the two check characters.
#include <array>
#include <optional>
#include <string>

#include "core/Platform.h"
#include "link/LinkContext.h"

class LinkHost;

struct RegisterStatusRecord {
    std::string StatusDigit;
    bool TimeoutElapsed = false;
    bool PrintKeyPressed = false;
    bool PresetPending = false;
    bool ValvesOpen = false;
    bool ProductFlowing = false;
    bool DeliveryActive = false;
    bool TicketPending = false;
    bool HostModeActive = false;
    int State = 0;                  // 100, 200 or 300; 0 never filled
    std::string StateText;          // 64 characters
    std::string VolumeBytes;        // 4 bytes as received
    double Volume = 0;
    std::string Checksum;           // 6-character replies only
};

// The fields both delivery-data layouts share.
struct DeliveryFields {
    std::string RawReply;           // 72 characters (69 in the old layout)
    std::string StartDateText;      // 10
    std::string FinishDateText;     // 10
    std::string ProductCode;        // 2
    std::string TruckNumber;        // 4
    std::string DriverNumber;       // 4
    std::string SaleNumber;         // 6
    std::string NetVolumeText;      // 8
    std::string GrossVolumeText;    // 8
    std::string NetTotalizerText;   // 8
    std::string GrossTotalizerText; // 8
    std::string CompensatedText;    // 1
    std::string RegisterSerial;     // 6
    std::optional<LocalDateTime> StartDate;
    std::optional<LocalDateTime> FinishDate;
    double NetVolume = 0;
    double GrossVolume = 0;
    double NetTotalizer = 0;
    double GrossTotalizer = 0;
    bool Compensated = false;
};

// The 98-character reply of data block version 4 and up.
struct DeliveryDataRecord : DeliveryFields {
    std::string StatusBytes;        // 3
    std::array<bool, 8> Status1Bits{};
    std::array<bool, 2> Status2Bits{};
};

// The 93-character reply of registers with data block version 3 or lower.
struct OldDeliveryDataRecord : DeliveryFields {};

// Fills the link's registerVersion from a "V" reply and shows it on the version label. Each
// parser lists what it decoded in the context's traffic log.
bool ParseDravinVersion(LinkContext& ctx, const std::string& sReply, LinkHost& host);
bool ParseDravinStatus(const LinkContext& ctx, const std::string& sReply, RegisterStatusRecord& rec);
bool ParseDravinDeliveryData04(const LinkContext& ctx, const std::string& sReply, DeliveryDataRecord& rec);
bool ParseDravinDeliveryData(const LinkContext& ctx, const std::string& sReply, OldDeliveryDataRecord& rec);
void LogQCommandResponse(const Services& s, const std::string& sReply);

std::string XorChecksum(const std::string& text);
std::string XorChecksumA5(const std::string& text);

// "MM/DD/YYYY hh:nn AM" on the 12-hour clock.
std::string FormatDateTimeAmPm(const LocalDateTime& t);
// A register's ten digits MMDDYYhhmm as a date and time; nullopt when they do not form one.
std::optional<LocalDateTime> DateFromMMDDYYhhmm(const std::string& digits);
