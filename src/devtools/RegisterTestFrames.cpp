/*
 * Builds the byte strings that the console's test buttons send and the tables that describe some
 * of those buttons; nothing here touches a port. Small numbers travel as one byte with 32 added,
 * and text fields are padded to a fixed width. The tables are function-local statics, built at the
 * first call and kept to the end of the program, so button callbacks may hold references to their
 * entries.
 */
#include "devtools/RegisterTestFrames.h"

#include "core/modStrings.h"

std::string ExtraLineStartsTestFrame()
{
    std::string frame = "b";
    for (int i = 1; i <= 99; ++i) {
        // Products 1 to 97 get 3 lines, 98 gets 2 and 99 gets 1, so start plus count never passes
        // 100.
        const int lines = i <= 97 ? 3 : 100 - i;
        // From product 96 on the start byte is above 127 (99 gives 131), so a reader has to take
        // it as unsigned.
        frame += static_cast<char>(i + 32);
        frame += static_cast<char>(lines + 32);
    }
    return frame;
}

std::string ExtraLinesTestFrame()
{
    // Each line is 6 + 3 + 15 + 1 = 25 characters, so the frame is 2501 bytes with its letter.
    std::string frame = "c";
    for (int n = 1; n <= 100; ++n)
        frame += "Line_#" + PadWithZeros(n, 3) + std::string(15, '.') + "!";
    return frame;
}

namespace {

std::string Fields(const std::vector<std::string>& fields, std::size_t limit)
{
    std::string text;
    for (const auto& f : fields)
        text += PadString(f, 25);
    // The limit cuts the joined text, not a single field; a shorter text passes whole, as the
    // thirteen fields do (325 of 500).
    return text.substr(0, limit);
}

} // namespace

std::string FakeBeforeBufferFrame()
{
    const std::vector<std::string> fields{
        "TruckID: 999,25",      "DriverID: bench",     "DEL DATE: 03/20/2012", "TICKET REF: 00628631001",
        "ACCOUNT: 104872265",   "HARLOW GRAIN CO-OP",  "1450 MILL RACE ROAD",  " ",
        "DUNMORE FLATS",        "TEL: 555-0187",       "TERMS: COD",           "TANK ID: 0070",
        "PO: 558210",
    };
    // The NUL is added as a string of length one, because appending the literal "\0" would add
    // nothing.
    return "U" + Fields(fields, 500) + std::string(1, '\0');
}

std::string FakeAfterBufferFrame()
{
    return "W" + Fields({"PRICE/GAL:     $1.9900", "PLEASE PAY TOTAL:$0.00"}, 1000) + std::string(1, '\0');
}

const std::vector<FixedFrame>& MiscPresetFrames()
{
    static const std::vector<FixedFrame> frames{
        {"cmdetesta", "E0101000101", "E0101000101"},
        {"cmdetestb", "E0202000101", "E0202000101"},
        {"cmdetestc", "E1010000101", "E1010000101"},
    };
    return frames;
}

const std::vector<FixedFrame>& TildePresetFrames()
{
    static const std::vector<FixedFrame> frames{
        {"Command60", "~E01", "~E0101000111"}, {"Command59", "~E02", "~E0201000111"},
        {"Command58", "~E03", "~E0301000111"}, {"Command57", "~E04", "~E0401000111"},
        {"Command54", "~E05", "~E0501000111"}, {"Command56", "~E06", "~E0601000111"},
        {"Command55", "~E07", "~E0701000111"},
    };
    return frames;
}

std::string SlsPrintFrame()
{
    // The length is given because the fifth byte is zero; without it the string would end after
    // four bytes.
    return std::string("\x1D\x28\x4D\x02\x00\x01\x01", 7);
}

const std::vector<FarMemoryCommand>& FarMemoryCommands()
{
    static const std::vector<FarMemoryCommand> commands{
        {"Command100", "^H L-Get Last Tran", 'L', "<< L = Get Last Transacion, Wait for | >>"},
        {"Command99", "^H G-Get ~Trans.", 'G', "<< G = Get last N Transacions, Wait for | >>"},
        {"Command102", "^H D-Get All Trans.", 'D', "<< D = Get All Data (Dump), ~210 sec., Wait for | >>"},
        {"Command101", "^H K-Do Keydown", 'K', "<< K = Do KeyDown (CET), ~240 sec., Wait for | >>"},
        {"Command103", "^H ###-Init NVR", '#', "<< # = Init NV, ~35 sec., Wait for | >>"},
        {"Command95", "^H C-Clear DS", 'C', "<< C = Clear DS Area in Far Memory, Wait for C| >>"},
        {"Command96", "^H E-Export DBs", 'E', "<< E = Export DB Text to Far Memory, Wait for E| >>"},
        {"Command97", "^H T-Export Tables", 'T', "<< T = Export Tables to NVRAM, Wait for T| >>"},
        {"Command98", "^H V-Verify Tables", 'V', "<< V = Verify Table Value, Should be 1390H, Wait for data >>"},
    };
    return commands;
}

std::string FarMemoryFrame(char letter)
{
    // The left side has to be a std::string: a bare literal plus a char would move the pointer
    // instead of appending.
    return std::string("\x08") + letter;
}

std::string ClockDigits(const LocalDateTime& t, bool bWithSeconds)
{
    std::string digits;
    // The order of this list is the order on the wire. Year 2012 gives "12" and minute 5 gives
    // "05", so the result is 10 digits, or 12 with seconds.
    for (int v : {t.year % 100, t.month, t.day, t.hour, t.minute})
        digits += PadWithZeros(v, 2);
    if (bWithSeconds)
        digits += PadWithZeros(t.second, 2);
    return digits;
}
