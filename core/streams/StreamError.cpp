/*
 * Gives each stream error code a fixed Chinese message, with a general one for any other code.
 */
#include "core/streams/StreamError.h"

const char* CStreamError::what() const noexcept {
  switch (m_code) {
    case kStreamShortRead: return "数据流读取越过末尾";
    case kBitStreamShort: return "位流数据不足";
    case kBitCodeUnknown: return "位流编码无法识别";
    case kBitStreamNoBuffer: return "位流没有缓冲区";
    default: return "数据流错误";
  }
}
