/*
 * Counts a dying buffer out and detaches it from its engine.
 */
#include "platform/audio/AudioBuffer.h"

#include "platform/audio/AudioEngine.h"

namespace platform {

AudioBuffer::~AudioBuffer() {
  --live_;
  if (engine_) engine_->DestroyBuffer(*this);
}

}  // namespace platform
