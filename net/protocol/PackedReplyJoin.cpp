#include "net/protocol/PackedReplyJoin.h"

#include <algorithm>
#include <memory>
#include <new>

#include "core/streams/Buffer.h"
#include "core/streams/LzhufCodec.h"
#include "core/streams/StreamError.h"

void CPackedReplyJoin::Drop() {
  std::vector<std::uint8_t>().swap(m_bytes);
  m_hasJoin = false;
  m_allCopied = false;
  m_total = 0;
  m_received = 0;
}

CPackedReplyJoin::Result CPackedReplyJoin::Take(CBuffer& body, std::vector<std::uint8_t>& unpacked) {
  try {
    return TakePart(body, unpacked);
  } catch (const CStreamError& e) {
    if (!e.IsShortData()) throw;
    return Result::kPending;
  }
}

CPackedReplyJoin::Result CPackedReplyJoin::TakePart(CBuffer& body, std::vector<std::uint8_t>& unpacked) {
  const std::uint8_t flags = body.ReadByte();
  if ((flags & kFirstPart) != 0) {
    Drop();
    const std::uint32_t total = body.ReadInt();
    if (total >= kMaxTotal) return Result::kRefused;
    try {
      m_bytes.assign(total, 0);
      m_total = total;
    } catch (const std::bad_alloc&) {
      m_total = 0;
    }
    m_hasJoin = true;
    m_allCopied = true;
  }
  const std::uint16_t n = body.ReadShort();
  // The part's bytes go in only when the join has room for them; a short part counts as sent.
  const bool fits = m_hasJoin && m_total != 0 && std::uint64_t{m_received} + n <= m_total && body.GetSize() >= n;
  if (fits) {
    if (n != 0) body.Read(m_bytes.data() + m_received, n);
  } else {
    m_allCopied = false;
    body.Skip(std::min<std::uint32_t>(n, body.GetSize()));
  }
  m_received = static_cast<std::uint32_t>(std::min<std::uint64_t>(std::uint64_t{m_received} + n, 0xFFFFFFFFu));
  if (!m_hasJoin || (m_received != m_total && (flags & kLastPart) == 0)) return Result::kPending;
  if (!m_allCopied || m_received != m_total || m_total == 0) {
    Drop();
    return Result::kDropped;
  }
  auto codec = std::make_unique<CLzhufCodec>();
  codec->SetInput(m_bytes.data(), m_total);
  const bool decoded = codec->Decode() != 0 && codec->GetOutputLength() != 0;
  if (decoded) unpacked.assign(codec->GetOutput(), codec->GetOutput() + codec->GetOutputLength());
  Drop();
  return decoded ? Result::kComplete : Result::kDropped;
}
