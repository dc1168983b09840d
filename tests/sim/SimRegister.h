#pragma once
// The far side of the serial line as a pure protocol model: the switch module, one register
// behind it (or the 3400 harness), and named faults. Feed it what the PC writes with a time
// stamp; it answers with bytes that become readable at given times. No threads, no clock of
// its own: MemoryPort drives it with virtual time, PtySim with real time.
//
// Times are microseconds on the caller's clock.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

using SimTime = std::int64_t;   // microseconds

// Where the switch module routes the PC's line (the port byte after 0x1F).
enum class SimRoute { None = 0, Printer = 1, Register1 = 2, Register2 = 3, Aux = 4 };

enum class SimFault {
    NoReply,          // the command is taken in but nothing comes back, not even the echo
    NoEcho,           // the letter is not echoed; the rest of the answer still follows the data
    LateEcho,         // the echo comes `delayUs` late (default 2.5 s, past the PC's echo wait)
    LateReply,        // the answer after the echo comes `delayUs` after the frame's last byte, in
                      // place of replyDelayUs (default 2.5 s)
    PartialReply,     // only the first `count` bytes of the answer come (default: all but the last)
    PipeInData,       // the answer's byte at position `count` (from 1, echo included; default 2) is "|"
    JunkBeforeReply,  // `text` comes before the answer (default "\x00\x7F#")
    WrongVersion,     // the version reply is one byte short of its layout (16 bytes with "|")
    DataBlock07,      // the version reply names data block version "07"
    Refusal,          // the register refuses the command with "X" (see SimCommand::refuseEarly)
    PortInUse,        // opening the port fails (read by MemoryPort)
    DeviceRemoved,    // the device goes away after the first `count` bytes of the answer (default:
                      // half of it): nothing more comes, and it stays away until Reconnect()
};

// One fault: applies to command `letter` (0: any command) for the next `times` uses (-1: always).
struct SimFaultRule {
    SimFault kind;
    char letter = 0;
    int times = -1;
    int count = 0;
    SimTime delayUs = 0;
    std::string text = {};
};

enum class SimDir { ToSim, FromSim };

// One entry of the byte log: a write of the PC (arrival time) or a piece of an answer
// (the time its first byte becomes readable).
struct SimLogEntry {
    SimTime atUs;
    SimDir dir;
    std::string bytes;
};

class SimRegister;

// A command row: how many data bytes follow the letter, whether the letter is echoed, and the
// answer that follows the echo once the data are in (normally data and the end mark "|").
struct SimCommand {
    int dataLength = 0;
    std::function<std::string(SimRegister&, const std::string& data)> answer;
    bool echo = true;
    // A refusal comes right after the letter, before any data (the calibration block's
    // protection); otherwise it replaces the answer once the data are in.
    bool refuseEarly = false;
};

class SimRegister {
public:
    SimRegister();

    // --- configuration -------------------------------------------------------------------
    bool mode3400 = false;                 // behind the 3400 harness: no switch module, no "~"
    SimRoute registerAt = SimRoute::Register1;   // the switch-module port this register sits on
    std::string softwareVersion = "R-177 ";     // 6 characters, the digits at 3 to 5
    std::string dataBlockVersion = "05";        // 2 characters
    std::string registerSerial = "123456";      // 6 characters
    std::string version3400Reply = "V208001|";  // the harness's 8-character version reply
    bool behindSwitchModule = true;        // false: on the PC's line itself (the Kivo), hears every frame
    // Status reply: status byte, four BCD volume bytes and, when statusCheckChar is on,
    // their XorChecksum. Defaults to on for data block version 5.
    unsigned char statusByte = 0x00;
    std::string volumeBytes = std::string("\x00\x01\x23\x45", 4);
    int statusCheckChar = -1;              // -1: by data block version; 0 off; 1 on

    SimTime echoDelayUs = 500;             // after the letter arrives
    SimTime replyDelayUs = 20'000;         // after the last data byte arrives
    SimTime byteUs = 0;                    // spacing of answer bytes (PtySim sets it from the baud)
    SimTime frameTimeoutUs = 5'000'000;    // a frame silent this long is dropped

    // The boot loader: a "u" outside a frame starts a program load, and it and every byte after
    // it are acknowledged with "!" (one byte time after they arrive) until "|" ends the load.
    bool bootLoader = false;
    std::string firmwareLoaded;            // the bytes of the last load, between "u" and "|"

    // Command letter -> row. Later work adds rows here.
    std::map<unsigned char, SimCommand> commands;
    // Letters whose data length depends on the register's version: it replaces the row's.
    std::map<unsigned char, std::function<int(const SimRegister&)>> dataLengthAt;
    int DataLength(unsigned char letter) const
    {
        const auto at = dataLengthAt.find(letter);
        return at != dataLengthAt.end() ? at->second(*this) : commands.at(letter).dataLength;
    }
    // Rows of the two common kinds: a send answered by "|" (its data kept in the store), and a
    // get that reads back `length` bytes of what a send left in the store (NUL-filled).
    static SimCommand Ack(int dataLength);
    static SimCommand ReadBack(unsigned char from, std::size_t length);

    // What the PC has sent, by command letter: the data of the last frame of each letter.
    // Get commands answer from here (the calibration block "S" is read back by "G").
    std::map<unsigned char, std::string> store;
    // Bytes routed to the printer or the auxiliary port.
    std::string printerBytes, auxBytes;

    void AddFault(SimFaultRule rule);
    void ClearFaults() { faults_.clear(); }
    // Consumes one use of a fault of that kind (for `letter` or any letter) when there is one.
    bool TakeFault(SimFault kind, char letter = 0, SimFaultRule* out = nullptr);
    bool HasFault(SimFault kind) const;

    // The device-removed fault: gone from `nowUs` on (the bytes it sent before stay readable);
    // the PC's writes go nowhere meanwhile. Reconnect() brings it back.
    bool DeviceRemoved(SimTime nowUs) const { return removedAtUs_ >= 0 && nowUs >= removedAtUs_; }
    void Reconnect() { removedAtUs_ = -1; }
    // Gone from `nowUs` on without a fault rule, as a device unplugged between two commands.
    void Unplug(SimTime nowUs) { removedAtUs_ = nowUs; }

    // --- the line ----------------------------------------------------------------------------
    // Bytes the PC wrote, arriving at `nowUs`.
    void Receive(const std::string& bytes, SimTime nowUs);
    // Unsolicited bytes from the far side, readable from `atUs` (noise, a stray answer).
    void Inject(const std::string& bytes, SimTime atUs);
    // Bytes readable at `nowUs` and not yet taken.
    int Available(SimTime nowUs) const;
    std::string Take(SimTime nowUs);
    // When the next queued byte becomes readable; -1 when nothing is queued.
    SimTime NextAt() const;

    // --- what happened -----------------------------------------------------------------------
    SimRoute route() const { return route_; }
    // When the last byte from the PC arrived (for rows whose answer depends on time).
    SimTime lastByteUs() const { return lastByteUs_; }
    const std::vector<SimLogEntry>& log() const { return log_; }
    std::string Written() const;    // every byte the PC wrote, in order
    std::string Answered() const;   // every byte the far side queued, in order
    // Frames the register took in, as letter + data (without "~").
    const std::vector<std::string>& frames() const { return frames_; }

    // The answers of the built-in rows, for tests that compare.
    std::string VersionReply() const;
    std::string StatusReply() const;

private:
    enum class State { Idle, AfterTilde, Data };
    // The faults and progress of the frame being answered.
    struct Frame {
        bool silent = false;
        bool echo = true;
        bool refuse = false;
        bool cutLast = false;            // PartialReply by default: all but the last byte
        std::size_t limit = SIZE_MAX;    // bytes of the answer that go out at all
        std::size_t pipeAt = 0;          // position (from 1) of a "|" forced into the answer
        std::string junk;
        bool remove = false;             // DeviceRemoved: the device goes at `limit`
        std::size_t removeAfter = 0;     // 0: half the answer
        SimTime echoAt = 0;
        SimTime lateReplyUs = -1;        // LateReply: in place of replyDelayUs
        std::size_t sent = 0;            // answer bytes handled so far
    };
    void Byte(unsigned char c, SimTime nowUs);
    void StartFrame(unsigned char letter, SimTime nowUs);
    void EndFrame(SimTime nowUs);
    void Emit(std::string bytes, SimTime headAt, SimTime restAt, std::size_t headLength);
    void Queue(const std::string& bytes, SimTime atUs);
    bool RegisterListening() const;

    State state_ = State::Idle;
    bool loading_ = false;         // a program load runs
    bool switchPending_ = false;   // 0x1F seen, port byte next
    SimRoute route_ = SimRoute::None;
    unsigned char letter_ = 0;
    std::string data_;
    Frame frame_;
    SimTime lastByteUs_ = 0;

    struct Out {
        SimTime atUs;
        char byte;
    };
    std::deque<Out> out_;
    SimTime lastOutUs_ = INT64_MIN / 2;
    std::vector<SimFaultRule> faults_;
    SimTime removedAtUs_ = -1;
    std::vector<SimLogEntry> log_;
    std::vector<std::string> frames_;
};
