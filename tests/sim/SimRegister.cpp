/*
 * Plays the register's side of the line byte by byte. Receive logs a write and hands each byte to
 * Byte, which feeds a program load, the frame being collected or the switch module. StartFrame
 * looks up the letter and draws the frame's faults into frame_; EndFrame stores the data and
 * builds the answer; Emit trims it and Queue stamps the bytes into out_, where Take collects them.
 * The constructor fills the command table these steps read. Queue keeps times in out_ from running
 * backwards, and the readers rely on that.
 */
#include "sim/SimRegister.h"

#include <algorithm>

#include "link/RegisterReplies.h"
#include "sim/SimActionRows.h"
#include "sim/SimQueryRows.h"
#include "sim/SimSectionRows.h"

namespace {
constexpr unsigned char kSwitch = 0x1F;
constexpr unsigned char kRelease = 0xFF;
}  // namespace

SimCommand SimRegister::Ack(int dataLength)
{
    return {dataLength, [](SimRegister&, const std::string&) { return std::string("|"); }};
}

SimCommand SimRegister::ReadBack(unsigned char from, std::size_t length)
{
    // The row reads the store when it answers, so it returns the latest data sent; resize pads a
    // short entry and cuts a long one.
    return {0, [from, length](SimRegister& r, const std::string&) {
                std::string d = r.store[from];
                d.resize(length, '\0');
                return d + "|";
            }};
}

SimRegister::SimRegister()
{
    commands['V'] = {0, [](SimRegister& r, const std::string&) {
                         std::string v = r.VersionReply();
                         // In the 17-byte reply the letter is at 0, the software version at 1 to 6
                         // and the data block version at 7 and 8. The 3400 reply has another
                         // layout, so both edits skip it.
                         if (!r.mode3400 && r.TakeFault(SimFault::DataBlock07, 'V'))
                             v.replace(7, 2, "07");
                         if (!r.mode3400 && r.TakeFault(SimFault::WrongVersion, 'V'))
                             v.erase(v.size() - 2, 1);   // the serial one digit short
                         // The letter is dropped because EndFrame puts the echo in front again.
                         return v.substr(1);
                     }};
    SimCommand status{0, [](SimRegister& r, const std::string&) { return r.StatusReply(); }};
    // The status reply goes out without its letter, and StatusReply adds no end mark either.
    status.echo = false;
    commands['J'] = status;
    SimCommand cal = Ack(600);
    cal.refuseEarly = true;
    commands['S'] = cal;
    commands['G'] = ReadBack('S', 600);
    commands['^'] = Ack(40);
    commands['%'] = ReadBack('^', 40);
    commands['K'] = Ack(0);
    // Sends whose lengths the exchange's version gate and rewrites know.
    for (auto [letter, length] : std::initializer_list<std::pair<unsigned char, int>>{
             {'t', 6}, {'h', 33}, {'o', 0}, {'q', 25}, {'r', 0}, {'O', 7}, {'e', 0}, {'C', 1},
             {'i', 10}, {'w', 10}, {27, 1}, {'c', 2500}, {'b', 198}, {'f', 0}})
        commands[letter] = Ack(length);
    commands['g'] = {0, [](SimRegister&, const std::string&) { return std::string(99 * 6, '0') + "|"; }};
    commands['u'] = {0, [](SimRegister&, const std::string&) { return std::string("1|"); }};
    commands['v'] = {0, [](SimRegister& r, const std::string&) {
                         auto it = r.store.find('w');
                         return (it == r.store.end() ? std::string("2612170930") : it->second.substr(0, 10)) + "|";
                     }};
    // These run after the table above, so a row they set for the same letter replaces it, as
    // AddSectionRows does for "b" and "c".
    AddActionRows(*this);
    AddQueryRows(*this);
    AddSectionRows(*this);
}

void SimRegister::AddFault(SimFaultRule rule)
{
    faults_.push_back(std::move(rule));
}

// The first matching rule in the order added wins. A rule with times 0 is spent but stays in the
// list, and a negative count never runs down. A rule naming a letter matches only that letter, and
// out gets a copy taken after the countdown.
bool SimRegister::TakeFault(SimFault kind, char letter, SimFaultRule* out)
{
    for (auto& f : faults_) {
        if (f.kind != kind || f.times == 0 || (f.letter != 0 && f.letter != letter))
            continue;
        if (f.times > 0)
            --f.times;
        if (out)
            *out = f;
        return true;
    }
    return false;
}

bool SimRegister::HasFault(SimFault kind) const
{
    return std::any_of(faults_.begin(), faults_.end(),
                       [kind](const SimFaultRule& f) { return f.kind == kind && f.times != 0; });
}

std::string SimRegister::VersionReply() const
{
    if (mode3400)
        return version3400Reply;
    // The port digit counts registers from 1: Register1 is port 2 and gives "1", Register2 gives
    // "2".
    std::string r = "V" + softwareVersion + dataBlockVersion + static_cast<char>('0' + static_cast<int>(registerAt) - 1) +
                    registerSerial;
    return r + "|";
}

std::string SimRegister::StatusReply() const
{
    std::string r(1, static_cast<char>(statusByte));
    r += volumeBytes.substr(0, 4);
    // A negative setting follows the data block version, so "05" gives six bytes and any other
    // version five.
    const bool check = statusCheckChar < 0 ? dataBlockVersion == "05" : statusCheckChar != 0;
    if (check)
        r += XorChecksum(r);
    return r;
}

void SimRegister::Receive(const std::string& bytes, SimTime nowUs)
{
    if (bytes.empty() || DeviceRemoved(nowUs))
        return;
    // Writes made while the device is gone return above, so they never reach the log or Written().
    log_.push_back({nowUs, SimDir::ToSim, bytes});
    for (char c : bytes)
        Byte(static_cast<unsigned char>(c), nowUs);
}

void SimRegister::Inject(const std::string& bytes, SimTime atUs)
{
    Queue(bytes, atUs);
}

bool SimRegister::RegisterListening() const
{
    return mode3400 || !behindSwitchModule || route_ == registerAt;
}

void SimRegister::Byte(unsigned char c, SimTime nowUs)
{
    // The gap is measured before lastByteUs_ moves on. Exactly 5,000,000 us still continues the
    // frame at the default timeout.
    if (state_ != State::Idle && nowUs - lastByteUs_ > frameTimeoutUs)
        state_ = State::Idle;   // an abandoned frame: the register starts over
    lastByteUs_ = nowUs;

    // A load is checked before everything else, so "~", 0x1F and 0xFF in the program are kept as
    // data. The closing "|" gets no "!".
    if (loading_) {
        if (c == '|') {
            loading_ = false;
            return;
        }
        firmwareLoaded += static_cast<char>(c);
        Queue("!", nowUs + byteUs);
        return;
    }

    // Inside a frame bytes go to the frame alone: a 0x1F among the data does not switch the route.
    // The data count ends the frame, not an end mark.
    switch (state_) {
    case State::AfterTilde:
        StartFrame(c, nowUs);
        return;
    case State::Data:
        data_ += static_cast<char>(c);
        if (static_cast<int>(data_.size()) >= DataLength(letter_))
            EndFrame(nowUs);
        return;
    case State::Idle:
        break;
    }

    if (!mode3400) {
        // The switch module watches the line between frames.
        if (switchPending_) {
            switchPending_ = false;
            // 0x1F 0x02 connects Register1. A byte outside 1 to 4 is swallowed and leaves the
            // route as it was.
            if (c >= 1 && c <= 4)
                route_ = static_cast<SimRoute>(c);
            return;
        }
        if (c == kSwitch) {
            switchPending_ = true;
            return;
        }
        if (c == kRelease) {
            route_ = SimRoute::None;
            return;
        }
        if (route_ == SimRoute::Printer)
            printerBytes += static_cast<char>(c);
        else if (route_ == SimRoute::Aux)
            auxBytes += static_cast<char>(c);
        if (!RegisterListening())
            return;
        // Only a bare "u" starts a load; "~u" arrives in AfterTilde and stays a command.
        if (bootLoader && c == 'u') {
            loading_ = true;
            firmwareLoaded.clear();
            Queue("!", nowUs + byteUs);
            return;
        }
        if (c == '~')
            state_ = State::AfterTilde;
        return;
    }
    // Behind the 3400 harness a frame starts with its letter; anything else is ignored.
    if (commands.count(c))
        StartFrame(c, nowUs);
}

void SimRegister::StartFrame(unsigned char letter, SimTime nowUs)
{
    // Idle is set first, so an unknown letter, an early refusal or a command without data leaves
    // no frame open.
    state_ = State::Idle;
    auto it = commands.find(letter);
    if (it == commands.end())
        return;   // not a command this register knows: it stays silent
    const SimCommand& cmd = it->second;
    const char l = static_cast<char>(letter);
    letter_ = letter;
    data_.clear();

    frame_ = Frame{};
    // Faults are drawn once per frame, here, and a silent frame uses up the others that match as
    // well.
    frame_.silent = TakeFault(SimFault::NoReply, l);
    SimFaultRule rule;
    if (TakeFault(SimFault::PartialReply, l, &rule)) {
        if (rule.count > 0)
            frame_.limit = static_cast<std::size_t>(rule.count);
        else
            frame_.cutLast = true;
    }
    if (TakeFault(SimFault::PipeInData, l, &rule))
        frame_.pipeAt = rule.count > 0 ? static_cast<std::size_t>(rule.count) : 2;
    if (TakeFault(SimFault::JunkBeforeReply, l, &rule))
        frame_.junk = rule.text.empty() ? std::string("\x00\x7F#", 3) : rule.text;
    // A command without an echo does not use up a NoEcho rule, because the test stops at cmd.echo.
    frame_.echo = cmd.echo && !TakeFault(SimFault::NoEcho, l);
    frame_.echoAt = nowUs + echoDelayUs;
    if (TakeFault(SimFault::LateEcho, l, &rule))
        frame_.echoAt = nowUs + (rule.delayUs > 0 ? rule.delayUs : 2'500'000);
    if (TakeFault(SimFault::LateReply, l, &rule))
        frame_.lateReplyUs = rule.delayUs > 0 ? rule.delayUs : 2'500'000;
    frame_.refuse = TakeFault(SimFault::Refusal, l);
    if (TakeFault(SimFault::DeviceRemoved, l, &rule)) {
        frame_.remove = true;
        frame_.removeAfter = static_cast<std::size_t>(std::max(rule.count, 0));
        if (frame_.removeAfter > 0)
            frame_.limit = frame_.removeAfter;
    }

    if (cmd.refuseEarly && frame_.refuse) {
        // The protected block is refused before its data: letter, "X" and the end mark at once.
        frames_.push_back(std::string(1, l));
        if (!frame_.silent)
            Emit(std::string(1, l) + "X|", frame_.echoAt, frame_.echoAt, 3);
        return;
    }
    if (DataLength(l) == 0) {
        EndFrame(nowUs);
        return;
    }
    // With the echo off Emit still gets an empty string, so that junk goes out ahead of the
    // answer.
    state_ = State::Data;
    // The echo goes out now; the answer follows the data.
    if (!frame_.silent)
        Emit(frame_.echo ? std::string(1, l) : std::string(), frame_.echoAt, frame_.echoAt, 1);
}

void SimRegister::EndFrame(SimTime nowUs)
{
    state_ = State::Idle;
    const char l = static_cast<char>(letter_);
    frames_.push_back(l + data_);
    // This comes before the silent and refusal cases, so their data are stored too. A command
    // without data leaves the store alone.
    if (!data_.empty())
        store[letter_] = data_;
    if (frame_.silent)
        return;
    const SimCommand& cmd = commands[letter_];
    std::string answer = frame_.refuse ? std::string("X|") : cmd.answer(*this, data_);
    const SimTime delayUs = frame_.lateReplyUs >= 0 ? frame_.lateReplyUs : replyDelayUs;
    // The answer never overtakes a late echo: for a command without data, an echo at 2,500,000 us
    // holds back an answer due at 20,000.
    const SimTime replyAt = std::max(nowUs + delayUs, frame_.echoAt);
    std::size_t head = 0;
    if (DataLength(l) == 0 && frame_.echo) {
        answer.insert(answer.begin(), l);
        head = 1;
    }
    // Only now is the full length known. For "K" the answer is "K|", so the limit is 0 + 2 - 1 = 1
    // and just the letter goes out. For "S" the echo was already sent, giving 1 + 1 - 1 = 1.
    if (frame_.cutLast)
        frame_.limit = frame_.sent + answer.size() - 1;
    if (frame_.remove && frame_.removeAfter == 0)
        frame_.limit = frame_.sent + answer.size() / 2;
    Emit(answer, frame_.echoAt, replyAt, head);
}

// Queues the next piece of a frame's answer with the frame's faults applied. The first
// `headLength` bytes (the echo) become readable at `headAt`, the rest at `restAt`.
void SimRegister::Emit(std::string bytes, SimTime headAt, SimTime restAt, std::size_t headLength)
{
    const std::size_t from = frame_.sent;   // position of bytes[0] within the whole answer
    // Counted before trimming, so positions in a second piece still refer to the whole answer.
    frame_.sent += bytes.size();
    // With pipeAt 2 and the echo already sent, from is 1 and index 2 - 1 - 1 = 0 is replaced.
    if (frame_.pipeAt > from && frame_.pipeAt <= from + bytes.size())
        bytes[frame_.pipeAt - 1 - from] = '|';
    // The comparison keeps the unsigned subtraction from wrapping once the limit is passed. Limit
    // 3 with from 1 leaves two bytes.
    bytes.resize(std::min(bytes.size(), frame_.limit > from ? frame_.limit - from : 0));
    if (!frame_.junk.empty()) {
        Queue(frame_.junk, headAt);
        // Cleared so that the second piece does not repeat it; junk does not count towards the
        // answer's positions.
        frame_.junk.clear();
    }
    headLength = std::min(headLength, bytes.size());
    Queue(bytes.substr(0, headLength), headAt);
    Queue(bytes.substr(headLength), restAt);
    // The device goes right after the last byte it still sent.
    if (frame_.remove && frame_.sent >= frame_.limit && removedAtUs_ < 0)
        removedAtUs_ = std::max(bytes.size() > headLength ? restAt : headAt, lastOutUs_ + 1);
}

void SimRegister::Queue(const std::string& bytes, SimTime atUs)
{
    if (bytes.empty())
        return;
    // A piece never starts before the previous one has ended. With byteUs 1000, three bytes queued
    // at 5000 become readable at 5000, 6000 and 7000.
    SimTime t = std::max(atUs, lastOutUs_ + byteUs);
    log_.push_back({t, SimDir::FromSim, bytes});
    for (char c : bytes) {
        out_.push_back({t, c});
        lastOutUs_ = t;
        t += byteUs;
    }
}

int SimRegister::Available(SimTime nowUs) const
{
    int n = 0;
    // Stopping at the first later byte is enough, since out_ is in time order.
    for (const auto& o : out_) {
        if (o.atUs > nowUs)
            break;
        ++n;
    }
    return n;
}

std::string SimRegister::Take(SimTime nowUs)
{
    std::string r;
    while (!out_.empty() && out_.front().atUs <= nowUs) {
        r += out_.front().byte;
        out_.pop_front();
    }
    return r;
}

SimTime SimRegister::NextAt() const
{
    return out_.empty() ? -1 : out_.front().atUs;
}

std::string SimRegister::Written() const
{
    std::string r;
    for (const auto& e : log_)
        if (e.dir == SimDir::ToSim)
            r += e.bytes;
    return r;
}

// Includes bytes not yet readable, junk and injected noise.
std::string SimRegister::Answered() const
{
    std::string r;
    for (const auto& e : log_)
        if (e.dir == SimDir::FromSim)
            r += e.bytes;
    return r;
}
