#pragma once
// The workspace's send buttons and register loads over the register commands of a CommandRig:
// the simulated register on the in-memory port and the fake main window, which shows the tabs.
#include "link/CommandFixture.h"
#include "workspace/RegisterLoads.h"
#include "workspace/SendButtons.h"

struct TransferRig : CommandRig {
    SendButtons buttons{commands, ctx, host, host, host.Data()};
    RegisterLoads loads{commands, ctx, host, host, host.Data()};
};

class TransferTest : public ::testing::Test, public TransferRig {};
