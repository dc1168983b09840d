#pragma once
// The developer tab's buttons that do more than call one command method: the raw switch-module
// release, the escape byte and the fleet time-out buttons.
struct DevContext;
struct Services;
class SerialPort;

// "FF - Disconnect": releases the switch module with the byte FF on a port opened for it. Does
// nothing while the busy flag is set; when the port will not open nothing is written and the
// traffic log says so.
void cmdDisconnect_Click(DevContext& ctx);

// "<esc> - Cancel": the byte 1B to the port as it stands, so that it reaches the register of a
// command in progress. No busy test. On a closed port nothing is written and the traffic log
// (s.output) says so.
void cmdEscape_Click(SerialPort& port, const Services& s);

// "O FleetTime ...": the fleet time-out takes no busy flag of its own, so the button holds it
// around the call (and does nothing while it is set).
void FleetTimeoutButton(DevContext& ctx, long ltime, bool bAllowNoFlowValvesClose);
