#pragma once
// The set a writer of the two-writer tests saves: the factory set with the writer's letter in its
// first tax label, so the file on the disk shows whose whole set it is.
#include <string>

#include "core/DefaultsSection.h"
#include "core/Defaults.h"
#include "core/FakeWorkspaceHost.h"
#include "core/TicketLineNames.h"
#include "support/Fakes.h"

inline void MakeWriterSet(FakePlatform& fakes, FakeWorkspaceHost& host, char writer)
{
    InitTicketLineNames(fakes.services);
    RunDefaultsCommand(fakes.services, host, host.data, DefaultsSection::All, "cmdDefaults_Click", true,
                       DefaultsAction::LoadDefaults);
    host.data.setTax1(std::string("WRITER ") + writer);
}
