// A fragment program that writes the bound texture's texel and nothing else, for the quads
// that put a kept copy back texel for texel. The fixed pipeline's shader divides every
// texture coordinate by its q at each pixel, which keeps llvmpipe (Mesa's software renderer)
// on its general path for such a quad; a plain fetch lets it copy the texels row by row
// instead (with the copy stored in the window's own BGRA layout and no depth buffer): the
// same pixels for a third of the work. Without GL_ARB_fragment_program, or when the driver
// refuses the program, the copies are drawn by the fixed pipeline as before.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

// Looks up a GL entry point by name in the current context's driver; nullptr when there is
// none.
using TGLProcLoader = void* (*)(const char* name);

class TGLTexelFetch {
 public:
  // Without a loader the program is never made.
  explicit TGLTexelFetch(TGLProcLoader loader) : loader_(loader) {}
  TGLTexelFetch(const TGLTexelFetch&) = delete;
  TGLTexelFetch& operator=(const TGLTexelFetch&) = delete;

  // Turns the program on, making it the first time (the context must be current); false
  // when the driver has none, and then no state was changed.
  bool Begin();
  // Back to the fixed pipeline; nothing when Begin turned nothing on.
  void End();

 private:
  bool Make();

  enum class TState { Untried, Ready, Unavailable };
  TGLProcLoader loader_;
  TState state_ = TState::Untried;
  bool on_ = false;
  GLuint program_ = 0;
  PFNGLGENPROGRAMSARBPROC gen_programs_ = nullptr;
  PFNGLBINDPROGRAMARBPROC bind_program_ = nullptr;
  PFNGLPROGRAMSTRINGARBPROC program_string_ = nullptr;
};
