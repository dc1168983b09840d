// One command exchange (DoSendCommand) against a port that answers in fuzzed chunks, on the
// virtual clock. The input picks the command, the mode and how the port opens; the rest is a
// script of what arrives at each poll, and can pull the device out. Properties: the result is
// one of the exchange's codes; the port ends closed and unclaimed and the pointer restored; a
// complete result carries a complete reply, any other an empty (or untouched) one; nothing is
// written to a port that is closed or whose device is gone.
#include <algorithm>

#include "FakeLinkHost.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/FuzzTargets.h"
#include "link/DravinLink.h"
#include "link/LinkContext.h"
#include "link/RegisterReplies.h"
#include "link/ReplyEnd.h"

namespace {

// Each poll of the port takes one step of the script: a byte c, then (for c below 0xF0) the
// next c % 48 bytes arrive; 0xF0 to 0xFE: nothing this poll; 0xFF: the device is gone. Once the
// script ends nothing more arrives.
class ScriptedPort : public SerialPort {
public:
    ScriptedPort(FuzzInput& script, PortFault openFault) : script_(script), openFault_(openFault) {}

    bool Open(const Path&, int) override
    {
        fault_ = openFault_;
        open_ = fault_ == PortFault::None;
        return open_;
    }
    void Close() override
    {
        open_ = false;
        fault_ = PortFault::None;
        pending_.clear();
    }
    bool IsOpen() const override { return open_; }
    void Write(const std::string& bytes) override
    {
        FUZZ_CHECK(open_);
        if (gone_)
            writtenAfterGone += bytes;
        else
            written += bytes;
    }
    int InBufferCount() override
    {
        Step();
        return open_ ? static_cast<int>(pending_.size()) : 0;
    }
    std::string Input() override
    {
        if (pending_.empty())
            Step();
        std::string out;
        out.swap(pending_);
        return out;
    }
    PortFault Fault() const override { return fault_; }

    std::string written, writtenAfterGone;

private:
    void Step()
    {
        if (!open_ || gone_ || script_.Empty())
            return;
        const std::uint8_t c = script_.Byte();
        if (c == 0xFF) {
            gone_ = true;
            fault_ = PortFault::Removed;
        } else if (c < 0xF0) {
            pending_ += script_.Bytes(c % 48);
        }
    }

    FuzzInput& script_;
    PortFault openFault_;
    PortFault fault_ = PortFault::None;
    bool open_ = false;
    bool gone_ = false;
    std::string pending_;
};

// The commands the program sends, with their data.
const std::string& Command(std::uint8_t pick)
{
    static const std::vector<std::string> commands = {
        "V", "J", "Z", "K", "u", "e", "g", "G", "%", "p", "z", "v", "T", "r", "o",
        "t123456", "h" + std::string(33, 'A'), "S" + std::string(600, '\x01'), "c" + std::string(2500, ' '),
        "b" + std::string(198, '!'), "^" + std::string(40, '\x02'), "w2612170930", "C\x01", "O" + std::string(7, '\0'),
        std::string("\x1B") + "A",
    };
    return commands[pick % commands.size()];
}

} // namespace

int FuzzExchange(const std::uint8_t* data, std::size_t size)
{
    FakePlatform& fakes = FuzzEnvironment();
    LinkContext ctx(fakes.services);
    FuzzInput in(data, size);
    const std::string command = Command(in.Byte());
    const std::uint8_t flags = in.Byte();
    const bool checkVersion = flags & 1, warn = flags & 2, waitForReset = flags & 4;
    ctx.b3400Mode = flags & 8;
    fakes.app.developer = flags & 16;
    const PortFault openFault = (flags >> 5) == 1 ? PortFault::NotFound
                                : (flags >> 5) == 2 ? PortFault::Busy
                                : (flags >> 5) == 3 ? PortFault::PermissionDenied
                                                    : PortFault::None;
    const int tenths = 1 + in.Byte() % 120;

    ScriptedPort port(in, openFault);
    FakeLinkHost host;
    host.registerIndex = (flags >> 5) == 4 ? -1 : 0;
    DravinLink link(ctx, port, host, host.data);

    std::string reply = "untouched";
    CommandCall call{.checkVersion = checkVersion, .progress = "Fuzzing"};
    call.SetCommand("Fuzz", command, tenths, waitForReset, warn);
    const int result = link.DoSendCommand(call, reply);

    FUZZ_CHECK(result == 0 || result == 1 || result == 3 || result == 4 || result == 5);
    FUZZ_CHECK(!port.IsOpen() && !link.PortClaimed() && !fakes.clock.busyPointer);
    FUZZ_CHECK(port.writtenAfterGone.empty());
    if (result == kExchangeComplete && command != "K")
        FUZZ_CHECK(ReplyComplete(checkVersion && command == "V" ? "V" : command, reply, ctx.registerVersion));
    if (result != kExchangeComplete)
        FUZZ_CHECK(reply.empty() || reply == "untouched");
    if (openFault != PortFault::None)
        FUZZ_CHECK(result == kPortOrGateRefused && port.written.empty());
    else if (!ctx.b3400Mode && host.registerIndex == 0)
        FUZZ_CHECK(port.written.compare(0, 2, "\x1F\x02") == 0);
    return 0;
}
