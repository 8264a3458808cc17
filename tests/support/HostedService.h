// The running program set up for the hosted entry service, with a local
// peer standing in for the service: a 64-line pool that sends its web
// entries there, and the service's address pointing at the peer.
#pragma once

#include <string>

#include "remote/MakerServer.h"
#include "remote/WebPickFixtures.h"
#include "support/LocalPeers.h"
#include "support/RunningProgram.h"

namespace zbtest {

inline void UseHostedService(RunningProgram& r, const HttpPeer& peer) {
    zb::Pool& pool = r.pool;
    pool = webpicktest::WebPool(64);
    for (std::size_t i = 0; i < 64; ++i) pool.Pairings.TeamName[i] = "Team " + std::to_string(i + 1);
    pool.Setup.WebDeployType = "S";
    pool.Setup.WebSendTo = "ann@example.org";
    pool.Setup.WebReceiptMode = "F";
    pool.Setup.WebAccountPassword = "";
    r.Window().RefreshPoolDisplay();
    r.Window().LoadPlayerTree();
    zb::MakerServer maker;
    maker.WebHost = peer.Address();
    maker.ValidityField = "zbv=1";
    zb::SaveMakerServer(maker, r.program.registry, r.program.secrets);
    r.program.session.settings.PrefMakerWebHost = maker.WebHost;
}

}  // namespace zbtest
