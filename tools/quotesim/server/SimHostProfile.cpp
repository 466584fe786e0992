/*
 * Fills in the two host replies from a profile; without a fixed current value, 3 open connections
 * make the probe report 300 beside the reference.
 */
#include "tools/quotesim/server/SimHostProfile.h"

void AnswerBalancer(const CSimHostProfile& profile, CBuffer& reply) {
  if (!profile.dataServer) {
    reply.WriteByte(0);
    return;
  }
  reply.WriteByte(1);
  reply.WriteString(profile.dataServer->address);
  reply.WriteShort(profile.dataServer->port);
}

void AnswerProbe(const CSimHostProfile& profile, std::size_t openConnections, CBuffer& reply) {
  reply.WriteInt(profile.reference);
  reply.WriteInt(profile.current.value_or(static_cast<std::uint32_t>(openConnections * 100)));
}
