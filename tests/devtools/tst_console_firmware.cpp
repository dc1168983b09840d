// The Misc tab's firmware and link-module sections offscreen: the console on a scripted port,
// the link module on a second one, fake boxes and dialogs, the virtual clock.
#include <fstream>

#include "ConsoleBench.h"
#include "core/modLogging.h"
#include "core/PathFs.h"

namespace {

const std::string kAt0800 = ":020800000102F3";
const std::string kAt5FF0 = ":025FF0000102AC";
const std::string kEof = ":00000001FF";

// The console bench with the link module's port and image files in the program folder.
struct FirmwareBench : Bench {
    ScriptedPort* module = nullptr;   // the link module's port, once an operation made it

    std::string Folder() const { return dir.path().toStdString() + "/"; }
    std::string WriteImage(const std::string& name, const std::string& bytes) const
    {
        const std::string path = Folder() + name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

// What the link module's side saw; it outlives the port, which the console makes for one
// operation and drops after it.
struct ModuleSide {
    std::vector<std::string> opens;
    std::string written;
    bool open = false;
    bool silent = false;   // nothing is answered
};

// The link module: "P" answered with three bytes, each of the line's 25 characters echoed, the
// last followed by three more.
class LinkModulePort : public ScriptedPort {
public:
    LinkModulePort(VirtualClock& clock, ModuleSide& side) : ScriptedPort(clock), clock_(clock), side_(side) {}
    bool Open(const Path& device, int baud) override
    {
        side_.open = ScriptedPort::Open(device, baud);
        side_.opens.push_back(device.Bytes());
        return side_.open;
    }
    void Close() override
    {
        ScriptedPort::Close();
        side_.open = false;
    }
    void Write(const std::string& bytes) override
    {
        ScriptedPort::Write(bytes);
        side_.written += bytes;
        if (side_.silent)
            return;
        if (next_ == 0) {
            Arrive("p!>", clock_.ms + 5);
            next_ = 1;
            return;
        }
        Arrive(bytes, clock_.ms + 2);
        if (next_ == 25)
            Arrive("I|>", clock_.ms + 100);
        next_ = next_ == 25 ? 0 : next_ + 1;
    }

private:
    VirtualClock& clock_;
    ModuleSide& side_;
    int next_ = 0;   // 0 before "P", then the number of the character expected
};

} // namespace

class tst_console_firmware : public QObject {
    Q_OBJECT

private slots:
    void noSettingOffersTheDialogAndCancelSendsNothing()
    {
        FirmwareBench b;
        b.Open();
        b.fakes.prompts.inputs.push_back(std::nullopt);
        b.Click("Command6");
        QCOMPARE(b.fakes.prompts.calls.size(), std::size_t(1));
        QCOMPARE(b.fakes.prompts.calls[0].kind, std::string("open"));
        QCOMPARE(b.fakes.prompts.calls[0].text, std::string("dvx.hex"));
        QVERIFY(b.line->writes.empty());
        QVERIFY(b.Lines().isEmpty());
        QCOMPARE(GetINIString("Main", "FirmwareFile", "<missing>", b.fakes.app.iniFileName), std::string("<missing>"));
    }

    void chosenImageIsSentToTheRegisterAndRemembered()
    {
        FirmwareBench b;
        b.Open();
        // A setting naming a file that is gone offers the dialog too.
        WriteINIString("Main", "FirmwareFile", b.Folder() + "gone.hex", b.fakes.app.iniFileName);
        const std::string path = b.WriteImage("new.hex", kAt0800 + "\r\n" + kAt5FF0 + "\r\n" + kEof + "\r\n");
        b.fakes.prompts.inputs.push_back(path);
        b.line->script.push_back({"", "!", 3});   // every byte acknowledged
        b.Click("Command6");

        QCOMPARE(b.fakes.prompts.calls.size(), std::size_t(1));
        QCOMPARE(b.line->written(), "u" + kAt0800 + kAt5FF0 + "|");
        const QStringList lines = b.Lines();
        QCOMPARE(lines.first(), QString("TX :"));
        QCOMPARE(lines.filter(QRegularExpression("^TX .$")).size(), qsizetype((kAt0800 + kAt5FF0).size()));
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"TX: 1 bytes sent", "The new program was successfully loaded."}));
        QCOMPARE(GetINIString("Main", "FirmwareFile", "", b.fakes.app.iniFileName), path);
        QVERIFY(!b.Btn("cmdCancelLoad")->isEnabled());

        // The next press uses the remembered image without asking.
        b.Click("Command6");
        QCOMPARE(b.fakes.prompts.calls.size(), std::size_t(1));
    }

    void badRecordIsRefusedWithNothingSent()
    {
        FirmwareBench b;
        b.Open();
        WriteINIString("Main", "FirmwareFile",
                       b.WriteImage("bad.hex", kAt0800 + "\r\n:020800000102F4\r\n" + kEof + "\r\n"), b.fakes.app.iniFileName);
        b.fakes.prompts.AnswerOk();
        b.Click("Command6");
        QCOMPARE(b.fakes.prompts.boxTexts(),
                 std::vector<std::string>{"The firmware image was not sent: line 2 is not a sound Intel HEX record.\r\n"
                                          "Checksum F4 is wrong."});
        QCOMPARE(b.fakes.prompts.calls[0].icon, MsgIcon::Exclamation);
        QVERIFY(b.line->writes.empty());
        QVERIFY(b.Lines().isEmpty());
    }

    void secondPressIsRefusedAndCancelStopsTheLoad()
    {
        FirmwareBench b;
        b.Open();
        WriteINIString("Main", "FirmwareFile", b.WriteImage("dvx.hex", kAt0800 + "\r\n" + kEof + "\r\n"), b.fakes.app.iniFileName);
        b.line->script.push_back({"", "!", 3});
        bool pressed = false;
        b.fakes.clock.onDoEvents = [&] {
            // Four characters in: the operator presses "Send dvx.hex" again, then cancels.
            if (b.line->written().size() == 5 && !pressed) {
                pressed = true;
                QVERIFY(b.Btn("cmdCancelLoad")->isEnabled());
                b.Click("Command6");
                b.Click("cmdCancelLoad");
            }
        };
        b.Click("Command6");
        b.fakes.clock.onDoEvents = nullptr;
        QVERIFY(pressed);
        // The character whose acknowledgement was awaited meanwhile still goes; no other after it.
        QCOMPARE(b.line->written(), "u" + kAt0800.substr(0, 5));
        const QStringList lines = b.Lines();
        QVERIFY(lines.contains("Send dvx.hex refused: a transfer is already running."));
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"Cancelled by the operator ====> Transmit Cancelled",
                                                           "The new program was not successfully loaded."}));
        QVERIFY(!b.Btn("cmdCancelLoad")->isEnabled());
    }

    void closingDuringALoadSaysWhyItStopped()
    {
        FirmwareBench b;
        b.Open();
        b.console->show();
        WriteINIString("Main", "FirmwareFile", b.WriteImage("dvx.hex", kAt0800 + "\r\n" + kEof + "\r\n"), b.fakes.app.iniFileName);
        b.line->script.push_back({"", "!", 3});
        // Four characters in, the operator closes the console.
        b.fakes.clock.onDoEvents = [&] {
            if (b.line->written().size() == 5)
                b.console->close();
        };
        b.Click("Command6");
        b.fakes.clock.onDoEvents = nullptr;
        QVERIFY(!b.console->isVisible());
        QCOMPARE(b.line->written(), "u" + kAt0800.substr(0, 4));
        const QStringList lines = b.Lines();
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"Cancelled: the console is closing ====> Transmit Cancelled",
                                                           "The new program was not successfully loaded."}));
    }

    void slsPrintTestDrivesTheModuleOnTheSecondPort()
    {
        FirmwareBench b;
        WriteINIString("Main", "QuorbitPort", "3", b.fakes.app.iniFileName);
        b.Open();
        ModuleSide module;
        int made = 0;
        b.console->MakeQuorbitPort = [&] {
            ++made;
            auto port = std::make_unique<LinkModulePort>(b.fakes.clock, module);
            port->Arrive("ABC", b.fakes.clock.ms + 20);
            port->Arrive("X1", b.fakes.clock.ms + 50);
            return port;
        };
        b.Click("Command62");

        QCOMPARE(made, 1);
        QCOMPARE(module.opens, std::vector<std::string>(5, "/dev/ttyS2"));
        QCOMPARE(module.written, "PSLOWPRINT LINE 1         PSLOWPRINT LINE 2         P" + std::string(25, ' ') +
                                     "PSLOWPRINT LINE 4         ");
        QVERIFY(!module.open);
        // The console's port was handed over for each operation and is open again.
        QCOMPARE(b.line->opens.size(), std::size_t(6));
        QVERIFY(b.line->IsOpen());
        // The progress goes to the log file only.
        QVERIFY(b.Lines().isEmpty());
        std::ifstream log(GetLogFileName(b.fakes.services).Fs(), std::ios::binary);
        const std::string logged{std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>()};
        QVERIFY(logged.find("Sending 'slowprint line 4         '") != std::string::npos);
    }

    void linkModuleTimeOutHandsThePortBack()
    {
        FirmwareBench b;
        b.Open();
        ModuleSide module;
        module.silent = true;
        b.console->MakeQuorbitPort = [&] { return std::make_unique<LinkModulePort>(b.fakes.clock, module); };
        std::string text = "late";
        b.console->NoDeliveryPrintLine(text);
        QCOMPARE(text, std::string("late                     "));
        QCOMPARE(module.opens, std::vector<std::string>{"/dev/ttyS1"});   // the default, port 2
        QCOMPARE(module.written, std::string("P"));
        QVERIFY(!module.open);
        QVERIFY(b.line->IsOpen());
        QVERIFY(!b.console->WaitForMemoPostTicketIn());
        QVERIFY(!module.open);
        QVERIFY(b.line->IsOpen());
        // The port number in force is written beside COMPort.
        b.console->close();
        QCOMPARE(GetINIString("Main", "QuorbitPort", "", b.fakes.app.iniFileName), std::string("2"));
    }
};

QTEST_MAIN(tst_console_firmware)
#include "tst_console_firmware.moc"
