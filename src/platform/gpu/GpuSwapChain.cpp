#include "platform/gpu/GpuSwapChain.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/gpu/GlFormats.h"
#include "platform/gpu/GpuContext.h"

namespace gpu {

SwapChain::~SwapChain() {
  if (readFramebuffer_ && buffer_ && buffer_->DeviceAlive()) glDeleteFramebuffers(1, &readFramebuffer_);
}

void SwapChain::Present(uint32_t syncInterval, uint32_t) {
  if (!buffer_ || !buffer_->DeviceAlive()) return;
  if (!DrawsIntoWindow()) {
    const GLint w = static_cast<GLint>(desc_.width), h = static_cast<GLint>(desc_.height);
    // A blit is clipped by the scissor test; the game's scissor must not crop
    // the picture.
    glDisable(GL_SCISSOR_TEST);
    glBlitNamedFramebuffer(readFramebuffer_, 0, 0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    device_->GetImmediateContext()->MarkScissorDirty();
  }
  (void)syncInterval;  // the game always presents without waiting
  SDL_GL_SwapWindow(static_cast<SDL_Window*>(platform::NativeWindowObject(desc_.outputWindow)));
  ++presents_;
  gl::CheckErrors("Present");
}

}  // namespace gpu
